#include "editor/editor.h"

#include "app/orv.h"

// Filled in by the editor work; empty so the program links meanwhile.
void EditorPass(TfOrv&) {}
void Image32MouseMove(TfOrv& App, int X, int Y) {
    App.Editor.MouseX = X;
    App.Editor.MouseY = Y;
}
void Image32Click(TfOrv&) {}
void Image32MouseUp(TfOrv&, TMouseButton, int, int) {}
void Button5Click(TfOrv&) {}
