#include "editor/editor.h"

#include "app/orv.h"

// Filled in by the editor work; empty so the program links meanwhile.
void DrawSelectorWindow(TfOrv&) {}
void SelectorUiAction(TfOrv&, std::string_view, std::string_view, std::string_view) {}
