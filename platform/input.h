// platform/input — the keyboard as a table of held keys by Windows virtual-key
// code, and the mouse buttons the level view reports.
#pragma once

#include <cstdint>

// Windows virtual-key codes read by the game.
enum : uint16_t {
    VK_TAB = 9, VK_RETURN = 13, VK_SHIFT = 16, VK_CONTROL = 17, VK_ESCAPE = 27, VK_SPACE = 32,
    VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40, VK_DELETE = 46,
    VK_0 = 48, VK_1 = 49, VK_O = 79, VK_W = 87, VK_Y = 89, VK_Z = 90,
    VK_MULTIPLY = 106, VK_ADD = 107, VK_SUBTRACT = 109,
    VK_F2 = 113, VK_F3 = 114, VK_F4 = 115, VK_F5 = 116, VK_F6 = 117, VK_F7 = 118,
    VK_LSHIFT = 160, VK_RSHIFT = 161, VK_LCONTROL = 162, VK_RCONTROL = 163,
};

enum class TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };

// Where a key event goes: to the tool window's widgets, to the game's key
// table, or both.
struct TKeyRoute {
    bool ToToolWindow;
    bool ToGame;
};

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
// platform_sdl.cpp, headless_platform.cpp (one per implementation)
// ---------------------------------------------------------------------------

// Whether the key is held on this pass (the table the message pump fills).
bool PlatformKeyHeld(uint16_t VirtualKey);
