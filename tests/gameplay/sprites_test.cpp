// Sprites in play: waking enemies, stomping and dying, power-ups with their
// beam, spirits into lives, removal, fire balls.
#include "tests/gameplay/play_fixture.h"

#include "gameplay/gameplay.h"
#include "platform/headless/headless.h"

namespace {

// Builds small levels by hand, runs a whole game step or a single routine such as WakeEnemies or
// RemoveFinishedSprites on them, and compares sprites, counters, cues and pauses with exact
// numbers. A test loads a level table, places the player and other sprites, sets the counters it
// will check, and then steps. The fixture's G, Play, Images and P (the player) carry state from
// one call to the next, so the loops over cases load the level again and reset what they compare.
// Many expected positions depend on the order of work inside a step, so reordering that work
// changes them.
const TLevelObject kStart = Obj("PlayerStart", 0, 340, 35, 70, 0);
// Spans X from -1000 to 4000, which leaves floor on both sides of the places where the tests put
// the player.
const TLevelObject kGround = Obj("Ground", -1000, kGroundY, 5000, 35, 1);
// The 3 is how far a resting sprite's bottom edge lies below the top of what carries it. The last
// test here shows the same rule on a box: its top is at 270 and the ball on it ends at 273.
constexpr double kStandY = kGroundY + 3 - 35; // top of a resting 35 px tall sprite

// Builds the exact set to compare Play.Cues with, so a cue too many fails just like a missing one.
// A repeated cue sets the same bit again, so the comparison cannot tell how often a cue was
// raised.
std::bitset<kPlayCueCount> CuesOf(std::initializer_list<TPlayCue> Cues) {
    std::bitset<kPlayCueCount> Set;
    for (TPlayCue Cue : Cues)
        Set.set(static_cast<size_t>(Cue));
    return Set;
}

} // namespace

TEST_F(Gameplay, EnemiesWakeInTableOrderWhenTheViewComesNear) {
    // Looked up by X, and the plain scan of the table the look-up is held to.
    for (const bool Plain : {false, true}) {
        SCOPED_TRACE(Plain ? "plain" : "by X");
        Play.Index.PlainScan = Plain;
        std::vector<TLevelObject> Objects = {kStart, kGround};
        // The starts are deliberately unsorted: waking them by X would give 100, 300, 679.5, while
        // table order gives 100, 679.5, 300. The values also mark the limits at the starting view:
        // 0 and 680 stay asleep and 679.5 wakes, so neither limit itself is inside.
        for (double X : {0.0, 100.0, -50.0, 679.5, 680.0, 300.0})
            Objects.push_back(Obj("Enemy1", X, 300, 35, 35, 100));
        Load(Objects);
        ASSERT_EQ(G.Enemies.size(), 6u);
        // Counted after Load, when the sleeping starts already have their layers; waking must hand
        // a layer over and neither add nor drop one.
        const size_t Layers = Image32.Layers.size();
        WakeEnemies(G, Play);
        ASSERT_EQ(G.Sprites.size(), 3u);
        EXPECT_EQ(G.ActiveSpritesCount, 3);
        const double WokenX[] = {100, 679.5, 300};
        for (size_t I = 0; I < 3; ++I) {
            const TSprite& E = G.Sprites[I];
            EXPECT_EQ(E.X, WokenX[I] - 2) << "placed one step to the left";
            EXPECT_EQ(E.Y, 298);
            EXPECT_TRUE(E.Active);
            EXPECT_TRUE(IsKind(E, kEnemy1));
            EXPECT_EQ(E.Frame, 52);
            EXPECT_EQ(E.Width, 0) << "no picture before its first drawing";
        }
        // The woken entries are taken out from between the others, and the sleepers must close up
        // without changing their order.
        ASSERT_EQ(G.Enemies.size(), 3u);
        EXPECT_EQ(G.Enemies[0].X, 0);
        EXPECT_EQ(G.Enemies[1].X, -50);
        EXPECT_EQ(G.Enemies[2].X, 680);
        EXPECT_EQ(Image32.Layers.size(), Layers) << "woken enemies keep their layers";

        // The waking range moves with the view: 0 and -50 now lie right of its left limit at -60,
        // while 680 is still too far to the right.
        G.LevelXPos = -60;
        WakeEnemies(G, Play);
        EXPECT_EQ(G.Enemies.size(), 1u) << "the view came back over the sleepers at 0 and -50";
    }
}

TEST_F(Gameplay, FallingOntoAnEnemyStompsItAndTouchingItOtherwiseKills) {
    // The first player starts 36 px above the enemy's top. Being 35 px tall, his feet are 1 px
    // clear of it, and the fall of 7 px or more carries them in during the step. The other two
    // already overlap the enemy in height, and neither is falling.
    struct {
        const char* Name;
        double PlayerY, PlayerDY; // before the step
        bool Stomped;
    } const Cases[] = {
        {"falling onto it", kStandY - 30 - 8 + 2, 7, true},
        {"standing beside it", kStandY, 0, false},
        {"rising into it", kStandY - 20, -3, false},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Load({kStart, kGround});
        G.Numbers.Score = 0;
        // One short of a hundred, so that the single spirit gained by the stomp has to roll over:
        // 99 becomes 0 and Lives goes from 3 to 4.
        G.Numbers.Spirits = 99;
        G.Numbers.Lives = 3;
        G.Mode = gmPlaying;
        PutPlayer(200, Case.PlayerY);
        P.Delta_Y = Case.PlayerDY;
        // Must agree with the speed: only the standing case has a Delta_Y of 0, the other two are
        // in the air.
        Play.OnGround = Case.PlayerDY == 0;
        // At 200 the enemy is straight below the player. At 230 it overlaps him by 5 px, since he
        // covers 200 to 235.
        AddEnemy(Case.Stomped ? 200 : 230, kStandY);
        // Cues and PauseMs are compared for exact values below, so nothing from the previous case
        // or from loading may remain in them.
        Play.Cues.reset();
        Play.PauseMs = 0;
        const uint32_t Before = PlatformTick();
        RunGameStep(G, Images, Play);
        EXPECT_EQ(PlatformTick(), Before) << "the step itself never waits";
        // The level table holds no enemy start, so the added enemy is sprite 0. A stomp changes
        // that sprite in place, which is why the same slot is read in both branches.
        const TSprite& E = G.Sprites[0];
        if (Case.Stomped) {
            EXPECT_TRUE(IsKind(E, kPowerBallGreen));
            EXPECT_EQ(E.PassThrough, kPassThrough);
            EXPECT_EQ(E.Delta_Y, -10);
            EXPECT_EQ(E.Y, kStandY - 20) << "placed 10 px up at once, then moved 10 more";
            EXPECT_EQ(P.Delta_Y, -6) << "the bounce";
            EXPECT_EQ(G.Numbers.Score, 100u);
            EXPECT_EQ(G.Numbers.Spirits, 0) << "the hundredth spirit became a life";
            EXPECT_EQ(G.Numbers.Lives, 4);
            EXPECT_EQ(G.Mode, gmPlaying);
            EXPECT_EQ(Play.PauseMs, 0u);
            EXPECT_EQ(Play.Cues, CuesOf({TPlayCue::Stomp, TPlayCue::ExtraLife}));
        } else {
            EXPECT_TRUE(IsKind(E, kEnemy1));
            EXPECT_EQ(G.Numbers.Lives, 2);
            EXPECT_EQ(G.Mode, gmLivesScreen);
            EXPECT_EQ(Play.PauseMs, 1000u) << "the game stands still for a second after the step";
            EXPECT_EQ(Play.Cues, CuesOf({TPlayCue::Death}));
            EXPECT_EQ(G.Numbers.Score, 0u);
        }
    }
}

// Thirty enemies reaching a standing player in one step, with the time running
// out in it too: every touch and the time take a life each, and the touches'
// pauses stop at three seconds.
TEST_F(Gameplay, EveryDeathInOneStepTakesALife) {
    Load({kStart, kGround});
    G.Numbers.Lives = 1;
    G.Mode = gmPlaying;
    // A time below zero counts as run out within the step, which adds one death to those from the
    // touches.
    G.Numbers.Time = -1;
    StandPlayer(200);
    // The enemies stand at 190 to 219 and the player covers 200 to 235, so all thirty overlap him
    // at once.
    for (int I = 0; I < 30; ++I)
        AddEnemy(190 + I, kStandY);
    Play.PauseMs = 0;
    RunGameStep(G, Images, Play);
    // Thirty touches and the time make -30. The count goes below zero instead of stopping there,
    // and a death early in the step does not end the checks for the sprites after it.
    EXPECT_EQ(G.Numbers.Lives, 1 - 30 - 1);
    EXPECT_EQ(G.Mode, gmLivesScreen);
    EXPECT_EQ(Play.PauseMs, 3000u) << "three of the thirty one-second pauses";
    // Touching the player removes no enemy.
    EXPECT_EQ(G.Sprites.size(), 30u);
}

TEST_F(Gameplay, AMushroomMakesThePlayerBigWithABeamThatFallsThroughTheView) {
    Load({kStart, kGround});
    StandPlayer(100);
    P.Facing = 1; // facing left: the big picture is mirrored
    const size_t M = AppendSprite(G);
    // At 110 on the same floor the Mushroom overlaps the player at 100, so it is taken in the very
    // first step.
    InitSprite(G.Sprites[M], G.Image, 110, kStandY, 2, 0);
    G.Sprites[M].Active = true;
    StartAnimation(G, G.Sprites[M], kMushroom);
    GiveSize(G.Sprites[M]);
    G.Numbers.Score = 0;

    RunGameStep(G, Images, Play);
    EXPECT_EQ(P.State, 2);
    // The big picture is 70 px tall instead of 35, so the top moves up by 35 and the feet stay on
    // the floor.
    EXPECT_EQ(P.Y, kStandY - 35);
    // OldY has to move along with Y. The trail is drawn from the last move, and a stale OldY would
    // look like a move of 35 px, well over the 17 px from which a trail appears.
    EXPECT_EQ(P.OldY, kStandY - 35) << "not a jump";
    EXPECT_EQ(P.Layer->Bitmap.Height, 70);
    // Works on a copy, because FlipHorz mirrors in place and the shared picture in Images must
    // keep its direction.
    TBitmap32 Big = Images.Anims.Bitmaps[4];
    FlipHorz(Big);
    EXPECT_EQ(P.Layer->Bitmap.Pixels, Big.Pixels);
    EXPECT_EQ(G.Numbers.Score, 1000u);
    ASSERT_EQ(G.Sprites.size(), 2u);
    const TSprite& Mushroom = G.Sprites[0];
    EXPECT_EQ(Mushroom.Delta_X, 0);
    EXPECT_EQ(Mushroom.Delta_Y, -9);
    EXPECT_EQ(Mushroom.PassThrough, kPassThrough);
    EXPECT_TRUE(IsKind(G.Sprites[1], kTransform));
    EXPECT_EQ(G.Sprites[1].X, 100);
    EXPECT_EQ(G.Sprites[1].Y, -360) << "made during the sprite motion: it first moves in the next step";
    EXPECT_EQ(G.Sprites[1].PassThrough, kPassThrough);

    // The beam falls 100 px a step and leaves below the view; the Mushroom
    // leaves above it.
    Keys({});
    std::vector<double> BeamYs;
    // The bound of 40 ends the loop even if the beam never leaves. From -360 the beam reaches 440
    // after eight passes; the ninth would put it at 540, below the 480 px view, so it is gone
    // before it can be recorded.
    for (int I = 0; I < 40 && CountKind(kTransform) > 0; ++I) {
        Pass();
        for (const TSprite& S : G.Sprites)
            if (IsKind(S, kTransform))
                BeamYs.push_back(S.Y);
    }
    EXPECT_EQ(BeamYs, (std::vector<double>{-260, -160, -60, 40, 140, 240, 340, 440}));
    EXPECT_EQ(CountKind(kTransform), 0);
    for (int I = 0; I < 40; ++I)
        Pass();
    EXPECT_EQ(G.Sprites.size(), 0u);
}

TEST_F(Gameplay, PowerUpsActOnlyInTheirStateAndCanChainInOneStep) {
    // Each accepted item moves the state on for the items after it. Mushroom then PowerBallRed
    // goes from 1 to 2 to 3 and scores 2000. In the other order the ball finds state 1 and does
    // nothing, so only the Mushroom counts: state 2 and 1000.
    struct {
        const char* Name;
        int32_t State;
        std::vector<std::string_view> Items; // in table order, all touching the player
        int32_t StateAfter;
        uint32_t Score;
    } const Cases[] = {
        {"PowerBallRed to a big player", 2, {kPowerBallRed}, 3, 1000},
        {"PowerBallRed to a small player", 1, {kPowerBallRed}, 1, 0},
        {"Mushroom to a big player", 2, {kMushroom}, 2, 0},
        {"Mushroom to a fire player", 3, {kMushroom}, 3, 0},
        {"Mushroom then PowerBallRed", 1, {kMushroom, kPowerBallRed}, 3, 2000},
        {"PowerBallRed then Mushroom", 1, {kPowerBallRed, kMushroom}, 2, 1000},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Load({kStart, kGround});
        SetPlayerState(Case.State);
        StandPlayer(100);
        G.Numbers.Score = 0;
        for (std::string_view Kind : Case.Items) {
            TSprite& S = G.Sprites[AppendSprite(G)];
            InitSprite(S, G.Image, 105, 350, 0, 0); // touches the player before and after a lift
            S.Active = true;
            StartAnimation(G, S, Kind);
            GiveSize(S);
        }
        RunGameStep(G, Images, Play);
        EXPECT_EQ(P.State, Case.StateAfter);
        EXPECT_EQ(G.Numbers.Score, Case.Score);
        // A power-up that acts gives 1000 points and one beam, so 2000 points mean two beams; an
        // ignored item gives neither.
        EXPECT_EQ(CountKind(kTransform), static_cast<int>(Case.Score / 1000));
    }
}

TEST_F(Gameplay, FinishedSpritesAreRemovedInOneStepAndFreeTheirLayers) {
    Load({kStart});
    // Position alone does not decide: a sprite at -40 moving up goes, while one at -360 moving
    // down stays. A State of -1 removes a sprite even in the middle of the view.
    struct {
        double Y, Delta_Y;
        int32_t State;
        bool Kept;
    } const Table[] = {
        {-40, -9, 0, false},                      // risen above the top
        {-40, -9, 0, false},                      // moves down into the place just examined
        {200, 0, 0, true},    {481, 5, 0, false}, // fallen below the bottom
        {100, 0, -1, false},                      // a spent fire ball
        {-360, 100, 0, true},                     // a beam falling in from above
    };
    for (const auto& Row : Table) {
        TSprite& S = G.Sprites[AppendSprite(G)];
        InitSprite(S, G.Image, 50, Row.Y, 0, Row.Delta_Y);
        S.State = Row.State;
    }
    // Taken after the six sprites are made, so the difference below counts only the layers freed
    // by the four that are removed.
    const size_t Layers = Image32.Layers.size();
    RemoveFinishedSprites(G);
    ASSERT_EQ(G.Sprites.size(), 2u);
    EXPECT_EQ(G.ActiveSpritesCount, 2);
    // The two that stay keep their order.
    EXPECT_EQ(G.Sprites[0].Y, 200);
    EXPECT_EQ(G.Sprites[1].Y, -360);
    EXPECT_EQ(Image32.Layers.size(), Layers - 4);
}

TEST_F(Gameplay, FireBallsByTabOncePerPressAndByCtrlEvery550Ms) {
    struct {
        const char* Name;
        int32_t State;
        std::vector<uint16_t> Held;
        uint8_t Facing;
        // A throw needs 550 ms since the last one, counted from clock 0 for the first. Pass 34 is
        // at 544 ms, too early, and pass 35 at 560 ms throws. The next is due at 1110 ms, which is
        // pass 70 at 1120 ms; pass 105 lies beyond the loop of 100.
        std::vector<int> ThrowPasses; // passes (16 ms each) on which a ball leaves
    } const Cases[] = {
        {"TAB held: one ball", 3, {VK_TAB}, 2, {35}},
        {"left CTRL held: every 550 ms", 3, {VK_LCONTROL}, 2, {35, 70}},
        {"W held, facing left", 3, {VK_W}, 1, {35, 70}},
        {"right CTRL while walking", 3, {VK_RCONTROL, VK_RIGHT}, 2, {35, 70}},
        {"big players never throw", 2, {VK_LCONTROL}, 2, {}},
        {"small players never throw", 1, {VK_TAB}, 2, {}},
    };
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        // The expected pass numbers hold only if the clock starts from 0 in each case.
        HeadlessConfigure(THeadlessConfig{}); // the clock back to 0
        Load({kStart, kGround});
        SetPlayerState(Case.State);
        StandPlayer(100);
        P.Facing = Case.Facing;
        // A latch left set by the previous case would make a TAB held from the first pass look
        // like an old press.
        Play.FireLatch = false;
        // Keys are released first so that one held in the previous case cannot throw in this one.
        for (uint16_t Key : {VK_TAB, VK_LCONTROL, VK_RCONTROL, VK_W, VK_RIGHT})
            HeadlessSetKey(Key, false);
        for (uint16_t Key : Case.Held)
            HeadlessSetKey(Key, true);
        std::vector<int> Throws;
        for (int N = 0; N < 100; ++N) {
            const int Before = CountKind(kFireBall);
            Step();
            // A new ball is appended, so when the count rises it is the last sprite.
            if (CountKind(kFireBall) > Before) {
                Throws.push_back(N);
                EXPECT_EQ(G.Sprites.back().Delta_X, Case.Facing == 1 ? -8 : 8);
            }
        }
        EXPECT_EQ(Throws, Case.ThrowPasses);
    }
}

TEST_F(Gameplay, ATabPressTooSoonThrowsWhenTheIntervalIsOver) {
    Load({kStart, kGround});
    SetPlayerState(3);
    StandPlayer(100);
    std::vector<int> Throws;
    for (int N = 0; N < 100; ++N) {
        // TAB down from pass 35, up for one pass at 40, then down again.
        HeadlessSetKey(VK_TAB, N >= 35 && N != 40);
        const int Before = CountKind(kFireBall);
        Step();
        if (CountKind(kFireBall) > Before)
            Throws.push_back(N);
    }
    // The second press begins at pass 41, 656 ms, only 96 ms after the throw at 560 ms. It is not
    // lost: held down, it throws at pass 70, the first one past 1110 ms.
    EXPECT_EQ(Throws, (std::vector<int>{35, 70}));
}

TEST_F(Gameplay, AFireBallBouncesOnTheFloorAndDiesAtAWall) {
    Load({kStart, kGround, Obj("Column", 400, 130, 35, 280, 4)});
    SetPlayerState(3);
    StandPlayer(100);
    Keys({VK_TAB});
    int Bounces = 0;
    bool Thrown = false;
    for (int N = 0; N < 120; ++N) {
        // The ball leaves on pass 35, so TAB may be released from pass 36 on; a second ball would
        // confuse the count.
        if (N == 36)
            Keys({});
        Pass();
        // No ball means two things: before the throw the loop goes on waiting, after it the ball
        // has been removed and the loop ends.
        if (CountKind(kFireBall) == 0) {
            if (Thrown)
                break;
            continue;
        }
        Thrown = true;
        const TSprite& Ball = G.Sprites.back();
        ASSERT_LE(Ball.Y + Ball.Height, kGroundY + 3);
        // Adds 1 when the comparison is true.
        Bounces += Ball.Delta_Y == -9; // one step after each floor contact
    }
    EXPECT_TRUE(Thrown);
    EXPECT_GE(Bounces, 1);
    EXPECT_EQ(CountKind(kFireBall), 0) << "removed at the column";
}

TEST_F(Gameplay, ASpriteThatSankBeforeItHadASizeIsLiftedToRestAndStaysThere) {
    // A woken enemy falls into the floor until its first picture (100 ms); a
    // PowerBallRed into its box (50 ms). The lift out leaves each at rest.
    Load({kStart, kGround, Obj("Enemy1", 300, kGroundY - 35, 35, 35, 100),
          Obj("Brick_Itm_OWorld", 500, 270, 35, 35, 3, 1)});
    SetPlayerState(2);
    PutPlayer(500, 310);
    // The player starts 5 px below the box, whose bottom is at 305, and rises into it. He has to
    // be big for the box to give a PowerBallRed.
    P.Delta_Y = -12;
    Play.OnGround = false;
    std::vector<double> EnemyYs, BallBottoms;
    for (int N = 0; N < 60; ++N) {
        Pass();
        for (const TSprite& S : G.Sprites) {
            // A height of 0 means no picture yet; those passes are the sinking phase and are left
            // out of the check.
            if (IsKind(S, kEnemy1) && S.Height > 0)
                EnemyYs.push_back(S.Y);
            if (IsKind(S, kPowerBallRed) && S.Height > 0)
                BallBottoms.push_back(S.Y + S.Height);
        }
    }
    // Without a minimum number of samples the loops below would pass on an empty list.
    ASSERT_GT(EnemyYs.size(), 40u);
    for (double Y : EnemyYs)
        EXPECT_EQ(Y, kStandY);
    ASSERT_GT(BallBottoms.size(), 40u);
    for (double Bottom : BallBottoms)
        EXPECT_EQ(Bottom, 273);
    EXPECT_EQ(G.Enemies.size(), 0u);
}
