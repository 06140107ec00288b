// The game's key table from physical keys, bindings and game controllers, and
// the key names of the settings file.
#include <gtest/gtest.h>

#include "platform/input.h"

namespace {

// The codes the game's table holds for one physical key.
std::vector<uint16_t> CodesOf(uint16_t Physical, const TKeyBindings& Bindings) {
    // Returns the codes in ascending order, so the expected lists in the tests below must be
    // sorted by code value: VK_SHIFT (16) stands before VK_LSHIFT (160).
    TKeyTable Keys{};
    Keys[Physical] = true;
    // Must follow the key press above: the codes without a side are worked out from the left and
    // right keys in the table.
    UpdateSidelessKeys(Keys);
    std::vector<uint16_t> Held;
    for (uint16_t Code = 0; Code < kKeyCodes; ++Code)
        if (GameKeyHeld(Keys, Bindings, TPadState{}, Code))
            Held.push_back(Code);
    return Held;
}

TEST(KeyTable, DefaultBindingsHoldEveryKeysOwnCode) {
    for (uint16_t Code = 1; Code < kKeyCodes; ++Code) {
        // The codes without a side are derived from the left and right keys, so they are not tried
        // here as physical keys.
        if (Code == VK_SHIFT || Code == VK_CONTROL || Code == VK_MENU)
            continue;
        SCOPED_TRACE(Code);
        std::vector<uint16_t> Expected{Code};
        if (Code == VK_LSHIFT || Code == VK_RSHIFT)
            Expected = {VK_SHIFT, Code};
        if (Code == VK_LCONTROL || Code == VK_RCONTROL)
            Expected = {VK_CONTROL, Code};
        if (Code == VK_LMENU || Code == VK_RMENU)
            Expected = {VK_MENU, Code};
        EXPECT_EQ(CodesOf(Code, TKeyBindings{}), Expected);
    }
}

TEST(KeyTable, BoundKeysHoldTheMovesCodes) {
    TKeyBindings B;
    B.Left = {'A'};
    B.Right = {'D'};
    B.Jump = {VK_UP};
    // The two run keys are not treated alike: below, left Shift yields VK_TAB, while W yields only
    // its own code.
    B.Run = {VK_LSHIFT, VK_W};
    using V = std::vector<uint16_t>;
    EXPECT_EQ(CodesOf('A', B), (V{VK_LEFT, 'A'}));
    // An arrow that lost its move yields nothing at all, not even its own code, whereas Up, now
    // bound to the jump, keeps its own code beside VK_SPACE.
    EXPECT_EQ(CodesOf(VK_LEFT, B), V{}) << "the arrow no longer moves left";
    EXPECT_EQ(CodesOf('D', B), (V{VK_RIGHT, 'D'}));
    EXPECT_EQ(CodesOf(VK_UP, B), (V{VK_SPACE, VK_UP})) << "Up still moves the menu's highlight";
    EXPECT_EQ(CodesOf(VK_SPACE, B), V{});
    EXPECT_EQ(CodesOf(VK_LSHIFT, B), (V{VK_TAB, VK_SHIFT, VK_LSHIFT})) << "a new run key runs as TAB";
    EXPECT_EQ(CodesOf(VK_W, B), V{VK_W});
    EXPECT_EQ(CodesOf(VK_TAB, B), V{});
    // Under these bindings left Ctrl loses its own code, but VK_CONTROL is still held.
    EXPECT_EQ(CodesOf(VK_LCONTROL, B), V{VK_CONTROL});
}

TEST(KeyTable, GameControllerFeedsTheSameCodes) {
    struct TCase {
        bool TPadState::*Field;
        std::vector<uint16_t> Codes;
    };
    const TCase Cases[] = {
        {&TPadState::Left, {VK_LEFT}},   {&TPadState::Right, {VK_RIGHT}}, {&TPadState::Up, {VK_UP}},
        {&TPadState::Down, {VK_DOWN}},   {&TPadState::South, {VK_SPACE}}, {&TPadState::West, {VK_TAB}},
        {&TPadState::East, {VK_TAB}},    {&TPadState::North, {}},         {&TPadState::Start, {VK_RETURN, VK_PAUSE}},
        {&TPadState::Back, {VK_ESCAPE}},
    };
    for (const TCase& C : Cases) {
        // A fresh pad for each case, so one control is held at a time and its codes cannot come
        // from another.
        TPadState Pad;
        Pad.*C.Field = true;
        std::vector<uint16_t> Held;
        for (uint16_t Code = 0; Code < kKeyCodes; ++Code)
            if (GameKeyHeld(TKeyTable{}, TKeyBindings{}, Pad, Code))
                Held.push_back(Code);
        EXPECT_EQ(Held, C.Codes);
    }
}

TEST(KeyTable, DisplaySwitchKeys) {
    TKeyTable Keys{};
    EXPECT_TRUE(IsDisplaySwitchKey(VK_F11, Keys));
    EXPECT_FALSE(IsDisplaySwitchKey(VK_RETURN, Keys));
    // Only the right Alt's own entry is set and UpdateSidelessKeys is not called, so Return must
    // be accepted with VK_MENU still false.
    Keys[VK_RMENU] = true;
    EXPECT_TRUE(IsDisplaySwitchKey(VK_RETURN, Keys));
    EXPECT_FALSE(IsDisplaySwitchKey(VK_SPACE, Keys));
}

TEST(KeyNames, EveryNameReadsBackIgnoringCase) {
    int Named = 0;
    for (uint16_t Code = 1; Code < kKeyCodes; ++Code) {
        const std::string Name(KeyName(Code));
        if (Name.empty())
            continue;
        ++Named;
        EXPECT_EQ(KeyCodeOf(Name), Code) << Name;
        std::string Lower = Name;
        for (char& C : Lower)
            C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
        EXPECT_EQ(KeyCodeOf(Lower), Code) << Lower;
    }
    // Codes without a name are skipped above, so without this count the loop would also pass if
    // KeyName returned nothing for every code.
    EXPECT_GT(Named, 80);
    EXPECT_EQ(KeyCodeOf("Left Ctrl"), VK_LCONTROL);
    EXPECT_EQ(KeyCodeOf("W"), VK_W);
    // An unknown or empty name reads as 0, which is why the loop above starts at code 1.
    EXPECT_EQ(KeyCodeOf("Nokey"), 0);
    EXPECT_EQ(KeyCodeOf(""), 0);
}

} // namespace
