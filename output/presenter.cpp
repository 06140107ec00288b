// TDirectDraw: the full-screen presenter over the platform's display.
#include "output/output.h"

namespace {

constexpr int32_t DeviceError = -1; // FillSurface without surfaces

} // namespace

// Both flags are cleared first, so after a failed DisplayOpen the surfaces cannot be created and
// FillSurface, PresentFrame and Release leave the display alone; Active keeps its earlier value.
bool TDirectDraw::Initialize(int32_t Width, int32_t Height, int32_t BitsPerPixel) {
    DeviceHeld = false;
    SurfacesHeld = false;
    if (!DisplayOpen(Width, Height, BitsPerPixel))
        return false;
    DeviceHeld = true;
    Active = true;
    return true;
}

bool TDirectDraw::CreateSurfaces() {
    SurfacesHeld = DeviceHeld;
    return SurfacesHeld;
}

int32_t TDirectDraw::FillSurface(TIntRect Rect, uint32_t Colour) {
    if (!SurfacesHeld)
        return DeviceError;
    DisplayFill(Rect, Colour);
    return 0;
}

void TDirectDraw::PresentFrame(const TBitmap32& Bitmap) {
    if (SurfacesHeld)
        DisplayPresent(Bitmap);
}

void TDirectDraw::Release() {
    // Closes only a held device, so a second call does nothing; Active is left for the caller to
    // clear.
    if (DeviceHeld)
        DisplayClose();
    SurfacesHeld = false;
    DeviceHeld = false;
}
