// The frame loop: its one-time set-up and one pass per frame, dispatching
// to the mode in force.
#include <algorithm>
#include <iterator>

#include "app/shell.h"
#include "platform/platform.h"

namespace {

constexpr uint32_t kFPSSampleMs = 1000;
constexpr int32_t kViewComposePasses = 2; // the pass of a change and the next

// The sound of each play cue, in TPlayCue's order.
constexpr TSoundEffect kCueSounds[] = {
    TSoundEffect::Jump,     TSoundEffect::Stomp,        TSoundEffect::Bump,      TSoundEffect::BrickBreak,
    TSoundEffect::ItemRise, TSoundEffect::Spirit,       TSoundEffect::Grow,      TSoundEffect::FirePower,
    TSoundEffect::FireBall, TSoundEffect::FireBallWall, TSoundEffect::ExtraLife, TSoundEffect::Death,
};
static_assert(std::size(kCueSounds) == kPlayCueCount);

// The one-time set-up. False when the program is ending (no level list).
bool SetUp(TfOrv& App) {
    TGame& G = App.Game;
    App.Shell.ModeSetupPending = true;
    App.Loop.FrameCount = 0;
    G.Numbers.CurrentLevel = 1;
    if (!G.LevelObjects.List)
        G.LevelObjects = NewObjectList();
    if (!G.Objects.List)
        G.Objects = NewObjectList();

    if (!ReadLevelList(G))
        return false;

    if (WantsEditor(App.Args)) {
        G.Mode = gmEditing;
    } else {
        G.Mode = gmMenu;
        G.LevelXPos = 0;
    }
    SetUpPlayView(G, App.Image32, &App.Images.Tiles);
    CreateOverlayLayer(App.Image32, App.Loop.FrameLayer);
    PrepareBackdrop(G);

    StartTimer(G.FrameTimer, static_cast<uint32_t>(G.FT));
    StartTimer(App.Loop.FPSTimer, kFPSSampleMs);

    // A level that is refused or does not load has been reported; the menu
    // (or the editor, with nothing loaded that Save could replace) still comes up.
    std::string Path, Error;
    if (EntryLevelPath(G, Path, Error))
        LoadLevel(G, App.Editor, App.Selector, Path);
    else
        ShowErrorBox(Error);
    G.Objects = G.LevelObjects;
    return true;
}

// What play did on this pass is heard. An enemy's touch then holds the whole
// game still for its pause, with the death sounding.
void HearPlay(TfOrv& App) {
    TPlayState& Play = App.Play;
    for (size_t I = 0; I < kPlayCueCount; ++I)
        if (Play.Cues.test(I))
            PlaySoundEffect(App.Output.Effects, kCueSounds[I]);
    if (Play.PauseMs > 0) {
        PlatformSleep(Play.PauseMs);
        Play.PauseMs = 0;
    }
}

// The playing mode's work in one pass.
void PlayPass(TfOrv& App) {
    TGame& G = App.Game;
    TLoopState& L = App.Loop;
    if (TimerDue(G.FrameTimer) != -1) {
        L.StepRan = true;
        if (TimerDue(L.FPSTimer) != -1) {
            L.FPS = L.FrameCount;
            L.FrameCount = 0;
        }
        if (TimerDue(App.Shell.TimeTimer) != -1)
            G.Numbers.Time = AddSaturated(G.Numbers.Time, -1); // a time limit of -2147483648 stays there
        if (App.Shell.ModeSetupPending && !RestartLevel(App))
            return; // back to the title menu on the next pass
        RunGameStep(G, App.Images, App.Play);
    }
    HearPlay(App); // the jump comes from the keys, so on passes without a step too
    TBitmap32& Frame = L.FrameLayer->Bitmap;
    DrawPlayView(G, App.Images, App.Play, Frame);
    if (App.Shell.DevKeysEnabled)
        DrawDevOverlay(App, Frame);
    DrawHud(G, App.Images, Frame);
    PresentFrame(App.Output, Frame);
    MusicLoopCheck(App.Output);
    L.FrameCount = AddSaturated(L.FrameCount, 1);
}

// A pass of paused play: the pause menu over the still frame, and the music
// goes on; nothing of the game moves and no timer is polled.
void PausedPass(TfOrv& App) {
    TBitmap32& Frame = App.Loop.FrameLayer->Bitmap;
    DrawPauseMenu(App, App.Images, Frame);
    PresentFrame(App.Output, Frame);
    MusicLoopCheck(App.Output);
}

// The editing mode's work in one pass: on entry the windowed level view with
// the tool window beside it, after that the editor pass.
void EditingPass(TfOrv& App) {
    TGame& G = App.Game;
    if (!App.Shell.ModeSetupPending) {
        if (HandleEditorKeys(G, App.Editor, App.Selector))
            StirView(App.Loop);
        EditorPass(G, App.Images, App.Editor, App.Selector, App.Loop.FrameLayer->Bitmap);
        FlushAutosave(G, App.Editor, App.Selector);
        return;
    }
    G.Objects = G.LevelObjects;
    LeaveFullScreen(App.Output);
    App.Shell.ModeSetupPending = false;
    PrepareBackdrop(G);
    App.Editor.Drawn.Valid = false; // a new backdrop layer, the frame drawn over by other modes
    ShowEditorWindows(App.Selector);
    ReadLevelsPanel(G, App.Editor, App.Selector);
    OfferAutosave(G, App.Editor, App.Selector);
    StirView(App.Loop);
}

// One pass. False when it did no work (full screen switched away from).
bool RunPass(TfOrv& App) {
    TGame& G = App.Game;
    TShell& S = App.Shell;
    App.Loop.StepRan = false;

    if (G.Mode != gmEditing) {
        if (S.FocusLost && WindowActive(TWindowId::Host)) {
            RestartFullScreen(App.Output, G);
            S.FocusLost = false;
        }
        if (!WindowActive(TWindowId::Host) && !S.ModeSetupPending)
            S.FocusLost = true;
    }
    if (!WindowActive(TWindowId::Host) && G.Mode != gmEditing && !S.ModeSetupPending)
        return false;

    if (KeyDown(VK_ESCAPE))
        PlatformTerminate(); // the pass still runs to its end
    if (UpdatePause(App)) {
        PausedPass(App);
        return true;
    }
    if (KeyDown(VK_0))
        S.DevKeysEnabled = true;
    if (S.DevKeysEnabled)
        HandleDevKeys(App);
    HandleTestPlayKey(App);
    App.Play.Cues.reset(); // a pass hears only what happened in it
    HandlePlayerKeys(G, App.Play);

    switch (G.Mode) {
    case gmPlaying: PlayPass(App); break;
    case gmEditing: EditingPass(App); break;
    case gmMenu: MenuPass(App); break;
    case gmLivesScreen: LivesScreenPass(App); break;
    default: break;
    }
    return true;
}

// The image control after the pass: the level view in the main window. The
// editor's view at rest is not composed again: the window shows it still.
void ShowView(TfOrv& App) {
    TLoopState& L = App.Loop;
    if (App.Game.LevelXPos != L.ViewXPos) {
        L.ViewXPos = App.Game.LevelXPos;
        StirView(L);
    }
    if (!WindowVisible(TWindowId::Main))
        return;
    const bool Compose = App.Game.Mode != gmEditing || L.ViewComposeAlways || L.ViewComposeFor > 0;
    L.ViewComposeFor = std::max(L.ViewComposeFor - 1, 0);
    if (!Compose)
        return;
    ComposeImage(App.Image32, L.ViewImage);
    WindowShowImage(TWindowId::Main, L.ViewImage);
}

} // namespace

void StirView(TLoopState& Loop) {
    Loop.ViewComposeFor = kViewComposePasses;
}

void GameLoop(TfOrv& App) {
    if (!SetUp(App)) {
        PlatformProcessMessages(); // the message box has been closed; the program ends
        return;
    }
    for (;;) {
        if (RunPass(App))
            ShowView(App);
        PlatformPassDone(App.Game.FrameTimer.DueTick, App.Loop.StepRan);
        PlatformProcessMessages();
        if (PlatformTerminated())
            return;
    }
}
