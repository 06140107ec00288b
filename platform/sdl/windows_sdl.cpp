// The SDL platform's windows: the main form, the tool window and the host.
#include "platform/sdl/sdl_state.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "gfx/gfx.h"
#include "platform/backend.h"

namespace {

constexpr int MainWidth = 640, MainHeight = 480; // client px
constexpr int SelectorWidth = 225, SelectorHeight = 480;
constexpr int HostWidth = 257, HostHeight = 140; // the host's design size

struct TWindowSpec {
    const char* Title;
    int Width, Height;
    uint32_t Flags;
    bool Renderer, Frames; // Frames: the renderer shows the game's frames, paced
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

constexpr unsigned GlRenderer = 0x1F01; // glGetString's name for the renderer's name

// Whether OpenGL here is drawn by the processor (Mesa's llvmpipe or softpipe,
// as under Xvfb). There SDL's software renderer on the window surface costs
// a fraction of OpenGL's.
bool GlOnProcessor(SDL_Window* Window) {
    SDL_Renderer* R = SDL_CreateRenderer(Window, -1, SDL_RENDERER_ACCELERATED);
    if (!R)
        return false;
    SDL_RendererInfo Info{};
    bool OnProcessor = false;
    if (SDL_GetRendererInfo(R, &Info) == 0 && std::string_view(Info.name).starts_with("opengl")) {
        using TGetString = const unsigned char* (*)(unsigned);
        const auto GetString = reinterpret_cast<TGetString>(SDL_GL_GetProcAddress("glGetString"));
        const char* Name = GetString ? reinterpret_cast<const char*>(GetString(GlRenderer)) : nullptr;
        OnProcessor = Name && (std::strstr(Name, "llvmpipe") || std::strstr(Name, "softpipe") ||
                               std::strstr(Name, "Software Rasterizer"));
    }
    SDL_DestroyRenderer(R);
    return OnProcessor;
}

// The refresh rate of the window's display; 0 when unknown.
int RefreshHz(SDL_Window* Window) {
    SDL_DisplayMode Mode{};
    if (SDL_GetCurrentDisplayMode(std::max(SDL_GetWindowDisplayIndex(Window), 0), &Mode) != 0)
        return 0;
    return Mode.refresh_rate;
}

// Uploads Width x Height pixels into the window's streaming texture, (re)made
// at that size.
bool Upload(TSdlWindow& W, const uint32_t* Pixels, int Width, int Height) {
    if (!W.Renderer || Width <= 0 || Height <= 0)
        return false;
    if (!W.Texture || W.TextureW != Width || W.TextureH != Height) {
        if (W.Texture)
            SDL_DestroyTexture(W.Texture);
        // RGB888 is our ARGB with the alpha byte unused, and the window
        // surface's own format: the software renderer copies it unconverted.
        W.Texture = SDL_CreateTexture(W.Renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, Width, Height);
        if (!W.Texture)
            return false;
        SDL_SetTextureBlendMode(W.Texture, SDL_BLENDMODE_NONE);
        W.TextureW = Width;
        W.TextureH = Height;
    }
    return SDL_UpdateTexture(W.Texture, nullptr, Pixels, Width * 4) == 0;
}

} // namespace

void SdlDropRenderer(TSdlWindow& W) {
    if (W.Texture)
        SDL_DestroyTexture(W.Texture);
    if (W.Renderer)
        SDL_DestroyRenderer(W.Renderer);
    W.Texture = nullptr;
    W.Renderer = nullptr;
    W.TextureW = W.TextureH = 0;
    W.ShownPixels.clear();
    W.Damaged = true;
}

void SdlMakeRenderer(TSdlWindow& W, bool Frames) {
    SdlDropRenderer(W);
    if (!Sdl.DrawingKnown) {
        Sdl.DrawingKnown = true;
        Sdl.ProcessorDraws = GlOnProcessor(W.Window);
    }
    const int Hz = RefreshHz(W.Window);
    W.Vsync = Frames && PacingFor(Hz, !Sdl.ProcessorDraws).Vsync;
    if (!Sdl.ProcessorDraws)
        W.Renderer =
            SDL_CreateRenderer(W.Window, -1, SDL_RENDERER_ACCELERATED | (W.Vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
    if (!W.Renderer) {
        // On the window system's own surface, not on an OpenGL texture.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        W.Renderer = SDL_CreateRenderer(W.Window, -1, SDL_RENDERER_SOFTWARE);
        W.Vsync = false;
    }
    // What SDL made (SDL_RENDER_DRIVER may choose another), not what was asked.
    SDL_RendererInfo Info{};
    W.Software = W.Renderer && SDL_GetRendererInfo(W.Renderer, &Info) == 0 && (Info.flags & SDL_RENDERER_SOFTWARE);
    if (Frames)
        Sdl.Pacing = PacingFor(Hz, W.Vsync);
}

void SdlDisplayChanged(TSdlWindow& W) {
    const bool Frames = &W != &SdlWin(TWindowId::Selector);
    if (W.Renderer && Frames && PacingFor(RefreshHz(W.Window), !Sdl.ProcessorDraws).Vsync != W.Vsync)
        SdlMakeRenderer(W, Frames);
}

namespace {

SDL_Rect UsableArea(SDL_Window* Window) {
    SDL_Rect R{0, 0, MainWidth, MainHeight};
    SDL_GetDisplayUsableBounds(std::max(SDL_GetWindowDisplayIndex(Window), 0), &R);
    return R;
}

// Presents the texture enlarged as Scale says within the window's black bars.
void PresentTexture(TSdlWindow& W, TScale Scale) {
    int OutW = W.TextureW, OutH = W.TextureH;
    SDL_GetRendererOutputSize(W.Renderer, &OutW, &OutH);
    W.Shown = FrameRect(Scale, OutW, OutH, W.TextureW, W.TextureH);
    // Whole scales keep every pixel a sharp square; fit blends them.
    SDL_SetTextureScaleMode(W.Texture, Scale.Fit ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    // The window surface keeps the black bars of the last full paint; a
    // graphics card's back buffer is undefined after each present.
    if (!W.Software || W.Damaged) {
        SDL_SetRenderDrawColor(W.Renderer, 0, 0, 0, 255);
        SDL_RenderClear(W.Renderer);
    }
    const SDL_Rect Dst{W.Shown.Left, W.Shown.Top, W.Shown.Right - W.Shown.Left, W.Shown.Bottom - W.Shown.Top};
    SDL_RenderCopy(W.Renderer, W.Texture, nullptr, &Dst);
    SDL_RenderPresent(W.Renderer);
    W.Damaged = false;
}

} // namespace

bool SdlShowPicture(TSdlWindow& W, const uint32_t* Pixels, int Width, int Height, TScale Scale) {
    const size_t Count = static_cast<size_t>(std::max(Width, 0)) * std::max(Height, 0);
    if (!W.Damaged && W.TextureW == Width && W.TextureH == Height && W.ShownPixels.size() == Count &&
        std::equal(Pixels, Pixels + Count, W.ShownPixels.begin()))
        return true; // the window shows it still
    if (!Upload(W, Pixels, Width, Height))
        return false;
    PresentTexture(W, Scale);
    W.ShownPixels.assign(Pixels, Pixels + Count);
    Sdl.ShownSinceLastPump = true;
    Sdl.PacedPass = true;
    return true;
}

void SdlRepaint(TSdlWindow& W) {
    if (W.Damaged && W.Renderer && W.Texture && !W.ShownPixels.empty())
        PresentTexture(W, SettingsInForce().Scale);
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
    if (!SdlWindowPossible(Id))
        return;
    const TWindowSpec S = SpecOf(Id);
    TSdlWindow& W = SdlWin(Id);
    W.Window = SDL_CreateWindow(S.Title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, S.Width, S.Height,
                                S.Flags | SDL_WINDOW_HIDDEN);
    if (!W.Window)
        return;
    if (S.Renderer)
        SdlMakeRenderer(W, S.Frames);
    if (Id == TWindowId::Selector && W.Renderer)
        SdlImGuiInit(W);
}

void WindowDestroy(TWindowId Id) {
    TSdlWindow& W = SdlWin(Id);
    if (Id == TWindowId::Host)
        SdlDisplayForget();
    if (Id == TWindowId::Selector)
        SdlImGuiShutdown();
    SdlDropRenderer(W);
    if (W.Window)
        SDL_DestroyWindow(W.Window);
    W = TSdlWindow{};
}

void WindowShow(TWindowId Id, bool Visible) {
    TSdlWindow& W = SdlWin(Id);
    if (!W.Window)
        return;
    W.Visible = Visible;
    if (Visible)
        SDL_ShowWindow(W.Window);
    else
        SDL_HideWindow(W.Window);
}

bool WindowVisible(TWindowId Id) {
    return SdlWin(Id).Visible;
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

bool RawWindowActive(TWindowId Id) {
    return SdlHasFocus(Id);
}

TIntRect DisplayWorkArea() {
    SDL_Rect R{0, 0, MainWidth, MainHeight};
    SDL_GetDisplayUsableBounds(0, &R);
    return {R.x, R.y, R.x + R.w, R.y + R.h};
}

void WindowShowImage(TWindowId Id, const TBitmap32& Image) {
    SdlShowPicture(SdlWin(Id), Image.Pixels.data(), Image.Width, Image.Height, SettingsInForce().Scale);
}
