// Counters that stop at their limits instead of wrapping.
#include "engine/engine.h"

#include <limits>

// Adds with the compiler's overflow check and yields a limit when the sum does not fit.
int32_t AddSaturated(int32_t Value, int32_t Delta) {
    int32_t Sum;
    if (!__builtin_add_overflow(Value, Delta, &Sum))
        return Sum;
    // Overflow only goes Delta's way, so its sign picks the limit.
    return Delta > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
}

uint32_t AddSaturated(uint32_t Value, uint32_t Delta) {
    uint32_t Sum;
    // An unsigned sum can only overflow upwards.
    return __builtin_add_overflow(Value, Delta, &Sum) ? std::numeric_limits<uint32_t>::max() : Sum;
}
