// platform/application — the application under the game: start-up and
// shut-down, the handlers the message pump calls, the terminate flag, and the
// millisecond clock.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/input.h"

// Callbacks the application installs; the message pump calls them. Mouse
// coordinates are client pixels of the main window's level view.
struct TPlatformHandlers {
    void* Ctx = nullptr;
    void (*MouseMove)(void* Ctx, int X, int Y) = nullptr;
    void (*MouseDown)(void* Ctx, TMouseButton Button, int X, int Y) = nullptr;
    void (*MouseUp)(void* Ctx, TMouseButton Button, int X, int Y) = nullptr;
    void (*Click)(void* Ctx) = nullptr; // left press and release on the view
    // The wheel turned Notches (positive away from the user) over the view at (X, Y).
    void (*MouseWheel)(void* Ctx, int Notches, int X, int Y) = nullptr;
    void (*MouseLeave)(void* Ctx) = nullptr; // the pointer went off the view
    // Draws the tool window's widgets (Dear ImGui) once per pump while it is shown.
    void (*DrawToolWindow)(void* Ctx) = nullptr;
    // Scripted tool-window input of orv-sim ("ui set edtID 5", "dialog accept F").
    void (*UiAction)(void* Ctx, std::string_view Verb, std::string_view Control, std::string_view Value) = nullptr;
    // Called by the pump as a pass ends, with the pass (from 0) and the clock
    // then (the trace's line of the pass).
    void (*PassEnd)(void* Ctx, int Pass, uint32_t Tick) = nullptr;
};

// ---------------------------------------------------------------------------
// platform_sdl.cpp, headless_platform.cpp (one per implementation)
// ---------------------------------------------------------------------------

// Opens the window system. False (with Error set to one clear line) when there
// is no display.
bool PlatformInit(std::string& Error);
void PlatformShutdown();
void PlatformSetHandlers(const TPlatformHandlers& Handlers);

// The pass just run, for the pacing of the next: when the game step timer is
// next due (a PlatformTick) and whether a step ran. The SDL pump starts a pass
// that follows a shown frame no sooner than that (see NextPassAt); the
// headless clock moves by whole passes and ignores it.
void PlatformPassDone(uint32_t StepDueTick, bool StepRan);
// Processes every pending message: input, focus, close requests, tool window.
void PlatformProcessMessages();
void PlatformTerminate(); // the application's terminate flag
bool PlatformTerminated();

uint32_t PlatformTick();         // ms since start, wraps at 2^32
void PlatformSleep(uint32_t Ms); // blocks; no messages are processed meanwhile
uint32_t PlatformClockSeed();    // a seed for the clock-seeded random generator
// The desktop's clipboard as text ("" when it holds none), recorded and
// replayed as every read of the outside is; and putting text on it.
std::string PlatformClipboardText();
void PlatformSetClipboardText(std::string_view Text);
// A tool-window action, what the user did as the scripts name it ("set"
// "edtID" "5", "click" "btnAdd"): recorded, then handed to the UiAction
// handler. The tool window's widgets change nothing themselves.
void PlatformUiAction(std::string_view Verb, std::string_view Control, std::string_view Value);
