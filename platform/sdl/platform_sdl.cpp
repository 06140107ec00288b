// The SDL back end: start-up, the live clock, the message pump's events,
// cursor, message boxes.
#include "platform/sdl/sdl_state.h"

#include "platform/backend.h"

#include <algorithm>
#include <chrono>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

TSdlState Sdl;

namespace {

// A pass that showed nothing waits for input, so it never spins: briefly
// while a key is held (held keys act on every pass), long at rest, when only
// input can change what is shown.
constexpr int IdleWaitMs = 10;
constexpr int RestWaitMs = 250;
// Tool window frames drawn after each input: ImGui acts on some input (a
// click's release, a hover) one frame late. They follow at the short wait:
// at the long one a pop-up list opened by a click first showed with the next
// input, and a wheel notch that was that input went to no list.
constexpr int ToolWindowSettleFrames = 3;
constexpr uint32_t ReplayWaitStepMs = 50; // a replay waiting for its pace looks for ESC this often
using TClock = std::chrono::steady_clock;
const TClock::time_point ClockStart = TClock::now();

// After a pass that showed a frame: the next starts when the pacing says.
void WaitForNextPass() {
    const double Now = SdlNowMs();
    SdlWaitUntil(NextPassAt(Sdl.Pacing, Sdl.PassStartMs, StepDueMs(Sdl.StepDueTick, Now), Now));
}

bool AnyKeyHeld() {
    for (bool Held : PumpKeys())
        if (Held)
            return true;
    return false;
}

// The window lost its picture: the pump paints it anew.
void Repaint(int WindowIndex) {
    if (WindowIndex >= 0)
        Sdl.Windows[static_cast<size_t>(WindowIndex)].Damaged = true;
}

// Windows virtual-key code of a physical key; 0 for keys the table does not keep.
uint16_t VirtualKeyOf(SDL_Scancode Code) {
    if (Code >= SDL_SCANCODE_A && Code <= SDL_SCANCODE_Z)
        return static_cast<uint16_t>('A' + (Code - SDL_SCANCODE_A));
    if (Code >= SDL_SCANCODE_1 && Code <= SDL_SCANCODE_9)
        return static_cast<uint16_t>('1' + (Code - SDL_SCANCODE_1));
    if (Code >= SDL_SCANCODE_F1 && Code <= SDL_SCANCODE_F12)
        return static_cast<uint16_t>(112 + (Code - SDL_SCANCODE_F1));
    if (Code >= SDL_SCANCODE_KP_1 && Code <= SDL_SCANCODE_KP_9)
        return static_cast<uint16_t>(97 + (Code - SDL_SCANCODE_KP_1));
    switch (Code) {
    case SDL_SCANCODE_0: return VK_0;
    case SDL_SCANCODE_KP_0: return 96;
    case SDL_SCANCODE_BACKSPACE: return 8;
    case SDL_SCANCODE_TAB: return VK_TAB;
    case SDL_SCANCODE_PAUSE: return VK_PAUSE;
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return VK_RETURN;
    case SDL_SCANCODE_ESCAPE: return VK_ESCAPE;
    case SDL_SCANCODE_SPACE: return VK_SPACE;
    case SDL_SCANCODE_PAGEUP: return 33;
    case SDL_SCANCODE_PAGEDOWN: return 34;
    case SDL_SCANCODE_END: return 35;
    case SDL_SCANCODE_HOME: return 36;
    case SDL_SCANCODE_LEFT: return VK_LEFT;
    case SDL_SCANCODE_UP: return VK_UP;
    case SDL_SCANCODE_RIGHT: return VK_RIGHT;
    case SDL_SCANCODE_DOWN: return VK_DOWN;
    case SDL_SCANCODE_INSERT: return 45;
    case SDL_SCANCODE_DELETE: return VK_DELETE;
    case SDL_SCANCODE_KP_MULTIPLY: return VK_MULTIPLY;
    case SDL_SCANCODE_KP_PLUS: return VK_ADD;
    case SDL_SCANCODE_KP_MINUS: return VK_SUBTRACT;
    case SDL_SCANCODE_KP_PERIOD: return 110;
    case SDL_SCANCODE_KP_DIVIDE: return 111;
    case SDL_SCANCODE_LSHIFT: return VK_LSHIFT;
    case SDL_SCANCODE_RSHIFT: return VK_RSHIFT;
    case SDL_SCANCODE_LCTRL: return VK_LCONTROL;
    case SDL_SCANCODE_RCTRL: return VK_RCONTROL;
    case SDL_SCANCODE_LALT: return VK_LMENU;
    case SDL_SCANCODE_RALT: return VK_RMENU;
    default: return 0;
    }
}

void SetKey(uint16_t Vk, bool Down) {
    if (Vk == 0 || Vk >= kKeyCodes)
        return;
    PumpKeys()[Vk] = Down;
    UpdateSidelessKeys(PumpKeys());
}

void OnKey(const SDL_KeyboardEvent& Key, const SDL_Event& Event) {
    const uint16_t Vk = VirtualKeyOf(Key.keysym.scancode);
    const bool OnSelector = SdlWindowOf(Key.windowID) == static_cast<int>(TWindowId::Selector);
    const bool Down = Key.type == SDL_KEYDOWN;
    // F11 and Alt+Enter switch the display, in every mode; the game never
    // sees them (Return would choose a menu entry).
    if (Down && IsDisplaySwitchKey(Vk, PumpKeys())) {
        if (!Key.repeat)
            PumpDeliver(PumpEvent(TPumpEventKind::DisplaySwitch));
        return;
    }
    const TKeyRoute Route = RouteKey(Vk, Down, OnSelector, SdlImGuiWantsText());
    if (Route.ToToolWindow)
        SdlImGuiProcessEvent(Event);
    if (Route.ToGame && !Key.repeat)
        SetKey(Vk, Down);
}

TMouseButton ButtonOf(uint8_t SdlButton) {
    return SdlButton == SDL_BUTTON_RIGHT    ? TMouseButton::mbRight
           : SdlButton == SDL_BUTTON_MIDDLE ? TMouseButton::mbMiddle
                                            : TMouseButton::mbLeft;
}

// The view pixel under a point of the main window: back through the scale
// the view is shown at.
void ViewPoint(int X, int Y, int& ViewX, int& ViewY) {
    const TSdlWindow& Main = SdlWin(TWindowId::Main);
    if (Main.TextureW <= 0) { // nothing shown yet: not enlarged
        ViewX = X;
        ViewY = Y;
        return;
    }
    FramePoint(Main.Shown, Main.TextureW, Main.TextureH, X, Y, ViewX, ViewY);
}

// Whether a view pixel lies on the view.
bool OnView(int ViewX, int ViewY) {
    const TSdlWindow& Main = SdlWin(TWindowId::Main);
    int W = Main.TextureW, H = Main.TextureH;
    if (W <= 0)
        SDL_GetWindowSize(Main.Window, &W, &H);
    return ViewX >= 0 && ViewY >= 0 && ViewX < W && ViewY < H;
}

// Hands a mouse event of the view to the program.
void DeliverMouse(TPumpEventKind Kind, TMouseButton Button, int X, int Y, int Notches = 0) {
    TPumpEvent E = PumpEvent(Kind);
    E.Button = Button;
    E.Notches = Notches;
    E.X = X;
    E.Y = Y;
    PumpDeliver(E);
}

void OnMainMouse(const SDL_Event& E) {
    int X = 0, Y = 0;
    if (E.type == SDL_MOUSEWHEEL) {
        const int Notches = E.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -E.wheel.y : E.wheel.y;
        ViewPoint(E.wheel.mouseX, E.wheel.mouseY, X, Y);
        if (Notches != 0 && OnView(X, Y))
            DeliverMouse(TPumpEventKind::MouseWheel, TMouseButton::mbLeft, X, Y, Notches);
    } else if (E.type == SDL_MOUSEMOTION) {
        // Only a place over the view counts: while a button is held the
        // motion goes on outside the window.
        ViewPoint(E.motion.x, E.motion.y, X, Y);
        if (OnView(X, Y))
            DeliverMouse(TPumpEventKind::MouseMove, TMouseButton::mbLeft, X, Y);
    } else if (E.type == SDL_MOUSEBUTTONDOWN) {
        if (E.button.button == SDL_BUTTON_LEFT)
            Sdl.LeftPressedOnMain = true;
        ViewPoint(E.button.x, E.button.y, X, Y);
        DeliverMouse(TPumpEventKind::MouseDown, ButtonOf(E.button.button), X, Y);
    } else if (E.type == SDL_MOUSEBUTTONUP) {
        ViewPoint(E.button.x, E.button.y, X, Y);
        DeliverMouse(TPumpEventKind::MouseUp, ButtonOf(E.button.button), X, Y);
        if (E.button.button == SDL_BUTTON_LEFT && Sdl.LeftPressedOnMain) {
            Sdl.LeftPressedOnMain = false;
            // A click is a press and a release both on the view.
            if (OnView(X, Y))
                DeliverMouse(TPumpEventKind::Click, TMouseButton::mbLeft, 0, 0);
        }
    }
}

uint32_t MouseWindowId(const SDL_Event& E) {
    switch (E.type) {
    case SDL_MOUSEMOTION: return E.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return E.button.windowID;
    case SDL_MOUSEWHEEL: return E.wheel.windowID;
    default: return 0;
    }
}

bool IsOfMain(uint32_t WindowId) {
    return SdlWindowOf(WindowId) == static_cast<int>(TWindowId::Main);
}

// SDL reports the pointer leaving a window as one more motion, clamped to the
// window's edge, just before the window's leave event.
bool IsViewMotion(const SDL_Event& E) {
    return E.type == SDL_MOUSEMOTION && IsOfMain(E.motion.windowID);
}

bool IsViewLeave(const SDL_Event& E) {
    return E.type == SDL_WINDOWEVENT && E.window.event == SDL_WINDOWEVENT_LEAVE && IsOfMain(E.window.windowID);
}

void OnEvent(const SDL_Event& E) {
    if (SdlGamepadEvent(E))
        return;
    const int Main = static_cast<int>(TWindowId::Main), Selector = static_cast<int>(TWindowId::Selector);
    switch (E.type) {
    case SDL_QUIT: PumpDeliver(PumpEvent(TPumpEventKind::Terminate)); break;
    case SDL_WINDOWEVENT: {
        const int W = SdlWindowOf(E.window.windowID);
        if (W == Selector)
            SdlImGuiProcessEvent(E);
        if (E.window.event == SDL_WINDOWEVENT_EXPOSED || E.window.event == SDL_WINDOWEVENT_SHOWN ||
            E.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            Repaint(W);
        if (IsViewLeave(E))
            DeliverMouse(TPumpEventKind::MouseLeave, TMouseButton::mbLeft, 0, 0);
        if (E.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED && W >= 0)
            SdlDisplayChanged(Sdl.Windows[static_cast<size_t>(W)]);
        if (E.window.event == SDL_WINDOWEVENT_CLOSE) {
            if (W == Selector) {
                WindowShow(TWindowId::Selector, false); // the tool window hides; the program goes on
            } else if (W >= 0) {
                PumpDeliver(PumpEvent(TPumpEventKind::Terminate));
            }
        }
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: OnKey(E.key, E); break;
    case SDL_TEXTINPUT:
        if (SdlWindowOf(E.text.windowID) == Selector)
            SdlImGuiProcessEvent(E);
        break;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL: {
        const int W = SdlWindowOf(MouseWindowId(E));
        // A press gives its window the keyboard, as a window manager would; so
        // the tool window's fields take typing also where none runs (Xvfb).
        if (E.type == SDL_MOUSEBUTTONDOWN && W >= 0 && !SdlHasFocus(static_cast<TWindowId>(W)))
            SDL_SetWindowInputFocus(SdlWin(static_cast<TWindowId>(W)).Window);
        if (W == Selector)
            SdlImGuiProcessEvent(E);
        else if (W == Main)
            OnMainMouse(E);
        if (E.type == SDL_MOUSEBUTTONUP && E.button.button == SDL_BUTTON_LEFT && W != Main)
            Sdl.LeftPressedOnMain = false;
        break;
    }
    default: break;
    }
}

// ESC or a request to close ends a replay; every other live input is ignored.
bool EndsReplay(const SDL_Event& E) {
    return E.type == SDL_QUIT || (E.type == SDL_WINDOWEVENT && E.window.event == SDL_WINDOWEVENT_CLOSE) ||
           (E.type == SDL_KEYDOWN && E.key.keysym.scancode == SDL_SCANCODE_ESCAPE);
}

// The clock's whole milliseconds.
uint32_t NowTick() {
    return static_cast<uint32_t>(static_cast<uint64_t>(SdlNowMs()));
}

} // namespace

// ---------------------------------------------------------------------------
// Application and clock
// ---------------------------------------------------------------------------

// A driver chosen by the user (SDL_VIDEODRIVER), whatever it is.
bool VideoDriverRequested() {
    const char* Driver = SDL_getenv("SDL_VIDEODRIVER");
    return Driver && *Driver;
}

bool PlatformInit(std::string& Error) {
    // Without a window system SDL would try the console's graphics (and print
    // its complaints) or fall back to drawing into memory, where no one sees
    // the game: say so plainly instead.
    if (!VideoDriverRequested() && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
        Error = "no display available (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return false;
    }
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
        Error = std::string("no display available (SDL: ") + SDL_GetError() + ")";
        return false;
    }
    const std::string Driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    if (!VideoDriverRequested() && (Driver == "offscreen" || Driver == "dummy")) {
        SDL_Quit();
        Error = "no display available (SDL found no window system, only its \"" + Driver + "\" driver)";
        return false;
    }
    Sdl.VideoUp = true;
    const char* FrameLog = SDL_getenv("ORV_FRAME_LOG");
    Sdl.FrameLog = FrameLog && *FrameLog && std::string_view(FrameLog) != "0";
    // Buttons by their place (south jumps) whatever their labels say; without
    // controller support the keyboard still plays.
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    // Without audio the game plays on, silently.
    Sdl.AudioUp = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (Sdl.AudioUp)
        SdlMusicInit();
    return true;
}

void PlatformShutdown() {
    if (!Sdl.VideoUp)
        return;
    SdlMusicShutdown();
    SdlGamepadShutdown();
    for (TWindowId Id : {TWindowId::Host, TWindowId::Selector, TWindowId::Main})
        WindowDestroy(Id);
    SDL_Quit();
    Sdl = TSdlState{};
    PumpReset();
}

double SdlNowMs() {
    return std::chrono::duration<double, std::milli>(TClock::now() - ClockStart).count();
}

uint32_t RawTick() {
    return NowTick();
}

void RawSleep(uint32_t Ms) {
    SDL_Delay(Ms);
}

uint32_t RawClockSeed() {
    return static_cast<uint32_t>(SDL_GetPerformanceCounter());
}

std::string RawClipboardText() {
    std::string Live;
    if (SDL_HasClipboardText()) {
        char* Text = SDL_GetClipboardText();
        Live = Text ? Text : "";
        SDL_free(Text);
    }
    return Live;
}

void RawSetClipboardText(std::string_view Text) {
    SDL_SetClipboardText(std::string(Text).c_str());
}

void RawEarlyInput() {}

void RawPassEnded() {}

// A replay goes at the recorded session's pace: the clock it reads back is
// not shown before that much time has passed here.
void RawReplayAt(uint32_t Tick) {
    const uint32_t Now = NowTick();
    if (!Sdl.ReplayPaced) {
        Sdl.ReplayPaced = true;
        Sdl.ReplayTickBase = Tick;
        Sdl.ReplayNowBase = Now;
        return;
    }
    const uint32_t Due = Sdl.ReplayNowBase + (Tick - Sdl.ReplayTickBase);
    while (!PlatformTerminated() && static_cast<int32_t>(Due - NowTick()) > 0) {
        SDL_Delay(std::min<uint32_t>(Due - NowTick(), ReplayWaitStepMs));
        SDL_Event E;
        SDL_PumpEvents();
        while (SDL_PeepEvents(&E, 1, SDL_GETEVENT, SDL_QUIT, SDL_QUIT) > 0)
            PlatformTerminate();
        if (SDL_GetKeyboardState(nullptr)[SDL_SCANCODE_ESCAPE])
            PlatformTerminate();
    }
}

void RawPumpReplay() {
    Sdl.PacedPass = false; // the recorded clock paces a replay
    SDL_Event Event;
    while (SDL_PollEvent(&Event)) {
        if (EndsReplay(Event))
            PlatformTerminate();
        else if (Event.type == SDL_WINDOWEVENT)
            Repaint(SdlWindowOf(Event.window.windowID));
    }
    if (SdlImGuiUp() && WindowVisible(TWindowId::Selector))
        SdlImGuiFrame(SdlWin(TWindowId::Selector));
}

void PlatformPassDone(uint32_t StepDueTick, bool StepRan) {
    Sdl.StepDueTick = StepDueTick;
    Sdl.Steps += StepRan;
}

void RawPumpLive() {
    const bool Shown = Sdl.ShownSinceLastPump;
    if (Sdl.PacedPass)
        WaitForNextPass();
    else
        SDL_WaitEventTimeout(nullptr, AnyKeyHeld() || Sdl.ToolWindowFrames > 0 ? IdleWaitMs : RestWaitMs);
    Sdl.PassStartMs = SdlNowMs();
    if (Sdl.FrameLog && Sdl.PacedPass)
        std::fprintf(stderr, "orv-frame %.3f %" PRIu64 "\n", Sdl.PassStartMs, Sdl.Steps);
    Sdl.ShownSinceLastPump = false;
    Sdl.PacedPass = false;
    // Keys let go while the program's own message box was up never reached the table.
    if (Sdl.KeysLost) {
        Sdl.KeysLost = false;
        PumpKeys().fill(false);
        PumpRecordKeys();
    }
    // A motion over the view waits for the event after it: followed by the
    // view's leave event, it is the clamped place where the pointer left and
    // is dropped, so the last place over the view stays the mouse position.
    SDL_Event Event, Motion;
    bool HoldingMotion = false;
    while (SDL_PollEvent(&Event)) {
        Sdl.ToolWindowFrames = ToolWindowSettleFrames;
        if (HoldingMotion && !IsViewLeave(Event))
            OnEvent(Motion);
        HoldingMotion = IsViewMotion(Event);
        if (HoldingMotion)
            Motion = Event;
        else
            OnEvent(Event);
        // A handler run by a later event may read the keys this one changed.
        PumpRecordKeys();
    }
    if (HoldingMotion)
        OnEvent(Motion);
    for (TSdlWindow& W : Sdl.Windows)
        SdlRepaint(W);
    PumpPad() = SdlGamepadState();
    // None of our windows has the keyboard: no key releases will reach us.
    if (!SDL_GetKeyboardFocus())
        PumpKeys().fill(false);
    PumpRecordKeys();
    // The tool window is drawn after input, and when the view beside it
    // changed (its fields follow the view); at rest it stays as it is.
    TSdlWindow& Selector = SdlWin(TWindowId::Selector);
    if (SdlImGuiUp() && WindowVisible(TWindowId::Selector) && (Shown || Sdl.ToolWindowFrames > 0)) {
        SdlImGuiFrame(Selector);
        Sdl.ToolWindowFrames = std::max(Sdl.ToolWindowFrames - 1, 0);
    }
}

// ---------------------------------------------------------------------------
// Cursor and message boxes
// ---------------------------------------------------------------------------

int PlatformShowCursor(bool Show) {
    Sdl.CursorCount += Show ? 1 : -1;
    SDL_ShowCursor(Sdl.CursorCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
    return Sdl.CursorCount;
}

void RawMessageBox(std::string_view Caption, std::string_view Text, bool Show) {
    const std::string C(Caption), T(Text);
    // Every message is in the terminal too, whether or not a box shows.
    std::fprintf(stderr, "%s: %s\n", C.c_str(), T.c_str());
    if (!Show)
        return;
    const char* Choice = std::getenv("ORV_MESSAGE_BOX");
    const bool Own = Choice && std::strcmp(Choice, "own") == 0;
    if (Own || SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, C.c_str(), T.c_str(), nullptr) != 0)
        SdlOwnMessageBox(Caption, Text);
}
