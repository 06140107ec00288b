// The editor's snapping grid: its lines and where a picture snaps to.
#include "editor/editor.h"

#include <algorithm>

#include "gfx/gfx.h"

namespace {

constexpr TColor32 kGridColor = 0xE1808080; // grey 128, 128, 128 at alpha 225

// Grid offsets are unbounded; lines far outside the view are clipped anyway,
// so their coordinates are held in a range LineSet takes without overflow.
constexpr int64_t kFarAway = 1 << 28; // px

int64_t FloorDiv(int64_t A, int64_t B) {
    return A / B - (A % B != 0 && (A < 0) != (B < 0));
}

int Clamped(int64_t V) {
    return static_cast<int>(std::clamp(V, -kFarAway, kFarAway));
}

// Whole grid steps a snapping loop can skip before its first possible stop:
// neither of its tests holds while the distance left exceeds two pitches.
int64_t StepsToSkip(int64_t DistanceToFirstStop) {
    return DistanceToFirstStop > 0 ? std::max<int64_t>(DistanceToFirstStop / kGridPitch - 2, 0) : 0;
}

} // namespace

// Each loop draws its line before testing s, so the first line past the edge
// is drawn too (s = 35..665 and 445..-10 for a 640 x 480 view at zoom 1).
void DrawGridLines(TBitmap32& Bmp, int32_t OffsetX, int32_t OffsetY, int32_t ScreenWidth, int32_t ScreenHeight,
                   int32_t ZoomOut) {
    const int64_t Span = int64_t{ScreenWidth} * ZoomOut, Top = ScreenHeight - int64_t{ScreenHeight} * ZoomOut;
    for (int64_t S = kGridPitch;; S += kGridPitch) {
        const int X = Clamped(FloorDiv(OffsetX + S, ZoomOut));
        LineSet(Bmp, X, 0, X, ScreenHeight, kGridColor);
        if (S > Span)
            break;
    }
    for (int64_t S = int64_t{ScreenHeight} - kGridPitch;; S -= kGridPitch) {
        const int Y = Clamped(ScreenHeight - FloorDiv(ScreenHeight - (OffsetY + S), ZoomOut));
        LineSet(Bmp, 0, Y, ScreenWidth, Y, kGridColor);
        if (S < Top)
            break;
    }
}

// Steps right through the grid's columns, a pitch at a time from the offset
// less the picture's width, until the mouse is in the column or the column
// lies past LevelXPos + ScreenWidth. Offsets can be any integer, so the steps
// that cannot end the loop are taken at once.
int64_t SnapX(int32_t MouseX, int32_t OffsetX, int32_t Width, int32_t LevelXPos, int32_t ScreenWidth) {
    const int64_t Limit = int64_t{LevelXPos} + ScreenWidth;
    int64_t S = int64_t{OffsetX} - Width;
    S += kGridPitch * StepsToSkip(std::min(int64_t{MouseX} - kGridPitch - S, Limit - S));
    do {
        S += kGridPitch;
    } while (!((MouseX > S && MouseX <= S + kGridPitch) || S > Limit));
    return S;
}

// Steps up through the grid's rows, a pitch at a time from the view's bottom
// edge shifted by the offset, until the mouse is in the row or the row lies
// above the view.
int64_t SnapY(int32_t MouseY, int32_t OffsetY, int32_t ScreenHeight, int32_t Top) {
    int64_t S = int64_t{OffsetY} + ScreenHeight;
    S -= kGridPitch * StepsToSkip(std::min(S - MouseY, S - Top));
    do {
        S -= kGridPitch;
    } while (!((MouseY > S && MouseY <= S + kGridPitch) || S < Top));
    return S;
}
