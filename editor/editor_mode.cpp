// The editing mode: its windows, the editor pass that composes the still view
// of the level with the preview and the grid, and placing objects.
#include "editor/editor.h"

#include <algorithm>
#include <utility>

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
// through BackdropLayer, which lies above it. An object being moved is shown
// by its own layer instead.
void DrawLevel(TGame& G, const TImageLists& Images, const TEditorState& Ed, TBitmap32& Frame) {
    TBitmap32& Backdrop = G.BackdropLayer->Bitmap;
    CopyPicture(Images.Image1, Backdrop);
    DrawTo(Backdrop, Frame, 0, 0);
    const auto& Objects = G.LevelObjects.Items();
    for (size_t I = 0; I < Objects.size(); ++I) {
        const TLevelObject& Object = Objects[I];
        if (!(Object.X2 - G.LevelXPos >= 0 && Object.X1 - G.LevelXPos <= G.ScreenWidth))
            continue;
        if (Ed.Drag.Active && static_cast<size_t>(Ed.Drag.Object) == I)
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
    Sel.PreviewLayer->Visible = !Ed.Drag.Active; // while an object is moved, a click would place nothing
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

void BringToFront(TBitmapLayer* Layer) {
    auto& Layers = Layer->Owner->Layers;
    auto It = std::find_if(Layers.begin(), Layers.end(), [Layer](const auto& L) { return L.get() == Layer; });
    if (It != Layers.end())
        std::rotate(It, It + 1, Layers.end());
}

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
    DrawLevel(Game, Images, Editor, Frame);
    if (const TPatternRec* Pattern = ChosenPattern(Game, Selector))
        DrawPreviewAndGrid(Game, Editor, Selector, *Pattern);
    DragTo(Game, Editor, Selector, Editor.MouseX, Editor.MouseY);
    DrawDrag(Game, Editor);
    DrawOverview(Game, Editor, Selector);
    Scroll(Game);
}

void Image32MouseMove(TGame& Game, TEditorState& Editor, const TSelector& Selector, int X, int Y) {
    Editor.MouseX = X;
    Editor.MouseY = Y;
    if (Editor.StripHeld)
        OverviewScroll(Game, Selector, X);
}

// A left press on the overview strip scrolls the view (and keeps scrolling
// while held); with Shift held it takes the object under the mouse to move
// it. Either way its click places nothing.
void Image32MouseDown(TGame& Game, TEditorState& Editor, TSelector& Selector, TMouseButton Button, int X, int Y) {
    if (Button != TMouseButton::mbLeft)
        return;
    Editor.ClickTaken = false;
    if (Game.Mode != gmEditing)
        return;
    if (InOverview(Game, Selector, X, Y)) {
        Editor.ClickTaken = Editor.StripHeld = true;
        OverviewScroll(Game, Selector, X);
    } else if (KeyDown(VK_SHIFT)) {
        Editor.ClickTaken = true;
        BeginDrag(Game, Editor, Selector, X, Y);
    }
}

// The object goes where the last pass put the preview, with the chosen
// pattern's name and defaults; a pattern without a picture places nothing,
// as nothing of it could be seen or picked.
void Image32Click(TGame& G, TEditorState& Editor, TSelector& Selector) {
    if (std::exchange(Editor.ClickTaken, false))
        return;
    const TPatternRec* Pattern = ChosenPattern(G, Selector);
    const TBitmapLayer* Preview = Selector.PreviewLayer;
    if (G.Mode != gmEditing || !Pattern || !Preview || !TileImage(G, Pattern->ID))
        return;
    const size_t At = G.LevelObjects.size();
    // Placed objects start with Special 0 whatever the pattern holds.
    const TLevelObject Placed = MakeLevelObject(static_cast<int32_t>(At), StrView(Pattern->Name),
                                                G.LevelXPos + double(Preview->Location.Left), Preview->Location.Top,
                                                Preview->Bitmap.Width, Preview->Bitmap.Height, Pattern->Collider,
                                                Pattern->DrawOrder, 0);
    CommitEdit(G, Editor, ObjectStep(TEditKind::Place, At, {}, {Placed}));
}
