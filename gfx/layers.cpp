// Bitmap layers in the image control's list, and composing them.
#include "gfx/gfx.h"

#include <algorithm>

namespace {

bool PlaceBelow(const std::unique_ptr<TBitmapLayer>& Layer, uint64_t Place) {
    return Layer->Place < Place;
}

} // namespace

uint64_t ReservePlace(TImage32& Image) {
    return ++Image.TopPlace;
}

TBitmapLayer* CreateLayer(TImage32& Image) {
    return CreateLayerAt(Image, ReservePlace(Image));
}

// The list is kept by place, so a layer made in a place reserved long ago
// goes where it would lie had it been made then.
TBitmapLayer* CreateLayerAt(TImage32& Image, uint64_t Place) {
    auto Layer = std::make_unique<TBitmapLayer>();
    Layer->Owner = &Image;
    Layer->Place = Place;
    const auto Above = std::upper_bound(Image.Layers.begin(), Image.Layers.end(), Place,
                                        [](uint64_t P, const auto& L) { return P < L->Place; });
    return Image.Layers.insert(Above, std::move(Layer))->get();
}

void DestroyLayer(TBitmapLayer* Layer) {
    // A layer no list holds was never made by CreateLayer or is gone already.
    if (!Layer || !Layer->Owner)
        return;
    auto& Layers = Layer->Owner->Layers;
    auto It = std::lower_bound(Layers.begin(), Layers.end(), Layer->Place, PlaceBelow);
    while (It != Layers.end() && It->get() != Layer && (*It)->Place == Layer->Place)
        ++It;
    if (It != Layers.end() && It->get() == Layer)
        Layers.erase(It);
}

void BringToFront(TBitmapLayer* Layer) {
    if (!Layer || !Layer->Owner)
        return;
    auto& Layers = Layer->Owner->Layers;
    auto It = std::lower_bound(Layers.begin(), Layers.end(), Layer->Place, PlaceBelow);
    while (It != Layers.end() && It->get() != Layer)
        ++It;
    if (It == Layers.end())
        return;
    Layer->Place = ReservePlace(*Layer->Owner);
    std::rotate(It, It + 1, Layers.end());
}

void ComposeImage(const TImage32& Image, TBitmap32& Out) {
    SetSize(Out, Image.Bitmap.Width, Image.Bitmap.Height);
    if (Image.Bitmap.Pixels.size() == Out.Pixels.size())
        std::copy(Image.Bitmap.Pixels.begin(), Image.Bitmap.Pixels.end(), Out.Pixels.begin());
    for (const auto& Layer : Image.Layers)
        if (Layer->Visible && !Layer->Bitmap.Pixels.empty())
            DrawTo(Layer->Bitmap, Out, PixelOf(Layer->Location.Left), PixelOf(Layer->Location.Top));
}
