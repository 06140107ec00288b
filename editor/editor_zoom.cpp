// Zooming the level view out and dragging it: the view's pixels and the
// places they show, the wheel, and the middle button.
#include "editor/editor.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kMaxZoomOut = 4;     // the view at 1/4 at the most
constexpr int32_t kNotch = kGridPitch; // view px a notch of the wheel scrolls

// Level px rounded to whole grid columns, so that the grid stays where
// objects placed before the scroll snapped to.
int32_t WholeColumns(double LevelX) {
    const double Columns =
        std::clamp(std::round(LevelX / kGridPitch), -double(INT32_MAX / kGridPitch), double(INT32_MAX / kGridPitch));
    return static_cast<int32_t>(Columns) * kGridPitch;
}

void ScrollTo(TGame& G, int32_t LevelXPos) {
    if (G.LevelXPos == LevelXPos)
        return;
    G.LevelXPos = LevelXPos;
    PlaceObjectLayers(G);
}

std::string ZoomName(int32_t ZoomOut) {
    return ZoomOut == 1 ? "1" : "1/" + std::to_string(ZoomOut);
}

// The sprites' layers (the player and the enemies where they start) are
// drawn at their size wherever the view's zoom: zoomed out they would stand
// in the wrong places, so they are hidden until the view is at zoom 1.
void ShowSprites(TGame& G, bool Visible) {
    if (G.Player.Layer)
        G.Player.Layer->Visible = Visible;
    for (TSprite& S : G.Enemies)
        if (S.Layer)
            S.Layer->Visible = Visible;
}

} // namespace

void HideSpritesWhenZoomed(TGame& Game, const TEditorState& Editor) {
    if (Editor.ZoomOut != 1)
        ShowSprites(Game, false);
}

int32_t ViewSpan(const TGame& G, const TEditorState& Ed) {
    return G.ScreenWidth * Ed.ZoomOut;
}

int32_t ViewTop(const TGame& G, const TEditorState& Ed) {
    return G.ScreenHeight - G.ScreenHeight * Ed.ZoomOut;
}

// At zoom 1 the column search stops past LevelXPos + ScreenWidth, as placing
// always had it. Zoomed out near the level's start the view lies left of 0,
// and that stop would come before the view's right part, where nothing could
// then be placed, painted or pasted: there the stop is the view's right edge.
int64_t SnapViewX(const TGame& G, const TEditorState& Ed, int32_t MouseX, int32_t OffsetX, int32_t Width) {
    const int32_t Left = Ed.ZoomOut == 1 ? G.LevelXPos : std::max(G.LevelXPos, 0);
    return SnapX(MouseX, OffsetX, Width, Left, ViewSpan(G, Ed));
}

// A shown pixel stands for ZoomOut x ZoomOut pixels of zoom 1: its middle one.
void UnzoomPoint(const TGame& G, const TEditorState& Ed, int X, int Y, int32_t& UX, int32_t& UY) {
    const int64_t D = Ed.ZoomOut, Half = D / 2;
    UX = static_cast<int32_t>(std::clamp<int64_t>(X * D + Half, INT32_MIN, INT32_MAX));
    UY = static_cast<int32_t>(
        std::clamp<int64_t>(G.ScreenHeight - (int64_t{G.ScreenHeight} - Y) * D + Half, INT32_MIN, INT32_MAX));
}

double ZoomedX(const TEditorState& Ed, double X) {
    return X / Ed.ZoomOut;
}

double ZoomedY(const TGame& G, const TEditorState& Ed, double Y) {
    return G.ScreenHeight - (G.ScreenHeight - Y) / Ed.ZoomOut;
}

void ZoomedPicture(const TEditorState& Ed, const TBitmap32& Picture, TBitmap32& Out) {
    const int32_t Zoom = Ed.ZoomOut;
    if (Zoom == 1) {
        Assign(Out, Picture);
        return;
    }
    SetSize(Out, (Picture.Width + Zoom - 1) / Zoom, (Picture.Height + Zoom - 1) / Zoom);
    std::fill(Out.Pixels.begin(), Out.Pixels.end(), 0u);
    DrawShrunk(Out, Picture, 0, 0, 1.0 / Zoom, 0, Out.Height);
}

void Image32MouseWheel(TGame& G, TEditorState& Ed, int Notches, int X, int Y) {
    if (G.Mode != gmEditing || Notches == 0)
        return;
    if (!CtrlHeld()) {
        const double By = double(Notches) * kNotch * Ed.ZoomOut;
        ScrollTo(G, WholeColumns(G.LevelXPos - By));
        return;
    }
    int32_t Zoom = Ed.ZoomOut;
    for (int I = 0; I < std::abs(Notches); ++I)
        Zoom = Notches < 0 ? std::min(Zoom * 2, kMaxZoomOut) : std::max(Zoom / 2, 1);
    if (Zoom == Ed.ZoomOut)
        return;
    // The level place under the mouse stays under it, to a column.
    const double Under = G.LevelXPos + double(X) * Ed.ZoomOut;
    Ed.ZoomOut = Zoom;
    ShowSprites(G, Zoom == 1);
    ScrollTo(G, WholeColumns(Under - double(X) * Zoom));
    UnzoomPoint(G, Ed, X, Y, Ed.MouseX, Ed.MouseY);
    SetEditorStatus(Ed, "Zoom " + ZoomName(Zoom));
}

void BeginPan(const TGame& G, TEditorState& Ed, int X) {
    Ed.Pan = {true, X, G.LevelXPos};
}

void PanTo(TGame& G, TEditorState& Ed, int X) {
    if (Ed.Pan.Active)
        ScrollTo(G, WholeColumns(Ed.Pan.StartLevelXPos - double(X - Ed.Pan.StartX) * Ed.ZoomOut));
}
