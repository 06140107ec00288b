// platform — the window system under the game, one header per role: the
// application and its clock, input, windows, the full-screen display, music,
// sound effects and message boxes; with the session's services (services/:
// files, the data folder, the settings, the trace). This header brings them all.
//
// Two implementations share these headers: platform/sdl/ (the real program)
// and platform/headless/ (orv-sim and the tests: a virtual clock, scripted
// input, recorded message boxes). platform/*.cpp holds what both share (the
// key table, the frame's scale, the pump's recording, the error box).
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
