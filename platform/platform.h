// platform — the window system under the game, one header per role: the
// application and its clock, input, windows, the full-screen display, music,
// sound effects and message boxes; with the session's services (services/:
// files, the data folder, the settings, the trace). This header brings them all.
//
// The platform's functions are defined once, with recording and replay, in
// platform/core.cpp (and core_audio.cpp), over a back end's raw calls
// (backend.h): platform/sdl/ for orv (platform/web/ swaps a few of its pieces
// for the browser), platform/headless/ for orv-sim and the tests (a virtual
// clock, scripted input, recorded message boxes). The other platform/*.cpp
// hold what every back end shares: the key table, the frame's scale and
// pacing, the key routing, the error box, the sound files.
#pragma once

#include "platform/application.h"
#include "services/data_folder.h"
#include "platform/display.h"
#include "services/files.h"
#include "platform/input.h"
#include "platform/message_box.h"
#include "platform/music.h"
#include "services/settings.h"
#include "platform/sound.h"
#include "services/trace.h"
#include "platform/windows.h"
