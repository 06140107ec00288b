// Drawing and picking from the editor's index of the objects by place against
// the scan of every object, through edits of many objects at a time and their
// undo, with objects wide, narrow and at no number.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "app/shell.h"
#include "tests/support/support.h"

namespace {

// Makes random edits through CommitEdit and undo, and after each one compares what the index
// answers with a plain walk over the whole list, for drawing and for picking.
TEST(EditorPlaceIndex, DrawsAndPicksAsTheScanThroughEdits) {
    TfOrv App;
    std::string Error;
    ASSERT_TRUE(LoadImageLists(App.Images, Error)) << Error;
    TGame& G = App.Game;
    TEditorState& Ed = App.Editor;
    AttachImages(G, &App.Image32, &App.Images.Tiles);
    G.Patterns = GameCatalogue();
    G.Patterns.push_back(Pattern(40, "NoPicture")); // an ID with no picture: never picked
    G.LevelObjects = NewObjectList();
    // A fixed seed, so a failing round comes out the same on the next run.
    std::mt19937 Random(23);
    // Makes a random object numbered for its position. About one X in fifty is not a number, and
    // the widths include 9000, infinity and -20, which puts the right edge left of the left one.
    const auto Any = [&Random](size_t Position) {
        const char* Names[] = {"Ground", "Bush", "Brick", "Cloud", "NoPicture", "Unknown"};
        const double X = Random() % 50 == 0 ? std::nan("") : double(Random() % 2000) - 300 + (Random() % 4) * 0.5;
        const double Widths[] = {35, 35, 35, 9000, INFINITY, -20};
        TLevelObject Object =
            Obj(Names[Random() % 6], X, double(Random() % 450), Widths[Random() % 6], 35, 1, 0, Random() % 4);
        Object.Index = static_cast<int32_t>(Position);
        return Object;
    };
    for (size_t I = 0; I < 400; ++I)
        G.LevelObjects.Items().push_back(Any(I));
    BuildLevel(G);
    for (int Round = 0; Round < 60; ++Round) {
        SCOPED_TRACE("round " + std::to_string(Round));
        const std::vector<TLevelObject>& Objects = G.LevelObjects.Items();
        // At may be the list's end, which makes the edit an append. Removed is cut to what follows
        // At: with 400 objects and At 350, at most 50.
        const size_t At = Random() % (Objects.size() + 1);
        const size_t Removed = std::min<size_t>(Random() % 120, Objects.size() - At);
        // Objects refers to the live list, so the removed run is copied out before CommitEdit
        // changes it.
        std::vector<TLevelObject> Before(Objects.begin() + At, Objects.begin() + At + Removed), After;
        for (size_t I = Random() % 120; I > 0; --I)
            After.push_back(Any(At + After.size()));
        const TEditKind Kind = Removed == After.size() ? TEditKind::Move : TEditKind::Place;
        CommitEdit(G, Ed, ObjectStep(Kind, At, std::move(Before), std::move(After)));
        if (Round % 5 == 4)
            btnUndoClick(G, Ed, App.Selector);
        // Checked before this round's first query, which could otherwise bring the index up to
        // date itself. Round 0 is left out because nothing has queried the index yet.
        if (Round > 0) {
            ASSERT_EQ(Ed.Places.Changes, Ed.LevelChanges) << "kept in step with the edits, not made anew";
        }
        G.LevelXPos = static_cast<int32_t>(Random() % 1200) - 200;
        const double Left = G.LevelXPos, Right = Left + 640;
        std::vector<uint32_t> InView, Scanned;
        // ObjectsByPlace may offer objects outside the view, so its answer goes through the same
        // edge test as the scan below. An object at no number fails that test in both.
        for (const uint32_t I : ObjectsByPlace(G, Ed, Left, Right))
            if (G.LevelObjects[I].X2 >= Left && G.LevelObjects[I].X1 <= Right)
                InView.push_back(I);
        for (uint32_t I = 0; I < G.LevelObjects.size(); ++I)
            if (G.LevelObjects[I].X2 >= Left && G.LevelObjects[I].X1 <= Right)
                Scanned.push_back(I);
        ASSERT_EQ(InView, Scanned) << "the objects drawn, in list order";
        // The overload given Ed picks through the index, the other by the scan; both must name the
        // same object, or none, at each point.
        for (int Point = 0; Point < 200; ++Point) {
            const int X = static_cast<int>(Random() % 640), Y = static_cast<int>(Random() % 480);
            ASSERT_EQ(ObjectAt(G, Ed, X, Y), ObjectAt(G, X, Y)) << X << "," << Y;
        }
    }
}

} // namespace
