// Autosaves: after every change the unsaved level is written, atomically, to
// the user's state folder, so that a crash or a kill loses at most the change
// being made. Opening a level whose autosave is newer and differs offers it
// back; Save removes it.
//
// An autosave file: "ORVAUTO2", the hash of the records (8 bytes, HashWords),
// the number of records (4), the length of the level's absolute path (4),
// the path, then the level's records as its file holds them. Little-endian.
// Files of the first kind, "ORVAUTO1", hash the records with HashBytes
// (FNV-1a, a byte at a time: too slow for big levels); they are still read.
#include "editor/editor.h"

#include <cstdio>
#include <ctime>

#include "platform/platform.h"
#include "services/real_files.h"

namespace {

constexpr char kMagic[8] = {'O', 'R', 'V', 'A', 'U', 'T', 'O', '2'};
constexpr char kMagicFnv[8] = {'O', 'R', 'V', 'A', 'U', 'T', 'O', '1'};
constexpr size_t kHeader = 24;                       // bytes before the path
constexpr std::string_view kFolderName = "autosave"; // in the state folder
constexpr std::string_view kSuffix = ".autosave";
constexpr std::string_view kAsideSuffix = ".damaged";
constexpr uint64_t kMaxPathBytes = 4096;

template <class T>
void Put(std::vector<uint8_t>& Out, T Value) {
    const auto* P = reinterpret_cast<const uint8_t*>(&Value);
    Out.insert(Out.end(), P, P + sizeof Value);
}

template <class T>
T Get(const std::vector<uint8_t>& In, size_t At) {
    T Value;
    std::memcpy(&Value, In.data() + At, sizeof Value);
    return Value;
}

void Report(TSelector& Sel, const std::string& Text) {
    Sel.lblEditStatus = Text;
    TraceEvent("autosave", {{"op", "report"}, {"text", Text}});
}

// The level's objects and the autosave's differ (records compared byte for byte).
bool SameRecords(const std::vector<TLevelObject>& A, const std::vector<TLevelObject>& B) {
    return A.size() == B.size() && (A.empty() || std::memcmp(A.data(), B.data(), A.size() * sizeof A[0]) == 0);
}

bool Older(const TFileStamp& A, const TFileStamp& B) {
    return A.ModifiedSec < B.ModifiedSec || (A.ModifiedSec == B.ModifiedSec && A.ModifiedNsec < B.ModifiedNsec);
}

// An autosave the level file is newer than is not offered, yet it holds work
// the file lacks: it goes aside under its own time, once reported, before the
// next change writes a new one in its place.
void KeepOlderAside(TSelector& Sel, const std::string& Path, const TFileStamp& Saved, size_t Objects) {
    const time_t When = static_cast<time_t>(Saved.ModifiedSec);
    tm Local{};
    char Time[32] = "";
    if (localtime_r(&When, &Local))
        std::strftime(Time, sizeof Time, "%Y-%m-%d-%H%M%S", &Local);
    std::string Aside, Error;
    if (!MoveRealAside(Path, "." + std::string(Time), Aside, Error)) {
        Report(Sel, "An older autosave of this level (" + ObjectCount(Objects) +
                        ") could not be kept aside: " + Error + ". The next change writes over it.");
        return;
    }
    Report(Sel, "An autosave older than the level file (" + ObjectCount(Objects) +
                    ", never saved) was kept aside as " + Aside + ".");
}

// An autosave that cannot be read goes aside, once reported, and is never loaded.
void PutAside(TSelector& Sel, const std::string& Path, const std::string& Why) {
    std::string Aside, Error;
    const std::string Kept = MoveRealAside(Path, kAsideSuffix, Aside, Error) ? "It was kept aside as " + Aside
                                                                             : "It could not be moved aside: " + Error;
    Report(Sel, "The autosave of this level cannot be used (" + Why + "). " + Kept + ".");
}

// The file without its hash: the records are copied once, straight into
// place. Out's memory is reused, so that a big level's autosave maps no new
// pages.
std::vector<uint8_t> UnsealedBytes(std::string_view LevelFile, const std::vector<TLevelObject>& Objects,
                                   std::vector<uint8_t> Out) {
    const auto* Records = reinterpret_cast<const uint8_t*>(Objects.data());
    const size_t RecordBytes = Objects.size() * sizeof(TLevelObject);
    Out.clear();
    Out.reserve(kHeader + LevelFile.size() + RecordBytes);
    Out.insert(Out.end(), std::begin(kMagic), std::end(kMagic));
    Put(Out, uint64_t{0});
    Put(Out, static_cast<uint32_t>(Objects.size()));
    Put(Out, static_cast<uint32_t>(LevelFile.size()));
    Out.insert(Out.end(), LevelFile.begin(), LevelFile.end());
    Out.insert(Out.end(), Records, Records + RecordBytes);
    return Out;
}

// The hash of the records into its place.
void Seal(std::vector<uint8_t>& Bytes) {
    const size_t RecordsAt = kHeader + Get<uint32_t>(Bytes, 20);
    const uint64_t Hash = HashWords(Bytes.data() + RecordsAt, Bytes.size() - RecordsAt);
    std::memcpy(Bytes.data() + sizeof kMagic, &Hash, sizeof Hash);
}

// Editing goes on; the next change tries again, and only the first failure is told.
void Failed(TAutosave& A, TSelector& Selector, const std::string& Error) {
    if (A.FailureShown)
        return;
    A.FailureShown = true;
    Report(Selector, "Changes cannot be autosaved (" + Error + "). Editing goes on; Save keeps your work.");
}

// Ends the write running in the background, if any (Wait), or looks at the
// one that has finished: the error of a failed one, and its memory back for
// the next. False while one is still running.
bool EndWrite(TAutosave& A, bool Wait, std::string& Error) {
    if (!A.Writer)
        return true;
    if (!Wait && !A.Writer->Done.load(std::memory_order_acquire))
        return false;
    A.Writer->Thread.join();
    Error = std::move(A.Writer->Error);
    A.Bytes = std::move(A.Writer->Bytes);
    A.Writer.reset();
    return true;
}

// EndWrite, reporting a failed write.
bool EndWrite(TAutosave& A, TSelector& Selector, bool Wait) {
    std::string Error;
    const bool Ended = EndWrite(A, Wait, Error);
    if (!Error.empty())
        Failed(A, Selector, Error);
    return Ended;
}

// The place of the autosave, with its folder made; false with Error set.
bool PrepareWrite(TEditorState& Editor, std::string& Path, std::string& Error) {
    Path = AutosavePath(Editor);
    if (Path.empty()) {
        Error = "no folder for them: neither XDG_STATE_HOME nor HOME is an absolute path";
        return false;
    }
    return MakeRealFolders(Editor.Autosave.Folder, Error);
}

// The level is copied on the frame; its hash and the write are the thread's.
// "written" is traced as the write is handed over: the trace follows the
// passes, and a failure is reported when the write is looked at.
void StartBackgroundWrite(const TGame& Game, TEditorState& Editor, TSelector& Selector) {
    TAutosave& A = Editor.Autosave;
    std::string Path, Error;
    if (!PrepareWrite(Editor, Path, Error))
        return Failed(A, Selector, Error);
    auto Writer = std::make_shared<TAutosaveWriter>();
    Writer->Path = std::move(Path);
    Writer->Bytes = UnsealedBytes(AbsolutePath(Editor.LevelPath), Game.LevelObjects.Items(), std::move(A.Bytes));
    TAutosaveWriter* W = Writer.get();
    W->Thread = std::thread([W] {
        Seal(W->Bytes);
        std::string Why;
        if (!WriteRealFileAtomic(W->Path, W->Bytes, Why))
            W->Error = Why.empty() ? "the write failed" : Why;
        W->Done.store(true, std::memory_order_release);
    });
    A.Writer = std::move(Writer);
    TraceEvent("autosave", "written");
}

} // namespace

TAutosaveWriter::~TAutosaveWriter() {
    if (Thread.joinable())
        Thread.join();
}

std::vector<uint8_t> AutosaveBytes(std::string_view LevelFile, const std::vector<TLevelObject>& Objects,
                                   std::vector<uint8_t> Out) {
    Out = UnsealedBytes(LevelFile, Objects, std::move(Out));
    Seal(Out);
    return Out;
}

bool ParseAutosave(const std::vector<uint8_t>& Bytes, std::string& LevelFile, std::vector<TLevelObject>& Objects,
                   std::string& Why) {
    const bool Fnv = Bytes.size() >= kHeader && std::memcmp(Bytes.data(), kMagicFnv, sizeof kMagicFnv) == 0;
    if (Bytes.size() < kHeader || (!Fnv && std::memcmp(Bytes.data(), kMagic, sizeof kMagic) != 0)) {
        Why = "it is not an autosave";
        return false;
    }
    const uint64_t Hash = Get<uint64_t>(Bytes, 8);
    const uint64_t Count = Get<uint32_t>(Bytes, 16), PathBytes = Get<uint32_t>(Bytes, 20);
    if (PathBytes > kMaxPathBytes || Bytes.size() != kHeader + PathBytes + Count * sizeof(TLevelObject)) {
        Why = "its size is wrong";
        return false;
    }
    const size_t RecordsAt = kHeader + PathBytes;
    const uint8_t* Records = Bytes.data() + RecordsAt;
    if ((Fnv ? HashBytes(Records, Bytes.size() - RecordsAt) : HashWords(Records, Bytes.size() - RecordsAt)) != Hash) {
        Why = "it is damaged";
        return false;
    }
    LevelFile.assign(reinterpret_cast<const char*>(Bytes.data()) + kHeader, PathBytes);
    Objects = ReadRecords<TLevelObject>(
        std::vector<uint8_t>(Bytes.begin() + static_cast<std::ptrdiff_t>(RecordsAt), Bytes.end()));
    return true;
}

void SetUpAutosave(TEditorState& Editor) {
    const std::string State = UserStateFolder(DataFolderInputsOfProcess(""));
    Editor.Autosave = TAutosave{};
    if (State.empty())
        return;
    Editor.Autosave.Folder = State + "/" + std::string(kFolderName);
    if (RealDirectoryExists(Editor.Autosave.Folder))
        RemoveStaleRealTempFiles(Editor.Autosave.Folder); // what autosaves killed last time left behind
}

// Named after the level file, with a hash of its full path: levels of one
// name in different folders keep apart.
std::string AutosavePath(const TEditorState& Editor) {
    if (Editor.Autosave.Folder.empty())
        return {};
    const std::string Level = AbsolutePath(Editor.LevelPath);
    const std::string Base = Level.substr(Level.find_last_of('/') + 1);
    const std::string_view Bytes = Level;
    char Hash[9];
    std::snprintf(Hash, sizeof Hash, "%08x",
                  static_cast<unsigned>(HashBytes(reinterpret_cast<const uint8_t*>(Bytes.data()), Bytes.size())));
    return Editor.Autosave.Folder + "/" + Base + "-" + Hash + std::string(kSuffix);
}

bool WriteAutosave(const TGame& Game, TEditorState& Editor, TSelector& Selector) {
    TAutosave& A = Editor.Autosave;
    EndWrite(A, Selector, true); // one writer at a time
    std::string Path, Error;
    if (PrepareWrite(Editor, Path, Error)) {
        A.Bytes = AutosaveBytes(AbsolutePath(Editor.LevelPath), Game.LevelObjects.Items(), std::move(A.Bytes));
        if (WriteRealFileAtomic(Path, A.Bytes, Error)) {
            TraceEvent("autosave", "written");
            return true;
        }
    }
    Failed(A, Selector, Error);
    return false;
}

void FlushAutosave(const TGame& Game, TEditorState& Editor, TSelector& Selector) {
    TAutosave& A = Editor.Autosave;
    const bool Free = EndWrite(A, Selector, false);
    if (!A.Pending || !Free)
        return;
    A.Pending = false;
    if (Editor.AutosaveInBackground)
        StartBackgroundWrite(Game, Editor, Selector);
    else
        WriteAutosave(Game, Editor, Selector);
}

void FinishAutosave(const TGame& Game, TEditorState& Editor, TSelector& Selector) {
    EndWrite(Editor.Autosave, Selector, true);
    if (std::exchange(Editor.Autosave.Pending, false))
        WriteAutosave(Game, Editor, Selector);
}

void RemoveAutosave(TEditorState& Editor) {
    std::string Moot; // the level is saved: a failed autosave of it no longer matters
    EndWrite(Editor.Autosave, true, Moot);
    Editor.Unsaved = false;
    Editor.Autosave.Pending = false;
    const std::string Path = AutosavePath(Editor);
    std::string Error;
    if (!Path.empty() && RealFileExists(Path) && RemoveRealFile(Path, Error))
        TraceEvent("autosave", "removed");
}

void MoveLevelPath(const TGame& Game, TEditorState& Editor, TSelector& Selector, std::string_view Path) {
    const std::string Old = AutosavePath(Editor);
    Editor.LevelPath = Path;
    // Unsaved work goes on under the new name, and is kept under the old one
    // until it is safe under the new.
    std::string Error;
    Editor.Autosave.Pending = false;
    if (Editor.Unsaved && WriteAutosave(Game, Editor, Selector) && Old != AutosavePath(Editor))
        RemoveRealFile(Old, Error);
}

void OfferAutosave(TGame& Game, TEditorState& Editor, TSelector& Selector) {
    TAutosave& A = Editor.Autosave;
    EndWrite(A, Selector, true); // the file as the last write leaves it
    const std::string Path = AutosavePath(Editor);
    if (Path.empty() || !RealFileExists(Path) || A.Offered == Path)
        return;
    std::vector<uint8_t> Bytes;
    TFileStamp Saved;
    std::string Error, LevelFile;
    std::vector<TLevelObject> Objects;
    if (!ReadRealFile(Path, kMaxRecordFileBytes + kHeader + kMaxPathBytes, Bytes, Saved, Error))
        return PutAside(Selector, Path, Error);
    if (!ParseAutosave(Bytes, LevelFile, Objects, Error))
        return PutAside(Selector, Path, Error);
    if (LevelFile != AbsolutePath(Editor.LevelPath))
        return; // another level's, whose name hashes alike: not ours to touch
    // Offered only when it holds work the level file lacks and that is not
    // open already; one the file has caught up with is of no more use.
    std::vector<uint8_t> LevelBytes;
    TFileStamp Level;
    const bool LevelRead = ReadFile(Editor.LevelPath, kMaxRecordFileBytes, LevelBytes, Level, Error);
    if (LevelRead && SameRecords(ReadRecords<TLevelObject>(LevelBytes), Objects)) {
        RemoveRealFile(Path, Error);
        return;
    }
    if (SameRecords(Game.LevelObjects.Items(), Objects))
        return;
    if (LevelRead && Older(Saved, Level))
        return KeepOlderAside(Selector, Path, Saved, Objects.size());
    A.Offered = Path;
    A.OfferedObjects = std::move(Objects);
    TraceEvent("autosave", "offered");
    TQuestion Question;
    Question.Caption = "Autosave";
    Question.Text = "An autosave of this level holds changes that were never saved (" +
                    ObjectCount(A.OfferedObjects.size()) + "). Restore takes them (Undo takes them back); Discard deletes it.";
    Question.Buttons = {{"btnRestore", "Restore"}, {"btnDiscard", "Discard"}};
    // The game, the editor and the tool window live as long as the program.
    Question.Answered = [&Game, &Editor](std::string_view Button) {
        AnswerAutosave(Game, Editor, Button == "btnRestore");
    };
    AskQuestion(Selector, std::move(Question));
}

void AnswerAutosave(TGame& Game, TEditorState& Editor, bool Restore) {
    TAutosave& A = Editor.Autosave;
    if (A.Offered.empty())
        return;
    const std::string Path = std::exchange(A.Offered, {});
    std::vector<TLevelObject> Objects = std::exchange(A.OfferedObjects, {});
    std::string Error;
    if (Restore) {
        TraceEvent("autosave", "restored");
        CommitEdit(Game, Editor, ObjectStep(TEditKind::Restore, 0, Game.LevelObjects.Items(), std::move(Objects)));
    } else if (RemoveRealFile(Path, Error)) {
        TraceEvent("autosave", "discarded");
    }
    WindowFocus(TWindowId::Main);
}
