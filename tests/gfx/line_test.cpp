// Lines: the left-out end point, clipping that keeps the unclipped pixels, set and blend.
#include "gfx/gfx.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

constexpr TColor32 kInk = 0xFF00FF00;

// Rows of Bmp as text, '#' for pixels that are not 0.
std::string Picture(const TBitmap32& Bmp) {
    std::string S;
    for (int Y = 0; Y < Bmp.Height; ++Y) {
        for (int X = 0; X < Bmp.Width; ++X)
            S += PixelAt(Bmp, X, Y) ? '#' : '.';
        S += '\n';
    }
    return S;
}

} // namespace

TEST(GfxLine, FullHeightLineSetsEveryRowAndLeavesOutTheEnd) {
    TBitmap32 Bmp;
    SetSize(Bmp, 640, 480);
    LineSet(Bmp, 100, 0, 100, 480, kInk);
    for (int Y = 0; Y < 480; ++Y)
        ASSERT_EQ(PixelAt(Bmp, 100, Y), kInk) << Y;
    EXPECT_EQ(std::count(Bmp.Pixels.begin(), Bmp.Pixels.end(), kInk), 480);
}

TEST(GfxLine, ShortLinesByDirection) {
    struct Case {
        int X1, Y1, X2, Y2;
        const char* Want; // 5 x 3
    };
    const Case Cases[] = {
        {0, 1, 4, 1, ".....\n####.\n.....\n"}, {4, 1, 0, 1, ".....\n.####\n.....\n"},
        {0, 0, 4, 2, "#....\n.##..\n...#.\n"}, {4, 2, 0, 0, ".#...\n..##.\n....#\n"},
        {2, 2, 2, 0, ".....\n..#..\n..#..\n"}, {1, 1, 1, 1, ".....\n.....\n.....\n"}, // a line to itself has no pixel
    };
    for (const Case& C : Cases) {
        TBitmap32 Bmp;
        SetSize(Bmp, 5, 3);
        LineSet(Bmp, C.X1, C.Y1, C.X2, C.Y2, kInk);
        EXPECT_EQ(Picture(Bmp), C.Want) << C.X1 << "," << C.Y1 << " to " << C.X2 << "," << C.Y2;
    }
}

// A clipped line must set exactly the pixels the whole line has inside the bitmap.
TEST(GfxLine, ClippingKeepsTheUnclippedPixels) {
    constexpr int kBig = 300, kOff = 120, kW = 40, kH = 30;
    uint32_t Seed = 1;
    const auto Next = [&Seed](int Range) {
        Seed = Seed * 1664525u + 1013904223u;
        return static_cast<int>((Seed >> 8) % Range);
    };
    for (int N = 0; N < 400; ++N) {
        const int X1 = Next(kBig), Y1 = Next(kBig), X2 = Next(kBig), Y2 = Next(kBig);
        TBitmap32 Whole, Part;
        SetSize(Whole, kBig, kBig);
        SetSize(Part, kW, kH);
        LineSet(Whole, X1, Y1, X2, Y2, kInk);
        LineSet(Part, X1 - kOff, Y1 - kOff, X2 - kOff, Y2 - kOff, kInk);
        for (int Y = 0; Y < kH; ++Y)
            for (int X = 0; X < kW; ++X)
                ASSERT_EQ(PixelAt(Part, X, Y), PixelAt(Whole, X + kOff, Y + kOff))
                    << X1 << "," << Y1 << " to " << X2 << "," << Y2 << " at " << X << "," << Y;
    }
}

TEST(GfxLine, FarAwayEndPointsAreSafe) {
    TBitmap32 Bmp;
    SetSize(Bmp, 8, 8);
    LineSet(Bmp, INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, kInk); // through the bitmap
    EXPECT_EQ(std::count(Bmp.Pixels.begin(), Bmp.Pixels.end(), kInk), 8);
    LineSet(Bmp, INT32_MIN, 100, INT32_MAX, 100, 0xFF0000FF); // below it
    EXPECT_EQ(std::count(Bmp.Pixels.begin(), Bmp.Pixels.end(), kInk), 8);
}

TEST(GfxLine, SetCopiesTheColourAlphaAndAll) {
    TBitmap32 Bmp;
    SetSize(Bmp, 4, 1);
    std::fill(Bmp.Pixels.begin(), Bmp.Pixels.end(), 0xFF0000FF);
    LineSet(Bmp, 0, 0, 3, 0, 0x10203040);
    EXPECT_EQ(PixelAt(Bmp, 2, 0), 0x10203040u);
    EXPECT_EQ(PixelAt(Bmp, 3, 0), 0xFF0000FFu); // end point left out
}
