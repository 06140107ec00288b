// output — the full-screen presenter, the music player and display switching.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

struct TBitmap32;
struct TfOrv;

// Region data handed to the display for a clip list (rectangles plus their
// bounding rectangle).
struct TRegionData {
    uint32_t HeaderSize;     // bytes, 32
    uint32_t Type;           // 1: rectangles
    uint32_t Count;          // number of rectangles
    uint32_t RgnSize;        // bytes of rectangle data, 16 each
    TIntRect Bound;          // smallest left/top, largest right/bottom
    std::vector<TIntRect> Rects;
};

enum class TSurfaceId : uint8_t { Primary, BackBuffer };

// The full-screen presenter; one is current at a time.
class TDirectDraw {
public:
    bool Active = false;     // full-screen output in use

    bool Initialize(TWindowId Window, int32_t Width, int32_t Height, int32_t BitsPerPixel);
    bool CreateSurfaces();
    bool AttachClipList(TSurfaceId Surface, const std::vector<TIntRect>& Rects);
    int32_t FillSurface(TSurfaceId Surface, TIntRect Rect, uint32_t Colour);
    void PresentFrame(const TBitmap32& Bitmap);
    void Release();          // back buffer, primary, then the device

    const TRegionData& ClipList() const { return Clip; }

private:
    bool DeviceHeld = false;
    bool SurfacesHeld = false;
    int32_t Width = 0, Height = 0; // px
    TRegionData Clip{};
};

// ---------------------------------------------------------------------------
// ddraw_output.cpp
// ---------------------------------------------------------------------------

TRegionData MakeRegionData(const std::vector<TIntRect>& Rects);

// The music player; one is current at a time.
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
    std::string File;        // game path of the loaded file
};

// ---------------------------------------------------------------------------
// display_switch.cpp
// ---------------------------------------------------------------------------

void EnterFullScreen(TfOrv& App);
void LeaveFullScreen(TfOrv& App);
void RestartFullScreen(TfOrv& App);
