// The title menu through orv-sim: the splash, the arrow keys pass by pass,
// Return on each entry, the sparks' box.
#include "tests/app/sim_fixture.h"

namespace {

using namespace simtest;

// Gives the menu entry after each pass, in pass order, so comparing it with an expected list also
// checks how many passes ran.
std::vector<int32_t> Choices(const TRun& R) {
    std::vector<int32_t> Out;
    for (const TPass& P : R.Passes)
        Out.push_back(P.MenuChoice);
    return Out;
}

TEST(TitleMenu, SplashThenMenuWithTitleMusic) {
    TDataDir Dir;
    const TRun R = RunGame(Dir, {.Script = "", .Passes = 3});
    ASSERT_EQ(R.Result.ExitCode, 0) << R.Result.Error;
    // Has to be fatal: the checks below index passes 0 and 1.
    ASSERT_EQ(R.Passes.size(), 3u);
    // Comparing with the whole list of pass numbers shows both that the pause came in pass 0 and
    // that no later pass slept for three seconds again.
    EXPECT_EQ(R.PassesWith("sleep", "3000"), (std::vector<int>{0}));
    EXPECT_EQ(R.PassesWith("fullscreen", "\"entered\""), (std::vector<int>{0}));
    EXPECT_EQ(R.PassesMentioning("\"event\":\"started\",\"file\":\"Audio/Intro.mp3\""), (std::vector<int>{0}));
    // The splash's three seconds are on the virtual clock.
    EXPECT_NE(R.Passes[0].Line.find("\"tick\":3000,"), std::string::npos);
    // The next pass adds its 16 ms to the splash's time: 3000 + 16 = 3016.
    EXPECT_NE(R.Passes[1].Line.find("\"tick\":3016,"), std::string::npos);
    for (const TPass& P : R.Passes) {
        EXPECT_EQ(P.Mode, gmMenu);
        EXPECT_EQ(P.MenuChoice, 1);
    }
}

// Keys are read once a pass and need no release; Up is tested before Down.
TEST(TitleMenu, ArrowKeysMoveOneEntryPerPass) {
    const struct {
        const char* Name;
        const char* Script;
        // The entry expected after each pass; its length also sets how many passes are run. The
        // rows holding both keys at either end fix the order: from 1, Up stays at 1 and Down then
        // gives 2, while Down first would end on 1. On Exit, Up gives 2 and Down returns to 3. On
        // Setup either order ends on 2.
        std::vector<int32_t> Choices;
    } Cases[] = {
        {"Down held reaches Exit and stays", "0 key down 40", {2, 3, 3, 3}},
        {"Up held stops at New Game", "0 key down 38", {1, 1, 1}},
        {"Up and Down from New Game go to Setup", "0 key down 38\n0 key down 40", {2, 2, 2}},
        {"Up and Down on Exit stay", "0 key down 40\n2 key down 38", {2, 3, 3, 3}},
        {"Up and Down on Setup stay", "0 key down 40\n1 key up 40\n2 key down 38\n2 key down 40", {2, 2, 2, 2}},
    };
    TDataDir Dir;
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        const TRun R = RunGame(Dir, {.Script = C.Script, .Passes = static_cast<int>(C.Choices.size())});
        EXPECT_EQ(Choices(R), C.Choices);
    }
}

TEST(TitleMenu, ChoiceChangesAreTraced) {
    TDataDir Dir;
    // Down stays held, so the choice is 2 in pass 1 and 3 in pass 2. Pass 3 cannot move further,
    // and the exact lists below show that it writes no new event.
    const TRun R = RunGame(Dir, {.Script = "1 key down 40", .Passes = 4});
    EXPECT_EQ(R.PassesWith("menu", "{\"choice\":1}"), (std::vector<int>{0}));
    EXPECT_EQ(R.PassesWith("menu", "{\"choice\":2}"), (std::vector<int>{1}));
    EXPECT_EQ(R.PassesWith("menu", "{\"choice\":3}"), (std::vector<int>{2}));
}

TEST(TitleMenu, ReturnOnSetupDoesNothingElse) {
    TDataDir Dir;
    // Down is released before pass 1 reads the keys, so the choice moves just once, to 2. Return
    // is then held from pass 2 to the end.
    const TRun R = RunGame(Dir, {.Script = "0 key down 40\n1 key up 40\n2 key down 13", .Passes = 6});
    ASSERT_EQ(R.Passes.size(), 6u); // the program did not end
    for (const TPass& P : R.Passes) {
        EXPECT_EQ(P.Mode, gmMenu);
        EXPECT_EQ(P.MenuChoice, 2);
    }
    EXPECT_TRUE(R.PassesWith("game", "\"new\"").empty());
}

TEST(TitleMenu, ReturnOnNewGameStartsPlayWithTheLevelMusic) {
    TDataDir Dir;
    // Return waits until pass 1 so that pass 0 shows the menu and its music before play begins.
    const TRun R = RunGame(Dir, {.Script = "1 key down 13\n2 key up 13", .Passes = 5});
    ASSERT_EQ(R.Result.ExitCode, 0) << R.Result.Error;
    EXPECT_EQ(R.Passes[0].Mode, gmMenu);
    EXPECT_EQ(R.Passes[1].Mode, gmPlaying);
    EXPECT_EQ(R.PassesWith("game", "\"new\""), (std::vector<int>{1}));
    EXPECT_EQ(R.PassesMentioning("\"event\":\"started\",\"file\":\"Audio/Level1.mp3\""), (std::vector<int>{1}));
    // The level starts in the next game step, in the full screen already there.
    EXPECT_EQ(R.PassesWith("level", "{\"file\":\"Levels\\\\Level1.zlv\",\"loaded\":true}"), (std::vector<int>{2}));
    EXPECT_EQ(R.PassesMentioning("\"event\":\"started\",\"file\":\"Audio/Intro.mp3\""), (std::vector<int>{0}));
    // The title music stops in the same pass that starts the level's.
    EXPECT_EQ(R.PassesMentioning("\"event\":\"stopped\",\"file\":\"Audio/Intro.mp3\""), (std::vector<int>{1}));
    EXPECT_EQ(R.Passes[4].Lives, 3);
}

TEST(TitleMenu, ReturnHeldWhileEnteringStartsAGameOnTheFirstFrame) {
    TDataDir Dir;
    // The key is already down in the splash's pass, so that one pass both opens the menu and
    // leaves it.
    const TRun R = RunGame(Dir, {.Script = "0 key down 13", .Passes = 2});
    EXPECT_EQ(R.PassesWith("game", "\"new\""), (std::vector<int>{0}));
    EXPECT_EQ(R.Passes[0].Mode, gmPlaying);
}

TEST(TitleMenu, ExitAndEscEndTheProgramAfterThePass) {
    const struct {
        const char* Name;
        const char* Script;
        // Passes run, counting the one that reads the ending key. For Exit, Down gives 2 and 3 in
        // passes 0 and 1, and Return in pass 2 makes three.
        size_t Passes;
    } Cases[] = {
        {"Exit", "0 key down 40\n2 key down 13", 3},
        {"ESC", "3 key down 27", 4},
    };
    TDataDir Dir;
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        // The limit of 20 is well above both expected counts, so a smaller count means the program
        // ended by itself.
        const TRun R = RunGame(Dir, {.Script = C.Script, .Passes = 20});
        EXPECT_EQ(R.Result.ExitCode, 0);
        EXPECT_EQ(R.Passes.size(), C.Passes);
    }
}

TEST(TitleMenu, SparksStayInTheirBox) {
    TDataDir Dir;
    int Checked = 0;
    RunGame(Dir, {.Script = "", .Passes = 400, .Poke = [&](int, TfOrv& App) {
                      // A fatal check here leaves just this callback, not the test: the run goes
                      // on, but that pass is not counted.
                      ASSERT_EQ(App.Shell.MenuSparks.size(), 15u);
                      for (const TSprite& S : App.Shell.MenuSparks) {
                          ASSERT_GE(S.X, 350);
                          ASSERT_LE(S.X, 639);
                          ASSERT_GE(S.Y, 150);
                          ASSERT_LE(S.Y, 349);
                          ASSERT_GE(S.Alpha, 50);
                          ASSERT_LE(S.Alpha, 249);
                      }
                      ++Checked;
                  }});
    // Shows that the callback ran for all 400 passes and that no check cut it short.
    EXPECT_EQ(Checked, 400);
}

} // namespace
