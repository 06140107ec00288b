// Enemies touching the player through orv-sim: each touch takes its life in
// the step it happens, so two at once take two; the step's one-second pauses
// stop at three seconds however many enemies are stacked on the player.
#include "tests/app/sim_fixture.h"

namespace {

using namespace simtest;

// The player's start on a floor with Count enemy starts stacked to its right:
// they walk into the player standing there, all in the same step.
std::string StackedEnemiesLevel(int Count) {
    std::vector<TLevelObject> Objects = {Obj("PlayerStart", 0, 340, 35, 70, 0)};
    Objects.back().DrawOrder = 3;
    for (int I = 0; I < 20; ++I)
        Objects.push_back(Obj("Ground", 35.0 * I, kGroundY, 35, 35, 1));
    for (int I = 0; I < Count; ++I)
        Objects.push_back(Obj("Enemy1", 200, kGroundY - 35, 35, 35, 100));
    return FileBytes(Indexed(std::move(Objects)));
}

struct TStackCase {
    const char* Name;
    int Enemies;
    int32_t LivesBefore;
    int32_t LivesAfter;
    uint32_t PauseMs;    // slept after the touching step
    const char* Message; // the lives screen's text; nullptr: none
    int32_t ModeAfter;   // the mode the lives screen hands over to
};

TEST(EnemyTouches, EachTakesALifeAndTheStepsPausesStopAtThreeSeconds) {
    const TStackCase Cases[] = {
        {"two, three lives", 2, 3, 1, 2000, "\"You Have 1 Life Remaining\"", gmPlaying},
        {"two, one life", 2, 1, -1, 2000, nullptr, gmMenu},
        {"twenty, three lives", 20, 3, -17, 3000, nullptr, gmMenu},
    };
    for (const TStackCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TDataDir Dir;
        Dir.Write("Levels/Stack.zlv", StackedEnemiesLevel(C.Enemies));
        Dir.WriteList("Stack.zlv", 300);
        const TRun R =
            RunGame(Dir, {.Script = "0 key down 13\n1 key up 13\n", .Passes = 150, .Poke = [&](int Pass, TfOrv& App) {
                              if (Pass == 1)
                                  App.Game.Numbers.Lives = C.LivesBefore;
                          }});
        ASSERT_EQ(R.Result.ExitCode, 0) << R.Result.Error;
        int Touch = -1;
        for (size_t I = 0; I < R.Passes.size() && Touch < 0; ++I)
            if (R.Passes[I].Mode == gmLivesScreen)
                Touch = static_cast<int>(I);
        ASSERT_GT(Touch, 1) << "the enemies never reached the player";
        EXPECT_EQ(R.Passes[Touch].Lives, C.LivesAfter);
        const std::string& Step = R.Passes[Touch].Line;
        EXPECT_NE(Step.find("{\"kind\":\"sleep\",\"detail\":" + std::to_string(C.PauseMs) + "}"), std::string::npos);
        EXPECT_EQ(Step.find("\"sleep\""), Step.rfind("\"sleep\"")) << "one pause after the touching step";
        const TPass& Screen = R.Passes[Touch + 1];
        EXPECT_EQ(Screen.Line.find("\"kind\":\"text\"") != std::string::npos, C.Message != nullptr);
        if (C.Message) {
            EXPECT_EQ(R.PassesWith("text", C.Message), std::vector<int>{Touch + 1});
        }
        EXPECT_EQ(Screen.Mode, C.ModeAfter);
    }
}

} // namespace
