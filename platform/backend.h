// platform/backend — the seam between the platform's core (core.cpp) and a
// back end (platform/sdl/, platform/headless/). The core defines the
// platform's own functions once: the clock, the keys, the focus, the pump,
// the tool window's actions, the terminate flag, and around them recording
// and replay. A back end makes raw calls only (the Raw* functions below: read
// the live clock and focus, poll its events) and tells the core what it saw
// through the Pump* functions; it never records, and never looks at a replay.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/application.h"
#include "platform/music.h"
#include "platform/sound.h"
#include "platform/input.h"
#include "platform/windows.h"
#include "services/recording.h"

// ---------------------------------------------------------------------------
// Raw calls: one set per back end (platform_sdl.cpp, headless_platform.cpp)
// ---------------------------------------------------------------------------

uint32_t RawTick();                 // the live millisecond clock, wrapping at 2^32
uint32_t RawClockSeed();            // a live seed for the clock-seeded random generator
void RawSleep(uint32_t Ms);         // blocks
bool RawWindowActive(TWindowId Id); // whether the window has the keyboard now
std::string RawClipboardText();     // the desktop's clipboard now, "" when it holds no text
void RawSetClipboardText(std::string_view Text);
// Input that arrives before the first pass reads any (the headless script's
// pass 0); called once, and never in a replay.
void RawEarlyInput();
// A pass has ended (its PassEnd handler has run): the headless clock moves on.
void RawPassEnded();
// Polls the live input and reports it through the Pump* functions.
void RawPumpLive();
// A replay's pump, after the recorded input of the pass is delivered: the
// window's own upkeep (repaints, the tool window), and ESC or a request to
// close ends the replay; every other live input is ignored.
void RawPumpReplay();
// A message box: on the terminal and, when Show, on the display until the
// user closes it (a replay shows none).
void RawMessageBox(std::string_view Caption, std::string_view Text, bool Show);
// The audio device, live (music_*.cpp, sound_*.cpp). The core takes each
// answer from a replay where one runs, and then makes a stream or a clip that
// plays nothing in place of one the device could not give here.
TMusicStream* RawMusicOpen(const std::string& ResolvedPath); // nullptr when it cannot be decoded
TMusicStream* RawSilentStream(const std::string& ResolvedPath);
void RawMusicFree(TMusicStream* Stream); // frees, never stopped or traced
// Stops the stream; whether that cut it short (it played and had not ended).
bool RawMusicStop(TMusicStream* Stream);
const std::string& RawMusicPath(const TMusicStream& Stream); // as opened, for the trace
bool RawSoundOpen();
TSoundClip* RawSoundLoad(std::string_view GamePath, std::string_view Name, std::string& Error);
TSoundClip* RawSilentClip(std::string_view Name);
// A replay read the recorded clock: a back end showing it in real time waits
// until as much time has passed since the first such read.
void RawReplayAt(uint32_t Tick);

// ---------------------------------------------------------------------------
// core.cpp: what a back end tells the core
// ---------------------------------------------------------------------------

// The physical keys held (by their own codes) and what the game controllers
// hold. A back end changes them as its events say, then calls PumpRecordKeys.
TKeyTable& PumpKeys();
TPadState& PumpPad();
// The game's key table, through the bindings in force, as the pump left it:
// a change since the last call goes to the recording. Early: before the
// first pass began.
void PumpRecordKeys(bool Early = false);
// A piece of input the pump delivers (a mouse event, a tool-window action, a
// display switch, the request to end): recorded, then delivered.
void PumpDeliver(const TPumpEvent& Event, bool Early = false);
// Lets the application draw the tool window's widgets (its DrawToolWindow
// handler), within a frame of the back end's tool window.
void PumpDrawToolWindow();
// Passes ended since the start (or the last PumpReset).
int PumpPass();
// Forgets the keys, the passes and the terminate flag (a new session); the
// handlers stay.
void PumpReset();
