// The player keys: run, walk, turn, jump and the jump cut, on every pass.
#include "gameplay/gameplay.h"
#include "platform/input.h"

namespace {

constexpr double kWalkSpeed = 4.0;       // px per step reached without a run key
constexpr double kRunSpeed = 6.0;        // px per step reached with a run key
constexpr double kReleaseSlowdown = 0.5; // px per step lost per pass without the key
constexpr double kJumpSpeed = -18.0;     // px per step at take-off

// One pass of acceleration towards Direction (+1 right, -1 left). Delta_X is
// first rounded (halves to even), then moves one px per step towards the walk
// or run speed, and never beyond the run speed.
void Accelerate(double& Delta_X, double Direction, bool Run) {
    double Speed = RoundHalfEven(Delta_X) * Direction; // speed along Direction
    if (Run) {
        if (Speed < kRunSpeed)
            Speed += 1.0;
    } else if (Speed < kWalkSpeed) {
        Speed += 1.0;
    } else if (Speed > kWalkSpeed) {
        Speed -= 1.0;
    }
    if (Speed > kRunSpeed)
        Speed = kRunSpeed;
    Delta_X = Speed * Direction + 0.0; // + 0.0: a stop is +0, never -0
}

// Turns the player to face Facing, mirroring its picture on a change.
void Face(TSprite& Player, uint8_t Facing) {
    if (Player.Facing == Facing)
        return;
    Player.Facing = Facing;
    if (Player.Layer)
        FlipHorz(Player.Layer->Bitmap);
}

} // namespace

void HandlePlayerKeys(TGame& Game, TPlayState& Play) {
    TPlayerKeys Keys;
    Keys.Run = KeyDown(VK_TAB) || KeyDown(VK_RCONTROL) || KeyDown(VK_LCONTROL) || KeyDown(VK_W);
    Keys.Tab = KeyDown(VK_TAB);
    Keys.Right = KeyDown(VK_RIGHT);
    Keys.Left = KeyDown(VK_LEFT);
    Keys.Jump = KeyDown(VK_SPACE);
    ApplyPlayerKeys(Game, Play, Keys);
}

void ApplyPlayerKeys(TGame& Game, TPlayState& Play, const TPlayerKeys& Keys) {
    TSprite& Player = Game.Player;

    Play.RunHeld = Keys.Run;
    if (!Keys.Tab)
        Play.FireLatch = false;

    // Right wins when both arrows are down.
    if (Keys.Right) {
        Accelerate(Player.Delta_X, +1.0, Play.RunHeld);
        Face(Player, kFacingRight);
    } else if (Keys.Left) {
        Accelerate(Player.Delta_X, -1.0, Play.RunHeld);
        Face(Player, kFacingLeft);
    }
    // A released arrow slows motion in its direction, whatever the other did.
    if (!Keys.Right && Player.Delta_X > 0)
        Player.Delta_X -= kReleaseSlowdown;
    if (!Keys.Left && Player.Delta_X < 0)
        Player.Delta_X += kReleaseSlowdown;

    if (Keys.Jump && Game.Mode == gmPlaying && Player.Delta_Y >= 0 && Play.OnGround && Play.JumpReleased) {
        Play.OnGround = false;
        Play.JumpReleased = false;
        Player.Delta_Y = kJumpSpeed;
        AddCue(Play, TPlayCue::Jump);
    }
    // The cut happens once per release of SPACE.
    if (!Keys.Jump && !Play.JumpReleased) {
        Play.JumpReleased = true;
        if (Player.Delta_Y < 0)
            Player.Delta_Y /= 2;
    }
}
