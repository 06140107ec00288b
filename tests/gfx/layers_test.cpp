// Layers: creation and removal in the owner's list, composing in order.
#include "gfx/gfx.h"

#include <gtest/gtest.h>

TEST(GfxLayers, CreateAppendsAndDestroyRemovesAndFrees) {
    TImage32 Image;
    TBitmapLayer* A = CreateLayer(Image);
    TBitmapLayer* B = CreateLayer(Image);
    TBitmapLayer* C = CreateLayer(Image);
    ASSERT_EQ(Image.Layers.size(), 3u);
    EXPECT_EQ(Image.Layers[2].get(), C);
    EXPECT_EQ(B->Owner, &Image);
    EXPECT_TRUE(B->Visible);
    EXPECT_EQ(B->Bitmap.Width, 0);
    EXPECT_TRUE(B->Bitmap.Pixels.empty());
    EXPECT_EQ(B->Location.Right, 0.f);

    // A font held only by B's bitmap shows whether the bitmap was freed.
    auto Font = std::make_shared<TFont>();
    std::weak_ptr<TFont> Watch = Font;
    B->Bitmap.Font = std::move(Font);
    DestroyLayer(B);
    EXPECT_TRUE(Watch.expired());
    ASSERT_EQ(Image.Layers.size(), 2u);
    EXPECT_EQ(Image.Layers[0].get(), A);
    EXPECT_EQ(Image.Layers[1].get(), C);

    DestroyLayer(nullptr);
    EXPECT_EQ(Image.Layers.size(), 2u);
}

TEST(GfxLayers, ComposeDrawsBitmapThenVisibleLayersInOrder) {
    TImage32 Image;
    SetSize(Image.Bitmap, 6, 1);
    std::fill(Image.Bitmap.Pixels.begin(), Image.Bitmap.Pixels.end(), 0x00000001); // alpha 0, still copied
    Image.Bitmap.DrawMode = TDrawMode::dmBlend;                                    // ignored for the base

    const auto Add = [&Image](float Left, int Width, TColor32 Color, TDrawMode Mode) {
        TBitmapLayer* L = CreateLayer(Image);
        SetSize(L->Bitmap, Width, 1);
        std::fill(L->Bitmap.Pixels.begin(), L->Bitmap.Pixels.end(), Color);
        L->Bitmap.DrawMode = Mode;
        L->Location = {Left, 0, Left + Width, 1};
        return L;
    };
    Add(0.5f, 3, 0xFF000002, TDrawMode::dmOpaque); // 0.5 rounds to 0: pixels 0..2
    Add(1.5f, 3, 0xFF000003, TDrawMode::dmOpaque); // 1.5 rounds to 2: pixels 2..4, over the first
    Add(0.f, 6, 0x00FFFFFF, TDrawMode::dmBlend);   // transparent: nothing
    Add(4.4f, 1, 0xFF000009, TDrawMode::dmOpaque)->Visible = false;
    Add(-2.6f, 4, 0x80000000, TDrawMode::dmBlend); // -3: pixel 0 only, half black over it

    TBitmap32 Out;
    ComposeImage(Image, Out);
    ASSERT_EQ(Out.Width, 6);
    ASSERT_EQ(Out.Height, 1);
    EXPECT_EQ(Out.Pixels, (std::vector<TColor32>{BlendColor(0x80000000, 0xFF000002, 128), 0xFF000002, 0xFF000003,
                                                 0xFF000003, 0xFF000003, 0x00000001}));
}

// A layer made in a place reserved earlier lies where it would had it been
// made then; one brought to the front lies above all, later ones above it.
TEST(GfxLayers, ReservedPlacesKeepTheStackOrder) {
    TImage32 Image;
    TBitmapLayer* A = CreateLayer(Image);
    const uint64_t Reserved = ReservePlace(Image);
    TBitmapLayer* B = CreateLayer(Image);
    TBitmapLayer* Bottom = CreateLayerAt(Image, 0);
    TBitmapLayer* Between = CreateLayerAt(Image, Reserved);
    const auto Order = [&Image] {
        std::vector<const TBitmapLayer*> Layers;
        for (const auto& L : Image.Layers)
            Layers.push_back(L.get());
        return Layers;
    };
    EXPECT_EQ(Order(), (std::vector<const TBitmapLayer*>{Bottom, A, Between, B}));
    BringToFront(A);
    TBitmapLayer* C = CreateLayer(Image);
    EXPECT_EQ(Order(), (std::vector<const TBitmapLayer*>{Bottom, Between, B, A, C}));
    DestroyLayer(Between);
    DestroyLayer(Bottom);
    EXPECT_EQ(Order(), (std::vector<const TBitmapLayer*>{B, A, C}));
}
