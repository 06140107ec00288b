// platform/windows — the program's three windows, the cursor, and pictures
// shown in a window.
#pragma once

#include <cstdint>
#include <string_view>

struct TBitmap32;

// The program's three windows.
enum class TWindowId : uint8_t {
    Main,     // the main form: shows the level view while editing
    Selector, // the editor's tool window
    Host,     // the borderless window that full-screen output is bound to
};

enum class TBorderStyle : uint8_t { bsNone, bsSingle, bsSizeableTool };

struct TIntRect {
    int Left, Top, Right, Bottom; // px
};

// ---------------------------------------------------------------------------
// windows_sdl.cpp, imgui_sdl.cpp, platform_sdl.cpp; headless_platform.cpp
// ---------------------------------------------------------------------------

// Client sizes in px; positions are screen px.
void WindowCreate(TWindowId Id); // created hidden
void WindowDestroy(TWindowId Id);
void WindowShow(TWindowId Id, bool Visible);
bool WindowVisible(TWindowId Id);
void WindowSetTitle(TWindowId Id, std::string_view Title);
void WindowSetPos(TWindowId Id, int X, int Y);
// The level view's window shows its client area enlarged as the game's frame
// is; its client size and mouse positions stay in view px all the same.
void WindowSetClientSize(TWindowId Id, int Width, int Height);
void WindowCentre(TWindowId Id); // centred on the desktop's usable area
void WindowSetBorder(TWindowId Id, TBorderStyle Style);
void WindowSetOpacity(TWindowId Id, uint8_t Opacity); // 0..255
void WindowFocus(TWindowId Id);
bool WindowActive(TWindowId Id); // has the keyboard focus
TIntRect DisplayWorkArea();      // usable area of the desktop
// Shows a picture in a window's client area (the level view while editing).
void WindowShowImage(TWindowId Id, const TBitmap32& Image);
// A texture of the tool window's renderer holding a copy of the picture, for
// its widgets to show (an ImTextureID). Each call replaces the picture of the
// call before. nullptr where the tool window has no renderer.
void* ToolWindowTexture(const TBitmap32& Image);

// Cursor show count, as the window system keeps it; returns the new count.
int PlatformShowCursor(bool Show);
