// Starting play again: what play left behind does not reach the new start.
#include "tests/gameplay/play_fixture.h"

#include "gameplay/gameplay.h"

TEST_F(Gameplay, PlayStartedAgainIsAsAFreshStart) {
    const std::vector<TLevelObject> Level = {Obj("PlayerStart", 0, 340, 35, 70, 0), Obj("Ground", 0, kGroundY, 5000),
                                             Obj("Bricks", 200, 300), Obj("Enemy1", 400, 300, 35, 35, 100)};
    Load(Level);
    const TSprite Fresh = P;
    const size_t FreshLayers = Image32.Layers.size();
    // Play has made the player big, woken an enemy, scrolled the
    // view and run the objects' animations on.
    SetPlayerState(kPlayerFire);
    AddEnemy(300, 300);
    G.LevelXPos = 350;
    G.Gravity = 0;
    G.LevelAnims[2].Frame = 5;
    G.Objects = NewObjectList(); // another list than the level's

    StartPlay(G, Images, Play);
    EXPECT_EQ(P.State, kPlayerSmall);
    EXPECT_EQ(P.Frame, Fresh.Frame);
    EXPECT_EQ(P.Layer->Bitmap.Height, 35) << "the small walk's picture";
    EXPECT_TRUE(G.Sprites.empty());
    EXPECT_EQ(G.ActiveSpritesCount, 0);
    EXPECT_EQ(Image32.Layers.size(), FreshLayers) << "the enemy's layer went with it";
    EXPECT_EQ(G.LevelXPos, 0);
    EXPECT_EQ(G.Gravity, kLevelGravity);
    ASSERT_EQ(G.LevelAnims.size(), Level.size());
    EXPECT_EQ(G.LevelAnims[2].Frame, G.LevelAnims[2].FirstFrame) << "every object's animation set anew";
    EXPECT_EQ(G.Objects.List, G.LevelObjects.List);
}
