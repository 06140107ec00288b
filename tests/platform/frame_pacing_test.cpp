// Frame pacing on simulated displays: the game's own step timer on the
// headless virtual clock, passes that take a little time to draw, and a
// present that waits for the display's refresh when vsync is on.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "platform/display.h"
#include "platform/headless/headless.h"

namespace {

constexpr uint32_t FT = 16;       // ms, the game's step interval
constexpr double ReadMs = 0.3;    // from a pass's start to its step timer read
constexpr double MaxSpreadMs = 2; // how far a frame interval may stray from its period
constexpr int Passes = 600;

struct TSimDisplay {
    const char* Name;
    int ReportedHz;  // what the display says of itself; 0: unknown
    double RealHz;   // how often it really refreshes
    bool VsyncWaits; // a present with vsync waits for the next refresh
};

const TSimDisplay Displays[] = {
    {"60 Hz", 60, 60, true},
    {"59 Hz", 59, 59, true},
    {"75 Hz", 75, 75, true},
    {"120 Hz", 120, 120, true},
    {"144 Hz", 144, 144, true},
    {"unknown refresh", 0, 75, true},
    {"vsync that does not wait", 60, 60, false},
};

struct TRun {
    int Steps = 0;
    int PassesWithoutStep = 0;
    std::vector<double> FrameAt; // ms, when each pass's frame was presented
    double ElapsedMs = 0;
};

// The virtual clock in ms; the headless platform's ticks are its whole ms.
struct TClock {
    double Ms = 0;
    void AdvanceTo(double To) {
        PlatformSleep(static_cast<uint32_t>(std::floor(To) - std::floor(Ms)));
        Ms = To;
    }
};

// Runs Passes passes on Display. With Paced the next pass starts when
// NextPassAt says; without, as soon as the present returns (vsync alone).
// LongPass (when >= 0) takes 3 s to draw.
TRun RunPasses(const TSimDisplay& Display, bool Paced, int LongPass = -1) {
    HeadlessConfigure(THeadlessConfig{});
    const TPacing Pacing = Paced ? PacingFor(Display.ReportedHz, true) : TPacing{true, 0};
    const double RefreshMs = 1000.0 / Display.RealHz;
    TClock Clock;
    TTickTimer StepTimer{};
    StartTimer(StepTimer, FT);
    Clock.AdvanceTo(FT); // the first pass comes when the first step is due
    TRun R;
    for (int Pass = 0; Pass < Passes; ++Pass) {
        const double PassStart = Clock.Ms;
        Clock.AdvanceTo(Clock.Ms + ReadMs);
        if (TimerDue(StepTimer) != -1)
            ++R.Steps;
        else
            ++R.PassesWithoutStep;
        const double DrawMs = Pass == LongPass ? 3000 : 1 + (Pass * 7 % 10) * 0.15; // 1 to 2.35 ms
        Clock.AdvanceTo(Clock.Ms + DrawMs);
        if (Pacing.Vsync && Display.VsyncWaits)
            Clock.AdvanceTo(std::ceil(Clock.Ms / RefreshMs) * RefreshMs);
        R.FrameAt.push_back(Clock.Ms);
        if (Paced)
            Clock.AdvanceTo(NextPassAt(Pacing, PassStart, StepDueMs(StepTimer.DueTick, Clock.Ms), Clock.Ms));
    }
    R.ElapsedMs = Clock.Ms;
    return R;
}

TEST(FramePacing, VsyncOnlyAtAbout60Hz) {
    EXPECT_TRUE(PacingFor(60, true).Vsync);
    EXPECT_TRUE(PacingFor(59, true).Vsync);
    EXPECT_TRUE(PacingFor(61, true).Vsync);
    for (int Hz : {0, 30, 58, 62, 75, 120, 144, 240})
        EXPECT_FALSE(PacingFor(Hz, true).Vsync) << Hz;
    EXPECT_FALSE(PacingFor(60, false).Vsync) << "no vsync where the renderer has none";
    EXPECT_DOUBLE_EQ(PacingFor(144, true).PeriodMs, 1000.0 / 60);
    EXPECT_EQ(PacingFor(60, true).PeriodMs, 0) << "the refresh paces";
}

TEST(FramePacing, AStepOnEveryPassAndEvenFramesOnEveryDisplay) {
    for (const TSimDisplay& D : Displays) {
        SCOPED_TRACE(D.Name);
        const TRun R = RunPasses(D, true);
        EXPECT_EQ(R.PassesWithoutStep, 0);
        const TPacing Pacing = PacingFor(D.ReportedHz, true);
        const double PeriodMs = Pacing.Vsync && D.VsyncWaits ? 1000.0 / D.RealHz : 1000.0 / kPacedHz;
        for (size_t I = 1; I < R.FrameAt.size(); ++I)
            ASSERT_NEAR(R.FrameAt[I] - R.FrameAt[I - 1], PeriodMs, MaxSpreadMs) << "frame " << I;
        // Never more than a step each FT ms: about 60 steps a second.
        EXPECT_LE(R.Steps * 1000.0 / R.ElapsedMs, 1000.0 / FT);
        EXPECT_GE(R.Steps * 1000.0 / R.ElapsedMs, 58);
    }
}

TEST(FramePacing, VsyncAloneRunsAStepOnlyOnSomeRefreshes) {
    struct TCase {
        TSimDisplay Display;
        double StepsPerSecond; // a step on every second refresh, on every third
    };
    for (const TCase& C : {TCase{Displays[2], 37.5}, TCase{Displays[4], 48}}) {
        SCOPED_TRACE(C.Display.Name);
        const TRun R = RunPasses(C.Display, false);
        EXPECT_NEAR(R.Steps * 1000.0 / R.ElapsedMs, C.StepsPerSecond, 0.5);
        EXPECT_EQ(RunPasses(C.Display, true).PassesWithoutStep, 0) << "what the pacing prevents";
    }
}

TEST(FramePacing, ALongPassIsNotCaughtUp) {
    for (const TSimDisplay& D : {Displays[0], Displays[2]}) {
        SCOPED_TRACE(D.Name);
        constexpr int Long = 100;
        const TRun R = RunPasses(D, true, Long);
        EXPECT_EQ(R.PassesWithoutStep, 0);
        // The passes after it come at their usual spacing, not in a burst.
        for (size_t I = Long + 2; I < R.FrameAt.size(); ++I)
            ASSERT_GE(R.FrameAt[I] - R.FrameAt[I - 1], 1000.0 / kPacedHz - MaxSpreadMs) << "frame " << I;
        EXPECT_NEAR(R.ElapsedMs, FT + 3000 + (Passes - 1) * 1000.0 / kPacedHz, 50);
    }
}

TEST(FramePacing, StepDueOnTheTickClockAcrossItsWrap) {
    EXPECT_DOUBLE_EQ(StepDueMs(116, 100.4), 116);
    EXPECT_DOUBLE_EQ(StepDueMs(90, 100.4), 90) << "already due";
    const double NearWrap = 4294967290.5; // tick 2^32 - 6
    EXPECT_DOUBLE_EQ(StepDueMs(10, NearWrap), 4294967306.0);
}

} // namespace
