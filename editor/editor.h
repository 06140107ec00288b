// editor — the editor mode of the frame loop and the Selector tool window.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/platform.h"

struct TfOrv;
struct TBitmap32;

// The grid pitch in both directions, px.
inline constexpr int32_t kGridPitch = 35;

// ---------------------------------------------------------------------------
// editor_mode.cpp
// ---------------------------------------------------------------------------

// One pass in the editing mode: the entry step while a set-up is pending,
// otherwise the editor pass.
void EditorPass(TfOrv& App);
// Mouse handlers of the level view.
void Image32MouseMove(TfOrv& App, int X, int Y);
void Image32Click(TfOrv& App);

// ---------------------------------------------------------------------------
// editor_pick.cpp
// ---------------------------------------------------------------------------

// A right-button release picks the topmost object whose picture has an
// opaque pixel under the mouse; other buttons do nothing.
void Image32MouseUp(TfOrv& App, TMouseButton Button, int X, int Y);
// "Update" of the Object Properties.
void Button5Click(TfOrv& App);

// ---------------------------------------------------------------------------
// editor_grid.cpp
// ---------------------------------------------------------------------------

// Draws the grid lines for the offsets onto a full-view bitmap: vertical lines
// at OffsetX + 35k, horizontal ones at OffsetY + ScreenHeight - 35k.
void DrawGridLines(TBitmap32& Bmp, int32_t OffsetX, int32_t OffsetY, int32_t ScreenWidth, int32_t ScreenHeight);
// The snapped view X of a picture Width px wide: its right edge on a vertical
// line and the mouse in its left column; right of the view when no column fits.
int64_t SnapX(int32_t MouseX, int32_t OffsetX, int32_t Width, int32_t LevelXPos, int32_t ScreenWidth);
// The snapped view Y: its top edge on a horizontal line and the mouse in its
// top row; above the view when no row fits.
int64_t SnapY(int32_t MouseY, int32_t OffsetY, int32_t ScreenHeight);

// ---------------------------------------------------------------------------
// selector_window.cpp
// ---------------------------------------------------------------------------

// Draws the tool window's widgets (Dear ImGui); called by the platform pump.
void DrawSelectorWindow(TfOrv& App);

// ---------------------------------------------------------------------------
// selector_actions.cpp
// ---------------------------------------------------------------------------

// Scripted tool-window input: "set", "click", "select", "check", "accept", "cancel".
void SelectorUiAction(TfOrv& App, std::string_view Verb, std::string_view Control, std::string_view Value);
// The Change File dialog's answer as a file name: the default extension
// ".zmp" is added to a name that has none.
std::string WithDefaultExt(std::string_view FileName);
