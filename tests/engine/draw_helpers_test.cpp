// Colours, the backdrop gradient, overlay layers, keys and position rounding.
#include <gtest/gtest.h>

#include <limits>

#include "engine/engine.h"
#include "platform/headless/headless.h"

namespace {

// Each channel is rounded first and then cut to its low byte, not clamped: 256 becomes 0, while -1
// and 511 both become 0xFF. The result holds alpha, red, green and blue from the high byte down,
// and a NaN channel gives 0.
TEST(EngineDrawHelpers, ColorOfRoundsHalvesToEvenAndKeepsTheLowByte) {
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        TColorRec Color;
        uint32_t Expected;
    } Cases[] = {
        {{255, 0, 0, 255}, 0xFFFF0000},         {{128, 128, 128, 225}, 0xE1808080}, {{0.5, 1.5, 2.5, 0}, 0x00000202},
        {{47.5, 46.5, 46.49, 255}, 0xFF302E2E}, {{256, 0, 0, 255}, 0xFF000000},     {{-1, 511, 0, 0}, 0x00FFFF00},
        {{NaN, 1e300, -1e300, 0}, 0x00000000}, // 1e300 is a multiple of 256
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(testing::Message() << std::hex << C.Expected);
        EXPECT_EQ(ColorOf(C.Color), C.Expected);
    }
}

TEST(EngineDrawHelpers, FillGradientWritesTheRowsInsideTheBitmapWithAlphaZero) {
    TBitmapLayer Layer;
    SetSize(Layer.Bitmap, 640, 480);
    // Opaque white beforehand makes any pixel the gradient missed fail the alpha check below.
    FillRect(Layer.Bitmap, 0, 0, 640, 480, 0xFFFFFFFF);
    FillGradient(47, 102, 174, 105, 164, 226, 640, 480, Layer);
    EXPECT_EQ(PixelAt(Layer.Bitmap, 0, 0), 0x002F66AEu);     // (47, 102, 174)
    // Row 240 of 480 is halfway, so red is 47 + (105 - 47) / 2 = 76.
    EXPECT_EQ(PixelAt(Layer.Bitmap, 639, 240), 0x004C85C8u); // (76, 133, 200)
    for (TColor32 Pixel : Layer.Bitmap.Pixels)
        ASSERT_EQ(Pixel >> 24, 0u);

    // Rows past the bitmap are skipped and the width is cut to the bitmap's.
    SetSize(Layer.Bitmap, 8, 4);
    FillRect(Layer.Bitmap, 0, 0, 8, 4, 0xFFFFFFFF);
    FillGradient(0, 0, 0, 40, 0, 0, 5, 4, Layer);
    EXPECT_EQ(PixelAt(Layer.Bitmap, 5, 3), 0x001E0000u); // x = Width included; row 3 of 4 is red 30
    EXPECT_EQ(PixelAt(Layer.Bitmap, 6, 3), 0xFFFFFFFFu);
    // A height far beyond the bitmap must not write past its last row. Row 0 takes the start
    // colour, and x = 7 was still white after the narrower fill before.
    FillGradient(0, 0, 0, 40, 0, 0, 100, std::numeric_limits<int32_t>::max(), Layer);
    EXPECT_EQ(PixelAt(Layer.Bitmap, 7, 0), 0x00000000u);
}

TEST(EngineDrawHelpers, CreateOverlayLayerCoversTheImageTransparently) {
    TImage32 Image;
    SetSize(Image.Bitmap, 640, 480);
    TBitmapLayer* Layer = nullptr;
    CreateOverlayLayer(Image, Layer);
    ASSERT_NE(Layer, nullptr);
    // The image's layer list owns the new layer and holds it last; Layer is only a borrowed
    // pointer to it.
    EXPECT_EQ(Image.Layers.back().get(), Layer);
    EXPECT_EQ(Layer->Bitmap.Width, 640);
    EXPECT_EQ(Layer->Bitmap.Height, 480);
    EXPECT_EQ(Layer->Bitmap.DrawMode, TDrawMode::dmBlend);
    EXPECT_EQ(Layer->Location.Right, 640);
    EXPECT_EQ(Layer->Location.Bottom, 480);
    EXPECT_EQ(std::count(Layer->Bitmap.Pixels.begin(), Layer->Bitmap.Pixels.end(), 0u), 640 * 480);
}

TEST(EngineDrawHelpers, KeyDownAndKeyUpReadTheKeyTable) {
    HeadlessConfigure(THeadlessConfig{});
    EXPECT_FALSE(KeyDown(VK_RIGHT));
    // KeyUp tells that the key is not held, not that it was just released, so it is true before
    // any press.
    EXPECT_TRUE(KeyUp(VK_RIGHT));
    HeadlessSetKey(VK_RIGHT, true);
    EXPECT_TRUE(KeyDown(VK_RIGHT));
    EXPECT_FALSE(KeyUp(VK_RIGHT));
}

} // namespace
