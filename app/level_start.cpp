// Starting play: a new game, the level (re)start block of a game step, and
// the start-up backdrop.
#include <algorithm>
#include <cctype>

#include "app/shell.h"
#include "platform/platform.h"

#include <cerrno>
#include <cstdio>

namespace {

constexpr std::string_view kCreditLine1 = "Orv - a platform adventure";
constexpr int32_t kCreditLineStep = 10; // px between the two credit lines
constexpr int32_t kCreditAALevel = 4;

// The sky gradient behind every backdrop, top and bottom colours.
constexpr int32_t kSkyTopR = 47, kSkyTopG = 102, kSkyTopB = 174;
constexpr int32_t kSkyBottomR = 105, kSkyBottomG = 164, kSkyBottomB = 226;

void DrawCredits(TBitmap32& Bmp) {
    RenderText(Bmp, 0, 0, kCreditLine1, kOpaqueWhite, kCreditAALevel);
    RenderText(Bmp, 0, kCreditLineStep, CreditKeysLine(SettingsInForce().Keys), kOpaqueWhite, kCreditAALevel);
}

// A key's name as the credit line writes it: "SPACE", "J"; both Ctrl keys
// are "CTRL" together.
std::string CreditKeyName(uint16_t Key) {
    std::string Name(KeyName(Key));
    for (char& C : Name)
        C = static_cast<char>(std::toupper(static_cast<unsigned char>(C)));
    return Name;
}

std::string CreditKeys(const std::vector<uint16_t>& Keys) {
    const auto Has = [&](uint16_t K) { return std::find(Keys.begin(), Keys.end(), K) != Keys.end(); };
    const bool BothCtrl = Has(VK_LCONTROL) && Has(VK_RCONTROL);
    std::string Out;
    for (uint16_t K : Keys) {
        if (BothCtrl && K == VK_RCONTROL)
            continue;
        Out += (Out.empty() ? "" : "/") + (BothCtrl && K == VK_LCONTROL ? std::string("CTRL") : CreditKeyName(K));
    }
    return Out;
}

} // namespace

std::string CreditKeysLine(const TKeyBindings& Keys) {
    const bool Arrows = Keys.Left == std::vector<uint16_t>{VK_LEFT} && Keys.Right == std::vector<uint16_t>{VK_RIGHT};
    const std::string Run = Arrows ? "Arrows" : CreditKeys(Keys.Left) + " and " + CreditKeys(Keys.Right);
    return Run + " run, " + CreditKeys(Keys.Jump) + " jumps, " + CreditKeys(Keys.Run) + " dash and throw, ESC quits";
}

void PaintPlayBackdrop(TfOrv& App) {
    TBitmapLayer& Backdrop = *App.Game.BackdropLayer;
    FillSky(App.Game, Backdrop);
    CopyPicture(App.Images.Image1, Backdrop.Bitmap);
    Backdrop.Bitmap.Font = MakeFont(kShellFontName, kShellFontSize, fsBold);
    DrawCredits(Backdrop.Bitmap);
}

void FillSky(const TGame& Game, TBitmapLayer& Layer) {
    FillGradient(kSkyTopR, kSkyTopG, kSkyTopB, kSkyBottomR, kSkyBottomG, kSkyBottomB, Game.ScreenWidth,
                 Game.ScreenHeight, Layer);
}

void HideEditor(TfOrv& App) {
    WindowShow(TWindowId::Main, false);
    if (App.Selector.PreviewLayer)
        App.Selector.PreviewLayer->Visible = false;
    if (App.Editor.GridLayer)
        App.Editor.GridLayer->Visible = false;
    App.Selector.Visible = false;
    WindowShow(TWindowId::Selector, false);
}

void PlayLevelMusic(TfOrv& App) {
    // The old player goes first, so that its music has stopped. A music name
    // that names nothing or leads out of the data folder leaves the level
    // silent, as a missing music file does; the terminal is told why.
    App.Output.Music.reset();
    App.Output.Music = std::make_unique<TSound>();
    TSound& Music = *App.Output.Music;
    Music.InitGraph();
    Music.Stop();
    std::string Path, Error;
    if (!EntryMusicPath(App.Game, Path, Error)) {
        std::fprintf(stderr, "%s: %s The level plays without music.\n", program_invocation_short_name, Error.c_str());
        return;
    }
    if (!FileReadable(Path, kMaxMusicBytes, Error))
        std::fprintf(stderr, "%s: %s; the level plays without music.\n", program_invocation_short_name, Error.c_str());
    Music.Load(Path);
    Music.Play();
}

void StartGame(TfOrv& App) {
    TGame& G = App.Game;
    App.Shell.ModeSetupPending = true;
    HideEditor(App);
    G.Mode = gmPlaying;
    G.Numbers.Lives = kStartLives;
    G.Numbers.Spirits = 0;
    G.Numbers.Time = CurrentEntry(G).TimeLimit;
    StartTimer(App.Shell.TimeTimer, kTimeTickMs);
    G.LevelXPos = 0;
    TraceEvent("game", "new");
    PlayLevelMusic(App);
}

bool RestartLevel(TfOrv& App) {
    TGame& G = App.Game;
    std::string Path, Error;
    if (App.TestPlay.On) {
        LoadTestLevel(App); // the editor's objects: the level file is not read
    } else if (const bool NamesSafe = EntryLevelPath(G, Path, Error);
               !NamesSafe || !LoadLevel(G, App.Editor, App.Selector, Path)) {
        if (!NamesSafe)
            ShowErrorBox(Error);
        // The error box has said why; an empty or half-read level is not played.
        TraceEvent("level", {{"file", Path}, {"loaded", false}});
        G.Mode = gmMenu;
        App.Shell.ModeSetupPending = true;
        return false;
    } else {
        TraceEvent("level", {{"file", Path}, {"loaded", true}});
    }
    StartTimer(App.Play.FireTimer, kFireIntervalMs);
    StartPlay(G, App.Images, App.Play);
    G.Player.X = App.Shell.PlayerStartX;
    G.Player.Y = 0.0;
    if (!App.Output.Presenter || !App.Output.Presenter->Active) {
        EnterFullScreen(App.Output, G);
        if (App.TestPlay.On)
            PlayLevelMusic(App); // a test plays to the level's music, not the title's
    }

    PaintPlayBackdrop(App);
    // The HUD and the overlay are console text: a monospaced face stands in
    // for the console face where that is not installed.
    App.Loop.FrameLayer->Bitmap.Font = MakeFont(kShellFontName, kShellFontSize, fsNone, kMonospaceFamily);

    if (App.TestPlay.On)
        DropTestPlayer(App);
    PlaceObjectLayers(G);
    App.Shell.ModeSetupPending = false;
    return true;
}

void PrepareBackdrop(TGame& G) {
    TBitmap32& View = G.Image->Bitmap;
    SetSize(View, kViewWidth, kViewHeight);
    FillRect(View, 0, 0, G.ScreenWidth, G.ScreenHeight,
             ColorOf(TColorRec{double(kSkyTopR), double(kSkyTopG), double(kSkyTopB), 0.0}));

    // A new backdrop layer each time, on top; the old one would only lie hidden
    // beneath it, so it goes.
    if (G.BackdropLayer)
        DestroyLayer(G.BackdropLayer);
    G.BackdropLayer = nullptr;
    CreateOverlayLayer(*G.Image, G.BackdropLayer);

    // The sky is painted into the control's own bitmap, through a layer that
    // borrows it for the moment.
    TBitmapLayer Canvas;
    std::swap(Canvas.Bitmap, View);
    FillSky(G, Canvas);
    std::swap(Canvas.Bitmap, View);

    G.BackdropLayer->Bitmap.Font = MakeFont(kShellFontName, kShellFontSize, fsBold);
    DrawCredits(View);
    Assign(G.BackdropLayer->Bitmap, View);
    BuildLevel(G);
}
