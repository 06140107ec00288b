// gameplay — one game step of play and the drawing of the play view: player
// control, the player against level objects, enemies and sprite motion,
// power-ups, fire balls, scrolling and drawing.
//
// Everything works in place on the game record (engine.h), the image lists
// and the gameplay's own state below. Positions are level px, velocities px
// per game step.
#pragma once

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/engine.h"

// What happens in play that the player hears. The gameplay only records them;
// the shell hands them to the sound effects.
enum class TPlayCue : uint8_t {
    Jump, Stomp,
    Bump,          // the head hit a block from below and nothing broke or came out
    BrickBreak,
    ItemRise,      // a Mushroom or a PowerBallRed came out of a box
    Spirit,        // a box gave a spirit
    Grow,          // the Mushroom was picked up
    FirePower,     // the PowerBallRed was picked up
    FireBall,      // thrown
    FireBallWall,  // a fire ball went out against a wall
    ExtraLife,     // 100 spirits became a life
    Death,         // a life was lost
    Count
};
inline constexpr size_t kPlayCueCount = static_cast<size_t>(TPlayCue::Count);

// The gameplay's own state; one instance for the whole run, not reset by a
// level start.
struct TPlayState {
    bool RunHeld = false;       // a run key is held on this pass
    bool FireLatch = false;     // a fire ball was thrown and TAB has not been up since
    bool OnGround = true;       // the player landed in the last game step
    bool JumpReleased = true;   // SPACE has been up since the last jump
    TTickTimer FireTimer{};     // spaces the fire balls; 550 ms from each level (re)start
    bool LastCollision = false; // the latest overlap test against an object hit (developer overlay)
    TSprite Scratch{};          // an object's box in the collision tests; scratch
    // The cues of this pass, each at most once however often it happened: set
    // by the keys and the game step, cleared by the shell as each pass begins.
    std::bitset<kPlayCueCount> Cues;
    // ms the whole game stands still after this step (an enemy killed the
    // player); the shell sleeps them after the step's cues have started, so
    // the death is heard while the game stands still.
    uint32_t PauseMs = 0;
};

// Fastest fall, px per step; also the cap applied by gravity.
inline constexpr double kMaxFall = 18.0;
// px shrunk off every side of both boxes in every overlap test of play.
inline constexpr int32_t kOverlapMargin = 2;

// ---------------------------------------------------------------------------
// player_keys.cpp
// ---------------------------------------------------------------------------

// The player keys, read on every pass in every mode.
void HandlePlayerKeys(TGame& Game, TPlayState& Play);

// ---------------------------------------------------------------------------
// game_step.cpp
// ---------------------------------------------------------------------------

// The game step after the per-second bookkeeping and a pending level
// (re)start: left edge, waking, throw, tests, moves, removal, lives, scroll.
void RunGameStep(TGame& Game, const TImageLists& Images, TPlayState& Play);
// Gravity on one sprite: Delta_Y grows by Gravity, capped at kMaxFall (a value
// above the cap lasts one step).
void ApplyGravity(const TGame& Game, TSprite& Sprite);
// Records that What happened on this pass.
void AddCue(TPlayState& Play, TPlayCue What);
// The player loses a life: the lives screen follows the step, and the death
// is heard. Once a step: whatever else would end a life in the same step (more
// enemies, a fall, the time) takes nothing more, so Lives never goes below 0.
void LoseLife(TGame& Game, TPlayState& Play);
// Whether the player has lost its life in this game step already.
bool LifeLostThisStep(const TGame& Game);

// ---------------------------------------------------------------------------
// object_scan.cpp
// ---------------------------------------------------------------------------

// Whether the object at Position takes part in the scans of a sprite whose
// ObjectIndex is given (not the sprite's own object, not Collider 0).
bool IsCandidate(const TLevelObject& Object, size_t Position, int32_t ObjectIndex);
// Collider 1 to 4.
bool IsSolid(const TLevelObject& Object);
// Scans the candidates from Position on, setting LastCollision for each one
// tested, and stops at the first the sprite overlaps (margin 2): true with
// Position on it. With SkipAfterOverlap, a candidate right after an
// overlapping one is passed over untested (and clears LastCollision).
bool NextContact(const TGame& Game, TPlayState& Play, const TSprite& Sprite, bool SkipAfterOverlap,
                 size_t& Position);
// When a sprite's tentative bottom lies more than 5 px into Object, sets the
// Delta_Y that rests it 3 px deep after its move, and returns true.
bool CorrectLanding(TSprite& Tentative, const TLevelObject& Object, double SavedY);
// A landing that lifted a sprite out of an object it had sunk into (Lift, the
// negative Delta_Y of that landing) leaves it resting there after its move,
// not flying up at the speed of the lift.
void EndLift(TSprite& Sprite, double Lift);

enum class TTrialMove : uint8_t { Across, AcrossAndDown };

// The collision scan of a game step, which the player's tests and the
// sprites' share. The sprite is placed tentatively, moved by Delta_X (and by
// Delta_Y too when AcrossAndDown), Hit(Position, SavedY) is called for each
// solid object it then overlaps, in list order, and X and Y are put back
// (SavedY); the layer keeps the tentative place until the sprite moves. The
// downward scan starts with LastCollision clear and passes over a candidate
// right after an overlapping one; a sprite that passes through is placed but
// tests nothing on the way down.
template <class THit>
void ScanTrialMove(TGame& Game, TPlayState& Play, TSprite& Sprite, TTrialMove Move, THit&& Hit) {
    const bool Down = Move == TTrialMove::AcrossAndDown;
    const double SavedX = Sprite.X;
    const double SavedY = Sprite.Y;
    PlaceSprite(Game, Sprite, Sprite.X + Sprite.Delta_X, Down ? Sprite.Y + Sprite.Delta_Y : Sprite.Y);
    if (Down)
        Play.LastCollision = false;
    if (!Down || Sprite.PassThrough != kPassThrough)
        for (size_t I = 0; NextContact(Game, Play, Sprite, Down, I); ++I)
            if (IsSolid(Game.Objects[I]))
                Hit(I, SavedY);
    Sprite.X = SavedX;
    Sprite.Y = SavedY;
}

// ---------------------------------------------------------------------------
// player_collisions.cpp
// ---------------------------------------------------------------------------

// Stops Delta_X when the trial move runs into a solid object.
void PlayerHorizontalTest(TGame& Game, TPlayState& Play);
// Lands the player on solid objects and bumps them from below. Returns the
// lift of the landing, if any (see EndLift).
double PlayerVerticalTest(TGame& Game, const TImageLists& Images, TPlayState& Play);

// ---------------------------------------------------------------------------
// bumps.cpp
// ---------------------------------------------------------------------------

// What a bump from below does to the object at Position of Objects and to the
// sprites standing on it: throws them, breaks or squashes a brick, empties a box.
void BumpObject(TGame& Game, const TImageLists& Images, TPlayState& Play, size_t Position);

// ---------------------------------------------------------------------------
// items.cpp
// ---------------------------------------------------------------------------

enum class TItemKind : uint8_t { Spirit, PowerBallRed, Mushroom };

// Appends a new entry to Sprites and returns its index (count kept equal).
size_t AppendSprite(TGame& Game);
// Whether the sprite plays the animation of that kind.
bool IsKind(const TSprite& Sprite, std::string_view Kind);
// Sets an animation and steps it once, so it shows its first picture.
void StartAnimation(TGame& Game, TSprite& Sprite, std::string_view Name);
// The sprite's layer takes a copy of its current Anims picture (none when the
// frame has no picture).
void ShowFrame(const TImageLists& Images, TSprite& Sprite);
// An item rising from the item box Box.
void CreateItem(TGame& Game, TItemKind Kind, const TLevelObject& Box);
// The contact pickups of sprite Index with the player: a Mushroom for a small
// player, then a PowerBallRed for a big one.
void PickUpPowerUps(TGame& Game, const TImageLists& Images, TPlayState& Play, size_t Index);
// Every 100 spirits give a life, at most once a step.
void SpiritsIntoLives(TGame& Game, TPlayState& Play);

// ---------------------------------------------------------------------------
// enemies.cpp
// ---------------------------------------------------------------------------

// Moves the sleeping enemies that come into view from Enemies to Sprites.
void WakeEnemies(TGame& Game);
// A woken enemy turned into a flying spirit (stomped or knocked out).
void KnockOut(TGame& Game, TSprite& Enemy);
// Sprite Index, an enemy overlapping the player: stomped when the player falls,
// otherwise the player dies (one second's pause after the step, lives screen)
// unless it has died in this step already.
void EnemyMeetsPlayer(TGame& Game, TPlayState& Play, size_t Index);

// ---------------------------------------------------------------------------
// sprite_motion.cpp
// ---------------------------------------------------------------------------

// Moves the sprites present at the start of the step, with their tests
// against the objects and the player.
void MoveSprites(TGame& Game, const TImageLists& Images, TPlayState& Play);
// Removes sprites gone above or below the screen and spent fire balls.
void RemoveFinishedSprites(TGame& Game);

// ---------------------------------------------------------------------------
// fire_balls.cpp
// ---------------------------------------------------------------------------

// A fire player throws a ball when a run key is held, TAB has been up since
// the last throw and FireTimer is due.
void ThrowFireBall(TGame& Game, TPlayState& Play);

// ---------------------------------------------------------------------------
// scrolling.cpp
// ---------------------------------------------------------------------------

// The view follows a player right of its middle, in both directions.
void ScrollView(TGame& Game);

// ---------------------------------------------------------------------------
// play_view.cpp
// ---------------------------------------------------------------------------

// On every pass of play: the player's walking animation, then the backdrop,
// objects, player with its trail and sprites onto Frame.
void DrawPlayView(TGame& Game, const TImageLists& Images, const TPlayState& Play, TBitmap32& Frame);
