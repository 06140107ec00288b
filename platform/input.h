// platform/input — the keyboard as a table of held keys by Windows virtual-key
// code, and the mouse buttons the level view reports.
#pragma once

#include <cstdint>

// Windows virtual-key codes read by the game.
enum : uint16_t {
    VK_TAB = 9, VK_RETURN = 13, VK_ESCAPE = 27, VK_SPACE = 32,
    VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40,
    VK_0 = 48, VK_1 = 49, VK_W = 87,
    VK_MULTIPLY = 106, VK_ADD = 107, VK_SUBTRACT = 109,
    VK_F2 = 113, VK_F3 = 114, VK_F4 = 115, VK_F5 = 116, VK_F6 = 117,
    VK_LCONTROL = 162, VK_RCONTROL = 163,
};

enum class TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };

// ---------------------------------------------------------------------------
// platform_sdl.cpp, headless_platform.cpp (one per implementation)
// ---------------------------------------------------------------------------

// Whether the key is held on this pass (the table the message pump fills).
bool PlatformKeyHeld(uint16_t VirtualKey);
