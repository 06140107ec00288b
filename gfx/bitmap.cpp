// Bitmaps: size, copy, pixel reads, drawing one onto another, mirroring, fills.
#include "gfx/gfx.h"

#include <algorithm>
#include <cstring>

namespace {

// Four pixels in one SSE-sized register; GCC and Clang lower these to SSE2 on
// x86-64 and to NEON on ARM, so there is one blend loop for every target.
typedef uint32_t TQuad __attribute__((vector_size(16)));
typedef uint16_t TQuad16 __attribute__((vector_size(16)));

// Each 32-bit pixel is worked on as two 16-bit lanes holding one channel each
// (blue and red, or green and alpha), so a channel times a weight (at most
// 255 * 255) never spills into its neighbour.
constexpr uint32_t kLaneMask = 0x00FF00FF;

// Per-16-bit-lane product of X and the lane weights W2 (both lanes of a pixel
// hold the same weight).
inline TQuad MulLanes(TQuad X, TQuad W2) { return (TQuad)((TQuad16)X * (TQuad16)W2); }
inline uint32_t MulLanes(uint32_t X, uint32_t W2) { return X * (W2 & 0xFFFF); }

// Per-lane X / 255 rounded to nearest, exact for X in 0..255 * 255.
template <class V> inline V Div255Lanes(V X) {
    X += 0x00800080;
    return ((X + ((X >> 8) & kLaneMask)) >> 8) & kLaneMask;
}

// S over D with weight A (0..255 in each pixel's low byte). Colour channels:
// (S * A + D * (255 - A)) / 255; forcing S's alpha to 255 makes the same sum
// give the compositing alpha A + DA * (255 - A) / 255.
template <class V> inline V BlendLanes(V S, V D, V A) {
    const V A2 = A | (A << 16);
    const V IA2 = kLaneMask - A2;
    S |= 0xFF000000;
    const V RB = MulLanes(S & kLaneMask, A2) + MulLanes(D & kLaneMask, IA2);
    const V AG = MulLanes((S >> 8) & kLaneMask, A2) + MulLanes((D >> 8) & kLaneMask, IA2);
    return Div255Lanes(RB) | (Div255Lanes(AG) << 8);
}

// The pixel's own alpha scaled by the master alpha (both lanes of M2 hold it).
template <class V> inline V ScaledAlpha(V S, V M2) { return Div255Lanes(MulLanes(S >> 24, M2)); }

// Blends N source pixels over N destination pixels; Master is the bitmap's
// master alpha. Groups of four that are all transparent are skipped and, at
// full master alpha, groups that are all opaque are copied.
template <bool Scaled> void BlendRow(const TColor32* S, TColor32* D, int N, uint32_t Master) {
    const uint32_t M2 = Master | (Master << 16);
    int I = 0;
    for (; I + 4 <= N; I += 4) {
        const uint32_t Any = S[I] | S[I + 1] | S[I + 2] | S[I + 3];
        if ((Any >> 24) == 0) continue;
        const uint32_t All = S[I] & S[I + 1] & S[I + 2] & S[I + 3];
        if (!Scaled && (All >> 24) == 0xFF) {
            std::memcpy(D + I, S + I, sizeof(TQuad));
            continue;
        }
        TQuad Sv, Dv;
        std::memcpy(&Sv, S + I, sizeof Sv);
        std::memcpy(&Dv, D + I, sizeof Dv);
        const TQuad A = Scaled ? ScaledAlpha(Sv, TQuad{} + M2) : Sv >> 24;
        Dv = BlendLanes(Sv, Dv, A);
        std::memcpy(D + I, &Dv, sizeof Dv);
    }
    for (; I < N; ++I) {
        const uint32_t A = Scaled ? ScaledAlpha(S[I], M2) : S[I] >> 24;
        if (A != 0) D[I] = BlendLanes<uint32_t>(S[I], D[I], A);
    }
}

// True when the bitmap has pixels for its whole size.
bool HasPixels(const TBitmap32& Bmp) {
    return Bmp.Width > 0 && Bmp.Height > 0 &&
           Bmp.Pixels.size() >= static_cast<size_t>(Bmp.Width) * static_cast<size_t>(Bmp.Height);
}

} // namespace

TColor32 BlendColor(TColor32 Color, TColor32 Dst, uint8_t Alpha) {
    return BlendLanes<uint32_t>(Color, Dst, Alpha);
}

void SetSize(TBitmap32& Bmp, int Width, int Height) {
    Width = std::max(Width, 0);
    Height = std::max(Height, 0);
    if (Width == Bmp.Width && Height == Bmp.Height && HasPixels(Bmp)) return;
    Bmp.Width = Width;
    Bmp.Height = Height;
    Bmp.Pixels.assign(static_cast<size_t>(Width) * static_cast<size_t>(Height), 0);
}

void Assign(TBitmap32& Dst, const TBitmap32& Src) {
    if (&Dst == &Src) return;
    Dst.Width = Src.Width;
    Dst.Height = Src.Height;
    Dst.Pixels = Src.Pixels;
    Dst.DrawMode = Src.DrawMode;
    Dst.MasterAlpha = Src.MasterAlpha;
    Dst.OuterColor = Src.OuterColor;
}

TColor32 PixelAt(const TBitmap32& Bmp, int X, int Y) {
    if (!HasPixels(Bmp) || X < 0 || Y < 0 || X >= Bmp.Width || Y >= Bmp.Height) return Bmp.OuterColor;
    return Bmp.Pixels[static_cast<size_t>(Y) * Bmp.Width + X];
}

void DrawTo(const TBitmap32& Src, TBitmap32& Dst, int X, int Y) {
    if (!HasPixels(Src) || !HasPixels(Dst)) return;
    if (Src.DrawMode == TDrawMode::dmBlend && Src.MasterAlpha == 0) return;
    // 64-bit so that far-away positions cannot overflow.
    const int64_t Left = std::max<int64_t>(X, 0), Top = std::max<int64_t>(Y, 0);
    const int64_t Right = std::min<int64_t>(int64_t{X} + Src.Width, Dst.Width);
    const int64_t Bottom = std::min<int64_t>(int64_t{Y} + Src.Height, Dst.Height);
    if (Left >= Right || Top >= Bottom) return;
    const int W = static_cast<int>(Right - Left);
    const TColor32* S = Src.Pixels.data() + (Top - Y) * Src.Width + (Left - X);
    TColor32* D = Dst.Pixels.data() + Top * Dst.Width + Left;
    for (int64_t Row = Top; Row < Bottom; ++Row, S += Src.Width, D += Dst.Width) {
        if (Src.DrawMode == TDrawMode::dmOpaque)
            std::memmove(D, S, W * sizeof(TColor32)); // memmove: a bitmap may be drawn onto itself
        else if (Src.MasterAlpha == 255)
            BlendRow<false>(S, D, W, 255);
        else
            BlendRow<true>(S, D, W, Src.MasterAlpha);
    }
}

void FlipHorz(TBitmap32& Bmp) {
    if (!HasPixels(Bmp)) return;
    for (int Y = 0; Y < Bmp.Height; ++Y) {
        auto Row = Bmp.Pixels.begin() + static_cast<ptrdiff_t>(Y) * Bmp.Width;
        std::reverse(Row, Row + Bmp.Width);
    }
}

void FillRect(TBitmap32& Bmp, int X1, int Y1, int X2, int Y2, TColor32 Color) {
    if (!HasPixels(Bmp)) return;
    X1 = std::max(X1, 0);
    Y1 = std::max(Y1, 0);
    X2 = std::min(X2, Bmp.Width);
    Y2 = std::min(Y2, Bmp.Height);
    for (int Y = Y1; Y < Y2; ++Y) {
        auto Row = Bmp.Pixels.begin() + static_cast<ptrdiff_t>(Y) * Bmp.Width;
        std::fill(Row + X1, Row + std::max(X1, X2), Color);
    }
}

void HorzLine(TBitmap32& Bmp, int X1, int Y, int X2, TColor32 Color) {
    if (!HasPixels(Bmp) || Y < 0 || Y >= Bmp.Height) return;
    if (X2 < X1) std::swap(X1, X2);
    X1 = std::max(X1, 0);
    X2 = std::min(X2, Bmp.Width - 1);
    if (X1 > X2) return;
    auto Row = Bmp.Pixels.begin() + static_cast<ptrdiff_t>(Y) * Bmp.Width;
    std::fill(Row + X1, Row + X2 + 1, Color);
}
