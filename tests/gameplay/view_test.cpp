// The play view: scrolling, the player's walking picture, the trail, and which
// objects are drawn.
#include "tests/gameplay/play_fixture.h"

#include "gameplay/gameplay.h"
#include "platform/headless/headless.h"

namespace {

// Checks the play view in two ways. The scrolling tests call ScrollView directly or run steps with
// keys held, and compare the view's left edge LevelXPos with the player's X. The drawing tests
// call DrawPlayView and read pixels or draw modes afterwards. For pixel checks PlainBackdrop
// paints the background in one colour, so a pixel that differs from it was drawn by something
// else.
constexpr TColor32 kSky = 0xFF203040;
// Opaque like the sky colour, so a pixel of the red test picture that is neither of the two must
// come from blending them.
constexpr TColor32 kRed = 0xFFFF0000;

// A plain opaque backdrop, so that anything drawn shows.
void PlainBackdrop(TGame& G) {
    TBitmap32& B = G.BackdropLayer->Bitmap;
    SetSize(B, 640, 480);
    FillRect(B, 0, 0, 640, 480, kSky);
    // Opaque drawing replaces the pixels below it, so nothing from an earlier frame shows through.
    B.DrawMode = TDrawMode::dmOpaque;
}

// Pixels of the frame's rectangle that are not the backdrop.
int Drawn(const TBitmap32& Frame, int X1, int Y1, int X2, int Y2) {
    // X2 and Y2 are excluded, so an object at 20 with a width of 35 is covered by 20 to 55. A
    // drawn pixel that happens to have the sky colour is not counted.
    int Count = 0;
    for (int Y = Y1; Y < Y2; ++Y)
        for (int X = X1; X < X2; ++X)
            Count += PixelAt(Frame, X, Y) != kSky;
    return Count;
}

} // namespace

TEST_F(Gameplay, TheViewFollowsAPlayerRightOfTheMiddle) {
    // The middle is 320 in a 640 px view, and a player exactly there does not scroll it. The sum
    // is rounded, not the move: 1 + 0.5 = 1.5 gives 2 and 2 + 0.5 = 2.5 also gives 2, while
    // rounding the move first would leave 1 at 1. Likewise -10 - 3.5 = -13.5 gives -14.
    struct {
        int32_t LevelXPos;
        double X, Delta_X;
        int32_t After;
    } const Cases[] = {
        {0, 320, 4, 0},                          // at the middle: still
        {0, 320.5, 4, 4},      {0, 400, 2.5, 2}, // halves to even
        {1, 400, 0.5, 2},      {2, 400, 0.5, 2},
        {-10, 400, -3.5, -14}, {0, 400, -4, -4}, // follows to the left, beyond the level's start
    };
    Load({Obj("PlayerStart", 0, 340, 35, 70, 0), Obj("Ground", 500, kGroundY, 35, 35, 1)});
    for (const auto& Case : Cases) {
        G.LevelXPos = Case.LevelXPos;
        P.X = Case.X;
        P.Delta_X = Case.Delta_X;
        ScrollView(G);
        EXPECT_EQ(G.LevelXPos, Case.After) << Case.LevelXPos << " " << Case.X << " " << Case.Delta_X;
        // Object 1 is the Ground at 500; with the view at 4 its layer belongs at 496.
        EXPECT_EQ(ObjectLayer(G, 1)->Location.Left, 500.f - G.LevelXPos) << "object layers placed anew";
    }
}

TEST_F(Gameplay, ThePlayerRightOfTheMiddleDragsTheViewBothWays) {
    Load({Obj("PlayerStart", 0, 340, 35, 70, 0), Obj("Ground", -5000, kGroundY, 10000, 35, 1)});
    StandPlayer(400);
    Keys({VK_LEFT, VK_TAB});
    for (int I = 0; I < 100; ++I) {
        Step();
        // LevelXPos is a whole number and P.X is not, so rounding makes the distance waver around
        // 400; it must not drift away.
        ASSERT_NEAR(P.X - G.LevelXPos, 400, 1) << "step " << I;
    }
    EXPECT_LT(G.LevelXPos, -450) << "beyond the level's start";
    const int32_t Leftmost = G.LevelXPos;
    Keys({VK_RIGHT});
    for (int I = 0; I < 100; ++I) {
        Step();
        ASSERT_NEAR(P.X - G.LevelXPos, 400, 1) << "step " << I;
    }
    EXPECT_GT(G.LevelXPos, Leftmost + 300);
}

TEST_F(Gameplay, APlayerWalkingInFromTheLeftIsFollowedRightOnly) {
    // Crossing the middle, the player stays within one step of it; the view
    // follows a move only when it ends right of the middle.
    Load({Obj("PlayerStart", 0, 340, 35, 70, 0), Obj("Ground", -5000, kGroundY, 10000, 35, 1)});
    StandPlayer(300);
    Keys({VK_RIGHT});
    for (int I = 0; I < 30; ++I)
        Step();
    const int32_t Turn = G.LevelXPos;
    EXPECT_GT(Turn, 0);
    // From 318 a step of more than 2 px ends past 320. The view then takes over the whole step,
    // which puts the player back at 318 each time.
    EXPECT_EQ(P.X - G.LevelXPos, 318);
    Keys({VK_LEFT});
    for (int I = 0; I < 20; ++I)
        Step();
    EXPECT_EQ(G.LevelXPos, Turn + 2) << "the slowing steps still go right";
    // Once he is left of the middle the view stands still, so he walks away from it towards the
    // left edge.
    EXPECT_LT(P.X - G.LevelXPos, 300);
}

TEST_F(Gameplay, TheWalkingPictureChangesOnlyWhileMovingOnTheGround) {
    // Both conditions are needed: speed without ground and ground without speed each keep the
    // picture.
    struct {
        const char* Name;
        double Delta_X;
        bool OnGround;
        bool Changes;
    } const Cases[] = {{"walking", 2, true, true}, {"standing", 0, true, false}, {"in the air", 3, false, false}};
    for (const auto& Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Load({Obj("PlayerStart", 0, 340, 35, 70, 0)});
        // Only drawing runs here, no game step, so the speed and OnGround stay as set for all ten
        // draws.
        P.Delta_X = Case.Delta_X;
        Play.OnGround = Case.OnGround;
        const int32_t Frame = P.Frame;
        for (int I = 0; I < 10; ++I) {
            DrawPlayView(G, Images, Play, View());
            PlatformProcessMessages();
        }
        EXPECT_EQ(P.Frame != Frame, Case.Changes);
    }
}

TEST_F(Gameplay, ATrailOfTwoFadingCopiesFollowsAFastPlayer) {
    // The limits differ by direction: sideways a move of 1 px leaves no trail and 1.5 does, up or
    // down 17 leaves none and 17.5 does. The sign does not matter.
    struct {
        double DX, DY; // the last move, px
        bool Trail;
    } const Cases[] = {{1, 0, false}, {-1, 0, false}, {1.5, 0, true}, {2, 0, true},
                       {-2, 0, true}, {0, 17, false}, {0, 18, true},  {0, -17.5, true}};
    Load({Obj("PlayerStart", 0, 340, 35, 70, 0)});
    PlainBackdrop(G);
    const TBitmap32& Frame = View();
    for (const auto& Case : Cases) {
        SCOPED_TRACE(testing::Message() << Case.DX << ", " << Case.DY);
        TBitmap32& Picture = P.Layer->Bitmap;
        SetSize(Picture, 35, 35);
        FillRect(Picture, 0, 0, 35, 35, kRed);
        Picture.DrawMode = TDrawMode::dmBlend;
        PlaceSprite(G, P, 300, 200);
        // The trail is taken from the difference between the current and the old position, so the
        // old one is set back by the wanted move.
        P.OldX = 300 - Case.DX;
        P.OldY = 200 - Case.DY;
        P.Delta_X = 0; // keeps the picture
        DrawPlayView(G, Images, Play, View());
        // Without a trail every pixel is either sky or the opaque player.
        int Blended = 0;
        for (TColor32 C : Frame.Pixels)
            Blended += C != kSky && C != kRed;
        EXPECT_EQ(Blended > 0, Case.Trail);
        EXPECT_EQ(PixelAt(Frame, 301, 198), kRed) << "drawn 2 px above its layer";
        // The picture is 35 px square and drawn at 300, 198, so this is its last pixel: 300 + 34
        // and 198 + 34. Row 233 is the first one below it.
        EXPECT_EQ(PixelAt(Frame, 334, 232), kRed);
        if (!Case.Trail) {
            EXPECT_EQ(PixelAt(Frame, 301, 233), kSky);
        }
        // A copy faded through MasterAlpha must not leave the player's own picture faded for later
        // draws.
        EXPECT_EQ(Picture.MasterAlpha, 255);
    }
    // Moving 2 px right: the far copy 4 px back, the near one 2 px back.
    PlaceSprite(G, P, 300, 200);
    P.OldX = 298;
    P.OldY = 200;
    DrawPlayView(G, Images, Play, View());
    // The far copy starts at 296, the near one at 298 and the player at 300. So 297 shows the far
    // copy alone, 299 shows both, and 295 is just outside.
    const TColor32 Far = PixelAt(Frame, 297, 210), Both = PixelAt(Frame, 299, 210);
    EXPECT_NE(Far, kSky);
    EXPECT_NE(Far, kRed);
    EXPECT_NE(Both, Far) << "both copies overlap there";
    EXPECT_EQ(PixelAt(Frame, 295, 210), kSky);
}

TEST_F(Gameplay, ObjectsAtTheViewEdgesAndNeverDrawnOnes) {
    // Whether an object counts as in view shows in its picture being switched
    // to blended drawing; the Ground picture starts opaque.
    struct {
        // With the view at 100 an object 35 px wide at 65 ends exactly at the left edge and still
        // counts, as does one starting at 740, the right edge. One pixel further out, at 64 or
        // 741, it does not.
        double X1;
        bool InView;
    } const Edges[] = {{65, true}, {64, false}, {740, true}, {741, false}};
    TBitmap32& GroundTile = Images.Tiles.Bitmaps[1];
    for (const auto& Edge : Edges) {
        SCOPED_TRACE(Edge.X1);
        Load({Obj("PlayerStart", 0, 340, 35, 70, 0), Obj("Ground", Edge.X1, 100, 35, 35, 0)});
        // The tile picture is shared and stays blended once switched, so it is set back before
        // each draw.
        GroundTile.DrawMode = TDrawMode::dmOpaque;
        G.LevelXPos = 100;
        DrawPlayView(G, Images, Play, View());
        EXPECT_EQ(GroundTile.DrawMode == TDrawMode::dmBlend, Edge.InView);
    }

    Load({Obj("PlayerStart", 20, 100, 35, 70, 0), Obj("Enemy1", 100, 100, 35, 35, 100),
          Obj("Ground", 200, 100, 35, 35, 1, 255), Obj("Nameless", 300, 100, 35, 35, 1),
          Obj("Ground", 400, 100, 35, 35, 1), Obj("Brick_Itm_OWorld", 500, 100, 35, 35, 3)});
    // Puts the player at Y 350, below the rows 100 to 170 that are examined, so his picture cannot
    // be counted as one of the objects.
    PutPlayer(300, 350);
    // With the view at 0, level and frame coordinates are the same.
    G.LevelXPos = 0;
    PlainBackdrop(G);
    DrawPlayView(G, Images, Play, View());
    const TBitmap32& Frame = View();
    EXPECT_EQ(Drawn(Frame, 20, 100, 55, 170), 0) << "the player's start";
    EXPECT_EQ(Drawn(Frame, 100, 100, 135, 135), 0) << "an enemy start";
    EXPECT_EQ(Drawn(Frame, 200, 100, 235, 135), 0) << "Special 255";
    EXPECT_EQ(Drawn(Frame, 300, 100, 335, 135), 0) << "a name with no picture";
    // Only some pixels are asked for, as a picture may have transparent parts.
    EXPECT_GT(Drawn(Frame, 400, 100, 435, 135), 0) << "a catalogue picture";
    EXPECT_GT(Drawn(Frame, 500, 100, 535, 135), 0) << "an animation frame";
    EXPECT_EQ(Images.Tiles.Bitmaps[12].DrawMode, TDrawMode::dmBlend) << "looked up before the enemy start is passed";
}
