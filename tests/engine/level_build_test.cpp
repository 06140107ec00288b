// Level building: layer stacking by draw order, enemies, the player at its
// start object and the pattern picture it shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>

#include "engine/engine.h"
#include "tests/support/support.h"

namespace {

class EngineLevelBuild : public testing::Test {
protected:
    void SetUp() override {
        // Picture I is (I + 1) px wide, so the player's width names its picture.
        Tiles.Bitmaps.resize(14);
        for (int I = 0; I < 14; ++I)
            SetSize(Tiles.Bitmaps[I], I + 1, 35);
        AttachImages(Game, &Image, &Tiles);
        Game.LevelObjects = NewObjectList();
    }
    void SetLevel(std::vector<TLevelObject> Objects) { Game.LevelObjects.Items() = std::move(Objects); }
    size_t LayerPosition(const TBitmapLayer* Layer) {
        const auto It =
            std::find_if(Image.Layers.begin(), Image.Layers.end(), [Layer](const auto& L) { return L.get() == Layer; });
        return static_cast<size_t>(It - Image.Layers.begin());
    }

    TImage32 Image;
    TBitmap32List Tiles;
    TGame Game{};
};

TEST_F(EngineLevelBuild, LayersStackByDrawOrderThenListOrder) {
    SetLevel({Obj("A", 0, 0, 35, 35, 1, 0, 3), Obj("B", 0, 0, 35, 35, 1, 0, 1), Obj("C", 0, 0, 35, 35, 1, 0, 2),
              Obj("D", 0, 0, 35, 35, 1, 0, 0), Obj("E", 0, 0, 35, 35, 1, 0, 1)});
    BuildLevel(Game);
    TBitmapLayer* Later = CreateLayer(Image); // a sprite made after the build lies above every object
    ASSERT_EQ(Game.ObjectLayers.size(), 5u);
    EXPECT_FALSE(HasObjectLayer(Game, 3)); // DrawOrder 0 takes no part
    EXPECT_EQ(ObjectLayer(Game, 3), nullptr);
    // Made one by one in any order, each goes to the place its build gave it.
    for (const size_t Made : std::initializer_list<size_t>{0, 4, 2, 1}) {
        ObjectLayer(Game, Made);
        EXPECT_EQ(ObjectLayer(Game, Made), ObjectLayer(Game, Made)) << "made once";
    }
    ASSERT_EQ(Image.Layers.size(), 4u + 1);
    EXPECT_LT(LayerPosition(ObjectLayer(Game, 1)), LayerPosition(ObjectLayer(Game, 4)));
    EXPECT_LT(LayerPosition(ObjectLayer(Game, 4)), LayerPosition(ObjectLayer(Game, 2)));
    EXPECT_LT(LayerPosition(ObjectLayer(Game, 2)), LayerPosition(ObjectLayer(Game, 0)));
    EXPECT_LT(LayerPosition(ObjectLayer(Game, 0)), LayerPosition(Later));
}

TEST_F(EngineLevelBuild, EnemyStartsMakeSleepingEnemiesInPassOrder) {
    // The enemy at 350 is second in the list but has DrawOrder 1, so it is made before the one at
    // 700 with 2. The one at 900 has DrawOrder 0 and makes none.
    SetLevel({Obj("Enemy1", 700, 375, 35, 35, 100, 0, 2), Obj("Enemy1", 350, 200, 35, 35, 100, 0, 1),
              Obj("Enemy1", 900, 375, 35, 35, 100, 0, 0)});
    BuildLevel(Game);
    ASSERT_EQ(Game.Enemies.size(), 2u);
    EXPECT_EQ(Game.Enemies[0].X, 350);
    EXPECT_EQ(Game.Enemies[1].X, 700);
    EXPECT_EQ(Game.Enemies[1].Delta_X, -2.0);
    EXPECT_FALSE(Game.Enemies[1].Active);
    EXPECT_NE(Game.Enemies[0].Layer, nullptr);
}

// A rebuild frees the object layers made and the sleeping enemies' layers; an
// object layer made lies among the enemies' and the player's as built.
TEST_F(EngineLevelBuild, RebuildingLeavesOneLayerPerMadeObjectEnemyAndPlayer) {
    SetLevel({Obj("PlayerStart", 0, 340, 35, 35, 0, 0, 3), Obj("Ground", 0, 410, 35, 35, 1, 0, 2),
              Obj("Enemy1", 700, 375, 35, 35, 100, 0, 3), Obj("Brick", 0, 200, 35, 35, 1, 0, 3)});
    Image.Layers.push_back(std::make_unique<TBitmapLayer>()); // the backdrop, below everything
    for (int Build = 0; Build < 3; ++Build) {
        BuildLevel(Game);
        ObjectLayer(Game, 3);
        ObjectLayer(Game, 1);
    }
    EXPECT_EQ(Image.Layers.size(), 1u + 2 + 1 + 1); // backdrop, objects made, enemy, player
    EXPECT_LT(LayerPosition(ObjectLayer(Game, 1)), LayerPosition(Game.Player.Layer));
    EXPECT_LT(LayerPosition(Game.Player.Layer), LayerPosition(Game.Enemies[0].Layer));
    EXPECT_LT(LayerPosition(Game.Enemies[0].Layer), LayerPosition(ObjectLayer(Game, 3)));
    Game.LevelObjects.Items().resize(2);
    BuildLevel(Game);
    EXPECT_EQ(Image.Layers.size(), 1u + 1);
    EXPECT_TRUE(Game.Enemies.empty());

    SetLevel({});
    BuildLevel(Game); // the player keeps its layer and place
    EXPECT_EQ(Image.Layers.size(), 2u);
    EXPECT_TRUE(Game.Player.Active);
    EXPECT_EQ(Game.Player.Y, 340);
}

TEST_F(EngineLevelBuild, ThePlayerShowsThePictureOfTheLastMatchingPattern) {
    struct Case {
        const char* Title;
        TPIDs Patterns;
        std::vector<TLevelObject> Objects;
        int Width; // of the player's picture; 0 none
    } Cases[] = {
        {"last of two entries",
         {Pattern(4, "PlayerStart"), Pattern(9, "PlayerStart")},
         {Obj("PlayerStart", 70, 340, 35, 35, 0, 0, 3)},
         10},
        {"carried over from an earlier object",
         {Pattern(2, "Ground")},
         {Obj("PlayerStart", 70, 340, 35, 35, 0, 0, 3), Obj("Ground", 0, 410, 35, 35, 1, 0, 2)},
         3},
        {"an ID with no picture", {Pattern(14, "PlayerStart")}, {Obj("PlayerStart", 70, 340, 35, 35, 0, 0, 3)}, 0},
        {"no pattern at all", {}, {Obj("PlayerStart", 70, 340, 35, 35, 0, 0, 3)}, 0},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Title);
        Game.Patterns = C.Patterns;
        Game.LevelXPos = 50;
        SetLevel(C.Objects);
        BuildLevel(Game);
        const TSprite& P = Game.Player;
        ASSERT_TRUE(P.Active);
        EXPECT_EQ(P.ObjectIndex, 0);
        EXPECT_EQ(P.Layer->Bitmap.Width, C.Width);
        EXPECT_EQ(P.Layer->Bitmap.DrawMode, TDrawMode::dmBlend);
        EXPECT_EQ(P.Layer->Location.Left, 20);
        EXPECT_EQ(P.Layer->Location.Right, 20 + C.Width);
        EXPECT_EQ(P.Layer->Location.Bottom, 340 + (C.Width ? 35 : 0));
    }
}

TEST_F(EngineLevelBuild, PlaceObjectLayersFollowsTheScroll) {
    SetLevel({Obj("Brick", 350, 200, 35, 35, 1, 0, 2), Obj("Brick", 420, 200, 35, 35, 1, 0, 2)});
    BuildLevel(Game);
    EXPECT_EQ(ObjectLayer(Game, 0)->Location.Left, 0) << "not placed yet";
    SetSize(ObjectLayer(Game, 0)->Bitmap, 35, 35); // an emptied item box
    Game.LevelXPos = 100;
    PlaceObjectLayers(Game);
    Game.LevelXPos = 400; // layers made later stand where the last placing put them
    const TFloatRect A = ObjectLayer(Game, 0)->Location, B = ObjectLayer(Game, 1)->Location;
    EXPECT_EQ(std::vector<float>({A.Left, A.Top, A.Right, A.Bottom}), std::vector<float>({250, 200, 285, 235}));
    EXPECT_EQ(std::vector<float>({B.Left, B.Top, B.Right, B.Bottom}), std::vector<float>({320, 200, 320, 200}));
}

TEST_F(EngineLevelBuild, NamesCompareByTheirMeaningfulBytes) {
    TLevelObject Start = Obj("PlayerStart", 0, 0, 35, 35, 0, 0, 3);
    Start.Name.Len = 200; // a damaged length byte counts as 16
    Game.Patterns = {Pattern(5, std::string_view(Start.Name.Chars, 16))};
    // The damaged name compares as 16 bytes, not the 11 of PlayerStart, and the second object
    // differs from it only in case.
    SetLevel({Start, Obj("playerstart", 0, 0, 35, 35, 0, 0, 3)});
    BuildLevel(Game);
    EXPECT_FALSE(Game.Player.Active); // neither is named "PlayerStart"
    EXPECT_EQ(FindPatternID(Game.Patterns, StrView(Start.Name)), 5);
}

// A level changed in place, a few objects at a time, ends as a build of the
// changed list would: the same layers present, the same sleeping enemies in
// the same order, the player at the last start built with its picture
// (names outside the catalogue carry the ID of the objects built before).
TEST_F(EngineLevelBuild, ChangedInPlaceAsBuiltAnew) {
    Game.Patterns = {Pattern(2, "Ground"), Pattern(6, "Enemy1")}; // the start takes a carried ID
    std::mt19937 Random(9);
    const auto Any = [&Random] {
        const char* Names[] = {"Ground", "PlayerStart", "Enemy1", "Cloud"};
        const uint32_t Passes[] = {0, 1, 2, 3, 3, 7};
        const uint32_t Colliders[] = {0, 1, kColliderEnemyStart};
        return Obj(Names[Random() % 4], Random() % 900, Random() % 400, 35, 35, Colliders[Random() % 3], 0,
                   Passes[Random() % 6]);
    };
    std::vector<TLevelObject> Objects;
    for (int I = 0; I < 30; ++I)
        Objects.push_back(Any());
    SetLevel(Objects);
    BuildLevel(Game);
    for (int Change = 0; Change < 400; ++Change) {
        SCOPED_TRACE("change " + std::to_string(Change));
        std::vector<TLevelObject>& List = Game.LevelObjects.Items();
        const size_t At = Random() % (List.size() + 1);
        const size_t Most = Change % 40 == 0 ? 150 : 3; // now and then a change of many objects
        const size_t Removed = std::min<size_t>(Random() % Most, List.size() - At);
        const size_t Inserted = Random() % Most;
        if (!List.empty())
            ObjectLayer(Game, Random() % List.size()); // a layer that took a picture moves with its object
        List.erase(List.begin() + At, List.begin() + At + Removed);
        for (size_t I = 0; I < Inserted; ++I)
            List.insert(List.begin() + At, Any());
        ChangeLevelObjects(Game, At, Removed, Inserted);

        TImage32 FreshImage;
        TGame Fresh{};
        AttachImages(Fresh, &FreshImage, &Tiles);
        Fresh.Patterns = Game.Patterns;
        Fresh.LevelObjects = NewObjectList();
        Fresh.LevelObjects.Items() = List;
        BuildLevel(Fresh);
        ASSERT_EQ(Game.ObjectLayers.size(), Fresh.ObjectLayers.size());
        for (size_t I = 0; I < List.size(); ++I)
            ASSERT_EQ(HasObjectLayer(Game, I), HasObjectLayer(Fresh, I)) << "object " << I;
        ASSERT_EQ(Game.Enemies.size(), Fresh.Enemies.size());
        for (size_t E = 0; E < Fresh.Enemies.size(); ++E) {
            ASSERT_EQ(Game.Enemies[E].X, Fresh.Enemies[E].X);
            ASSERT_EQ(Game.Enemies[E].Y, Fresh.Enemies[E].Y);
            ASSERT_EQ(Game.Enemies[E].Delta_X, Fresh.Enemies[E].Delta_X);
            ASSERT_NE(Game.Enemies[E].Layer, nullptr);
        }
        if (Fresh.Player.Active) {
            ASSERT_EQ(Game.Player.X, Fresh.Player.X);
            ASSERT_EQ(Game.Player.Y, Fresh.Player.Y);
            ASSERT_EQ(Game.Player.ObjectIndex, Fresh.Player.ObjectIndex);
            ASSERT_EQ(Game.Player.Layer->Bitmap.Width, Fresh.Player.Layer->Bitmap.Width) << "its picture";
        }
        // Every layer is held once: by an object, an enemy or the player.
        ASSERT_EQ(Image.Layers.size(), 1 + Game.ObjectLayers.Made.size() + Game.Enemies.size());
        for (const TMadeLayer& Made : Game.ObjectLayers.Made)
            ASSERT_EQ(Made.Layer->Place, Game.ObjectLayers.Places[Made.Position]);
    }
}

} // namespace
