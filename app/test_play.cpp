// Test play: F7 in the editor plays the level as the editor holds it, from
// the mouse's place over the view (or the view's left), Shift+F7 from the
// level's start; F7 again, or a lost life, comes back to the editor with the
// level, the view and the game's numbers as they were.
#include "app/shell.h"
#include "platform/platform.h"

namespace {

void StartTestPlay(TfOrv& App, bool FromStart) {
    TGame& G = App.Game;
    TTestPlay& T = App.TestPlay;
    const TEditorState& Ed = App.Editor;
    App.Editor.Drag.Active = false;
    FlushAutosave(G, App.Editor, App.Selector);
    T.On = true;
    T.FromStart = FromStart;
    T.Objects = G.LevelObjects.Items();
    T.LevelXPos = G.LevelXPos;
    T.DropX = G.LevelXPos + (Ed.MouseOverView ? Ed.MouseX : App.Shell.PlayerStartX);
    T.Numbers = G.Numbers;
    T.Play = App.Play;
    // The time limit and the music of the level open, when the list has it.
    if (const int32_t Entry = LevelEntryOf(G, Ed.LevelPath); Entry >= 0)
        G.Numbers.CurrentLevel = Entry + 1;
    T.PlayerDeltaX = G.Player.Delta_X;
    T.PlayerDeltaY = G.Player.Delta_Y;
    if (FromStart) {
        G.Numbers.Lives = kStartLives;
        G.Numbers.Spirits = 0;
        G.Numbers.Score = 0;
    }

    App.Shell.ModeSetupPending = true;
    HideEditor(App);
    G.Mode = gmPlaying;
    G.Numbers.Time = CurrentEntry(G).TimeLimit;
    StartTimer(App.Shell.TimeTimer, kTimeTickMs);
    TraceEvent("testplay", "started");
    PlayLevelMusic(App);
}

// Everything play changed goes back: the objects (broken bricks, emptied
// boxes), the view, the numbers, the sprites; the test's music stops.
void EndTestPlay(TfOrv& App) {
    TGame& G = App.Game;
    TTestPlay& T = App.TestPlay;
    T.On = false;
    G.LevelObjects = NewObjectList();
    G.LevelObjects.Items() = std::move(T.Objects);
    T.Objects.clear();
    G.Objects = G.LevelObjects;
    G.LevelXPos = T.LevelXPos;
    G.Numbers = T.Numbers;
    App.Play = T.Play;
    G.Player.Delta_X = T.PlayerDeltaX;
    G.Player.Delta_Y = T.PlayerDeltaY;
    ClearSprites(G.Sprites);
    G.ActiveSpritesCount = 0;
    App.Output.Music.reset();
    TraceEvent("testplay", "ended");
    // F7 or a lost life: back to the editor. A developer key that chose
    // another mode has its way.
    if (G.Mode == gmPlaying || G.Mode == gmLivesScreen)
        ShowEditor(App);
}

} // namespace

void HandleTestPlayKey(TfOrv& App) {
    TTestPlay& T = App.TestPlay;
    const bool Pressed = KeyPressed(VK_F7);
    const TGame& G = App.Game;
    if (Pressed && !T.On && G.Mode == gmEditing && !App.Shell.ModeSetupPending)
        StartTestPlay(App, ShiftHeld());
    else if ((Pressed && T.On) || (T.On && G.Mode != gmPlaying))
        EndTestPlay(App);
}

void LoadTestLevel(TfOrv& App) {
    TGame& G = App.Game;
    G.LevelObjects = NewObjectList();
    G.LevelObjects.Items() = App.TestPlay.Objects;
    BuildLevel(G);
}

void DropTestPlayer(TfOrv& App) {
    TGame& G = App.Game;
    const TTestPlay& T = App.TestPlay;
    if (T.FromStart)
        return; // where the level start put the player and the view
    G.LevelXPos = T.LevelXPos;
    G.Player.X = T.DropX;
}
