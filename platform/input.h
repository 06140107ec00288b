// platform/input — the keyboard and the game controllers as one table of held
// keys by Windows virtual-key code (the codes and the bindings are in
// services/keys.h), and where a key event goes.
#pragma once

#include <cstdint>

#include "services/keys.h"

// The buttons the game controllers hold, all of them together, by their
// place: the d-pad or the left stick for the directions. What they do is the
// bindings' (by default south jumps, west or east runs and throws).
struct TPadState {
    bool Left = false, Right = false, Up = false, Down = false;
    bool South = false, East = false, West = false, North = false;
    bool LeftShoulder = false, RightShoulder = false;
    bool Start = false; // Return on the menu, pause in play
    bool Back = false;  // ESC
};

// Where a key event goes: to the tool window's widgets, to the game's key
// table, or both.
struct TKeyRoute {
    bool ToToolWindow;
    bool ToGame;
};

// ---------------------------------------------------------------------------
// platform_sdl.cpp, headless_platform.cpp (one per implementation)
// ---------------------------------------------------------------------------

// Whether the key is held on this pass (the table the message pump fills).
bool PlatformKeyHeld(uint16_t VirtualKey);
// Whether the key went down at least once since the previous pass's pump:
// latched by the pump, so a press and release inside one pass still counts.
// Keys that act once per press read this, never an edge of PlatformKeyHeld.
bool PlatformKeyPressed(uint16_t VirtualKey);

// Whether the physical key or pad button Code (a virtual-key code, or one of
// the kPad codes) went down since the previous pass's pump, whatever it is
// bound to. Latched, recorded and replayed as PlatformKeyPressed is.
bool PlatformInputPressed(uint16_t Code);

// ---------------------------------------------------------------------------
// key_route.cpp
// ---------------------------------------------------------------------------

// The route of a key pressed (Down) or released on the tool window
// (OnToolWindow) or elsewhere, Typing when one of its text fields is being
// edited. Typing keeps the printable keys and the field's editing keys in the
// field; ESC, the zero key and the function keys still reach the game, and ESC
// only the game: the field would revert to its text from before the edit on
// it, and what was typed is kept. A release reaches both, so no key stays
// held in either.
TKeyRoute RouteKey(uint16_t VirtualKey, bool Down, bool OnToolWindow, bool Typing);

// ---------------------------------------------------------------------------
// key_table.cpp
// ---------------------------------------------------------------------------

// The game's table: whether VirtualKey is held, given the physical keys held,
// the bindings and the game controllers.
bool GameKeyHeld(const TKeyTable& Physical, const TKeyBindings& Bindings, const TPadState& Pad, uint16_t VirtualKey);
// Keeps the side-less codes (shift 16, control 17, alt 18) in step with the
// sided ones of Physical.
void UpdateSidelessKeys(TKeyTable& Physical);
// Whether a key press switches between a window and full screen: F11, or
// Return with Alt held. Such a press is not game input.
bool IsDisplaySwitchKey(uint16_t VirtualKey, const TKeyTable& Physical);
// Whether the pad button (a kPad code) is held.
bool PadButtonHeld(const TPadState& Pad, uint16_t Code);
