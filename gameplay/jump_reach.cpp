// How far a running jump carries the player, found by playing it: the level
// checks of the editor warn of gaps wider than this.
#include <memory>

#include "gameplay/gameplay.h"

namespace {

constexpr double kFloorTop = 410;   // px, the floors' top edge
constexpr double kFloorDepth = 35;  // px
constexpr double kRunUp = 840;      // px of floor before the gap
constexpr double kLanding = 840;    // px of floor after it
constexpr double kStartX = 35;      // px, where the run begins
constexpr int32_t kWidestGap = 640; // px, the widest gap tried
constexpr int kMaxSteps = 600;      // a run-up and a jump take far fewer
constexpr int kTakeOffSteps = 12;   // take-offs tried before the edge, one per step
constexpr int32_t kTimeLeft = 1000; // s: a trial never runs out of time

// A level of two floors with a gap between them, the small player standing
// on the first.
struct TTrial {
    TGame Game{};
    TImage32 Image{};
    TPlayState Play{};
};

std::unique_ptr<TTrial> NewTrial(const TImageLists& Images, int32_t Gap) {
    auto T = std::make_unique<TTrial>();
    TGame& G = T->Game;
    SetUpPlayView(G, T->Image, nullptr); // never drawn: the objects need no pictures
    G.Mode = gmPlaying;
    G.Numbers.Time = kTimeLeft;
    G.LevelObjects = NewObjectList();
    // Built as a level is: the player at its start object, which it never
    // collides with.
    G.LevelObjects.Items() = {
        MakeLevelObject(0, kPlayerStartName, kStartX, 0, kFloorDepth, kFloorDepth, kColliderNone, 3, 0),
        MakeLevelObject(1, "Floor", 0, kFloorTop, kRunUp, kFloorDepth, kColliderFirstSolid, 2, 0),
        MakeLevelObject(2, "Floor", kRunUp + Gap, kFloorTop, kLanding, kFloorDepth, kColliderFirstSolid, 2, 0)};
    BuildLevel(G);
    StartPlay(G, Images, T->Play);
    TSprite& P = G.Player;
    PlaceSprite(G, P, kStartX, 0);
    PlaceSprite(G, P, kStartX, kFloorTop - P.Height);
    return T;
}

enum class TOutcome : uint8_t { Across, Back, Fell };

// Runs right at full speed, holding SPACE from step JumpAt (never when
// negative), until the player stands again or falls.
TOutcome Run(const TImageLists& Images, int32_t Gap, int JumpAt, int* LeftFloorAt = nullptr) {
    const auto T = NewTrial(Images, Gap);
    TGame& G = T->Game;
    const TSprite& P = G.Player;
    bool Settled = false; // the player starts just above the floor and lands on it first
    bool Airborne = false;
    for (int Step = 0; Step < kMaxSteps; ++Step) {
        TPlayerKeys Keys;
        Keys.Right = Keys.Run = true;
        Keys.Jump = JumpAt >= 0 && Step >= JumpAt;
        ApplyPlayerKeys(G, T->Play, Keys);
        RunGameStep(G, Images, T->Play);
        if (G.Mode != gmPlaying || P.Y > kFloorTop)
            return TOutcome::Fell;
        if (T->Play.OnGround) {
            if (Airborne)
                return P.X + P.Width > kRunUp + Gap ? TOutcome::Across : TOutcome::Back;
            Settled = true;
        } else if (Settled && !Airborne) {
            Airborne = true;
            if (LeftFloorAt)
                *LeftFloorAt = Step;
        }
    }
    return TOutcome::Fell;
}

// Whether some take-off in the last steps before the edge clears the gap.
bool Clears(const TImageLists& Images, int32_t Gap, int LeftFloorAt) {
    for (int JumpAt = LeftFloorAt; JumpAt >= 0 && JumpAt > LeftFloorAt - kTakeOffSteps; --JumpAt)
        if (Run(Images, Gap, JumpAt) == TOutcome::Across)
            return true;
    return false;
}

} // namespace

double RunningJumpGap(const TImageLists& Images) {
    // Where the player, only running, runs off the edge of a gap wider than
    // any jump: the take-offs are tried just before it.
    int LeftFloorAt = -1;
    Run(Images, kWidestGap, -1, &LeftFloorAt);
    if (LeftFloorAt < 0 || !Clears(Images, 0, LeftFloorAt))
        return 0;
    int32_t Cleared = 0, Missed = kWidestGap + 1; // binary search between them
    while (Missed - Cleared > 1) {
        const int32_t Gap = (Cleared + Missed) / 2;
        (Clears(Images, Gap, LeftFloorAt) ? Cleared : Missed) = Gap;
    }
    return Cleared;
}
