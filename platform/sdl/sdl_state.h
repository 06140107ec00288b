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
    SDL_Texture* Texture = nullptr;    // streaming RGB888 (the alpha byte unused), TextureW x TextureH
    int TextureW = 0, TextureH = 0;    // px
    bool Software = false;             // the renderer draws on the window surface, which keeps its picture
    bool Vsync = false;                // the renderer's present waits for the display's refresh
    std::vector<uint32_t> ShownPixels; // the picture the texture holds, as last presented
    // The window lost its picture (made, shown, exposed, resized, switched, a
    // message box drawn over it): it is painted anew, black bars and all.
    bool Damaged = true;
    TIntRect Shown{}; // output px where the last picture lies; mouse positions map back through it
    // Shown by the program and not hidden by it since. What the window system
    // does to the window meanwhile (minimising it, another program over it) is
    // not the program's to see: a replay must go as the recorded session did.
    bool Visible = false;
};

struct TSdlState {
    bool VideoUp = false;
    bool AudioUp = false;
    std::array<TSdlWindow, 3> Windows{};            // by TWindowId
    int CursorCount = 0;                            // show count; shown while >= 0
    bool LeftPressedOnMain = false;                 // a left press on the main window awaits its release
    bool ShownSinceLastPump = false;                // a frame was presented since the last pump
    bool PacedPass = false;                         // the pass showed a frame (or would have, the same as shown)
    int ToolWindowFrames = 0;                       // tool window frames still to draw after the last input
    bool FrameLog = false;                          // ORV_FRAME_LOG: each paced pass is written to stderr
    bool DrawingKnown = false;                      // ProcessorDraws has been found out
    bool ProcessorDraws = false;                    // OpenGL here is drawn by the processor, not a graphics card
    TPacing Pacing{};                               // of the display the frames' windows are on
    double PassStartMs = 0;                         // SdlNowMs when the current pass began
    uint32_t StepDueTick = 0;                       // PlatformTick when the game step timer is next due
    uint64_t Steps = 0;                             // game steps run so far, for the frame log
    bool KeysLost = false;                          // the own message box was up: the next pump lets every key go
    bool ReplayPaced = false;                       // the replay's first tick has set the bases below
    uint32_t ReplayTickBase = 0, ReplayNowBase = 0; // ms: the first recorded tick, and the clock here then
};

extern TSdlState Sdl;

inline TSdlWindow& SdlWin(TWindowId Id) {
    return Sdl.Windows[static_cast<int>(Id)];
}

// platform_sdl.cpp
double SdlNowMs(); // ms since start, fractional; PlatformTick is its whole ms

// every_window.cpp (Linux), platform/web/one_window_web.cpp (the browser)
// Whether the window system has room for the window: a page has one canvas.
bool SdlWindowPossible(TWindowId Id);

// wait_until.cpp (Linux), platform/web/wait_until_web.cpp (the browser)
// Returns at SdlNowMs AtMs, or at once when that has passed.
void SdlWaitUntil(double AtMs);

// windows_sdl.cpp
// Destroys the window's renderer and texture; nothing is shown any more.
void SdlDropRenderer(TSdlWindow& W);
// (Re)makes the window's renderer. One that shows the game's frames (Frames)
// sets the pacing from the window's display, with vsync where it calls for it.
void SdlMakeRenderer(TSdlWindow& W, bool Frames);
// The window went to another display: its renderer is made anew when that
// display calls for other pacing.
void SdlDisplayChanged(TSdlWindow& W);
// Shows Width x Height pixels in the window, enlarged as Scale says within
// its black bars, unless the window shows them already; a pass that presented
// is paced. False when the picture could not be uploaded (nothing was shown).
bool SdlShowPicture(TSdlWindow& W, const uint32_t* Pixels, int Width, int Height, TScale Scale);
// A damaged window that has shown a picture shows it again (the pump calls it:
// a view at rest is not shown again by the game).
void SdlRepaint(TSdlWindow& W);
// The whole scale a window of a Width x Height picture opens at: what fits in
// the usable area of its display, less its borders and ReservedWidth px.
int SdlOpeningScale(SDL_Window* Window, int Width, int Height, int ReservedWidth);
// Places the window centred on the usable area of its display.
void SdlCentreWindow(SDL_Window* Window);
// Which of our windows an event's window id names; -1 for none.
int SdlWindowOf(uint32_t WindowId);
// Whether the window has the keyboard, for the platform's own use (the
// program's reads go through WindowActive, which records them).
bool SdlHasFocus(TWindowId Id);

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

// gamepad_sdl.cpp (needs nothing else of this platform)
// Opens and closes controllers as they come and go; true for such an event.
bool SdlGamepadEvent(const SDL_Event& Event);
// What the open controllers hold now (SDL's state after the last pump).
TPadState SdlGamepadState();
void SdlGamepadShutdown();

// message_box_sdl.cpp
// The program's own message box in the game's window (or the level view's),
// waiting until it is closed.
void SdlOwnMessageBox(std::string_view Caption, std::string_view Text);

// display_sdl.cpp
void SdlDisplayForget(); // the host window goes away: drop the display's renderer
