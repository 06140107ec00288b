// The motion of every sprite in play: a horizontal test that turns it, gravity,
// a vertical test that lands it, its contact with the player, its move; and
// the removal of finished sprites.
#include <algorithm>

#include "gameplay/gameplay.h"

namespace {

constexpr double kFireBallBounce = -9.0; // px per step upwards off a floor

// Turns the sprite around; a fire ball that turns is spent.
void Turn(TPlayState& Play, TSprite& Sprite) {
    Sprite.Delta_X = -Sprite.Delta_X;
    if (!IsKind(Sprite, kFireBall))
        return;
    Sprite.State = kFireBallSpent;
    AddCue(Play, TPlayCue::FireBallWall);
}

// Each solid object the trial move overlaps turns the sprite once, so two
// such objects cancel out.
void HorizontalTest(TGame& Game, TPlayState& Play, TSprite& Sprite) {
    ScanTrialMove(Game, Play, Sprite, TTrialMove::Across, [&Play, &Sprite](size_t, double) {
        if (Sprite.X > Sprite.OldX)
            Turn(Play, Sprite);
        if (Sprite.X < Sprite.OldX)
            Turn(Play, Sprite);
    });
}

// Lands the sprite on solid objects; a fire ball bounces. A sprite rising
// into an object only has its Delta_Y set; it bumps nothing. Returns the lift
// of the landing, if any (see EndLift).
double VerticalTest(TGame& Game, TPlayState& Play, TSprite& Sprite) {
    double Lift = 0;
    ScanTrialMove(Game, Play, Sprite, TTrialMove::AcrossAndDown, [&](size_t I, double SavedY) {
        Sprite.Delta_Y = IsKind(Sprite, kFireBall) ? kFireBallBounce : 0;
        Lift = 0;
        if (Sprite.Y > Sprite.OldY && CorrectLanding(Sprite, Game.Objects[I], SavedY))
            Lift = std::min(Sprite.Delta_Y, 0.0);
    });
    return Lift;
}

} // namespace

void MoveSprites(TGame& Game, const TImageLists& Images, TPlayState& Play) {
    // Sprites made during this step (a pickup's beam) first move in the next;
    // the table may grow meanwhile, so entries are reached by index.
    const size_t Count = Game.Sprites.size();
    for (size_t I = 0; I < Count; ++I) {
        HorizontalTest(Game, Play, Game.Sprites[I]);
        if (Game.Sprites[I].PassThrough != kPassThrough)
            ApplyGravity(Game, Game.Sprites[I]);
        const double Lift = VerticalTest(Game, Play, Game.Sprites[I]);
        if (SpritesOverlap(Game.Sprites[I], Game.Player, kOverlapMargin)) {
            if (IsKind(Game.Sprites[I], kEnemy1))
                EnemyMeetsPlayer(Game, Play, I);
            PickUpPowerUps(Game, Images, Play, I);
        }
        TSprite& Sprite = Game.Sprites[I];
        MoveSprite(Game, Sprite, Sprite.X + Sprite.Delta_X, Sprite.Y + Sprite.Delta_Y);
        EndLift(Sprite, Lift);
    }
}

void RemoveFinishedSprites(TGame& Game) {
    // A sprite that moves down into place I after a removal is examined too.
    for (size_t I = 0; I < Game.Sprites.size();) {
        const TSprite& Sprite = Game.Sprites[I];
        // Above the top counts only while rising: the beam starts above the
        // view, with no size yet, and falls through it.
        const bool GoneAbove = Sprite.Y + Sprite.Height < 0 && Sprite.Delta_Y < 0;
        const bool GoneBelow = Sprite.Y > Game.ScreenHeight;
        if (GoneAbove || GoneBelow || Sprite.State == kFireBallSpent) {
            DeleteSprite(Game.Sprites, static_cast<int32_t>(I));
            Game.ActiveSpritesCount = static_cast<int32_t>(Game.Sprites.size());
        } else {
            ++I;
        }
    }
}
