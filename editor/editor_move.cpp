// Moving an object: a left-button drag with Shift held. The object's picture
// follows the mouse, snapped as the preview snaps while the grid is on, and
// the object moves when the button is let go: one step of the history. An
// object of the selection takes the selection along, snapped as one by it.
#include "editor/editor.h"

#include <algorithm>
#include <cmath>

namespace {

// The snapping rule puts the mouse in a picture's top-left cell. A dragged
// object is held by the point it was grabbed at, so the rule is applied to
// the middle of the cell its top-left corner is carried to: it snaps to the
// nearest grid place, and stays put while the mouse stays.
constexpr double kHalfPitch = kGridPitch / 2.0;

// Where the object would go with the mouse at (X, Y), in level px.
void DropPlace(const TGame& G, const TEditorState& Ed, const TSelector& Sel, int X, int Y, double& X1, double& Y1) {
    const TObjectDrag& D = Ed.Drag;
    X1 = X + G.LevelXPos - D.GrabX;
    Y1 = Y - D.GrabY;
    if (!Sel.cbGrid)
        return;
    const TBitmap32* Picture = ObjectPicture(G, D.Start);
    const int32_t W = Picture ? Picture->Width : 0;
    const int32_t AnchorX = PixelOf(X1 - G.LevelXPos + kHalfPitch), AnchorY = PixelOf(Y1 + kHalfPitch);
    X1 = static_cast<double>(G.LevelXPos + SnapViewX(G, Ed, AnchorX, Sel.seXOffset, W));
    Y1 = static_cast<double>(SnapY(AnchorY, Sel.SEYOffset, G.ScreenHeight, ViewTop(G, Ed)));
}

} // namespace

bool BeginDrag(TGame& G, TEditorState& Ed, TSelector& Sel, int X, int Y) {
    const int32_t Found = ObjectAt(G, Ed, X, Y);
    if (Found < 0)
        return false;
    TObjectDrag& D = Ed.Drag;
    D.Active = true;
    D.Group = IsSelected(Ed, static_cast<size_t>(Found));
    D.Object = Found;
    D.Start = G.LevelObjects[static_cast<size_t>(Found)];
    D.GrabX = X + G.LevelXPos - D.Start.X1;
    D.GrabY = Y - D.Start.Y1;
    D.X1 = D.Start.X1;
    D.Y1 = D.Start.Y1;
    PickObject(G, Ed, Sel, static_cast<size_t>(Found));
    return true;
}

void DragTo(const TGame& G, TEditorState& Ed, const TSelector& Sel, int X, int Y) {
    if (Ed.Drag.Active)
        DropPlace(G, Ed, Sel, X, Y, Ed.Drag.X1, Ed.Drag.Y1);
}

// The object (or the selection) moves, X2 and Y2 with it, unless something
// else changed the grabbed object while it was held (then all stay).
void EndDrag(TGame& G, TEditorState& Ed, TSelector& Sel, int X, int Y) {
    TObjectDrag& D = Ed.Drag;
    DragTo(G, Ed, Sel, X, Y);
    D.Active = false;
    const size_t At = static_cast<size_t>(D.Object);
    if (At >= G.LevelObjects.size() || std::memcmp(&G.LevelObjects[At], &D.Start, sizeof D.Start) != 0)
        return;
    if (D.X1 == D.Start.X1 && D.Y1 == D.Start.Y1)
        return;
    DropStaleSelection(G, Ed);
    const std::vector<uint32_t> Moved = D.Group ? Ed.Selection : std::vector<uint32_t>{static_cast<uint32_t>(At)};
    if (Moved.empty()) // the selection was cut or deleted while held
        return;
    CommitEdit(G, Ed, MoveStep(G.LevelObjects.Items(), Moved, D.X1 - D.Start.X1, D.Y1 - D.Start.Y1));
    SetEditorStatus(Ed, "Moved " + ObjectCount(Moved.size()));
}

// A group's objects are drawn with the marks; one object has a layer of its own.
void DrawDrag(TGame& G, TEditorState& Ed) {
    TObjectDrag& D = Ed.Drag;
    if (!D.Active || D.Group) {
        if (D.Layer)
            D.Layer->Visible = false;
        return;
    }
    if (!D.Layer)
        D.Layer = CreateLayer(*G.Image);
    BringToFront(D.Layer);
    D.Layer->Visible = true;
    TBitmap32& Bitmap = D.Layer->Bitmap;
    if (const TBitmap32* Picture = ObjectPicture(G, D.Start))
        ZoomedPicture(Ed, *Picture, Bitmap);
    else
        SetSize(Bitmap, 0, 0);
    Bitmap.DrawMode = TDrawMode::dmBlend;
    const float Left = static_cast<float>(PixelOf(ZoomedX(Ed, D.X1 - G.LevelXPos)));
    const float Top = static_cast<float>(PixelOf(ZoomedY(G, Ed, D.Y1)));
    D.Layer->Location = {Left, Top, Left + Bitmap.Width, Top + Bitmap.Height};
}
