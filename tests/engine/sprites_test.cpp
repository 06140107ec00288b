// Sprite set-up, placement, the overlap rule and removal from a table.
#include <gtest/gtest.h>

#include <limits>

#include "engine/engine.h"

namespace {

TSprite Box(double X, double Y, double Width, double Height) {
    TSprite S{};
    S.X = X;
    S.Y = Y;
    S.Width = Width;
    S.Height = Height;
    return S;
}

TEST(EngineSprites, OverlapShrinksBothBoxesByTheMargin) {
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double BX, BWidth;
        int32_t Margin;
        bool Overlap;
    } Cases[] = {
        {31, 35, 2, true},                         // shrunk boxes touch at 33
        {31.5, 35, 2, false},  {35, 35, 2, false}, // a shared edge only
        {35, 35, 0, true},     {0, 3, 2, false},   // narrower than twice the margin: never
        {0, 4, 2, true},                           // exactly twice the margin: a line that touches
        {NaN, 35, 2, false},                       // a box with no place overlaps nothing
        {1e300, 35, 0, false},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(testing::Message() << C.BX << " w" << C.BWidth << " m" << C.Margin);
        const TSprite A = Box(0, 100, 35, 35), B = Box(C.BX, 100, C.BWidth, 35);
        EXPECT_EQ(SpritesOverlap(A, B, C.Margin), C.Overlap);
        EXPECT_EQ(SpritesOverlap(B, A, C.Margin), C.Overlap);
    }
    // Edges are compared in single precision: 1e-9 apart is touching.
    EXPECT_TRUE(SpritesOverlap(Box(0, 0, 10, 10), Box(10 + 1e-9, 0, 10, 10), 0));
}

TEST(EngineSprites, PlacementTakesTheLayerSizeAndMoveNeedsAnActiveSprite) {
    TImage32 Image;
    TGame Game{};
    Game.LevelXPos = 100;
    TSprite S{};
    InitSprite(S, &Image, 300, 200, -2, 0);
    EXPECT_EQ(S.Width, 0);
    EXPECT_EQ(S.Facing, 2);
    ASSERT_EQ(Image.Layers.size(), 1u);
    SetSize(S.Layer->Bitmap, 35, 70);

    MoveSprite(Game, S, 400, 100); // not Active: nothing changes
    EXPECT_EQ(S.X, 300);
    EXPECT_EQ(S.Width, 0);

    PlaceSprite(Game, S, 350, 210);
    EXPECT_EQ(S.Width, 35);
    EXPECT_EQ(S.Height, 70);
    EXPECT_EQ(S.OldX, 300);
    const TFloatRect& L = S.Layer->Location;
    EXPECT_EQ(L.Left, 250);
    EXPECT_EQ(L.Top, 210);
    EXPECT_EQ(L.Right, 285);
    EXPECT_EQ(L.Bottom, 280);

    S.Active = true;
    MoveSprite(Game, S, 360, 220);
    EXPECT_EQ(S.OldX, 350);
    EXPECT_EQ(S.OldY, 210);
    EXPECT_EQ(S.X, 360);
}

TEST(EngineSprites, DeleteSpriteShiftsTheTableAndFreesTheLayer) {
    TImage32 Image;
    TSpriteTable Table(4);
    for (size_t I = 0; I < Table.size(); ++I)
        InitSprite(Table[I], &Image, double(I), 0, 0, 0);
    TBitmapLayer* Kept = Table[3].Layer;

    DeleteSprite(Table, 1);
    ASSERT_EQ(Table.size(), 3u);
    EXPECT_EQ(Table[0].X, 0);
    EXPECT_EQ(Table[1].X, 2);
    EXPECT_EQ(Table[2].X, 3);
    EXPECT_EQ(Image.Layers.size(), 3u);

    DeleteSprite(Table, 2); // the last entry
    ASSERT_EQ(Table.size(), 2u);
    EXPECT_EQ(Image.Layers.size(), 2u);
    EXPECT_NE(Image.Layers.back().get(), Kept);

    DeleteSprite(Table, 2); // outside the table: nothing happens
    DeleteSprite(Table, -1);
    EXPECT_EQ(Table.size(), 2u);

    TSpriteTable Woken;
    Woken.push_back(Table[0]);
    RemoveSpriteKeepLayer(Table, 0); // moved to another table: the layer lives on
    EXPECT_EQ(Table.size(), 1u);
    EXPECT_EQ(Image.Layers.size(), 2u);

    ClearSprites(Table);
    ClearSprites(Woken);
    EXPECT_TRUE(Table.empty());
    EXPECT_TRUE(Image.Layers.empty());
}

TEST(EngineSprites, ObjectAsSpriteGivesTheObjectsBox) {
    TLevelObject O{};
    O.Index = 7;
    O.X1 = 70;
    O.Y1 = 35;
    O.X2 = 175;
    O.Y2 = 105;
    TSprite B = Box(1, 1, 1, 1);
    B.Delta_X = 3;
    ObjectAsSprite(O, B);
    EXPECT_EQ(B.X, 70);
    EXPECT_EQ(B.Y, 35);
    EXPECT_EQ(B.Width, 105);
    EXPECT_EQ(B.Height, 70);
    EXPECT_EQ(B.ObjectIndex, 7);
    EXPECT_EQ(B.Delta_X, 3);
}

} // namespace
