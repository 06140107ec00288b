// app — the game shell: program start, the frame loop and its modes (title
// menu, lives screen, the playing mode's HUD), the level list, level start and
// restart, and the developer keys. The program record TfOrv composes the
// records of every module; the shell works on it in place.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "editor/editor.h"
#include "engine/engine.h"
#include "gameplay/gameplay.h"
#include "output/output.h"
#include "services/options.h"
#include "services/recording.h"
#include "services/settings.h"

// The pause menu over paused play; made anew each time play pauses.
struct TPauseMenu {
    int32_t Page = 0;         // 0 the main page, 1 Options, 2 Controls
    int32_t Row = 0;          // the highlighted row of the page, from 0
    bool Waiting = false;     // Controls: the next key pressed binds the highlighted move
    bool KeysChanged = false; // a binding changed: the credit line is painted anew on resuming
    TBitmap32 Still;          // the frame of the moment play paused, dimmed
};

// Program-wide flags of the shell; one instance, for the whole run.
struct TShell {
    bool ModeSetupPending;   // the mode's set-up block runs on its next pass
    bool FocusLost;          // the host window lost activation in full screen
    bool DevKeysEnabled;     // set by the zero key, never cleared
    TTickTimer TimeTimer;    // one tick per second of play
    double PlayerStartX;     // level px given to the player at each (re)start
    TSpriteTable MenuSparks; // the title menu's fifteen sparks
    bool Paused;             // play is paused (P); cleared whenever play is not running
    TPauseMenu Pause;        // shown while Paused
    bool EditorLeftOut;      // set where a session starts that has no editor (the web page): F5 does nothing
};

// State of the frame loop, living as long as the loop runs.
struct TLoopState {
    TBitmapLayer* FrameLayer; // every frame of play and menu is composed here
    TTickTimer FPSTimer;      // 1000 ms; samples FrameCount
    int32_t FrameCount;       // frames presented in play since the last sample
    int32_t FPS;              // last sample of FrameCount
    int32_t MenuChoice;       // 1 New Game, 2 Setup, 3 Exit
    bool MenuReturnHeld;      // Return was down on the last menu pass; false on each menu entry
    bool StepRan;             // a game step ran in this pass (trace only)
    TBitmap32 ViewImage;      // the composed level view shown in the main window
    // The editor's view is composed only on passes where something on it may
    // have changed: input, an editor key, a scroll, the entry.
    int32_t ViewComposeFor; // passes the view is still composed on
    int32_t ViewXPos;       // LevelXPos at the last pass's end; a change is a scroll
    bool ViewComposeAlways; // composed on every pass: the reference the rule is held to (tests)
};

// Test play from the editor (F7): the editor's level is played as it stands,
// and what play changes is given back afterwards. Set by F7, kept until the
// test ends.
struct TTestPlay {
    bool On;                           // the level in play is the editor's, not its file
    bool FromStart;                    // Shift+F7: from the level's start, as a new game
    std::vector<TLevelObject> Objects; // the editor's objects as F7 found them
    int32_t LevelXPos;                 // px, the editor's view
    double DropX;                      // level px, where the player comes in (F7)
    TGameNumbers Numbers;              // as the editor had them: the test takes the open level's entry
    TPlayState Play;                   // the gameplay's flags
    double PlayerDeltaX, PlayerDeltaY; // px per step: the editor scrolls by the player's speed
};

// The main form: the whole program's state. One instance lives for the whole run.
struct TfOrv {
    TGame Game{};
    TImage32 Image32{};   // the image control filling the client area
    TImageLists Images{}; // the built-in pictures
    TShell Shell{};
    TLoopState Loop{};
    TPlayState Play{};
    TEditorState Editor{};
    TSelector Selector{};
    TTestPlay TestPlay{};
    TOutput Output{};
    std::vector<std::string> Args; // command-line arguments after the program name
    std::mt19937 Random;           // the title menu's; seeded from the clock on each menu entry
};

// What the program's back end adds to a session (orv-sim's virtual clock,
// input script and frames); nothing for a window on the desktop.
struct TSessionBackEnd {
    // Before anything else runs; false with Error refuses the session.
    std::function<bool(std::string& Error)> SetUp;
    // At the end of every pass, after its trace line; false with Error fails
    // the session, which then calls it no more.
    std::function<bool(TfOrv& App, int Pass, std::string& Error)> PassEnd;
};

// One session of the game: where it runs, its settings, whether it records or
// replays, where its trace goes and what the back end adds. orv, orv-sim, the
// web page and the tests all start the game from one of these (RunSession).
struct TSessionOptions {
    std::string Program = "orv";    // names the program in the lines it writes on stderr
    std::string DataDir;            // --data DIR; empty: chosen as usual
    bool Editor = false;            // --editor, or -editor first after the options: the editor opens
    bool EditorLeftOut = false;     // the game alone, without the editor's windows (the web page)
    std::optional<bool> FullScreen; // --fullscreen / --windowed, over the settings
    std::optional<TScale> Scale;    // --scale N|fit, over the settings
    // The settings file, used as orv uses its own: made on the first start,
    // read, and written by the changes made in the game. Empty: Settings, no file.
    std::string SettingsPath;
    TSettings Settings;
    std::string RecordPath; // --record FILE: the session is recorded into this new file
    // A recorded session to replay: its start, settings and input. ReplayPath
    // is read at the start; Replay is one read already.
    std::string ReplayPath;
    std::shared_ptr<const TRecording> Replay;
    bool ReplayInScratchCopy = false;  // the replay works on a scratch copy of the data folder
    bool AutosaveInBackground = false; // off the frame, unless the session records or replays
    bool ErrorBox = false;             // a data folder that cannot be had is told in the error box
    std::string TracePath;             // --trace FILE: each pass's line written as the pass ends
    // Takes each pass's trace line as the pass ends (without its newline);
    // false when it could not be written, which ends the tracing with an error.
    std::function<bool(const std::string& Line)> TraceSink;
    bool KeepTraceLines = false; // without a sink or a file: the lines kept in TSessionResult
    // Called at the end of every pass, after the back end's: tests look at the
    // state, and may set some of it up for the next pass.
    std::function<void(TfOrv& App)> OnPass;
    TSessionBackEnd BackEnd;
};

struct TSessionResult {
    int ExitCode = 0;                    // 0 clean end, 2 refused at the start, else the program's
    std::vector<std::string> TraceLines; // with KeepTraceLines
    std::string Error;                   // why the session failed or was refused; one line
};

struct TOrvCommand {
    enum { Run, Help, Version, Invalid } Kind = Run;
    TSessionOptions Options;
    std::string Error;      // Invalid: one line saying what is wrong
    bool ShowUsage = false; // Invalid: an unknown option, so the usage follows the line
};

// One line of text drawn on a frame.
struct TTextLine {
    int32_t X, Y; // view px, top-left
    std::string Text;
};

// Called at the end of every pass by the message pump, with the pass (from 0)
// and the clock then (the trace).
using TPassEndHook = std::function<void(TfOrv& App, int Pass, uint32_t Tick)>;

// Paths and names the shell uses.
inline constexpr std::string_view kLevelListPath = "Levels\\Levels.Cfg";
inline constexpr const char* kEditorSwitch = "-editor"; // lower case; matched in any case
inline constexpr std::string_view kShellFontName = "Lucidia Console";
inline constexpr int32_t kShellFontSize = 8;                      // pt
inline constexpr std::string_view kMonospaceFamily = "monospace"; // fontconfig's generic family
inline constexpr uint32_t kScreenPauseMs = 3000;                  // splash and lives screen
inline constexpr uint32_t kTimeTickMs = 1000;                     // one second of the level's time
inline constexpr int32_t kStartLives = 3;                         // a new game's
inline constexpr TColor32 kOpaqueWhite = 0xFFFFFFFF;

// ---------------------------------------------------------------------------
// run_orv.cpp
// ---------------------------------------------------------------------------

// The whole program after the choice of platform: opens the window system,
// creates the three windows, loads the pictures and the catalogue, installs
// the handlers and runs GameLoop. Args are the command-line arguments after
// the program name. Returns the process exit code.
int RunOrv(TfOrv& App, const std::vector<std::string>& Args, TPassEndHook PassEnd);

// ---------------------------------------------------------------------------
// command_line.cpp
// ---------------------------------------------------------------------------

// Reads orv's arguments. "--editor", or "-editor" (in any case) as the first
// argument that is not one of orv's own options or an option's value, opens
// the editor (RunOrv sees to that); "-editor" anywhere else has no effect.
// Other words that are not options are not read.
TOrvCommand ParseOrvArgs(const std::vector<std::string>& Args);
// Whether the arguments open the editor, as ParseOrvArgs reads them.
bool WantsEditor(const std::vector<std::string>& Args);
// orv's options, as ParseOrvArgs reads them and the --help text shows them.
std::span<const TOption> OrvOptionTable();
// The --help text.
std::string OrvUsage();
// What the environment adds to a session of the game on the desktop: the
// settings file found as XDG says, and ORV_WINDOWED.
void TakeEnvironment(TSessionOptions& Options);
// ORV_WINDOWED (its value given; anything but empty or "0" asks for a window)
// under the command line's choice.
std::optional<bool> FullScreenOfRun(std::optional<bool> Option, const char* OrvWindowed);

// ---------------------------------------------------------------------------
// session.cpp
// ---------------------------------------------------------------------------

// The settings of a session: the file's, with the options over them.
TSettings SettingsForRun(const TSettings& FromFile, const TSessionOptions& Options);
// Runs one session: the back end's set-up, the recording to replay, the
// settings, the data folder (the working directory until the end), the trace
// and the recording, then RunOrv; afterwards the working directory is
// restored. Every session starts from a fresh program state.
TSessionResult RunSession(const TSessionOptions& Options);

// ---------------------------------------------------------------------------
// game_loop.cpp
// ---------------------------------------------------------------------------

// The frame loop: the one-time set-up, then one pass per frame until the
// application is told to terminate.
void GameLoop(TfOrv& App);
// Something on the editor's view may change: it is composed on this pass and
// the next (the editor pass draws some changes a pass late).
void StirView(TLoopState& Loop);

// ---------------------------------------------------------------------------
// level_list.cpp
// ---------------------------------------------------------------------------

// Reads "Levels\Levels.Cfg" into Levels (Score becomes 0 first). False when
// the list is missing, unreadable or empty: the user has been told once and
// the program is ending.
bool ReadLevelList(TGame& Game);
// The entry of the level list in use; the list is never empty during play.
const TLevelEntry& CurrentEntry(const TGame& Game);
// The game paths of the level file ("Levels\Level1.zlv") and the music
// ("Audio\Level1.mp3") of the entry in use. False, with Error naming the entry
// for the error box, when the list's name is empty or would lead out of its
// folder: such a file is neither read nor written.
bool EntryLevelPath(const TGame& Game, std::string& Path, std::string& Error);
bool EntryMusicPath(const TGame& Game, std::string& Path, std::string& Error);

// ---------------------------------------------------------------------------
// level_start.cpp
// ---------------------------------------------------------------------------

// New game: three lives, the level's time and music; the next game step
// runs the level (re)start.
void StartGame(TfOrv& App);
// The editor's windows and its preview and grid go, for play.
void HideEditor(TfOrv& App);
// The current level's music from its start, on a new music player.
void PlayLevelMusic(TfOrv& App);
// The credit line that teaches the keys, naming them as they are bound:
// "Arrows run, SPACE jumps, TAB/CTRL/W dash and throw, ESC quits".
std::string CreditKeysLine(const TKeyBindings& Keys);
// Play's backdrop: the sky, the level's picture and the credit lines.
void PaintPlayBackdrop(TfOrv& App);
// The level (re)start block of a game step. False when the level file could
// not be loaded: the error box has said why and the title menu comes next.
bool RestartLevel(TfOrv& App);
// Paints the start-up backdrop into the image control, makes BackdropLayer
// from it (replacing an earlier one) and builds the level.
void PrepareBackdrop(TGame& Game);
// The sky gradient behind every backdrop, over the whole layer.
void FillSky(const TGame& Game, TBitmapLayer& Layer);

// ---------------------------------------------------------------------------
// menu.cpp
// ---------------------------------------------------------------------------

// One pass of the title menu: its set-up when pending, then a menu frame.
void MenuPass(TfOrv& App);
// A uniformly distributed integer from 0 to N - 1 from the menu's generator.
int32_t MenuRandom(std::mt19937& Random, int32_t N);

// ---------------------------------------------------------------------------
// lives_screen.cpp
// ---------------------------------------------------------------------------

// The message for the lives left; empty when none is drawn (below 0).
std::string LivesMessage(int32_t Lives);
// One pass of the lives screen: three seconds of it, then restart or game over.
void LivesScreenPass(TfOrv& App);

// ---------------------------------------------------------------------------
// hud.cpp
// ---------------------------------------------------------------------------

// A number in the general format: up to 15 significant digits, no trailing
// zeros, no decimal point for whole values (12.5, 10, -0.5).
std::string FormatGeneral(double Value);
// "Score: 0 Spirits: 0 Time: 300".
std::string HudText(const TGame& Game);
// The developer overlay's lines in drawing order.
std::vector<TTextLine> OverlayLines(const TfOrv& App);
// Where the HUD text of TextWidth px starts: at x 483, or further left so that
// its end stays clear of the panel's right end (9 px inside the view).
int32_t HudTextX(int32_t TextWidth);
void DrawDevOverlay(const TfOrv& App, TBitmap32& Frame);
void DrawHud(const TGame& Game, const TImageLists& Images, TBitmap32& Frame);

// ---------------------------------------------------------------------------
// pause.cpp
// ---------------------------------------------------------------------------

// Reads P and Pause (a game controller's Start holds Pause): a fresh press in
// play pauses and opens the pause menu, whose keys it reads while open. True
// while play is paused; never outside play.
bool UpdatePause(TfOrv& App);
// The pause menu over the frame of the moment play paused.
void DrawPauseMenu(const TfOrv& App, const TImageLists& Images, TBitmap32& Frame);
// The trace's "pauseMenu" while the menu shows: page, highlighted row,
// whether a key is awaited, and each row's text (a replay, which writes no
// settings file, traces the same).
void TracePauseMenu(TJsonWriter& J, const TShell& Shell);

// ---------------------------------------------------------------------------
// dev_keys.cpp
// ---------------------------------------------------------------------------

// The developer keys, in their order, once enabled by the zero key.
void HandleDevKeys(TfOrv& App);
// The editor comes next: its preview and grid shown again, the level view
// shown, and the editing mode's set-up pending.
void ShowEditor(TfOrv& App);

// ---------------------------------------------------------------------------
// test_play.cpp
// ---------------------------------------------------------------------------

// F7: from the editor, plays its level as it stands, the player dropped at
// the mouse's X over the view (or at the view's left); Shift+F7 plays it from
// its start, as a new game would. During that play F7 goes back to the
// editor. A test that ended otherwise (a lost life, a developer key) gives
// the editor back its level and the game its numbers.
void HandleTestPlayKey(TfOrv& App);
// In the level (re)start of a test play: the editor's objects in place of the
// level file (no catalogue read, the editor's choices kept).
void LoadTestLevel(TfOrv& App);
// At the end of that level start: the player dropped in where F7 chose, and
// the editor's view kept; from the level's start after Shift+F7.
void DropTestPlayer(TfOrv& App);

// ---------------------------------------------------------------------------
// trace_line.cpp
// ---------------------------------------------------------------------------

// The trace's line of a pass that just ended: one JSON object with the pass,
// the clock Tick, the game's state and the pass's events (which it takes).
std::string TraceLine(const TfOrv& App, int Pass, uint32_t Tick);
