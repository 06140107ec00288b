// A world ready to play, shared by the gameplay tests and the play benchmark.
#include "tests/support/support.h"

#include "platform/headless/headless.h"

namespace {

// SetPlayerState reads this at State - 1, so State 2 takes entry 1, kWalkLarge, and a State
// outside 1 to 3 has no entry.
constexpr std::string_view kWalks[] = {kWalkSmall, kWalkLarge, kWalkSuper}; // by State 1..3

} // namespace

bool SetUpPlayWorld(TPlayWorld& World, std::string& Error) {
    PlatformSetHandlers({});
    HeadlessConfigure(THeadlessConfig{});
    static TImageLists Pictures;
    static std::string LoadError;
    // A static initialiser runs once per process, so later worlds reuse the decoded pictures. A
    // failed decoding is remembered too: each later call gives the same LoadError without another
    // try.
    static const bool Loaded = LoadImageLists(Pictures, LoadError);
    if (!Loaded) {
        Error = LoadError;
        return false;
    }
    // Filled before SetUpPlayView, which is handed a pointer to this world's own Tiles.
    World.Images = Pictures;
    TGame& G = World.Game;
    SetUpPlayView(G, World.Image, &World.Images.Tiles);
    G.Mode = gmPlaying;
    G.Numbers.Lives = 3;
    G.Numbers.Time = 300;
    CreateOverlayLayer(World.Image, World.Frame);
    CreateOverlayLayer(World.Image, G.BackdropLayer);
    G.Patterns = GameCatalogue();
    G.LevelObjects = NewObjectList();
    G.Objects = G.LevelObjects;
    return true;
}

void StartLevel(TPlayWorld& World, std::vector<TLevelObject> Objects) {
    TGame& G = World.Game;
    // A new list takes the place of the old one, so nothing of an earlier level is left for
    // BuildLevel to find.
    G.LevelObjects = NewObjectList();
    *G.LevelObjects.List = Indexed(std::move(Objects));
    BuildLevel(G);
    // A fresh registry and fresh object animations: a world started again
    // and again (the benchmarks) does not grow them.
    G.Animations.clear();
    G.LevelAnims.clear();
    StartTimer(World.Play.FireTimer, kFireIntervalMs);
    StartPlay(G, World.Images, World.Play);
    PlaceSprite(G, G.Player, G.Player.X, G.Player.Y);
    PlaceObjectLayers(G);
    StartTimer(G.FrameTimer, static_cast<uint32_t>(G.FT));
}

void SetPlayerState(TPlayWorld& World, int32_t State) {
    TGame& G = World.Game;
    TSprite& P = G.Player;
    P.State = State;
    // The picture shown next depends on the animation, so State and the walk are set before
    // ShowFrame, and the sprite is placed last.
    StartAnimation(G, P, kWalks[State - 1]);
    ShowFrame(World.Images, P);
    PlaceSprite(G, P, P.X, P.Y);
}

size_t AddEnemy(TPlayWorld& World, double X, double Y, double Delta_X) {
    TGame& G = World.Game;
    const size_t I = AppendSprite(G);
    TSprite& E = G.Sprites[I];
    InitSprite(E, G.Image, X, Y, Delta_X, 0);
    E.Active = true;
    StartAnimation(G, E, kEnemy1);
    ShowFrame(World.Images, E);
    PlaceSprite(G, E, E.X, E.Y);
    return I;
}

void PlayPass(TPlayWorld& World, bool Draw) {
    World.Play.Cues.reset();
    HandlePlayerKeys(World.Game, World.Play);
    RunGameStep(World.Game, World.Images, World.Play);
    PlatformSleep(World.Play.PauseMs); // as the shell does after the step's sounds
    // Cleared once it has been slept, or the next pass would pause again for the same sounds.
    World.Play.PauseMs = 0;
    if (Draw)
        DrawPlayView(World.Game, World.Images, World.Play, World.Frame->Bitmap);
    PlatformProcessMessages();
}
