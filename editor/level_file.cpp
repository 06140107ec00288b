// Level files: loading, Save, RemoveLast and Change File.
#include "editor/editor.h"

#include "platform/platform.h"

namespace {

void TraceFile(std::string_view Op, std::string_view Path) {
    TraceEvent("file", {{"op", Op}, {"path", Path}});
}

} // namespace

// The Index fields are taken as stored; the readers of Index check it themselves.
bool LoadLevel(TGame& Game, TEditorState& Editor, TSelector& Selector, std::string_view FileName) {
    Editor.LevelPath = FileName;
    FillPatternGrid(Game.Patterns, Editor, Selector);
    std::string Error;
    if (!FileExists(FileName) && !CreateEmptyFile(FileName, Error)) {
        ShowErrorBox(Error);
        return false;
    }
    std::vector<uint8_t> Bytes;
    if (!ReadFile(FileName, kMaxRecordFileBytes, Bytes, Editor.LevelStamp, Error)) {
        ShowErrorBox(Error);
        return false;
    }
    // A new list: Objects keeps designating the previous one until it is assigned again.
    Game.LevelObjects = NewObjectList();
    Game.LevelObjects.Items() = ReadRecords<TLevelObject>(Bytes);
    TraceFile("loaded", FileName);
    BuildLevel(Game);
    if (WindowVisible(TWindowId::Main))
        WindowFocus(TWindowId::Main);
    return true;
}

void Button1Click(const TGame& Game, TEditorState& Editor) {
    const TObjects& Objects = Game.LevelObjects;
    std::string Error;
    if (!WriteFileAtomic(Editor.LevelPath, Objects.List ? RecordBytes(*Objects.List) : std::vector<uint8_t>{},
                         Editor.LevelStamp, Error)) {
        ShowErrorBox(Error + ". The level file on disk is unchanged.");
        return;
    }
    TraceFile("saved", Editor.LevelPath);
    WindowFocus(TWindowId::Main);
}

void btnEditClick(TGame& Game) {
    if (Game.LevelObjects.size() == 0) {
        ShowErrorBox("Range check error");
        return;
    }
    Game.LevelObjects.Items().pop_back();
    BuildLevel(Game);
    WindowFocus(TWindowId::Main);
}

void Button3Click(TSelector& Selector) {
    Selector.DialogOpen = true;
    Selector.DialogFileName = "level1.zmp";
}

void ChangeFileResult(TEditorState& Editor, TSelector& Selector, bool Accepted, std::string_view Path) {
    Selector.DialogOpen = false;
    // A relative name stays relative to the working directory, which never
    // changes during a run: made absolute, a name in a deep folder could
    // grow too long to save.
    if (Accepted && !Path.empty())
        Editor.LevelPath = Path;
}
