// Rounding of reals: halves to even, and pixels clamped far outside any bitmap.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "gfx/gfx.h"

namespace {

TEST(GfxRounding, HalvesToEvenAndPixelsWithinTwoToThe28) {
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double Inf = std::numeric_limits<double>::infinity();
    constexpr int32_t Far = 1 << 28;
    struct Case {
        double Value;
        double Rounded;
        int32_t Pixel;
    } Cases[] = {
        {2.5, 2, 2},     {3.5, 4, 4},         {-2.5, -2, -2},         {-0.4, 0, 0},
        {0.5, 0, 0},     {1e300, 1e300, Far}, {-1e300, -1e300, -Far}, {2147483647.4, 2147483647, Far},
        {Inf, Inf, Far}, {-Inf, -Inf, -Far},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Value);
        EXPECT_EQ(RoundHalfEven(C.Value), C.Rounded);
        EXPECT_EQ(PixelOf(C.Value), C.Pixel);
    }
    EXPECT_FALSE(std::signbit(RoundHalfEven(-0.4))); // zero comes out as +0
    EXPECT_TRUE(std::isnan(RoundHalfEven(NaN)));
    EXPECT_EQ(PixelOf(NaN), -Far); // never drawn
}

} // namespace
