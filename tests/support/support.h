// tests/support — what the tests and the benchmarks share: builders of level
// objects and catalogue entries, and a world ready to play.
#pragma once

#include <cstdint>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "gameplay/gameplay.h"
#include "services/options.h"

// A world of play as a level start leaves it: the real pictures, a 640 x 480
// image control with the frame layer play is drawn on and an (empty) backdrop
// layer, the game record with a catalogue, and the gameplay's state. Large:
// keep it on the heap.
struct TPlayWorld {
    TGame Game{};
    TImage32 Image{};
    TImageLists Images{};
    TPlayState Play{};
    TBitmapLayer* Frame = nullptr; // the frame layer's bitmap is what play draws on
};

// Level floor of the worlds the tests build: its top is at this Y (px).
inline constexpr double kGroundY = 410.0;

// ---------------------------------------------------------------------------
// builders.cpp
// ---------------------------------------------------------------------------

// A level object at (X1, Y1), W x H px, as a level file holds it: Index 0,
// padding zero.
TLevelObject Obj(std::string_view Name, double X1, double Y1, double W = 35, double H = 35, uint32_t Collider = 1,
                 uint32_t Special = 0, uint32_t DrawOrder = 2);
// The objects with Index set to their position in the list.
std::vector<TLevelObject> Indexed(std::vector<TLevelObject> Objects);
// A catalogue entry, padding zero.
TPatternRec Pattern(uint16_t ID, std::string_view Name, uint32_t Collider = 0, uint32_t DrawOrder = 3,
                    uint32_t Special = 0);
// The game's catalogue (data/Levels/Patterns.dat): the pattern of each
// built-in tile picture, ID 0 "PlayerStart" to 14 "Earth".
TPIDs GameCatalogue();
// Records as the bytes of their file.
std::string FileBytes(const std::vector<TLevelObject>& Objects);
// A level of Count objects in 35 px columns, the player's start first: ground
// everywhere, with clouds, bricks, item boxes, blocks and enemy starts mixed
// in, each kind at its own regular interval.
std::vector<TLevelObject> GeneratedLevel(size_t Count);

// ---------------------------------------------------------------------------
// play_world.cpp
// ---------------------------------------------------------------------------

// Resets the headless platform and sets the world up, with the game's
// catalogue; the pictures are decoded once and copied. False with Error when
// they cannot be decoded.
bool SetUpPlayWorld(TPlayWorld& World, std::string& Error);
// Builds the level from Objects (Index set to their position) and starts it as
// a level start does: the player small at its start object, the object
// animations set, no sprites, the view at 0 and the step timer started.
void StartLevel(TPlayWorld& World, std::vector<TLevelObject> Objects);
// The player in State 1, 2 or 3 with its walking picture (35 x 35 or 35 x 70).
void SetPlayerState(TPlayWorld& World, int32_t State);
// A woken enemy at (X, Y) with its picture, walking at Delta_X; its index.
size_t AddEnemy(TPlayWorld& World, double X, double Y, double Delta_X);
// One pass of play: the keys, a game step and its pause, then the clock moves
// on; with Draw, the play view is drawn before the clock moves. Play.Cues
// holds the pass's cues afterwards.
void PlayPass(TPlayWorld& World, bool Draw);

// ---------------------------------------------------------------------------
// help_rows.cpp
// ---------------------------------------------------------------------------

// The options a help text shows as rows: the first word of every line that
// is Indent then an option ("  --scale N|fit  ..." gives "--scale").
std::set<std::string> HelpRows(const std::string& Help, std::string_view Indent);
// The names of a table's options.
std::set<std::string> TableNames(std::span<const TOption> Table);
