// Tick timers: every pace of the game (steps, animation frames, the countdown,
// the fire-ball interval) is a timer polled with TimerDue.
#include "engine/engine.h"

#include "platform/platform.h"

void StartTimer(TTickTimer& Timer, uint32_t IntervalMs) {
    const uint32_t Now = PlatformTick();
    Timer.StartTick = Now;
    Timer.DueTick = Now + IntervalMs; // wraps modulo 2^32
}

// A late poll re-arms from now, so a timer never catches up on missed intervals.
// Near the wrap of the tick count DueTick may be small while Now is large; the
// plain unsigned comparison then reports the timer due at once, as intended.
int32_t TimerDue(TTickTimer& Timer) {
    const uint32_t Now = PlatformTick();
    if (Now < Timer.DueTick)
        return -1;
    const uint32_t Late = Now - Timer.DueTick;
    const uint32_t Interval = Timer.DueTick - Timer.StartTick;
    Timer.StartTick = Now;
    Timer.DueTick = Now + Interval;
    // Callers only compare with -1; keep a huge lateness from looking like it.
    return static_cast<int32_t>(std::min<uint32_t>(Late, INT32_MAX));
}
