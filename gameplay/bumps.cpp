// A bump from below: sprites on the bumped object are thrown, a brick breaks
// or squashes, an item box yields its content once.
#include <cmath>

#include "gameplay/gameplay.h"

namespace {

constexpr double kThrowReachX = 32.0; // px between a sprite's left and the object's left
constexpr double kThrowReachY = 10.0; // px between a sprite's bottom and the object's top
constexpr double kThrowDeltaY = -9.0; // px per step upwards for a thrown sprite
constexpr uint32_t kBrickScore = 50;
constexpr uint32_t kBoxScore = 200;

// Sprites standing on the bumped object hop and turn; enemies are knocked out.
void ThrowSprites(TGame& Game, const TLevelObject& Object) {
    for (TSprite& Sprite : Game.Sprites) {
        if (!(std::fabs(Sprite.X - Object.X1) < kThrowReachX &&
              std::fabs(Sprite.Y + Sprite.Height - Object.Y1) < kThrowReachY))
            continue;
        Sprite.Delta_X = -Sprite.Delta_X;
        Sprite.Delta_Y = kThrowDeltaY;
        if (IsKind(Sprite, kEnemy1))
            KnockOut(Game, Sprite);
    }
}

// The object's running animation becomes Name, set and stepped once.
void StartObjectAnimation(TGame& Game, TPlayState& Play, size_t Position, std::string_view Name) {
    TLevelAnimation* Anim = OwnObjectAnimation(Game, Play.Index, Position);
    if (!Anim)
        return;
    SetLevelAnimation(Game.Animations, *Anim, Name);
    StepLevelAnimation(*Anim);
}

// The box's own layer shows the emptied-box picture. An Index that is no
// position in ObjectLayers (a damaged level file) leaves every layer alone.
void ShowUsedBox(TGame& Game, const TImageLists& Images, const TLevelObject& Box) {
    const std::vector<TBitmap32>& Pictures = Images.BricksAnim.Bitmaps;
    if (Box.Index < 0 || Pictures.empty())
        return;
    if (TBitmapLayer* Layer = ObjectLayer(Game, static_cast<size_t>(Box.Index)))
        Assign(Layer->Bitmap, Pictures[0]);
}

} // namespace

void BumpObject(TGame& Game, const TImageLists& Images, TPlayState& Play, size_t Position) {
    TLevelObject& Object = Game.Objects[Position];
    const int32_t State = Game.Player.State;
    // One sound for the bump: what it did, or the knock of the head when it
    // did nothing that is heard otherwise.
    TPlayCue Heard = TPlayCue::Bump;

    ThrowSprites(Game, Object);

    if (Object.Collider == kColliderBrick) {
        if (State == kPlayerBig || State == kPlayerFire) {
            Object.Collider = kColliderNone;
            Game.Numbers.Score = AddSaturated(Game.Numbers.Score, kBrickScore);
            StartObjectAnimation(Game, Play, Position, kShatter);
            Heard = TPlayCue::BrickBreak;
        } else if (State == kPlayerSmall) {
            StartObjectAnimation(Game, Play, Position, kSquash);
        }
    }

    if (Object.Collider == kColliderItemBox && !SameStr(Object.Name, kUsedBrick)) {
        SetStr(Object.Name, kUsedBrick);
        Game.Numbers.Score = AddSaturated(Game.Numbers.Score, kBoxScore);
        ShowUsedBox(Game, Images, Object);
        StartObjectAnimation(Game, Play, Position, kUsedBrick);
        if (Object.Special != kSpecialPowerUp) {
            Game.Numbers.Spirits = AddSaturated(Game.Numbers.Spirits, 1);
            CreateItem(Game, TItemKind::Spirit, Object);
            Heard = TPlayCue::Spirit;
        } else if (State == kPlayerBig) {
            CreateItem(Game, TItemKind::PowerBallRed, Object);
            Heard = TPlayCue::ItemRise;
        } else if (State == kPlayerSmall) {
            CreateItem(Game, TItemKind::Mushroom, Object);
            Heard = TPlayCue::ItemRise;
        }
    }
    AddCue(Play, Heard);
}
