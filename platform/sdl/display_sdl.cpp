// The full-screen display: the host window as a borderless desktop full-screen
// window with a 640 x 480 logical size (letterboxed), presented with vsync.
#include "platform/sdl/sdl_state.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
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

bool WindowedRequested() {
    const char* V = std::getenv("ORV_WINDOWED");
    return V && std::strcmp(V, "") != 0 && std::strcmp(V, "0") != 0;
}

// Waits (a bounded time) until the window has the keyboard, so that the game
// sees its host window active on the very next pass.
void WaitForFocus(SDL_Window* Window) {
    const uint32_t Start = SDL_GetTicks();
    while (!(SDL_GetWindowFlags(Window) & SDL_WINDOW_INPUT_FOCUS) && SDL_GetTicks() - Start < FocusWaitMs) {
        SDL_PumpEvents();
        SDL_Delay(5);
    }
}

} // namespace

void SdlDisplayForget() {
    TSdlWindow& Host = SdlWin(TWindowId::Host);
    if (Host.Texture)
        SDL_DestroyTexture(Host.Texture);
    if (Host.Renderer)
        SDL_DestroyRenderer(Host.Renderer);
    Host.Texture = nullptr;
    Host.Renderer = nullptr;
    Host.TextureW = Host.TextureH = 0;
    Display = TDisplay{};
}

bool DisplayOpen(int Width, int Height, int BitsPerPixel) {
    (void)BitsPerPixel; // always 32-bit ARGB
    DisplayClose();
    TSdlWindow& Host = SdlWin(TWindowId::Host);
    if (!Host.Window)
        WindowCreate(TWindowId::Host);
    if (!Host.Window)
        return false;
    // The renderer comes first: making it may re-create the window (for OpenGL),
    // which would lose a geometry set before.
    Host.Renderer = SdlCreateRenderer(Host.Window, true);
    if (!Host.Renderer) {
        std::fprintf(stderr, "orv: cannot draw in the game window (SDL: %s)\n", SDL_GetError());
        return false;
    }
    if (WindowedRequested()) {
        SDL_SetWindowBordered(Host.Window, SDL_TRUE);
        SDL_SetWindowSize(Host.Window, Width, Height);
        SDL_SetWindowPosition(Host.Window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        SDL_ShowWindow(Host.Window);
    } else {
        SDL_ShowWindow(Host.Window);
        // The window first covers the display by itself: without a window
        // manager (a bare X server, Xvfb) nobody acts on the full-screen request.
        SDL_Rect Bounds;
        if (SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(Host.Window), 0), &Bounds) == 0) {
            SDL_SetWindowSize(Host.Window, Bounds.w, Bounds.h);
            SDL_SetWindowPosition(Host.Window, Bounds.x, Bounds.y);
        }
        if (SDL_SetWindowFullscreen(Host.Window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
            // Rather than presenting into nothing, the game goes on in a window.
            std::fprintf(stderr, "orv: full screen not available (SDL: %s); playing in a window\n", SDL_GetError());
            SDL_SetWindowBordered(Host.Window, SDL_TRUE);
            SDL_SetWindowSize(Host.Window, Width, Height);
            SDL_SetWindowPosition(Host.Window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
    }
    SDL_RenderSetLogicalSize(Host.Renderer, Width, Height);
    SDL_SetRenderDrawColor(Host.Renderer, 0, 0, 0, 255);
    SDL_RenderClear(Host.Renderer);
    SDL_RenderPresent(Host.Renderer);
    Display.Open = true;
    Display.Width = Width;
    Display.Height = Height;
    Display.Back.assign(static_cast<size_t>(Width) * Height, 0);
    WindowFocus(TWindowId::Host);
    WaitForFocus(Host.Window);
    return true;
}

void DisplayClose() {
    if (!Display.Open)
        return;
    SdlDisplayForget();
    TSdlWindow& Host = SdlWin(TWindowId::Host);
    if (Host.Window) {
        SDL_SetWindowFullscreen(Host.Window, 0);
        SDL_HideWindow(Host.Window);
    }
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
    TSdlWindow& Host = SdlWin(TWindowId::Host);
    const int W = Display.Width, H = Display.Height;
    const uint32_t* Pixels = Frame.Pixels.data();
    int Pitch = Frame.Width;
    if (Frame.Width != W || Frame.Height < H) {
        // Exactly W x H pixels from (0, 0) of the frame over the back buffer.
        for (int Y = 0; Y < std::min(H, Frame.Height); ++Y)
            std::memcpy(&Display.Back[Y * W], &Frame.Pixels[Y * Frame.Width],
                        sizeof(uint32_t) * std::min(W, Frame.Width));
        Pixels = Display.Back.data();
        Pitch = W;
    }
    if (!SdlUpload(Host, Pixels, W, H, Pitch))
        return;
    SDL_RenderClear(Host.Renderer);
    SDL_RenderCopy(Host.Renderer, Host.Texture, nullptr, nullptr);
    SDL_RenderPresent(Host.Renderer);
    SdlPaceFrame();
}
