// The game as a web page: the same game as orv, started as the page starts.
// The page packages the data folder and the fonts with it and keeps the
// settings folder in the browser's storage (tools/web/shell.html).
#include <cstdio>
#include <cstdlib>

#include "app/shell.h"

int main() {
    // The browser's canvas is the only display a page has.
    setenv("SDL_VIDEODRIVER", "emscripten", 1);
    TSessionOptions Options;
    // The game's window is the canvas, which the page enlarges by whole
    // numbers itself; the browser keeps full screen for its own key.
    Options.FullScreen = false;
    Options.Scale = TScale{false, 1};
    Options.DataDir = "/orv"; // where the page unpacks the data folder
    // The page is the game alone: the editor's two windows are the Linux program's.
    Options.EditorLeftOut = true;
    Options.ErrorBox = true;
    TakeEnvironment(Options);
    const TSessionResult R = RunSession(Options);
    if (!R.Error.empty())
        std::fprintf(stderr, "orv: %s\n", R.Error.c_str());
    return R.ExitCode;
}
