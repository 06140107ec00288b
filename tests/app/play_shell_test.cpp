// The shell around play through orv-sim: a new game, lost lives and the lives
// screen, restarts, switching away from full screen, a level that cannot load.
#include "tests/app/sim_fixture.h"

namespace {

using namespace simtest;

// New Game at once (Return held while the menu comes up), released after.
constexpr const char* kNewGame = "0 key down 13\n1 key up 13\n";

int FirstPass(const TRun& R, const std::function<bool(const TPass&)>& Pred, int From = 0) {
    for (size_t I = static_cast<size_t>(From); I < R.Passes.size(); ++I)
        if (Pred(R.Passes[I]))
            return static_cast<int>(I);
    return -1;
}

TEST(NewGame, HudShowsTheLevelsTimeLimit) {
    TDataDir Dir;
    Dir.WriteList("Level1.zlv", 77);
    const TRun R = RunGame(Dir, {.Script = kNewGame, .Passes = 4});
    ASSERT_EQ(R.Passes.size(), 4u);
    EXPECT_EQ(R.Passes[0].Mode, gmPlaying);
    EXPECT_TRUE(R.Passes[1].StepRan);
    EXPECT_EQ(R.Passes[1].Hud, "Score: 0 Spirits: 0 Time: 77");
    EXPECT_EQ(R.Passes[1].Lives, 3);
}

// A level with no ground: the player falls out of the view again and again.
// The lives screen shows its three messages, each restart takes one second
// off at once (the time timer ran on through the screen), the score survives
// lost lives, and the game ends on the title menu with the score at 0.
TEST(LivesScreen, ThreeLostLivesThenTitleMenu) {
    TDataDir Dir;
    Dir.WriteList("Pit.zlv", 50);
    Dir.WriteGroundlessLevel("Levels/Pit.zlv");
    const TRun R = RunGame(Dir, {.Script = kNewGame, .Passes = 300, .Poke = [](int Pass, TfOrv& App) {
                                     if (Pass == 3)
                                         App.Game.Numbers.Score = 500;
                                 }});
    const std::vector<int> Screens2 = R.PassesWith("text", "\"You Have 2 Lives Remaining\"");
    const std::vector<int> Screens1 = R.PassesWith("text", "\"You Have 1 Life Remaining\"");
    const std::vector<int> Screens0 = R.PassesWith("text", "\"You Have Perished!\"");
    ASSERT_EQ(Screens2.size(), 1u);
    ASSERT_EQ(Screens1.size(), 1u);
    ASSERT_EQ(Screens0.size(), 1u);
    ASSERT_LT(Screens2[0], Screens1[0]);
    ASSERT_LT(Screens1[0], Screens0[0]);

    for (int Screen : {Screens2[0], Screens1[0]}) {
        SCOPED_TRACE(Screen);
        EXPECT_EQ(R.Passes[Screen].Mode, gmPlaying);
        EXPECT_EQ(R.Passes[Screen].Score, 500u);
        const int Restart = FirstPass(
            R, [](const TPass& P) { return P.StepRan; }, Screen + 1);
        ASSERT_GT(Restart, Screen);
        EXPECT_EQ(R.Passes[Restart].Time, 49);
    }
    const TPass& GameOver = R.Passes[Screens0[0]];
    EXPECT_EQ(GameOver.Mode, gmMenu);
    EXPECT_EQ(GameOver.Score, 0u);
    EXPECT_EQ(GameOver.Lives, 0);
    // The next pass is the title menu's entry: splash, title music.
    const TPass& Menu = R.Passes[Screens0[0] + 1];
    EXPECT_EQ(Menu.Mode, gmMenu);
    EXPECT_NE(Menu.Line.find("{\"kind\":\"sleep\",\"detail\":3000}"), std::string::npos);
    EXPECT_NE(Menu.Line.find("Audio/Intro.mp3"), std::string::npos);
    // Restarts replace their layers instead of piling them up.
    EXPECT_EQ(R.Passes[Screens1[0] + 2].Layers, R.Passes[Screens2[0] + 2].Layers);
}

TEST(LivesScreen, ScreenAfterTwoLivesLostInOneStepHasNoMessage) {
    TDataDir Dir;
    const TRun R = RunGame(Dir, {.Script = kNewGame, .Passes = 5, .Poke = [](int Pass, TfOrv& App) {
                                     if (Pass == 2) {
                                         App.Game.Numbers.Lives = -1;
                                         App.Game.Mode = gmLivesScreen;
                                     }
                                 }});
    ASSERT_EQ(R.Passes.size(), 5u);
    EXPECT_TRUE(R.PassesMentioning("\"kind\":\"text\"").empty());
    EXPECT_EQ(R.PassesWith("sleep", "3000"), (std::vector<int>{0, 3, 4})); // screen, then the menu's splash
    EXPECT_EQ(R.Passes[3].Mode, gmMenu);
}

// Switching away from the full-screen game: nothing is stepped or drawn and
// the level time stands; on return the output is rebuilt with the title music.
TEST(FocusLost, GameStandsStillAndTitleMusicRestartsOnReturn) {
    TDataDir Dir;
    const TRun R =
        RunGame(Dir, {.Script = std::string(kNewGame) + "10 focus lost\n40 focus back\n", .Passes = 45, .PassMs = 100});
    ASSERT_EQ(R.Passes.size(), 45u);
    const int32_t TimeBefore = R.Passes[9].Time;
    for (int Pass = 10; Pass < 40; ++Pass) {
        SCOPED_TRACE(Pass);
        EXPECT_FALSE(R.Passes[Pass].StepRan);
        EXPECT_EQ(R.Passes[Pass].Time, TimeBefore);
        EXPECT_EQ(R.Passes[Pass].Line.find("\"events\":[]"), R.Passes[Pass].Line.find("\"events\":"));
    }
    EXPECT_TRUE(R.Passes[40].StepRan);
    EXPECT_EQ(R.Passes[40].Time, TimeBefore - 1); // one late tick, no catch-up
    EXPECT_EQ(R.PassesWith("fullscreen", "\"left\""), (std::vector<int>{40}));
    EXPECT_EQ(R.PassesMentioning("\"event\":\"started\",\"file\":\"Audio/Intro.mp3\""), (std::vector<int>{0, 40}));
    EXPECT_EQ(R.Passes[44].Mode, gmPlaying);
}

// The menu's set-up brings up full screen even while another window is active.
TEST(FocusLost, MenuSetUpRunsWithoutTheFocus) {
    TDataDir Dir;
    const TRun R = RunGame(Dir, {.Script = "0 focus lost\n5 focus back\n", .Passes = 7});
    EXPECT_EQ(R.PassesWith("sleep", "3000"), (std::vector<int>{0}));
    EXPECT_EQ(R.PassesWith("fullscreen", "\"entered\""), (std::vector<int>{0, 5}));
}

// A level file that cannot be read: the error box says why, and New Game
// returns to the title menu instead of playing an empty level.
TEST(LevelStart, UnreadableLevelReturnsToTheMenu) {
    TDataDir Dir;
    Dir.WriteList("Broken.zlv", 300);
    fs::create_directory(Dir.Root / "Levels" / "Broken.zlv"); // neither readable nor creatable
    const TRun R = RunGame(Dir, {.Script = "1 key down 13\n2 key up 13", .Passes = 5});
    ASSERT_EQ(R.Result.ExitCode, 0);
    ASSERT_EQ(R.Passes.size(), 5u);
    EXPECT_EQ(R.PassesMentioning("\"kind\":\"msgbox\"").size(), 2u); // set-up, then the level start
    EXPECT_EQ(R.PassesWith("level", "{\"file\":\"Levels\\\\Broken.zlv\",\"loaded\":false}"), (std::vector<int>{2}));
    EXPECT_FALSE(R.Passes[2].StepRan && R.Passes[2].Mode == gmPlaying);
    EXPECT_EQ(R.Passes[3].Mode, gmMenu);
    EXPECT_EQ(R.PassesWith("sleep", "3000"), (std::vector<int>{0, 3}));
}

} // namespace
