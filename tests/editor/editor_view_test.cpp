// The editor's view through orv-sim: where the preview snaps, the grid lines,
// what the view draws, scrolling, and the entry step.
#include "tests/editor/editor_fixture.h"

#include <limits>

#include "editor/editor.h"
#include "platform/headless/headless.h"

namespace {

using namespace editortest;

struct TSnapCase {
    const char* Name;
    int Row; // grid row of the pattern
    int32_t OffsetX, OffsetY;
    int MouseX, MouseY; // view px
    bool Grid;
    long long Left, Top; // expected preview corner
    long long W, H;      // the picture's size
};

TEST(EditorView, PreviewSnapsToTheGrid) {
    const TSnapCase Cases[] = {
        {"just inside a cell", kRowBrick, 0, 0, 36, 446, true, 35, 445, 35, 35},
        {"on the cell's left and top lines", kRowBrick, 0, 0, 35, 445, true, 0, 410, 35, 35},
        {"no column matches: right of the view", kRowBrick, 0, 0, 0, 300, true, 665, 270, 35, 35},
        {"top row reaches above the view", kRowBrick, 0, 0, 100, 0, true, 70, -10, 35, 35},
        {"offsets 0", kRowBrick, 0, 0, 37, 447, true, 35, 445, 35, 35},
        {"offsets 1 shift one pixel", kRowBrick, 1, 1, 37, 447, true, 36, 446, 35, 35},
        {"negative offsets; below the lowest line no row matches", kRowBrick, -36, -36, 37, 447, true, 34, -11, 35, 35},
        {"huge offsets snap like their remainders", kRowBrick, -1000000000, 1000000000, 36, 446, true, 15, 430, 35, 35},
        {"70 wide: right edge on a line, mouse in the left column", kRowPipe, 0, 0, 36, 446, true, 35, 445, 70, 140},
        {"grid off follows the mouse", kRowBrick, 0, 0, 36, 446, false, 36, 446, 35, 35},
    };
    TDataDir Dir;
    WriteLevel(Dir, {});
    for (const TSnapCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        const std::string Script = "1 ui select sgPats " + std::to_string(C.Row) + "\n1 ui set seXOffset " +
                                   std::to_string(C.OffsetX) + "\n1 ui set SEYOffset " + std::to_string(C.OffsetY) +
                                   "\n1 ui check cbGrid " + (C.Grid ? "1" : "0") + "\n2 mouse move " +
                                   std::to_string(C.MouseX) + " " + std::to_string(C.MouseY) + "\n";
        const TRun R = RunEditor(Dir, Script, 4);
        ASSERT_EQ(R.Passes.size(), 4u) << R.Result.Error;
        EXPECT_NE(R.Passes[3].Line.find(PreviewAt(C.Left, C.Top, C.W, C.H)), std::string::npos) << R.Passes[3].Line;
    }
}

// Which columns of a row, and which rows of a column, hold grid pixels.
std::vector<int> SetColumns(const TBitmap32& B, int Y) {
    std::vector<int> Xs;
    for (int X = 0; X < B.Width; ++X)
        if (PixelAt(B, X, Y) != 0)
            Xs.push_back(X);
    return Xs;
}

std::vector<int> SetRows(const TBitmap32& B, int X) {
    std::vector<int> Ys;
    for (int Y = 0; Y < B.Height; ++Y)
        if (PixelAt(B, X, Y) != 0)
            Ys.push_back(Y);
    return Ys;
}

std::vector<int> Steps(int From, int To, int Step) {
    std::vector<int> V;
    for (int I = From; I <= To; I += Step)
        V.push_back(I);
    return V;
}

TEST(EditorView, GridLinesEvery35PixelsFromTheOffsets) {
    struct TCase {
        int32_t OffsetX, OffsetY;
        std::vector<int> Columns, Rows; // of a row and a column off the lines
    };
    const TCase Cases[] = {
        {0, 0, Steps(35, 630, 35), Steps(25, 445, 35)},
        {1, 1, Steps(36, 631, 35), Steps(26, 446, 35)},
        {40, 40, Steps(75, 635, 35), Steps(30, 450, 35)}, // the lines beyond the edges carry on
    };
    TDataDir Dir;
    WriteLevel(Dir, {});
    for (const TCase& C : Cases) {
        SCOPED_TRACE("offsets " + std::to_string(C.OffsetX));
        const std::string Script = "1 ui select sgPats 3\n1 ui set seXOffset " + std::to_string(C.OffsetX) +
                                   "\n1 ui set SEYOffset " + std::to_string(C.OffsetY) + "\n";
        TBitmap32 Grid;
        size_t GridLayers = 0;
        const TRun R = RunEditor(Dir, Script, 4, [&](int, TfOrv& App) {
            if (App.Editor.GridLayer)
                Assign(Grid, App.Editor.GridLayer->Bitmap);
            GridLayers = 0;
            for (const auto& L : App.Image32.Layers)
                GridLayers += L.get() == App.Editor.GridLayer;
        });
        ASSERT_EQ(Grid.Width, 640);
        ASSERT_EQ(Grid.Height, 480);
        EXPECT_EQ(SetColumns(Grid, C.Rows.front() + 3), C.Columns);
        EXPECT_EQ(SetRows(Grid, C.Columns.front() + 3), C.Rows);
        EXPECT_EQ(PixelAt(Grid, C.Columns.front(), C.Rows.front()), 0xE1808080u); // set, not blended
        EXPECT_EQ(GridLayers, 1u);                                                // re-created, not piled up
    }
}

// The view shows every object from its pattern picture, whatever it is, and
// skips what has no picture or no place.
TEST(EditorView, DrawsEveryObjectWithAPicture) {
    TImageLists Images;
    std::string Error;
    ASSERT_TRUE(LoadImageLists(Images, Error)) << Error;
    const TBitmap32& Brick = Images.Tiles.Bitmaps[2];
    const TBitmap32& Enemy = Images.Tiles.Bitmaps[12];
    TLevelObject NoPlace = Obj("Brick", 0, 0);
    NoPlace.X1 = std::numeric_limits<double>::quiet_NaN();
    TDataDir Dir;
    WriteLevel(Dir, {
                        Obj("Brick", 35, 35, 35, 35, 1, 0, 0),     // no layer in play
                        Obj("Enemy1", 105, 35, 35, 35, 100, 0, 3), // an enemy start
                        Obj("Brick", 175, 35, 35, 35, 1, 255),     // hidden in play
                        Obj("Brick", 244.5, 105),                  // rounds to 244
                        Obj("Nothing", 315, 35),                   // no pattern
                        NoPlace,
                    });
    const TRun R = RunEditor(Dir, "", 3);
    ASSERT_EQ(R.Passes.size(), 3u) << R.Result.Error;
    const TBitmap32* View = HeadlessLastImage();
    ASSERT_NE(View, nullptr);
    const auto Opaque = [](TColor32 C) { return C | 0xFF000000u; };
    ASSERT_EQ(PixelAt(Brick, 17, 17) >> 24, 255u);
    ASSERT_EQ(PixelAt(Brick, 0, 17) >> 24, 255u);
    ASSERT_EQ(PixelAt(Enemy, 17, 17) >> 24, 255u);
    for (int X : {35, 175}) {
        SCOPED_TRACE(X);
        EXPECT_EQ(Opaque(PixelAt(*View, X + 17, 52)), Opaque(PixelAt(Brick, 17, 17)));
    }
    EXPECT_EQ(Opaque(PixelAt(*View, 105 + 17, 52)), Opaque(PixelAt(Enemy, 17, 17)));
    EXPECT_EQ(Opaque(PixelAt(*View, 244, 105 + 17)), Opaque(PixelAt(Brick, 0, 17)));
    EXPECT_EQ(Opaque(PixelAt(*View, 315 + 17, 52)), Opaque(PixelAt(Images.Image1, 315 + 17, 52)));
}

TEST(EditorView, ArrowsScroll35PixelsAPass) {
    TDataDir Dir;
    WriteLevel(Dir, {Obj("Brick", 700, 200)});
    // Right held for 8 passes, then Left held long enough to pass the level's start.
    const TRun R =
        RunEditor(Dir, "2 key down 39\n10 key up 39\n14 key down 37\n40 key up 37\n", 42, [](int, TfOrv& App) {
            TGame& G = App.Game;
            // the object layers follow the view
            if (G.LevelXPos != 0 && HasObjectLayer(G, 0)) {
                EXPECT_EQ(ObjectLayer(G, 0)->Location.Left, float(700 - G.LevelXPos));
            }
        });
    ASSERT_EQ(R.Passes.size(), 42u) << R.Result.Error;
    int Scrolls = 0;
    for (size_t I = 1; I < R.Passes.size(); ++I) {
        const int32_t Step = R.Passes[I].LevelXPos - R.Passes[I - 1].LevelXPos;
        EXPECT_TRUE(Step == 0 || Step == 35 || Step == -35) << "pass " << I << ": " << Step;
        Scrolls += Step == 35;
    }
    EXPECT_EQ(Scrolls, 5); // from the fourth pass held on, until the release
    EXPECT_EQ(R.Passes[12].LevelXPos, 175);
    EXPECT_LT(R.Passes[41].LevelXPos, 0); // no limit at the level's start
}

// Entering again (F5 after the zero key) makes a new backdrop; the preview
// made before stays above it, and the tool window comes back.
TEST(EditorView, PreviewShowsAfterEnteringAgain) {
    TImageLists Images;
    std::string Error;
    ASSERT_TRUE(LoadImageLists(Images, Error)) << Error;
    TDataDir Dir;
    WriteLevel(Dir, {});
    const std::string Script = "1 ui select sgPats 3\n1 mouse move 50 50\n"
                               "3 key down 48\n4 key up 48\n5 key down 116\n6 key up 116\n";
    bool ObjectsShared = false;
    const TRun R = RunEditor(
        Dir, Script, 10, [&](int, TfOrv& App) { ObjectsShared = App.Game.Objects.List == App.Game.LevelObjects.List; });
    ASSERT_EQ(R.Passes.size(), 10u) << R.Result.Error;
    EXPECT_TRUE(ObjectsShared);
    EXPECT_NE(R.Passes[9].Line.find("\"toolWindow\":true"), std::string::npos);
    EXPECT_NE(R.Passes[9].Line.find(PreviewAt(35, 25, 35, 35)), std::string::npos) << R.Passes[9].Line;
    const TBitmap32* View = HeadlessLastImage();
    ASSERT_NE(View, nullptr);
    ASSERT_EQ(PixelAt(Images.Tiles.Bitmaps[2], 17, 17) >> 24, 255u);
    EXPECT_EQ(PixelAt(*View, 35 + 17, 25 + 17) | 0xFF000000u, PixelAt(Images.Tiles.Bitmaps[2], 17, 17));
}

TEST(EditorView, LabelShowsTheCellUnderTheMouse) {
    TDataDir Dir;
    WriteLevel(Dir, {});
    const TRun R = RunEditor(Dir, "1 ui select sgPats 3\n1 ui set seXOffset 20\n2 mouse move 80 470\n", 4);
    ASSERT_EQ(R.Passes.size(), 4u) << R.Result.Error;
    EXPECT_NE(R.Passes[3].Line.find("\"lblpos\":\"X:3 Y:1\""), std::string::npos) << R.Passes[3].Line;
}

} // namespace

namespace {

// The picked object's outline and the selection's show on any picture: each
// light line has a dark one on either side, and the picture within is as
// drawn.
TEST(EditorView, OutlinesHaveADarkLineEachSide) {
    TImageLists Images;
    std::string Error;
    ASSERT_TRUE(LoadImageLists(Images, Error)) << Error;
    const TBitmap32& Brick = Images.Tiles.Bitmaps[2];
    TDataDir Dir;
    WriteLevel(Dir, {Obj("Brick", 105, 105), Obj("Brick", 245, 105)});
    const TRun R = RunEditor(Dir,
                             "1 mouse move 120 120\n2 mouse down right\n3 mouse up right\n"
                             "4 key down 162\n4 key down 65\n5 key up 65\n5 key up 162\n",
                             7);
    ASSERT_EQ(R.Passes.size(), 7u) << R.Result.Error;
    const TBitmap32* View = HeadlessLastImage();
    ASSERT_NE(View, nullptr);
    const TColor32 Dark = 0xFF181818;
    const struct {
        int Left;
        TColor32 Line;
    } Cases[] = {{105, 0xFFFFD020}, {245, 0xFF30E0FF}}; // picked, selected
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Left);
        for (const auto& [X, Y] : {std::pair{C.Left, 120}, {C.Left + 34, 120}, {C.Left + 17, 105}, {C.Left + 17, 139}})
            EXPECT_EQ(PixelAt(*View, X, Y), C.Line);
        EXPECT_EQ(PixelAt(*View, C.Left - 1, 120), Dark);
        EXPECT_EQ(PixelAt(*View, C.Left + 1, 120), Dark);
        EXPECT_EQ(PixelAt(*View, C.Left + 17, 104), Dark);
        EXPECT_EQ(PixelAt(*View, C.Left + 17, 106), Dark);
        EXPECT_EQ(PixelAt(*View, C.Left + 17, 122) | 0xFF000000u, PixelAt(Brick, 17, 17) | 0xFF000000u);
    }
}

} // namespace
