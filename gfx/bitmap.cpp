// Bitmaps: size, copy, pixel reads, drawing one onto another, mirroring, fills.
#include "gfx/gfx.h"

#include <algorithm>
#include <cstring>

// The vector helpers below are internal and always inlined (and take vectors by
// reference), so how 32-byte vectors pass with and without AVX does not matter.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace {

// Pixels are blended in groups of eight (with AVX2) or four, then one by one.
// GCC and Clang lower these vector types to the target's SIMD registers (SSE2,
// AVX2, NEON), so there is one blend loop for every target.
typedef uint32_t TPix8 __attribute__((vector_size(32)));
typedef uint16_t TPix8x16 __attribute__((vector_size(32)));
typedef uint32_t TPix4 __attribute__((vector_size(16)));
typedef uint16_t TPix4x16 __attribute__((vector_size(16)));

// Each 32-bit pixel is worked on as two 16-bit lanes holding one channel each
// (blue and red, or green and alpha), so a channel times a weight (at most
// 255 * 255) never spills into its neighbour.
constexpr uint32_t kLaneMask = 0x00FF00FF;

// Per-16-bit-lane product of X and the lane weights W2 (both lanes of a pixel
// hold the same weight). The eight-pixel forms serve only the AVX2 loop, which
// other processors go without.
[[gnu::always_inline, maybe_unused]] inline TPix8 MulLanes(const TPix8& X, const TPix8& W2) {
    return (TPix8)((TPix8x16)X * (TPix8x16)W2);
}
[[gnu::always_inline]] inline TPix4 MulLanes(const TPix4& X, const TPix4& W2) {
    return (TPix4)((TPix4x16)X * (TPix4x16)W2);
}
[[gnu::always_inline]] inline uint32_t MulLanes(uint32_t X, uint32_t W2) {
    return X * (W2 & 0xFFFF);
}

// Per-lane X / 255 rounded to nearest (exact for X in 0..255 * 255), left in
// the high byte of each lane.
template <class V>
[[gnu::always_inline]] inline V Div255High(const V& X0) {
    const V X = X0 + 0x00800080;
    return (X + ((X >> 8) & kLaneMask)) & ~kLaneMask;
}

// S over D with weight A (0..255 in each pixel's low byte). Colour channels:
// (S * A + D * (255 - A)) / 255; forcing S's alpha to 255 makes the same sum
// give the compositing alpha A + DA * (255 - A) / 255.
template <class V>
[[gnu::always_inline]] inline V BlendLanes(const V& S0, const V& D, const V& A) {
    const V A2 = A | (A << 16);
    const V IA2 = kLaneMask - A2;
    const V S = S0 | 0xFF000000;
    const V RB = MulLanes(S & kLaneMask, A2) + MulLanes(D & kLaneMask, IA2);
    const V AG = MulLanes((S >> 8) & kLaneMask, A2) + MulLanes((D >> 8) & kLaneMask, IA2);
    return (Div255High(RB) >> 8) | Div255High(AG);
}

// The alphas of a group, gathered so that testing for all transparent or all
// opaque takes one comparison each: with AVX2 a byte shuffle puts the eight
// alpha bytes in one word; four pixels are ORed or ANDed two to a word.
constexpr uint64_t kAlphas = 0xFF000000FF000000;
[[gnu::always_inline, maybe_unused]] inline uint64_t AlphaBytes(const TPix8& S) {
    typedef uint8_t TBytes32 __attribute__((vector_size(32)));
    typedef uint8_t TBytes8 __attribute__((vector_size(8)));
    const TBytes8 Alphas = __builtin_shufflevector((TBytes32)S, (TBytes32)S, 3, 7, 11, 15, 19, 23, 27, 31);
    uint64_t Word;
    std::memcpy(&Word, &Alphas, sizeof Word);
    return Word;
}
[[gnu::always_inline, maybe_unused]] inline bool AllTransparent(const TPix8& S) {
    return AlphaBytes(S) == 0;
}
[[gnu::always_inline, maybe_unused]] inline bool AllOpaque(const TPix8& S) {
    return AlphaBytes(S) == ~uint64_t{0};
}

typedef uint64_t TPix4x64 __attribute__((vector_size(16)));
[[gnu::always_inline]] inline bool AllTransparent(const TPix4& S) {
    const TPix4x64 W = (TPix4x64)S;
    return ((W[0] | W[1]) & kAlphas) == 0;
}
[[gnu::always_inline]] inline bool AllOpaque(const TPix4& S) {
    const TPix4x64 W = (TPix4x64)S;
    return (W[0] & W[1] & kAlphas) == kAlphas;
}

[[gnu::always_inline]] inline bool AllTransparent(uint32_t S) {
    return (S >> 24) == 0;
}
[[gnu::always_inline]] inline bool AllOpaque(uint32_t S) {
    return (S >> 24) == 0xFF;
}

// Blends the sizeof(V) / 4 pixels at Src over those at Dst by Src's alpha,
// scaled by the master alpha when Scaled (M2 holds it in both lanes). A group
// that is all transparent is left alone and, unscaled, one that is all opaque
// is copied.
template <class V, bool Scaled>
[[gnu::always_inline]] inline void BlendGroup(const TColor32* Src, TColor32* Dst, uint32_t M2) {
    V S;
    std::memcpy(&S, Src, sizeof S);
    if (AllTransparent(S))
        return;
    if (!Scaled && AllOpaque(S)) {
        std::memcpy(Dst, &S, sizeof S);
        return;
    }
    V D;
    std::memcpy(&D, Dst, sizeof D);
    const V A = Scaled ? Div255High(MulLanes(S >> 24, V{} + M2)) >> 8 : S >> 24;
    D = BlendLanes(S, D, A);
    std::memcpy(Dst, &D, sizeof D);
}

// Blends a W x H block of source pixels (rows SStride apart) over one of
// destination pixels (rows DStride apart), each by its alpha scaled by
// Master: in groups of V, then of four pixels, then one by one.
template <class V, bool Scaled>
[[gnu::always_inline]] inline void BlendRectBy(const TColor32* S, int SStride, TColor32* D, int DStride, int W, int H,
                                               uint32_t Master) {
    constexpr int kCount = sizeof(V) / sizeof(TColor32);
    const uint32_t M2 = Master | (Master << 16);
    for (int Row = 0; Row < H; ++Row, S += SStride, D += DStride) {
        int I = 0;
        for (; I + kCount <= W; I += kCount)
            BlendGroup<V, Scaled>(S + I, D + I, M2);
        if (kCount > 4 && I + 4 <= W) {
            BlendGroup<TPix4, Scaled>(S + I, D + I, M2);
            I += 4;
        }
        for (; I < W; ++I)
            BlendGroup<uint32_t, Scaled>(S + I, D + I, M2);
    }
}

template <class V>
[[gnu::always_inline]] inline void BlendRectIn(const TColor32* S, int SStride, TColor32* D, int DStride, int W, int H,
                                               uint32_t Master) {
    if (Master == 255)
        BlendRectBy<V, false>(S, SStride, D, DStride, W, H, Master);
    else
        BlendRectBy<V, true>(S, SStride, D, DStride, W, H, Master);
}

#if defined(__x86_64__)
[[gnu::target("avx2")]] void BlendRectAvx2(const TColor32* S, int SStride, TColor32* D, int DStride, int W, int H,
                                           uint32_t Master) {
    BlendRectIn<TPix8>(S, SStride, D, DStride, W, H, Master);
}
#endif

// Eight pixels a group where the processor has AVX2 (asked once), four
// elsewhere: without AVX2 an eight-pixel vector is split badly.
void BlendRect(const TColor32* S, int SStride, TColor32* D, int DStride, int W, int H, uint32_t Master) {
#if defined(__x86_64__)
    static const bool HasAvx2 = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
    if (HasAvx2)
        return BlendRectAvx2(S, SStride, D, DStride, W, H, Master);
#endif
    BlendRectIn<TPix4>(S, SStride, D, DStride, W, H, Master);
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
    if (Width == Bmp.Width && Height == Bmp.Height && HasPixels(Bmp))
        return;
    Bmp.Width = Width;
    Bmp.Height = Height;
    Bmp.Pixels.assign(static_cast<size_t>(Width) * static_cast<size_t>(Height), 0);
}

void Assign(TBitmap32& Dst, const TBitmap32& Src) {
    if (&Dst == &Src)
        return;
    Dst.Width = Src.Width;
    Dst.Height = Src.Height;
    Dst.Pixels = Src.Pixels;
    Dst.DrawMode = Src.DrawMode;
    Dst.MasterAlpha = Src.MasterAlpha;
    Dst.OuterColor = Src.OuterColor;
}

TColor32 PixelAt(const TBitmap32& Bmp, int X, int Y) {
    if (!HasPixels(Bmp) || X < 0 || Y < 0 || X >= Bmp.Width || Y >= Bmp.Height)
        return Bmp.OuterColor;
    return Bmp.Pixels[static_cast<size_t>(Y) * Bmp.Width + X];
}

void DrawTo(const TBitmap32& Src, TBitmap32& Dst, int X, int Y) {
    if (!HasPixels(Src) || !HasPixels(Dst))
        return;
    if (Src.DrawMode == TDrawMode::dmBlend && Src.MasterAlpha == 0)
        return;
    // 64-bit so that far-away positions cannot overflow.
    const int64_t Left = std::max<int64_t>(X, 0), Top = std::max<int64_t>(Y, 0);
    const int64_t Right = std::min<int64_t>(int64_t{X} + Src.Width, Dst.Width);
    const int64_t Bottom = std::min<int64_t>(int64_t{Y} + Src.Height, Dst.Height);
    if (Left >= Right || Top >= Bottom)
        return;
    const int W = static_cast<int>(Right - Left), H = static_cast<int>(Bottom - Top);
    const TColor32* S = Src.Pixels.data() + (Top - Y) * Src.Width + (Left - X);
    TColor32* D = Dst.Pixels.data() + Top * Dst.Width + Left;
    if (Src.DrawMode == TDrawMode::dmBlend) {
        BlendRect(S, Src.Width, D, Dst.Width, W, H, Src.MasterAlpha);
        return;
    }
    // memmove: a bitmap may be drawn onto itself.
    for (int Row = 0; Row < H; ++Row, S += Src.Width, D += Dst.Width)
        std::memmove(D, S, W * sizeof(TColor32));
}

void FlipHorz(TBitmap32& Bmp) {
    if (!HasPixels(Bmp))
        return;
    for (int Y = 0; Y < Bmp.Height; ++Y) {
        auto Row = Bmp.Pixels.begin() + static_cast<ptrdiff_t>(Y) * Bmp.Width;
        std::reverse(Row, Row + Bmp.Width);
    }
}

void FillRect(TBitmap32& Bmp, int X1, int Y1, int X2, int Y2, TColor32 Color) {
    if (!HasPixels(Bmp))
        return;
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
    if (!HasPixels(Bmp) || Y < 0 || Y >= Bmp.Height)
        return;
    if (X2 < X1)
        std::swap(X1, X2);
    X1 = std::max(X1, 0);
    X2 = std::min(X2, Bmp.Width - 1);
    if (X1 > X2)
        return;
    auto Row = Bmp.Pixels.begin() + static_cast<ptrdiff_t>(Y) * Bmp.Width;
    std::fill(Row + X1, Row + X2 + 1, Color);
}
