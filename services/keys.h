// services/keys — the keys by Windows virtual-key code, as the game's key
// table, the settings file and recordings name them, the keys the player
// binds to the moves, the game controllers' buttons, and the mouse buttons.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

// Windows virtual-key codes read by the game and the platform.
enum : uint16_t {
    VK_BACK = 8,
    VK_TAB = 9,
    VK_RETURN = 13,
    VK_SHIFT = 16,
    VK_CONTROL = 17,
    VK_MENU = 18,
    VK_PAUSE = 19,
    VK_ESCAPE = 27,
    VK_SPACE = 32,
    VK_LEFT = 37,
    VK_UP = 38,
    VK_RIGHT = 39,
    VK_DOWN = 40,
    VK_DELETE = 46,
    VK_0 = 48,
    VK_1 = 49,
    VK_A = 65,
    VK_B = 66,
    VK_C = 67,
    VK_D = 68,
    VK_O = 79,
    VK_P = 80,
    VK_V = 86,
    VK_W = 87,
    VK_X = 88,
    VK_Y = 89,
    VK_Z = 90,
    VK_MULTIPLY = 106,
    VK_ADD = 107,
    VK_SUBTRACT = 109,
    VK_F2 = 113,
    VK_F3 = 114,
    VK_F4 = 115,
    VK_F5 = 116,
    VK_F6 = 117,
    VK_F7 = 118,
    VK_F11 = 122,
    VK_LSHIFT = 160,
    VK_RSHIFT = 161,
    VK_LCONTROL = 162,
    VK_RCONTROL = 163,
    VK_LMENU = 164,
    VK_RMENU = 165,
};

inline constexpr size_t kKeyCodes = 256; // virtual-key codes are below this

// Held keys by virtual-key code.
using TKeyTable = std::array<bool, kKeyCodes>;

// The game controllers' buttons as input codes after the keys' (the pause
// menu reads them as pressed, beside the physical keys).
enum : uint16_t {
    kPadSouth = kKeyCodes,
    kPadEast,
    kPadWest,
    kPadNorth,
    kPadLeftShoulder,
    kPadRightShoulder,
    kPadLeft,
    kPadRight,
    kPadUp,
    kPadDown, // the d-pad, or the left stick
    kPadStart,
    kPadBack, // Return or pause, and ESC: never bound
    kInputCodes
};

enum class TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };

// The physical keys (by their own virtual-key codes) that make the player
// move. A key bound to a move holds that move's code in the game's table; the
// moves' codes are held by their bound keys only. Every other key holds its
// own code, so a binding never takes a key's own role away (Up bound to jump
// still moves the menu's highlight).
struct TKeyBindings {
    std::vector<uint16_t> Left{VK_LEFT};
    std::vector<uint16_t> Right{VK_RIGHT};
    std::vector<uint16_t> Jump{VK_SPACE};
    // TAB, either CTRL and W run on their own codes; another key bound to run
    // holds TAB, whose release re-arms throwing.
    std::vector<uint16_t> Run{VK_TAB, VK_LCONTROL, VK_RCONTROL, VK_W};
    // The game controllers' buttons (kPad codes) of each move; the d-pad's
    // up and down keep moving the menus whatever they are bound to.
    std::vector<uint16_t> PadLeft{kPadLeft};
    std::vector<uint16_t> PadRight{kPadRight};
    std::vector<uint16_t> PadJump{kPadSouth};
    std::vector<uint16_t> PadRun{kPadWest, kPadEast};
};

// ---------------------------------------------------------------------------
// key_names.cpp
// ---------------------------------------------------------------------------

// The name of a key as the settings file writes it ("Left", "Space",
// "Left Ctrl", "W"), or of a pad button ("South", "Left Shoulder"); empty for
// a code without one.
std::string_view KeyName(uint16_t VirtualKey);
// The code of a named key, ignoring case; 0 when no key has that name.
uint16_t KeyCodeOf(std::string_view Name);
// The code of a named pad button, ignoring case; 0 when none has that name.
uint16_t PadCodeOf(std::string_view Name);
// Keys whose own role no move may share: ESC, Return, P and Pause, F11, and 0
// (which enables the developer keys); and the pads' Start and Back.
bool KeyReserved(uint16_t VirtualKey);
