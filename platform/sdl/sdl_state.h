// State shared by the files of the SDL platform; nothing outside platform/sdl
// includes this.
#pragma once

#include <SDL.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/platform.h"

struct TSdlWindow {
    SDL_Window* Window = nullptr;
    SDL_Renderer* Renderer = nullptr;
    SDL_Texture* Texture = nullptr; // streaming ARGB8888, TextureW x TextureH
    int TextureW = 0, TextureH = 0; // px
    // The pixels last presented by WindowShowImage; emptied when the window
    // needs painting anew (shown, exposed, resized).
    std::vector<uint32_t> Shown;
};

struct TSdlState {
    bool VideoUp = false;
    bool AudioUp = false;
    TPlatformHandlers Handlers;
    bool Terminated = false;
    std::array<bool, 256> Keys{};            // held keys by virtual-key code
    std::array<TSdlWindow, 3> Windows{};     // by TWindowId
    int CursorCount = 0;                     // show count; shown while >= 0
    bool LeftPressedOnMain = false;          // a left press on the main window awaits its release
    bool ShownSinceLastPump = false;         // a frame was presented since the last pump
    uint64_t LastShown = 0;                  // performance counter at the last paced present
    int ToolWindowFrames = 0;                // tool window frames still to draw after the last input
    bool FrameLog = false;                   // ORV_FRAME_LOG: each paced present is written to stderr
};

extern TSdlState Sdl;

inline TSdlWindow& SdlWin(TWindowId Id) {
    return Sdl.Windows[static_cast<int>(Id)];
}

// windows_sdl.cpp
SDL_Renderer* SdlCreateRenderer(SDL_Window* Window, bool Vsync);
// Uploads Width x Height pixels (row pitch in pixels) into the window's
// streaming texture, (re)made at that size.
bool SdlUpload(TSdlWindow& W, const uint32_t* Pixels, int Width, int Height, int Pitch);
// Waits so that shown frames come at most about 60 times a second when the
// renderer's present does not wait for the display.
void SdlPaceFrame();
// Which of our windows an event's window id names; -1 for none.
int SdlWindowOf(uint32_t WindowId);

// imgui_sdl.cpp
void SdlImGuiInit(TSdlWindow& Selector);
void SdlImGuiShutdown();
bool SdlImGuiUp();
bool SdlImGuiWantsText();
void SdlImGuiProcessEvent(const SDL_Event& Event);
void SdlImGuiFrame(TSdlWindow& Selector);

// music_sdl.cpp
void SdlMusicInit();
void SdlMusicShutdown();

// display_sdl.cpp
void SdlDisplayForget(); // the host window goes away: drop the display's renderer
