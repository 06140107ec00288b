// The scan of level objects shared by the player's and the sprites' tests.
#include "gameplay/gameplay.h"

namespace {

constexpr double kRestDepth = 3.0;       // px a resting sprite's bottom lies inside the object
constexpr double kSinkTolerance = 5.0;   // px of sinking left uncorrected

} // namespace

bool IsCandidate(const TLevelObject& Object, size_t Position, int32_t ObjectIndex) {
    return static_cast<int64_t>(Position) != ObjectIndex && Object.Index != ObjectIndex && Object.Collider != kColliderNone;
}

bool IsSolid(const TLevelObject& Object) {
    return Object.Collider >= kColliderFirstSolid && Object.Collider <= kColliderLastSolid;
}

bool NextContact(const TGame& Game, TPlayState& Play, const TSprite& Sprite, bool SkipAfterOverlap,
                 size_t& Position) {
    const TObjects& Objects = Game.Objects;
    bool& LastCollision = Play.LastCollision;
    for (; Position < Objects.size(); ++Position) {
        const TLevelObject& Object = Objects[Position];
        if (!IsCandidate(Object, Position, Sprite.ObjectIndex)) continue;
        if (SkipAfterOverlap && LastCollision) {
            LastCollision = false;
            continue;
        }
        ObjectAsSprite(Object, Play.Scratch);
        LastCollision = SpritesOverlap(Sprite, Play.Scratch, kOverlapMargin);
        if (LastCollision) return true;
    }
    return false;
}

void EndLift(TSprite& Sprite, double Lift) {
    if (Lift < 0 && Sprite.Delta_Y == Lift) Sprite.Delta_Y = 0;
}

bool CorrectLanding(TSprite& Tentative, const TLevelObject& Object, double SavedY) {
    if (!(Tentative.Y + Tentative.Height - Object.Y1 > kSinkTolerance)) return false;
    Tentative.Delta_Y = Object.Y1 - SavedY - Tentative.Height + kRestDepth;
    return true;
}
