// engine — the sprite engine: the game-state records, tick timers, animations,
// level building, sprites, drawing helpers and the built-in image lists.
//
// Every record is plain data worked on in place by the free functions below.
// Tables are 0-based growable arrays whose new entries are zero-filled: every
// record here is an aggregate without default member initialisers, so T{} and
// std::vector<T>::resize give all-zero entries.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gfx/gfx.h"

// ---------------------------------------------------------------------------
// Strings
// ---------------------------------------------------------------------------

// A length-prefixed byte string of fixed capacity N; only the first Len bytes
// count. Comparisons are exact, case-sensitive and include the length.
template <int N>
struct TShortString {
    uint8_t Len;   // 0..N in files the program writes; a damaged file may hold more
    char Chars[N]; // bytes after Len are not significant but are kept
};

// The meaningful bytes (a length byte above N is taken as N).
template <int N>
std::string_view StrView(const TShortString<N>& S) {
    return std::string_view(S.Chars, std::min<int>(S.Len, N));
}

// Sets the text, cut to N bytes; the bytes after it are left as they were.
template <int N>
void SetStr(TShortString<N>& S, std::string_view Text) {
    const size_t Count = std::min<size_t>(Text.size(), N);
    std::memcpy(S.Chars, Text.data(), Count);
    S.Len = static_cast<uint8_t>(Count);
}

// Compares the meaningful bytes, so a length byte above N counts as N.
template <int N, int M>
bool SameStr(const TShortString<N>& A, const TShortString<M>& B) {
    return StrView(A) == StrView(B);
}

template <int N>
bool SameStr(const TShortString<N>& A, std::string_view B) {
    return StrView(A) == B;
}

// Value of a hexadecimal digit, or -1 for any other character.
inline int HexDigit(char C) {
    if (C >= '0' && C <= '9')
        return C - '0';
    if (C >= 'a' && C <= 'f')
        return C - 'a' + 10;
    if (C >= 'A' && C <= 'F')
        return C - 'A' + 10;
    return -1;
}

// ---------------------------------------------------------------------------
// Numbers and names with a meaning, as level files and sprites hold them
// ---------------------------------------------------------------------------

// The view every mode shows: the main form's client area, the full-screen
// display, the frame every pass composes.
inline constexpr int32_t kViewWidth = 640;  // px
inline constexpr int32_t kViewHeight = 480; // px
inline constexpr int32_t kDefaultFT = 16;   // ms per game step at start

// TLevelObject::Collider: how play treats an object.
inline constexpr uint32_t kColliderNone = 0;       // never tested
inline constexpr uint32_t kColliderFirstSolid = 1; // 1 to 4 stop sprites
inline constexpr uint32_t kColliderBrick = 2;      // solid; a big player breaks it
inline constexpr uint32_t kColliderItemBox = 3;    // solid; yields its item once
inline constexpr uint32_t kColliderLastSolid = 4;
inline constexpr uint32_t kColliderEnemyStart = 100;     // an enemy sleeps here until the view comes near
inline constexpr uint32_t kFirstPass = 1, kLastPass = 3; // the DrawOrder values levels build layers for
// TLevelObject::Special.
inline constexpr uint32_t kSpecialPowerUp = 1;  // an item box holding a power-up, not a spirit
inline constexpr uint32_t kSpecialHidden = 255; // never drawn in play
// The object the player starts at, by name.
inline constexpr std::string_view kPlayerStartName = "PlayerStart";

// TSprite::State of the player, and of a fire ball.
inline constexpr int32_t kPlayerSmall = 1;
inline constexpr int32_t kPlayerBig = 2;
inline constexpr int32_t kPlayerFire = 3;     // throws fire balls
inline constexpr int32_t kFireBallSpent = -1; // removed at the end of the step
// TSprite::Facing.
inline constexpr uint8_t kFacingLeft = 1;
inline constexpr uint8_t kFacingRight = 2;
// TSprite::PassThrough of a sprite that feels no gravity and is not stopped vertically.
inline constexpr int32_t kPassThrough = 1000;

// The animations of the registry (animations.cpp). A sprite's kind is the
// name of the animation it plays; a level object whose name is one of them
// plays it.
inline constexpr std::string_view kWalkSmall = "WalkSmall";
inline constexpr std::string_view kWalkLarge = "WalkLarge";
inline constexpr std::string_view kWalkSuper = "WalkSuper";
inline constexpr std::string_view kItemBoxAnim = "Brick_Itm_OWorld"; // an item box, waiting
inline constexpr std::string_view kUsedBrick = "UsedBrick";          // an emptied item box
inline constexpr std::string_view kShatter = "Shatter";              // a brick breaking
inline constexpr std::string_view kSquash = "Squash";                // a brick bumped by a small player
inline constexpr std::string_view kStandBig = "StandBig";
inline constexpr std::string_view kEnemy1 = "Enemy1";
inline constexpr std::string_view kMushroom = "Mushroom";
inline constexpr std::string_view kPowerBallRed = "PowerBallRed";
inline constexpr std::string_view kPowerBallGreen = "PowerBallGreen"; // a spirit
inline constexpr std::string_view kFireBall = "FireBall";
inline constexpr std::string_view kTransform = "Transform"; // the beam of a power-up

// ---------------------------------------------------------------------------
// Records
// ---------------------------------------------------------------------------

// A millisecond timer on the platform's unsigned 32-bit tick count.
struct TTickTimer {
    uint32_t StartTick; // ms, when the current interval began
    uint32_t DueTick;   // ms, when the timer is next due
};

// One named animation of the registry.
struct TAnimation {
    TShortString<255> Name;
    int32_t FirstFrame; // index into Anims
    int32_t LastFrame;  // FirstFrame + count - 1
    int32_t Delay;      // ms between two frames
    bool Loop;          // restart at FirstFrame after LastFrame
};

// The running animation of one level object (one per entry of Objects).
struct TLevelAnimation {
    // Empty: the object shows its pattern picture. An animation is found by
    // the object's name, so its name is never longer than an object's.
    TShortString<16> Name;
    int32_t FirstFrame;
    int32_t LastFrame;
    int32_t Delay; // ms; interval of Timer
    int32_t Frame; // index into Anims; -1 set but not yet stepped
    TTickTimer Timer;
    bool Loop;
};

// One moving thing: the player, an enemy, an item, a fire ball; also a plain box.
struct TSprite {
    double X;       // left edge, level px
    double Y;       // top edge, px
    double OldX;    // X before the last MoveSprite
    double OldY;    // Y before the last MoveSprite
    double Width;   // px, from the layer bitmap at each placement
    double Height;  // px, likewise
    double Delta_X; // px per game step, positive right
    double Delta_Y; // px per game step, positive down
    uint8_t Facing; // kFacingLeft, kFacingRight
    TTickTimer AnimTimer;
    int32_t Frame;       // index into Anims; -1 right after an animation is set
    TAnimation Anim;     // copy of the animation played; its Name is the sprite's kind
    int32_t State;       // player: kPlayerSmall, kPlayerBig, kPlayerFire; fire ball: kFireBallSpent
    TBitmapLayer* Layer; // image and view rectangle; owned by the image control
    int32_t Alpha;       // 0..255, title menu sparks only
    bool Active;         // MoveSprite moves only active sprites
    int32_t ObjectIndex; // level object this sprite stands for (skipped by collisions)
    int32_t PassThrough; // kPassThrough: no gravity, no vertical stop
};

// One placed object of a level; byte for byte the 72-byte record of a level file.
struct TLevelObject {
    int32_t Index;         // position in the list; index of its layer in ObjectLayers
    TShortString<16> Name; // pattern name; also its animation name if registered
    uint8_t Pad21[3];      // not interpreted; kept as read
    double X1;             // left edge, level px
    double Y1;             // top edge, px
    double X2;             // right edge, level px
    double Y2;             // bottom edge, px
    uint32_t Collider;     // kColliderNone, 1..4 solid (kColliderBrick, kColliderItemBox), kColliderEnemyStart
    uint32_t DrawOrder;    // layer pass 1, 2 or 3
    uint32_t Special;      // kSpecialPowerUp, kSpecialHidden; else 0
    uint8_t Pad68[4];      // not interpreted; kept as read
};
static_assert(sizeof(TLevelObject) == 72);
static_assert(offsetof(TLevelObject, Name) == 4);
static_assert(offsetof(TLevelObject, Pad21) == 21);
static_assert(offsetof(TLevelObject, X1) == 24);
static_assert(offsetof(TLevelObject, Y2) == 48);
static_assert(offsetof(TLevelObject, Collider) == 56);
static_assert(offsetof(TLevelObject, Special) == 64);
static_assert(offsetof(TLevelObject, Pad68) == 68);

// One entry of the pattern catalogue; byte for byte the 32-byte file record.
struct TPatternRec {
    uint16_t ID; // index of the pattern's picture in Tiles
    TShortString<16> Name;
    uint8_t Pad19;      // not interpreted; kept as read
    uint32_t Collider;  // default collision class of placed objects
    uint32_t DrawOrder; // default layer pass of placed objects
    uint32_t Special;   // shown and edited; not given to placed objects
};
static_assert(sizeof(TPatternRec) == 32);
static_assert(offsetof(TPatternRec, Name) == 2);
static_assert(offsetof(TPatternRec, Pad19) == 19);
static_assert(offsetof(TPatternRec, Collider) == 20);
static_assert(offsetof(TPatternRec, Special) == 28);

// One level of the level list.
struct TLevelEntry {
    TShortString<255> LevelFile; // relative to "Levels\"
    int32_t Extra;               // kept, used by nothing
    TShortString<255> MusicFile; // relative to "Audio\"
    int32_t TimeLimit;           // s
};

// The level's object list. Assigning one TObjects to another shares the list
// (Objects = LevelObjects); NewObjectList gives a fresh one.
struct TObjects {
    std::shared_ptr<std::vector<TLevelObject>> List;

    std::vector<TLevelObject>& Items() const { return *List; }
    TLevelObject& operator[](size_t I) const { return (*List)[I]; }
    size_t size() const { return List ? List->size() : 0; }
};
TObjects NewObjectList(); // objects.cpp
// An object with its box from (X1, Y1) and a picture's size; padding zero. (objects.cpp)
TLevelObject MakeLevelObject(int32_t Index, std::string_view Name, double X1, double Y1, double Width, double Height,
                             uint32_t Collider, uint32_t DrawOrder, uint32_t Special);

using TPIDs = std::vector<TPatternRec>;
using TAnimations = std::vector<TAnimation>;
using TLevelAnimations = std::vector<TLevelAnimation>;
using TLevelList = std::vector<TLevelEntry>;
using TSpriteTable = std::vector<TSprite>;

// One object's layer made in its place, once it holds a picture.
struct TMadeLayer {
    uint32_t Position;   // the object's position in LevelObjects
    TBitmapLayer* Layer; // in the image control's list
};

// The object layers: each object's place in the image control's stack, in
// which its layer is made when it first takes a picture (an emptied item
// box). Until then the layer would show nothing, so only its place is kept;
// at a million objects a layer each would be most of the level's memory.
struct TBLayers {
    std::vector<uint64_t> Places; // per entry of LevelObjects; 0: the object has no layer
    std::vector<TMadeLayer> Made; // the layers made, by position
    uint64_t PlacedBelow;         // the places below this took the view rectangle for PlacedXPos
    int32_t PlacedXPos;           // LevelXPos at the last PlaceObjectLayers

    size_t size() const { return Places.size(); }
    bool empty() const { return Places.empty(); }
};

// Mode values.
enum : int32_t { gmPlaying = 1, gmEditing = 3, gmMenu = 4, gmLivesScreen = 5 };

// The game's numbers: what the HUD shows and a new game or a lost life sets.
// Test play keeps them across a test as one record.
struct TGameNumbers {
    uint32_t Score;
    int32_t CurrentLevel; // 1-based index into TGame::Levels
    int32_t Lives;
    int32_t Spirits;
    int32_t Time; // s left in the level
};

// The game state; one instance for the whole run. Starts all zero (see the
// set-up of the frame loop for the start values).
struct TGame {
    int32_t FT;                  // ms per game step; 16 at start
    int32_t Mode;                // gmPlaying, gmEditing, gmMenu, gmLivesScreen
    int32_t ScreenWidth;         // px (640)
    int32_t ScreenHeight;        // px (480)
    int32_t LevelXPos;           // level px shown at the view's left edge
    TObjects Objects;            // the objects as play sees and changes them
    TObjects LevelObjects;       // the objects as loaded and edited
    TLevelAnimations LevelAnims; // one per entry of Objects
    TBLayers ObjectLayers;       // one per entry of LevelObjects, placed by BuildLevel
    TSpriteTable Sprites;        // woken enemies, items, fire balls, beams
    int32_t ActiveSpritesCount;  // equals Sprites.size()
    TImage32* Image;             // the main image control
    TBitmap32List* Tiles;        // the pattern pictures
    TPIDs Patterns;              // the pattern catalogue
    TSprite Player;
    double Gravity;              // px per step per step; 1.0 from each level start
    TTickTimer FrameTimer;       // paces game steps by FT
    TBitmapLayer* BackdropLayer; // full-view layer holding the backdrop picture
    TGameNumbers Numbers;        // score, lives, spirits, time and the level in play
    TAnimations Animations;      // the animation registry
    TLevelList Levels;           // the level list
    TSpriteTable Enemies;        // enemies not woken yet
    uint32_t Builds;             // tables of enemies made (BuildLevel, ChangeLevelObjects) so far
};

// The built-in pictures, by list and index.
struct TImageLists {
    TBitmap32List Tiles;      // 15 pattern pictures
    TBitmap32List Anims;      // 54 animation frames
    TBitmap32List MenuGFX;    // 8 title menu pictures
    TBitmap32List GUIBits;    // 1 HUD panel
    TBitmap32List BricksAnim; // 1 emptied item box
    TBitmap32 Image1;         // 640 x 480 level backdrop
    TBitmap32 Image2;         // 640 x 480 title picture
    TBitmap32 Image3;         // 640 x 480 splash
    TBitmap32 DeathBack;      // 640 x 480 lives screen
};

// ---------------------------------------------------------------------------
// counters.cpp
// ---------------------------------------------------------------------------

// Value + Delta held at the type's limits: the counters that files and held
// keys drive (time, FT, score, spirits, lives, the view's position) stop at
// their ends rather than wrap.
int32_t AddSaturated(int32_t Value, int32_t Delta);
uint32_t AddSaturated(uint32_t Value, uint32_t Delta);

// ---------------------------------------------------------------------------
// timers.cpp
// ---------------------------------------------------------------------------

void StartTimer(TTickTimer& Timer, uint32_t IntervalMs);
// -1 when not due; otherwise ms late (0 or more), and the timer is re-armed.
int32_t TimerDue(TTickTimer& Timer);

// ---------------------------------------------------------------------------
// animations.cpp
// ---------------------------------------------------------------------------

void AddAnimation(TAnimations& Animations, std::string_view Name, int32_t FirstFrame, int32_t Count, int32_t Delay,
                  bool Loop);
void SetSpriteAnimation(const TAnimations& Animations, TSprite& Sprite, std::string_view Name);
void SetLevelAnimation(const TAnimations& Animations, TLevelAnimation& LevelAnim, std::string_view Name);
void StepSpriteAnimation(TSprite& Sprite);
void StepLevelAnimation(TLevelAnimation& LevelAnim);
void RegisterAnimations(TGame& Game);

// ---------------------------------------------------------------------------
// level_build.cpp
// ---------------------------------------------------------------------------

void AttachImages(TGame& Game, TImage32* Image, TBitmap32List* Tiles);
void BuildLevel(TGame& Game);
// After LevelObjects changed in place (Removed objects from At replaced by
// Inserted ones): what BuildLevel would give, at the cost of the change, not
// of the level. A change too big for that, or a build that does not match
// the list, builds the level anew.
void ChangeLevelObjects(TGame& Game, size_t At, size_t Removed, size_t Inserted);
void PlaceObjectLayers(TGame& Game);
// Whether the object at Position has a layer (DrawOrder 1 to 3, an image control).
bool HasObjectLayer(const TGame& Game, size_t Position);
// The object's layer, made in its place when first asked for, with the view
// rectangle the last PlaceObjectLayers gave it; nullptr when it has none.
TBitmapLayer* ObjectLayer(TGame& Game, size_t Position);

// ---------------------------------------------------------------------------
// sprites.cpp
// ---------------------------------------------------------------------------

void InitSprite(TSprite& Sprite, TImage32* Image, double X, double Y, double Delta_X, double Delta_Y);
void PlaceSprite(const TGame& Game, TSprite& Sprite, double X, double Y);
void MoveSprite(const TGame& Game, TSprite& Sprite, double X, double Y);
void ObjectAsSprite(const TLevelObject& Object, TSprite& Box);
bool SpritesOverlap(const TSprite& A, const TSprite& B, int32_t Margin);
// Removes entry Index and frees its layer.
void DeleteSprite(TSpriteTable& Table, int32_t Index);
// Removes entry Index without freeing its layer, for a sprite moved to another table.
void RemoveSpriteKeepLayer(TSpriteTable& Table, int32_t Index);
// Empties the table and frees every layer its entries hold.
void ClearSprites(TSpriteTable& Table);

// ---------------------------------------------------------------------------
// draw_helpers.cpp
// ---------------------------------------------------------------------------

struct TColorRec {
    double R, G, B, A; // each meant to lie in 0..255
};
enum TFontStyle : uint8_t { fsNone = 0, fsBold = 1 };

uint32_t ColorOf(const TColorRec& Color);
void FillGradient(int32_t R1, int32_t G1, int32_t B1, int32_t R2, int32_t G2, int32_t B2, int32_t Width, int32_t Rows,
                  TBitmapLayer& Layer);
void CreateOverlayLayer(TImage32& Image, TBitmapLayer*& Layer);
// Copies a 640 x 480 picture over a bitmap, keeping the bitmap's font, to be
// drawn opaque.
void CopyPicture(const TBitmap32& Picture, TBitmap32& Dst);
// Fallback: the generic family used when Name is not installed (see CreateFont).
std::shared_ptr<TFont> MakeFont(std::string_view Name, int32_t Size, TFontStyle Style, std::string_view Fallback = {});
bool KeyDown(uint16_t Key);
// Whether the key went down since the last pass, however briefly.
bool KeyPressed(uint16_t Key);
bool KeyUp(uint16_t Key);

// ---------------------------------------------------------------------------
// patterns.cpp
// ---------------------------------------------------------------------------

// ID of the last catalogue entry named Name, or -1 when none is.
int32_t FindPatternID(const TPIDs& Patterns, std::string_view Name);
// The Tiles picture of a pattern ID, or nullptr when the ID has no picture.
TBitmap32* TileImage(const TGame& Game, int32_t ID);
// The picture of a level object: that of its pattern, found by its name;
// nullptr when no catalogue entry has the name or its ID has no picture.
TBitmap32* ObjectPicture(const TGame& Game, const TLevelObject& Object);

// ---------------------------------------------------------------------------
// level_list_text.cpp
// ---------------------------------------------------------------------------

// Reads the level list text (groups of four lines: level file, extra, music
// file, time limit) into Levels. False when a number line does not convert;
// its value is then 0 and the other entries are read as usual.
bool ParseLevelList(const std::vector<uint8_t>& Bytes, TLevelList& Levels);
// The folders of the data folder that the list's level and music names are
// joined to.
inline constexpr std::string_view kLevelDir = "Levels\\";
inline constexpr std::string_view kAudioDir = "Audio\\";
// The line end a level list uses: that of its first line ("\r\n" or "\n");
// "\r\n" for a list with none.
std::string_view LevelListLineEnd(const std::vector<uint8_t>& Bytes);
// The level list's text: four lines an entry, each ended by LineEnd.
std::vector<uint8_t> LevelListBytes(const TLevelList& Levels, std::string_view LineEnd);

// ---------------------------------------------------------------------------
// image_lists.cpp
// ---------------------------------------------------------------------------

// Decodes the embedded pictures into the lists with their sizes and draw modes.
// False with Error set when an image is missing or has the wrong size.
bool LoadImageLists(TImageLists& Images, std::string& Error);
