// Where the 640 x 480 frame lies on a screen or in a window, and mouse
// positions mapped back through it.
#include <gtest/gtest.h>

#include "platform/display.h"

namespace {

// The size of the unscaled frame, from which the expected scales and rectangles below follow.
constexpr int W = 640, H = 480;

// Argument-dependent lookup does not search this unnamed namespace, so EXPECT_EQ would not find
// this operator; compare inside EXPECT_TRUE.
bool operator==(const TIntRect& A, const TIntRect& B) {
    return A.Left == B.Left && A.Top == B.Top && A.Right == B.Right && A.Bottom == B.Bottom;
}

TEST(FrameScale, LargestWholeScaleThatFits) {
    struct TCase {
        int AreaW, AreaH, Scale;
    };
    // The tighter side decides: 1279 x 960 has the height for 2 but is one pixel too narrow, so it
    // gets 1. 100 x 100 does not hold even one frame and still gets 1.
    for (const TCase& C : {TCase{640, 480, 1},
                           {1279, 960, 1},
                           {1280, 960, 2},
                           {1920, 1080, 2},
                           {1366, 768, 1},
                           {2560, 1440, 3},
                           {3840, 2160, 4},
                           {100, 100, 1},
                           {20000, 20000, kMaxScale}}) {
        SCOPED_TRACE(std::to_string(C.AreaW) + "x" + std::to_string(C.AreaH));
        EXPECT_EQ(LargestWholeScale(C.AreaW, C.AreaH, W, H), C.Scale);
    }
    EXPECT_EQ(WindowScale({false, 3}, 1920, 1080, W, H), 2) << "a chosen scale never exceeds what fits";
    EXPECT_EQ(WindowScale({false, 1}, 1920, 1080, W, H), 1);
    // Fit would be 2.25 here (1080 / 480), but a window takes the whole scale below it.
    EXPECT_EQ(WindowScale({true, 0}, 1920, 1080, W, H), 2);
}

TEST(FrameScale, FrameRectIsCentredWithBars) {
    struct TCase {
        TScale Scale;
        int OutW, OutH;
        TIntRect Rect;
    };
    // Right and Bottom lie one past the last pixel. At scale 2 on 1920 x 1080 the frame is 1280 x
    // 960, so the bars are 320 and 60 wide and Right is 320 + 1280 = 1600. Fit scales by 2.25
    // there: 1440 wide, with bars of 240.
    const TCase Cases[] = {
        {{}, 1920, 1080, {320, 60, 1600, 1020}},
        {{false, 1}, 1920, 1080, {640, 300, 1280, 780}},
        {{false, 3}, 1920, 1080, {320, 60, 1600, 1020}},
        {{}, 1280, 960, {0, 0, 1280, 960}},
        {{true, 0}, 1920, 1080, {240, 0, 1680, 1080}},
        {{true, 0}, 1280, 1024, {0, 32, 1280, 992}},
        {{true, 0}, 640, 480, {0, 0, 640, 480}},
        {{}, 320, 240, {-160, -120, 480, 360}}, // smaller than the frame: cut, never shrunk by a whole scale
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(std::to_string(C.OutW) + "x" + std::to_string(C.OutH) + " " + ScaleText(C.Scale));
        EXPECT_TRUE(FrameRect(C.Scale, C.OutW, C.OutH, W, H) == C.Rect);
    }
}

TEST(FrameScale, EveryOutputPixelMapsBackToTheFramePixelItShows) {
    for (const int S : {1, 2, 3}) {
        // The odd extra pixels make the bars uneven without making room for a larger scale.
        const TIntRect R = FrameRect({false, S}, W * S + 7, H * S + 3, W, H);
        // A step of 5 shares no factor with 2 or 3, so every row within a scaled pixel is still
        // met.
        for (int Y = R.Top; Y < R.Bottom; Y += 5)
            for (int X = R.Left; X < R.Right; ++X) {
                int FX = 0, FY = 0;
                FramePoint(R, W, H, X, Y, FX, FY);
                ASSERT_EQ(FX, (X - R.Left) / S);
                ASSERT_EQ(FY, (Y - R.Top) / S);
            }
        int FX = 0, FY = 0;
        // One pixel into the bar must round down to -1; plain integer division would turn -1 / 2
        // into 0, a point inside the frame.
        FramePoint(R, W, H, R.Left - 1, R.Top - 1, FX, FY);
        EXPECT_EQ(FX, -1) << "a bar lies outside the frame";
        EXPECT_EQ(FY, -1);
        FramePoint(R, W, H, R.Right, R.Bottom, FX, FY);
        EXPECT_EQ(FX, W);
        EXPECT_EQ(FY, H);
    }
    // The scale here is 700 / 480, about 1.46, and the last pixel shown must still not map past
    // the frame's edge.
    const TIntRect Fit = FrameRect({true, 0}, 1000, 700, W, H);
    int FX = 0, FY = 0;
    FramePoint(Fit, W, H, Fit.Right - 1, Fit.Bottom - 1, FX, FY);
    EXPECT_EQ(FX, W - 1);
    EXPECT_EQ(FY, H - 1);
}

TEST(FrameScale, ScaleTexts) {
    TScale S;
    for (const char* Good : {"auto", "fit", "1", "8"}) {
        EXPECT_TRUE(ParseScale(Good, S)) << Good;
        // Each accepted text must come back unchanged from the scale it was parsed into.
        EXPECT_EQ(ScaleText(S), Good);
    }
    for (const char* Bad : {"0", "9", "x", "", "2.5", " 2", "-1", "FIT"})
        EXPECT_FALSE(ParseScale(Bad, S)) << Bad;
}

} // namespace
