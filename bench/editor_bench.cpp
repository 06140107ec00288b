// The editor on generated levels of up to a million objects: the heap it
// holds, a pass with input (the mouse moving over the view, the view
// scrolling, an object picked) with the view composed as the window shows
// it, and an edit of 100,000 objects (a move, a paste) with its undo and
// the autosave handed to its writer thread as orv does.
// Goals at 1,000,000 objects: at most 200 bytes an object, a pass with input
// under 0.5 ms, an edit at most 33 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/bench_world.h"
#include "bench/heap_bytes.h"
#include "tests/support/support.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kMillion = 1000000;
constexpr size_t kManyObjects = 100000; // objects of the big edit
constexpr double kTile = 35;            // px

// The editor with a generated level open, set up as orv sets it up, its
// autosave in a scratch folder that is gone at exit.
struct TEditorBench {
    TScratchFolder Scratch{"orv-editor-bench"};
    const fs::path& Root = Scratch.Root;
    std::unique_ptr<TfOrv> App;
    TBitmap32 View; // the main window's picture

    explicit TEditorBench(size_t Count) {
        setenv("XDG_STATE_HOME", (Root / "state").c_str(), 1);
        App = BenchProgram();
        TGame& G = App->Game;
        G.ScreenWidth = kViewWidth;
        G.ScreenHeight = kViewHeight;
        G.Patterns = GameCatalogue();
        G.LevelObjects = NewObjectList();
        CreateOverlayLayer(App->Image32, App->Loop.FrameLayer);
        PrepareBackdrop(G);
        G.LevelObjects.Items() = GeneratedLevel(Count);
        G.Objects = G.LevelObjects;
        G.Mode = gmEditing;
        BuildLevel(G);
        SetUpAutosave(App->Editor);
        App->Editor.LevelPath = (Root / "Edited.zlv").string();
        App->Editor.AutosaveInBackground = true;
        App->Selector.SelectedRow = 1;        // a pattern chosen: the preview follows the mouse
        ObjectsByPlace(G, App->Editor, 0, 0); // the index a first look-up makes, kept from then on
        Pass();
    }
    ~TEditorBench() { FinishAutosave(App->Game, App->Editor, App->Selector); }
    // The rest of a pass after its input, and the view composed for the window.
    void Pass() {
        EditorPass(App->Game, App->Images, App->Editor, App->Selector, App->Loop.FrameLayer->Bitmap);
        FlushAutosave(App->Game, App->Editor, App->Selector);
        ComposeImage(App->Image32, View);
        PlatformTakeTrace();
    }
};

// The heap the editor holds with a level of Count objects open, all of it
// counted (pictures and frames too).
size_t EditorHeapBytes(size_t Count) {
    const size_t Before = HeapBytesInUse();
    const TEditorBench Bench(Count);
    return HeapBytesInUse() - Before;
}

// In all, and the bytes each object adds to an empty level's.
void BM_EditorMemory(benchmark::State& State) {
    const size_t Count = static_cast<size_t>(State.range(0));
    double Bytes = 0, PerObject = 0;
    for (auto _ : State) {
        EditorHeapBytes(0); // what stays made from the first editor on (fonts, caches)
        const size_t Empty = EditorHeapBytes(0), Level = EditorHeapBytes(Count);
        Bytes = static_cast<double>(Level);
        PerObject = (static_cast<double>(Level) - static_cast<double>(Empty)) / static_cast<double>(Count);
    }
    State.counters["heap_mb"] = Bytes / 1e6;
    State.counters["bytes_per_object"] = PerObject;
}

BENCHMARK(BM_EditorMemory)->Arg(1000)->Arg(100000)->Arg(kMillion)->Iterations(1)->Unit(benchmark::kMillisecond);

enum TInput : int64_t { kMouseMove, kScroll, kPick };

// One pass with input: the mouse moving a few pixels, the view scrolling a
// grid column (right for a while, then back), or a right click picking.
void BM_EditorPassWithInput(benchmark::State& State) {
    static TEditorBench Bench(kMillion);
    TfOrv& App = *Bench.App;
    TGame& G = App.Game;
    const TInput Input = static_cast<TInput>(State.range(0));
    int Passes = 0;
    for (auto _ : State) {
        ++Passes;
        const int X = 200 + Passes % 40, Y = static_cast<int>(kGroundY) + 5;
        if (Input == kMouseMove)
            Image32MouseMove(G, App.Editor, App.Selector, X, Y);
        if (Input == kPick) {
            Image32MouseDown(G, App.Editor, App.Selector, TMouseButton::mbRight, X, Y);
            Image32MouseUp(G, App.Editor, App.Selector, TMouseButton::mbRight, X, Y);
        }
        if (Input == kScroll) {
            const bool Right = Passes / 50 % 2 == 0;
            HeadlessSetKey(VK_RIGHT, Right);
            HeadlessSetKey(VK_LEFT, !Right);
            HandlePlayerKeys(G, App.Play); // the arrows held give the scroll
            HandleEditorKeys(G, App.Editor, App.Selector);
        }
        Bench.Pass();
    }
    HeadlessSetKey(VK_RIGHT, false);
    HeadlessSetKey(VK_LEFT, false);
    HandlePlayerKeys(G, App.Play);
    HandleEditorKeys(G, App.Editor, App.Selector);
    State.counters["picked"] = App.Editor.ObjectPicked;
    State.counters["view_x"] = G.LevelXPos; // px: where the scroll ended
}

BENCHMARK(BM_EditorPassWithInput)
    ->ArgName("input")
    ->Arg(kMouseMove)
    ->Arg(kScroll)
    ->Arg(kPick)
    ->Unit(benchmark::kMicrosecond);

enum TBigEdit : int64_t { kMove, kPaste };

// An edit of 100,000 objects at a million and its undo (one iteration is
// both), each with the autosave handed to the writer thread: the objects in
// the middle of the list moved a tile right, or as many pasted at its end
// (the undo deletes them).
void BM_EditManyObjects(benchmark::State& State) {
    static TEditorBench Bench(kMillion);
    TfOrv& App = *Bench.App;
    TGame& G = App.Game;
    const size_t At = State.range(0) == kMove ? (kMillion - kManyObjects) / 2 : kMillion;
    for (auto _ : State) {
        State.PauseTiming();
        const std::vector<TLevelObject>& Objects = G.LevelObjects.Items();
        std::vector<TLevelObject> Before, After;
        if (State.range(0) == kMove) {
            Before.assign(Objects.begin() + At, Objects.begin() + At + kManyObjects);
            After = Before;
            for (TLevelObject& Object : After) {
                Object.X1 += kTile;
                Object.X2 += kTile;
            }
        } else {
            After.assign(Objects.begin(), Objects.begin() + kManyObjects);
            for (size_t I = 0; I < After.size(); ++I)
                After[I].Index = static_cast<int32_t>(At + I);
        }
        const TEditKind Kind = State.range(0) == kMove ? TEditKind::Move : TEditKind::Place;
        State.ResumeTiming();
        CommitEdit(G, App.Editor, ObjectStep(Kind, At, std::move(Before), std::move(After)));
        FlushAutosave(G, App.Editor, App.Selector);
        btnUndoClick(G, App.Editor, App.Selector);
        FlushAutosave(G, App.Editor, App.Selector);
        PlatformTakeTrace();
    }
    State.SetItemsProcessed(State.iterations() * 2); // edits: an iteration's time is that of two
    State.counters["objects"] = static_cast<double>(G.LevelObjects.size());
}

BENCHMARK(BM_EditManyObjects)->ArgName("paste")->Arg(kMove)->Arg(kPaste)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace
