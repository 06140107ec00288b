// The status line of the Edit panel: what the last action did.
#include "editor/editor.h"

#include "services/trace.h"

void SetEditorStatus(TEditorState& Editor, std::string Text) {
    TraceEvent("status", Text);
    Editor.Status = std::move(Text);
}
