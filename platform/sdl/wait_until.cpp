// Waiting for the next pass to the fraction of a millisecond.
#include <chrono>
#include <thread>

#include "platform/sdl/sdl_state.h"

namespace {

// A wait sleeps until this close to its end and spins the rest: a sleep ends
// up to about 0.1 ms late on an idle machine.
constexpr double SpinMs = 0.15;

} // namespace

void SdlWaitUntil(double AtMs) {
    const double SleepMs = AtMs - SpinMs - SdlNowMs();
    if (SleepMs > 0)
        std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(SleepMs));
    while (SdlNowMs() < AtMs) {
    }
}
