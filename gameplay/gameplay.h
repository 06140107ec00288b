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
#include <utility>
#include <vector>

#include "engine/engine.h"

// What happens in play that the player hears. The gameplay only records them;
// the shell hands them to the sound effects.
enum class TPlayCue : uint8_t {
    Jump,
    Stomp,
    Bump, // the head hit a block from below and nothing broke or came out
    BrickBreak,
    ItemRise,     // a Mushroom or a PowerBallRed came out of a box
    Spirit,       // a box gave a spirit
    Grow,         // the Mushroom was picked up
    FirePower,    // the PowerBallRed was picked up
    FireBall,     // thrown
    FireBallWall, // a fire ball went out against a wall
    ExtraLife,    // 100 spirits became a life
    Death,        // a life was lost
    Count
};
inline constexpr size_t kPlayCueCount = static_cast<size_t>(TPlayCue::Count);

// Where the level objects lie along X, so that a sprite's scans and the
// drawing of the view look only at the objects near them, whatever the
// level's size. A grid of columns over X, each holding the positions of the
// objects that reach into it in list order; boxes no column can hold (not
// finite, reversed, very wide) are looked at always. Built at each level
// start and kept current through ObjectChanged; a list other than the one
// indexed, or of another length, is indexed anew on first use.
struct TObjectIndex {
    bool PlainScan = false;            // visit every object in list order: the reference the index is held to
    bool Stale = true;                 // index anew before the next use
    const void* List = nullptr;        // identity of the list indexed
    size_t Count = 0;                  // its length then
    double Origin = 0;                 // level px, left edge of column 0
    double ColumnWidth = 0;            // px
    std::vector<uint32_t> ColumnStart; // first entry of each column in ColumnItems, and one past the last
    std::vector<uint32_t> ColumnItems; // positions, ascending within a column
    std::vector<uint32_t> Everywhere;  // positions no column holds, ascending
    std::vector<double> Left, Right;   // X1 and X2 of each object as indexed, px
    std::vector<uint8_t> Live;         // Collider was not 0 when indexed or last changed
    std::vector<uint32_t> NextLive;    // links toward the next live position at or after each one; N + 1 entries
    // The animations with more than one picture, whose timers are served on
    // every pass. Objects whose animations run alike (set together at the
    // level start: the same animation, frame and timer) share one in Groups,
    // served once for all of them; their own LevelAnims entries wait, and
    // are brought up to date when an object leaves its group or the objects
    // are indexed anew. The plain scan serves every entry of LevelAnims.
    std::vector<TLevelAnimation> Groups;
    std::vector<uint32_t> GroupOf;   // per position: its group in Groups, or kNoGroup
    std::vector<uint32_t> Animated;  // positions served one by one: animations set in play
    std::vector<uint8_t> IsAnimated; // per position: in Animated
    std::vector<uint32_t> Found;     // scratch: the positions of one look-up, ascending
};

// The sleeping enemies by X, so that a game step looks only at those the
// view comes near, whatever their number. Made anew whenever Enemies is not
// the table it was made for (another build, or entries taken out elsewhere).
struct TSleeperIndex {
    uint32_t Build = 0; // Game.Builds when made
    bool Made = false;
    size_t Count = 0; // entries Enemies holds now, as this index expects
    std::vector<std::pair<double, uint32_t>>
        ByX;                      // X, and the entry's place in the table as made; X ascending, the woken taken out
    std::vector<uint32_t> Woken;  // Fenwick tree over the places as made: 1 for each entry woken
    std::vector<uint32_t> Waking; // scratch: the places of one step's wakes
};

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
    TObjectIndex Index;     // the objects of the level in play, by place
    TSleeperIndex Sleepers; // the enemies not woken yet, by place
};

// TObjectIndex::GroupOf of an object that is in no group.
inline constexpr uint32_t kNoGroup = UINT32_MAX;

// ms between fire balls: TPlayState::FireTimer's interval.
inline constexpr uint32_t kFireIntervalMs = 550;
// Gravity of every level from its start, px per step per step.
inline constexpr double kLevelGravity = 1.0;
// Fastest fall, px per step; also the cap applied by gravity.
inline constexpr double kMaxFall = 18.0;
// px shrunk off every side of both boxes in every overlap test of play.
inline constexpr int32_t kOverlapMargin = 2;

// The player keys of one pass, as held.
struct TPlayerKeys {
    bool Right = false, Left = false;
    bool Run = false;  // TAB, either CTRL or W
    bool Tab = false;  // TAB itself re-arms throwing when up
    bool Jump = false; // SPACE
};

// ---------------------------------------------------------------------------
// player_keys.cpp
// ---------------------------------------------------------------------------

// The player keys, read on every pass in every mode.
void HandlePlayerKeys(TGame& Game, TPlayState& Play);
// What the keys held on one pass do to the player's motion.
void ApplyPlayerKeys(TGame& Game, TPlayState& Play, const TPlayerKeys& Keys);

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
// is heard. Every event that ends a life takes one, so two in one step take
// two (Lives can go below 0: the game is over).
void LoseLife(TGame& Game, TPlayState& Play);

// ---------------------------------------------------------------------------
// object_index.cpp
// ---------------------------------------------------------------------------

// Sets every object's level animation from its name (set and stepped once)
// and indexes the objects: the object half of a level start.
void StartObjectAnimations(TGame& Game, TObjectIndex& Index);
// Indexes Game.Objects and the animations of LevelAnims anew.
void IndexObjects(const TGame& Game, TObjectIndex& Index);
// Keeps the index current after object Position changed its Collider, its
// box or its level animation.
void ObjectChanged(const TGame& Game, TObjectIndex& Index, size_t Position);
// The positions of every object that may reach into [Left, Right] (level
// px), ascending; all positions when the range is not finite. The list lives
// until the next look-up.
const std::vector<uint32_t>& ObjectsNear(const TGame& Game, TObjectIndex& Index, double Left, double Right);
// The first position at or after Position that is a candidate for a sprite
// with this ObjectIndex, or the number of objects when none is.
size_t NextCandidate(const TGame& Game, TObjectIndex& Index, size_t Position, int32_t ObjectIndex);
// Serves the timers of the objects whose animation has more than one picture
// (the others never change their picture): once for each group, and one by
// one for the rest.
void ServeObjectAnimations(TGame& Game, TObjectIndex& Index);
// The running animation of the object at Position (its group's while it is
// in one), or nullptr when LevelAnims has no entry for it.
const TLevelAnimation* ObjectAnimation(const TGame& Game, const TObjectIndex& Index, size_t Position);
// The object's LevelAnims entry, brought up to date and taken out of its
// group, to be set anew (ObjectChanged then serves it).
TLevelAnimation* OwnObjectAnimation(TGame& Game, TObjectIndex& Index, size_t Position);

// ---------------------------------------------------------------------------
// object_scan.cpp
// ---------------------------------------------------------------------------

// Whether the object at Position takes part in the scans of a sprite whose
// ObjectIndex is given (not the sprite's own object, not Collider 0).
bool IsCandidate(const TLevelObject& Object, size_t Position, int32_t ObjectIndex);
// Collider 1 to 4.
bool IsSolid(const TLevelObject& Object);
// A scan's progress through the candidates of one trial move (NextContact).
struct TContactScan {
    size_t Position = 0;          // the object of the contact just found
    size_t Next = 0;              // plain: the next position; indexed: the next entry of the near list
    size_t LastLooked = SIZE_MAX; // indexed: the candidate last tested or passed over
    bool Started = false;         // indexed: the near list has been looked up
};

// Scans the candidates in list order, setting LastCollision for each one
// tested, and stops at the next one the sprite overlaps (margin 2): true with
// Scan.Position on it. With SkipAfterOverlap, a candidate right after an
// overlapping one is passed over untested (and clears LastCollision). Unless
// the index is switched to the plain scan, only the objects near the sprite
// are looked at; the candidates far from it, which it cannot overlap, count
// only for the skipping and for LastCollision, as the plain scan leaves them.
bool NextContact(const TGame& Game, TPlayState& Play, const TSprite& Sprite, bool SkipAfterOverlap, TContactScan& Scan);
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
        for (TContactScan Scan; NextContact(Game, Play, Sprite, Down, Scan);)
            if (IsSolid(Game.Objects[Scan.Position]))
                Hit(Scan.Position, SavedY);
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

// Moves the sleeping enemies that come into view from Enemies to Sprites, in
// the order of Enemies. Unless the object index is switched to the plain
// scan, only the enemies near the view are looked at.
void WakeEnemies(TGame& Game, TPlayState& Play);
// A woken enemy turned into a flying spirit (stomped or knocked out).
void KnockOut(TGame& Game, TSprite& Enemy);
// Sprite Index, an enemy overlapping the player: stomped when the player falls,
// otherwise the player dies (one second's pause after the step, lives screen),
// once for each enemy that touches it.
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

// The view follows a player right of its middle, in both directions, and the
// object layers follow it.
void ScrollView(TGame& Game);

// ---------------------------------------------------------------------------
// play_start.cpp
// ---------------------------------------------------------------------------

// The game record set up to play in a 640 x 480 view on Image, with the step
// length at its start value and Tiles as the objects' pictures (null: the
// objects have none, for play that is never drawn).
void SetUpPlayView(TGame& Game, TImage32& Image, TBitmap32List* Tiles);
// The player in State 1 with the first picture of its small walk.
void MakePlayerSmall(TGame& Game, const TImageLists& Images);
// Readies the level built from LevelObjects for play, as every level
// (re)start does: play sees those objects, the animations are registered and
// every object's is set, the player is small, no sprite is left, gravity is
// the level's and the view is at the level's left. Where the player stands,
// the timers (the fire timer is started just before this) and the placing
// of the object layers are the caller's.
void StartPlay(TGame& Game, const TImageLists& Images, TPlayState& Play);

// ---------------------------------------------------------------------------
// jump_reach.cpp
// ---------------------------------------------------------------------------

// The widest gap between two floors of one height that a small player clears
// with a running jump, px: the game's own keys and game steps, played
// headless on a scratch level for gaps of growing width. 0 when the pictures
// give the player no size.
double RunningJumpGap(const TImageLists& Images);

// ---------------------------------------------------------------------------
// play_view.cpp
// ---------------------------------------------------------------------------

// On every pass of play: the player's walking animation, then the backdrop,
// objects, player with its trail and sprites onto Frame.
void DrawPlayView(TGame& Game, const TImageLists& Images, TPlayState& Play, TBitmap32& Frame);
