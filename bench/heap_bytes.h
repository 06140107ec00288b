// The heap's bytes in use, for the benchmarks that weigh what a level holds.
#pragma once

#include <malloc.h>

#include <cstddef>

// Bytes handed out by malloc and not freed, small blocks and mapped ones.
inline size_t HeapBytesInUse() {
    const struct mallinfo2 Info = mallinfo2();
    return Info.uordblks + Info.hblkhd;
}
