// The presenter: clip-list region data and what reaches the display.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "gfx/gfx.h"
#include "output/output.h"
#include "platform/headless/headless.h"

namespace {

// The bound is the union of the rectangles, taken edge by edge: the second case gets left 5 and
// bottom 50 from one rectangle, top 20 and right 30 from the other. An empty list leaves an
// inverted bound, so its count has to be looked at first.
TEST(MakeRegionData, HeaderAndBoundingRectangle) {
    struct Case {
        std::vector<TIntRect> Rects;
        TIntRect Bound;
    } Cases[] = {
        {{{0, 0, 640, 480}}, {0, 0, 640, 480}},
        {{{10, 20, 30, 40}, {5, 25, 15, 50}}, {5, 20, 30, 50}},
        {{{-7, 3, -2, 9}}, {-7, 3, -2, 9}},
        {{}, {INT_MAX, INT_MAX, -INT_MAX, -INT_MAX}}, // the starting values stay
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Rects.size());
        const TRegionData R = MakeRegionData(C.Rects);
        EXPECT_EQ(R.HeaderSize, 32u);
        EXPECT_EQ(R.Type, 1u);
        EXPECT_EQ(R.Count, C.Rects.size());
        // Four 32-bit edges make 16 bytes a rectangle. The header's own 32 bytes are not part of
        // this size.
        EXPECT_EQ(R.RgnSize, 16u * C.Rects.size());
        EXPECT_EQ(R.Bound.Left, C.Bound.Left);
        EXPECT_EQ(R.Bound.Top, C.Bound.Top);
        EXPECT_EQ(R.Bound.Right, C.Bound.Right);
        EXPECT_EQ(R.Bound.Bottom, C.Bound.Bottom);
        EXPECT_EQ(R.Rects.size(), C.Rects.size());
    }
}

TBitmap32 Filled(int W, int H, uint32_t Color) {
    TBitmap32 B{};
    B.Width = W;
    B.Height = H;
    // The width is widened before the multiplication, so the product is computed as size_t rather
    // than int.
    B.Pixels.assign(static_cast<size_t>(W) * H, Color);
    return B;
}

TEST(TDirectDraw, PresentsExactly640x480WithoutAlpha) {
    HeadlessConfigure({});
    TDirectDraw P;
    ASSERT_TRUE(P.Initialize(TWindowId::Host, 640, 480, 32));
    ASSERT_TRUE(P.CreateSurfaces());
    EXPECT_TRUE(P.AttachClipList(TSurfaceId::BackBuffer, {{0, 0, 640, 480}}));
    EXPECT_EQ(P.FillSurface(TSurfaceId::BackBuffer, {0, 0, 640, 480}, 0), 0);
    EXPECT_EQ(P.ClipList().Count, 1u);
    EXPECT_TRUE(P.Active);

    struct Case {
        int W, H;
    } Sizes[] = {{640, 480}, {700, 500}, {100, 50}};
    // The three sizes match the screen, exceed it and fall short of it: a larger frame is cropped
    // and a smaller one padded, while the shown image stays 640 x 480.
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
        const int LastX = std::min(S.W, 640) - 1, LastY = std::min(S.H, 480) - 1;
        // Rows are indexed by the display's width, not the frame's. For the 100 x 50 frame the
        // last copied pixel is 49 * 640 + 99 = 31459.
        EXPECT_EQ(Shown->Pixels[LastY * 640 + LastX], 0xFF123456u);
        if (S.W < 640) {
            EXPECT_EQ(Shown->Pixels[479 * 640 + 639], 0xFF000000u); // beyond a small frame: black
        }
    }
    // Released before the trace is read, so that leaving full screen is in it. The exact
    // comparison also shows that presenting frames adds no events.
    P.Release();
    EXPECT_EQ(PlatformTakeTrace(), (std::vector<std::string>{R"({"kind":"fullscreen","detail":"entered"})",
                                                              R"({"kind":"fullscreen","detail":"left"})"}));
}

} // namespace
