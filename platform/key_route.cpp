// Where the keys go while the tool window is in use.
#include "platform/input.h"

namespace {

constexpr uint16_t kFirstFunctionKey = 112; // F1
constexpr uint16_t kLastFunctionKey = 135;  // F24

bool ReachesGameWhileTyping(uint16_t VirtualKey) {
    return VirtualKey == VK_ESCAPE || VirtualKey == VK_0 ||
           (VirtualKey >= kFirstFunctionKey && VirtualKey <= kLastFunctionKey);
}

} // namespace

TKeyRoute RouteKey(uint16_t VirtualKey, bool Down, bool OnToolWindow, bool Typing) {
    if (!Down)
        return {true, true};
    if (!OnToolWindow)
        return {false, true};
    if (!Typing)
        return {true, true};
    return {VirtualKey != VK_ESCAPE, ReachesGameWhileTyping(VirtualKey)};
}
