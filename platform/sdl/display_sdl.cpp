// The full-screen display: the host window as a borderless desktop full-screen
// window, or as an ordinary window when the player chose one, showing the
// 640 x 480 frame enlarged (whole pixels with black bars, or fitted smoothly),
// paced as its display calls for.
#include "platform/sdl/sdl_state.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "gfx/gfx.h"

namespace {

constexpr uint32_t FocusWaitMs = 1000; // how long opening waits for the window to get the keyboard

struct TDisplay {
    bool Open = false;
    int Width = 0, Height = 0;  // px, logical size
    std::vector<uint32_t> Back; // the back buffer, Width x Height
};

TDisplay Display;

// Where the player last had the game's window in this run, so that a window
// rebuilt (after a switch away, or from full screen) opens there again.
struct TWindowPlace {
    bool Known = false;
    int X = 0, Y = 0, W = 0, H = 0; // screen px
};

TWindowPlace Place;

// Waits (a bounded time) until the window has the keyboard, so that the game
// sees its host window active on the very next pass.
void WaitForFocus(SDL_Window* Window) {
    const uint32_t Start = SDL_GetTicks();
    while (!(SDL_GetWindowFlags(Window) & SDL_WINDOW_INPUT_FOCUS) && SDL_GetTicks() - Start < FocusWaitMs) {
        SDL_PumpEvents();
        SDL_Delay(5);
    }
}

bool InWindow(SDL_Window* Window) {
    return (SDL_GetWindowFlags(Window) & SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
}

void RememberPlace(SDL_Window* Window) {
    if (!(SDL_GetWindowFlags(Window) & SDL_WINDOW_SHOWN) || !InWindow(Window))
        return;
    Place.Known = true;
    SDL_GetWindowPosition(Window, &Place.X, &Place.Y);
    SDL_GetWindowSize(Window, &Place.W, &Place.H);
}

// An ordinary window, resizable, at the largest whole scale that fits the
// desktop (or where the player last had it).
void ShowInWindow(SDL_Window* Window) {
    SDL_SetWindowFullscreen(Window, 0);
    SDL_SetWindowBordered(Window, SDL_TRUE);
    SDL_SetWindowResizable(Window, SDL_TRUE);
    SDL_ShowWindow(Window);
    if (Place.Known) {
        SDL_SetWindowSize(Window, Place.W, Place.H);
        SDL_SetWindowPosition(Window, Place.X, Place.Y);
        return;
    }
    const int Scale = SdlOpeningScale(Window, Display.Width, Display.Height, 0);
    SDL_SetWindowSize(Window, Display.Width * Scale, Display.Height * Scale);
    SdlCentreWindow(Window);
}

// The whole screen; false when the window system refuses.
bool ShowFullScreen(SDL_Window* Window) {
    SDL_SetWindowResizable(Window, SDL_FALSE);
    SDL_SetWindowBordered(Window, SDL_FALSE);
    SDL_ShowWindow(Window);
    // The window first covers the display by itself: without a window
    // manager (a bare X server, Xvfb) nobody acts on the full-screen request.
    SDL_Rect Bounds;
    if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(Window), 0), &Bounds) == 0) {
        SDL_SetWindowSize(Window, Bounds.w, Bounds.h);
        SDL_SetWindowPosition(Window, Bounds.x, Bounds.y);
    }
    return SDL_SetWindowFullscreen(Window, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0;
}

// The host window as the settings in force say: full screen or a window.
void ShowAsChosen(SDL_Window* Window) {
    if (!SettingsInForce().FullScreen) {
        ShowInWindow(Window);
        return;
    }
    RememberPlace(Window);
    if (!ShowFullScreen(Window)) {
        // Rather than presenting into nothing, the game goes on in a window.
        std::fprintf(stderr, "orv: full screen not available (SDL: %s); playing in a window\n", SDL_GetError());
        ShowInWindow(Window);
    }
}

// The display goes; the host window hides.
void Close() {
    if (!Display.Open)
        return;
    SdlDisplayForget();
    TSdlWindow& Host = SdlWin(TWindowId::Host);
    if (Host.Window) {
        SDL_SetWindowFullscreen(Host.Window, 0);
        SDL_HideWindow(Host.Window);
        Host.Visible = false;
    }
}

// Black all over, until the picture is shown again.
void ClearWindow(TSdlWindow& W) {
    SDL_SetRenderDrawColor(W.Renderer, 0, 0, 0, 255);
    SDL_RenderClear(W.Renderer);
    SDL_RenderPresent(W.Renderer);
    W.Damaged = true;
}

} // namespace

void SdlDisplayForget() {
    TSdlWindow& Host = SdlWin(TWindowId::Host);
    if (Host.Window)
        RememberPlace(Host.Window);
    SdlDropRenderer(Host);
    Display = TDisplay{};
}

bool DisplayOpen(int Width, int Height, int BitsPerPixel) {
    (void)BitsPerPixel; // always 32-bit ARGB
    Close();
    TSdlWindow& Host = SdlWin(TWindowId::Host);
    if (!Host.Window)
        WindowCreate(TWindowId::Host);
    if (!Host.Window)
        return false;
    // The renderer comes first: making it may re-create the window (for OpenGL),
    // which would lose a geometry set before.
    SdlMakeRenderer(Host, true);
    if (!Host.Renderer) {
        std::fprintf(stderr, "orv: cannot draw in the game window (SDL: %s)\n", SDL_GetError());
        return false;
    }
    Display.Open = true;
    Display.Width = Width;
    Display.Height = Height;
    Display.Back.assign(static_cast<size_t>(Width) * Height, 0);
    ShowAsChosen(Host.Window);
    Host.Visible = true;
    ClearWindow(Host);
    WindowFocus(TWindowId::Host);
    WaitForFocus(Host.Window);
    TraceEvent("fullscreen", "entered");
    return true;
}

void DisplayClose() {
    if (!Display.Open)
        return;
    Close();
    TraceEvent("fullscreen", "left");
}

void DisplayFill(TIntRect Rect, uint32_t Color) {
    if (!Display.Open)
        return;
    const int L = std::max(Rect.Left, 0), T = std::max(Rect.Top, 0);
    const int R = std::min(Rect.Right, Display.Width), B = std::min(Rect.Bottom, Display.Height);
    for (int Y = T; Y < B; ++Y)
        std::fill(&Display.Back[Y * Display.Width + L], &Display.Back[Y * Display.Width + std::max(L, R)], Color);
}

void DisplayPresent(const TBitmap32& Frame) {
    if (!Display.Open)
        return;
    const int W = Display.Width, H = Display.Height;
    // A frame the same as the one shown is not presented, but the pass is
    // paced all the same: the game goes on at its pace.
    Sdl.PacedPass = true;
    const uint32_t* Pixels = Frame.Pixels.data();
    if (Frame.Width != W || Frame.Height < H) {
        // Exactly W x H pixels from (0, 0) of the frame over the back buffer.
        for (int Y = 0; Y < std::min(H, Frame.Height); ++Y)
            std::memcpy(&Display.Back[Y * W], &Frame.Pixels[Y * Frame.Width],
                        sizeof(uint32_t) * std::min(W, Frame.Width));
        Pixels = Display.Back.data();
    }
    SdlShowPicture(SdlWin(TWindowId::Host), Pixels, W, H, SettingsInForce().Scale);
}

int DisplayLargestScale(int Width, int Height) {
    SDL_Window* Host = SdlWin(TWindowId::Host).Window;
    SDL_Rect Area;
    if (SDL_GetDisplayBounds(Host ? std::max(SDL_GetWindowDisplayIndex(Host), 0) : 0, &Area) != 0)
        return 1;
    return LargestWholeScale(Area.w, Area.h, Width, Height);
}

void DisplayScaleChanged() {
    TSdlWindow& Host = SdlWin(TWindowId::Host);
    if (!Display.Open || !Host.Window || !InWindow(Host.Window))
        return;          // full screen presents every frame at the scale in force
    Place.Known = false; // the window opens anew at the chosen scale
    ShowInWindow(Host.Window);
    ClearWindow(Host);
}

void DisplaySwitchWindowed() {
    ChooseFullScreen(!SettingsInForce().FullScreen);
    TSdlWindow& Host = SdlWin(TWindowId::Host);
    if (!Display.Open || !Host.Window)
        return; // the choice shows when the display opens next
    ShowAsChosen(Host.Window);
    Host.Visible = true;
    ClearWindow(Host);
    // The switch must not count as leaving the game, which would rebuild it.
    WindowFocus(TWindowId::Host);
    WaitForFocus(Host.Window);
}
