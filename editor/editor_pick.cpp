// Picking an object with the right mouse button, and "Update" of the picked
// object's properties.
#include "editor/editor.h"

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

} // namespace

// Every hit overwrites the fields, so the last object in the list under the
// mouse, the one drawn on top, is the one kept.
void Image32MouseUp(const TGame& G, TEditorState& Editor, TSelector& Sel, TMouseButton Button, int X, int Y) {
    if (Button != TMouseButton::mbRight)
        return;
    for (size_t I = 0; I < G.LevelObjects.size(); ++I) {
        const TLevelObject& Object = G.LevelObjects[I];
        if (!Hit(G, Object, X, Y))
            continue;
        Sel.edtobjName = StrView(Object.Name);
        Sel.edtobjDrawOrd = std::to_string(Object.DrawOrder);
        Sel.edtObjCollider = std::to_string(Object.Collider);
        Sel.edtObjSpecial = std::to_string(Object.Special);
        Editor.PickedObject = static_cast<int32_t>(I);
    }
}

// The fields are written one by one; the first that is not a number stops
// with the error box, leaving those before it changed. Nothing is rebuilt:
// the next pass shows a new name, play sees the rest after a Save.
void Button5Click(TGame& Game, const TEditorState& Editor, const TSelector& Sel) {
    const int32_t Picked = Editor.PickedObject;
    if (Picked < 0 || static_cast<size_t>(Picked) >= Game.LevelObjects.size())
        return;
    TLevelObject& Object = Game.LevelObjects[static_cast<size_t>(Picked)];
    SetStr(Object.Name, Sel.edtobjName);
    if (!FieldToUInt32(Sel.edtobjDrawOrd, Object.DrawOrder))
        return;
    if (!FieldToUInt32(Sel.edtObjCollider, Object.Collider))
        return;
    FieldToUInt32(Sel.edtObjSpecial, Object.Special);
}
