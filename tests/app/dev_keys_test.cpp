// The developer keys through orv-sim: none acts before the zero key, each
// acts on the pass it is held in after it.
#include "tests/app/sim_fixture.h"

namespace {

using namespace simtest;

struct TKeyCase {
    const char* Name;
    int Key;           // virtual-key code
    bool InPlay;       // pressed during play (else on the title menu)
    int32_t LevelXPos; // set up before the key's pass
    int32_t FT;        // likewise
    std::function<double(const TPass&)> Observe;
    double Before, After; // observed without and with the zero key pressed first
};

double ModeOf(const TPass& P) {
    return P.Mode;
}

TEST(DevKeys, EachKeyOnlyAfterTheZeroKey) {
    const TKeyCase Cases[] = {
        {"F5 editor", 116, true, 0, 16, ModeOf, gmPlaying, gmEditing},
        {"F2 title menu", 113, true, 0, 16, ModeOf, gmPlaying, gmMenu},
        {"1 small again", 49, true, 0, 16, [](const TPass& P) { return double(P.PlayerState); }, 2, 1},
        {"F3 drop from the top", 114, true, 0, 16, [](const TPass& P) { return double(P.PlayerY < 100); }, 0, 1},
        {"F4 back 300", 115, true, 400, 16, [](const TPass& P) { return double(P.LevelXPos); }, 400, 100},
        {"F4 at 300 does nothing", 115, true, 300, 16, [](const TPass& P) { return double(P.LevelXPos); }, 300, 300},
        {"F6 from the menu starts play", 117, false, 0, 16, ModeOf, gmMenu, gmPlaying},
        {"F6 in play does nothing", 117, true, 0, 16, [](const TPass& P) { return double(P.Lives); }, 1, 1},
        {"keypad + longer step", 107, true, 0, 16, [](const TPass& P) { return double(P.FT); }, 16, 17},
        {"keypad - shorter step", 109, true, 0, 16, [](const TPass& P) { return double(P.FT); }, 16, 15},
        {"keypad * back to 16", 106, true, 0, 30, [](const TPass& P) { return double(P.FT); }, 30, 16},
    };
    TDataDir Dir;
    for (const TKeyCase& C : Cases) {
        for (bool Enabled : {false, true}) {
            SCOPED_TRACE(std::string(C.Name) + (Enabled ? " after the zero key" : " before the zero key"));
            std::string Script = C.InPlay ? "0 key down 13\n1 key up 13\n" : "";
            if (Enabled)
                Script += "3 key down 48\n4 key up 48\n";
            Script += "6 key down " + std::to_string(C.Key) + "\n7 key up " + std::to_string(C.Key) + "\n";
            const TRun R = RunGame(Dir, {.Script = Script, .Passes = 8, .Poke = [&](int Pass, TfOrv& App) {
                                             if (Pass != 5)
                                                 return;
                                             TGame& G = App.Game;
                                             G.Player.State = 2;
                                             G.Player.X = 500;
                                             G.Player.Y = 200;
                                             G.LevelXPos = C.LevelXPos;
                                             G.FT = C.FT;
                                             G.Numbers.Lives = 1;
                                         }});
            ASSERT_EQ(R.Passes.size(), 8u) << R.Result.Error;
            EXPECT_EQ(R.Passes[5].DevKeys, Enabled);
            EXPECT_EQ(C.Observe(R.Passes[6]), Enabled ? C.After : C.Before);
        }
    }
}

TEST(DevKeys, HeldKeysRepeatOncePerPass) {
    TDataDir Dir;
    const TRun R =
        RunGame(Dir, {.Script = "0 key down 13\n1 key up 13\n2 key down 48\n3 key down 109\n", .Passes = 24});
    ASSERT_EQ(R.Passes.size(), 24u);
    EXPECT_EQ(R.Passes[3].FT, 15);
    EXPECT_EQ(R.Passes[18].FT, 0);
    EXPECT_EQ(R.Passes[23].FT, -5);
    // At 0 or below every pass of play runs a game step.
    for (int Pass = 18; Pass < 24; ++Pass)
        EXPECT_TRUE(R.Passes[Pass].StepRan) << Pass;
}

// A session without the editor (the web page) stays in play on F5.
TEST(DevKeys, F5StaysInPlayWhereTheEditorIsLeftOut) {
    TDataDir Dir;
    const TRun R = RunGame(Dir, {.Script = "0 key down 13\n1 key up 13\n3 key down 48\n4 key up 48\n6 key down 116\n",
                                 .Passes = 8,
                                 .Poke = [](int Pass, TfOrv& App) {
                                     if (Pass == 0)
                                         App.Shell.EditorLeftOut = true;
                                 }});
    ASSERT_EQ(R.Passes.size(), 8u) << R.Result.Error;
    EXPECT_TRUE(R.Passes[5].DevKeys);
    EXPECT_EQ(R.Passes[7].Mode, gmPlaying);
}

// F2 makes every later level (re)start put the player at x 10.
TEST(DevKeys, F2SetsTheStartPlace) {
    TDataDir Dir;
    const TRun R = RunGame(
        Dir, {.Script = "0 key down 48\n0 key down 113\n1 key up 113\n1 key down 13\n2 key up 13\n", .Passes = 4});
    ASSERT_EQ(R.Passes.size(), 4u);
    EXPECT_EQ(R.PassesWith("sleep", "3000"), (std::vector<int>{0}));
    EXPECT_EQ(R.Passes[1].Mode, gmPlaying);
    EXPECT_TRUE(R.Passes[2].StepRan);
    EXPECT_NE(R.Passes[2].Line.find("\"x\":10,"), std::string::npos) << R.Passes[2].Line;
}

} // namespace

namespace {

using namespace simtest;

// Holding F5 runs the editor's entry on every pass, each making the backdrop
// and the level's layers again: the old ones go, nothing piles up.
TEST(DevKeys, HoldingF5DoesNotPileUpLayers) {
    TDataDir Dir;
    const TRun R = RunGame(Dir, {.Script = "0 key down 48\n1 key down 116\n", .Passes = 8});
    ASSERT_EQ(R.Passes.size(), 8u);
    for (int Pass = 2; Pass < 8; ++Pass) {
        EXPECT_EQ(R.Passes[Pass].Mode, gmEditing);
        EXPECT_EQ(R.Passes[Pass].Layers, R.Passes[1].Layers) << Pass;
    }
}

} // namespace
