// The editing mode: its windows, the editor pass that composes the still view
// of the level with the preview and the grid, and placing objects.
#include "editor/editor.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/windows.h"

namespace {

constexpr int32_t kSelectorWidth = 225;   // px, set at every entry
constexpr uint8_t kSelectorOpacity = 245; // of 255
constexpr std::string_view kSelectorCaption = "Selector";
constexpr double kScrollSpeed = 4.0; // px per step of Player.Delta_X that scrolls the view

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

// Whether the object is carried by a move, which shows it elsewhere.
bool Moving(const TEditorState& Ed, size_t Position) {
    const TObjectDrag& D = Ed.Drag;
    return D.Active && (D.Group ? IsSelected(Ed, Position) : static_cast<size_t>(D.Object) == Position);
}

// The backdrop and every object, whatever it is, composed on Frame and shown
// through BackdropLayer, which lies above it. Objects being moved are shown
// by their own layers instead. A view that would come out as it is is left:
// at rest the editor does not go through the level's objects on every pass.
void DrawLevel(TGame& G, const TImageLists& Images, TEditorState& Ed, TBitmap32& Frame) {
    const TDrawnLevel Now{
        !Ed.Drag.Active, // while objects are moved, the view is drawn on every pass
        G.LevelObjects.List.get(),
        G.LevelObjects.size(),
        Ed.LevelChanges,
        G.LevelXPos,
        Ed.ZoomOut,
        HashWords(reinterpret_cast<const uint8_t*>(G.Patterns.data()), G.Patterns.size() * sizeof(TPatternRec))};
    const TDrawnLevel& Was = Ed.Drawn;
    if (Was.Valid && Now.Valid && Now.List == Was.List && Now.Count == Was.Count && Now.Changes == Was.Changes &&
        Now.LevelXPos == Was.LevelXPos && Now.ZoomOut == Was.ZoomOut && Now.Patterns == Was.Patterns)
        return;
    Ed.Drawn = Now;
    TBitmap32& Backdrop = G.BackdropLayer->Bitmap;
    CopyPicture(Images.Image1, Backdrop);
    DrawTo(Backdrop, Frame, 0, 0);
    const auto& Objects = G.LevelObjects.Items();
    const int32_t Span = ViewSpan(G, Ed);
    for (const uint32_t I : ObjectsByPlace(G, Ed, G.LevelXPos, double(G.LevelXPos) + Span)) {
        const TLevelObject& Object = Objects[I];
        if (!(Object.X2 - G.LevelXPos >= 0 && Object.X1 - G.LevelXPos <= Span))
            continue;
        if (!Moving(Ed, I))
            DrawObjectAt(G, Ed, Frame, Object, 0, 0);
    }
    DrawTo(Frame, Backdrop, 0, 0);
}

// The preview of the chosen pattern where a click would place it, the grid,
// and the grid cell under the mouse in lblpos.
void DrawPreviewAndGrid(TGame& G, TEditorState& Ed, TSelector& Sel, const TPatternRec& Pattern) {
    if (!Sel.PreviewLayer)
        Sel.PreviewLayer = CreateLayer(*G.Image);
    TBitmap32& Preview = Sel.PreviewLayer->Bitmap;
    const TBitmap32* Picture = TileImage(G, Pattern.ID);
    const int32_t W = Picture ? Picture->Width : 0, H = Picture ? Picture->Height : 0;
    const int32_t Zoom = Ed.ZoomOut;
    if (Picture)
        ZoomedPicture(Ed, *Picture, Preview);
    else
        SetSize(Preview, 0, 0); // a pattern without a picture shows nothing
    Preview.DrawMode = TDrawMode::dmBlend;
    // While objects are moved or pasted, a click would place nothing.
    Sel.PreviewLayer->Visible = !Ed.Drag.Active && !Ed.Paste.Active;

    int64_t X = Ed.MouseX, Y = Ed.MouseY;
    if (Sel.cbGrid) {
        if (Ed.GridLayer)
            DestroyLayer(Ed.GridLayer);
        CreateOverlayLayer(*G.Image, Ed.GridLayer);
        DrawGridLines(Ed.GridLayer->Bitmap, Sel.seXOffset, Sel.SEYOffset, G.ScreenWidth, G.ScreenHeight, Zoom);
        X = SnapViewX(G, Ed, Ed.MouseX, Sel.seXOffset, W);
        Y = SnapY(Ed.MouseY, Sel.SEYOffset, G.ScreenHeight, ViewTop(G, Ed));
    }
    Ed.PreviewX = X;
    Ed.PreviewY = Y;
    Ed.PreviewW = W;
    Ed.PreviewH = H;
    if (Zoom == 1) {
        Sel.PreviewLayer->Location = {float(X), float(Y), float(X + W), float(Y + H)};
    } else {
        const float Left = float(std::floor(ZoomedX(Ed, double(X)))),
                    Top = float(std::floor(ZoomedY(G, Ed, double(Y))));
        Sel.PreviewLayer->Location = {Left, Top, Left + Preview.Width, Top + Preview.Height};
    }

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

const TPatternRec* ChosenPattern(const TGame& Game, const TSelector& Selector) {
    const int32_t Row = Selector.SelectedRow;
    if (Row < 1 || static_cast<size_t>(Row) > Game.Patterns.size())
        return nullptr;
    return &Game.Patterns[static_cast<size_t>(Row) - 1];
}

// Zoomed out, the picture is shrunk: each view pixel the average of those it stands for.
void DrawObjectAt(const TGame& G, const TEditorState& Ed, TBitmap32& Bmp, const TLevelObject& Object, double DX,
                  double DY) {
    TBitmap32* Picture = ObjectPicture(G, Object);
    if (!Picture)
        return;
    Picture->DrawMode = TDrawMode::dmBlend;
    const double X = Object.X1 + DX - G.LevelXPos, Y = Object.Y1 + DY;
    if (Ed.ZoomOut == 1) {
        DrawTo(*Picture, Bmp, PixelOf(X), PixelOf(Y));
        return;
    }
    if (std::isfinite(X) && std::isfinite(Y))
        DrawShrunk(Bmp, *Picture, ZoomedX(Ed, X), ZoomedY(G, Ed, Y), 1.0 / Ed.ZoomOut, 0, Bmp.Height);
}

void ShowEditorWindows(TSelector& Selector) {
    // The backdrop made on entry lies on top of the layers; a preview made on
    // an earlier visit would stay hidden beneath it.
    if (Selector.PreviewLayer)
        BringToFront(Selector.PreviewLayer);
    ShowSelector(Selector);
    WindowFocus(TWindowId::Main);
}

void EditorPass(TGame& Game, const TImageLists& Images, TEditorState& Editor, TSelector& Selector, TBitmap32& Frame) {
    HideSpritesWhenZoomed(Game, Editor);
    DrawLevel(Game, Images, Editor, Frame);
    if (const TPatternRec* Pattern = ChosenPattern(Game, Selector))
        DrawPreviewAndGrid(Game, Editor, Selector, *Pattern);
    DragTo(Game, Editor, Selector, Editor.MouseX, Editor.MouseY);
    DrawDrag(Game, Editor);
    PlacePaste(Game, Editor, Selector);
    DrawMarks(Game, Editor);
    DrawOverview(Game, Editor, Selector);
    Scroll(Game);
}

void Image32MouseMove(TGame& Game, TEditorState& Editor, TSelector& Selector, int X, int Y) {
    UnzoomPoint(Game, Editor, X, Y, Editor.MouseX, Editor.MouseY);
    Editor.MouseOverView = true;
    if (Editor.StripHeld)
        OverviewScroll(Game, Editor, Selector, X);
    PanTo(Game, Editor, X);
    PaintTo(Game, Editor, Selector, Editor.MouseX, Editor.MouseY);
}

void Image32MouseLeave(TEditorState& Editor) {
    Editor.MouseOverView = false;
}

// A left press on the overview strip scrolls the view (and keeps scrolling
// while held); with Ctrl held it selects; with Shift held it takes the
// object under the mouse to move it; with "Paint" on it paints. Either way
// its click places nothing. The middle button takes the view to drag it.
void Image32MouseDown(TGame& Game, TEditorState& Editor, TSelector& Selector, TMouseButton Button, int X, int Y) {
    if (Button == TMouseButton::mbMiddle && Game.Mode == gmEditing)
        BeginPan(Game, Editor, X);
    if (Button != TMouseButton::mbLeft)
        return;
    Editor.ClickTaken = false;
    if (Game.Mode != gmEditing)
        return;
    if (InOverview(Game, Editor, Selector, X, Y)) {
        Editor.ClickTaken = Editor.StripHeld = true;
        OverviewScroll(Game, Editor, Selector, X);
        return;
    }
    UnzoomPoint(Game, Editor, X, Y, Editor.MouseX, Editor.MouseY);
    if (Editor.Paste.Active)
        return; // its click drops the paste
    if (CtrlHeld()) {
        Editor.ClickTaken = true;
        BeginMarquee(Game, Editor);
    } else if (ShiftHeld()) {
        Editor.ClickTaken = true;
        BeginDrag(Game, Editor, Selector, Editor.MouseX, Editor.MouseY);
    } else if (BeginPaint(Game, Editor, Selector)) {
        Editor.ClickTaken = true;
    }
}

// The object goes where the last pass put the preview, with the chosen
// pattern's name and defaults; a pattern without a picture places nothing,
// as nothing of it could be seen or picked. A paste drops instead.
void Image32Click(TGame& G, TEditorState& Editor, TSelector& Selector) {
    if (std::exchange(Editor.ClickTaken, false))
        return;
    if (G.Mode == gmEditing && Editor.Paste.Active) {
        DropPaste(G, Editor);
        return;
    }
    const TPatternRec* Pattern = ChosenPattern(G, Selector);
    const TBitmapLayer* Preview = Selector.PreviewLayer;
    if (G.Mode != gmEditing || !Pattern || !Preview || !TileImage(G, Pattern->ID))
        return;
    const size_t At = G.LevelObjects.size();
    if (!RoomForObjects(Editor, At, 1, "Nothing placed"))
        return;
    // Placed objects start with Special 0 whatever the pattern holds.
    const TLevelObject Placed = MakeLevelObject(
        static_cast<int32_t>(At), StrView(Pattern->Name), G.LevelXPos + double(Editor.PreviewX),
        double(Editor.PreviewY), Editor.PreviewW, Editor.PreviewH, Pattern->Collider, Pattern->DrawOrder, 0);
    CommitEdit(G, Editor, ObjectStep(TEditKind::Place, At, {}, {Placed}));
    SetEditorStatus(Editor, "Placed " + std::string(StrView(Pattern->Name)) + " as object " + std::to_string(At));
}
