// PNG: pixels and alpha survive a round trip; damaged data is refused.
#include "gfx/gfx.h"

#include <gtest/gtest.h>

// Encodes small bitmaps to PNG bytes in memory and decodes them again, checking both what comes
// back and what a refused decode leaves alone. The round trip includes the pixel 0x01020304, whose
// colour bytes exceed its alpha, so storing premultiplied colour would lose them.
TEST(GfxPng, RoundTripKeepsPixelsAndAlpha) {
    TBitmap32 Bmp;
    SetSize(Bmp, 3, 2);
    Bmp.Pixels = {0xFF102030, 0x00000000, 0x80FF8040, 0x01020304, 0xFFFFFFFF, 0x7F000000};
    TBitmap32 Back;
    const auto Png = EncodePng(Bmp, false);
    ASSERT_TRUE(DecodePng(Png.data(), Png.size(), Back));
    EXPECT_EQ(Back.Width, 3);
    EXPECT_EQ(Back.Height, 2);
    EXPECT_EQ(Back.Pixels, Bmp.Pixels);

    // With true the alpha is dropped and the colour kept: 0x80FF8040 comes back as 0xFFFF8040.
    const auto Opaque = EncodePng(Bmp, true);
    ASSERT_TRUE(DecodePng(Opaque.data(), Opaque.size(), Back));
    for (size_t I = 0; I < Bmp.Pixels.size(); ++I)
        EXPECT_EQ(Back.Pixels[I], Bmp.Pixels[I] | 0xFF000000);
}

TEST(GfxPng, DamagedDataIsRefusedAndChangesNothing) {
    TBitmap32 Bmp;
    SetSize(Bmp, 2, 2);
    auto Png = EncodePng(Bmp, false);
    // One marked pixel shared by the four refused decodes, so a write by any of them shows in the
    // checks after the last.
    TBitmap32 Keep;
    SetSize(Keep, 1, 1);
    Keep.Pixels[0] = 0x12345678;
    const uint8_t Junk[] = {1, 2, 3};
    EXPECT_FALSE(DecodePng(Junk, sizeof Junk, Keep));
    EXPECT_FALSE(DecodePng(nullptr, 0, Keep));
    EXPECT_FALSE(DecodePng(Png.data(), Png.size() / 2, Keep)); // cut short
    Png[Png.size() / 2] ^= 0xFF;                               // damaged inside the pixel data
    EXPECT_FALSE(DecodePng(Png.data(), Png.size(), Keep));
    EXPECT_EQ(Keep.Width, 1);
    EXPECT_EQ(Keep.Pixels, std::vector<TColor32>{0x12345678});
    EXPECT_TRUE(EncodePng(TBitmap32{}, false).empty());
}
