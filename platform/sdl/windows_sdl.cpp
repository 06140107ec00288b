// The SDL platform's windows: the main form, the tool window and the host.
#include "platform/sdl/sdl_state.h"

#include <cstdio>
#include <algorithm>

#include "gfx/gfx.h"
#include "platform/recording.h"

namespace {

constexpr int MainWidth = 640, MainHeight = 480;   // client px
constexpr int SelectorWidth = 225, SelectorHeight = 480;
constexpr int HostWidth = 257, HostHeight = 140;   // the host's design size
constexpr double PaceHz = 60;                      // shown frames per second at most without vsync
constexpr double VsyncSlackMs = 2.5;               // a present that returns this much early did not wait

struct TWindowSpec {
    const char* Title;
    int Width, Height;
    uint32_t Flags;
    bool Renderer, Vsync;
};

TWindowSpec SpecOf(TWindowId Id) {
    switch (Id) {
    case TWindowId::Main: return {"Orv", MainWidth, MainHeight, 0, true, true};
    case TWindowId::Selector:
        return {"Selector", SelectorWidth, SelectorHeight, SDL_WINDOW_UTILITY | SDL_WINDOW_RESIZABLE, true, false};
    case TWindowId::Host: return {"Orv", HostWidth, HostHeight, SDL_WINDOW_BORDERLESS, false, false};
    }
    return {};
}

} // namespace

SDL_Renderer* SdlCreateRenderer(SDL_Window* Window, bool Vsync) {
    SDL_Renderer* R = SDL_CreateRenderer(Window, -1, SDL_RENDERER_ACCELERATED | (Vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (!R)
        R = SDL_CreateRenderer(Window, -1, SDL_RENDERER_SOFTWARE);
    return R;
}

namespace {

// Uploads Width x Height pixels (row pitch in pixels) into the window's
// streaming texture, (re)made at that size.
bool Upload(TSdlWindow& W, const uint32_t* Pixels, int Width, int Height, int Pitch) {
    if (!W.Renderer || Width <= 0 || Height <= 0)
        return false;
    if (!W.Texture || W.TextureW != Width || W.TextureH != Height) {
        if (W.Texture)
            SDL_DestroyTexture(W.Texture);
        W.Texture = SDL_CreateTexture(W.Renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, Width, Height);
        if (!W.Texture)
            return false;
        SDL_SetTextureBlendMode(W.Texture, SDL_BLENDMODE_NONE); // the alpha byte is not shown
        W.TextureW = Width;
        W.TextureH = Height;
    }
    return SDL_UpdateTexture(W.Texture, nullptr, Pixels, Pitch * 4) == 0;
}

void PaceFrame() {
    Sdl.ShownSinceLastPump = true;
    const double Freq = static_cast<double>(SDL_GetPerformanceFrequency());
    const double PeriodMs = 1000.0 / PaceHz;
    uint64_t Now = SDL_GetPerformanceCounter();
    const double SinceMs = (Now - Sdl.LastShown) * 1000.0 / Freq;
    // A present that waited for the display comes about a period after the
    // last one; one that comes clearly sooner did not wait, so wait here.
    if (Sdl.LastShown != 0 && SinceMs < PeriodMs - VsyncSlackMs) {
        SDL_Delay(static_cast<uint32_t>(PeriodMs - SinceMs));
        Now = SDL_GetPerformanceCounter();
    }
    Sdl.LastShown = Now;
    if (Sdl.FrameLog)
        std::fprintf(stderr, "orv-frame %.3f\n", static_cast<double>(Now) * 1000.0 / Freq);
}

SDL_Rect UsableArea(SDL_Window* Window) {
    SDL_Rect R{0, 0, MainWidth, MainHeight};
    SDL_GetDisplayUsableBounds(std::max(SDL_GetWindowDisplayIndex(Window), 0), &R);
    return R;
}

} // namespace

bool SdlShowPicture(TSdlWindow& W, const uint32_t* Pixels, int Width, int Height, int Pitch, TScale Scale) {
    if (!Upload(W, Pixels, Width, Height, Pitch))
        return false;
    int OutW = Width, OutH = Height;
    SDL_GetRendererOutputSize(W.Renderer, &OutW, &OutH);
    W.Shown = FrameRect(Scale, OutW, OutH, Width, Height);
    // Whole scales keep every pixel a sharp square; fit blends them.
    SDL_SetTextureScaleMode(W.Texture, Scale.Fit ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    SDL_SetRenderDrawColor(W.Renderer, 0, 0, 0, 255);
    SDL_RenderClear(W.Renderer);
    const SDL_Rect Dst{W.Shown.Left, W.Shown.Top, W.Shown.Right - W.Shown.Left, W.Shown.Bottom - W.Shown.Top};
    SDL_RenderCopy(W.Renderer, W.Texture, nullptr, &Dst);
    SDL_RenderPresent(W.Renderer);
    PaceFrame();
    return true;
}

int SdlOpeningScale(SDL_Window* Window, int Width, int Height, int ReservedWidth) {
    const SDL_Rect Area = UsableArea(Window);
    int Top = 0, Left = 0, Bottom = 0, Right = 0; // the window manager's frame, where known
    if (SDL_GetWindowBordersSize(Window, &Top, &Left, &Bottom, &Right) != 0)
        Top = Left = Bottom = Right = 0;
    return WindowScale(SettingsInForce().Scale, Area.w - Left - Right - ReservedWidth, Area.h - Top - Bottom, Width,
                       Height);
}

void SdlCentreWindow(SDL_Window* Window) {
    const SDL_Rect Area = UsableArea(Window);
    int W = 0, H = 0;
    SDL_GetWindowSize(Window, &W, &H);
    SDL_SetWindowPosition(Window, Area.x + (Area.w - W) / 2, Area.y + (Area.h - H) / 2);
}

int SdlWindowOf(uint32_t WindowId) {
    for (size_t I = 0; I < Sdl.Windows.size(); ++I)
        if (Sdl.Windows[I].Window && SDL_GetWindowID(Sdl.Windows[I].Window) == WindowId)
            return static_cast<int>(I);
    return -1;
}

void WindowCreate(TWindowId Id) {
    WindowDestroy(Id);
    const TWindowSpec S = SpecOf(Id);
    TSdlWindow& W = SdlWin(Id);
    W.Window = SDL_CreateWindow(S.Title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, S.Width, S.Height,
                                S.Flags | SDL_WINDOW_HIDDEN);
    if (!W.Window)
        return;
    if (S.Renderer)
        W.Renderer = SdlCreateRenderer(W.Window, S.Vsync);
    if (Id == TWindowId::Selector && W.Renderer)
        SdlImGuiInit(W);
}

void WindowDestroy(TWindowId Id) {
    TSdlWindow& W = SdlWin(Id);
    if (Id == TWindowId::Host)
        SdlDisplayForget();
    if (Id == TWindowId::Selector)
        SdlImGuiShutdown();
    if (W.Texture)
        SDL_DestroyTexture(W.Texture);
    if (W.Renderer)
        SDL_DestroyRenderer(W.Renderer);
    if (W.Window)
        SDL_DestroyWindow(W.Window);
    W = TSdlWindow{};
}

void WindowShow(TWindowId Id, bool Visible) {
    SDL_Window* W = SdlWin(Id).Window;
    if (!W)
        return;
    if (Visible)
        SDL_ShowWindow(W);
    else
        SDL_HideWindow(W);
}

bool WindowVisible(TWindowId Id) {
    SDL_Window* W = SdlWin(Id).Window;
    return W && (SDL_GetWindowFlags(W) & SDL_WINDOW_SHOWN) != 0;
}

void WindowSetTitle(TWindowId Id, std::string_view Title) {
    if (SDL_Window* W = SdlWin(Id).Window)
        SDL_SetWindowTitle(W, std::string(Title).c_str());
}

void WindowSetPos(TWindowId Id, int X, int Y) {
    if (SDL_Window* W = SdlWin(Id).Window)
        SDL_SetWindowPosition(W, X, Y);
}

void WindowSetClientSize(TWindowId Id, int Width, int Height) {
    SDL_Window* W = SdlWin(Id).Window;
    if (!W)
        return;
    // The level view is enlarged as the game is; the program still sees its
    // 640 x 480 view pixels. It leaves room for the tool window on both sides,
    // so that centred it stays clear of the tool window's column.
    const int Scale = Id == TWindowId::Main ? SdlOpeningScale(W, Width, Height, 2 * SelectorWidth) : 1;
    SDL_SetWindowSize(W, Width * Scale, Height * Scale);
}

void WindowCentre(TWindowId Id) {
    if (SDL_Window* W = SdlWin(Id).Window)
        SdlCentreWindow(W);
}

void WindowSetBorder(TWindowId Id, TBorderStyle Style) {
    SDL_Window* W = SdlWin(Id).Window;
    if (!W)
        return;
    SDL_SetWindowBordered(W, Style == TBorderStyle::bsNone ? SDL_FALSE : SDL_TRUE);
    SDL_SetWindowResizable(W, Style == TBorderStyle::bsSizeableTool ? SDL_TRUE : SDL_FALSE);
}

void WindowSetOpacity(TWindowId Id, uint8_t Opacity) {
    if (SDL_Window* W = SdlWin(Id).Window)
        SDL_SetWindowOpacity(W, Opacity / 255.0f); // without a compositor this quietly does nothing
}

void WindowFocus(TWindowId Id) {
    SDL_Window* W = SdlWin(Id).Window;
    if (!W)
        return;
    SDL_RaiseWindow(W);
    // Also without a window manager (as under Xvfb) the window gets the keyboard.
    SDL_SetWindowInputFocus(W);
}

bool SdlHasFocus(TWindowId Id) {
    SDL_Window* W = SdlWin(Id).Window;
    return W && (SDL_GetWindowFlags(W) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

bool WindowActive(TWindowId Id) {
    return FocusRead(SdlHasFocus(Id));
}

TIntRect DisplayWorkArea() {
    SDL_Rect R{0, 0, MainWidth, MainHeight};
    SDL_GetDisplayUsableBounds(0, &R);
    return {R.x, R.y, R.x + R.w, R.y + R.h};
}

void WindowShowImage(TWindowId Id, const TBitmap32& Image) {
    TSdlWindow& W = SdlWin(Id);
    // A still view (the editor at rest) is not uploaded and presented again:
    // the window still shows it.
    if (W.ShownPixels == Image.Pixels && W.TextureW == Image.Width && W.TextureH == Image.Height)
        return;
    if (SdlShowPicture(W, Image.Pixels.data(), Image.Width, Image.Height, Image.Width, SettingsInForce().Scale))
        W.ShownPixels = Image.Pixels;
}
