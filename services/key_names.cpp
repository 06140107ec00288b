// The names of the keys, as the settings file writes them.
#include <string>
#include <strings.h>

#include "services/keys.h"

namespace {

// Turns key and pad button codes into names, and names back into codes. KeyName looks in the fixed
// table first, then among the generated letters, digits and F-keys, and gives an empty view for
// the rest. The way back has no table of its own: KeyCodeOf and PadCodeOf have CodeOf try KeyName
// on the codes of their range. The two ranges must stay apart because "Left", "Right", "Up" and
// "Down" each name both an arrow key and a pad button.
struct TNamedKey {
    uint16_t Code;
    const char* Name;
};

// Keys with names other than their letter, digit or F-number.
constexpr TNamedKey kNamedKeys[] = {
    {8, "Backspace"},
    {VK_TAB, "Tab"},
    {VK_RETURN, "Return"},
    {VK_PAUSE, "Pause"},
    {VK_ESCAPE, "Escape"},
    {VK_SPACE, "Space"},
    {33, "Page Up"},
    {34, "Page Down"},
    {35, "End"},
    {36, "Home"},
    {VK_LEFT, "Left"},
    {VK_UP, "Up"},
    {VK_RIGHT, "Right"},
    {VK_DOWN, "Down"},
    {45, "Insert"},
    {46, "Delete"},
    {96, "Keypad 0"},
    {97, "Keypad 1"},
    {98, "Keypad 2"},
    {99, "Keypad 3"},
    {100, "Keypad 4"},
    {101, "Keypad 5"},
    {102, "Keypad 6"},
    {103, "Keypad 7"},
    {104, "Keypad 8"},
    {105, "Keypad 9"},
    {VK_MULTIPLY, "Keypad *"},
    {VK_ADD, "Keypad +"},
    {VK_SUBTRACT, "Keypad -"},
    {110, "Keypad ."},
    {111, "Keypad /"},
    {VK_LSHIFT, "Left Shift"},
    {VK_RSHIFT, "Right Shift"},
    {VK_LCONTROL, "Left Ctrl"},
    {VK_RCONTROL, "Right Ctrl"},
    {VK_LMENU, "Left Alt"},
    {VK_RMENU, "Right Alt"},
    {kPadSouth, "South"},
    {kPadEast, "East"},
    {kPadWest, "West"},
    {kPadNorth, "North"},
    {kPadLeftShoulder, "Left Shoulder"},
    {kPadRightShoulder, "Right Shoulder"},
    {kPadLeft, "Left"},
    {kPadRight, "Right"},
    {kPadUp, "Up"},
    {kPadDown, "Down"},
    {kPadStart, "Start"},
    {kPadBack, "Back"},
};

// The code of Name among First..Last - 1, ignoring case; 0 when none.
uint16_t CodeOf(std::string_view Name, uint16_t First, uint16_t Last) {
    // A code without a name has an empty one, so an empty Name would otherwise match the first of
    // those.
    if (Name.empty())
        return 0;
    for (uint16_t Code = First; Code < Last; ++Code) {
        const std::string_view Known = KeyName(Code);
        // Comparing the sizes first keeps "Page" from matching "Page Up" and strncasecmp within
        // both views, which need no closing zero.
        if (Known.size() == Name.size() && strncasecmp(Known.data(), Name.data(), Name.size()) == 0)
            return Code;
    }
    return 0;
}

constexpr uint16_t kF1 = 112, kF12 = 123;

// Names of letters, digits and F-keys, made once.
const std::array<std::string, kKeyCodes>& GeneratedNames() {
    static const std::array<std::string, kKeyCodes> Names = [] {
        std::array<std::string, kKeyCodes> N{};
        for (char C = 'A'; C <= 'Z'; ++C)
            N[static_cast<uint8_t>(C)] = std::string(1, C);
        for (char C = '0'; C <= '9'; ++C)
            N[static_cast<uint8_t>(C)] = std::string(1, C);
        // Code 112 gives F1 and 123 gives F12 (123 - 112 + 1).
        for (uint16_t F = kF1; F <= kF12; ++F)
            N[F] = "F" + std::to_string(F - kF1 + 1);
        return N;
    }();
    return Names;
}

} // namespace

std::string_view KeyName(uint16_t VirtualKey) {
    for (const TNamedKey& K : kNamedKeys)
        if (K.Code == VirtualKey)
            return K.Name;
    // The view points into the static array, so it stays valid after the call; the bound keeps pad
    // codes out of that array.
    return VirtualKey < kKeyCodes ? std::string_view(GeneratedNames()[VirtualKey]) : std::string_view();
}

uint16_t KeyCodeOf(std::string_view Name) {
    return CodeOf(Name, 1, kKeyCodes);
}

uint16_t PadCodeOf(std::string_view Name) {
    return CodeOf(Name, kKeyCodes, kInputCodes);
}

bool KeyReserved(uint16_t VirtualKey) {
    return VirtualKey == VK_ESCAPE || VirtualKey == VK_RETURN || VirtualKey == VK_P || VirtualKey == VK_PAUSE ||
           VirtualKey == VK_F11 || VirtualKey == VK_0 || VirtualKey == kPadStart || VirtualKey == kPadBack;
}
