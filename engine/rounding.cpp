// Real-to-integer conversion for positions read from level files, which may
// hold any double.
#include "engine/engine.h"

#include <cmath>

bool RoundToInt32(double Value, int32_t& Result) {
    if (!std::isfinite(Value))
        return false;
    const double Rounded = std::nearbyint(Value); // halves to even
    Result = Rounded <= INT32_MIN ? INT32_MIN : Rounded >= INT32_MAX ? INT32_MAX : static_cast<int32_t>(Rounded);
    return true;
}
