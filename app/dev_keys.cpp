// The developer keys, enabled by the zero key: switching modes, moving the
// player, making it small again, and changing the length of a game step.
#include "app/shell.h"
#include "platform/platform.h"

namespace {

constexpr double kF2StartX = 10.0; // level px the player starts at after F2
constexpr int32_t kJumpBack = 300; // px the view and player go back with F4

void SwitchToEditor(TfOrv& App) {
    ShowEditor(App);
    WindowSetPos(TWindowId::Main, 0, 0);
    WindowSetClientSize(TWindowId::Main, kViewWidth, kViewHeight);
    WindowSetBorder(TWindowId::Main, TBorderStyle::bsSingle);
}

void SetFrameTime(TGame& Game, int32_t FT) {
    Game.FT = FT;
    // A length of 0 or below wraps to a timer that is due on every pass.
    StartTimer(Game.FrameTimer, static_cast<uint32_t>(Game.FT));
}

} // namespace

void ShowEditor(TfOrv& App) {
    if (App.Selector.PreviewLayer)
        App.Selector.PreviewLayer->Visible = true;
    if (App.Editor.GridLayer)
        App.Editor.GridLayer->Visible = true;
    WindowShow(TWindowId::Main, true);
    App.Shell.ModeSetupPending = true;
    App.Game.Mode = gmEditing;
}

void HandleDevKeys(TfOrv& App) {
    TGame& G = App.Game;
    if (KeyDown(VK_F5) && !App.Shell.EditorLeftOut)
        SwitchToEditor(App);
    if (KeyDown(VK_F2)) {
        G.Mode = gmMenu;
        App.Shell.ModeSetupPending = true;
        G.LevelXPos = 0;
        G.Player.X = kF2StartX;
        App.Shell.PlayerStartX = kF2StartX;
    }
    if (KeyDown(VK_1)) {
        MakePlayerSmall(G, App.Images);
        if (G.Player.Layer)
            G.Player.Layer->Bitmap.DrawMode = TDrawMode::dmBlend;
    }
    if (KeyDown(VK_F3))
        G.Player.Y = 0.0;
    if (KeyDown(VK_F4) && G.LevelXPos > kJumpBack) {
        G.Player.Y = 0.0;
        G.Player.X -= kJumpBack;
        G.Player.Delta_X = 0.0;
        G.LevelXPos -= kJumpBack;
        PlaceObjectLayers(G);
    }
    if (KeyDown(VK_F6) && G.Mode != gmPlaying)
        StartGame(App);
    if (KeyDown(VK_ADD))
        SetFrameTime(G, AddSaturated(G.FT, 1));
    if (KeyDown(VK_SUBTRACT))
        SetFrameTime(G, AddSaturated(G.FT, -1));
    if (KeyDown(VK_MULTIPLY))
        SetFrameTime(G, kDefaultFT);
}
