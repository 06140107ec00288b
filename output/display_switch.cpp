// Switching between the windowed editor and full screen, with the cursor and
// the title music; and the presenting and looping that use what is current.
#include "output/output.h"

namespace {

constexpr int32_t FullScreenBits = 32;
const char* const TitleMusic = "Audio\\Intro.mp3";

} // namespace

void LeaveFullScreen(TOutput& Out) {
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

void EnterFullScreen(TOutput& Out, const TGame& Game) {
    LeaveFullScreen(Out);
    Out.Presenter = std::make_unique<TDirectDraw>();
    TDirectDraw& P = *Out.Presenter;
    // The results are not tested: when the display cannot be opened the
    // presenter shows nothing and the game runs on.
    P.Initialize(Game.ScreenWidth, Game.ScreenHeight, FullScreenBits);
    P.CreateSurfaces();
    P.FillSurface({0, 0, Game.ScreenWidth, Game.ScreenHeight}, 0);
    if (Out.CursorShown) {
        Out.CursorShown = false;
        PlatformShowCursor(false);
    }
    P.Active = true;
    if (Out.MusicStarted && Out.Music)
        Out.Music->Stop();
    Out.Music = std::make_unique<TSound>();
    Out.Music->InitGraph();
    Out.Music->Load(TitleMusic);
    Out.MusicStarted = Out.Music->Play();
}

void RestartFullScreen(TOutput& Out, const TGame& Game) {
    LeaveFullScreen(Out);
    EnterFullScreen(Out, Game);
}

void PresentFrame(TOutput& Out, const TBitmap32& Frame) {
    if (Out.Presenter)
        Out.Presenter->PresentFrame(Frame);
}

void MusicLoopCheck(TOutput& Out) {
    TSound* Music = Out.Music.get();
    if (Out.MusicStarted && Music && !Music->IsPlaying())
        Music->Play();
}
