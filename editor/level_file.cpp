// Level files: loading, Save, RemoveLast and Change File.
#include "editor/editor.h"

#include "platform/platform.h"

namespace {

constexpr std::string_view kOverwrite = "btnOverwrite";

void TraceFile(std::string_view Op, std::string_view Path) {
    TraceEvent("file", {{"op", Op}, {"path", Path}});
}

// The file's own name, without its folders.
std::string BaseName(std::string_view Path) {
    const size_t Slash = Path.find_last_of("/\\");
    return std::string(Slash == std::string_view::npos ? Path : Path.substr(Slash + 1));
}

std::string Quoted(std::string_view Path) {
    return "\"" + std::string(Path) + "\"";
}

} // namespace

TQuestion OverwriteQuestion(std::string_view Caption, std::string_view What, std::string_view Path,
                            std::function<void()> Overwrite) {
    return {std::string(Caption),
            std::string(What) + " " + Quoted(Path) +
                " is no longer the one that was read: another program (or another Orv) has changed, replaced or "
                "removed it since. Overwrite it with yours, or Cancel and keep it as it is?",
            {{std::string(kOverwrite), "Overwrite"}, {"btnCancel", "Cancel"}},
            [Overwrite = std::move(Overwrite)](std::string_view Button) {
                if (Button == kOverwrite)
                    Overwrite();
            }};
}

// The Index fields are taken as stored; the readers of Index check it themselves.
bool LoadLevel(TGame& Game, TEditorState& Editor, TSelector& Selector, std::string_view FileName) {
    Editor.LevelPath = FileName;
    // Until the file is read whole, Save has nothing of it to compare with
    // and refuses to replace it.
    Editor.LevelStamp = TFileStamp{};
    Editor.LevelPathChosen = false;
    FillPatternGrid(Game.Patterns, Editor, Selector);
    std::string Error;
    if (!FileExists(FileName) && !CreateEmptyFile(FileName, Error)) {
        ShowErrorBox(Error);
        return false;
    }
    // Read whole before the list is replaced: a file that cannot be read loses nothing.
    std::vector<TLevelObject> Records;
    if (!ReadRecordFile(FileName, Records, Editor.LevelStamp, Error)) {
        ShowErrorBox(Error);
        return false;
    }
    // A new list: Objects keeps designating the previous one until it is assigned again.
    Game.LevelObjects = NewObjectList();
    Game.LevelObjects.Items() = std::move(Records);
    ++Editor.LevelChanges;
    // A new level: a new history, nothing picked, nothing held.
    ClearHistory(Editor);
    Editor.ObjectPicked = false;
    Editor.Unsaved = false;
    Editor.Autosave.Pending = false;
    Editor.Drag.Active = false;
    ClearSelection(Editor);
    Editor.Marquee.Active = false;
    Editor.Paint = TPaintStroke{};
    Editor.Paste = TPaste{};
    TraceFile("loaded", FileName);
    BuildLevel(Game);
    if (WindowVisible(TWindowId::Main))
        WindowFocus(TWindowId::Main);
    return true;
}

bool SaveLevel(const TGame& Game, TEditorState& Editor) {
    const TObjects& Objects = Game.LevelObjects;
    std::string Error;
    if (!WriteFileAtomic(Editor.LevelPath, Objects.List ? RecordView(*Objects.List) : std::span<const uint8_t>{},
                         Editor.LevelStamp, Error)) {
        ShowErrorBox(Error + ". The level file on disk is unchanged.");
        return false;
    }
    Editor.LevelPathChosen = false; // the stamp now tells what is on disk
    TraceFile("saved", Editor.LevelPath);
    SetEditorStatus(Editor, "Saved " + BaseName(Editor.LevelPath) + ": " + ObjectCount(Objects.size()));
    RemoveAutosave(Editor);
    WindowFocus(TWindowId::Main);
    return true;
}

void Button1Click(const TGame& Game, TEditorState& Editor, TSelector& Selector) {
    // A file that was not read is not replaced: its contents were never seen.
    if (!Editor.LevelStamp.Read && !Editor.LevelPathChosen) {
        ShowErrorBox("The level file " + Quoted(Editor.LevelPath) +
                     " was not loaded, so Save does not replace it. Load a level, or name another file with "
                     "Change File.");
        return;
    }
    RunLevelChecks(Game, Editor, Selector); // they advise: the level is written whatever they find
    if (Editor.LevelStamp.Read && !FileUnchanged(Editor.LevelPath, Editor.LevelStamp)) {
        AskQuestion(Selector, OverwriteQuestion("Level File Changed", "The level file", Editor.LevelPath,
                                                [&Game, &Editor] { SaveLevel(Game, Editor); }));
        return;
    }
    SaveLevel(Game, Editor);
}

void btnEditClick(TGame& Game, TEditorState& Editor) {
    const size_t Count = Game.LevelObjects.size();
    if (Count == 0) {
        ShowErrorBox("Range check error");
        return;
    }
    CommitEdit(Game, Editor, ObjectStep(TEditKind::RemoveLast, Count - 1, {Game.LevelObjects[Count - 1]}, {}));
    SetEditorStatus(Editor, "Removed the last object");
    WindowFocus(TWindowId::Main);
}

void Button3Click(TSelector& Selector) {
    Selector.DialogOpen = true;
    Selector.DialogFileName = "level1.zmp";
}

namespace {

void TakeChosenFile(const TGame& Game, TEditorState& Editor, TSelector& Selector, std::string_view Path) {
    // A relative name stays relative to the working directory, which never
    // changes during a run: made absolute, a name in a deep folder could
    // grow too long to save.
    MoveLevelPath(Game, Editor, Selector, Path);
    // The user's own choice: Save may create or replace it as it stands.
    Editor.LevelStamp = TFileStamp{};
    Editor.LevelPathChosen = true;
}

} // namespace

void ChangeFileResult(const TGame& Game, TEditorState& Editor, TSelector& Selector, bool Accepted,
                      std::string_view Path) {
    Selector.DialogOpen = false;
    if (!Accepted || Path.empty())
        return;
    if (!FileExists(Path)) {
        TakeChosenFile(Game, Editor, Selector, Path);
        return;
    }
    // As every save dialog does: a file that exists is replaced only when
    // the user says so.
    TQuestion Question;
    Question.Caption = "Change File";
    Question.Text = Quoted(Path) +
                    " already exists. Replace it with this level when you Save, or Cancel and "
                    "keep the level file " +
                    Quoted(Editor.LevelPath) + "?";
    Question.Buttons = {{"btnReplace", "Replace"}, {"btnCancel", "Cancel"}};
    // The game, the editor and the tool window live as long as the program.
    Question.Answered = [&Game, &Editor, &Selector, Chosen = std::string(Path)](std::string_view Button) {
        if (Button == "btnReplace")
            TakeChosenFile(Game, Editor, Selector, Chosen);
    };
    AskQuestion(Selector, std::move(Question));
}
