// A session's program: the window system, the three windows, the pictures,
// the handlers, then the frame loop. Every program reaches it through
// RunSession; they differ only in the back end they link.
#include <cstdio>

#include "app/shell.h"
#include "platform/platform.h"

namespace {

constexpr std::string_view kTitle = "Orv";
constexpr std::string_view kImageFontName = "Sans"; // the image control's own font

// What the platform handlers need: the program state and the pass-end hook.
struct THandlerCtx {
    TfOrv* App;
    TPassEndHook PassEnd;
};

TfOrv& AppOf(void* Ctx) {
    return *static_cast<THandlerCtx*>(Ctx)->App;
}

// The program, given input that may change the editor's view.
TfOrv& InputTo(void* Ctx) {
    TfOrv& App = AppOf(Ctx);
    StirView(App.Loop);
    return App;
}

void InstallHandlers(THandlerCtx& Ctx) {
    TPlatformHandlers H;
    H.Ctx = &Ctx;
    H.MouseMove = [](void* C, int X, int Y) {
        TfOrv& App = InputTo(C);
        Image32MouseMove(App.Game, App.Editor, App.Selector, X, Y);
    };
    H.MouseDown = [](void* C, TMouseButton Button, int X, int Y) {
        TfOrv& App = InputTo(C);
        Image32MouseDown(App.Game, App.Editor, App.Selector, Button, X, Y);
    };
    H.MouseUp = [](void* C, TMouseButton Button, int X, int Y) {
        TfOrv& App = InputTo(C);
        Image32MouseUp(App.Game, App.Editor, App.Selector, Button, X, Y);
    };
    H.MouseLeave = [](void* C) { Image32MouseLeave(AppOf(C).Editor); };
    H.Click = [](void* C) {
        TfOrv& App = InputTo(C);
        Image32Click(App.Game, App.Editor, App.Selector);
    };
    H.MouseWheel = [](void* C, int Notches, int X, int Y) {
        TfOrv& App = InputTo(C);
        Image32MouseWheel(App.Game, App.Editor, Notches, X, Y);
    };
    // The widgets act through UiAction below, which stirs the view.
    H.DrawToolWindow = [](void* C) {
        TfOrv& App = AppOf(C);
        DrawSelectorWindow(App.Editor, App.Selector);
    };
    H.UiAction = [](void* C, std::string_view Verb, std::string_view Control, std::string_view Value) {
        TfOrv& App = InputTo(C);
        SelectorUiAction(App.Game, App.Editor, App.Selector, Verb, Control, Value);
    };
    H.PassEnd = [](void* C, int Pass, uint32_t Tick) {
        auto& Ctx = *static_cast<THandlerCtx*>(C);
        Ctx.PassEnd(*Ctx.App, Pass, Tick);
    };
    PlatformSetHandlers(H);
}

// The main form's creation: a 640 x 480 client area, centred, single border;
// the image control fills it.
void FormCreate(TfOrv& App) {
    WindowSetTitle(TWindowId::Main, kTitle);
    WindowSetBorder(TWindowId::Main, TBorderStyle::bsSingle);
    WindowSetClientSize(TWindowId::Main, kViewWidth, kViewHeight);
    WindowCentre(TWindowId::Main);
    SetSize(App.Image32.Bitmap, kViewWidth, kViewHeight);
    App.Image32.Bitmap.Font = MakeFont(kImageFontName, kShellFontSize, fsNone);
}

} // namespace

int RunOrv(TfOrv& App, const std::vector<std::string>& Args, TPassEndHook PassEnd) {
    std::string Error;
    if (!PlatformInit(Error)) {
        std::fprintf(stderr, "orv: %s\n", Error.c_str());
        return 1;
    }
    App.Args = Args;
    WindowCreate(TWindowId::Main);
    WindowCreate(TWindowId::Selector);
    WindowCreate(TWindowId::Host);
    FormCreate(App);
    if (!LoadImageLists(App.Images, Error)) {
        ShowErrorBox(Error);
        PlatformShutdown();
        return 1;
    }
    LoadSoundEffects(App.Output.Effects);
    App.Output.Effects.Volume = SettingsInForce().EffectsVolume;
    RemoveStaleTempFiles(kLevelDir);                              // what saves killed last time left behind
    FillPatternGrid(App.Game.Patterns, App.Editor, App.Selector); // the tool window's creation reads the catalogue
    SetUpAutosave(App.Editor);
    App.Editor.MeasureJumpGap = [&App] { return RunningJumpGap(App.Images); };

    THandlerCtx Ctx{&App, std::move(PassEnd)};
    InstallHandlers(Ctx);
    WindowShow(TWindowId::Main, true); // the application shows its main form
    GameLoop(App);
    // Changes the last pump delivered, after the last pass.
    if (!App.TestPlay.On)
        FinishAutosave(App.Game, App.Editor, App.Selector);

    PlatformSetHandlers(TPlatformHandlers{});
    FreeSoundEffects(App.Output.Effects);
    App.Output = TOutput{};
    PlatformShutdown();
    return 0;
}
