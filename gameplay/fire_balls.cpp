// The fire player's throw. In flight a fire ball is an ordinary sprite with
// its own turn and bounce (sprite_motion.cpp).
#include "gameplay/gameplay.h"

namespace {

constexpr double kFireBallSpeed = 8.0; // px per step, in the player's facing

} // namespace

void ThrowFireBall(TGame& Game, TPlayState& Play) {
    // The timer is polled (and re-armed) only when everything else allows a throw.
    if (!Play.RunHeld || Play.FireLatch || Game.Player.State != kPlayerFire)
        return;
    if (TimerDue(Play.FireTimer) == -1)
        return;
    TSprite& Ball = Game.Sprites[AppendSprite(Game)];
    InitSprite(Ball, Game.Image, Game.Player.X, Game.Player.Y, kFireBallSpeed, 0.0);
    if (Game.Player.Facing == kFacingLeft)
        Ball.Delta_X = -kFireBallSpeed;
    Ball.Active = true;
    StartAnimation(Game, Ball, kFireBall);
    if (Ball.Layer)
        Ball.Layer->Bitmap.DrawMode = TDrawMode::dmBlend;
    Play.FireLatch = true;
    AddCue(Play, TPlayCue::FireBall);
}
