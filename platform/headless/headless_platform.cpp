// The headless platform: virtual clock, scripted input, windows as records.
#include "platform/headless/headless.h"

#include <algorithm>
#include <array>

#include "gfx/gfx.h"
#include "platform/backend.h"

namespace {

constexpr int WindowCount = 3;
constexpr int NoWindow = -1;
constexpr TIntRect WorkArea{0, 0, 1920, 1080}; // px, a fixed desktop so traces do not depend on the machine

struct TWindowRecord {
    bool Visible;
    int X, Y;          // screen px
    int Width, Height; // client px
    uint8_t Opacity;   // 0..255
    TBorderStyle Border;
    std::string Title;
};

// Cleared by HeadlessConfigure.
struct THeadless {
    THeadlessConfig Config;
    std::vector<THeadlessAction> Pending; // Config.Actions ordered by pass
    size_t NextAction = 0;                // first action not yet delivered
    uint32_t Elapsed = 0;                 // ms of virtual time since pass 0
    int MouseX = 0, MouseY = 0;           // view px, last scripted position
    std::array<TWindowRecord, WindowCount> Windows{};
    int Active = NoWindow;  // window with the keyboard focus
    bool FocusAway = false; // another program has the focus ("focus lost")
    int CursorCount = 0;
    bool DisplayOpen = false;
    int DisplayWidth = 0, DisplayHeight = 0; // px
    TBitmap32 LastImage{};
    bool HasImage = false;
    bool DeliveringEarly = false; // a key of pass 0's input is being delivered
    std::string Clipboard;        // the desktop's clipboard
    uint64_t TickReads = 0;       // PlatformTick calls since HeadlessConfigure
};

THeadless H;

TWindowRecord& Win(TWindowId Id) {
    return H.Windows[static_cast<int>(Id)];
}

TWindowRecord DefaultWindow(TWindowId Id) {
    TWindowRecord W{};
    W.Opacity = 255;
    W.Border = Id == TWindowId::Main       ? TBorderStyle::bsSingle
               : Id == TWindowId::Selector ? TBorderStyle::bsSizeableTool
                                           : TBorderStyle::bsNone;
    return W;
}

// Focus goes to Id; while another program has the focus it only becomes the
// window that "focus back" returns to.
void Activate(int Id) {
    H.Active = Id;
}

// Whether the scripted pointer is over the level view (the main window's
// client area): elsewhere the view sees neither its moves nor its buttons.
bool MouseOverView() {
    const TWindowRecord& Main = Win(TWindowId::Main);
    return H.MouseX >= 0 && H.MouseY >= 0 && H.MouseX < Main.Width && H.MouseY < Main.Height;
}

TMouseButton ButtonOf(const std::string& Name) {
    return Name == "left" ? TMouseButton::mbLeft : Name == "right" ? TMouseButton::mbRight : TMouseButton::mbMiddle;
}

// Delivers a mouse event to the view.
void DeliverMouse(TPumpEventKind Kind, TMouseButton Button, bool Early, int Notches = 0) {
    TPumpEvent E = PumpEvent(Kind);
    E.Button = Button;
    E.Notches = Notches;
    if (Kind != TPumpEventKind::Click) {
        E.X = H.MouseX;
        E.Y = H.MouseY;
    }
    PumpDeliver(E, Early);
}

void Deliver(const THeadlessAction& A, bool Early) {
    const std::string& V = A.Verb;
    if (V == "key down" || V == "key up") {
        H.DeliveringEarly = Early;
        HeadlessSetKey(static_cast<uint16_t>(std::stoi(A.Args[0])), V == "key down");
        H.DeliveringEarly = false;
    } else if (V == "mouse move") {
        const bool WasOver = MouseOverView();
        H.MouseX = std::stoi(A.Args[0]);
        H.MouseY = std::stoi(A.Args[1]);
        if (MouseOverView())
            DeliverMouse(TPumpEventKind::MouseMove, TMouseButton::mbLeft, Early);
        else if (WasOver)
            DeliverMouse(TPumpEventKind::MouseLeave, TMouseButton::mbLeft, Early);
    }
    if (V == "mouse wheel" && MouseOverView())
        DeliverMouse(TPumpEventKind::MouseWheel, TMouseButton::mbLeft, Early, std::stoi(A.Args[0]));
    if (V == "clipboard set")
        H.Clipboard = A.Args[0];
    if ((V == "mouse down" || V == "mouse click") && MouseOverView())
        DeliverMouse(TPumpEventKind::MouseDown, ButtonOf(A.Args[0]), Early);
    if ((V == "mouse up" || V == "mouse click") && MouseOverView()) {
        DeliverMouse(TPumpEventKind::MouseUp, ButtonOf(A.Args[0]), Early);
        if (V == "mouse click")
            DeliverMouse(TPumpEventKind::Click, TMouseButton::mbLeft, Early);
    }
    if (V.starts_with("ui ") || V.starts_with("dialog ")) {
        const bool Ui = V.starts_with("ui ");
        const TPumpEvent E = Ui ? UiEvent(V.substr(3), A.Args[0], A.Args.size() > 1 ? A.Args[1] : "")
                                : UiEvent(V.substr(7), "dialog", A.Args.empty() ? "" : A.Args[0]);
        PumpDeliver(E, Early);
    }
    if (V == "focus lost" && !H.FocusAway) {
        H.FocusAway = true;
        PumpKeys().fill(false); // a window that loses the focus gets no key releases
        PumpRecordKeys(Early);
    } else if (V == "focus back") {
        H.FocusAway = false;
    }
}

void DeliverPass(int Pass, bool Early) {
    while (H.NextAction < H.Pending.size() && H.Pending[H.NextAction].Pass <= Pass)
        Deliver(H.Pending[H.NextAction++], Early);
}

// The virtual clock.
uint32_t Clock() {
    return H.Config.StartTick + H.Elapsed; // unsigned: wraps at 2^32
}

} // namespace

// ---------------------------------------------------------------------------
// Control from orv-sim and the tests
// ---------------------------------------------------------------------------

void HeadlessConfigure(const THeadlessConfig& Config) {
    H = THeadless{};
    H.Config = Config;
    H.Pending = Config.Actions;
    std::stable_sort(H.Pending.begin(), H.Pending.end(),
                     [](const THeadlessAction& A, const THeadlessAction& B) { return A.Pass < B.Pass; });
    for (int I = 0; I < WindowCount; ++I)
        H.Windows[I] = DefaultWindow(static_cast<TWindowId>(I));
    PumpReset();
    PlatformTakeTrace();
    HeadlessResetMusic();
}

int HeadlessPass() {
    return PumpPass();
}

const TBitmap32* HeadlessLastImage() {
    return H.HasImage ? &H.LastImage : nullptr;
}

void HeadlessSetKey(uint16_t VirtualKey, bool Down) {
    TKeyTable& Keys = PumpKeys();
    if (VirtualKey >= Keys.size())
        return;
    // F11 and Alt+Enter switch the display and are no game input, as on a real display.
    if (Down && IsDisplaySwitchKey(VirtualKey, Keys)) {
        PumpDeliver(PumpEvent(TPumpEventKind::DisplaySwitch), H.DeliveringEarly);
        return;
    }
    Keys[VirtualKey] = Down;
    UpdateSidelessKeys(Keys);
    PumpRecordKeys(H.DeliveringEarly);
}

void HeadlessSetPad(const TPadState& Pad) {
    PumpPad() = Pad;
    PumpRecordKeys();
}

// ---------------------------------------------------------------------------
// Application, clock, keys
// ---------------------------------------------------------------------------

bool PlatformInit(std::string& Error) {
    Error.clear();
    return true;
}

void PlatformShutdown() {}

uint32_t RawTick() {
    ++H.TickReads;
    return Clock();
}

uint64_t HeadlessTickReads() {
    return H.TickReads;
}

uint32_t HeadlessClock() {
    return Clock();
}

void RawSleep(uint32_t Ms) {
    H.Elapsed += Ms;
}

uint32_t RawClockSeed() {
    return Clock() ^ H.Config.Seed;
}

void PlatformPassDone(uint32_t, bool) {}

// The input of pass 0 arrives before pass 0 first reads input or pumps.
std::string RawClipboardText() {
    return H.Clipboard;
}

void RawSetClipboardText(std::string_view Text) {
    H.Clipboard = Text;
}

void RawEarlyInput() {
    DeliverPass(0, true);
}

// The pass has ended: the clock moves on, and the run's end is the
// session's (a replay of it ends here too).
void RawPassEnded() {
    H.Elapsed += H.Config.PassMs;
    if (PumpPass() == H.Config.Passes)
        PumpDeliver(PumpEvent(TPumpEventKind::Terminate));
}

// The input of the next pass arrives as the real pump would deliver it.
void RawPumpLive() {
    DeliverPass(PumpPass(), false);
}

void RawPumpReplay() {}

void RawReplayAt(uint32_t) {}

// ---------------------------------------------------------------------------
// Windows, cursor, message boxes
// ---------------------------------------------------------------------------

void WindowCreate(TWindowId Id) {
    WindowDestroy(Id);
    Win(Id) = DefaultWindow(Id);
}

void WindowDestroy(TWindowId Id) {
    Win(Id).Visible = false;
    if (H.Active == static_cast<int>(Id))
        H.Active = NoWindow;
}

void WindowShow(TWindowId Id, bool Visible) {
    Win(Id).Visible = Visible;
    if (Visible)
        Activate(static_cast<int>(Id)); // a form that is shown becomes the active one
    else if (H.Active == static_cast<int>(Id))
        H.Active = NoWindow;
}

bool WindowVisible(TWindowId Id) {
    return Win(Id).Visible;
}

void WindowSetTitle(TWindowId Id, std::string_view Title) {
    Win(Id).Title = Title;
}

void WindowSetPos(TWindowId Id, int X, int Y) {
    Win(Id).X = X;
    Win(Id).Y = Y;
}

void WindowSetClientSize(TWindowId Id, int Width, int Height) {
    Win(Id).Width = Width;
    Win(Id).Height = Height;
}

void WindowCentre(TWindowId Id) {
    TWindowRecord& W = Win(Id);
    W.X = WorkArea.Left + (WorkArea.Right - WorkArea.Left - W.Width) / 2;
    W.Y = WorkArea.Top + (WorkArea.Bottom - WorkArea.Top - W.Height) / 2;
}

void WindowSetBorder(TWindowId Id, TBorderStyle Style) {
    Win(Id).Border = Style;
}

void WindowSetOpacity(TWindowId Id, uint8_t Opacity) {
    Win(Id).Opacity = Opacity;
}

void WindowFocus(TWindowId Id) {
    Activate(static_cast<int>(Id));
}

bool RawWindowActive(TWindowId Id) {
    return !H.FocusAway && H.Active == static_cast<int>(Id);
}

TIntRect DisplayWorkArea() {
    return WorkArea;
}

void WindowShowImage(TWindowId Id, const TBitmap32& Image) {
    if (Id != TWindowId::Main)
        return;
    H.LastImage.Width = Image.Width;
    H.LastImage.Height = Image.Height;
    H.LastImage.Pixels = Image.Pixels;
    H.LastImage.DrawMode = Image.DrawMode;
    H.HasImage = true;
}

// No renderer here: the tool window's widgets are only driven by script.
void* ToolWindowTexture(const TBitmap32&) {
    return nullptr;
}

int PlatformShowCursor(bool Show) {
    H.CursorCount += Show ? 1 : -1;
    return H.CursorCount;
}

// Only the trace has it.
void RawMessageBox(std::string_view, std::string_view, bool) {}

// ---------------------------------------------------------------------------
// Full-screen display
// ---------------------------------------------------------------------------

bool DisplayOpen(int Width, int Height, int BitsPerPixel) {
    (void)BitsPerPixel; // always 32-bit ARGB
    H.DisplayOpen = true;
    H.DisplayWidth = Width;
    H.DisplayHeight = Height;
    Win(TWindowId::Host).Visible = true;
    Activate(static_cast<int>(TWindowId::Host));
    TraceEvent("fullscreen", "entered");
    return true;
}

void DisplayClose() {
    if (!H.DisplayOpen)
        return;
    H.DisplayOpen = false;
    TraceEvent("fullscreen", "left");
}

// The choice is all there is to switch here; it is traced.
void DisplaySwitchWindowed() {
    ChooseFullScreen(!SettingsInForce().FullScreen);
}

int DisplayLargestScale(int Width, int Height) {
    return LargestWholeScale(WorkArea.Right - WorkArea.Left, WorkArea.Bottom - WorkArea.Top, Width, Height);
}

void DisplayScaleChanged() {} // a frame is presented at its own size

void DisplayFill(TIntRect Rect, uint32_t Color) {
    (void)Rect; // the back buffer is overwritten whole by the next present
    (void)Color;
}

void DisplayPresent(const TBitmap32& Frame) {
    if (!H.DisplayOpen)
        return;
    TBitmap32& Out = H.LastImage;
    Out.Width = H.DisplayWidth;
    Out.Height = H.DisplayHeight;
    Out.Pixels.resize(static_cast<size_t>(H.DisplayWidth) * H.DisplayHeight);
    Out.DrawMode = TDrawMode::dmOpaque;
    // Exactly the display's pixels from (0, 0); what the frame does not cover is black.
    for (int Y = 0; Y < H.DisplayHeight; ++Y)
        for (int X = 0; X < H.DisplayWidth; ++X) {
            const bool Inside = X < Frame.Width && Y < Frame.Height;
            Out.Pixels[Y * H.DisplayWidth + X] = 0xFF000000u | (Inside ? Frame.Pixels[Y * Frame.Width + X] : 0u);
        }
    H.HasImage = true;
}
