// The game's key table from the physical keys, the player's bindings and the
// game controllers; key names for the settings file.
#include <algorithm>
#include <string>
#include <strings.h>

#include "platform/input.h"

namespace {

bool AnyHeld(const TKeyTable& Physical, const std::vector<uint16_t>& Keys) {
    return std::any_of(Keys.begin(), Keys.end(), [&](uint16_t K) { return K < kKeyCodes && Physical[K]; });
}

bool IsRunCode(uint16_t Code) {
    return Code == VK_TAB || Code == VK_LCONTROL || Code == VK_RCONTROL || Code == VK_W;
}

// The code a key bound to run holds: its own when it is one of the run codes.
uint16_t RunCodeOf(uint16_t Key) {
    return IsRunCode(Key) ? Key : uint16_t{VK_TAB};
}

bool AnyButton(const TPadState& Pad, const std::vector<uint16_t>& Buttons) {
    return std::any_of(Buttons.begin(), Buttons.end(), [&](uint16_t B) { return PadButtonHeld(Pad, B); });
}

bool PadHeld(const TPadState& Pad, const TKeyBindings& B, uint16_t Code) {
    switch (Code) {
    case VK_LEFT: return AnyButton(Pad, B.PadLeft);
    case VK_RIGHT: return AnyButton(Pad, B.PadRight);
    case VK_UP: return Pad.Up;
    case VK_DOWN: return Pad.Down;
    case VK_SPACE: return AnyButton(Pad, B.PadJump);
    case VK_TAB: return AnyButton(Pad, B.PadRun);
    case VK_RETURN:
    case VK_PAUSE: return Pad.Start; // the menu reads Return, play the pause key
    case VK_ESCAPE: return Pad.Back;
    default: return false;
    }
}

bool KeyboardHeld(const TKeyTable& Physical, const TKeyBindings& B, uint16_t Code) {
    switch (Code) {
    case VK_LEFT: return AnyHeld(Physical, B.Left);
    case VK_RIGHT: return AnyHeld(Physical, B.Right);
    case VK_SPACE: return AnyHeld(Physical, B.Jump);
    default: break;
    }
    if (IsRunCode(Code))
        return std::any_of(B.Run.begin(), B.Run.end(),
                           [&](uint16_t K) { return K < kKeyCodes && Physical[K] && RunCodeOf(K) == Code; });
    return Physical[Code];
}

struct TNamedKey {
    uint16_t Code;
    const char* Name;
};

// Keys with names other than their letter, digit or F-number.
constexpr TNamedKey kNamedKeys[] = {
    {8, "Backspace"}, {VK_TAB, "Tab"}, {VK_RETURN, "Return"}, {VK_PAUSE, "Pause"}, {VK_ESCAPE, "Escape"},
    {VK_SPACE, "Space"}, {33, "Page Up"}, {34, "Page Down"}, {35, "End"}, {36, "Home"},
    {VK_LEFT, "Left"}, {VK_UP, "Up"}, {VK_RIGHT, "Right"}, {VK_DOWN, "Down"}, {45, "Insert"}, {46, "Delete"},
    {96, "Keypad 0"}, {97, "Keypad 1"}, {98, "Keypad 2"}, {99, "Keypad 3"}, {100, "Keypad 4"},
    {101, "Keypad 5"}, {102, "Keypad 6"}, {103, "Keypad 7"}, {104, "Keypad 8"}, {105, "Keypad 9"},
    {VK_MULTIPLY, "Keypad *"}, {VK_ADD, "Keypad +"}, {VK_SUBTRACT, "Keypad -"}, {110, "Keypad ."},
    {111, "Keypad /"}, {VK_LSHIFT, "Left Shift"}, {VK_RSHIFT, "Right Shift"}, {VK_LCONTROL, "Left Ctrl"},
    {VK_RCONTROL, "Right Ctrl"}, {VK_LMENU, "Left Alt"}, {VK_RMENU, "Right Alt"},
    {kPadSouth, "South"}, {kPadEast, "East"}, {kPadWest, "West"}, {kPadNorth, "North"},
    {kPadLeftShoulder, "Left Shoulder"}, {kPadRightShoulder, "Right Shoulder"}, {kPadLeft, "Left"},
    {kPadRight, "Right"}, {kPadUp, "Up"}, {kPadDown, "Down"}, {kPadStart, "Start"}, {kPadBack, "Back"},
};

// The code of Name among First..Last - 1, ignoring case; 0 when none.
uint16_t CodeOf(std::string_view Name, uint16_t First, uint16_t Last) {
    if (Name.empty())
        return 0;
    for (uint16_t Code = First; Code < Last; ++Code) {
        const std::string_view Known = KeyName(Code);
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
        for (uint16_t F = kF1; F <= kF12; ++F)
            N[F] = "F" + std::to_string(F - kF1 + 1);
        return N;
    }();
    return Names;
}

} // namespace

bool GameKeyHeld(const TKeyTable& Physical, const TKeyBindings& Bindings, const TPadState& Pad,
                 uint16_t VirtualKey) {
    if (VirtualKey >= kKeyCodes)
        return false;
    return KeyboardHeld(Physical, Bindings, VirtualKey) || PadHeld(Pad, Bindings, VirtualKey);
}

void UpdateSidelessKeys(TKeyTable& Physical) {
    Physical[VK_SHIFT] = Physical[VK_LSHIFT] || Physical[VK_RSHIFT];
    Physical[VK_CONTROL] = Physical[VK_LCONTROL] || Physical[VK_RCONTROL];
    Physical[VK_MENU] = Physical[VK_LMENU] || Physical[VK_RMENU];
}

bool IsDisplaySwitchKey(uint16_t VirtualKey, const TKeyTable& Physical) {
    return VirtualKey == VK_F11 || (VirtualKey == VK_RETURN && (Physical[VK_LMENU] || Physical[VK_RMENU]));
}

std::string_view KeyName(uint16_t VirtualKey) {
    for (const TNamedKey& K : kNamedKeys)
        if (K.Code == VirtualKey)
            return K.Name;
    return VirtualKey < kKeyCodes ? std::string_view(GeneratedNames()[VirtualKey]) : std::string_view();
}

uint16_t KeyCodeOf(std::string_view Name) {
    return CodeOf(Name, 1, kKeyCodes);
}

uint16_t PadCodeOf(std::string_view Name) {
    return CodeOf(Name, kKeyCodes, kInputCodes);
}

bool PadButtonHeld(const TPadState& Pad, uint16_t Code) {
    switch (Code) {
    case kPadSouth: return Pad.South;
    case kPadEast: return Pad.East;
    case kPadWest: return Pad.West;
    case kPadNorth: return Pad.North;
    case kPadLeftShoulder: return Pad.LeftShoulder;
    case kPadRightShoulder: return Pad.RightShoulder;
    case kPadLeft: return Pad.Left;
    case kPadRight: return Pad.Right;
    case kPadUp: return Pad.Up;
    case kPadDown: return Pad.Down;
    case kPadStart: return Pad.Start;
    case kPadBack: return Pad.Back;
    default: return false;
    }
}

bool KeyReserved(uint16_t VirtualKey) {
    return VirtualKey == VK_ESCAPE || VirtualKey == VK_RETURN || VirtualKey == VK_P || VirtualKey == VK_PAUSE ||
           VirtualKey == VK_F11 || VirtualKey == VK_0 || VirtualKey == kPadStart || VirtualKey == kPadBack;
}
