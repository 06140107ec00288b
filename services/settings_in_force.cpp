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

void ChangeSettings(const std::function<void(TSettings&)>& Change) {
    Change(Current.InForce);
    Change(Current.Saved);
    if (Current.SavePath.empty())
        return;
    std::string Error;
    if (!WriteSettingsFile(Current.SavePath, Current.Saved, Error))
        std::fprintf(stderr, "orv: cannot save the settings: %s\n", Error.c_str());
}

bool SettingsKept() {
    return !Current.SavePath.empty();
}

void ChooseFullScreen(bool FullScreen) {
    TraceEvent("display", FullScreen ? "fullscreen" : "window");
    ChangeSettings([FullScreen](TSettings& S) { S.FullScreen = FullScreen; });
}
