// The Edit panel's status line.
#include "editor/editor.h"

void SetEditorStatus(TSelector& Selector, std::string Text) {
    Selector.lblStatus = std::move(Text);
}

std::string ObjectCount(size_t Count) {
    return std::to_string(Count) + (Count == 1 ? " object" : " objects");
}
