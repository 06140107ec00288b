// Switching between the windowed editor and full screen, with the cursor and
// the title music.
#include "app/orv.h"

namespace {

constexpr int32_t FullScreenBits = 32;
const char* const TitleMusic = "Audio\\Intro.mp3";

} // namespace

void LeaveFullScreen(TfOrv& App) {
    TOutput& Out = App.Output;
    if (!Out.Presenter || !Out.Presenter->Active)
        return;
    Out.Presenter->Release();
    // A fresh host window for the next entry.
    WindowDestroy(TWindowId::Host);
    WindowCreate(TWindowId::Host);
    Out.Presenter->Active = false;
    if (!Out.CursorShown) {
        Out.CursorShown = true;
        PlatformShowCursor(true);
    }
}

void EnterFullScreen(TfOrv& App) {
    TOutput& Out = App.Output;
    LeaveFullScreen(App);
    Out.Presenter = std::make_unique<TDirectDraw>();
    TDirectDraw& P = *Out.Presenter;
    const TIntRect Screen{0, 0, App.Game.ScreenWidth, App.Game.ScreenHeight};
    // As on the original platform the results are not tested: when the display
    // cannot be opened the presenter shows nothing and the game runs on.
    P.Initialize(TWindowId::Host, App.Game.ScreenWidth, App.Game.ScreenHeight, FullScreenBits);
    P.CreateSurfaces();
    P.AttachClipList(TSurfaceId::BackBuffer, {Screen});
    P.FillSurface(TSurfaceId::BackBuffer, Screen, 0);
    if (Out.CursorShown) {
        Out.CursorShown = false;
        PlatformShowCursor(false);
    }
    P.Active = true;
    if (App.Shell.MusicStarted && Out.Music)
        Out.Music->Stop();
    Out.Music = std::make_unique<TSound>();
    Out.Music->InitGraph();
    Out.Music->Load(TitleMusic);
    App.Shell.MusicStarted = Out.Music->Play();
}

void RestartFullScreen(TfOrv& App) {
    LeaveFullScreen(App);
    EnterFullScreen(App);
}
