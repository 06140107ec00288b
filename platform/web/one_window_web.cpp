// A page has one canvas, and so one window: the game's. The editor's two
// windows, which the page leaves out, are never made (two windows on one
// canvas would share, and then destroy, one WebGL context).
#include "platform/sdl/sdl_state.h"

bool SdlWindowPossible(TWindowId Id) {
    return Id == TWindowId::Host;
}
