// A desktop has room for every window the program makes.
#include "platform/sdl/sdl_state.h"

bool SdlWindowPossible(TWindowId) {
    return true;
}
