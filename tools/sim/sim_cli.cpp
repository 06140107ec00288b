// orv-sim's command line.
#include <charconv>
#include <limits>
#include <string>

#include "services/options.h"

#include "tools/sim/sim.h"

namespace {

// Reads the whole of Text as a number from Min to Max, both included. Value is written only on
// success, so a refused option leaves the default in place. T is deduced from Min, Max and Value
// together, so all three must have the same type.
template <typename T>
bool ParseNumber(const std::string& Text, T Min, T Max, T& Value) {
    T Parsed{};
    const auto [End, Ec] = std::from_chars(Text.data(), Text.data() + Text.size(), Parsed);
    // from_chars stops at the first character it cannot use, so the test of End is what refuses
    // "12x". It skips no spaces and takes no plus sign; empty text and a number too large for T
    // come back as an error in Ec.
    if (Ec != std::errc() || End != Text.data() + Text.size() || Parsed < Min || Parsed > Max)
        return false;
    Value = Parsed;
    return true;
}

// "0,10,250" into pass numbers.
bool ParsePassList(const std::string& Text, std::vector<int>& Passes) {
    size_t Start = 0;
    // The test is <= so that the empty piece after a last comma is still looked at: in "0,10,"
    // Start reaches 5, the length, and the empty piece is refused. Empty text is refused the same
    // way, so a list that is accepted adds at least one pass.
    while (Start <= Text.size()) {
        // Without a further comma the piece runs to the end of the text. In "0,10,250" the pieces
        // start at 0, 2 and 5; the last one ends at 8, Start becomes 9 and the loop ends.
        const size_t Comma = std::min(Text.find(',', Start), Text.size());
        int Pass = 0;
        // Pass 0 is allowed because passes are counted from 0, unlike the counts of --passes and
        // --frame-every, which start at 1.
        if (!ParseNumber(Text.substr(Start, Comma - Start), 0, std::numeric_limits<int>::max(), Pass))
            return false;
        // Adds to the list, and the passes before a bad piece stay in it when the function returns
        // false. Order and duplicates do not matter, as WantsFrame only searches the list for the
        // current pass.
        Passes.push_back(Pass);
        Start = Comma + 1;
    }
    return true;
}

// The ids that tie a row of kOptions to its case in Take. The table holds them as int and Take
// casts them back, so a new option needs a name here, a row there and a case in Take.
enum class ESim {
    Data,
    Editor,
    Passes,
    PassMs,
    StartTick,
    Seed,
    Settings,
    Input,
    Trace,
    Record,
    Replay,
    Frames,
    FrameAt,
    FrameEvery,
    Help
};

// One table for both reading and showing the options: ReadOptions checks the arguments against it
// and OptionsHelp prints it, so the two cannot drift apart. A row holds the id, the name, the word
// for its value, the help with its own line breaks and, for --help, a short form. The word is
// empty for --editor and --help, which take no value.
constexpr TOption kOptions[] = {
    {int(ESim::Data), "--data", "DIR",
     "The game's working directory (holds Levels/ and Audio/);\norv-sim runs inside it, as orv runs inside data/.\n"
     "Without it, the folder is chosen as orv chooses it: the\nworking directory when it has a Levels folder, else, "
     "when\ninstalled, the user's data folder $XDG_DATA_HOME/orv\n(~/.local/share/orv), filled from the installed "
     "data."},
    {int(ESim::Editor), "--editor", "", "Start in the editor, as \"orv -editor\" does."},
    {int(ESim::Passes), "--passes", "N",
     "Run N passes of the frame loop; the program is then told\nto end (it may end earlier: ESC, Exit, a missing level "
     "list)."},
    {int(ESim::PassMs), "--pass-ms", "MS",
     "Virtual milliseconds per pass (default 16). Every sleep of\nthe program (3000 ms splash and lives screen, 1000 ms "
     "when\nan enemy kills the player) advances the clock as well."},
    {int(ESim::StartTick), "--start-tick", "T",
     "The 32-bit tick count at pass 0 (default 0); try 4294967000\nto cross the wrap of the tick count."},
    {int(ESim::Seed), "--seed", "S", "Mixed into the clock seed of the title menu's random\nsparks (default 0)."},
    {int(ESim::Settings), "--settings", "FILE",
     "Use FILE as orv uses its settings file: made with every\ndefault when missing, read at the start, and written "
     "(the\nlines of what changed) by the pause menu and F11. Without\nit the defaults hold and nothing is written."},
    {int(ESim::Input), "--input", "FILE",
     "The input script (below). A malformed line is refused with\nits line number before anything runs (exit code 2)."},
    {int(ESim::Trace), "--trace", "FILE", "Write the trace: one JSON object per pass, one per line."},
    {int(ESim::Record), "--record", "FILE",
     "Record the session into the new file FILE, as \"orv --record\"\ndoes: \"orv --replay\" and \"orv-sim "
     "--replay\" play it again."},
    {int(ESim::Replay), "--replay", "FILE",
     "Replay a session recorded by \"orv --record FILE\" (or by\norv-sim --record): its clock, input and start, pass by\n"
     "pass, on the data folder (which must hold the files the\nsession had). The trace is the one \"--trace\" wrote "
     "live.\nA damaged recording or one from another version is refused\nbefore anything runs (exit code 2); one cut "
     "short by a kill\nreplays up to its last whole pass. A replay that goes\nanother way than the session did (other "
     "data) says where\nand exits with 1."},
    {int(ESim::Frames), "--frames", "DIR",
     "Write frames as DIR/frame-PASS.png: the last picture\npresented on the full screen or shown in the main window."},
    {int(ESim::FrameAt), "--frame-at", "LIST", "... at these passes, for example 0,10,250."},
    {int(ESim::FrameEvery), "--frame-every", "K", "... at every K-th pass (0, K, 2K, ...)."},
    {int(ESim::Help), "--help", "", "Show this text.", "-h"},
};

using TAnswer = TOptionReader::TAnswer;

// Sets the message and gives the answer in one expression, so that a case of Take can return it
// directly. The enumerator is written with its class because this function has the same name.
TAnswer Refuse(std::string& Error, std::string Why) {
    Error = std::move(Why);
    return TOptionReader::Refuse;
}

// Stores one option's value, called through the reader that ParseSimArgs sets up. What any session
// has goes to S, what only orv-sim has goes to O. Paths are stored as given, without a look at the
// disk, and rules between options are left to ParseSimArgs, because the other options may not have
// been read yet.
TAnswer Take(TSimCommand& C, const TOption& Option, const std::string& V, std::string& Error) {
    TSimOptions& O = C.Options;
    TSessionOptions& S = O.Session;
    constexpr uint32_t U32Max = std::numeric_limits<uint32_t>::max();
    constexpr int IntMax = std::numeric_limits<int>::max();
    switch (ESim(Option.Id)) {
    case ESim::Data: S.DataDir = V; break;
    case ESim::Editor: S.Editor = true; break;
    case ESim::Passes:
        // 0 is refused so that a Passes of 0 can go on meaning "not given", which ParseSimArgs
        // tests for later.
        if (!ParseNumber(V, 1, IntMax, O.Passes))
            return Refuse(Error, "--passes wants a whole number of 1 or more, not \"" + V + "\"");
        break;
    case ESim::PassMs:
        // The 0u is needed: with a plain 0 the type of Min would not match that of Max and PassMs,
        // and the call would not compile. 0 itself is accepted; a pass then adds no time of its
        // own.
        if (!ParseNumber(V, 0u, U32Max, O.PassMs))
            return Refuse(Error, "--pass-ms wants milliseconds, not \"" + V + "\"");
        break;
    case ESim::StartTick:
        // For an unsigned type from_chars takes no minus sign, so "-1" is refused rather than
        // wrapped to 4294967295; 4294967296 is refused as out of range.
        if (!ParseNumber(V, 0u, U32Max, O.StartTick))
            return Refuse(Error, "--start-tick wants a tick count from 0 to 4294967295, not \"" + V + "\"");
        break;
    case ESim::Seed:
        if (!ParseNumber(V, 0u, U32Max, O.Seed))
            return Refuse(Error, "--seed wants a number from 0 to 4294967295, not \"" + V + "\"");
        break;
    case ESim::Settings: S.SettingsPath = V; break;
    case ESim::Input: O.InputPath = V; break;
    case ESim::Trace: S.TracePath = V; break;
    case ESim::Record: S.RecordPath = V; break;
    case ESim::Replay: S.ReplayPath = V; break;
    case ESim::Frames: O.FramesDir = V; break;
    case ESim::FrameAt:
        if (!ParsePassList(V, O.FrameAt))
            return Refuse(Error, "--frame-at wants pass numbers separated by commas, not \"" + V + "\"");
        break;
    case ESim::FrameEvery:
        // Starts at 1 because 0 is the default and stands for no interval; WantsFrame divides by
        // the value only when it is above 0.
        if (!ParseNumber(V, 1, IntMax, O.FrameEvery))
            return Refuse(Error, "--frame-every wants a whole number of 1 or more, not \"" + V + "\"");
        break;
    // Stops the reading at once instead of going on to the next option. ParseSimArgs sees the kind
    // and returns before its checks, so --help needs no --passes.
    case ESim::Help: C.Kind = TSimCommand::Help; return TOptionReader::Stop;
    }
    return TOptionReader::Next;
}

} // namespace

// The table has static storage, so the span stays valid for as long as the program runs.
std::span<const TOption> SimOptionTable() {
    return kOptions;
}

// Works in three steps: it changes the defaults, lets ReadOptions fill C through Take, then checks
// the options against one another. The checks come last so that the order of the options on the
// command line does not matter. When the result is Invalid, Options may be only partly filled.
TSimCommand ParseSimArgs(const std::vector<std::string>& Args) {
    TSimCommand C;
    TSimOptions& O = C.Options;
    TSessionOptions& S = O.Session;
    // The TSimOptions constructor sets "." and true, for callers that fill the options in code.
    // Both are undone before the options are read; done later, this would wipe out the folder
    // --data had named.
    S.DataDir.clear();        // none named: chosen as orv chooses it
    S.KeepTraceLines = false; // the trace goes to --trace FILE or nowhere
    TOptionReader Reader;
    // C is captured by reference, so each option lands in the command that is returned. The reader
    // must not outlive this function.
    Reader.Take = [&C](const TOption& Option, const std::string& Value, std::string& Error) {
        return Take(C, Option, Value, Error);
    };
    // Returns a copy of C marked Invalid, so each check below can end the function in one
    // statement.
    const auto Fail = [&](std::string Why) {
        C.Kind = TSimCommand::Invalid;
        C.Error = std::move(Why);
        return C;
    };
    // A bad option is reported before the rules between options are looked at, since those would
    // be judging values that were only partly read.
    if (const TOptionsRead Read = ReadOptions(Args, kOptions, Reader); !Read.Error.empty())
        return Fail(Read.Error);
    if (C.Kind == TSimCommand::Help)
        return C;
    // A recording brings its own input and start, so a second source for either is refused rather
    // than silently ignored.
    if (!S.ReplayPath.empty() && (!O.InputPath.empty() || S.Editor))
        return Fail("--replay takes its input and its start from the recording: no --input or --editor");
    if (!S.ReplayPath.empty() && !S.RecordPath.empty())
        return Fail("--record and --replay do not go together");
    // Passes is still 0 when --passes was not given. Only a replay may leave it so, as it can run
    // until the recording ends. SimSession makes the same test again for callers that do not come
    // through the command line.
    if (O.Passes < 1 && S.ReplayPath.empty())
        return Fail("--passes N is required");
    const bool WantsFrames = !O.FrameAt.empty() || O.FrameEvery > 0;
    // Compares two yes-or-no answers, so it fails when just one of them holds: --frames out alone
    // is false against true, and --frame-at 0 alone is true against false. Both together, or
    // neither, pass.
    if (WantsFrames != !O.FramesDir.empty())
        return Fail("--frames DIR goes together with --frame-at LIST or --frame-every K");
    return C;
}

std::string SimHelpText() {
    // Only the Options part comes from kOptions. The usage lines, the input script, the trace
    // fields and the exit codes are written out by hand, so a change to any of those has to be
    // made here as well.
    return R"(orv-sim - the Orv game core on a virtual clock, with scripted input,
a JSON-lines trace and PNG frames. Runs the same code as orv, headless.

Usage:
  orv-sim [--data DIR] [--editor] --passes N [--pass-ms 16] [--start-tick T]
          [--seed S] [--settings FILE] [--input FILE] [--trace FILE]
          [--record FILE] [--frames DIR --frame-at LIST | --frame-every K]
  orv-sim --replay FILE [--data DIR] [--passes N] [--trace FILE]
          [--frames DIR --frame-at LIST | --frame-every K]
  orv-sim --help

Every option takes its value as "--option VALUE" or "--option=VALUE".

Options:
)" + OptionsHelp(kOptions) +
           R"(
Input script: one action a line, "PASS ACTION"; the action is applied as the
input of pass PASS (counted from 0). Blank lines and lines starting with #
are skipped. Keys are Windows virtual-key codes (13 Return, 27 ESC, 32 SPACE,
37-40 arrows left/up/right/down, 48 zero, 49 one, 87 W, 9 TAB, 162 CTRL,
106 keypad *, 107 keypad +, 109 keypad -, 113-117 F2-F6).
  10 key down 39          hold Right from pass 10
  40 key up 39            release it at pass 40
  5 mouse move 36 446     the mouse over the level view, view pixels; a place
                          outside the view is the pointer gone from it: the
                          view keeps the last place over it, and clicks and
                          releases out there do not reach it
  6 mouse click left      press and release (left: places an object)
  6 mouse down right      a button pressed / 6 mouse up right: released
  7 ui set edtID 5        type into a field of the Selector tool window
  7 ui click btnAdd       press a button of the tool window, or of the
                          question it asks (ui click btnOverwrite)
  8 ui select sgPats 2    choose a row of the pattern grid
  9 ui check cbGrid 0     clear (0) or set (1) a check box
  9 dialog accept /tmp/x.zmp   accept the Change File dialog with a path
  9 dialog cancel         cancel it
  20 focus lost           another program takes the focus
  25 focus back           the game gets it back

Trace: each line is one pass, written at its end:
  pass, tick        the pass (from 0) and the virtual tick count in ms
  mode              1 playing, 3 editing, 4 title menu, 5 lives screen
  step              whether a game step ran in this pass
  player            x, y, dx, dy, w, h (px, px per step), state (1 small,
                    2 big, 3 fire), facing (1 left, 2 right), onGround
  levelXPos         the level x shown at the view's left edge
  score, spirits, lives, time (seconds left), ft (ms per game step)
  menuChoice        the title menu's highlighted entry (1 New Game, 2 Setup,
                    3 Exit); devKeys: the zero key has been pressed
  sprites           each sprite: kind (its animation), x, y, dx, dy, w, h
  events            what happened in the pass: {"kind":K,"detail":D} with K
                    music, fullscreen, msgbox, sleep, text (the lives screen's
                    message), menu (choice changed), game (new game), level
                    (a level file loaded at a level start), file, question
                    (asked in the tool window: caption, text, buttons) and
                    answer (caption, button), pause (on, off), bind (a
                    move and its key, from the pause menu) ...
  editor            in the editor only: selectedRow, mouseX, mouseY,
                    mouseOverView, pickedObject, the tool window's field
                    texts (lblpos, edtID, EdtName, edtDrawOrder, edtCollider,
                    edtSpecial, edtobjName, edtobjDrawOrd, edtObjCollider,
                    edtObjSpecial), cbGrid, seXOffset, SEYOffset, toolWindow,
                    levelPath, objects (count), preview ([left, top, right,
                    bottom] of the preview in view px, or null), status (the
                    Edit panel's status line), levels (the level list: file,
                    music, time) and levelsRow (the Levels panel's choice)
  pauseMenu         while the pause menu shows: page (main, options,
                    controls), row (highlighted, from 0), waiting (for the
                    key to bind) and rows (each row's text as shown)
Numbers are exact: the shortest text that reads back as the same double.
The same options and script give the same trace, byte for byte.

Exit codes: 0 the run ended cleanly, 1 the program failed (pictures, frames),
2 bad options or a malformed script.
)";
}
