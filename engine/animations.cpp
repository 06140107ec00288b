// Named animations: the registry, setting an animation on a sprite or a level
// object, and the stepping rule shared by both.
#include "engine/engine.h"

#include <algorithm>
#include <iterator>

namespace {

// The first registry entry of that name, or nullptr; the first entry wins, so
// the repeats appended at every level start never change a lookup.
const TAnimation* FindAnimation(const TAnimations& Animations, std::string_view Name) {
    for (const TAnimation& Entry : Animations)
        if (SameStr(Entry.Name, Name))
            return &Entry;
    return nullptr;
}

// One step over FirstFrame..LastFrame; -1 (set, not yet stepped) goes to FirstFrame.
int32_t NextFrame(int32_t Frame, int32_t FirstFrame, int32_t LastFrame, bool Loop) {
    if (FirstFrame <= Frame && Frame <= LastFrame - 1)
        return Frame + 1;
    if (Frame >= LastFrame && Loop)
        return FirstFrame;
    if (Frame == -1)
        return FirstFrame;
    return Frame;
}

struct TAnimationDef {
    std::string_view Name;
    int32_t FirstFrame; // index into Anims
    int32_t Count;      // images
    int32_t Delay;      // ms between frames
    bool Loop;
};

// The game's animations over the Anims list, in registration order.
constexpr TAnimationDef kGameAnimations[] = {
    {kWalkSmall, 0, 4, 50, true},     {kWalkLarge, 4, 4, 50, true},   {kItemBoxAnim, 8, 5, 50, true},
    {kMushroom, 13, 5, 50, true},     {kUsedBrick, 19, 3, 50, false}, {kShatter, 22, 5, 50, false},
    {kSquash, 27, 4, 100, false},     {kStandBig, 31, 1, 0, false},   {kTransform, 32, 1, 0, true},
    {kPowerBallRed, 33, 5, 50, true}, {kWalkSuper, 38, 4, 50, true},  {kPowerBallGreen, 42, 5, 50, true},
    {kFireBall, 47, 5, 50, true},     {kEnemy1, 52, 2, 100, true},
};

// A level object plays the animation of its name: each fits a level animation's name.
static_assert(std::all_of(std::begin(kGameAnimations), std::end(kGameAnimations), [](const TAnimationDef& Def) {
    return Def.Name.size() <= sizeof(TLevelAnimation::Name.Chars);
}));

} // namespace

void AddAnimation(TAnimations& Animations, std::string_view Name, int32_t FirstFrame, int32_t Count, int32_t Delay,
                  bool Loop) {
    TAnimation& Entry = Animations.emplace_back();
    SetStr(Entry.Name, Name);
    Entry.FirstFrame = FirstFrame;
    Entry.LastFrame = FirstFrame + Count - 1;
    Entry.Delay = Delay;
    Entry.Loop = Loop;
}

void SetSpriteAnimation(const TAnimations& Animations, TSprite& Sprite, std::string_view Name) {
    const TAnimation* Entry = FindAnimation(Animations, Name);
    if (!Entry)
        return;
    Sprite.Anim = *Entry;
    StartTimer(Sprite.AnimTimer, static_cast<uint32_t>(Entry->Delay));
    Sprite.Frame = -1;
}

void SetLevelAnimation(const TAnimations& Animations, TLevelAnimation& LevelAnim, std::string_view Name) {
    const TAnimation* Entry = FindAnimation(Animations, Name);
    if (!Entry) {
        // Loop and Timer keep their values: nothing reads them without a name.
        LevelAnim.Name.Len = 0;
        LevelAnim.FirstFrame = 0;
        LevelAnim.LastFrame = 0;
        LevelAnim.Delay = 0;
        LevelAnim.Frame = 0;
        return;
    }
    SetStr(LevelAnim.Name, StrView(Entry->Name));
    LevelAnim.FirstFrame = Entry->FirstFrame;
    LevelAnim.LastFrame = Entry->LastFrame;
    LevelAnim.Delay = Entry->Delay;
    LevelAnim.Loop = Entry->Loop;
    StartTimer(LevelAnim.Timer, static_cast<uint32_t>(Entry->Delay));
    LevelAnim.Frame = -1;
}

void StepSpriteAnimation(TSprite& Sprite) {
    Sprite.Frame = NextFrame(Sprite.Frame, Sprite.Anim.FirstFrame, Sprite.Anim.LastFrame, Sprite.Anim.Loop);
}

void StepLevelAnimation(TLevelAnimation& LevelAnim) {
    LevelAnim.Frame = NextFrame(LevelAnim.Frame, LevelAnim.FirstFrame, LevelAnim.LastFrame, LevelAnim.Loop);
}

void RegisterAnimations(TGame& Game) {
    for (const TAnimationDef& Def : kGameAnimations)
        AddAnimation(Game.Animations, Def.Name, Def.FirstFrame, Def.Count, Def.Delay, Def.Loop);
}
