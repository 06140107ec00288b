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

#include "platform/headless/headless.h"
#include "tests/support/support.h"

namespace {

namespace fs = std::filesystem;

constexpr int kAwake = 20;            // enemies in play
constexpr int kPassesPerRound = 60;   // passes before the level is set up afresh (about 1 s of play)

fs::path DataDir() {
    for (const fs::path& Dir : {fs::current_path() / "data", fs::read_symlink("/proc/self/exe").parent_path() / ".." / "data"})
        if (fs::exists(Dir / "Levels" / "Level1.zlv")) return Dir;
    return {};
}

std::vector<TLevelObject> ReadLevelFile(const fs::path& Path) {
    std::ifstream In(Path, std::ios::binary);
    const std::vector<char> Bytes{std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
    std::vector<TLevelObject> Records(Bytes.size() / sizeof(TLevelObject));
    std::memcpy(Records.data(), Bytes.data(), Records.size() * sizeof(TLevelObject));
    return Records;
}

// A level of Count objects in 35 px columns: ground everywhere, with bricks,
// boxes, blocks, clouds and enemy starts mixed in.
std::vector<TLevelObject> GeneratedLevel(int Count) {
    std::vector<TLevelObject> Level = {Obj("PlayerStart", 0, 340, 35, 70, 0)};
    for (int Column = 0; static_cast<int>(Level.size()) < Count; ++Column) {
        const double X = Column * 35.0;
        Level.push_back(Obj("Ground", X, kGroundY, 35, 35, 1));
        if (Column % 3 == 0) Level.push_back(Obj("Cloud", X, 40 + Column % 5 * 20, 105, 70, 0));
        if (Column % 5 == 1) Level.push_back(Obj("Brick", X, 270, 35, 35, 2));
        if (Column % 7 == 2) Level.push_back(Obj("Brick_Itm_OWorld", X, 270, 35, 35, 3, Column % 2));
        if (Column % 11 == 4) Level.push_back(Obj("Block", X, kGroundY - 35, 35, 35, 4));
        if (Column % 13 == 6) Level.push_back(Obj("Enemy1", X, kGroundY - 35, 35, 35, 100));
    }
    Level.resize(Count);
    return Level;
}

struct TBench {
    TPlayWorld World;
    std::vector<TLevelObject> Level;

    bool Init() {
        std::string Error;
        if (!SetUpPlayWorld(World, Error)) return false;
        // The level backdrop, so that drawing costs what it costs in play.
        Assign(World.Game.BackdropLayer->Bitmap, World.Images.Image1);
        World.Game.BackdropLayer->Bitmap.DrawMode = TDrawMode::dmOpaque;
        return true;
    }

    // The level as a level start leaves it, with the player walking right on
    // the floor behind kAwake enemies that drop in and walk right.
    void StartLevel() {
        ::StartLevel(World, Level);
        TGame& G = World.Game;
        G.Enemies.clear(); // only the twenty below are awake; none wake meanwhile
        G.Mode = gmPlaying;
        G.Lives = 3;
        G.Time = 300;
        PlaceSprite(G, G.Player, 40, kGroundY + 3 - 35);
        for (int I = 0; I < kAwake; ++I) AddEnemy(World, 200 + I * 22.0, kGroundY + 3 - 35 - 60, 2);
        HeadlessSetKey(VK_RIGHT, true);
        PlatformTakeTrace(); // the pauses of earlier deaths
    }

    void Pass() {
        PlayPass(World, true);
        if (World.Game.Mode != gmPlaying) World.Game.Mode = gmPlaying; // a death does not stop the run
    }
};

void Run(benchmark::State& State, std::vector<TLevelObject> (*MakeLevel)(int), int Count) {
    const fs::path Data = DataDir();
    if (Data.empty()) {
        State.SkipWithError("data/Levels/Level1.zlv not found (run from the source tree)");
        return;
    }
    auto Bench = std::make_unique<TBench>();
    if (!Bench->Init()) {
        State.SkipWithError("the built-in pictures cannot be decoded");
        return;
    }
    Bench->Level = MakeLevel ? MakeLevel(Count) : ReadLevelFile(Data / "Levels" / "Level1.zlv");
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
        SpriteSum += static_cast<double>(Bench->World.Game.Sprites.size());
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
