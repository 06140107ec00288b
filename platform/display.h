// platform/display — the full-screen display on the host window, and how the
// 640 x 480 frame is enlarged to the screen or a window.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/windows.h"

struct TBitmap32;

// How the frame is enlarged: by whole pixels (nearest neighbour, black bars)
// or, with Fit, as large as the output allows with its shape kept, smoothly.
struct TScale {
    bool Fit = false;
    int Factor = 0; // whole scale 1..kMaxScale; 0: the largest that fits
};

inline constexpr int kMaxScale = 8;

// ---------------------------------------------------------------------------
// display_sdl.cpp, headless_platform.cpp
// ---------------------------------------------------------------------------

// Opens the display on the host window: Width x Height logical px, vsync; full
// screen or a window as the settings in force say.
bool DisplayOpen(int Width, int Height, int BitsPerPixel);
void DisplayClose();
void DisplayFill(TIntRect Rect, uint32_t Color);
// Shows exactly Width x Height pixels from (0, 0) of Frame, alpha ignored, and
// waits for the display (about 60 Hz when vsync is not available).
void DisplayPresent(const TBitmap32& Frame);
// The player switched between a window and full screen (F11, Alt+Enter): the
// choice is in force and saved, and an open display follows it at once,
// leaving everything else (the game, its timing, the music) as it is.
void DisplaySwitchWindowed();

// ---------------------------------------------------------------------------
// frame_scale.cpp
// ---------------------------------------------------------------------------

// The largest whole scale, at least 1, at which a Width x Height frame fits
// into AreaWidth x AreaHeight.
int LargestWholeScale(int AreaWidth, int AreaHeight, int Width, int Height);
// The whole scale a window of the frame opens at in an area: the chosen
// factor, but never larger than what fits; the largest that fits otherwise.
int WindowScale(TScale Scale, int AreaWidth, int AreaHeight, int Width, int Height);
// Where a Width x Height frame lies in an OutWidth x OutHeight output,
// centred: at its whole scale, or with Fit as large as fits.
TIntRect FrameRect(TScale Scale, int OutWidth, int OutHeight, int Width, int Height);
// The frame pixel under output point (X, Y), the exact inverse of FrameRect
// (a point in a bar lies outside 0..Width-1 or 0..Height-1).
void FramePoint(const TIntRect& Rect, int Width, int Height, int X, int Y, int& FrameX, int& FrameY);
// "auto", "fit" or a whole number from 1 to kMaxScale; false for anything else.
bool ParseScale(std::string_view Text, TScale& Scale);
// The text ParseScale reads back as Scale.
std::string ScaleText(TScale Scale);
