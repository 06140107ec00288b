// Picking an object with the right mouse button, and "Update" of the picked
// object's properties.
#include "editor/editor.h"

#include <algorithm>

namespace {

// True when view pixel (X, Y) falls on a pixel of the object's picture, as the
// editor pass draws it, whose alpha is not 0. Objects without a picture, or
// with a position that is not a number, are never hit.
bool Hit(const TGame& G, const TLevelObject& Object, int X, int Y) {
    const TBitmap32* Picture = ObjectPicture(G, Object);
    if (!Picture)
        return false;
    const int64_t PX = int64_t{X} - PixelOf(Object.X1 - G.LevelXPos), PY = int64_t{Y} - PixelOf(Object.Y1);
    if (PX < 0 || PY < 0 || PX >= Picture->Width || PY >= Picture->Height)
        return false;
    return (PixelAt(*Picture, static_cast<int>(PX), static_cast<int>(PY)) >> 24) != 0;
}

// Whether the object's picture could reach view pixel (X, Y), given the
// largest picture: a test on its place alone, which passes over most of a
// big level's objects before their pictures are looked for.
bool Near(const TGame& G, const TLevelObject& Object, int X, int Y, int32_t MaxWidth, int32_t MaxHeight) {
    const double Left = Object.X1 - G.LevelXPos, Top = Object.Y1;
    return Left <= X + 1.0 && Left > double(X) - MaxWidth - 1.0 && Top <= Y + 1.0 && Top > double(Y) - MaxHeight - 1.0;
}

// The largest picture's size.
void MaxPicture(const TGame& G, int32_t& MaxWidth, int32_t& MaxHeight) {
    MaxWidth = MaxHeight = 0;
    if (G.Tiles)
        for (const TBitmap32& Picture : G.Tiles->Bitmaps) {
            MaxWidth = std::max(MaxWidth, Picture.Width);
            MaxHeight = std::max(MaxHeight, Picture.Height);
        }
}

} // namespace

// The last object in the list under the mouse is the one drawn on top.
int32_t ObjectAt(const TGame& G, int X, int Y) {
    int32_t MaxWidth = 0, MaxHeight = 0;
    MaxPicture(G, MaxWidth, MaxHeight);
    int32_t Found = -1;
    for (size_t I = 0; I < G.LevelObjects.size(); ++I)
        if (Near(G, G.LevelObjects[I], X, Y, MaxWidth, MaxHeight) && Hit(G, G.LevelObjects[I], X, Y))
            Found = static_cast<int32_t>(I);
    return Found;
}

// The objects whose pictures could reach the point are tested as the scan
// tests every object.
int32_t ObjectAt(const TGame& G, TEditorState& Ed, int X, int Y) {
    int32_t MaxWidth = 0, MaxHeight = 0;
    MaxPicture(G, MaxWidth, MaxHeight);
    int32_t Found = -1;
    const double Left = double(G.LevelXPos) + X - MaxWidth - 1.0;
    for (const uint32_t I : ObjectsByPlace(G, Ed, Left, double(G.LevelXPos) + X + 1.0))
        if (Near(G, G.LevelObjects[I], X, Y, MaxWidth, MaxHeight) && Hit(G, G.LevelObjects[I], X, Y))
            Found = static_cast<int32_t>(I);
    return Found;
}

void PickObject(const TGame& G, TEditorState& Editor, TSelector& Sel, size_t Position) {
    const TLevelObject& Object = G.LevelObjects[Position];
    Sel.edtobjName = StrView(Object.Name);
    Sel.edtobjDrawOrd = std::to_string(Object.DrawOrder);
    Sel.edtObjCollider = std::to_string(Object.Collider);
    Sel.edtObjSpecial = std::to_string(Object.Special);
    Editor.PickedObject = static_cast<int32_t>(Position);
    Editor.ObjectPicked = true;
}

void ClearPick(TEditorState& Editor, TSelector& Sel) {
    Editor.PickedObject = -1;
    Editor.ObjectPicked = false;
    // An object gone leaves nothing for Update to show.
    Sel.edtobjName.clear();
    Sel.edtobjDrawOrd.clear();
    Sel.edtObjCollider.clear();
    Sel.edtObjSpecial.clear();
}

// A right release picks; a miss changes nothing. A left release lets go of
// what the left press took: objects being moved, the overview strip, the
// selecting rectangle or a stroke of paint. A middle one lets the view go.
void Image32MouseUp(TGame& G, TEditorState& Editor, TSelector& Sel, TMouseButton Button, int X, int Y) {
    if (Button == TMouseButton::mbMiddle) {
        Editor.Pan.Active = false;
        return;
    }
    const bool Strip = InOverview(G, Editor, Sel, X, Y);
    int32_t UX = 0, UY = 0;
    UnzoomPoint(G, Editor, X, Y, UX, UY);
    if (Button == TMouseButton::mbLeft) {
        Editor.StripHeld = false;
        if (Editor.Drag.Active)
            EndDrag(G, Editor, Sel, UX, UY);
        EndMarquee(G, Editor);
        EndPaint(G, Editor);
        return;
    }
    if (Button != TMouseButton::mbRight || Strip)
        return;
    if (const int32_t Found = ObjectAt(G, Editor, UX, UY); Found >= 0)
        PickObject(G, Editor, Sel, static_cast<size_t>(Found));
}

// The fields are written one by one; the first that is not a number stops
// with the error box, leaving those before it changed. Nothing is rebuilt:
// the next pass shows a new name, play sees the rest after a Save. Whatever
// changed is one step of the history.
void Button5Click(TGame& Game, TEditorState& Editor, TSelector& Sel) {
    const int32_t Picked = Editor.PickedObject;
    if (Picked < 0 || static_cast<size_t>(Picked) >= Game.LevelObjects.size())
        return;
    const TLevelObject Before = Game.LevelObjects[static_cast<size_t>(Picked)];
    TLevelObject After = Before;
    SetStr(After.Name, Sel.edtobjName);
    if (FieldToUInt32(Sel.edtobjDrawOrd, After.DrawOrder) && FieldToUInt32(Sel.edtObjCollider, After.Collider))
        FieldToUInt32(Sel.edtObjSpecial, After.Special);
    if (std::memcmp(&Before, &After, sizeof Before) != 0)
        CommitEdit(Game, Editor, ObjectStep(TEditKind::Update, static_cast<size_t>(Picked), {Before}, {After}));
}
