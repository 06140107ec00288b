// The game's key table from the physical keys, the player's bindings and the
// game controllers.
#include <algorithm>

#include "platform/input.h"

namespace {

// A bound code outside the table counts as not held instead of being read past its end. An empty
// list is never held.
bool AnyHeld(const TKeyTable& Physical, const std::vector<uint16_t>& Keys) {
    return std::any_of(Keys.begin(), Keys.end(), [&](uint16_t K) { return K < kKeyCodes && Physical[K]; });
}

// These codes are answered from the run bindings, not straight from the physical table.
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

// Left, right, jump and run go through the pad bindings; up, down, Start and Back are fixed. Start
// answers for both Return and pause.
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

// Left, right and space are answered by the bindings alone: a physical space bar does not count as
// VK_SPACE unless Jump lists it.
bool KeyboardHeld(const TKeyTable& Physical, const TKeyBindings& B, uint16_t Code) {
    switch (Code) {
    case VK_LEFT: return AnyHeld(Physical, B.Left);
    case VK_RIGHT: return AnyHeld(Physical, B.Right);
    case VK_SPACE: return AnyHeld(Physical, B.Jump);
    default: break;
    }
    // A bound key that is a run code shows as itself, any other as Tab. With Run holding W and F,
    // pressing W holds VK_W and pressing F holds VK_TAB. A run code that is not bound stays up
    // even while its key is down.
    if (IsRunCode(Code))
        return std::any_of(B.Run.begin(), B.Run.end(),
                           [&](uint16_t K) { return K < kKeyCodes && Physical[K] && RunCodeOf(K) == Code; });
    return Physical[Code];
}

} // namespace

// The range check must come first, as KeyboardHeld indexes the table with the code unchecked.
bool GameKeyHeld(const TKeyTable& Physical, const TKeyBindings& Bindings, const TPadState& Pad, uint16_t VirtualKey) {
    if (VirtualKey >= kKeyCodes)
        return false;
    return KeyboardHeld(Physical, Bindings, VirtualKey) || PadHeld(Pad, Bindings, VirtualKey);
}

// Overwrites the side-less entries, so it has to run after the sided ones change. Releasing one
// shift while the other is down leaves VK_SHIFT held.
void UpdateSidelessKeys(TKeyTable& Physical) {
    Physical[VK_SHIFT] = Physical[VK_LSHIFT] || Physical[VK_RSHIFT];
    Physical[VK_CONTROL] = Physical[VK_LCONTROL] || Physical[VK_RCONTROL];
    Physical[VK_MENU] = Physical[VK_LMENU] || Physical[VK_RMENU];
}

// Reads the sided Alt codes, so the answer does not depend on UpdateSidelessKeys having run.
bool IsDisplaySwitchKey(uint16_t VirtualKey, const TKeyTable& Physical) {
    return VirtualKey == VK_F11 || (VirtualKey == VK_RETURN && (Physical[VK_LMENU] || Physical[VK_RMENU]));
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
