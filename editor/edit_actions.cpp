// Delete, and the editor's keys: Delete, Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z and O,
// each acting once per press.
#include "editor/editor.h"

#include "platform/platform.h"

namespace {

// A modifier counts when held, or when tapped together with its key inside
// one pass.
bool ModifierOn(uint16_t Key) {
    return KeyDown(Key) || KeyPressed(Key);
}

} // namespace

// The objects after the picked one move down a place, and every Index is set
// to its record's new position, so that a saved level stays consistent.
void btnDeleteClick(TGame& Game, TEditorState& Editor) {
    const int32_t Picked = Editor.PickedObject;
    if (!Editor.ObjectPicked || Picked < 0 || static_cast<size_t>(Picked) >= Game.LevelObjects.size())
        return;
    CommitEdit(Game, Editor, DeleteStep(Game.LevelObjects.Items(), static_cast<size_t>(Picked)));
    ClearPick(Editor);
    WindowFocus(TWindowId::Main);
}

bool HandleEditorKeys(TGame& Game, TEditorState& Editor, TSelector& Selector) {
    const bool Ctrl = ModifierOn(VK_CONTROL);
    const bool Shift = ModifierOn(VK_SHIFT);
    const bool Delete = KeyPressed(VK_DELETE);
    if (Delete)
        btnDeleteClick(Game, Editor);
    const bool Undo = Ctrl && !Shift && KeyPressed(VK_Z);
    if (Undo)
        btnUndoClick(Game, Editor, Selector);
    const bool Redo = Ctrl && (KeyPressed(VK_Y) || (Shift && KeyPressed(VK_Z)));
    if (Redo)
        btnRedoClick(Game, Editor, Selector);
    const bool Overview = !Ctrl && KeyPressed(VK_O);
    if (Overview)
        Selector.cbOverview = !Selector.cbOverview;
    return Delete || Undo || Redo || Overview;
}
