// Bitmap layers in the image control's list, and composing them.
#include "gfx/gfx.h"

#include <algorithm>

TBitmapLayer* CreateLayer(TImage32& Image) {
    auto Layer = std::make_unique<TBitmapLayer>();
    Layer->Owner = &Image;
    Image.Layers.push_back(std::move(Layer));
    return Image.Layers.back().get();
}

void DestroyLayer(TBitmapLayer* Layer) {
    // A layer no list holds was never made by CreateLayer or is gone already.
    if (!Layer || !Layer->Owner)
        return;
    auto& Layers = Layer->Owner->Layers;
    // Searched from the top: the layers freed most often (sprites, grid,
    // backdrop) are the recent ones.
    auto It = std::find_if(Layers.rbegin(), Layers.rend(), [Layer](const auto& L) { return L.get() == Layer; });
    if (It != Layers.rend())
        Layers.erase(std::next(It).base());
}

void ComposeImage(const TImage32& Image, TBitmap32& Out) {
    SetSize(Out, Image.Bitmap.Width, Image.Bitmap.Height);
    if (Image.Bitmap.Pixels.size() == Out.Pixels.size())
        std::copy(Image.Bitmap.Pixels.begin(), Image.Bitmap.Pixels.end(), Out.Pixels.begin());
    // A layer without a picture (most of a big level's object layers) draws
    // nothing: it is passed over before its place is worked out.
    for (const auto& Layer : Image.Layers)
        if (Layer->Visible && !Layer->Bitmap.Pixels.empty())
            DrawTo(Layer->Bitmap, Out, PixelOf(Layer->Location.Left), PixelOf(Layer->Location.Top));
}
