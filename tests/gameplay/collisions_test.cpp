// The player and the sprites against level objects: the skip rule, bumps and
// what they do to bricks and boxes, object 0, turning, damaged coordinates.
#include "tests/gameplay/play_fixture.h"

#include <cmath>
#include <limits>

#include "gameplay/gameplay.h"

namespace {

// A player of State whose head goes into objects at y 200..235 above x 100:
// standing at y 240 with Delta_Y -12 it tries y 229 (gravity makes -11).
void JumpInto(TPlayFixture& F, int32_t State, double X = 100) {
    // The try at y 229 puts the head 6 px above the objects' bottom edge at 235, deep enough to
    // count as a bump and not a mere touch.
    F.SetPlayerState(State);
    F.PutPlayer(X, 240);
    F.P.Delta_Y = -12;
    F.Play.OnGround = false;
}

} // namespace

// Once the player touches a candidate, the next one in the list is passed over, whatever it is.
// With Brick1, FarBlock, Brick2 the far block uses up the skip, so both bricks break; with Brick1,
// Brick2 the second brick is the one skipped. Object order therefore decides the outcome, and
// sorting or filtering the list would change it.
TEST_F(Gameplay, OnlyTheFirstOfTwoOverlappingCandidatesActs) {
    const TLevelObject Brick1 = Obj("Brick", 100, 200, 35, 35, 2);
    const TLevelObject Brick2 = Obj("Brick", 135, 200, 35, 35, 2);
    const TLevelObject FarBlock = Obj("Block", 900, 100, 35, 35, 4);
    const TLevelObject Marker = Obj("Marker", 100, 200, 70, 35, 100);
    const TLevelObject Odd = Obj("Marker", 100, 200, 70, 35, 5);
    struct {
        const char* Name;
        std::vector<TLevelObject> Objects; // after the player's start
        std::vector<uint32_t> Colliders;   // of those objects after the bump
        bool Stopped;                      // the player's rise was stopped
    } const Cases[] = {
        {"adjacent bricks: only the first breaks", {Brick1, Brick2}, {0, 2}, true},
        {"a candidate not touched between them", {Brick1, FarBlock, Brick2}, {0, 4, 0}, true},
        {"an enemy start touched first hides the brick", {Marker, Brick1}, {100, 2}, false},
        {"an unknown collider likewise", {Odd, Brick1}, {5, 2}, false},
        {"only the very next candidate is passed over", {Marker, Brick1, Brick2}, {100, 2, 0}, true},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        std::vector<TLevelObject> Objects = {Obj("PlayerStart", 0, 340, 35, 70, 0)};
        Objects.insert(Objects.end(), Case.Objects.begin(), Case.Objects.end());
        Load(Objects);
        G.Numbers.Score = 0;
        // State 2 is needed because a small player leaves a brick whole. A player 35 wide at x 118
        // reaches to 153, past the bricks' common edge at 135.
        JumpInto(*this, 2, 118); // straddles both bricks
        RunGameStep(G, Images, Play);
        uint32_t Broken = 0;
        for (size_t I = 0; I < Case.Colliders.size(); ++I) {
            EXPECT_EQ(G.Objects[I + 1].Collider, Case.Colliders[I]) << "object " << I + 1;
            Broken += Case.Objects[I].Collider == 2 && Case.Colliders[I] == 0;
        }
        EXPECT_EQ(G.Numbers.Score, 50u * Broken);
        // A stopped rise is replaced by a fall of 0.5 that already applies in this step: 240 +
        // 0.5. Otherwise the whole move goes through: 240 - 11 = 229.
        EXPECT_EQ(P.Y, Case.Stopped ? 240.5 : 229);
    }
}

// Collider picks the kind of object, Special the content of a box, and State whether a brick
// breaks and which power-up comes out. A fire player still uses up a power-up box and scores 200,
// but no sprite is made.
TEST_F(Gameplay, ABumpActsByColliderSpecialAndState) {
    struct {
        const char* Name;
        uint32_t Collider, Special;
        int32_t State;
        uint32_t ColliderAfter;
        std::string_view NameAfter, ObjectAnim; // object's name and running animation afterwards
        uint32_t Score;
        int32_t Spirits;
        std::string_view Item; // kind of the sprite made; empty: none
    } const Cases[] = {
        {"small player, brick", 2, 0, 1, 2, "Brick", "Squash", 0, 0, ""},
        {"big player, brick", 2, 0, 2, 0, "Brick", "Shatter", 50, 0, ""},
        {"fire player, brick", 2, 0, 3, 0, "Brick", "Shatter", 50, 0, ""},
        {"spirit box, small", 3, 0, 1, 3, "UsedBrick", "UsedBrick", 200, 1, kPowerBallGreen},
        {"spirit box, fire", 3, 7, 3, 3, "UsedBrick", "UsedBrick", 200, 1, kPowerBallGreen},
        {"hidden box gives a spirit", 3, 255, 2, 3, "UsedBrick", "UsedBrick", 200, 1, kPowerBallGreen},
        {"power-up box, small", 3, 1, 1, 3, "UsedBrick", "UsedBrick", 200, 0, kMushroom},
        {"power-up box, big", 3, 1, 2, 3, "UsedBrick", "UsedBrick", 200, 0, kPowerBallRed},
        {"power-up box, fire", 3, 1, 3, 3, "UsedBrick", "UsedBrick", 200, 0, ""},
        {"solid block", 1, 0, 2, 1, "Brick", "", 0, 0, ""},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Load({Obj("PlayerStart", 0, 340, 35, 70, 0), Obj("Brick", 100, 200, 35, 35, Case.Collider, Case.Special)});
        // Cleared after loading, so the totals checked below come from this one bump.
        G.Numbers.Score = 0;
        G.Numbers.Spirits = 0;
        JumpInto(*this, Case.State);
        RunGameStep(G, Images, Play);
        const TLevelObject& Box = G.Objects[1];
        EXPECT_EQ(P.Delta_Y, 0.5) << "a bump leaves the player falling slowly";
        EXPECT_EQ(Box.Collider, Case.ColliderAfter);
        EXPECT_EQ(StrView(Box.Name), Case.NameAfter);
        EXPECT_EQ(StrView(G.LevelAnims[1].Name), Case.ObjectAnim);
        EXPECT_EQ(G.Numbers.Score, Case.Score);
        EXPECT_EQ(G.Numbers.Spirits, Case.Spirits);
        EXPECT_EQ(ObjectLayer(G, 1)->Bitmap.Width, Case.Collider == 3 ? 35 : 0) << "the used box picture";
        // Must be an ASSERT: the lines below index G.Sprites[0], which does not exist if no item
        // was made.
        ASSERT_EQ(G.Sprites.size(), Case.Item.empty() ? 0u : 1u);
        if (Case.Item.empty())
            continue;
        const TSprite& Item = G.Sprites[0];
        EXPECT_TRUE(IsKind(Item, Case.Item));
        EXPECT_TRUE(Item.Active);
        EXPECT_EQ(Item.Layer->Bitmap.DrawMode, TDrawMode::dmBlend);
        // Made at (100, 165) and already moved once in this step.
        const bool Spirit = Case.Item == kPowerBallGreen;
        // The item starts one 35 px tile above the box, at 200 - 35 = 165. In its first move a
        // spirit rises 9, passing through objects, while the others sink 1 and only the mushroom
        // goes sideways, by 2.
        EXPECT_EQ(Item.PassThrough, Spirit ? kPassThrough : 0);
        EXPECT_EQ(Item.X, Case.Item == kMushroom ? 102 : 100);
        EXPECT_EQ(Item.Y, Spirit ? 165 - 9 : 165 + 1);
    }
}

// A used box keeps Collider 3, so the collider alone does not tell it from a fresh one. The second
// bump must still stop the player, but add no score and no second sprite.
TEST_F(Gameplay, AUsedBoxStaysSolidAndYieldsNothingMore) {
    Load({Obj("PlayerStart", 0, 340, 35, 70, 0), Obj("Brick_Itm_OWorld", 100, 200, 35, 35, 3, 1)});
    JumpInto(*this, 1);
    RunGameStep(G, Images, Play);
    ASSERT_EQ(G.Sprites.size(), 1u);
    G.Numbers.Score = 0;
    JumpInto(*this, 1);
    RunGameStep(G, Images, Play);
    EXPECT_EQ(G.Numbers.Score, 0u);
    EXPECT_EQ(G.Sprites.size(), 1u);
    EXPECT_EQ(P.Delta_Y, 0.5);
}

TEST_F(Gameplay, ABoxWhoseIndexIsNoLayerPositionTouchesNoLayer) {
    // Past the end, negative, and the boundary: two objects have layers 0 and 1, so 2 is the first
    // position that is not valid.
    for (int32_t BadIndex : {999, -5, 2}) {
        SCOPED_TRACE(BadIndex);
        Load({Obj("PlayerStart", 0, 340, 35, 70, 0), Obj("Brick_Itm_OWorld", 100, 200, 35, 35, 3)});
        G.Objects[1].Index = BadIndex;
        JumpInto(*this, 1);
        RunGameStep(G, Images, Play);
        EXPECT_EQ(StrView(G.Objects[1].Name), "UsedBrick") << "the box is still used";
        EXPECT_TRUE(G.ObjectLayers.Made.empty()) << "no layer took the picture";
    }
}

TEST_F(Gameplay, SpritesOnABumpedObjectAreThrownAndEnemiesKnockedOut) {
    Load({Obj("PlayerStart", 0, 340, 35, 70, 0), Obj("Brick", 100, 200, 35, 35, 2)});
    // The feet are at 203, 3 px inside the brick's top edge, which is how a standing sprite rests.
    // The other enemy shares only x 132 to 135 with the brick, and that is too little to be
    // thrown.
    const size_t Enemy = AddEnemy(110, 200 - 35 + 3, -2); // standing on the brick
    const size_t Far = AddEnemy(132, 200 - 35 + 3, -2);   // 32 px off: out of reach
    G.Numbers.Score = 0;
    G.Numbers.Spirits = 0;
    JumpInto(*this, 1);
    RunGameStep(G, Images, Play);
    // The enemy is changed in place: it keeps its slot in the table and becomes the spirit kind,
    // so the position returned by AddEnemy still finds it.
    const TSprite& E = G.Sprites[Enemy];
    EXPECT_TRUE(IsKind(E, kPowerBallGreen));
    EXPECT_EQ(E.PassThrough, kPassThrough);
    EXPECT_EQ(E.Delta_X, 2) << "turned";
    EXPECT_EQ(E.Delta_Y, -10);
    // Placed at once at (112, 158), then moved in the sprite motion.
    EXPECT_EQ(E.X, 114);
    // Two moves of (2, -10) in one step: (110, 168) to (112, 158) on the bump, then to (114, 148)
    // in the sprite motion.
    EXPECT_EQ(E.Y, 148);
    EXPECT_TRUE(IsKind(G.Sprites[Far], kEnemy1));
    EXPECT_EQ(G.Numbers.Score, 0u) << "a knocked-out enemy gives nothing";
    EXPECT_EQ(G.Numbers.Spirits, 0);
}

// Each wall touched reverses Delta_X, so two walls give -2, 2, -2 and the enemy walks on. Unlike
// the player, a sprite does not pass over the candidate after a touched one; if it did, the walls
// at 2 and 3 would turn it once.
TEST_F(Gameplay, SpritesPassThroughObjectZeroAndTwoWallsCancelATurn) {
    struct {
        const char* Name;
        std::vector<size_t> Walls; // positions of identical columns in front of the enemy
        double DeltaX;             // the enemy's Delta_X after the step
    } const Cases[] = {
        {"a wall at position 0 is never met", {0}, -2},
        {"a wall elsewhere turns", {2}, 2},
        {"two walls cancel", {2, 3}, -2},
        {"object 0 and another: one turn", {0, 2}, 2},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // The far clouds hold positions 0, 2 and 3, so a case can put a column there without
        // shifting the other objects. Position 1 must stay the player's start.
        std::vector<TLevelObject> Objects = {Obj("Cloud", 900, 0, 105, 70, 0), Obj("PlayerStart", 0, 340, 35, 70, 0),
                                             Obj("Cloud", 900, 0, 105, 70, 0), Obj("Cloud", 900, 0, 105, 70, 0),
                                             Obj("Ground", 0, kGroundY, 2000, 35, 1)};
        for (size_t At : Case.Walls)
            Objects[At] = Obj("Column", 0, 130, 35, 280, 4);
        Load(Objects);
        StandPlayer(500);
        // The step takes it from x 33 to 31. With a margin of 2 its left edge is then 33, equal to
        // the column's right edge of 35 - 2, and edges that meet count as an overlap.
        AddEnemy(33, kGroundY + 3 - 35, -2); // its next step touches the column's shrunk box
        RunGameStep(G, Images, Play);
        EXPECT_EQ(G.Sprites[0].Delta_X, Case.DeltaX);
    }
}

TEST_F(Gameplay, HostileCoordinatesNeverReachAnIntegerUnchecked) {
    constexpr double Inf = std::numeric_limits<double>::infinity();
    constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
    std::vector<TLevelObject> Objects = {Obj("PlayerStart", 0, 340, 35, 70, 0),
                                         Obj("Ground", 0, kGroundY, 2000, 35, 1)};
    TLevelObject Huge = Obj("Block", -1e300, -1e300, 0, 0, 4);
    // The far corner is set directly, because a width added to -1e300 would have to be 2e300 to
    // reach it.
    Huge.X2 = Huge.Y2 = 1e300; // overlaps everything: lands the player at y -1e300
    TLevelObject Infinite = Obj("Brick_Itm_OWorld", -Inf, 100, 0, 35, 3);
    Infinite.X2 = Inf;
    // Comparisons with NaN are false, so this block should overlap nothing, while the two after it
    // cover huge or infinite spans.
    Objects.push_back(Obj("Block", NaN, NaN, 35, 35, 4));
    Objects.push_back(Infinite);
    Objects.push_back(Huge);
    Load(Objects);
    AddEnemy(300, 378);
    // Set after the enemy is added, so the sprite motion itself has to cope with a sprite that has
    // no vertical place.
    G.Sprites[0].Y = NaN;
    Keys({VK_RIGHT, VK_SPACE});
    for (int I = 0; I < 40; ++I)
        Pass(); // under the sanitizers: no undefined conversion
    // The scroll position must stay within 268435456, far inside the 32-bit range, so that adding
    // screen offsets to it cannot overflow.
    EXPECT_LE(std::abs(G.LevelXPos), 1 << 28);
}
