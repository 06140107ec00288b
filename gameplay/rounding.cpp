// Rounding of the gameplay's reals.
#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "gameplay/gameplay.h"

double RoundHalfEven(double Value) {
    // nearbyint follows the default rounding mode, which rounds halves to even.
    return std::nearbyint(Value) + 0.0;
}

int32_t PixelOf(double Value) {
    constexpr int32_t kLimit = 1 << 28; // px
    int32_t Result;
    if (!RoundToInt32(Value, Result)) return Value > 0 ? kLimit : -kLimit; // NaN goes left
    return std::clamp(Result, -kLimit, kLimit);
}
