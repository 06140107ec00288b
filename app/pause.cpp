// Pause: P (or a game controller's Start) stops play where it stands and
// shows the pause menu over the dimmed frame: Resume, Options (volumes,
// window or full screen, scale) and Controls (the moves' keys), and Quit. A
// paused pass neither polls the timers nor reads the player keys, so the
// level's time stands still, as it does while the game's window is not
// active. The menu reads the physical keys and pad buttons as pressed, so a
// binding never takes its keys away.
#include <algorithm>

#include "app/shell.h"
#include "platform/platform.h"

namespace {

enum : int32_t { kPageMain, kPageOptions, kPageControls };
enum : int32_t { kResume, kOptions, kControls, kQuit };                          // main page rows
enum : int32_t { kMusicRow, kEffectsRow, kDisplayRow, kScaleRow, kOptionsBack }; // options rows
enum : int32_t { kMoveRows = 4, kDefaultsRow = kMoveRows, kControlsBack };       // controls rows

constexpr const char* kPageNames[] = {"main", "options", "controls"};
constexpr const char* kPageTitles[] = {"Paused", "Options", "Controls"};
constexpr const char* kMoveNames[kMoveRows] = {"Left", "Right", "Jump", "Run and throw"};

constexpr int32_t kVolumeSteps = 10;                                     // the menu's 0..10, tenths of kMaxVolume
constexpr size_t kBoardPic = 0;                                          // GUIBits: the HUD's wooden panel
constexpr int32_t kBoardWidth = 560, kBoardHeight = 30, kBoardStep = 36; // view px
constexpr int32_t kTitleY = 70, kFirstBoardY = 120;
constexpr int32_t kTitleFontSize = 22, kRowFontSize = 13, kNoteFontSize = 10; // pt
constexpr TColor32 kRowColor = 0xFF3A2410;                                    // dark brown on the wood
constexpr TColor32 kHighlightColor = 0xFFC00000;                              // the HUD's red, darker on the wood
constexpr TColor32 kHighlightEdge = 0xFFFFE080;
constexpr int32_t kTextAALevel = 4;

// A move's keys, or its pad buttons, in TKeyBindings; moves in the Controls
// page's order.
std::vector<uint16_t>& MoveKeys(TKeyBindings& K, int32_t Move, bool Pad) {
    std::vector<uint16_t>* Keys[kMoveRows] = {&K.Left, &K.Right, &K.Jump, &K.Run};
    std::vector<uint16_t>* Buttons[kMoveRows] = {&K.PadLeft, &K.PadRight, &K.PadJump, &K.PadRun};
    return *(Pad ? Buttons : Keys)[Move];
}

int32_t RowCount(int32_t Page) {
    return Page == kPageMain ? kQuit + 1 : Page == kPageOptions ? kOptionsBack + 1 : kControlsBack + 1;
}

int32_t VolumeStep(int Percent) {
    return (Percent * kVolumeSteps + kMaxVolume / 2) / kMaxVolume;
}

std::string ScaleName(TScale Scale) {
    return Scale.Fit ? "fit, smooth" : Scale.Factor <= 0 ? "auto (largest)" : std::to_string(Scale.Factor) + "x";
}

// The text of each row of the open page, as shown.
std::vector<std::string> RowTexts(const TPauseMenu& M) {
    const TSettings& S = SettingsInForce();
    switch (M.Page) {
    case kPageOptions:
        return {"Music volume: " + std::to_string(VolumeStep(S.MusicVolume)),
                "Effects volume: " + std::to_string(VolumeStep(S.EffectsVolume)),
                std::string("Display: ") + (S.FullScreen ? "full screen" : "window"), "Scale: " + ScaleName(S.Scale),
                "Back"};
    case kPageControls: {
        std::vector<std::string> Rows;
        TKeyBindings Keys = S.Keys;
        for (int32_t Move = 0; Move < kMoveRows; ++Move)
            Rows.push_back(std::string(kMoveNames[Move]) + ": " +
                           (M.Waiting && M.Row == Move ? std::string("press a key or button (Backspace: keep)")
                                                       : KeyListText(MoveKeys(Keys, Move, false)) + " / pad " +
                                                             KeyListText(MoveKeys(Keys, Move, true))));
        Rows.push_back("Defaults");
        Rows.push_back("Back");
        return Rows;
    }
    default: return {"Resume", "Options", "Controls", "Quit"};
    }
}

bool Pressed(std::initializer_list<uint16_t> Codes) {
    return std::any_of(Codes.begin(), Codes.end(), [](uint16_t C) { return PlatformInputPressed(C); });
}

// Binds Key (or a pad button) to Move in place of its keys (its buttons); a
// move that had it takes Move's in its place.
void Bind(TKeyBindings& K, int32_t Move, uint16_t Key) {
    const bool Pad = Key >= kKeyCodes;
    const std::vector<uint16_t> Old = MoveKeys(K, Move, Pad);
    for (int32_t Other = 0; Other < kMoveRows; ++Other) {
        std::vector<uint16_t>& Keys = MoveKeys(K, Other, Pad);
        const auto At = std::find(Keys.begin(), Keys.end(), Key);
        if (Other == Move || At == Keys.end())
            continue;
        Keys.erase(At);
        for (uint16_t O : Old)
            if (std::find(Keys.begin(), Keys.end(), O) == Keys.end())
                Keys.push_back(O);
    }
    MoveKeys(K, Move, Pad) = {Key};
}

void ChangeKeys(TfOrv& App, const std::function<void(TKeyBindings&)>& Change) {
    ChangeSettings([&](TSettings& S) { Change(S.Keys); });
    App.Shell.Pause.KeysChanged = true;
}

// Waiting for the key that binds the highlighted move: the first key or pad
// button pressed that the settings file can name and that has no role of its
// own.
void TakeBinding(TfOrv& App) {
    TPauseMenu& M = App.Shell.Pause;
    if (PlatformInputPressed(VK_BACK)) {
        M.Waiting = false;
        return;
    }
    for (uint16_t Code = 1; Code < kInputCodes; ++Code) {
        if (!PlatformInputPressed(Code) || KeyName(Code).empty() || KeyReserved(Code))
            continue;
        ChangeKeys(App, [&](TKeyBindings& K) { Bind(K, M.Row, Code); });
        M.Waiting = false;
        PlaySoundEffect(App.Output.Effects, TSoundEffect::MenuChoice);
        TraceEvent("bind", {{"move", kMoveNames[M.Row]}, {"key", KeyName(Code)}});
        return;
    }
}

void ChangeVolume(TfOrv& App, bool Music, int32_t By) {
    ChangeSettings([&](TSettings& S) {
        int& V = Music ? S.MusicVolume : S.EffectsVolume;
        V = std::clamp(VolumeStep(V) + By, 0, kVolumeSteps) * kMaxVolume / kVolumeSteps;
    });
    App.Output.Effects.Volume = SettingsInForce().EffectsVolume;
    MusicVolumeChanged();
}

// The scales offered: each whole scale that fits the display, then auto
// (the largest, wherever the window goes), where fit also stands.
void ChangeScale(int32_t By) {
    const int Largest = DisplayLargestScale(kViewWidth, kViewHeight);
    const TScale Now = SettingsInForce().Scale;
    const int At = Now.Fit || Now.Factor <= 0 ? Largest + 1 : std::min(Now.Factor, Largest);
    const int Next = std::clamp(At + By, 1, Largest + 1);
    if (Next == At)
        return;
    ChangeSettings([&](TSettings& S) { S.Scale = Next > Largest ? TScale{} : TScale{false, Next}; });
    DisplayScaleChanged();
}

// Left or Right on the options page.
void ChangeOption(TfOrv& App, int32_t Row, int32_t By) {
    switch (Row) {
    case kMusicRow:
    case kEffectsRow: ChangeVolume(App, Row == kMusicRow, By); break;
    case kDisplayRow: DisplaySwitchWindowed(); break;
    case kScaleRow: ChangeScale(By); break;
    default: return;
    }
    PlaySoundEffect(App.Output.Effects, TSoundEffect::MenuMove); // heard at the volume now in force
}

void OpenPage(TPauseMenu& M, int32_t Page, int32_t Row) {
    M.Page = Page;
    M.Row = Row;
}

void Close(TfOrv& App) {
    TShell& S = App.Shell;
    S.Paused = false;
    S.Pause.Waiting = false;
    TraceEvent("pause", "off");
    if (S.Pause.KeysChanged && App.Game.BackdropLayer)
        PaintPlayBackdrop(App); // the credit line names the new keys
    S.Pause.KeysChanged = false;
}

void Choose(TfOrv& App) {
    TPauseMenu& M = App.Shell.Pause;
    PlaySoundEffect(App.Output.Effects, TSoundEffect::MenuChoice);
    if (M.Page == kPageMain) {
        switch (M.Row) {
        case kResume: Close(App); break;
        case kOptions: OpenPage(M, kPageOptions, 0); break;
        case kControls: OpenPage(M, kPageControls, 0); break;
        case kQuit: PlatformTerminate(); break; // as ESC: the program ends after this pass
        }
    } else if (M.Page == kPageOptions) {
        if (M.Row == kOptionsBack)
            OpenPage(M, kPageMain, kOptions);
        else
            ChangeOption(App, M.Row, +1);
    } else if (M.Row < kMoveRows) {
        M.Waiting = true;
    } else if (M.Row == kDefaultsRow) {
        ChangeKeys(App, [](TKeyBindings& K) { K = TKeyBindings{}; });
    } else {
        OpenPage(M, kPageMain, kControls);
    }
}

// One pass of the open menu's keys.
void MenuKeys(TfOrv& App) {
    TPauseMenu& M = App.Shell.Pause;
    if (M.Waiting) {
        TakeBinding(App);
        return;
    }
    const int32_t Before = M.Row;
    if (Pressed({VK_UP, kPadUp}))
        M.Row = std::max(M.Row - 1, 0);
    if (Pressed({VK_DOWN, kPadDown}))
        M.Row = std::min(M.Row + 1, RowCount(M.Page) - 1);
    if (M.Row != Before)
        PlaySoundEffect(App.Output.Effects, TSoundEffect::MenuMove);
    if (M.Page == kPageOptions && Pressed({VK_LEFT, kPadLeft}))
        ChangeOption(App, M.Row, -1);
    if (M.Page == kPageOptions && Pressed({VK_RIGHT, kPadRight}))
        ChangeOption(App, M.Row, +1);
    if (Pressed({VK_RETURN, kPadSouth}))
        Choose(App);
    else if (Pressed({VK_P, VK_PAUSE, kPadStart, VK_BACK, kPadEast}))
        M.Page == kPageMain ? Close(App) : OpenPage(M, kPageMain, M.Page == kPageOptions ? kOptions : kControls);
}

// The frame of the moment, darkened to half.
void KeepDimmed(const TBitmap32& Frame, TBitmap32& Still) {
    Assign(Still, Frame);
    for (TColor32& P : Still.Pixels)
        P = 0xFF000000 | ((P >> 1) & 0x7F7F7F);
}

// A board of the HUD's wood, Width x Height at (X, Y), nearest neighbour.
void DrawBoard(const TBitmap32& Wood, TBitmap32& Frame, int32_t X, int32_t Y, int32_t Width, int32_t Height) {
    for (int32_t DY = 0; DY < Height; ++DY)
        for (int32_t DX = 0; DX < Width; ++DX) {
            const TColor32 C = PixelAt(Wood, DX * Wood.Width / Width, DY * Wood.Height / Height);
            TColor32& Dst = Frame.Pixels[static_cast<size_t>(Y + DY) * Frame.Width + X + DX];
            Dst = BlendColor(C, Dst, static_cast<uint8_t>(C >> 24));
        }
}

void DrawCentred(TBitmap32& Frame, const std::shared_ptr<TFont>& Font, int32_t Y, const std::string& Text,
                 TColor32 Color) {
    if (!Font->Face)
        return;
    Frame.Font = Font;
    RenderText(Frame, (kViewWidth - TextWidth(*Font, Text)) / 2, Y, Text, Color, kTextAALevel);
}

} // namespace

bool UpdatePause(TfOrv& App) {
    TShell& S = App.Shell;
    if (App.Game.Mode != gmPlaying || S.ModeSetupPending) {
        S.Paused = false;
        return false;
    }
    if (S.Paused) {
        MenuKeys(App);
        return S.Paused;
    }
    // Only a press in this pass's input counts, so that the Start that chose
    // New Game does not pause the game it starts.
    if (KeyPressed(VK_P) || KeyPressed(VK_PAUSE)) {
        S.Paused = true;
        S.Pause = TPauseMenu{};
        KeepDimmed(App.Loop.FrameLayer->Bitmap, S.Pause.Still);
        TraceEvent("pause", "on");
    }
    return S.Paused;
}

void DrawPauseMenu(const TfOrv& App, const TImageLists& Images, TBitmap32& Frame) {
    static const std::shared_ptr<TFont> TitleFont = MakeFont(kShellFontName, kTitleFontSize, fsBold, kMonospaceFamily);
    static const std::shared_ptr<TFont> RowFont = MakeFont(kShellFontName, kRowFontSize, fsBold, kMonospaceFamily);
    static const std::shared_ptr<TFont> NoteFont = MakeFont(kShellFontName, kNoteFontSize, fsNone, kMonospaceFamily);
    const TPauseMenu& M = App.Shell.Pause;
    const std::shared_ptr<TFont> FrameFont = Frame.Font;
    Assign(Frame, M.Still);
    DrawCentred(Frame, TitleFont, kTitleY, kPageTitles[M.Page], kOpaqueWhite);
    const TBitmap32& Wood = Images.GUIBits.Bitmaps.at(kBoardPic);
    const std::vector<std::string> Rows = RowTexts(M);
    const int32_t X = (kViewWidth - kBoardWidth) / 2;
    for (size_t I = 0; I < Rows.size(); ++I) {
        const int32_t Y = kFirstBoardY + static_cast<int32_t>(I) * kBoardStep;
        const bool Lit = static_cast<int32_t>(I) == M.Row;
        if (Lit)
            FillRect(Frame, X - 3, Y - 3, X + kBoardWidth + 3, Y + kBoardHeight + 3, kHighlightEdge);
        DrawBoard(Wood, Frame, X, Y, kBoardWidth, kBoardHeight);
        DrawCentred(Frame, RowFont, Y + (kBoardHeight - TextHeight(*RowFont)) / 2, Rows[I],
                    Lit ? kHighlightColor : kRowColor);
    }
    const int32_t NoteY = kFirstBoardY + RowCount(M.Page) * kBoardStep + 8;
    if (M.Page != kPageMain && !SettingsKept())
        DrawCentred(Frame, NoteFont, NoteY, "Changes hold for this run only: the settings file is not written",
                    kOpaqueWhite);
    else if (M.Page == kPageOptions)
        DrawCentred(Frame, NoteFont, NoteY, "Left / Right change the highlighted value", kOpaqueWhite);
    Frame.Font = FrameFont;
}

void TracePauseMenu(TJsonWriter& J, const TShell& Shell) {
    if (!Shell.Paused)
        return;
    const TPauseMenu& M = Shell.Pause;
    J.Key("pauseMenu").BeginObject();
    J.Key("page").Str(kPageNames[M.Page]).Key("row").Int(M.Row).Key("waiting").Bool(M.Waiting);
    J.Key("rows").BeginArray();
    for (const std::string& Row : RowTexts(M))
        J.Str(Row);
    J.EndArray().EndObject();
}
