// TDirectDraw: the full-screen presenter over the platform's display.
#include <algorithm>
#include <climits>

#include "gfx/gfx.h"
#include "output/output.h"

namespace {

constexpr uint32_t RegionHeaderSize = 32; // bytes
constexpr uint32_t RegionRectangles = 1;  // region type: a list of rectangles
constexpr uint32_t RectBytes = 16;        // bytes per rectangle
constexpr int32_t DeviceError = -1;       // FillSurface without surfaces

} // namespace

TRegionData MakeRegionData(const std::vector<TIntRect>& Rects) {
    TRegionData R{};
    R.HeaderSize = RegionHeaderSize;
    R.Type = RegionRectangles;
    R.Count = static_cast<uint32_t>(Rects.size());
    R.RgnSize = RectBytes * R.Count;
    R.Bound = {INT_MAX, INT_MAX, -INT_MAX, -INT_MAX};
    for (const TIntRect& Rc : Rects) {
        R.Bound.Left = std::min(R.Bound.Left, Rc.Left);
        R.Bound.Top = std::min(R.Bound.Top, Rc.Top);
        R.Bound.Right = std::max(R.Bound.Right, Rc.Right);
        R.Bound.Bottom = std::max(R.Bound.Bottom, Rc.Bottom);
    }
    R.Rects = Rects;
    return R;
}

// The display is always bound to the host window, the only window full-screen
// output is given.
bool TDirectDraw::Initialize(TWindowId Window, int32_t NewWidth, int32_t NewHeight, int32_t BitsPerPixel) {
    (void)Window;
    DeviceHeld = false;
    SurfacesHeld = false;
    if (!DisplayOpen(NewWidth, NewHeight, BitsPerPixel))
        return false;
    DeviceHeld = true;
    Width = NewWidth;
    Height = NewHeight;
    Active = true;
    return true;
}

bool TDirectDraw::CreateSurfaces() {
    SurfacesHeld = DeviceHeld;
    return SurfacesHeld;
}

bool TDirectDraw::AttachClipList(TSurfaceId Surface, const std::vector<TIntRect>& Rects) {
    (void)Surface; // the display keeps one clip list, that of the back buffer
    if (!DeviceHeld)
        return false;
    Clip = MakeRegionData(Rects);
    return true;
}

int32_t TDirectDraw::FillSurface(TSurfaceId Surface, TIntRect Rect, uint32_t Colour) {
    (void)Surface;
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
    if (DeviceHeld)
        DisplayClose();
    SurfacesHeld = false;
    DeviceHeld = false;
}
