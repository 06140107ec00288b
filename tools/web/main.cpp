// The game as a web page: the same game as orv, started as the page starts.
// The page packages the data folder and the fonts with it and keeps the
// settings folder in the browser's storage (tools/web/shell.html).
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/shell.h"
#include "platform/message_box.h"
#include "services/data_folder.h"

namespace {

constexpr const char* kPageData = "/orv"; // where the page unpacks the data folder

} // namespace

int main() {
    // The browser's canvas is the only display a page has.
    setenv("SDL_VIDEODRIVER", "emscripten", 1);
    // The game's window is the canvas, which the page enlarges by whole
    // numbers itself; the browser keeps full screen for its own key.
    TOrvOptions Options;
    Options.FullScreen = false;
    Options.Scale = TScale{false, 1};
    Options.DataDir = kPageData;
    UseSettingsOfRun(Options);
    std::string Error;
    if (!EnterDataFolder(Options.DataDir, Error)) {
        ShowErrorBox(Error);
        return 1;
    }
    auto App = std::make_unique<TfOrv>(); // large: the pictures and the game state
    // The page is the game alone: the editor's two windows are the Linux program's.
    App->Shell.EditorLeftOut = true;
    return RunOrv(*App, {});
}
