// One pass of play: the keys, a game step and the drawing of the play view,
// with twenty enemies awake and the view scrolling after the player. On Level
// 1, and on generated levels of 1,000 to 1,000,000 objects to show how the
// cost grows with the level; the second argument 1 switches the objects'
// index off for the plain scan of every object, the reference. The million
// keeps its sleeping enemies (the others have none, so that the twenty stay
// the only ones awake), which wake as the view comes near. Each reports the
// clock's reads a pass ("clock_reads").
//
// PlayRatios plays Level 1 and the generated levels in turn within one run and
// reports each one's CPU time a pass and the ratios of 10,000 and 1,000,000
// objects to Level 1. Goals: under 2 ms a pass at 100,000 objects, 10,000
// objects no more than twice Level 1, 1,000,000 no more than 1.5 times, and
// the clock read a handful of times a pass whatever the size.
//
// The data directory is found from the working directory or from the program's
// own place (build/../data); the benchmark says so and skips when it is not.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include <time.h>

#include "bench/heap_bytes.h"
#include "platform/headless/headless.h"
#include "tests/support/support.h"

namespace {

namespace fs = std::filesystem;

constexpr int kAwake = 20;          // enemies in play
constexpr int kPassesPerRound = 60; // passes before the level is set up afresh (about 1 s of play)
constexpr double kPlayerX = 330;    // px: right of the view's middle, so the view scrolls with every step

fs::path DataDir() {
    for (const fs::path& Dir :
         {fs::current_path() / "data", fs::read_symlink("/proc/self/exe").parent_path() / ".." / "data"})
        if (fs::exists(Dir / "Levels" / "Level1.zlv"))
            return Dir;
    return {};
}

std::vector<TLevelObject> ReadLevelFile(const fs::path& Path) {
    std::ifstream In(Path, std::ios::binary);
    const std::vector<char> Bytes{std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>()};
    std::vector<TLevelObject> Records(Bytes.size() / sizeof(TLevelObject));
    std::memcpy(Records.data(), Bytes.data(), Records.size() * sizeof(TLevelObject));
    return Records;
}

constexpr size_t kMillion = 1000000; // objects; this level keeps its sleeping enemies

struct TBench {
    TPlayWorld World;
    std::vector<TLevelObject> Level;
    bool KeepSleepers = false;

    bool Init() {
        std::string Error;
        if (!SetUpPlayWorld(World, Error))
            return false;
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
        if (!KeepSleepers)
            G.Enemies.clear(); // only the twenty below are awake; none wake meanwhile
        G.Mode = gmPlaying;
        G.Numbers.Lives = 3;
        G.Numbers.Time = 300;
        PlaceSprite(G, G.Player, kPlayerX, kGroundY + 3 - 35);
        for (int I = 0; I < kAwake; ++I)
            AddEnemy(World, kPlayerX + 160 + I * 22.0, kGroundY + 3 - 35 - 60, 2);
        HeadlessSetKey(VK_RIGHT, true);
        PlatformTakeTrace(); // the pauses of earlier deaths
    }

    void Pass() {
        PlayPass(World, true);
        if (World.Game.Mode != gmPlaying)
            World.Game.Mode = gmPlaying; // a death does not stop the run
    }
};

// A bench ready to play Count generated objects, or Level 1 when Count is 0;
// nullptr with the reason in Error.
std::unique_ptr<TBench> MakeBench(size_t Count, bool Plain, std::string& Error) {
    const fs::path Data = DataDir();
    if (Data.empty()) {
        Error = "data/Levels/Level1.zlv not found (run from the source tree)";
        return nullptr;
    }
    auto Bench = std::make_unique<TBench>();
    if (!Bench->Init()) {
        Error = "the built-in pictures cannot be decoded";
        return nullptr;
    }
    Bench->World.Play.Index.PlainScan = Plain;
    Bench->KeepSleepers = Count >= kMillion;
    Bench->Level = Count ? GeneratedLevel(Count) : ReadLevelFile(Data / "Levels" / "Level1.zlv");
    Bench->StartLevel();
    return Bench;
}

void Run(benchmark::State& State, size_t Count, bool Plain) {
    std::string Error;
    const std::unique_ptr<TBench> Bench = MakeBench(Count, Plain, Error);
    if (!Bench) {
        State.SkipWithError(Error.c_str());
        return;
    }
    int Passes = 0;
    double SpriteSum = 0;
    const uint64_t ReadsBefore = HeadlessTickReads();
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
    // Level starts included, whose cost a round spreads over its passes.
    State.counters["clock_reads"] =
        static_cast<double>(HeadlessTickReads() - ReadsBefore) / static_cast<double>(std::max<int>(Passes, 1));
    State.counters["objects"] = static_cast<double>(Bench->Level.size());
    State.SetComplexityN(static_cast<int64_t>(Bench->Level.size()));
    HeadlessSetKey(VK_RIGHT, false);
}

void BM_PlayPassLevel1(benchmark::State& State) {
    Run(State, 0, false);
}
void BM_PlayPassGenerated(benchmark::State& State) {
    Run(State, static_cast<size_t>(State.range(0)), State.range(1) != 0);
}

// Thread CPU time in seconds: other processes on the machine do not count.
double CpuSeconds() {
    timespec T;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &T);
    return static_cast<double>(T.tv_sec) + static_cast<double>(T.tv_nsec) * 1e-9;
}

void PlayRatios(benchmark::State& State) {
    const size_t Counts[] = {0, 10000, 100000, kMillion}; // Level 1 first
    std::vector<std::unique_ptr<TBench>> Benches;
    for (const size_t Count : Counts) {
        std::string Error;
        Benches.push_back(MakeBench(Count, false, Error));
        if (!Benches.back()) {
            State.SkipWithError(Error.c_str());
            return;
        }
    }
    // Each iteration plays one round of every level in turn; the headless
    // clock they share only makes their animations run faster.
    std::vector<double> Seconds(Benches.size(), 0), Reads(Benches.size(), 0);
    for (auto _ : State)
        for (size_t B = 0; B < Benches.size(); ++B) {
            Benches[B]->StartLevel();
            const double Start = CpuSeconds();
            const uint64_t ReadsBefore = HeadlessTickReads();
            for (int Pass = 0; Pass < kPassesPerRound; ++Pass)
                Benches[B]->Pass();
            Seconds[B] += CpuSeconds() - Start;
            Reads[B] += static_cast<double>(HeadlessTickReads() - ReadsBefore);
        }
    const double Passes = static_cast<double>(State.iterations()) * kPassesPerRound;
    State.counters["level1_us"] = Seconds[0] / Passes * 1e6;
    State.counters["10k_us"] = Seconds[1] / Passes * 1e6;
    State.counters["100k_us"] = Seconds[2] / Passes * 1e6;
    State.counters["1m_us"] = Seconds[3] / Passes * 1e6;
    State.counters["10k/level1"] = Seconds[1] / Seconds[0];
    State.counters["1m/level1"] = Seconds[3] / Seconds[0];
    State.counters["1m_clock_reads"] = Reads[3] / Passes;
    State.counters["level1_clock_reads"] = Reads[0] / Passes;
    State.SetLabel("goals: 100k_us < 2000, 10k/level1 <= 2, 1m/level1 <= 1.5, clock reads a pass alike");
    HeadlessSetKey(VK_RIGHT, false);
}

// The heap a world in play holds after a round of play on Count generated
// objects (Level 1 for 0), all of it counted (pictures and frames too) but
// the copy of the level the bench starts it from; 0 with Error set when the
// world cannot be made.
size_t PlayHeapBytes(size_t Count, std::string& Error) {
    const size_t Before = HeapBytesInUse();
    const std::unique_ptr<TBench> Bench = MakeBench(Count, false, Error);
    if (!Bench)
        return 0;
    for (int Pass = 0; Pass < kPassesPerRound; ++Pass)
        Bench->Pass();
    HeadlessSetKey(VK_RIGHT, false);
    return HeapBytesInUse() - Before - Bench->Level.capacity() * sizeof(TLevelObject);
}

// The heap a level in play holds: in all, and the bytes each object adds to
// what Level 1 holds. Goal: at most 200 bytes an object at 1,000,000 objects.
void BM_PlayMemory(benchmark::State& State) {
    const size_t Count = static_cast<size_t>(State.range(0));
    double Bytes = 0, PerObject = 0;
    for (auto _ : State) {
        std::string Error;
        PlayHeapBytes(0, Error); // what stays made from the first world on (fonts, caches)
        const size_t Level1 = PlayHeapBytes(0, Error), Level = PlayHeapBytes(Count, Error);
        if (!Error.empty()) {
            State.SkipWithError(Error.c_str());
            return;
        }
        const size_t Level1Objects = ReadLevelFile(DataDir() / "Levels" / "Level1.zlv").size();
        Bytes = static_cast<double>(Level);
        PerObject = (static_cast<double>(Level) - static_cast<double>(Level1)) /
                    (static_cast<double>(Count) - static_cast<double>(Level1Objects));
    }
    State.counters["heap_mb"] = Bytes / 1e6;
    State.counters["bytes_per_object"] = PerObject;
}

} // namespace

BENCHMARK(BM_PlayMemory)->Arg(10000)->Arg(100000)->Arg(kMillion)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlayPassLevel1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayPassGenerated)
    ->Args({1000, 0})
    ->Args({10000, 0})
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Args({kMillion, 0})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(PlayRatios)->MinTime(2.0)->Unit(benchmark::kMillisecond);
