// Rounding of the gameplay's reals.
#include <cmath>

#include "gameplay/gameplay.h"

double RoundHalfEven(double Value) {
    // nearbyint follows the default rounding mode, which rounds halves to even.
    return std::nearbyint(Value) + 0.0;
}

int32_t PixelOf(double Value) {
    constexpr double kLimit = 268435456.0; // 2^28 px
    const double Rounded = std::nearbyint(Value);
    if (!(Rounded > -kLimit)) return static_cast<int32_t>(-kLimit); // also NaN
    if (Rounded > kLimit) return static_cast<int32_t>(kLimit);
    return static_cast<int32_t>(Rounded);
}
