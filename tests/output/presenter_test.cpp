// The presenter: what reaches the display.
#include <gtest/gtest.h>

#include <algorithm>

#include "gfx/gfx.h"
#include "output/output.h"
#include "platform/headless/headless.h"

namespace {

// Hands frames of three sizes to the presenter and reads back the image the headless display
// received. It is 640 x 480 whatever the frame's size: a larger frame is cut and a smaller one
// leaves black around it. Surfaces must exist before a fill succeeds.
TBitmap32 Filled(int W, int H, uint32_t Color) {
    TBitmap32 B{};
    B.Width = W;
    B.Height = H;
    B.Pixels.assign(static_cast<size_t>(W) * H, Color);
    return B;
}

TEST(TDirectDraw, PresentsExactly640x480WithoutAlpha) {
    HeadlessConfigure({});
    TDirectDraw P;
    EXPECT_EQ(P.FillSurface({0, 0, 640, 480}, 0), -1); // no surfaces yet
    ASSERT_TRUE(P.Initialize(640, 480, 32));
    ASSERT_TRUE(P.CreateSurfaces());
    EXPECT_EQ(P.FillSurface({0, 0, 640, 480}, 0), 0);
    EXPECT_TRUE(P.Active);

    struct Case {
        int W, H;
    } Sizes[] = {{640, 480}, {700, 500}, {100, 50}};
    for (const Case& S : Sizes) {
        SCOPED_TRACE(S.W);
        TBitmap32 Frame = Filled(S.W, S.H, 0x00123456); // alpha 0 must not hide the picture
        Frame.Pixels[0] = 0x80ABCDEF;
        P.PresentFrame(Frame);
        const TBitmap32* Shown = HeadlessLastImage();
        ASSERT_NE(Shown, nullptr);
        ASSERT_EQ(Shown->Width, 640);
        ASSERT_EQ(Shown->Height, 480);
        EXPECT_EQ(Shown->Pixels[0], 0xFFABCDEFu);
        // The last frame pixel that fits. For 100 x 50 it is x 99, y 49, at index 49 * 640 + 99 =
        // 31459; for 700 x 500 it is x 639, y 479.
        const int LastX = std::min(S.W, 640) - 1, LastY = std::min(S.H, 480) - 1;
        EXPECT_EQ(Shown->Pixels[LastY * 640 + LastX], 0xFF123456u);
        if (S.W < 640) {
            EXPECT_EQ(Shown->Pixels[479 * 640 + 639], 0xFF000000u); // beyond a small frame: black
        }
    }
    P.Release();
    // The three frames add no events of their own.
    EXPECT_EQ(PlatformTakeTrace(), (std::vector<std::string>{R"({"kind":"fullscreen","detail":"entered"})",
                                                             R"({"kind":"fullscreen","detail":"left"})"}));
}

} // namespace
