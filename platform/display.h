// platform/display — the full-screen display on the host window, and how the
// 640 x 480 frame is enlarged to the screen or a window.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/windows.h"
#include "services/settings.h"

struct TBitmap32;

// ---------------------------------------------------------------------------
// display_sdl.cpp, headless_platform.cpp
// ---------------------------------------------------------------------------

// Opens the display on the host window: Width x Height logical px, paced as
// PacingFor says; full screen or a window as the settings in force say.
bool DisplayOpen(int Width, int Height, int BitsPerPixel);
void DisplayClose();
void DisplayFill(TIntRect Rect, uint32_t Color);
// Shows exactly Width x Height pixels from (0, 0) of Frame, alpha ignored (a
// frame the same as the one shown is not shown again); the next pass starts
// when NextPassAt says.
void DisplayPresent(const TBitmap32& Frame);
// The player switched between a window and full screen (F11, Alt+Enter): the
// choice is in force and saved, and an open display follows it at once,
// leaving everything else (the game, its timing, the music) as it is.
void DisplaySwitchWindowed();
// The largest whole scale at which Width x Height fits the desktop, at least 1.
int DisplayLargestScale(int Width, int Height);
// The scale in force changed: a window of the open display takes its size.
void DisplayScaleChanged();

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

// ---------------------------------------------------------------------------
// frame_pacing.cpp
// ---------------------------------------------------------------------------

// How the passes that show frames are paced on a display.
struct TPacing {
    bool Vsync = false;  // the present waits for the display's refresh
    double PeriodMs = 0; // ms the program keeps between two passes itself; 0 when vsync paces
};

inline constexpr double kPacedHz = 60;        // passes a second the program keeps without vsync
inline constexpr double kVsyncLowestHz = 59;  // refresh rates at which vsync alone gives a
inline constexpr double kVsyncHighestHz = 61; //   game step on every pass

// Vsync only on a display refreshing at about 60 Hz, where each refresh is at
// least one game step after the last; any other rate (or an unknown one, 0)
// would run a step on only some passes, so the program paces itself at 60 Hz.
TPacing PacingFor(int RefreshHz, bool VsyncOffered);
// When the next pass may start, in ms on the game's step clock: a period
// after the previous pass started, and never before the game step timer is
// next due (StepDueMs), so that every pass runs a step. A pass that is late
// already (NowMs past both) starts at once: lost time is not made up by a
// burst of passes.
double NextPassAt(const TPacing& Pacing, double PassStartMs, double StepDueMs, double NowMs);
// When a timer due at tick DueTick (PlatformTick, wrapping at 2^32) is due, in
// ms on a clock whose whole ms are the ticks: NowMs is that clock now.
double StepDueMs(uint32_t DueTick, double NowMs);
