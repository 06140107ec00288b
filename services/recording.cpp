// Recording a session as it goes, and feeding a recording back.
#include "services/recording.h"
#include "services/real_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// The session being recorded. Cleared by RecordStart and RecordStop.
struct TRecorder {
    // -1 means no recording is on; the recording functions test this before they store anything.
    int Fd = -1;
    std::string Path;
    TPassRecord Pass;      // what the current pass has read and delivered so far
    uint32_t LastTick = 0; // ms, the last tick written
    TKeyTable Keys{};      // the game's key table as last recorded
    // Also the offset at which the next pass is written, so it must grow by exactly what was
    // written.
    uint64_t Written = 0;  // bytes in the file
};

TRecorder Rec;

// Packs equal reads in a row into one run: 5, 5, 5, 7 becomes {5, 3}, {7, 1}. A run whose count is
// full is followed by a new one, since counting on would wrap to 0.
void AddRead(std::vector<TValueRun>& Runs, uint32_t Value) {
    if (!Runs.empty() && Runs.back().Value == Value && Runs.back().Count < UINT32_MAX)
        ++Runs.back().Count;
    else
        Runs.push_back({Value, 1});
}

// The reset puts Fd back to -1, so a second call closes nothing, and the next recording starts
// from tick 0 with no key held.
void CloseRecording() {
    if (Rec.Fd >= 0)
        close(Rec.Fd);
    Rec = TRecorder{};
}

// The recording being replayed, and how far each kind of read has come in
// the current pass.
struct TReplay {
    bool On = false;
    TRecording Recording;
    size_t Pass = 0;                  // the current pass's record
    size_t Run[3] = {}, Used[3] = {}; // ticks, focus, audio: the run, and reads taken of it
    size_t Seed = 0;
    size_t Clipboard = 0;
    uint32_t LastTick = 0; // ms, what the last tick read gave
    std::string Problem;
};

TReplay Play;

// These index kReadNames and the Run and Used arrays of TReplay, so their order must match the
// names below.
enum { kTicks, kFocus, kAudio };
constexpr const char* kReadNames[] = {"the clock", "a window's focus", "the audio device"};

std::vector<TValueRun>& RunsOf(TPassRecord& P, int Kind) {
    return Kind == kTicks ? P.Ticks : Kind == kFocus ? P.Focus : P.Audio;
}

// Keeps the first problem, as later ones may merely follow from it. Once it is set, replay reads
// give their fallbacks and ReplayPassEnd returns false.
void Stray(const std::string& Why) {
    if (Play.Problem.empty())
        Play.Problem = "pass " + std::to_string(Play.Pass) + ": " + Why;
}

// The next read of a kind; Fallback once the recording has none for it.
uint32_t Take(int Kind, uint32_t Fallback) {
    if (!Play.Problem.empty() || Play.Pass >= Play.Recording.Passes.size())
        return Fallback;
    std::vector<TValueRun>& Runs = RunsOf(Play.Recording.Passes[Play.Pass], Kind);
    size_t& Run = Play.Run[Kind];
    if (Run >= Runs.size()) {
        Stray(std::string("the program read ") + kReadNames[Kind] + " more often than the recorded session did");
        return Fallback;
    }
    const uint32_t Value = Runs[Run].Value;
    // The run is left as soon as its last read is taken: {5, 2} gives 5 twice, and the second read
    // moves Run on. ReplayPassEnd relies on this to see a run that was not used up.
    if (++Play.Used[Kind] == Runs[Run].Count) {
        ++Run;
        Play.Used[Kind] = 0;
    }
    return Value;
}

// A read of a kind: Live, recorded; or in a replay the recorded value
// (Fallback once there is none).
uint32_t Read(int Kind, uint32_t Live, uint32_t Fallback) {
    // Replay comes first, so a replayed read is not added to a recording that is open at the same
    // time.
    if (Play.On)
        return Take(Kind, Fallback);
    if (Rec.Fd >= 0)
        AddRead(RunsOf(Rec.Pass, Kind), Live);
    return Live;
}

} // namespace

// ---------------------------------------------------------------------------
// Recording
// ---------------------------------------------------------------------------

bool RecordStart(const std::string& Path, const TRecordingHeader& Header, std::string& Error) {
    // Ends an earlier recording even if the new one then fails to open; its unfinished pass is not
    // written, as RecordStop would do.
    CloseRecording();
    // A new file only: a recording never takes the place of another file.
    const int Fd = open(Path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0644);
    if (Fd < 0) {
        Error = "Cannot record into \"" + Path +
                "\": " + (errno == EEXIST ? std::string("a file of that name exists") : std::strerror(errno));
        return false;
    }
    const std::string Text = RecordingHeaderText(Header);
    if (!WriteAt(Fd, reinterpret_cast<const uint8_t*>(Text.data()), Text.size(), 0)) {
        // The message is made before close, which may change errno.
        Error = "Cannot write \"" + Path + "\": " + std::strerror(errno);
        close(Fd);
        return false;
    }
    // Set once the header is written, so a failed start leaves recording off. The first pass goes
    // right behind the header.
    Rec.Fd = Fd;
    Rec.Path = Path;
    Rec.Written = Text.size();
    return true;
}

void RecordStop() {
    const TPassRecord& P = Rec.Pass;
    // The unfinished pass is written if it holds anything; an empty one would add a pass to the
    // recording for nothing.
    if (Rec.Fd >= 0 && !(P.Ticks.empty() && P.Focus.empty() && P.Audio.empty() && P.Seeds.empty() &&
                         P.Clipboard.empty() && P.Events.empty()))
        RecordPassEnd();
    CloseRecording();
}

// Early is the length of a leading part of the events, not a mark on each one. Early events must
// therefore come first: an early event after two others makes it 3 and counts those two as early
// as well.
void RecordEvent(TPumpEvent Event, bool Early) {
    if (Rec.Fd < 0)
        return;
    Rec.Pass.Events.push_back(std::move(Event));
    if (Early)
        Rec.Pass.Early = static_cast<uint32_t>(Rec.Pass.Events.size());
}

// Records just the keys that changed since the last call, as one event. The differences must be
// gathered before Rec.Keys takes the new table.
void RecordGameKeys(const TKeyTable& GameTable, bool Early) {
    if (Rec.Fd < 0 || GameTable == Rec.Keys)
        return;
    TPumpEvent E = PumpEvent(TPumpEventKind::Keys);
    for (size_t K = 0; K < GameTable.size(); ++K)
        if (GameTable[K] != Rec.Keys[K])
            E.Keys.push_back({static_cast<uint16_t>(K), GameTable[K]});
    Rec.Keys = GameTable;
    RecordEvent(std::move(E), Early);
}

bool Recording() {
    return Rec.Fd >= 0;
}

void RecordPassEnd() {
    if (Rec.Fd < 0)
        return;
    // Written through at once: a crash or a kill keeps every pass before it.
    const std::vector<uint8_t> Bytes = EncodePassRecord(Rec.Pass, Rec.LastTick);
    Rec.Pass = TPassRecord{};
    if (WriteAt(Rec.Fd, Bytes.data(), Bytes.size(), Rec.Written)) {
        Rec.Written += Bytes.size();
    } else {
        // The message needs Rec.Path and errno, so it comes before CloseRecording, which clears
        // the one and may change the other.
        std::fprintf(stderr, "orv: cannot write the recording \"%s\": %s; recording stopped\n", Rec.Path.c_str(),
                     std::strerror(errno));
        CloseRecording();
    }
}

// ---------------------------------------------------------------------------
// Reads
// ---------------------------------------------------------------------------

uint32_t TickRead(uint32_t Live) {
    Play.LastTick = Read(kTicks, Live, Play.LastTick);
    return Play.LastTick;
}

// With nothing recorded to give, the window counts as focused; AudioRead falls back to false
// instead.
bool FocusRead(bool Live) {
    return Read(kFocus, Live, 1) != 0;
}

bool AudioRead(bool Live) {
    return Read(kAudio, Live, 0) != 0;
}

// Seeds are kept one by one, not as runs, and replayed in the order they were asked for. One
// request too many is a problem and gives 0.
uint32_t SeedRead(uint32_t Live) {
    if (!Play.On) {
        if (Rec.Fd >= 0)
            Rec.Pass.Seeds.push_back(Live);
        return Live;
    }
    if (!Play.Problem.empty() || Play.Pass >= Play.Recording.Passes.size())
        return 0;
    const std::vector<uint32_t>& Seeds = Play.Recording.Passes[Play.Pass].Seeds;
    if (Play.Seed >= Seeds.size()) {
        Stray("the program asked for a random seed the recorded session did not");
        return 0;
    }
    return Seeds[Play.Seed++];
}

std::string ClipboardRead(std::string Live) {
    if (!Play.On) {
        if (Rec.Fd >= 0)
            Rec.Pass.Clipboard.push_back(Live);
        return Live;
    }
    if (!Play.Problem.empty() || Play.Pass >= Play.Recording.Passes.size())
        return {};
    const std::vector<std::string>& Texts = Play.Recording.Passes[Play.Pass].Clipboard;
    if (Play.Clipboard >= Texts.size()) {
        Stray("the program read the clipboard where the recorded session did not");
        return {};
    }
    return Texts[Play.Clipboard++];
}

// ---------------------------------------------------------------------------
// Replay
// ---------------------------------------------------------------------------

void ReplayStart(TRecording Recording) {
    Play = TReplay{};
    Play.On = true;
    Play.Recording = std::move(Recording);
}

void ReplayStop() {
    Play = TReplay{};
}

bool ReplayHasPresses() {
    return Play.Recording.Header.Presses;
}

bool Replaying() {
    return Play.On;
}

// Takes nothing out of the record, and must run before the first ReplayPassEnd, which empties it.
// Early must not exceed the number of events.
std::vector<TPumpEvent> ReplayStartEvents() {
    if (Play.Recording.Passes.empty())
        return {};
    const TPassRecord& First = Play.Recording.Passes[0];
    return {First.Events.begin(), First.Events.begin() + First.Early};
}

// The first pass leaves out what ReplayStartEvents gives: of 5 events with Early 2, the start gets
// the first 2 and the pump the other 3. Calling again within a pass gives the same events.
std::vector<TPumpEvent> ReplayPumpEvents() {
    if (!Play.Problem.empty() || Play.Pass >= Play.Recording.Passes.size())
        return {};
    const TPassRecord& P = Play.Recording.Passes[Play.Pass];
    return {P.Events.begin() + (Play.Pass == 0 ? P.Early : 0), P.Events.end()};
}

// Finds reads the program left out; reads too many are found as they happen. False means either a
// problem or the end of the recording, and ReplayProblem tells which.
bool ReplayPassEnd() {
    if (!Play.Problem.empty() || Play.Pass >= Play.Recording.Passes.size())
        return false;
    TPassRecord& P = Play.Recording.Passes[Play.Pass];
    for (int Kind : {kTicks, kFocus, kAudio})
        if (Play.Run[Kind] < RunsOf(P, Kind).size())
            Stray(std::string("the recorded session read ") + kReadNames[Kind] + " more often than the program did");
    if (Play.Seed < P.Seeds.size())
        Stray("the recorded session asked for a random seed the program did not");
    if (Play.Clipboard < P.Clipboard.size())
        Stray("the recorded session read the clipboard where the program did not");
    if (!Play.Problem.empty())
        return false;
    // The emptied record stays in the vector, so the pass numbers still fit. LastTick is not reset
    // below, as the clock runs on across passes.
    P = TPassRecord{}; // replayed: its memory goes
    ++Play.Pass;
    Play.Run[kTicks] = Play.Run[kFocus] = Play.Run[kAudio] = 0;
    Play.Used[kTicks] = Play.Used[kFocus] = Play.Used[kAudio] = 0;
    Play.Seed = 0;
    Play.Clipboard = 0;
    return Play.Pass < Play.Recording.Passes.size();
}

TPumpEvent UiEvent(std::string_view Verb, std::string_view Control, std::string_view Value) {
    TPumpEvent E = PumpEvent(TPumpEventKind::Ui);
    E.Verb = Verb;
    E.Control = Control;
    E.Value = Value;
    return E;
}

// The reference shows the current state: ReplayStart and ReplayStop empty the text behind it.
const std::string& ReplayProblem() {
    return Play.Problem;
}

std::string ReplayProblemLine() {
    return Play.Problem.empty() ? std::string()
                                : "the replay went another way than the recorded session at " + Play.Problem;
}
