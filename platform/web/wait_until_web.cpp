// Waiting in the browser: the page shows a frame, and hears keys, only while
// the game has handed the event loop back, so every wait does so, even one
// that is already over (SDL's delay yields to the browser under Asyncify).
#include <cmath>

#include "platform/sdl/sdl_state.h"

void SdlWaitUntil(double AtMs) {
    const double Left = AtMs - SdlNowMs();
    SDL_Delay(Left > 0 ? static_cast<uint32_t>(std::ceil(Left)) : 0);
}
