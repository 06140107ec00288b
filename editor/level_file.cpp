// Level files: loading, Save, RemoveLast and Change File.
#include "editor/level_data.h"

#include "app/orv.h"
#include "platform/platform.h"

namespace {

void TraceFile(std::string_view Op, std::string_view Path) {
    TraceEvent("file", {{"op", Op}, {"path", Path}});
}

} // namespace

// The Index fields are taken as stored; the readers of Index check it themselves.
bool LoadLevel(TfOrv& App, std::string_view FileName) {
    App.LevelPath = FileName;
    FillPatternGrid(App);
    std::string Error;
    if (!FileExists(FileName) && !CreateEmptyFile(FileName, Error)) {
        ShowErrorBox(Error);
        return false;
    }
    std::vector<uint8_t> Bytes;
    if (!ReadFile(FileName, kMaxRecordFileBytes, Bytes, App.LevelStamp, Error)) {
        ShowErrorBox(Error);
        return false;
    }
    // A new list: Objects keeps designating the previous one until it is assigned again.
    App.Game.LevelObjects = NewObjectList();
    App.Game.LevelObjects.Items() = ReadRecords<TLevelObject>(Bytes);
    TraceFile("loaded", FileName);
    BuildLevel(App.Game);
    if (WindowVisible(TWindowId::Main))
        WindowFocus(TWindowId::Main);
    return true;
}

void Button1Click(TfOrv& App) {
    const TObjects& Objects = App.Game.LevelObjects;
    std::string Error;
    if (!WriteFileAtomic(App.LevelPath, Objects.List ? RecordBytes(*Objects.List) : std::vector<uint8_t>{},
                         App.LevelStamp, Error)) {
        ShowErrorBox(Error + ". The level file on disk is unchanged.");
        return;
    }
    TraceFile("saved", App.LevelPath);
    WindowFocus(TWindowId::Main);
}

void btnEditClick(TfOrv& App) {
    if (App.Game.LevelObjects.size() == 0) {
        ShowErrorBox("Range check error");
        return;
    }
    App.Game.LevelObjects.Items().pop_back();
    BuildLevel(App.Game);
    WindowFocus(TWindowId::Main);
}

void Button3Click(TfOrv& App) {
    App.Selector.DialogOpen = true;
    App.Selector.DialogFileName = "level1.zmp";
}

void ChangeFileResult(TfOrv& App, bool Accepted, std::string_view Path) {
    App.Selector.DialogOpen = false;
    // A relative name stays relative to the working directory, which never
    // changes during a run: made absolute, a name in a deep folder could
    // grow too long to save.
    if (Accepted && !Path.empty())
        App.LevelPath = Path;
}
