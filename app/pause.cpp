// Pause: P (or a game controller's Start) stops play where it stands and
// shows "Paused" over the frame until pressed again. A paused pass neither
// polls the timers nor reads the player keys, so the level's time stands
// still, as it does while the game's window is not active.
#include "app/shell.h"
#include "platform/platform.h"

namespace {

constexpr std::string_view kPausedText = "Paused";
constexpr int32_t kPausedFontSize = 20; // pt
constexpr int32_t kBoxWidth = 180, kBoxHeight = 56; // view px, centred
constexpr TColor32 kBoxColor = 0xFF1E2A44;
constexpr TColor32 kBoxEdge = 0xFFFFFFFF;
constexpr int32_t kTextAALevel = 4;

} // namespace

bool UpdatePause(TShell& Shell, int32_t Mode) {
    // Only a press in this pass's input counts, so that the Start that chose
    // New Game does not pause the game it starts.
    const bool Pressed = KeyPressed(VK_P) || KeyPressed(VK_PAUSE);
    if (Mode != gmPlaying || Shell.ModeSetupPending) {
        Shell.Paused = false;
        return false;
    }
    if (Pressed) {
        Shell.Paused = !Shell.Paused;
        TraceEvent("pause", Shell.Paused ? "on" : "off");
    }
    return Shell.Paused;
}

void DrawPaused(TBitmap32& Frame) {
    static const std::shared_ptr<TFont> Font = MakeFont(kShellFontName, kPausedFontSize, fsBold, kMonospaceFamily);
    const int32_t Left = (kViewWidth - kBoxWidth) / 2, Top = (kViewHeight - kBoxHeight) / 2;
    FillRect(Frame, Left, Top, Left + kBoxWidth, Top + kBoxHeight, kBoxEdge);
    FillRect(Frame, Left + 2, Top + 2, Left + kBoxWidth - 2, Top + kBoxHeight - 2, kBoxColor);
    const std::shared_ptr<TFont> FrameFont = Frame.Font;
    Frame.Font = Font;
    if (Font->Face)
        RenderText(Frame, Left + (kBoxWidth - TextWidth(*Font, kPausedText)) / 2,
                   Top + (kBoxHeight - TextHeight(*Font)) / 2, kPausedText, kOpaqueWhite, kTextAALevel);
    Frame.Font = FrameFont;
}
