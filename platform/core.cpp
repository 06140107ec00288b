// The platform's core: the functions every back end shares, defined once,
// with recording and replay around the back end's raw calls.
#include "platform/backend.h"

#include <algorithm>
#include <array>

#include "platform/display.h"
#include "services/settings.h"
#include "services/trace.h"

namespace {

// The game's key table as the pump last left it, and the keys of that table
// that went down since the current pass's pump began, live or replayed.
// Beside them, the physical keys and pad buttons, by input code.
struct TKeyPresses {
    TKeyTable Held{};
    TKeyTable Pressed{};
    std::array<bool, kInputCodes> InputHeld{};
    std::array<bool, kInputCodes> InputPressed{};
};

void NoteKey(TKeyPresses& P, uint16_t Key, bool Down) {
    if (Down && !P.Held[Key])
        P.Pressed[Key] = true;
    P.Held[Key] = Down;
}

// The physical inputs held: the keys, then the pad's buttons by their codes.
std::array<bool, kInputCodes> InputsHeld(const TKeyTable& Physical, const TPadState& Pad) {
    std::array<bool, kInputCodes> Held{};
    std::copy(Physical.begin(), Physical.end(), Held.begin());
    for (uint16_t Code = kKeyCodes; Code < kInputCodes; ++Code)
        Held[Code] = PadButtonHeld(Pad, Code);
    return Held;
}

struct TCore {
    bool Terminated = false;
    TKeyTable Keys{};     // the physical keys held
    TPadState Pad{};      // what the game controllers hold
    TKeyTable GameKeys{}; // a replay's game key table, as recorded
    int Pass = 0;         // passes ended
    bool EarlyDone = false;
    TKeyPresses Presses;
};

TCore Core;
TPlatformHandlers Handlers; // installed by the application; kept across PumpReset

// Delivers a recorded pump event as the pump did: to the handlers, to the
// game's key table, to the display, or as the request to end.
void Deliver(const TPumpEvent& E) {
    const TPlatformHandlers& H = Handlers;
    switch (E.Kind) {
    case TPumpEventKind::Keys:
        for (const TKeyChange& K : E.Keys) {
            // A recording without physical presses: the game key's own code
            // stands in for its key (the same for every unbound key).
            if (!ReplayHasPresses() && K.Down && !Core.Presses.Held[K.Key])
                Core.Presses.InputPressed[K.Key] = true;
            Core.GameKeys[K.Key] = K.Down;
            NoteKey(Core.Presses, K.Key, K.Down);
        }
        break;
    case TPumpEventKind::MouseMove:
        if (H.MouseMove)
            H.MouseMove(H.Ctx, E.X, E.Y);
        break;
    case TPumpEventKind::MouseDown:
        if (H.MouseDown)
            H.MouseDown(H.Ctx, E.Button, E.X, E.Y);
        break;
    case TPumpEventKind::MouseUp:
        if (H.MouseUp)
            H.MouseUp(H.Ctx, E.Button, E.X, E.Y);
        break;
    case TPumpEventKind::Click:
        if (H.Click)
            H.Click(H.Ctx);
        break;
    case TPumpEventKind::MouseWheel:
        if (H.MouseWheel)
            H.MouseWheel(H.Ctx, E.Notches, E.X, E.Y);
        break;
    case TPumpEventKind::MouseLeave:
        if (H.MouseLeave)
            H.MouseLeave(H.Ctx);
        break;
    case TPumpEventKind::Ui:
        if (H.UiAction)
            H.UiAction(H.Ctx, E.Verb, E.Control, E.Value);
        break;
    case TPumpEventKind::DisplaySwitch: DisplaySwitchWindowed(); break;
    case TPumpEventKind::Terminate: PlatformTerminate(); break;
    case TPumpEventKind::Presses:
        for (const TKeyChange& K : E.Keys)
            Core.Presses.InputPressed[K.Key] = true;
        break;
    }
}

// The input that came before the first pass: the recorded session's in a
// replay, the back end's otherwise. Delivered at the first read of input.
void DeliverEarly() {
    if (Core.EarlyDone)
        return;
    Core.EarlyDone = true;
    if (!Replaying()) {
        RawEarlyInput();
        return;
    }
    for (const TPumpEvent& E : ReplayStartEvents())
        Deliver(E);
}

} // namespace

// ---------------------------------------------------------------------------
// What a back end tells the core
// ---------------------------------------------------------------------------

TKeyTable& PumpKeys() {
    return Core.Keys;
}

TPadState& PumpPad() {
    return Core.Pad;
}

void PumpRecordKeys(bool Early) {
    const std::array<bool, kInputCodes> Inputs = InputsHeld(Core.Keys, Core.Pad);
    TPumpEvent Pressed = PumpEvent(TPumpEventKind::Presses);
    for (uint16_t Code = 1; Code < kInputCodes; ++Code) {
        if (Inputs[Code] && !Core.Presses.InputHeld[Code]) {
            Core.Presses.InputPressed[Code] = true;
            Pressed.Keys.push_back({Code, true});
        }
        Core.Presses.InputHeld[Code] = Inputs[Code];
    }
    if (Recording() && !Pressed.Keys.empty())
        RecordEvent(std::move(Pressed), Early);
    TKeyTable GameTable{};
    for (size_t K = 0; K < GameTable.size(); ++K) {
        GameTable[K] = GameKeyHeld(Core.Keys, SettingsInForce().Keys, Core.Pad, static_cast<uint16_t>(K));
        NoteKey(Core.Presses, static_cast<uint16_t>(K), GameTable[K]);
    }
    RecordGameKeys(GameTable, Early);
}

void PumpDeliver(const TPumpEvent& Event, bool Early) {
    RecordEvent(Event, Early);
    Deliver(Event);
}

void PumpDrawToolWindow() {
    if (Handlers.DrawToolWindow)
        Handlers.DrawToolWindow(Handlers.Ctx);
}

int PumpPass() {
    return Core.Pass;
}

void PumpReset() {
    Core = TCore{};
}

// ---------------------------------------------------------------------------
// The platform's functions
// ---------------------------------------------------------------------------

void PlatformSetHandlers(const TPlatformHandlers& NewHandlers) {
    Handlers = NewHandlers;
}

void PlatformTerminate() {
    Core.Terminated = true;
}

bool PlatformTerminated() {
    return Core.Terminated;
}

uint32_t PlatformTick() {
    const uint32_t Tick = TickRead(RawTick());
    if (Replaying())
        RawReplayAt(Tick);
    return Tick;
}

void PlatformSleep(uint32_t Ms) {
    TraceEvent("sleep", Ms);
    RawSleep(Ms);
}

uint32_t PlatformClockSeed() {
    return SeedRead(RawClockSeed());
}

bool PlatformKeyHeld(uint16_t VirtualKey) {
    DeliverEarly();
    if (VirtualKey >= kKeyCodes)
        return false;
    // A replay's key table is the game's table as recorded.
    if (Replaying())
        return Core.GameKeys[VirtualKey];
    return GameKeyHeld(Core.Keys, SettingsInForce().Keys, Core.Pad, VirtualKey);
}

bool PlatformKeyPressed(uint16_t VirtualKey) {
    DeliverEarly();
    return VirtualKey < kKeyCodes && Core.Presses.Pressed[VirtualKey];
}

bool PlatformInputPressed(uint16_t Code) {
    DeliverEarly();
    return Code < kInputCodes && Core.Presses.InputPressed[Code];
}

bool WindowActive(TWindowId Id) {
    DeliverEarly();
    return FocusRead(RawWindowActive(Id));
}

void PlatformMessageBox(std::string_view Caption, std::string_view Text) {
    TraceEvent("msgbox", {{"caption", Caption}, {"text", Text}});
    RawMessageBox(Caption, Text, !Replaying());
}

void PlatformUiAction(std::string_view Verb, std::string_view Control, std::string_view Value) {
    PumpDeliver(UiEvent(Verb, Control, Value));
}

std::string PlatformClipboardText() {
    // A replay never looks at the live desktop's clipboard.
    return ClipboardRead(Replaying() ? std::string() : RawClipboardText());
}

void PlatformSetClipboardText(std::string_view Text) {
    if (!Replaying())
        RawSetClipboardText(Text);
}

void PlatformProcessMessages() {
    DeliverEarly();
    // The pass-end handler is the pump's too: a test's controller input arrives there.
    Core.Presses.Pressed.fill(false);
    Core.Presses.InputPressed.fill(false);
    const uint32_t Tick = PlatformTick();
    if (Handlers.PassEnd)
        Handlers.PassEnd(Handlers.Ctx, Core.Pass, Tick);
    ++Core.Pass;
    RawPassEnded();
    if (Replaying()) {
        for (const TPumpEvent& E : ReplayPumpEvents())
            Deliver(E);
        RawPumpReplay();
        if (!ReplayPassEnd())
            PlatformTerminate();
    } else {
        RawPumpLive();
    }
    RecordPassEnd();
}
