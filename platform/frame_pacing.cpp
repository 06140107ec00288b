// When passes that show frames may start, so that each runs a game step
// whatever the display's refresh.
#include <algorithm>
#include <cmath>

#include "platform/display.h"

TPacing PacingFor(int RefreshHz, bool VsyncOffered) {
    if (VsyncOffered && RefreshHz >= kVsyncLowestHz && RefreshHz <= kVsyncHighestHz)
        return {true, 0};
    return {false, 1000.0 / kPacedHz};
}

double NextPassAt(const TPacing& Pacing, double PassStartMs, double StepDueMs, double NowMs) {
    return std::max({NowMs, PassStartMs + Pacing.PeriodMs, StepDueMs});
}

double StepDueMs(uint32_t DueTick, double NowMs) {
    const double NowTick = std::floor(NowMs);
    // A due tick behind the count (or just past its wrap) is as far back as
    // the signed difference says.
    return NowTick + static_cast<int32_t>(DueTick - static_cast<uint32_t>(static_cast<uint64_t>(NowTick)));
}
