// Bitmaps: the blend formula, drawing with clipping by draw mode, mirroring, fills, copies.
#include "gfx/gfx.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Channel Shift of P.
int Ch(TColor32 P, int Shift) {
    // Shifts 0, 8 and 16 pick the colour channels and 24 the alpha; the mask drops the channels
    // above.
    return (P >> Shift) & 0xFF;
}

// The blend as a formula on reals, rounded to nearest.
TColor32 RefBlend(TColor32 S, TColor32 D, int A) {
    // Moves each colour channel from D towards S by A/255: from 100 to 200 with A = 128 gives
    // 150.2, so 150. The alpha of S is not used, since the caller passes the effective alpha as A.
    TColor32 Out = 0;
    for (int Shift : {0, 8, 16}) {
        const double V = Ch(D, Shift) + (Ch(S, Shift) - Ch(D, Shift)) * A / 255.0;
        Out |= static_cast<TColor32>(std::lround(V)) << Shift;
    }
    // The result's alpha is A plus what the destination's alpha keeps: A = 128 over an opaque
    // pixel gives 128 + 127 = 255, so opaque stays opaque.
    return Out | static_cast<TColor32>(std::lround(A + Ch(D, 24) * (255 - A) / 255.0)) << 24;
}

// Expected Dst pixel after drawing Src at (X, Y), pixel by pixel.
TColor32 RefDrawn(const TBitmap32& Src, const TBitmap32& Before, int X, int Y, int Px, int Py) {
    // Before has to be a copy from before the drawing, as a blended result depends on the old
    // pixel.
    const TColor32 D = PixelAt(Before, Px, Py);
    // Tested before the source is read, because PixelAt gives OuterColor outside a bitmap and that
    // must not end up in the expected picture.
    if (Px - X < 0 || Py - Y < 0 || Px - X >= Src.Width || Py - Y >= Src.Height)
        return D;
    const TColor32 S = PixelAt(Src, Px - X, Py - Y);
    if (Src.DrawMode == TDrawMode::dmOpaque)
        return S;
    // The pixel's alpha is scaled by MasterAlpha and rounded first, then the blend rounds again:
    // 128 with a master of 150 gives 75.3, so A is 75. Rounding only once at the end could differ
    // by one.
    const int A = static_cast<int>(std::lround((S >> 24) * Src.MasterAlpha / 255.0));
    return RefBlend(S, D, A);
}

// Deterministic pixels with alpha runs of 0 and 255 (the fast paths) and partial values.
void FillPattern(TBitmap32& Bmp, uint32_t Seed) {
    for (size_t I = 0; I < Bmp.Pixels.size(); ++I) {
        // Unsigned arithmetic wraps around, so a seed gives the same pixels on every run.
        Seed = Seed * 1664525u + 1013904223u;
        // Pixels 0 to 15 get alpha 0, 16 to 31 get 255, 32 to 47 vary, and then it repeats. The
        // runs ignore row ends, so in a picture 15 px wide they shift by one pixel from row to
        // row.
        const uint32_t Run = (I / 16) % 3;
        const uint32_t A = Run == 0 ? 0 : Run == 1 ? 255 : (Seed >> 24);
        Bmp.Pixels[I] = (A << 24) | (Seed >> 8 & 0xFFFFFF);
    }
}

} // namespace

TEST(GfxBlend, MatchesTheRoundedFormulaForEveryValue) {
    for (int A = 0; A < 256; ++A)
        for (int S = 0; S < 256; ++S)
            for (int D = 0; D < 256; ++D) {
                // Source alpha must not matter; the destination's own alpha blends toward A.
                const TColor32 Src = 0x5A000000u | S << 16 | (255 - S) << 8 | S;
                // One channel holds 255 - D where the others hold D, and Src is built the same
                // way. So one call blends both up and down: with S = 200 and D = 50 two channels
                // rise from 50 to 200 while the middle one falls from 205 to 55.
                const TColor32 Dst = static_cast<TColor32>(D) << 24 | D << 16 | (255 - D) << 8 | D;
                const TColor32 Got = BlendColor(Src, Dst, static_cast<uint8_t>(A));
                // A plain comparison keeps nearly 17 million combinations quick, and FAIL leaves
                // the test at the first mismatch instead of reporting thousands.
                if (Got != RefBlend(Src, Dst, A))
                    FAIL() << std::hex << "A=" << A << " S=" << S << " D=" << D << " got " << Got << " want "
                           << RefBlend(Src, Dst, A);
            }
}

TEST(GfxDrawTo, ClipsAtEveryEdgeInEveryMode) {
    struct Mode {
        TDrawMode DrawMode;
        uint8_t MasterAlpha;
    };
    // Opaque drawing must ignore MasterAlpha, so 10 has to give the same as 255. In blend mode a
    // master of 0 makes every source pixel invisible.
    const Mode Modes[] = {{TDrawMode::dmOpaque, 255},
                          {TDrawMode::dmOpaque, 10},
                          {TDrawMode::dmBlend, 255},
                          {TDrawMode::dmBlend, 150},
                          {TDrawMode::dmBlend, 0}};
    // Rows of 15 pixels go through the groups of eight, of four and single
    // pixels; clipping cuts them anywhere.
    const int Places[][2] = {{0, 0},   {5, 2},  {-4, 1}, {9, 1}, {2, -2},  {2, 5},  {-5, -2}, {9, 5},
                             {-15, 0}, {20, 0}, {0, -3}, {0, 7}, {-2, -1}, {-7, 4}, {-100, 3}};
    TBitmap32 Src;
    // 15 is 8 + 4 + 3, so an unclipped row uses each group size. The 45 pixels hold 16
    // transparent, 16 opaque and 13 with varying alpha.
    SetSize(Src, 15, 3);
    FillPattern(Src, 7);
    for (const Mode& M : Modes)
        for (const auto& P : Places) {
            SCOPED_TRACE(testing::Message() << "mode " << int(M.DrawMode) << " master " << int(M.MasterAlpha) << " at "
                                            << P[0] << "," << P[1]);
            Src.DrawMode = M.DrawMode;
            Src.MasterAlpha = M.MasterAlpha;
            TBitmap32 Dst;
            SetSize(Dst, 20, 7);
            // The target is filled anew with the same seed for each place, so one drawing does not
            // influence the next.
            FillPattern(Dst, 99);
            // DrawTo changes Dst, so the expected pixels are worked out from this copy.
            const TBitmap32 Before = Dst;
            DrawTo(Src, Dst, P[0], P[1]);
            for (int Y = 0; Y < Dst.Height; ++Y)
                for (int X = 0; X < Dst.Width; ++X)
                    ASSERT_EQ(PixelAt(Dst, X, Y), RefDrawn(Src, Before, P[0], P[1], X, Y)) << X << "," << Y;
        }
}

TEST(GfxDrawTo, EmptyOrFarAwaySourceChangesNothing) {
    TBitmap32 Dst;
    SetSize(Dst, 4, 4);
    FillPattern(Dst, 3);
    const auto Before = Dst.Pixels;
    TBitmap32 Src;
    DrawTo(Src, Dst, 0, 0); // zero-sized
    // The new pixels are 0 and a fresh bitmap draws opaquely, so a wrongly placed source would
    // overwrite pattern pixels with zeros and be noticed.
    SetSize(Src, 2, 2);
    // Adding the width of 2 to this position does not fit in an int, so the clipping has to manage
    // without overflowing. The smallest int is the same trap on the other side, as it cannot be
    // negated.
    DrawTo(Src, Dst, INT32_MAX, INT32_MAX);
    DrawTo(Src, Dst, INT32_MIN, INT32_MIN);
    EXPECT_EQ(Dst.Pixels, Before);
}

TEST(GfxFlipHorz, MirrorsEachRow) {
    TBitmap32 Bmp;
    SetSize(Bmp, 3, 2);
    // Two rows show that each is mirrored on its own; reversing the whole buffer would give 6, 5,
    // 4, 3, 2, 1. The odd width leaves the middle pixel in place, and the width of 4 below has no
    // middle.
    Bmp.Pixels = {1, 2, 3, 4, 5, 6};
    FlipHorz(Bmp);
    EXPECT_EQ(Bmp.Pixels, (std::vector<TColor32>{3, 2, 1, 6, 5, 4}));
    SetSize(Bmp, 4, 1);
    Bmp.Pixels = {1, 2, 3, 4};
    FlipHorz(Bmp);
    EXPECT_EQ(Bmp.Pixels, (std::vector<TColor32>{4, 3, 2, 1}));
}

TEST(GfxFill, FillRectAndHorzLineAreClipped) {
    struct Case {
        // The two differ at the far end: FillRect leaves out X2 and Y2, so 1 to 3 fills two
        // pixels, while HorzLine includes X2 and fills three. Y2 is not used for a line.
        bool Line; // HorzLine(X1, Y1, X2) or FillRect(X1, Y1, X2, Y2)
        int X1, Y1, X2, Y2;
        // The three literals of a case join into one string of 15 characters, row after row, in
        // the same order as Pixels.
        const char* Want; // 5 x 3, '#' filled
    };
    const Case Cases[] = {
        {false, 1, 1, 3, 2,
         "....."
         ".##.."
         "....."},
        {false, -3, -3, 2, 9,
         "##..."
         "##..."
         "##..."},
        {false, 3, 0, 99, 1,
         "...##"
         "....."
         "....."},
        {false, 2, 2, 2, 3,
         "....."
         "....."
         "....."}, // empty
        {false, 4, 2, 1, 0,
         "....."
         "....."
         "....."}, // reversed: empty
        {true, 1, 0, 3, 0,
         ".###."
         "....."
         "....."}, // both ends included
        {true, 3, 2, 1, 0,
         "....."
         "....."
         ".###."}, // ends in either order
        {true, -9, 1, 99, 0,
         "....."
         "#####"
         "....."},
        {true, 0, 3, 4, 0,
         "....."
         "....."
         "....."}, // row below
        {true, 0, -1, 4, 0,
         "....."
         "....."
         "....."}, // row above
        {true, 5, 1, 9, 0,
         "....."
         "....."
         "....."},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.Line << " " << C.X1 << "," << C.Y1 << "," << C.X2 << "," << C.Y2);
        TBitmap32 Bmp;
        SetSize(Bmp, 5, 3);
        if (C.Line)
            HorzLine(Bmp, C.X1, C.Y1, C.X2, 0xFF102030);
        else
            FillRect(Bmp, C.X1, C.Y1, C.X2, C.Y2, 0xFF102030);
        // SetSize leaves the pixels at 0 and the fill colour is not 0, so a nonzero pixel is a
        // filled one.
        std::string Got;
        for (TColor32 P : Bmp.Pixels)
            Got += P ? '#' : '.';
        EXPECT_EQ(Got, C.Want);
    }
}

TEST(GfxBitmap, AssignCopiesAllButTheFont) {
    TBitmap32 Src;
    SetSize(Src, 2, 3);
    FillPattern(Src, 5);
    // DrawMode and MasterAlpha get values other than a new bitmap's opaque and 255; otherwise a
    // field that was not copied would go unnoticed.
    Src.DrawMode = TDrawMode::dmBlend;
    Src.MasterAlpha = 77;
    Src.OuterColor = 0x11223344;
    Src.Font = std::make_shared<TFont>();
    TBitmap32 Dst;
    // A second owner of the target's font, kept so that the last check can tell it from the
    // source's. It compares the pointers, not the fonts' contents.
    auto DstFont = std::make_shared<TFont>();
    Dst.Font = DstFont;
    Assign(Dst, Src);
    EXPECT_EQ(Dst.Width, 2);
    EXPECT_EQ(Dst.Height, 3);
    EXPECT_EQ(Dst.Pixels, Src.Pixels);
    EXPECT_EQ(Dst.DrawMode, TDrawMode::dmBlend);
    EXPECT_EQ(Dst.MasterAlpha, 77);
    EXPECT_EQ(Dst.OuterColor, 0x11223344u);
    EXPECT_EQ(Dst.Font, DstFont);
}

TEST(GfxBitmap, SizeAndPixelReads) {
    TBitmap32 Bmp;
    EXPECT_EQ(Bmp.DrawMode, TDrawMode::dmOpaque);
    EXPECT_EQ(Bmp.MasterAlpha, 255);
    SetSize(Bmp, 3, 2);
    EXPECT_EQ(Bmp.Pixels, std::vector<TColor32>(6, 0));
    // Index 5 is row 1, column 2 in a bitmap 3 px wide, which is read back as (2, 1).
    Bmp.Pixels[5] = 42;
    SetSize(Bmp, 3, 2); // same size keeps the pixels
    EXPECT_EQ(PixelAt(Bmp, 2, 1), 42u);
    Bmp.OuterColor = 0xDEADBEEF;
    // One step outside on each of the four sides: columns -1 and 3, rows -1 and 2.
    for (auto [X, Y] : {std::pair{-1, 0}, {3, 0}, {0, -1}, {0, 2}})
        EXPECT_EQ(PixelAt(Bmp, X, Y), 0xDEADBEEF);
    SetSize(Bmp, 2, 2);
    // A real change of size clears the pixels to 0; OuterColor is only for reads outside and does
    // not fill them.
    EXPECT_EQ(Bmp.Pixels, std::vector<TColor32>(4, 0));
    // A negative width is taken as 0, which leaves no pixels whatever the height.
    SetSize(Bmp, -1, 5);
    EXPECT_EQ(Bmp.Width, 0);
    EXPECT_TRUE(Bmp.Pixels.empty());
}
