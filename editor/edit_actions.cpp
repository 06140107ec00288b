// Delete, and the editor's keys: Delete, Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z and O,
// each acting once per press.
#include "editor/editor.h"

#include "platform/platform.h"

namespace {

// True on the pass the key combination goes down.
bool Pressed(bool Down, bool& WasDown) {
    const bool Press = Down && !WasDown;
    WasDown = Down;
    return Press;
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
    TEditorKeys& Was = Editor.Keys;
    const bool Ctrl = KeyDown(VK_CONTROL) || KeyDown(VK_LCONTROL) || KeyDown(VK_RCONTROL);
    const bool Shift = KeyDown(VK_SHIFT) || KeyDown(VK_LSHIFT) || KeyDown(VK_RSHIFT);
    const bool Delete = Pressed(KeyDown(VK_DELETE), Was.Delete);
    if (Delete)
        btnDeleteClick(Game, Editor);
    const bool Undo = Pressed(Ctrl && !Shift && KeyDown(VK_Z), Was.Undo);
    if (Undo)
        btnUndoClick(Game, Editor, Selector);
    const bool Redo = Pressed(Ctrl && (KeyDown(VK_Y) || (Shift && KeyDown(VK_Z))), Was.Redo);
    if (Redo)
        btnRedoClick(Game, Editor, Selector);
    const bool Overview = Pressed(!Ctrl && KeyDown(VK_O), Was.Overview);
    if (Overview)
        Selector.cbOverview = !Selector.cbOverview;
    return Delete || Undo || Redo || Overview;
}
