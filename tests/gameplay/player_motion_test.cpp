// The player under the keys: acceleration, turning, jumping, landing, the
// left edge, and the lives lost to pits and time.
#include "tests/gameplay/play_fixture.h"

#include <cmath>

#include "gameplay/gameplay.h"
#include "platform/headless/headless.h"

namespace {

struct TDeltaXCase {
    const char* Name;
    double Start;                 // Delta_X before the first pass
    std::vector<uint16_t> Held;   // keys held on every pass
    std::vector<double> Expected; // Delta_X after each pass
};

// An arrow adds 1 a pass up to 4, or up to 6 with a run key. With no arrow held 0.5 is lost a
// pass, so 6 needs 12 passes to reach 0. Once the run key is let go, the speed above 4 goes by 1 a
// pass. A turn changes the speed faster than a start from rest: 4, 2.5, 0.5, then -1.
const TDeltaXCase kDeltaXCases[] = {
    {"walk right", 0, {VK_RIGHT}, {1, 2, 3, 4, 4}},
    {"run right with TAB", 0, {VK_RIGHT, VK_TAB}, {1, 2, 3, 4, 5, 6, 6}},
    {"run with W", 4, {VK_RIGHT, VK_W}, {5, 6, 6}},
    {"run with left CTRL", 4, {VK_RIGHT, VK_LCONTROL}, {5, 6, 6}},
    {"run with right CTRL", 4, {VK_RIGHT, VK_RCONTROL}, {5, 6, 6}},
    {"run key let go", 6, {VK_RIGHT}, {5, 4, 4}},
    {"coast to rest", 6, {}, {5.5, 5, 4.5, 4, 3.5, 3, 2.5, 2, 1.5, 1, 0.5, 0, 0}},
    {"turn right from -6", -6, {VK_RIGHT}, {-4.5, -2.5, -0.5, 1, 2, 3, 4}},
    {"both arrows: right wins, no slow-down", 0, {VK_RIGHT, VK_LEFT}, {1, 2, 3, 4, 4}},
    {"walk left", 0, {VK_LEFT}, {-1, -2, -3, -4, -4}},
    {"run left", -5.5, {VK_LEFT, VK_TAB}, {-6, -6}},
    {"turn left from 4", 4, {VK_LEFT}, {2.5, 0.5, -1, -2}},
};

} // namespace

// Calls HandlePlayerKeys alone, so neither gravity nor a collision takes part. The speeds are
// multiples of 0.5, which a double holds exactly, so EXPECT_EQ needs no tolerance.
TEST_F(Gameplay, DeltaXFollowsTheKeysPassByPass) {
    Load({Obj("PlayerStart", 0, 340, 35, 70, 0)});
    for (const TDeltaXCase& Case : kDeltaXCases) {
        SCOPED_TRACE(Case.Name);
        // The level is loaded once for the whole table, so speed and keys are reset here;
        // otherwise a case would start with those of the one before.
        P.Delta_X = Case.Start;
        HeadlessSetKey(VK_RIGHT, false);
        HeadlessSetKey(VK_LEFT, false);
        for (uint16_t Key : {VK_TAB, VK_W, VK_LCONTROL, VK_RCONTROL})
            HeadlessSetKey(Key, false);
        for (uint16_t Key : Case.Held)
            HeadlessSetKey(Key, true);
        for (size_t I = 0; I < Case.Expected.size(); ++I) {
            HandlePlayerKeys(G, Play);
            EXPECT_EQ(P.Delta_X, Case.Expected[I]) << "pass " << I + 1;
            // -0.0 compares equal to 0, so the check above lets it through; signbit tells the two
            // apart.
            EXPECT_FALSE(std::signbit(P.Delta_X) && P.Delta_X == 0) << "a stop is +0";
        }
    }
}

TEST_F(Gameplay, TurningMirrorsThePictureOnce) {
    Load({Obj("PlayerStart", 0, 340, 35, 70, 0)});
    const std::vector<TColor32> Right = P.Layer->Bitmap.Pixels;
    TBitmap32 Mirrored = P.Layer->Bitmap;
    FlipHorz(Mirrored);
    ASSERT_NE(Mirrored.Pixels, Right) << "the walking picture must not be symmetric";

    Keys({VK_LEFT});
    HandlePlayerKeys(G, Play);
    // A second pass with the same key: mirroring on every pass would turn the picture back.
    HandlePlayerKeys(G, Play);
    EXPECT_EQ(P.Facing, 1);
    EXPECT_EQ(P.Layer->Bitmap.Pixels, Mirrored.Pixels);
    Keys({VK_RIGHT});
    HandlePlayerKeys(G, Play);
    EXPECT_EQ(P.Facing, 2);
    EXPECT_EQ(P.Layer->Bitmap.Pixels, Right);
}

TEST_F(Gameplay, ThePlayerRestsThreePixelsIntoTheGroundAndStillWalks) {
    Load({Obj("PlayerStart", 0, 340, 35, 70, 0), Obj("Ground", 0, kGroundY, 2000, 35, 1)});
    // Dropped from high up, it never sinks deeper than the rest position.
    PutPlayer(100, 20);
    for (int I = 0; I < 60; ++I) {
        Step();
        ASSERT_LE(P.Y + P.Height, kGroundY + 3) << "step " << I;
    }
    EXPECT_EQ(P.Y + P.Height, kGroundY + 3);
    EXPECT_EQ(P.Delta_Y, 0);
    EXPECT_TRUE(Play.OnGround);

    Keys({VK_RIGHT});
    for (int I = 0; I < 10; ++I)
        Step();
    // Speeding up covers 6 px in three steps and the other seven cover 28, so the player ends at x
    // 134.
    EXPECT_EQ(P.X, 100 + 1 + 2 + 3 + 4 * 7) << "the ground 1 px below the shrunk box does not stop a walk";
    EXPECT_EQ(P.Y + P.Height, kGroundY + 3);
}

TEST_F(Gameplay, AFallThatWouldSinkFivePixelsOrLessStopsThenSettles) {
    Load({Obj("PlayerStart", 0, 340, 35, 70, 0), Obj("Ground", 0, kGroundY, 2000, 35, 1)});
    PutPlayer(100, kGroundY - 35 - 1); // 1 px above the floor, tentatively 5 px into it below
    P.Delta_Y = 4;
    Step();
    // Landing takes two stages: this step leaves Y alone and sets OnGround, and the next ones
    // bring the player 4 px down, from kGroundY - 36 to its rest at kGroundY - 32.
    EXPECT_EQ(P.Y, kGroundY - 36) << "stopped where it was";
    EXPECT_TRUE(Play.OnGround);
    for (int I = 0; I < 5; ++I)
        Step();
    EXPECT_EQ(P.Y + P.Height, kGroundY + 3);
}

TEST_F(Gameplay, AHeldJumpRises153PixelsOver17StepsAndJumpsOnce) {
    Load({Obj("PlayerStart", 0, 340, 35, 70, 0), Obj("Ground", 0, kGroundY, 2000, 35, 1)});
    StandPlayer(100);
    Step(); // lands: OnGround
    const double Rest = P.Y;
    Keys({VK_SPACE});
    std::vector<double> Ys;
    for (int I = 0; I < 19; ++I) {
        Step();
        Ys.push_back(P.Y);
    }
    EXPECT_EQ(Ys[0], Rest - 17);
    EXPECT_EQ(Ys[16], Rest - 153) << "17 + 16 + ... + 1";
    // The 18th step runs at speed 0 between rise and fall, so the height repeats.
    EXPECT_EQ(Ys[17], Rest - 153);
    EXPECT_GT(Ys[18], Rest - 153) << "falling again";

    // Still holding SPACE: it lands and stays down.
    for (int I = 0; I < 40; ++I)
        Step();
    // The fall takes about as many steps as the rise, which leaves some 20 of the 40 in which a
    // repeated jump would show.
    EXPECT_EQ(P.Y, Rest);
    // Released for one pass, then pressed: a new jump.
    Keys({});
    // The release counts only if a step sees it, so one must run between the two key changes.
    Step();
    Keys({VK_SPACE});
    Step();
    EXPECT_EQ(P.Y, Rest - 17);
}

TEST_F(Gameplay, LettingGoOfSpaceCutsARisingJumpOnce) {
    Load({Obj("PlayerStart", 0, 340, 35, 70, 0), Obj("Ground", 0, kGroundY, 2000, 35, 1)});
    StandPlayer(100);
    Step();
    // Gravity adds 1 after the keys are handled. The cut gives -17 / 2 + 1 = -7.5; a second cut
    // would give -2.75 instead of -6.5, and a jump in the air would bring back -17.
    const std::pair<bool, double> Passes[] = {
        {true, -17},   // take-off, then gravity
        {false, -7.5}, // cut: -17 / 2, then gravity
        {false, -6.5}, // no second cut
        {true, -5.5},  // in the air SPACE does not jump
        {false, -4.5}, // and its release does not cut again
    };
    for (const auto& [Space, DeltaY] : Passes) {
        HeadlessSetKey(VK_SPACE, Space);
        Step();
        EXPECT_EQ(P.Delta_Y, DeltaY);
    }
}

TEST_F(Gameplay, NoJumpOutsideThePlayingMode) {
    Load({Obj("PlayerStart", 0, 340, 35, 70, 0)});
    G.Mode = gmMenu;
    Keys({VK_SPACE});
    // Called directly, so gravity cannot change Delta_Y and a value other than 0 would come from
    // the key handling.
    HandlePlayerKeys(G, Play);
    EXPECT_EQ(P.Delta_Y, 0);
    EXPECT_TRUE(Play.JumpReleased);
}

TEST_F(Gameplay, ThePlayerCannotLeaveTheViewToTheLeft) {
    // The ground reaches back to x -500, so there is floor beyond the view's edge and only the
    // edge holds the player at 0.
    Load({Obj("PlayerStart", 0, 340, 35, 70, 0), Obj("Ground", -500, kGroundY, 2000, 35, 1)});
    StandPlayer(0);
    Keys({VK_LEFT, VK_TAB});
    for (int I = 0; I < 30; ++I) {
        Step();
        ASSERT_EQ(P.X, 0);
    }
    // With the view moved the limit is 50, not 0. The player starts 10 px from it and covers that
    // in four steps at the latest (1 + 2 + 3 + 4), so the rest of the 30 push against the edge.
    G.LevelXPos = 50;
    StandPlayer(60);
    for (int I = 0; I < 30; ++I) {
        Step();
        ASSERT_GE(P.X - G.LevelXPos, 0);
    }
}

// Either cause alone takes a life, and both in the same step still take just one: 3 goes to 2, not
// to 1. The fall case has time left and the time case starts high up, so each tests its own cause.
TEST_F(Gameplay, FallingOutOrRunningOutOfTimeCostsOneLife) {
    struct {
        const char* Name;
        double Y;     // px, the player's top before the step (no floor below)
        int32_t Time; // s left
    } const Cases[] = {{"fall", 470, 10}, {"time", 100, -1}, {"both in one step", 470, -1}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Load({Obj("PlayerStart", 0, 340, 35, 70, 0)});
        PutPlayer(100, Case.Y);
        P.Delta_Y = 17;
        // Set after Load, so that starting the level cannot overwrite these values.
        G.Numbers.Time = Case.Time;
        G.Numbers.Lives = 3;
        G.Mode = gmPlaying;
        Step();
        EXPECT_EQ(G.Numbers.Lives, 2);
        EXPECT_EQ(G.Mode, gmLivesScreen);
    }
}
