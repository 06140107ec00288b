// Pause: P in play stops the game where it stands (no game step, no timer,
// no key handling) and shows the pause menu until P comes again; a game
// controller's Start does the same during play but not on the menu.
#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "tests/app/sim_fixture.h"

namespace {

using namespace simtest;

constexpr int kP = 80;

class Pause : public testing::Test {
protected:
    void SetUp() override {
        Dir.Write("Levels/Small.zlv", SmallLevel());
        Dir.WriteList("Small.zlv", 300);
    }
    TDataDir Dir;
};

// Walking right from pass 40 (kWalkJumpScript); P at 50, again at 80 (held
// for two passes each, as a player's press lasts several frames).
TEST_F(Pause, PlayStandsStillUntilPAgain) {
    const std::string Script =
        std::string(kWalkJumpScript) + "50 key down 80\n52 key up 80\n80 key down 80\n82 key up 80\n";
    // The top-left corner of the light edge round the menu's highlighted
    // first row, as presented.
    constexpr int kEdgeLeft = (640 - 560) / 2 - 3, kEdgeTop = 120 - 3;
    std::vector<bool> BoxShown;
    const TRun R = RunGame(Dir, {.Script = Script, .Passes = 140, .Poke = [&](int, TfOrv&) {
                                     const TBitmap32* F = HeadlessLastImage();
                                     BoxShown.push_back(F && F->Pixels[kEdgeTop * 640 + kEdgeLeft] == 0xFFFFE080);
                                 }});
    ASSERT_EQ(R.Result.ExitCode, 0) << R.Result.Error;
    EXPECT_EQ(R.PassesWith("pause", "\"on\""), std::vector<int>{50});
    EXPECT_EQ(R.PassesWith("pause", "\"off\""), std::vector<int>{80});
    const TPass& Before = R.Passes[49];
    for (int Pass = 50; Pass < 80; ++Pass) {
        SCOPED_TRACE(Pass);
        const TPass& P = R.Passes[Pass];
        EXPECT_FALSE(P.StepRan);
        EXPECT_EQ(P.PlayerX, Before.PlayerX) << "Right is held, yet nothing moves";
        EXPECT_EQ(P.PlayerY, Before.PlayerY);
        EXPECT_EQ(P.Time, Before.Time) << "the level's time stands still";
        EXPECT_EQ(P.Mode, gmPlaying);
        EXPECT_TRUE(BoxShown[Pass]) << "the menu is shown";
    }
    EXPECT_FALSE(BoxShown[49]);
    EXPECT_FALSE(BoxShown[80]) << "gone with the first frame after";
    // Going on: steps run and the held Right moves the player again.
    EXPECT_TRUE(R.Passes[81].StepRan);
    EXPECT_GT(R.Passes[85].PlayerX, Before.PlayerX);
}

// Without the pause, the same passes run as they always did: P pressed on the
// menu or in the editor does nothing, and the trace equals a run without it.
TEST_F(Pause, PElsewhereChangesNothing) {
    const TRun Plain = RunGame(Dir, {.Script = "3 key down 40\n4 key up 40\n", .Passes = 12});
    const TRun WithP =
        RunGame(Dir, {.Script = "3 key down 40\n4 key up 40\n6 key down 80\n8 key up 80\n", .Passes = 12});
    EXPECT_EQ(WithP.Result.TraceLines, Plain.Result.TraceLines);
}

// A controller's Start chooses New Game on the menu without pausing the game
// it starts, then pauses and goes on during play.
TEST_F(Pause, ControllerStartIsReturnOnTheMenuAndPauseInPlay) {
    const auto Start = [](int Pass) { return Pass <= 2 || (Pass >= 40 && Pass <= 42) || (Pass >= 60 && Pass <= 61); };
    const TRun R = RunGame(Dir, {.Passes = 80, .Poke = [&](int Pass, TfOrv&) {
                                     TPadState Pad;
                                     Pad.Start = Start(Pass + 1);
                                     HeadlessSetPad(Pad);
                                 }});
    ASSERT_EQ(R.Result.ExitCode, 0) << R.Result.Error;
    HeadlessSetPad({});
    EXPECT_EQ(R.Passes[5].Mode, gmPlaying) << "Start chose New Game";
    EXPECT_EQ(R.PassesWith("pause", "\"on\""), std::vector<int>{40});
    EXPECT_EQ(R.PassesWith("pause", "\"off\""), std::vector<int>{60});
}

} // namespace
