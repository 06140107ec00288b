// output — the full-screen presenter, the music player and display switching.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/engine.h"
#include "platform/platform.h"

// The full-screen presenter (presenter.cpp); one is current at a time.
class TDirectDraw {
public:
    bool Active = false;     // full-screen output in use

    // The display is bound to the host window, the one window full-screen
    // output is given.
    bool Initialize(int32_t Width, int32_t Height, int32_t BitsPerPixel);
    bool CreateSurfaces();
    // Fills Rect of the back buffer; 0, or -1 without surfaces.
    int32_t FillSurface(TIntRect Rect, uint32_t Colour);
    void PresentFrame(const TBitmap32& Bitmap);
    void Release();          // back buffer, primary, then the device

private:
    bool DeviceHeld = false;
    bool SurfacesHeld = false;
};

// The music player (music_output.cpp); one is current at a time.
class TSound {
public:
    ~TSound();
    void InitGraph();
    bool Load(const std::string& FileName);
    bool Play();
    bool Stop();
    bool IsPlaying();

private:
    bool Ready = false;
    TMusicStream* Stream = nullptr;
};

// The output devices; each is replaced on every switch.
struct TOutput {
    std::unique_ptr<TDirectDraw> Presenter; // none before the first full screen
    std::unique_ptr<TSound> Music;          // none before the first music
    bool CursorShown = true;
    bool MusicStarted = false;              // the title music was started; enables the loop check
};

// ---------------------------------------------------------------------------
// display_switch.cpp
// ---------------------------------------------------------------------------

// Full screen on a fresh presenter, the cursor hidden, the title music from
// its start.
void EnterFullScreen(TOutput& Output, const TGame& Game);
// Back to the windowed desktop, the cursor shown; nothing without full screen.
void LeaveFullScreen(TOutput& Output);
void RestartFullScreen(TOutput& Output, const TGame& Game);
// Shows a frame on the full-screen output, if there is one.
void PresentFrame(TOutput& Output, const TBitmap32& Frame);
// Plays the current music again once it has reached its end.
void MusicLoopCheck(TOutput& Output);
