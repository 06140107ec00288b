// The scan of level objects shared by the player's and the sprites' tests.
#include <cstdint>

#include "gameplay/gameplay.h"

namespace {

constexpr double kRestDepth = 3.0;     // px a resting sprite's bottom lies inside the object
constexpr double kSinkTolerance = 5.0; // px of sinking left uncorrected

} // namespace

bool IsCandidate(const TLevelObject& Object, size_t Position, int32_t ObjectIndex) {
    return static_cast<int64_t>(Position) != ObjectIndex && Object.Index != ObjectIndex &&
           Object.Collider != kColliderNone;
}

bool IsSolid(const TLevelObject& Object) {
    return Object.Collider >= kColliderFirstSolid && Object.Collider <= kColliderLastSolid;
}

namespace {

// Tests one candidate; true when the sprite overlaps it.
bool Test(TPlayState& Play, const TSprite& Sprite, const TLevelObject& Object) {
    ObjectAsSprite(Object, Play.Scratch);
    Play.LastCollision = SpritesOverlap(Sprite, Play.Scratch, kOverlapMargin);
    return Play.LastCollision;
}

// Every object in list order: the reference the indexed scan is held to.
bool NextContactPlain(const TGame& Game, TPlayState& Play, const TSprite& Sprite, bool SkipAfterOverlap,
                      TContactScan& Scan) {
    for (; Scan.Next < Game.Objects.size(); ++Scan.Next) {
        const TLevelObject& Object = Game.Objects[Scan.Next];
        if (!IsCandidate(Object, Scan.Next, Sprite.ObjectIndex))
            continue;
        if (SkipAfterOverlap && Play.LastCollision) {
            Play.LastCollision = false;
            continue;
        }
        if (Test(Play, Sprite, Object)) {
            Scan.Position = Scan.Next++;
            return true;
        }
    }
    return false;
}

// The objects near the sprite, in list order. A candidate between two near
// ones lies far off: tested, it clears LastCollision, and passed over it
// clears it too, so only whether one lies between counts.
bool NextContactNear(const TGame& Game, TPlayState& Play, const TSprite& Sprite, bool SkipAfterOverlap,
                     TContactScan& Scan) {
    TObjectIndex& Index = Play.Index;
    if (!Scan.Started) {
        ObjectsNear(Game, Index, Sprite.X, Sprite.X + Sprite.Width);
        Scan.Started = true;
    }
    const auto After = [&Scan] { return Scan.LastLooked == SIZE_MAX ? 0 : Scan.LastLooked + 1; };
    while (Scan.Next < Index.Found.size()) {
        const size_t Position = Index.Found[Scan.Next++];
        const TLevelObject& Object = Game.Objects[Position];
        if (!IsCandidate(Object, Position, Sprite.ObjectIndex))
            continue;
        const bool RightAfter = SkipAfterOverlap && Play.LastCollision &&
                                NextCandidate(Game, Index, After(), Sprite.ObjectIndex) == Position;
        Scan.LastLooked = Position;
        if (RightAfter) {
            Play.LastCollision = false;
            continue;
        }
        if (Test(Play, Sprite, Object)) {
            Scan.Position = Position;
            return true;
        }
    }
    // The scan ends on a far candidate, if any is left, which leaves no collision.
    if (NextCandidate(Game, Index, After(), Sprite.ObjectIndex) < Game.Objects.size())
        Play.LastCollision = false;
    return false;
}

} // namespace

bool NextContact(const TGame& Game, TPlayState& Play, const TSprite& Sprite, bool SkipAfterOverlap,
                 TContactScan& Scan) {
    return Play.Index.PlainScan ? NextContactPlain(Game, Play, Sprite, SkipAfterOverlap, Scan)
                                : NextContactNear(Game, Play, Sprite, SkipAfterOverlap, Scan);
}

void EndLift(TSprite& Sprite, double Lift) {
    if (Lift < 0 && Sprite.Delta_Y == Lift)
        Sprite.Delta_Y = 0;
}

bool CorrectLanding(TSprite& Tentative, const TLevelObject& Object, double SavedY) {
    if (!(Tentative.Y + Tentative.Height - Object.Y1 > kSinkTolerance))
        return false;
    Tentative.Delta_Y = Object.Y1 - SavedY - Tentative.Height + kRestDepth;
    return true;
}
