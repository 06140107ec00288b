// The editing mode: its windows, the editor pass that composes the still view
// of the level with the preview and the grid, and placing objects.
#include "editor/editor.h"

#include <algorithm>

#include "platform/windows.h"

namespace {

constexpr int32_t kSelectorWidth = 225;    // px, set at every entry
constexpr uint8_t kSelectorOpacity = 245;  // of 255
constexpr std::string_view kSelectorCaption = "Selector";
constexpr double kScrollSpeed = 4.0;       // px per step of Player.Delta_X that scrolls the view

// The chosen catalogue entry, or nullptr while none is chosen.
const TPatternRec* ChosenPattern(const TGame& Game, const TSelector& Selector) {
    const int32_t Row = Selector.SelectedRow;
    if (Row < 1 || static_cast<size_t>(Row) > Game.Patterns.size())
        return nullptr;
    return &Game.Patterns[static_cast<size_t>(Row) - 1];
}

// Puts a layer on top of the image control's layers.
void BringToFront(TBitmapLayer* Layer) {
    auto& Layers = Layer->Owner->Layers;
    auto It = std::find_if(Layers.begin(), Layers.end(), [Layer](const auto& L) { return L.get() == Layer; });
    if (It != Layers.end())
        std::rotate(It, It + 1, Layers.end());
}

// The tool window: 225 px wide at the right edge of the usable desktop, full height.
void ShowSelector(TSelector& Selector) {
    const TIntRect Area = DisplayWorkArea();
    WindowSetTitle(TWindowId::Selector, kSelectorCaption);
    WindowSetBorder(TWindowId::Selector, TBorderStyle::bsSizeableTool);
    WindowSetClientSize(TWindowId::Selector, kSelectorWidth, Area.Bottom - Area.Top);
    WindowSetPos(TWindowId::Selector, Area.Right - kSelectorWidth, Area.Top);
    WindowSetOpacity(TWindowId::Selector, kSelectorOpacity);
    WindowShow(TWindowId::Selector, true);
    Selector.Visible = true;
}

// The backdrop and every object, whatever it is, composed on Frame and shown
// through BackdropLayer, which lies above it.
void DrawLevel(TGame& G, const TImageLists& Images, TBitmap32& Frame) {
    TBitmap32& Backdrop = G.BackdropLayer->Bitmap;
    CopyPicture(Images.Image1, Backdrop);
    DrawTo(Backdrop, Frame, 0, 0);
    for (const TLevelObject& Object : G.LevelObjects.Items()) {
        if (!(Object.X2 - G.LevelXPos >= 0 && Object.X1 - G.LevelXPos <= G.ScreenWidth))
            continue;
        TBitmap32* Picture = ObjectPicture(G, Object);
        if (!Picture)
            continue;
        Picture->DrawMode = TDrawMode::dmBlend;
        DrawTo(*Picture, Frame, PixelOf(Object.X1 - G.LevelXPos), PixelOf(Object.Y1));
    }
    DrawTo(Frame, Backdrop, 0, 0);
}

// The preview of the chosen pattern where a click would place it, the grid,
// and the grid cell under the mouse in lblpos.
void DrawPreviewAndGrid(TGame& G, TEditorState& Ed, TSelector& Sel, const TPatternRec& Pattern) {
    if (!Sel.PreviewLayer)
        Sel.PreviewLayer = CreateLayer(*G.Image);
    TBitmap32& Preview = Sel.PreviewLayer->Bitmap;
    if (const TBitmap32* Picture = TileImage(G, Pattern.ID))
        Assign(Preview, *Picture);
    else
        SetSize(Preview, 0, 0); // a pattern without a picture shows nothing
    Preview.DrawMode = TDrawMode::dmBlend;
    const int32_t W = Preview.Width, H = Preview.Height;

    int64_t X = Ed.MouseX, Y = Ed.MouseY;
    if (Sel.cbGrid) {
        if (Ed.GridLayer)
            DestroyLayer(Ed.GridLayer);
        CreateOverlayLayer(*G.Image, Ed.GridLayer);
        DrawGridLines(Ed.GridLayer->Bitmap, Sel.seXOffset, Sel.SEYOffset, G.ScreenWidth, G.ScreenHeight);
        X = SnapX(Ed.MouseX, Sel.seXOffset, W, G.LevelXPos, G.ScreenWidth);
        Y = SnapY(Ed.MouseY, Sel.SEYOffset, G.ScreenHeight);
    }
    Sel.PreviewLayer->Location = {float(X), float(Y), float(X + W), float(Y + H)};

    const int64_t Column = (int64_t{Ed.MouseX} + G.LevelXPos) / kGridPitch + 1;
    const int64_t Row = (int64_t{G.ScreenHeight} - Ed.MouseY) / kGridPitch + 1;
    Sel.lblpos = "X:" + std::to_string(Column) + " Y:" + std::to_string(Row);
}

// Holding an arrow scrolls the view a grid column per pass.
void Scroll(TGame& G) {
    if (G.Player.Delta_X >= kScrollSpeed) {
        G.LevelXPos = AddSaturated(G.LevelXPos, kGridPitch);
        PlaceObjectLayers(G);
    }
    if (G.Player.Delta_X <= -kScrollSpeed) {
        G.LevelXPos = AddSaturated(G.LevelXPos, -kGridPitch);
        PlaceObjectLayers(G);
    }
}

} // namespace

void ShowEditorWindows(TSelector& Selector) {
    // The backdrop made on entry lies on top of the layers; a preview made on
    // an earlier visit would stay hidden beneath it.
    if (Selector.PreviewLayer)
        BringToFront(Selector.PreviewLayer);
    ShowSelector(Selector);
    WindowFocus(TWindowId::Main);
}

void EditorPass(TGame& Game, const TImageLists& Images, TEditorState& Editor, TSelector& Selector,
                TBitmap32& Frame) {
    DrawLevel(Game, Images, Frame);
    if (const TPatternRec* Pattern = ChosenPattern(Game, Selector))
        DrawPreviewAndGrid(Game, Editor, Selector, *Pattern);
    Scroll(Game);
}

void Image32MouseMove(TEditorState& Editor, int X, int Y) {
    Editor.MouseX = X;
    Editor.MouseY = Y;
}

// The object goes where the last pass put the preview, with the chosen
// pattern's name and defaults; a pattern without a picture places nothing,
// as nothing of it could be seen or picked.
void Image32Click(TGame& G, const TSelector& Selector) {
    const TPatternRec* Pattern = ChosenPattern(G, Selector);
    const TBitmapLayer* Preview = Selector.PreviewLayer;
    if (G.Mode != gmEditing || !Pattern || !Preview || !TileImage(G, Pattern->ID))
        return;
    auto& Objects = G.LevelObjects.Items();
    // Placed objects start with Special 0 whatever the pattern holds.
    Objects.push_back(MakeLevelObject(static_cast<int32_t>(Objects.size()), StrView(Pattern->Name),
                                      G.LevelXPos + double(Preview->Location.Left), Preview->Location.Top,
                                      Preview->Bitmap.Width, Preview->Bitmap.Height, Pattern->Collider,
                                      Pattern->DrawOrder, 0));
    BuildLevel(G);
}
