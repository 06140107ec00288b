// The lives screen: three seconds with the lives left, then the level again
// or, with none left, the title menu.
#include "app/shell.h"
#include "platform/platform.h"

namespace {

constexpr int32_t kMessageAALevel = 4;

} // namespace

std::string LivesMessage(int32_t Lives) {
    // Tested in this order: 2 or more, none, one.
    if (Lives >= 2)
        return "You Have " + std::to_string(Lives) + " Lives Remaining";
    if (Lives == 0)
        return "You Have Perished!";
    if (Lives == 1)
        return "You Have 1 Life Remaining";
    return {};
}

void LivesScreenPass(TfOrv& App) {
    TGame& G = App.Game;
    TBitmap32& Screen = G.BackdropLayer->Bitmap;
    CopyPicture(App.Images.DeathBack, Screen);
    const std::string Message = LivesMessage(G.Numbers.Lives);
    if (!Message.empty()) {
        RenderText(Screen, 0, 0, Message, kOpaqueWhite, kMessageAALevel);
        TraceEvent("text", Message);
    }
    PresentFrame(App.Output, Screen);
    PlatformSleep(kScreenPauseMs); // the music goes on meanwhile

    App.Shell.ModeSetupPending = true;
    if (G.Numbers.Lives > 0) {
        G.Mode = gmPlaying;
        G.Player.Y = 0.0;
        G.Numbers.Time = CurrentEntry(G).TimeLimit;
    } else {
        G.Mode = gmMenu;
        G.Numbers.Score = 0;
    }
}
