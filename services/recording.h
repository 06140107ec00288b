// services/recording — a session's outside world, pass by pass: what the
// program read from outside (the clock, the focus, the audio device's answers,
// the random seed) and the input its message pump delivered (keys, mouse, the
// tool window's actions, display switches, a request to end). `orv --record`
// writes it as the session goes; `orv-sim --replay` and `orv --replay` feed
// it back, so that the same program on the same data goes the same way.
//
// The platform calls the Record* hooks where it reads the outside, and takes
// what it reads from the Replay* functions while a replay runs.
//
// The file: a text header (kRecordingMagic, then "key value" lines, then an
// empty line), then one record per pass, each its payload's length (LEB128),
// the payload and its CRC-32 (little-endian).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "services/keys.h"
#include "services/settings.h"

inline constexpr std::string_view kRecordingMagic = "orv-recording 1";
// The most read of a recording: about 100 hours of play.
inline constexpr uint64_t kMaxRecordingBytes = 2ull << 30;

// How the session started.
struct TRecordingHeader {
    std::string Version;    // of the program that recorded it
    bool Editor = false;    // started as "orv -editor"
    bool FullScreen = true; // the settings in force at the start
    TScale Scale;
    int MusicVolume = kMaxVolume;   // percent
    int EffectsVolume = kMaxVolume; // percent
    TKeyBindings Keys;              // the moves' keys at the start
    // Its passes hold the physical presses (Presses events); a recording
    // made before them did not, and its game keys' presses stand in.
    bool Presses = true;
};

// Equal values read one after another.
struct TValueRun {
    uint32_t Value;
    uint32_t Count; // reads, at least 1
};

enum class TPumpEventKind : uint8_t {
    Keys,      // the game's key table changed
    MouseMove, // over the level view
    MouseDown,
    MouseUp,
    Click,         // a left press and release on the view
    Ui,            // a tool-window action, as the scripts name it
    DisplaySwitch, // F11 or Alt+Enter
    Terminate,     // the window was closed or the session asked to end
    MouseWheel,    // over the level view
    Presses,       // physical keys and pad buttons that went down (input codes, in Keys)
    MouseLeave,    // the pointer went off the level view
};

struct TKeyChange {
    uint16_t Key; // virtual-key code in the game's table
    bool Down;
};

// One piece of input the pump delivered.
struct TPumpEvent {
    TPumpEventKind Kind = TPumpEventKind::Terminate;
    std::vector<TKeyChange> Keys;               // Keys
    TMouseButton Button = TMouseButton::mbLeft; // MouseDown, MouseUp
    int X = 0, Y = 0;                           // view px, the mouse events
    int Notches = 0;                            // MouseWheel, positive away from the user
    std::string Verb, Control, Value;           // Ui: "set" "edtID" "5", "accept" "dialog" PATH...
};

// An event of a kind, the rest to fill in.
inline TPumpEvent PumpEvent(TPumpEventKind Kind) {
    TPumpEvent E;
    E.Kind = Kind;
    return E;
}

// A tool-window action as an event.
TPumpEvent UiEvent(std::string_view Verb, std::string_view Control, std::string_view Value);

// One pass: what was read in it, each kind in the order it was read, and what
// its pump delivered, in order.
struct TPassRecord {
    std::vector<TValueRun> Ticks;       // ms
    std::vector<TValueRun> Focus;       // 0 or 1, each read of a window's focus
    std::vector<TValueRun> Audio;       // 0 or 1: the audio device's answers (opened, loaded, still playing...)
    std::vector<uint32_t> Seeds;        // the clock seeds handed out
    std::vector<std::string> Clipboard; // the desktop clipboard's texts read
    std::vector<TPumpEvent> Events;
    uint32_t Early = 0; // how many of Events came before the pass began (the first pass only)
};

struct TRecording {
    TRecordingHeader Header;
    std::vector<TPassRecord> Passes;
    bool Cut = false; // the file ended inside a record (a kill): that record was dropped
};

// ---------------------------------------------------------------------------
// recording_format.cpp
// ---------------------------------------------------------------------------

std::string RecordingHeaderText(const TRecordingHeader& Header);
// The settings a replay plays with: the session's at its start.
TSettings SettingsOfRecording(const TRecordingHeader& Header);
// The CRC-32 of zlib and PNG, which guards each record.
uint32_t Crc32(const uint8_t* Data, size_t Size);
// A record as the file holds it: length, payload, CRC-32. Ticks are written
// as the difference from the one before, LastTick, which is updated.
std::vector<uint8_t> EncodePassRecord(const TPassRecord& Pass, uint32_t& LastTick);
// Reads a whole recording. False with Error one phrase ("damaged at byte
// 1234: ...") for anything but a last record cut short, which is dropped and
// noted in Cut.
bool ParseRecording(const std::vector<uint8_t>& Bytes, TRecording& Recording, std::string& Error);
// Reads the file at Path (a regular file, as every file the game reads) and
// checks that this program (Version) made it. False with Error one line;
// with Note one line when the file was cut short (empty otherwise).
bool ReadRecording(const std::string& Path, std::string_view Version, TRecording& Recording, std::string& Error);
bool ReadRecording(const std::string& Path, std::string_view Version, TRecording& Recording, std::string& Error,
                   std::string& Note);

// ---------------------------------------------------------------------------
// recording.cpp
// ---------------------------------------------------------------------------

// Starts recording into a new file at Path (an existing name is refused):
// the header now, each pass as its pump ends. False with Error one line.
bool RecordStart(const std::string& Path, const TRecordingHeader& Header, std::string& Error);
// Writes what is left of the last pass and closes the file.
void RecordStop();
// Early: delivered before the first pass began (the headless platform's
// input of pass 0).
void RecordEvent(TPumpEvent Event, bool Early = false);
// The game's key table as the pump left it: where it changed since the last
// call, the change is recorded.
void RecordGameKeys(const TKeyTable& GameTable, bool Early = false);
// Whether a recording runs.
bool Recording();
// The pump has ended a pass: its record goes to the file, written through.
void RecordPassEnd();

// What the program is told it read from outside: Live, recorded when a
// recording runs; while a replay runs, what the recorded session read instead.
uint32_t TickRead(uint32_t Live);            // the millisecond clock
bool FocusRead(bool Live);                   // whether a window has the keyboard
bool AudioRead(bool Live);                   // an answer of the audio device (opened, loaded, still playing...)
uint32_t SeedRead(uint32_t Live);            // a clock seed
std::string ClipboardRead(std::string Live); // the desktop clipboard's text

// Starts a replay of Recording.
void ReplayStart(TRecording Recording);
void ReplayStop();
bool Replaying();
// Whether the replayed recording holds the physical presses (Presses events).
bool ReplayHasPresses();
// The input delivered before the first pass.
std::vector<TPumpEvent> ReplayStartEvents();
// The input the current pass's pump delivers.
std::vector<TPumpEvent> ReplayPumpEvents();
// The pump has ended a pass: the replay moves on to the next one. False when
// the recording has no pass left (or the program went another way): the
// session ends with this pump.
bool ReplayPassEnd();
// Why the program went another way than the recorded session (it read the
// clock more often, say), from the first pass where it did; empty while it
// follows.
const std::string& ReplayProblem();
// The same as the line a program ends a replay with ("the replay went another
// way than the recorded session at pass 12: ..."); empty while it follows.
std::string ReplayProblemLine();
