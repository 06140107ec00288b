// Delete, and the editor's keys: Delete, Ctrl+Z, Ctrl+Y, Ctrl+Shift+Z, O,
// Ctrl+A, Ctrl+C, Ctrl+X, Ctrl+V, Ctrl+D and B, each acting on the press.
#include "editor/editor.h"

#include "platform/platform.h"

namespace {

// A modifier counts when held, or when tapped together with its key inside
// one pass.
bool ModifierOn(uint16_t Key) {
    return KeyDown(Key) || KeyPressed(Key);
}

} // namespace

bool CtrlHeld() {
    return KeyDown(VK_CONTROL) || KeyDown(VK_LCONTROL) || KeyDown(VK_RCONTROL);
}

bool ShiftHeld() {
    return KeyDown(VK_SHIFT) || KeyDown(VK_LSHIFT) || KeyDown(VK_RSHIFT);
}

// The objects after those deleted move down, and every Index is set to its
// record's new position, so that a saved level stays consistent.
void btnDeleteClick(TGame& Game, TEditorState& Editor, TSelector& Selector) {
    DropStaleSelection(Game, Editor);
    if (!Editor.Selection.empty()) {
        DeleteSelection(Game, Editor, Selector);
        WindowFocus(TWindowId::Main);
        return;
    }
    const int32_t Picked = Editor.PickedObject;
    if (!Editor.ObjectPicked || Picked < 0 || static_cast<size_t>(Picked) >= Game.LevelObjects.size()) {
        SetEditorStatus(Editor, "Nothing picked to delete");
        return;
    }
    CommitEdit(Game, Editor, DeleteStep(Game.LevelObjects.Items(), {static_cast<uint32_t>(Picked)}));
    ClearPick(Editor, Selector);
    SetEditorStatus(Editor, "Deleted object " + std::to_string(Picked));
    WindowFocus(TWindowId::Main);
}

bool HandleEditorKeys(TGame& Game, TEditorState& Editor, TSelector& Selector) {
    const bool Ctrl = ModifierOn(VK_CONTROL);
    const bool Shift = ModifierOn(VK_SHIFT);
    const bool Delete = KeyPressed(VK_DELETE);
    if (Delete && Editor.Paste.Active)
        CancelPaste(Editor);
    else if (Delete)
        btnDeleteClick(Game, Editor, Selector);
    const bool Undo = Ctrl && !Shift && KeyPressed(VK_Z);
    if (Undo)
        btnUndoClick(Game, Editor, Selector);
    const bool Redo = Ctrl && (KeyPressed(VK_Y) || (Shift && KeyPressed(VK_Z)));
    if (Redo)
        btnRedoClick(Game, Editor, Selector);
    const bool Overview = !Ctrl && KeyPressed(VK_O);
    if (Overview)
        Selector.cbOverview = !Selector.cbOverview;
    const bool All = Ctrl && KeyPressed(VK_A);
    if (All)
        SelectAll(Game, Editor);
    const bool Copy = Ctrl && KeyPressed(VK_C);
    if (Copy)
        CopyObjects(Game, Editor);
    const bool Cut = Ctrl && KeyPressed(VK_X);
    if (Cut)
        CutObjects(Game, Editor, Selector);
    const bool Paste = Ctrl && KeyPressed(VK_V);
    if (Paste)
        PasteObjects(Game, Editor);
    const bool Duplicate = Ctrl && KeyPressed(VK_D);
    if (Duplicate)
        DuplicateObjects(Game, Editor);
    const bool Paint = !Ctrl && KeyPressed(VK_B);
    if (Paint)
        Selector.cbPaint = !Selector.cbPaint;
    return Delete || Undo || Redo || Overview || All || Copy || Cut || Paste || Duplicate || Paint;
}
