// One pass of play: the keys, a game step and the drawing of the play view,
// with twenty enemies awake. On Level 1, and on generated levels of 1,000,
// 10,000 and 100,000 objects to show how the cost grows with the level: every
// pass scans all objects for the player and for each sprite, and serves every
// object's animation timer.
//
// The data directory is found from the working directory or from the program's
// own place (build/../data); the benchmark says so and skips when it is not.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/orv.h"
#include "gameplay/gameplay.h"
#include "platform/headless/headless.h"

namespace {

namespace fs = std::filesystem;

constexpr int kAwake = 20;            // enemies in play
constexpr int kPassesPerRound = 60;   // passes before the level is set up afresh (about 1 s of play)
constexpr double kGroundTop = 410;    // px, Level 1's and the generated levels' floor

fs::path DataDir() {
    for (const fs::path& Dir : {fs::current_path() / "data", fs::read_symlink("/proc/self/exe").parent_path() / ".." / "data"})
        if (fs::exists(Dir / "Levels" / "Level1.zlv")) return Dir;
    return {};
}

template <class TRecord>
std::vector<TRecord> ReadRecordFile(const fs::path& Path) {
    std::ifstream In(Path, std::ios::binary);
    const std::vector<char> Bytes{std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
    std::vector<TRecord> Records(Bytes.size() / sizeof(TRecord));
    std::memcpy(Records.data(), Bytes.data(), Records.size() * sizeof(TRecord));
    return Records;
}

TLevelObject Object(std::string_view Name, double X, double Y, double W, double H, uint32_t Collider,
                    uint32_t Special = 0) {
    return MakeLevelObject(0, Name, X, Y, W, H, Collider, 2, Special);
}

// A level of Count objects in 35 px columns: ground everywhere, with bricks,
// boxes, blocks, clouds and enemy starts mixed in.
std::vector<TLevelObject> GeneratedLevel(int Count) {
    std::vector<TLevelObject> Level = {Object("PlayerStart", 0, 340, 35, 70, 0)};
    for (int Column = 0; static_cast<int>(Level.size()) < Count; ++Column) {
        const double X = Column * 35.0;
        Level.push_back(Object("Ground", X, kGroundTop, 35, 35, 1));
        if (Column % 3 == 0) Level.push_back(Object("Cloud", X, 40 + Column % 5 * 20, 105, 70, 0));
        if (Column % 5 == 1) Level.push_back(Object("Brick", X, 270, 35, 35, 2));
        if (Column % 7 == 2) Level.push_back(Object("Brick_Itm_OWorld", X, 270, 35, 35, 3, Column % 2));
        if (Column % 11 == 4) Level.push_back(Object("Block", X, kGroundTop - 35, 35, 35, 4));
        if (Column % 13 == 6) Level.push_back(Object("Enemy1", X, kGroundTop - 35, 35, 35, 100));
    }
    Level.resize(Count);
    return Level;
}

struct TBench {
    TfOrv App;
    std::vector<TLevelObject> Level;

    bool Init(const fs::path& Data) {
        PlatformSetHandlers({});
        HeadlessConfigure(THeadlessConfig{});
        std::string Error;
        if (!LoadImageLists(App.Images, Error)) return false;
        TGame& G = App.Game;
        G.ScreenWidth = 640;
        G.ScreenHeight = 480;
        G.FT = 16;
        SetSize(App.Image32.Bitmap, 640, 480);
        CreateOverlayLayer(App.Image32, App.Loop.FrameLayer);
        CreateOverlayLayer(App.Image32, G.BackdropLayer);
        Assign(G.BackdropLayer->Bitmap, App.Images.Image1);
        G.BackdropLayer->Bitmap.DrawMode = TDrawMode::dmOpaque;
        AttachImages(G, &App.Image32, &App.Images.Tiles);
        G.Patterns = ReadRecordFile<TPatternRec>(Data / "Levels" / "Patterns.dat");
        return !G.Patterns.empty();
    }

    // The level as a level start leaves it, with the player walking right on
    // the floor behind kAwake enemies that drop in and walk right.
    void StartLevel() {
        TGame& G = App.Game;
        ClearSprites(G.Sprites);
        G.LevelObjects = NewObjectList();
        *G.LevelObjects.List = Level;
        for (size_t I = 0; I < Level.size(); ++I) G.LevelObjects[I].Index = static_cast<int32_t>(I);
        G.LevelXPos = 0;
        BuildLevel(G);
        G.Objects = G.LevelObjects;
        G.Animations.clear();
        RegisterAnimations(G);
        G.LevelAnims.assign(G.Objects.size(), TLevelAnimation{});
        for (size_t I = 0; I < G.Objects.size(); ++I) {
            SetLevelAnimation(G.Animations, G.LevelAnims[I], StrView(G.Objects[I].Name));
            StepLevelAnimation(G.LevelAnims[I]);
        }
        G.Enemies.clear(); // only the twenty below are awake; none wake meanwhile
        G.Mode = gmPlaying;
        G.Gravity = 1.0;
        G.Lives = 3;
        G.Time = 300;
        TSprite& P = G.Player;
        P.State = 1;
        StartAnimation(G, P, "WalkSmall");
        ShowFrame(App.Images, P);
        PlaceSprite(G, P, 40, kGroundTop + 3 - 35);
        for (int I = 0; I < kAwake; ++I) {
            TSprite& E = G.Sprites[AppendSprite(G)];
            InitSprite(E, G.Image, 200 + I * 22.0, kGroundTop + 3 - 35 - 60, 2, 0);
            E.Active = true;
            StartAnimation(G, E, kEnemy1);
            ShowFrame(App.Images, E);
        }
        HeadlessSetKey(VK_RIGHT, true);
        PlatformTakeTrace(); // the pauses of earlier deaths
    }

    void Pass() {
        HandlePlayerKeys(App);
        RunGameStep(App);
        DrawPlayView(App);
        PlatformProcessMessages();
        if (App.Game.Mode != gmPlaying) App.Game.Mode = gmPlaying; // a death does not stop the run
    }
};

void Run(benchmark::State& State, std::vector<TLevelObject> (*MakeLevel)(int), int Count) {
    const fs::path Data = DataDir();
    if (Data.empty()) {
        State.SkipWithError("data/Levels/Level1.zlv not found (run from the source tree)");
        return;
    }
    auto Bench = std::make_unique<TBench>();
    if (!Bench->Init(Data)) {
        State.SkipWithError("pictures or catalogue missing");
        return;
    }
    Bench->Level = MakeLevel ? MakeLevel(Count) : ReadRecordFile<TLevelObject>(Data / "Levels" / "Level1.zlv");
    Bench->StartLevel();
    int Passes = 0;
    double SpriteSum = 0;
    for (auto _ : State) {
        if (++Passes % kPassesPerRound == 0) {
            State.PauseTiming();
            Bench->StartLevel();
            State.ResumeTiming();
        }
        Bench->Pass();
        SpriteSum += static_cast<double>(Bench->App.Game.Sprites.size());
    }
    State.counters["sprites"] = SpriteSum / static_cast<double>(std::max<int>(Passes, 1)); // on average
    State.counters["objects"] = static_cast<double>(Bench->Level.size());
    State.SetComplexityN(static_cast<int64_t>(Bench->Level.size()));
    HeadlessSetKey(VK_RIGHT, false);
}

void BM_PlayPassLevel1(benchmark::State& State) { Run(State, nullptr, 0); }
void BM_PlayPassGenerated(benchmark::State& State) { Run(State, GeneratedLevel, static_cast<int>(State.range(0))); }

} // namespace

BENCHMARK(BM_PlayPassLevel1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayPassGenerated)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);
