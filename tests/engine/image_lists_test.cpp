// The contract of the built-in art: every list's count, every image's size and
// draw mode, and the alpha facts the game relies on.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/engine.h"

namespace {

struct TExpected {
    int Width, Height;
    TDrawMode Mode;
};

constexpr TDrawMode O = TDrawMode::dmOpaque, B = TDrawMode::dmBlend;

void ExpectList(const char* Name, const TBitmap32List& List, const std::vector<TExpected>& Expected) {
    SCOPED_TRACE(Name);
    ASSERT_EQ(List.Bitmaps.size(), Expected.size());
    for (size_t I = 0; I < Expected.size(); ++I) {
        SCOPED_TRACE(I);
        EXPECT_EQ(List.Bitmaps[I].Width, Expected[I].Width);
        EXPECT_EQ(List.Bitmaps[I].Height, Expected[I].Height);
        EXPECT_EQ(List.Bitmaps[I].DrawMode, Expected[I].Mode);
    }
}

// Expected sizes of a run of images.
void AddRun(std::vector<TExpected>& List, int Count, int Width, int Height, TDrawMode Mode = B) {
    List.insert(List.end(), Count, TExpected{Width, Height, Mode});
}

TEST(EngineImageLists, EveryImageHasTheCountSizeAndDrawModeTheGameNeeds) {
    static TImageLists Images; // big; loaded once
    std::string Error;
    ASSERT_TRUE(LoadImageLists(Images, Error)) << Error;

    ExpectList("Tiles", Images.Tiles,
               {{35, 70, O},
                {35, 35, O},
                {35, 35, O},
                {35, 35, O},
                {35, 35, O},
                {70, 140, B},
                {105, 70, B},
                {175, 70, B},
                {105, 70, B},
                {145, 350, B},
                {210, 105, O},
                {35, 280, O},
                {35, 35, O},
                {35, 35, B},
                {35, 35, O}});

    std::vector<TExpected> Anims;
    AddRun(Anims, 4, 35, 35);  // WalkSmall
    AddRun(Anims, 4, 35, 70);  // WalkLarge
    AddRun(Anims, 10, 35, 35); // Brick_Itm_OWorld, Mushroom
    AddRun(Anims, 1, 35, 35, O);
    AddRun(Anims, 12, 35, 35); // UsedBrick, Shatter, Squash
    AddRun(Anims, 1, 35, 70);  // StandBig
    AddRun(Anims, 1, 75, 480); // Transform
    AddRun(Anims, 5, 35, 35);  // PowerBallRed
    AddRun(Anims, 4, 35, 70);  // WalkSuper
    AddRun(Anims, 5, 35, 35);  // PowerBallGreen
    AddRun(Anims, 5, 10, 10);  // FireBall
    AddRun(Anims, 2, 35, 35);  // Enemy1
    ExpectList("Anims", Images.Anims, Anims);

    std::vector<TExpected> Menu = {{10, 10, O}};
    AddRun(Menu, 6, 250, 50);
    AddRun(Menu, 1, 10, 10);
    ExpectList("MenuGFX", Images.MenuGFX, Menu);
    ExpectList("GUIBits", Images.GUIBits, {{160, 20, B}});
    ExpectList("BricksAnim", Images.BricksAnim, {{35, 35, B}});

    for (const TBitmap32* Picture : {&Images.Image1, &Images.Image2, &Images.Image3, &Images.DeathBack}) {
        EXPECT_EQ(Picture->Width, 640);
        EXPECT_EQ(Picture->Height, 480);
        EXPECT_EQ(Picture->DrawMode, O);
        EXPECT_TRUE(
            std::all_of(Picture->Pixels.begin(), Picture->Pixels.end(), [](TColor32 P) { return P >> 24 == 0xFF; }));
    }

    // The last Shatter image is fully transparent so a broken brick vanishes.
    const auto& Last = Images.Anims.Bitmaps[26].Pixels;
    EXPECT_TRUE(std::all_of(Last.begin(), Last.end(), [](TColor32 P) { return P >> 24 == 0; }));
}

} // namespace
