// Rounding of reals to whole numbers and pixels.
#include "gfx/gfx.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kFarAway = 1 << 28; // px, beyond any bitmap

} // namespace

double RoundHalfEven(double Value) {
    // nearbyint follows the default rounding mode, which rounds halves to even.
    return std::nearbyint(Value) + 0.0;
}

int32_t PixelOf(double Value) {
    if (std::isnan(Value))
        return static_cast<int32_t>(-kFarAway);
    return static_cast<int32_t>(std::clamp(RoundHalfEven(Value), -kFarAway, kFarAway));
}
