// Level files: loading, Save, RemoveLast and Change File.
#include "editor/level_data.h"

#include <filesystem>

#include "app/orv.h"
#include "platform/platform.h"

namespace {

void TraceFile(std::string_view Op, std::string_view Path) {
    TraceEvent("file", {{"op", Op}, {"path", Path}});
}

// The dialog hands back what the user typed; a relative name is taken against
// the working directory, so that Save keeps writing there.
std::string FullPath(std::string_view Path) {
    const std::filesystem::path Chosen(Path);
    if (Chosen.is_absolute())
        return std::string(Path);
    std::error_code Failed;
    const std::filesystem::path Cwd = std::filesystem::current_path(Failed);
    return Failed ? std::string(Path) : (Cwd / Chosen).lexically_normal().string();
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
    if (!ReadFile(FileName, Bytes, Error)) {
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
                         Error)) {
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
    if (Accepted && !Path.empty())
        App.LevelPath = FullPath(Path);
}
