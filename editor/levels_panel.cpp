// The Levels panel: the level list "Levels\Levels.Cfg" shown and changed in
// the editor. The list changed is the game's own, so the title menu plays
// its first entry at once; every change is written to the file there and
// then, in the file's own line ends, and is one step of the undo history.
#include "editor/editor.h"

#include <algorithm>
#include <cctype>

#include "platform/platform.h"

namespace {

constexpr std::string_view kLevelsPath = "Levels\\Levels.Cfg";
constexpr std::string_view kLevelExt = ".zlv";
constexpr size_t kMaxNameChars = 255;         // what a list entry holds
constexpr std::string_view kFirstMark = "* "; // the entry the game plays

// A new level: its player start above a row of ground, one view and a half long.
constexpr std::string_view kStartPattern = "PlayerStart";
constexpr std::string_view kGroundPattern = "Ground";
constexpr int32_t kGroundCells = 27;

bool SameName(std::string_view A, std::string_view B) {
    return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(), [](char X, char Y) {
               return std::tolower(static_cast<unsigned char>(X)) == std::tolower(static_cast<unsigned char>(Y));
           });
}

bool ValidRow(const TGame& Game, int32_t Row) {
    return Row >= 0 && static_cast<size_t>(Row) < Game.Levels.size();
}

// Why the list's bytes cannot be written back as they were read; "" when they can.
std::string WhyNotWritable(const std::vector<uint8_t>& Bytes, TLevelList& Levels, std::string_view& LineEnd) {
    if (!ParseLevelList(Bytes, Levels))
        return "a number in it is not a whole number";
    LineEnd = LevelListLineEnd(Bytes);
    std::vector<uint8_t> Again = LevelListBytes(Levels, LineEnd);
    if (Again == Bytes)
        return "";
    // A last line without its line end is kept as the rest are.
    Again.resize(Again.size() - std::min(Again.size(), LineEnd.size()));
    if (Again == Bytes)
        return "";
    return "it holds text the panel would not keep (mixed line ends, blank or overlong lines, or text after "
           "the last entry)";
}

// The list's change as one step: written, taken as the game's list, and kept
// in the history.
bool ChangeList(TGame& Game, TEditorState& Editor, TSelector& Sel, const TLevelList& Levels,
                const std::string& Status) {
    TEditStep Step;
    Step.Kind = TEditKind::LevelList;
    Step.LevelList = true;
    Step.ListBefore = LevelListBytes(Game.Levels, Editor.LevelsLineEnd);
    Step.ListAfter = LevelListBytes(Levels, Editor.LevelsLineEnd);
    if (!WriteLevelList(Game, Editor, Sel, Step.ListAfter))
        return false;
    RecordEdit(Editor, std::move(Step));
    SetEditorStatus(Editor, Status);
    return true;
}

// The list's rows, the first marked as the one the game plays, and the
// chosen entry's fields.
void ShowEntry(const TGame& Game, TSelector& Sel) {
    Sel.lbLevels.clear();
    for (const TLevelEntry& Entry : Game.Levels)
        Sel.lbLevels.push_back(std::string(Sel.lbLevels.empty() ? kFirstMark : "  ") +
                               std::string(StrView(Entry.LevelFile)) + "  " + std::string(StrView(Entry.MusicFile)) +
                               "  " + std::to_string(Entry.TimeLimit) + " s");
    if (!ValidRow(Game, Sel.lbLevelsRow)) {
        Sel.lbLevelsRow = -1;
        Sel.edtLevelTime.clear();
        Sel.edtLevelMusic.clear();
        return;
    }
    const TLevelEntry& Entry = Game.Levels[static_cast<size_t>(Sel.lbLevelsRow)];
    Sel.edtLevelTime = std::to_string(Entry.TimeLimit);
    Sel.edtLevelMusic = StrView(Entry.MusicFile);
}

// Runs Go once the open level's unsaved changes are saved or given up, as
// the user answers; at once when there are none. When nothing is opened
// (Cancel, or a Save that did not happen), the row chosen before comes back.
void AfterUnsaved(TGame& Game, TEditorState& Editor, TSelector& Sel, int32_t RowBefore, std::function<void()> Go) {
    if (!Editor.Unsaved) {
        Go();
        return;
    }
    AskQuestion(Sel, {"Unsaved Changes",
                      "The level \"" + Editor.LevelPath + "\" has changes that are not saved. Save them first?",
                      {{"btnSave", "Save"}, {"btnDiscard", "Discard"}, {"btnCancel", "Cancel"}},
                      [&Game, &Editor, &Sel, RowBefore, Go = std::move(Go)](std::string_view Button) {
                          if (Button == "btnSave")
                              Button1Click(Game, Editor, Sel);
                          else if (Button == "btnDiscard")
                              RemoveAutosave(Editor);
                          // A Save that failed or waits for its own answer opens nothing.
                          if (Button != "btnCancel" && !Editor.Unsaved) {
                              Go();
                              return;
                          }
                          Sel.lbLevelsRow = RowBefore;
                          ShowEntry(Game, Sel);
                      }});
}

// Opens the level file Path in the editor, the view at the level's start;
// work on it that a crash left in its autosave is offered, as on entering
// the editor.
void OpenLevel(TGame& Game, TEditorState& Editor, TSelector& Sel, const std::string& Path) {
    Game.LevelXPos = 0;
    if (!LoadLevel(Game, Editor, Sel, Path))
        return;
    Game.Objects = Game.LevelObjects;
    ClearPick(Editor, Sel);
    SetEditorStatus(Editor, "Opened " + Path + ": " + ObjectCount(Game.LevelObjects.size()));
    OfferAutosave(Game, Editor, Sel);
}

// Why a typed level name is refused; "" when it names a new file in the Levels folder.
std::string WhyNotNewName(const TGame& Game, const std::string& Name) {
    if (Name.empty())
        return "Type the new level's file name first";
    if (Name.find("..") != std::string::npos || Name.find_first_of("/\\") != std::string::npos ||
        Name.find('\0') != std::string::npos)
        return "A level name may not hold \"..\", \"/\" or \"\\\": the level goes in the Levels folder";
    if (Name.size() > kMaxNameChars)
        return "A level name has at most 255 characters";
    const std::string Path = std::string(kLevelDir) + Name;
    if (FileExists(Path) || DirectoryExists(Path))
        return Path + " exists already: choose another name";
    for (const TLevelEntry& Entry : Game.Levels)
        if (SameName(StrView(Entry.LevelFile), Name))
            return Name + " is in the level list already: choose another name";
    return "";
}

// One object of the catalogue's pattern Name at (X, Y), as placing it would
// make it; false when the catalogue has no such pattern with a picture.
bool PatternObject(const TGame& Game, std::string_view Name, double X, double Y, TLevelObject& Object) {
    for (const TPatternRec& Pattern : Game.Patterns)
        if (StrView(Pattern.Name) == Name)
            if (const TBitmap32* Picture = TileImage(Game, Pattern.ID)) {
                Object = MakeLevelObject(0, Name, X, Y, Picture->Width, Picture->Height, Pattern.Collider,
                                         Pattern.DrawOrder, 0);
                return true;
            }
    return false;
}

// A level that can be played at once: the player start on a row of ground
// along the bottom of the view.
bool NewLevelObjects(const TGame& Game, std::vector<TLevelObject>& Objects, std::string& Why) {
    TLevelObject Ground, Start;
    if (!PatternObject(Game, kGroundPattern, 0, 0, Ground) || !PatternObject(Game, kStartPattern, 0, 0, Start)) {
        Why = "The pattern catalogue needs the patterns \"PlayerStart\" and \"Ground\" for a new level";
        return false;
    }
    const double GroundTop = Game.ScreenHeight - (Ground.Y2 - Ground.Y1);
    for (int32_t Cell = 0; Cell < kGroundCells; ++Cell) {
        TLevelObject Object = Ground;
        Object.X1 = Cell * (Ground.X2 - Ground.X1);
        Object.X2 = Object.X1 + (Ground.X2 - Ground.X1);
        Object.Y1 = GroundTop;
        Object.Y2 = Game.ScreenHeight;
        Objects.push_back(Object);
    }
    Start.Y1 = GroundTop - (Start.Y2 - Start.Y1);
    Start.Y2 = GroundTop;
    Objects.insert(Objects.begin(), Start);
    for (size_t I = 0; I < Objects.size(); ++I)
        Objects[I].Index = static_cast<int32_t>(I);
    return true;
}

// Makes the level file and its entry, then opens it.
void MakeNewLevel(TGame& Game, TEditorState& Editor, TSelector& Sel, const std::string& Name) {
    std::vector<TLevelObject> Objects;
    std::string Why;
    if (!NewLevelObjects(Game, Objects, Why)) {
        SetEditorStatus(Editor, Why);
        return;
    }
    const std::string Path = std::string(kLevelDir) + Name;
    // The list is checked first, so that a list that cannot take the entry leaves no file behind.
    if (!ListWritable(Game, Editor, Sel))
        return;
    if (!WriteFileAtomic(Path, RecordBytes(Objects), Why)) {
        SetEditorStatus(Editor, Why + ": no level was made");
        return;
    }
    TraceEvent("file", {{"op", "saved"}, {"path", Path}});
    const size_t Template = ValidRow(Game, Sel.lbLevelsRow) ? static_cast<size_t>(Sel.lbLevelsRow) : 0;
    TLevelList Levels = Game.Levels;
    TLevelEntry Entry = Levels.empty() ? TLevelEntry{} : Levels[Template];
    SetStr(Entry.LevelFile, Name);
    Entry.Extra = 0;
    Levels.push_back(Entry);
    // The list's step comes after the load, which starts a new history.
    const std::vector<uint8_t> Before = LevelListBytes(Game.Levels, Editor.LevelsLineEnd);
    if (!WriteLevelList(Game, Editor, Sel, LevelListBytes(Levels, Editor.LevelsLineEnd)))
        return;
    Sel.lbLevelsRow = static_cast<int32_t>(Game.Levels.size() - 1);
    ShowEntry(Game, Sel);
    OpenLevel(Game, Editor, Sel, Path);
    TEditStep Step;
    Step.Kind = TEditKind::LevelList;
    Step.LevelList = true;
    Step.ListBefore = Before;
    Step.ListAfter = LevelListBytes(Game.Levels, Editor.LevelsLineEnd);
    RecordEdit(Editor, std::move(Step));
    SetEditorStatus(Editor, "Made " + Path + " as level " + std::to_string(Game.Levels.size()) + " of the list");
}

} // namespace

bool ListWritable(TGame& Game, TEditorState& Editor, TSelector& Sel) {
    if (!Editor.LevelsStamp.Read) {
        SetEditorStatus(Editor,
                        Editor.LevelsError.empty() ? std::string(kLevelsPath) + " was not read" : Editor.LevelsError);
        return false;
    }
    if (!FileUnchanged(kLevelsPath, Editor.LevelsStamp)) {
        ReadLevelsPanel(Game, Editor, Sel);
        if (Editor.LevelsError.empty())
            SetEditorStatus(Editor, std::string(kLevelsPath) +
                                        " was changed by another program: it was read again, and nothing changed");
        return false;
    }
    return true;
}

void ReadLevelsPanel(TGame& Game, TEditorState& Editor, TSelector& Sel) {
    std::vector<uint8_t> Bytes;
    std::string Error;
    Editor.LevelsError.clear();
    TLevelList Levels;
    std::string_view LineEnd = "\r\n";
    if (!ReadFile(kLevelsPath, kMaxLevelListBytes, Bytes, Editor.LevelsStamp, Error))
        Editor.LevelsError = Error + ": the level list is not changed here";
    else if (std::string Why = WhyNotWritable(Bytes, Levels, LineEnd); !Why.empty())
        Editor.LevelsError = std::string(kLevelsPath) + " is not changed here: " + Why;
    else if (Levels.empty())
        Editor.LevelsError = std::string(kLevelsPath) + " is not changed here: it holds no level";
    if (!Editor.LevelsError.empty()) {
        Editor.LevelsStamp = TFileStamp{}; // never written
        SetEditorStatus(Editor, Editor.LevelsError);
    } else {
        Game.Levels = std::move(Levels);
        Editor.LevelsLineEnd = LineEnd;
    }
    ShowEntry(Game, Sel);
}

bool WriteLevelList(TGame& Game, TEditorState& Editor, TSelector& Sel, const std::vector<uint8_t>& Bytes) {
    if (!ListWritable(Game, Editor, Sel))
        return false;
    std::string Error;
    if (!WriteFileAtomic(kLevelsPath, Bytes, Editor.LevelsStamp, Error)) {
        SetEditorStatus(Editor, Error + ": the level list is unchanged");
        return false;
    }
    TraceEvent("file", {{"op", "saved"}, {"path", kLevelsPath}});
    ParseLevelList(Bytes, Game.Levels);
    ShowEntry(Game, Sel);
    return true;
}

int32_t LevelEntryOf(const TGame& Game, std::string_view Path) {
    for (size_t I = 0; I < Game.Levels.size(); ++I)
        if (std::string Entry;
            DataFolderPath(kLevelDir, StrView(Game.Levels[I].LevelFile), Entry) && SameName(Entry, Path))
            return static_cast<int32_t>(I);
    return -1;
}

void lbLevelsClick(TGame& Game, TEditorState& Editor, TSelector& Sel, int32_t Row) {
    if (!ValidRow(Game, Row))
        return;
    const int32_t RowBefore = Sel.lbLevelsRow;
    Sel.lbLevelsRow = Row;
    ShowEntry(Game, Sel);
    const TLevelEntry& Entry = Game.Levels[static_cast<size_t>(Row)];
    std::string Path;
    if (!DataFolderPath(kLevelDir, StrView(Entry.LevelFile), Path)) {
        SetEditorStatus(Editor, "The entry's level file \"" + std::string(StrView(Entry.LevelFile)) +
                                    "\" lies outside the data folder: it is not opened");
        return;
    }
    if (SameName(Path, Editor.LevelPath))
        return;
    AfterUnsaved(Game, Editor, Sel, RowBefore, [&Game, &Editor, &Sel, Path] { OpenLevel(Game, Editor, Sel, Path); });
}

void btnLevelNewClick(TGame& Game, TEditorState& Editor, TSelector& Sel) {
    const std::string Name = WithDefaultExt(Sel.edtLevelFile, kLevelExt);
    if (const std::string Why = WhyNotNewName(Game, Name); !Why.empty()) {
        SetEditorStatus(Editor, Why);
        return;
    }
    AfterUnsaved(Game, Editor, Sel, Sel.lbLevelsRow,
                 [&Game, &Editor, &Sel, Name] { MakeNewLevel(Game, Editor, Sel, Name); });
}

void btnLevelMoveClick(TGame& Game, TEditorState& Editor, TSelector& Sel, int32_t By) {
    const int32_t Row = Sel.lbLevelsRow, To = Row + By;
    if (!ValidRow(Game, Row) || !ValidRow(Game, To)) {
        SetEditorStatus(Editor, ValidRow(Game, Row) ? "The level cannot go further" : "Choose a level first");
        return;
    }
    TLevelList Levels = Game.Levels;
    std::swap(Levels[static_cast<size_t>(Row)], Levels[static_cast<size_t>(To)]);
    const std::string File(StrView(Levels[static_cast<size_t>(To)].LevelFile));
    const std::string First = To == 0 ? ": the game plays it first" : "";
    if (ChangeList(Game, Editor, Sel, Levels, "Moved " + File + " to place " + std::to_string(To + 1) + First)) {
        Sel.lbLevelsRow = To;
        ShowEntry(Game, Sel); // the fields follow the moved entry
    }
}

void btnLevelRemoveClick(TGame& Game, TEditorState& Editor, TSelector& Sel) {
    const int32_t Row = Sel.lbLevelsRow;
    if (!ValidRow(Game, Row)) {
        SetEditorStatus(Editor, "Choose a level first");
        return;
    }
    if (Game.Levels.size() == 1) {
        SetEditorStatus(Editor, "The list keeps one level at least: the game plays its first");
        return;
    }
    TLevelList Levels = Game.Levels;
    const std::string File(StrView(Levels[static_cast<size_t>(Row)].LevelFile));
    Levels.erase(Levels.begin() + Row);
    if (ChangeList(Game, Editor, Sel, Levels, "Took " + File + " out of the list; its file stays"))
        ShowEntry(Game, Sel);
}

void edtLevelTimeSet(TGame& Game, TEditorState& Editor, TSelector& Sel, std::string_view Text) {
    Sel.edtLevelTime = Text;
    int32_t Seconds;
    if (!ValidRow(Game, Sel.lbLevelsRow))
        SetEditorStatus(Editor, "Choose a level first");
    else if (!StrToInt32(Text, Seconds) || Seconds <= 0)
        SetEditorStatus(Editor, "'" + std::string(Text) + "' is not a time limit: type a whole number of seconds");
    else {
        TLevelList Levels = Game.Levels;
        TLevelEntry& Entry = Levels[static_cast<size_t>(Sel.lbLevelsRow)];
        Entry.TimeLimit = Seconds;
        ChangeList(Game, Editor, Sel, Levels,
                   "Time limit of " + std::string(StrView(Entry.LevelFile)) + ": " + std::to_string(Seconds) + " s");
        return;
    }
    ShowEntry(Game, Sel);
}

void edtLevelMusicSet(TGame& Game, TEditorState& Editor, TSelector& Sel, std::string_view Name) {
    const std::vector<std::string> Files = ListFiles(kAudioDir, "");
    if (!ValidRow(Game, Sel.lbLevelsRow))
        SetEditorStatus(Editor, "Choose a level first");
    else if (std::string Path;
             !DataFolderPath(kAudioDir, Name, Path) || std::find(Files.begin(), Files.end(), Name) == Files.end())
        SetEditorStatus(Editor, "\"" + std::string(Name) + "\" is not a file of the Audio folder");
    else {
        TLevelList Levels = Game.Levels;
        TLevelEntry& Entry = Levels[static_cast<size_t>(Sel.lbLevelsRow)];
        SetStr(Entry.MusicFile, Name);
        ChangeList(Game, Editor, Sel, Levels,
                   "Music of " + std::string(StrView(Entry.LevelFile)) + ": " + std::string(Name));
        return;
    }
    ShowEntry(Game, Sel);
}
