// Where a key goes while the tool window is used: typing stays in the field,
// and the keys the game answers whatever has the focus still reach it.
#include <gtest/gtest.h>

#include "platform/input.h"

namespace {

TEST(KeyRoute, TypingKeepsTextInTheFieldAndLetsTheGameKeysThrough) {
    constexpr uint16_t kA = 65, kBack = 8, kLeft = 37, kF2 = 113, kF12 = 123;
    struct TCase {
        uint16_t Key;
        bool Down, OnToolWindow, Typing;
        bool ToToolWindow, ToGame;
    };
    const TCase Cases[] = {
        {kA, true, true, true, true, false},    // a letter typed into the field
        {kBack, true, true, true, true, false}, // the field's editing keys
        {kLeft, true, true, true, true, false},
        {VK_0, true, true, true, true, true}, // the developer keys' switch...
        {kF2, true, true, true, true, true},  // ...and the function keys
        {kF12, true, true, true, true, true},
        {VK_ESCAPE, true, true, true, false, true}, // the game's, and never a silent revert of the field
        {kA, true, true, false, true, true},        // no field in edit: both see it
        {VK_ESCAPE, true, true, false, true, true},
        {kA, true, false, true, false, true}, // pressed on the level view
        {kA, false, true, true, true, true},  // releases go everywhere, so no key stays held
        {VK_ESCAPE, false, true, true, true, true},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(testing::Message() << "key " << C.Key << (C.Down ? " down" : " up")
                                        << (C.OnToolWindow ? " on the tool window" : " on the view")
                                        << (C.Typing ? " while typing" : ""));
        const TKeyRoute Route = RouteKey(C.Key, C.Down, C.OnToolWindow, C.Typing);
        EXPECT_EQ(Route.ToToolWindow, C.ToToolWindow);
        EXPECT_EQ(Route.ToGame, C.ToGame);
    }
}

} // namespace
