// Scripted input for the tool window (orv-sim): the same handlers the widgets
// drive, reached by control name.
#include "editor/editor.h"

#include <array>

#include "services/trace.h"

namespace {

// A refused action leaves just this trace event; nothing is thrown or returned to the caller.
void UiError(std::string_view Why, std::string_view Verb, std::string_view Control, std::string_view Value) {
    TraceEvent("ui-error", {{"why", Why}, {"verb", Verb}, {"control", Control}, {"value", Value}});
}

// The text fields by control name.
std::string* TextField(TSelector& Sel, std::string_view Control) {
    // Built on each call, since the pointers lead into the given Sel. Names match exactly, case
    // included, and an unknown one gives null so that the caller can try other kinds of field.
    const std::array<std::pair<std::string_view, std::string*>, 12> Fields{{
        {"edtObjX", &Sel.edtObjX},
        {"edtObjY", &Sel.edtObjY},
        {"edtID", &Sel.edtID},
        {"EdtName", &Sel.EdtName},
        {"edtDrawOrder", &Sel.edtDrawOrder},
        {"edtCollider", &Sel.edtCollider},
        {"edtSpecial", &Sel.edtSpecial},
        {"edtobjName", &Sel.edtobjName},
        {"edtobjDrawOrd", &Sel.edtobjDrawOrd},
        {"edtObjCollider", &Sel.edtObjCollider},
        {"edtObjSpecial", &Sel.edtObjSpecial},
        {"edtLevelFile", &Sel.edtLevelFile},
    }};
    for (const auto& [Name, Field] : Fields)
        if (Name == Control)
            return Field;
    return nullptr;
}

int32_t* SpinEdit(TSelector& Sel, std::string_view Control) {
    return Control == "seXOffset" ? &Sel.seXOffset : Control == "SEYOffset" ? &Sel.SEYOffset : nullptr;
}

// What the buttons' handlers work on.
struct TToolWindow {
    // References only: the struct is made for one click and must not outlive the objects it is
    // made from.
    TGame& Game;
    TEditorState& Editor;
    TSelector& Selector;
};

// The buttons by control name; Load and Set do nothing.
using TClick = void (*)(TToolWindow&);
// The lambdas capture nothing, so they convert to plain function pointers and give handlers with
// different parameters one signature. Up and Down share a handler, told apart by -1 and 1. The
// buttons without an action still have entries: null means an unknown name, which is reported as
// an error.
TClick Button(std::string_view Control) {
    constexpr std::array<std::pair<std::string_view, TClick>, 15> Buttons{{
        {"btnLoad", [](TToolWindow&) {}},
        {"Button1", [](TToolWindow& W) { Button1Click(W.Game, W.Editor, W.Selector); }},
        {"Button3", [](TToolWindow& W) { Button3Click(W.Selector); }},
        {"Button4", [](TToolWindow&) {}},
        {"btnEdit", [](TToolWindow& W) { btnEditClick(W.Game, W.Editor); }},
        {"btnAdd", [](TToolWindow& W) { btnAddClick(W.Game.Patterns, W.Editor, W.Selector); }},
        {"Button5", [](TToolWindow& W) { Button5Click(W.Game, W.Editor, W.Selector); }},
        {"btnDelete", [](TToolWindow& W) { btnDeleteClick(W.Game, W.Editor, W.Selector); }},
        {"btnUndo", [](TToolWindow& W) { btnUndoClick(W.Game, W.Editor, W.Selector); }},
        {"btnRedo", [](TToolWindow& W) { btnRedoClick(W.Game, W.Editor, W.Selector); }},
        {"btnCheck", [](TToolWindow& W) { btnCheckClick(W.Game, W.Editor, W.Selector); }},
        {"btnLevelNew", [](TToolWindow& W) { btnLevelNewClick(W.Game, W.Editor, W.Selector); }},
        {"btnLevelUp", [](TToolWindow& W) { btnLevelMoveClick(W.Game, W.Editor, W.Selector, -1); }},
        {"btnLevelDown", [](TToolWindow& W) { btnLevelMoveClick(W.Game, W.Editor, W.Selector, 1); }},
        {"btnLevelRemove", [](TToolWindow& W) { btnLevelRemoveClick(W.Game, W.Editor, W.Selector); }},
    }};
    for (const auto& [Name, Click] : Buttons)
        if (Name == Control)
            return Click;
    return nullptr;
}

} // namespace

// Adds Ext only to a file name without an extension. With ".zmp", "one" becomes "one.zmp",
// "one.bak" stays, and ".one" becomes ".one.zmp". An empty name or a path ending in a slash comes
// back unchanged, as there is no file name to extend.
std::string WithDefaultExt(std::string_view FileName, std::string_view Ext) {
    std::string Name(FileName);
    const size_t Slash = Name.find_last_of("/\\");
    const size_t Base = Slash == std::string::npos ? 0 : Slash + 1;
    // The last dot of the whole path may belong to a folder: in "maps.v2/one" it is at 4 and Base
    // is at 8, so it doesn't count and Ext is added.
    const size_t Dot = Name.rfind('.');
    // A leading dot starts a hidden file's name, not an extension.
    if (Base < Name.size() && (Dot == std::string::npos || Dot <= Base))
        Name += Ext;
    return Name;
}

void SelectorUiAction(TGame& Game, TEditorState& Editor, TSelector& Sel, std::string_view Verb,
                      std::string_view Control, std::string_view Value) {
    // A question is modal: only its own buttons answer while it is open.
    if (OpenQuestion(Sel)) {
        // AnswerQuestion runs only for a click, and returns false for a name that isn't one of the
        // open question's buttons, which leaves the question open.
        if (Verb != "click" || !AnswerQuestion(Sel, Control))
            UiError("a question is open", Verb, Control, Value);
        // Returns even after a good answer, so that the same click isn't also looked up among the
        // window's buttons.
        return;
    }
    if (Verb == "set") {
        // Left unset here, and read only once StrToInt32 has succeeded.
        int32_t Number;
        // Text fields take the value as it is, unchecked. The level's time and music go through
        // handlers of their own instead, which also get the game and the editor.
        if (std::string* Field = TextField(Sel, Control))
            *Field = Value;
        else if (Control == "edtLevelTime")
            edtLevelTimeSet(Game, Editor, Sel, Value);
        else if (Control == "edtLevelMusic")
            edtLevelMusicSet(Game, Editor, Sel, Value);
        else if (int32_t* Spin = SpinEdit(Sel, Control)) {
            // Text that isn't a number leaves the spin edit at its old value.
            if (StrToInt32(Value, Number))
                *Spin = Number;
            else
                UiError("not a number", Verb, Control, Value);
        } else
            UiError("no such field", Verb, Control, Value);
    } else if (Verb == "click") {
        if (TClick Click = Button(Control)) {
            TToolWindow Window{Game, Editor, Sel};
            Click(Window);
        } else
            UiError("no such button", Verb, Control, Value);
    } else if (Verb == "select") {
        int32_t Row;
        // Any other name falls through to the size of lbChecks. That does no harm: the name is
        // tested before Rows is used.
        const size_t Rows = Control == "sgPats"     ? Sel.sgPats.size()
                            : Control == "lbLevels" ? Game.Levels.size()
                                                    : Sel.lbChecks.size();
        // The order matters: the name first, then the number, then its sign before the cast, which
        // would turn -1 into a huge row. With 3 rows, "2" is taken and "3" is refused.
        if (Control != "sgPats" && Control != "lbChecks" && Control != "lbLevels")
            UiError("no such list", Verb, Control, Value);
        else if (!StrToInt32(Value, Row) || Row < 0 || static_cast<size_t>(Row) >= Rows)
            UiError("no such row", Verb, Control, Value);
        else if (Control == "sgPats") {
            // Only the pattern list calls CancelPaste, and does so before the click is handled.
            CancelPaste(Editor);
            sgPatsClick(Game, Sel, Row);
        } else if (Control == "lbLevels")
            lbLevelsClick(Game, Editor, Sel, Row);
        else
            lbChecksClick(Game, Editor, Sel, Row);
    } else if (Verb == "check") {
        // The box is written directly, with no handler to call; code such as DrawOverview and
        // BeginPaint reads the flag when it runs. A value other than "0" or "1", such as "true",
        // leaves it as it was.
        bool* Box = Control == "cbGrid"       ? &Sel.cbGrid
                    : Control == "cbOverview" ? &Sel.cbOverview
                    : Control == "cbPaint"    ? &Sel.cbPaint
                                              : nullptr;
        if (!Box)
            UiError("no such check box", Verb, Control, Value);
        else if (Value != "0" && Value != "1")
            UiError("not 0 or 1", Verb, Control, Value);
        else
            *Box = Value == "1";
    } else if (Verb == "accept" || Verb == "cancel") {
        // Control plays no part in the choice here and is only reported in an error. A cancel also
        // passes through WithDefaultExt, which keeps the empty name sent by the dialog's Cancel
        // button empty.
        if (!Sel.DialogOpen)
            UiError("no dialog open", Verb, Control, Value);
        else
            ChangeFileResult(Game, Editor, Sel, Verb == "accept", WithDefaultExt(Value));
    } else {
        UiError("unknown action", Verb, Control, Value);
    }
}
