// editor — the editor mode of the frame loop and the Selector tool window.
#pragma once

#include <string_view>

#include "platform/platform.h"

struct TfOrv;

// ---------------------------------------------------------------------------
// editor_mode.cpp
// ---------------------------------------------------------------------------

// One pass in the editing mode: the entry step while a set-up is pending,
// otherwise the editor pass.
void EditorPass(TfOrv& App);
// Mouse handlers of the level view.
void Image32MouseMove(TfOrv& App, int X, int Y);
void Image32Click(TfOrv& App);
void Image32MouseUp(TfOrv& App, TMouseButton Button, int X, int Y);
// "Update" of the Object Properties.
void Button5Click(TfOrv& App);

// ---------------------------------------------------------------------------
// selector_window.cpp
// ---------------------------------------------------------------------------

// Draws the tool window's widgets (Dear ImGui); called by the platform pump.
void DrawSelectorWindow(TfOrv& App);
// Scripted tool-window input: "set", "click", "select", "check", "accept", "cancel".
void SelectorUiAction(TfOrv& App, std::string_view Verb, std::string_view Control, std::string_view Value);
