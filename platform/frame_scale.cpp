// Where the 640 x 480 frame lies in a larger output, and back.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/display.h"

namespace {

// Floor of A / B for B > 0, also for negative A.
int64_t FloorDiv(int64_t A, int64_t B) {
    // Plain division truncates toward zero; negating and rounding up gives -1 for -1 / 1440, not
    // 0.
    return A >= 0 ? A / B : -((-A + B - 1) / B);
}

} // namespace

int LargestWholeScale(int AreaWidth, int AreaHeight, int Width, int Height) {
    if (Width <= 0 || Height <= 0)
        return 1;
    // The tighter side decides: 640 x 480 in 1920 x 1080 gives min(3, 2) = 2. Too small an area
    // gives 0, raised to 1, so the result may not fit.
    return std::clamp(std::min(AreaWidth / Width, AreaHeight / Height), 1, kMaxScale);
}

int WindowScale(TScale Scale, int AreaWidth, int AreaHeight, int Width, int Height) {
    const int Largest = LargestWholeScale(AreaWidth, AreaHeight, Width, Height);
    return Scale.Fit || Scale.Factor <= 0 ? Largest : std::min(Scale.Factor, Largest);
}

TIntRect FrameRect(TScale Scale, int OutWidth, int OutHeight, int Width, int Height) {
    int W = Width, H = Height;
    if (Scale.Fit && Width > 0 && Height > 0) {
        // The side that limits the enlargement fills the output exactly.
        if (int64_t{OutWidth} * Height <= int64_t{OutHeight} * Width) {
            W = OutWidth;
            H = static_cast<int>(std::lround(double(OutWidth) * Height / Width));
        } else {
            H = OutHeight;
            // 640 x 480 in 1920 x 1080 lands here: H is 1080, W 1440.
            W = static_cast<int>(std::lround(double(OutHeight) * Width / Height));
        }
    } else {
        const int S = WindowScale(Scale, OutWidth, OutHeight, Width, Height);
        W = Width * S;
        H = Height * S;
    }
    // Negative when the frame is larger than the output, which then crops it on both sides.
    const int Left = (OutWidth - W) / 2, Top = (OutHeight - H) / 2;
    return {Left, Top, Left + W, Top + H};
}

void FramePoint(const TIntRect& Rect, int Width, int Height, int X, int Y, int& FrameX, int& FrameY) {
    // At least 1, as an empty Rect would otherwise divide by zero.
    const int64_t W = std::max(Rect.Right - Rect.Left, 1), H = std::max(Rect.Bottom - Rect.Top, 1);
    // Not clamped: points left of Rect come out negative, those from Rect.Right on as Width or
    // more.
    FrameX = static_cast<int>(FloorDiv(int64_t{X - Rect.Left} * Width, W));
    FrameY = static_cast<int>(FloorDiv(int64_t{Y - Rect.Top} * Height, H));
}
