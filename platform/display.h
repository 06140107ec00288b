// platform/display — the full-screen display on the host window.
#pragma once

#include <cstdint>

#include "platform/windows.h"

struct TBitmap32;

// ---------------------------------------------------------------------------
// display_sdl.cpp, headless_platform.cpp
// ---------------------------------------------------------------------------

// Opens the display on the host window: Width x Height logical px, vsync.
bool DisplayOpen(int Width, int Height, int BitsPerPixel);
void DisplayClose();
void DisplayFill(TIntRect Rect, uint32_t Color);
// Shows exactly Width x Height pixels from (0, 0) of Frame, alpha ignored, and
// waits for the display (about 60 Hz when vsync is not available).
void DisplayPresent(const TBitmap32& Frame);
