// The headless platform: what orv-sim and the tests drive instead of a window
// system. A virtual clock, an input script applied pass by pass, windows that
// are only records, recorded message boxes and frames, and music whose
// position follows the virtual clock.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

// One line of an input script: "PASS VERB ARGS...".
struct THeadlessAction {
    int Pass;                      // the pass whose input this is
    std::string Verb;              // two words: "key down", "mouse click", "ui set", "dialog accept"...
    std::vector<std::string> Args; // "ui set": control and the rest of the line; "dialog accept": the path
    int Line;                      // 1-based line of the script
};

struct THeadlessConfig {
    uint32_t StartTick = 0; // ms, PlatformTick at pass 0
    uint32_t PassMs = 16;   // ms the clock advances at the end of every pass
    uint32_t Seed = 0;      // mixed into PlatformClockSeed
    int Passes = 0;         // the terminate flag is set after this many passes; 0: never
    std::vector<THeadlessAction> Actions;
};

// ---------------------------------------------------------------------------
// script.cpp
// ---------------------------------------------------------------------------

// Parses an input script; on the first malformed line returns false with
// Error "line N: why" and leaves Actions empty.
//   PASS key down|up VK          PASS mouse move X Y
//   PASS mouse down|up left|right|middle     PASS mouse click left
//   PASS mouse wheel N (notches, positive away from the user)
//   PASS clipboard set TEXT (the rest of the line; \n a line break, \\ a backslash)
//   PASS ui set CONTROL VALUE... PASS ui click CONTROL   PASS ui select CONTROL ROW
//   PASS ui check CONTROL 0|1    PASS dialog accept PATH PASS dialog cancel
//   PASS focus lost              PASS focus back
// Blank lines and lines starting with # are skipped.
bool ParseInputScript(std::string_view Text, std::vector<THeadlessAction>& Actions, std::string& Error);

// ---------------------------------------------------------------------------
// headless_platform.cpp
// ---------------------------------------------------------------------------

// Resets every piece of headless state (clock, pass, keys, windows, cursor,
// display, frames, trace, music) except the installed handlers. The actions
// of pass 0 are delivered before pass 0 first reads input or pumps messages;
// those of pass P > 0 by the pump that ends pass P - 1. Ui and dialog actions
// reach Handlers.UiAction(Ctx, Verb, Control, Value) with Verb "set", "click",
// "select", "check", "accept" or "cancel"; dialog actions have Control "dialog"
// and "accept" the path as Value. The mouse reaches the main window's handlers
// only while the scripted place is inside its client area, as a real pointer
// outside the window would not.
void HeadlessConfigure(const THeadlessConfig& Config);
int HeadlessPass();                                  // index of the current pass, from 0
uint32_t HeadlessClock();                            // ms, the virtual clock (never recorded or replayed)
uint64_t HeadlessTickReads();                        // PlatformTick calls so far (the benchmarks count them)
const TBitmap32* HeadlessLastImage();                // last frame presented or shown in the main window, or nullptr
void HeadlessSetKey(uint16_t VirtualKey, bool Down); // a physical key, as a script's "key down|up"
void HeadlessSetPad(const TPadState& Pad);           // what the game controllers hold from now on

// ---------------------------------------------------------------------------
// music_headless.cpp
// ---------------------------------------------------------------------------

// Forgets which stream is playing (HeadlessConfigure calls it).
void HeadlessResetMusic();
