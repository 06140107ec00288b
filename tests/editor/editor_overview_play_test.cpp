// The overview strip (a click in it scrolls the view) and test play (F7): the
// editor's level played from the left of its view, and the editor given back
// exactly as it was.
#include "tests/editor/editor_fixture.h"

namespace {

using namespace editortest;

constexpr int kF7 = 118;

TEST(EditorOverview, AClickInTheStripScrollsAndPlacesNothing) {
    TDataDir Dir;
    WriteLevel(Dir, {Obj("Ground", 0, 445, 350, 35), Obj("Castle", 3000, 305, 35, 35, 0)});
    size_t Objects = 0;
    const TRun R = RunEditor(Dir,
                             "2 ui select sgPats 3\n2 ui check cbOverview 1\n"
                             "3 mouse move 420 450\n4 mouse click left\n" // level X 2267 is under strip X 420
                             "6 key down 79\n7 key up 79\n8 mouse click left\n",
                             10, [&](int, TfOrv& App) { Objects = App.Game.LevelObjects.size(); });
    ASSERT_EQ(R.Passes.size(), 10u) << R.Result.Error;
    EXPECT_EQ(R.Passes[3].LevelXPos, 0);
    EXPECT_EQ(R.Passes[5].LevelXPos, 1960); // whole grid columns, level X 2267 in the middle
    EXPECT_TRUE(R.Passes[5].Line.find("\"cbOverview\":true") != std::string::npos);
    EXPECT_TRUE(R.Passes[6].Line.find("\"cbOverview\":false") != std::string::npos); // the O key
    EXPECT_EQ(R.Passes[9].LevelXPos, 1960);
    EXPECT_EQ(Objects, 3u); // the click in the strip placed nothing; the one after O did
}

// Zoomed out the level's rows lie at the view's bottom, and the strip stands
// at its top: a click down there places, one in the strip scrolls.
TEST(EditorOverview, ZoomedOutTheStripStandsAboveTheLevel) {
    TDataDir Dir;
    WriteLevel(Dir, {Obj("Ground", 0, 445, 350, 35), Obj("Castle", 3000, 305, 35, 35, 0)});
    std::vector<size_t> Objects;
    const TRun R = RunEditor(Dir,
                             "1 mouse move 0 300\n2 key down 162\n3 mouse wheel -2\n4 key up 162\n"
                             "5 ui select sgPats 3\n5 ui check cbOverview 1\n6 mouse move 20 470\n"
                             "7 mouse click left\n9 mouse move 420 30\n10 mouse click left\n",
                             12, [&](int, TfOrv& App) { Objects.push_back(App.Game.LevelObjects.size()); });
    ASSERT_EQ(R.Passes.size(), 12u) << R.Result.Error;
    EXPECT_EQ(Objects[8], 3u);
    EXPECT_EQ(R.Passes[8].LevelXPos, 0);
    EXPECT_NE(R.Passes[11].LevelXPos, 0);
    EXPECT_EQ(Objects[11], 3u);
}

// The strip shows the level's rows only: ground reaching below the last row
// (Y 470 to 505 of a 480 px level) leaves the strip's bottom margin as it is.
TEST(EditorOverview, ObjectsBelowTheLastRowStayOutOfTheMargin) {
    constexpr TColor32 kStripBack = 0xE0181C24;
    constexpr int kMarginRows = 5; // below the strip's frame line
    TDataDir Dir;
    WriteLevel(Dir, {Obj("Ground", 0, 445, 350, 35), Obj("Ground", 0, 470, 700, 35)});
    TBitmap32 Strip;
    const TRun R = RunEditor(Dir, "2 ui check cbOverview 1\n", 5, [&](int Pass, TfOrv& App) {
        if (Pass == 4 && App.Editor.OverviewLayer)
            Strip = App.Editor.OverviewLayer->Bitmap;
    });
    ASSERT_EQ(R.Passes.size(), 5u) << R.Result.Error;
    ASSERT_GT(Strip.Height, kMarginRows);
    for (int Y = Strip.Height - kMarginRows; Y < Strip.Height; ++Y)
        for (int X = 0; X < Strip.Width; ++X)
            ASSERT_EQ(PixelAt(Strip, X, Y), kStripBack) << "strip pixel " << X << ", " << Y;
}

// F7 plays the editor's objects, not the file: with the mouse gone from the
// view the player drops in at its left. What play changes (here a brick
// broken, the score) comes back; F7 again returns to the editor at the same view.
TEST(EditorTestPlay, PlaysTheEditorsLevelAndGivesItBackUnchanged) {
    TDataDir Dir;
    WriteLevel(Dir,
               {Obj("PlayerStart", 0, 340, 35, 70, 0, 0, 3), Obj("Ground", 0, 445, 1400, 35), Obj("Brick", 800, 300)});
    std::vector<TLevelObject> Before, After;
    uint32_t Score = 0;
    int32_t Lives = 0;
    const TRun R = RunEditor(Dir,
                             "2 ui select sgPats 3\n3 mouse move 500 200\n4 mouse click left\n" // not saved
                             "5 key down 39\n9 key up 39\n"                                     // the view scrolls
                             "12 mouse move 700 200\n"                                          // off the view
                             "20 key down 118\n21 key up 118\n60 key down 118\n61 key up 118\n",
                             66, [&](int Pass, TfOrv& App) {
                                 TGame& G = App.Game;
                                 if (Pass == 19) {
                                     Before = G.LevelObjects.Items();
                                     Score = G.Numbers.Score;
                                     Lives = G.Numbers.Lives;
                                 }
                                 if (Pass == 40) { // what play may do
                                     G.LevelObjects[2].Collider = 0;
                                     G.Numbers.Score += 100;
                                     G.Numbers.Lives -= 1;
                                 }
                                 if (Pass == 65)
                                     After = G.LevelObjects.Items();
                             });
    ASSERT_EQ(R.Passes.size(), 66u) << R.Result.Error;
    const int32_t View = R.Passes[19].LevelXPos;
    EXPECT_GT(View, 0);
    EXPECT_EQ(R.Passes[25].Mode, gmPlaying);
    EXPECT_TRUE(R.Passes[25].Line.find("\"testPlay\":true") != std::string::npos);
    EXPECT_EQ(R.Passes[25].LevelXPos, View);
    EXPECT_EQ(R.Passes[25].PlayerX, View + 0.0);                           // dropped in at the left of the view
    EXPECT_NE(R.Passes[30].Line.find("\"objects\":4"), std::string::npos); // the editor's four objects in play
    EXPECT_EQ(R.Passes[64].Mode, gmEditing);
    EXPECT_EQ(R.Passes[64].LevelXPos, View);
    EXPECT_EQ(R.Passes[64].Score, Score);
    EXPECT_EQ(R.Passes[64].Lives, Lives);
    EXPECT_TRUE(R.Passes[64].Line.find("\"testPlay\":false") != std::string::npos);
    ASSERT_EQ(Before.size(), 4u);
    EXPECT_EQ(FileBytes(After), FileBytes(Before));
    EXPECT_EQ(ReadAll(Dir.Root / "Levels/Level1.zlv").size(), 3 * sizeof(TLevelObject)); // nothing saved
}

// A lost life in a test play comes back to the editor too.
TEST(EditorTestPlay, ALostLifeReturnsToTheEditor) {
    TDataDir Dir;
    Dir.WriteGroundlessLevel("Levels/Level1.zlv");
    const TRun R = RunEditor(Dir, "2 key down 118\n3 key up 118\n", 300);
    ASSERT_EQ(R.Passes.size(), 300u) << R.Result.Error;
    EXPECT_EQ(R.Passes[10].Mode, gmPlaying);
    const std::vector<int> Ended = R.PassesWith("testplay", "\"ended\"");
    ASSERT_EQ(Ended.size(), 1u);
    EXPECT_EQ(R.Passes[static_cast<size_t>(Ended[0]) + 2].Mode, gmEditing);
    EXPECT_EQ(R.Passes.back().Lives, R.Passes[1].Lives);
}

// Where F7 drops the player: at the mouse's X over the view, from the view's
// top; Shift+F7 plays from the level's start with a new game's numbers.
TEST(EditorTestPlay, F7DropsAtTheMouseAndShiftF7StartsTheLevel) {
    const struct {
        const char* What;
        const char* Keys;
        double PlayerX; // from the view's left, or the level's when FromStart
        bool FromStart;
    } Cases[] = {
        {"F7", "20 key down 118\n21 key up 118\n", 300, false},
        {"Shift+F7", "19 key down 160\n20 key down 118\n21 key up 118\n22 key up 160\n", 0, true},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.What);
        TDataDir Dir;
        WriteLevel(Dir, {Obj("PlayerStart", 0, 340, 35, 70, 0, 0, 3), Obj("Ground", 0, 445, 2800, 35)});
        int32_t Lives = 0;
        double StartY = -1;
        const TRun R = RunEditor(Dir, std::string("5 key down 39\n9 key up 39\n15 mouse move 300 200\n") + C.Keys, 30,
                                 [&](int Pass, TfOrv& App) {
                                     if (Pass == 10)
                                         App.Game.Numbers.Lives = 1; // the editor's, given back after the test
                                     if (App.Game.Mode == gmPlaying && StartY < 0) {
                                         StartY = App.Game.Player.Y;
                                         Lives = App.Game.Numbers.Lives;
                                     }
                                 });
        ASSERT_EQ(R.Passes.size(), 30u) << R.Result.Error;
        const int32_t View = R.Passes[19].LevelXPos;
        ASSERT_GT(View, 0);
        const simtest::TPass& Play = R.Passes[23];
        ASSERT_EQ(Play.Mode, gmPlaying);
        EXPECT_EQ(Play.LevelXPos, C.FromStart ? 0 : View);
        EXPECT_NEAR(Play.PlayerX, (C.FromStart ? 0 : View) + C.PlayerX, 30); // a few steps of falling
        EXPECT_LT(StartY, 35);
        EXPECT_EQ(Lives, C.FromStart ? 3 : 1);
    }
}

// A check line scrolls the view to its object, but not left of the level's
// start for an object near it; one that lies left of it is shown.
TEST(EditorChecksScroll, AClickedLineShowsItsObjectNeverLeftOfTheStart) {
    const struct {
        double X;
        int32_t View;
    } Cases[] = {{35, 0}, {1400, 1085}, {-700, -1015}};
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.X);
        TDataDir Dir;
        WriteLevel(Dir, {Obj("PlayerStart", 0, 340, 35, 70, 0, 0, 3), Obj("Ground", 0, 445, 2800, 35),
                         Obj("Nothing", C.X, 200)}); // not in the catalogue: a check line names it
        const TRun R = RunEditor(Dir, "1 key down 39\n6 key up 39\n8 ui click btnCheck\n10 ui select lbChecks 0\n", 12);
        ASSERT_EQ(R.Passes.size(), 12u) << R.Result.Error;
        ASSERT_NE(R.Passes[9].Line.find("\"object\":2"), std::string::npos) << R.Passes[9].Line;
        EXPECT_EQ(R.Passes[11].LevelXPos, C.View);
    }
}

} // namespace
