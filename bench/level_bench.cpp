// Loading and building a level: LoadLevel (catalogue re-read, file read,
// records into a new list) and BuildLevel (the previous build's layers freed,
// a place in the layer stack per object in three passes, enemies, the player),
// on generated levels of 1,000 to 1,000,000 objects. Goals: the cost grows linearly
// (100,000 objects at most 120 times 1,000) and 100,000 objects take under 50 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "bench/bench_world.h"
#include "tests/support/support.h"

namespace {

namespace fs = std::filesystem;

constexpr double kTile = 35; // px

// A level shaped like Level 1: the start, then ground with a decoration every
// tenth object (drawn first), a brick every seventh and an enemy start every
// twentieth, so the three passes interleave through the list.
std::vector<TLevelObject> GeneratedLevel(int Count) {
    std::vector<TLevelObject> Level;
    Level.push_back(Obj("PlayerStart", 0, kGroundY - 70, kTile, kTile, 0, 0, 3));
    for (int32_t I = 1; I < Count; ++I) {
        const double X = kTile * I;
        if (I % 20 == 0)
            Level.push_back(Obj("Enemy1", X, kGroundY - kTile, kTile, kTile, 100, 0, 3));
        else if (I % 10 == 0)
            Level.push_back(Obj("Bush", X, kGroundY - 70, kTile, kTile, 0, 0, 1));
        else if (I % 7 == 0)
            Level.push_back(Obj("Brick", X, 270, kTile, kTile, 2));
        else
            Level.push_back(Obj("Ground", X, kGroundY, kTile, kTile, 1));
    }
    return Indexed(std::move(Level));
}

void WriteFile(const fs::path& Path, const std::vector<uint8_t>& Bytes) {
    std::ofstream(Path, std::ios::binary).write(reinterpret_cast<const char*>(Bytes.data()), Bytes.size());
}

constexpr int kLevelSizes[] = {1000, 10000, 100000, 1000000}; // objects

// A scratch data directory holding the catalogue and a level of each size; gone at exit.
struct TBenchData {
    TScratchFolder Scratch{"orv-level-bench"};
    const fs::path& Root = Scratch.Root;
    TBenchData() {
        fs::create_directories(Root / "Levels");
        WriteFile(Root / "Levels/Patterns.dat", RecordBytes(GameCatalogue()));
        for (int Count : kLevelSizes)
            WriteFile(Root / "Levels" / ("Level" + std::to_string(Count) + ".zlv"), RecordBytes(GeneratedLevel(Count)));
    }
};

TBenchData& Data() {
    static TBenchData D;
    return D;
}

// The game's records with the images loaded, the same for every benchmark.
TfOrv& App() {
    static auto A = [] {
        auto New = BenchProgram();
        SetSize(New->Image32.Bitmap, 640, 480);
        return New;
    }();
    return *A;
}

// The working directory in the scratch data directory while it lives: the
// game names its files relative to it.
struct TInDataFolder {
    fs::path OldCwd = fs::current_path();
    TInDataFolder() { fs::current_path(Data().Root); }
    ~TInDataFolder() { fs::current_path(OldCwd); }
};

std::string LevelName(int64_t Count) {
    return "Level" + std::to_string(Count) + ".zlv";
}

void BM_LoadAndBuildLevel(benchmark::State& State) {
    TfOrv& A = App();
    const std::string Path = "levels\\" + LevelName(State.range(0));
    const TInDataFolder InData;
    for (auto _ : State) {
        if (!LoadLevel(A.Game, A.Editor, A.Selector, Path))
            State.SkipWithError("LoadLevel failed");
        PlatformTakeTrace();
    }
    State.SetItemsProcessed(State.iterations() * State.range(0));
    State.counters["layers"] = static_cast<double>(A.Image32.Layers.size());
}

BENCHMARK(BM_LoadAndBuildLevel)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Save as the editor's button does it (the level checks, the look at the file
// on disk, the atomic write with its syncs) on a copy of a generated level of
// 1,000 to 1,000,000 objects. Goal: 1,000,000 objects under 400 ms.
void BM_SaveLevel(benchmark::State& State) {
    TfOrv& A = App();
    const TInDataFolder InData;
    fs::copy_file(fs::path("Levels") / LevelName(State.range(0)), "Levels/Saved.zlv",
                  fs::copy_options::overwrite_existing);
    if (!LoadLevel(A.Game, A.Editor, A.Selector, "levels\\Saved.zlv"))
        State.SkipWithError("LoadLevel failed");
    A.Editor.MeasureJumpGap = [&A] { return RunningJumpGap(A.Images); }; // as orv has it, for the gap check
    for (auto _ : State) {
        A.Editor.Status.clear();
        Button1Click(A.Game, A.Editor, A.Selector);
        PlatformTakeTrace();
        if (!A.Editor.Status.starts_with("Saved"))
            State.SkipWithError("Save did not write the level");
    }
    State.SetItemsProcessed(State.iterations() * State.range(0));
}

BENCHMARK(BM_SaveLevel)->Arg(1000)->Arg(100000)->Arg(1000000)->UseRealTime()->Unit(benchmark::kMillisecond);

// An edit of the level: a placement and its undo, each with the autosave the
// end of the pass writes (/N/0) or hands to its writer in the background as
// orv does (/N/1), on generated levels up to a million objects: what an edit
// holds up the frame. Goals: an edit at most 5 ms at 100,000 objects and
// 33 ms at 1,000,000.
void BM_EditAndAutosave(benchmark::State& State) {
    auto App = BenchProgram();
    SetSize(App->Image32.Bitmap, 640, 480);
    TGame& G = App->Game;
    G.Patterns = GameCatalogue();
    G.LevelObjects = NewObjectList();
    G.LevelObjects.Items() = GeneratedLevel(static_cast<int>(State.range(0)));
    BuildLevel(G);
    App->Editor.Autosave.Folder = (Data().Root / "autosave").string();
    App->Editor.LevelPath = (Data().Root / "Levels/Edited.zlv").string();
    App->Editor.AutosaveInBackground = State.range(1) != 0;
    const TLevelObject Placed = Obj("Brick", 350, 270, kTile, kTile, 2);
    for (auto _ : State) {
        CommitEdit(G, App->Editor, ObjectStep(TEditKind::Place, G.LevelObjects.size(), {}, {Placed}));
        FlushAutosave(G, App->Editor, App->Selector);
        btnUndoClick(G, App->Editor, App->Selector);
        FlushAutosave(G, App->Editor, App->Selector);
        PlatformTakeTrace();
    }
    FinishAutosave(G, App->Editor, App->Selector);   // after the timing ends
    State.SetItemsProcessed(State.iterations() * 2); // edits: an iteration's time is that of two
}

BENCHMARK(BM_EditAndAutosave)
    ->ArgsProduct({{1000, 100000, 1000000}, {0, 1}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// The level checks (Check, and every Save) on generated levels up to a million
// objects. Goals: under 20 ms at 100,000 objects and under 300 ms at 1,000,000.
void BM_CheckLevel(benchmark::State& State) {
    TGame Game{};
    Game.Patterns = GameCatalogue();
    Game.LevelObjects = NewObjectList();
    Game.LevelObjects.Items() = GeneratedLevel(static_cast<int>(State.range(0)));
    size_t Lines = 0;
    for (auto _ : State)
        Lines = CheckLevel(Game, 4 * kTile).size();
    State.SetItemsProcessed(State.iterations() * State.range(0));
    State.counters["lines"] = static_cast<double>(Lines);
}

BENCHMARK(BM_CheckLevel)->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace
