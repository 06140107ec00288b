// platform — the window system under the game: tick, keys, windows, cursor,
// message boxes, the message pump, the full-screen display, music and files.
//
// Two implementations share this header: platform/sdl/ (the real program) and
// platform/headless/ (orv-sim and the tests: a virtual clock, scripted input,
// recorded message boxes). platform/*.cpp holds what both share (files, trace).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TBitmap32;

// Windows virtual-key codes read by the game.
enum : uint16_t {
    VK_TAB = 9, VK_RETURN = 13, VK_ESCAPE = 27, VK_SPACE = 32,
    VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40,
    VK_0 = 48, VK_1 = 49, VK_W = 87,
    VK_MULTIPLY = 106, VK_ADD = 107, VK_SUBTRACT = 109,
    VK_F2 = 113, VK_F3 = 114, VK_F4 = 115, VK_F5 = 116, VK_F6 = 117,
    VK_LCONTROL = 162, VK_RCONTROL = 163,
};

// The program's three windows.
enum class TWindowId : uint8_t {
    Main,     // the main form: shows the level view while editing
    Selector, // the editor's tool window
    Host,     // the borderless window that full-screen output is bound to
};

enum class TBorderStyle : uint8_t { bsNone, bsSingle, bsSizeableTool };

enum class TMouseButton : uint8_t { mbLeft, mbRight, mbMiddle };

struct TIntRect {
    int Left, Top, Right, Bottom; // px
};

// Callbacks the application installs; the message pump calls them. Mouse
// coordinates are client pixels of the main window's level view.
struct TPlatformHandlers {
    void* Ctx = nullptr;
    void (*MouseMove)(void* Ctx, int X, int Y) = nullptr;
    void (*MouseDown)(void* Ctx, TMouseButton Button, int X, int Y) = nullptr;
    void (*MouseUp)(void* Ctx, TMouseButton Button, int X, int Y) = nullptr;
    void (*Click)(void* Ctx) = nullptr; // left press and release on the view
    // Draws the tool window's widgets (Dear ImGui) once per pump while it is shown.
    void (*DrawToolWindow)(void* Ctx) = nullptr;
    // Scripted tool-window input of orv-sim ("ui set edtID 5", "dialog accept F").
    void (*UiAction)(void* Ctx, std::string_view Verb, std::string_view Control, std::string_view Value) = nullptr;
    // Called by the headless pump at the end of every pass (orv-sim's trace).
    void (*PassEnd)(void* Ctx) = nullptr;
};

// ---------------------------------------------------------------------------
// platform_*.cpp (each implementation)
// ---------------------------------------------------------------------------

// Opens the window system. False (with Error set to one clear line) when there
// is no display.
bool PlatformInit(std::string& Error);
void PlatformShutdown();
void PlatformSetHandlers(const TPlatformHandlers& Handlers);

uint32_t PlatformTick();            // ms since start, wraps at 2^32
void PlatformSleep(uint32_t Ms);    // blocks; no messages are processed meanwhile
uint32_t PlatformClockSeed();       // a seed for the clock-seeded random generator

bool PlatformKeyHeld(uint16_t VirtualKey);

// Processes every pending message: input, focus, close requests, tool window.
void PlatformProcessMessages();
void PlatformTerminate();           // the application's terminate flag
bool PlatformTerminated();

// Windows. Client sizes in px; positions are screen px.
void WindowCreate(TWindowId Id);                      // created hidden
void WindowDestroy(TWindowId Id);
void WindowShow(TWindowId Id, bool Visible);
bool WindowVisible(TWindowId Id);
void WindowSetTitle(TWindowId Id, std::string_view Title);
void WindowSetPos(TWindowId Id, int X, int Y);
void WindowSetClientSize(TWindowId Id, int Width, int Height);
void WindowSetBorder(TWindowId Id, TBorderStyle Style);
void WindowSetOpacity(TWindowId Id, uint8_t Opacity); // 0..255
void WindowFocus(TWindowId Id);
bool WindowActive(TWindowId Id);                      // has the keyboard focus
TIntRect DisplayWorkArea();                           // usable area of the desktop
// Shows a picture in a window's client area (the level view while editing).
void WindowShowImage(TWindowId Id, const TBitmap32& Image);
// A texture of the tool window's renderer holding a copy of the picture, for
// its widgets to show (an ImTextureID). Each call replaces the picture of the
// call before. nullptr where the tool window has no renderer.
void* ToolWindowTexture(const TBitmap32& Image);

// Cursor show count, as the window system keeps it; returns the new count.
int PlatformShowCursor(bool Show);

// A modal message box with an OK button. Owner none when OwnerLess.
void PlatformMessageBox(std::string_view Caption, std::string_view Text);

// Full-screen display on the host window: 640 x 480 logical, vsync.
bool DisplayOpen(int Width, int Height, int BitsPerPixel);
void DisplayClose();
bool DisplayIsOpen();
void DisplayFill(TIntRect Rect, uint32_t Color);
// Shows exactly Width x Height pixels from (0, 0) of Frame, alpha ignored, and
// waits for the display (about 60 Hz when vsync is not available).
void DisplayPresent(const TBitmap32& Frame);

// Music: one stream at a time. Positions and durations in seconds.
struct TMusicStream; // opaque
TMusicStream* MusicOpen(const std::string& ResolvedPath); // nullptr when it cannot be decoded
void MusicClose(TMusicStream* Stream);
void MusicPlayFromStart(TMusicStream* Stream);
void MusicStop(TMusicStream* Stream);
double MusicPosition(TMusicStream* Stream);
double MusicDuration(TMusicStream* Stream);

// ---------------------------------------------------------------------------
// files.cpp (shared)
// ---------------------------------------------------------------------------

// Turns a game path ("Levels\Level1.zlv", "levels\Patterns.dat") into a real
// path: backslashes become slashes and every existing component is matched
// case-insensitively against its directory.
std::string ResolvePath(std::string_view GamePath);
bool FileExists(std::string_view GamePath);
bool DirectoryExists(std::string_view GamePath);
// Reads a whole file. False with Error set when it cannot be read.
bool ReadFile(std::string_view GamePath, std::vector<uint8_t>& Data, std::string& Error);
// Creates an empty file if none exists. False with Error set on failure.
bool CreateEmptyFile(std::string_view GamePath, std::string& Error);
// Replaces the file's contents safely: writes a temporary file beside it and
// renames it into place, so a failure leaves the old file untouched.
bool WriteFileAtomic(std::string_view GamePath, const std::vector<uint8_t>& Data, std::string& Error);
// Names of the files in a directory whose extension is Extension (".zmp"),
// ignoring case, sorted; empty when the directory cannot be read.
std::vector<std::string> ListFiles(std::string_view GameDir, std::string_view Extension);

// ---------------------------------------------------------------------------
// trace.cpp (shared)
// ---------------------------------------------------------------------------

// Records an event of the current pass for orv-sim's trace ("music", "sleep",
// "msgbox", "fullscreen", "text", "menu", "file"...). Detail is a JSON value.
void PlatformTrace(std::string_view Kind, std::string_view DetailJson);
// Takes the events recorded since the last call.
std::vector<std::string> PlatformTakeTrace();
// Quotes a text as a JSON string.
std::string JsonQuote(std::string_view Text);

// ---------------------------------------------------------------------------
// error_box.cpp (shared)
// ---------------------------------------------------------------------------

// The application's standard error box: caption "Orv", the message, OK.
void ShowErrorBox(std::string_view Message);
