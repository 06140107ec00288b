// Play through the whole program in orv-sim on a small level written by the
// test: the steps' numbers as the frame loop runs them, and a run that gives
// the same trace every time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/app/sim_fixture.h"
#include "tests/gameplay/play_fixture.h"

TEST(GameplayRun, TheFrameLoopPlaysTheStepsAsTheyAreWritten) {
    simtest::TDataDir Dir;
    Dir.Write("Levels/Small.zlv", simtest::SmallLevel());
    Dir.WriteList("Small.zlv", 300);
    const simtest::TRun Run = simtest::RunGame(Dir, {.Script = simtest::kWalkJumpScript, .Passes = 140});
    ASSERT_EQ(Run.Result.ExitCode, 0) << Run.Result.Error;
    const auto& Passes = Run.Passes;
    ASSERT_EQ(Passes.size(), 140u);

    // From the top of the view the player falls 1, 2, 3 ... px a step and
    // comes to rest 3 px into the floor.
    EXPECT_EQ(Passes[1].PlayerY, 1);
    EXPECT_EQ(Passes[2].PlayerY, 3);
    EXPECT_EQ(Passes[3].PlayerY, 6);
    EXPECT_EQ(Passes[17].PlayerY, 153);
    EXPECT_EQ(Passes[18].PlayerY, 171) << "18 px a step at most";
    EXPECT_EQ(Passes[39].PlayerY, kGroundY + 3 - 35);
    // Walking: 1, 2, 3, 4 px a step.
    EXPECT_EQ(Passes[40].PlayerX, 1);
    EXPECT_EQ(Passes[41].PlayerX, 3);
    EXPECT_EQ(Passes[42].PlayerX, 6);
    EXPECT_EQ(Passes[43].PlayerX, 10);
    EXPECT_EQ(Passes[44].PlayerX, 14);
    // Let go at pass 76, it slides to a stop under the box; the jump bumps it.
    EXPECT_EQ(Passes[89].PlayerX, Passes[88].PlayerX);
    EXPECT_EQ(Passes[90].PlayerY, kGroundY + 3 - 35 - 17);
    EXPECT_EQ(Passes[89].Score, 0u);
    int Bump = -1;
    for (int I = 90; I < 140 && Bump < 0; ++I)
        if (Passes[I].Score == 200)
            Bump = I;
    ASSERT_GT(Bump, 90) << "the box was not bumped";
    EXPECT_NE(Passes[Bump].Line.find("\"kind\":\"Mushroom\""), std::string::npos);
    EXPECT_EQ(Passes[Bump].PlayerState, 1);

    // The same script gives the same trace, line for line.
    const simtest::TRun Again = simtest::RunGame(Dir, {.Script = simtest::kWalkJumpScript, .Passes = 140});
    EXPECT_EQ(Again.Result.TraceLines, Run.Result.TraceLines);
}
