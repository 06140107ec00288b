// The settings of the running program, and remembering the player's choice
// of a window or full screen.
#include <cstdio>

#include "services/settings.h"
#include "services/trace.h"

namespace {

struct TSettingsInForce {
    TSettings InForce;    // as the program uses them
    TSettings Saved;      // as the file holds them
    std::string SavePath; // empty: nothing is written
};

TSettingsInForce Current;

} // namespace

void UseSettings(const TSettings& InForce, const TSettings& Saved, const std::string& SavePath) {
    Current = {InForce, Saved, SavePath};
}

const TSettings& SettingsInForce() {
    return Current.InForce;
}

void ChooseFullScreen(bool FullScreen) {
    Current.InForce.FullScreen = FullScreen;
    Current.Saved.FullScreen = FullScreen;
    TraceEvent("display", FullScreen ? "fullscreen" : "window");
    if (Current.SavePath.empty())
        return;
    std::string Error;
    if (!WriteSettingsFile(Current.SavePath, Current.Saved, Error))
        std::fprintf(stderr, "orv: cannot save the settings: %s\n", Error.c_str());
}
