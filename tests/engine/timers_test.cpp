// Tick timers on the headless platform's virtual clock.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "platform/headless/headless.h"

namespace {

void StartClockAt(uint32_t Tick) {
    THeadlessConfig Config;
    Config.StartTick = Tick;
    HeadlessConfigure(Config);
}

TEST(EngineTimers, DueAtOrAfterItsTickAndReArmedFromThePoll) {
    struct Case {
        uint32_t Wait; // ms after StartTimer(100)
        int32_t Result;
        uint32_t NextDue; // ms after StartTimer
    } Cases[] = {
        {99, -1, 100},  // before due: nothing changes
        {100, 0, 200},  // exactly at due: not late
        {135, 35, 235}, // late: the next interval counts from the poll, no catch-up
        {1000, 900, 1100},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Wait);
        StartClockAt(5000);
        TTickTimer Timer{};
        StartTimer(Timer, 100);
        PlatformSleep(C.Wait);
        EXPECT_EQ(TimerDue(Timer), C.Result);
        EXPECT_EQ(Timer.DueTick, 5000 + C.NextDue);
        EXPECT_EQ(Timer.DueTick - Timer.StartTick, 100u);
    }
}

TEST(EngineTimers, ZeroIntervalAndNeverStartedTimersAreAlwaysDue) {
    StartClockAt(0);
    TTickTimer Zero{};
    EXPECT_EQ(TimerDue(Zero), 0);
    PlatformSleep(7);
    EXPECT_EQ(TimerDue(Zero), 7); // due again, 7 ms after the due tick it was re-armed with
    TTickTimer Started{};
    StartTimer(Started, 0);
    EXPECT_EQ(TimerDue(Started), 0);
    EXPECT_EQ(TimerDue(Started), 0);
}

TEST(EngineTimers, DueTickPastTheWrapIsDueAtOnce) {
    StartClockAt(0xFFFFFFF0u);
    TTickTimer Timer{};
    StartTimer(Timer, 0x20);
    EXPECT_EQ(Timer.DueTick, 0x10u);
    EXPECT_NE(TimerDue(Timer), -1); // the unsigned comparison finds it due
    EXPECT_EQ(Timer.StartTick, 0xFFFFFFF0u);
    EXPECT_EQ(Timer.DueTick, 0x10u); // the interval is kept across the wrap
}

} // namespace
