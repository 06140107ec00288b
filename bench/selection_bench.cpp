// Editing a whole level of 100,000 objects at once: select-all, moving the
// selection, copy, paste, delete and undo, each followed by the autosave the
// pass's end writes. Goal: each under 50 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/bench_world.h"
#include "tests/support/support.h"

namespace {

namespace fs = std::filesystem;

constexpr int kObjects = 100000;
constexpr double kTile = 35; // px

// Ground all along with a brick above every seventh tile.
std::vector<TLevelObject> WideLevel() {
    std::vector<TLevelObject> Level;
    for (int32_t I = 0; I < kObjects; ++I)
        Level.push_back(I % 7 == 0 ? Obj("Brick", kTile * I, 270, kTile, kTile, 2)
                                   : Obj("Ground", kTile * I, kGroundY, kTile, kTile, 1));
    return Indexed(std::move(Level));
}

// The editor with the level open and its autosave folder in a scratch
// directory, gone at exit.
struct TBenchEditor {
    TScratchFolder Scratch{"orv-selection-bench"};
    std::unique_ptr<TfOrv> App;
    TBenchEditor() {
        setenv("XDG_STATE_HOME", (Scratch.Root / "state").c_str(), 1);
        App = BenchProgram();
        SetSize(App->Image32.Bitmap, 640, 480);
        App->Game.Patterns = GameCatalogue();
        App->Game.LevelObjects = NewObjectList();
        App->Game.LevelObjects.Items() = WideLevel();
        App->Game.Objects = App->Game.LevelObjects;
        App->Game.Mode = gmEditing;
        BuildLevel(App->Game);
        SetUpAutosave(App->Editor);
    }
    TGame& Game() { return App->Game; }
    TEditorState& Editor() { return App->Editor; }
    TSelector& Selector() { return App->Selector; }
    // What the end of a pass does after a change.
    void PassEnd() {
        FlushAutosave(Game(), Editor(), Selector());
        PlatformTakeTrace();
    }
};

TBenchEditor& Bench() {
    static TBenchEditor B;
    return B;
}

// Runs Setup untimed, then the timed Action and the pass's end, each iteration.
template <class TSetup, class TAction>
void Measure(benchmark::State& State, TSetup Setup, TAction Action) {
    TBenchEditor& B = Bench();
    for (auto _ : State) {
        State.PauseTiming();
        ClearHistory(B.Editor());
        Setup(B);
        B.PassEnd();
        State.ResumeTiming();
        Action(B);
        B.PassEnd();
    }
    State.SetItemsProcessed(State.iterations() * kObjects);
}

void SelectAllOf(TBenchEditor& B) {
    SelectAll(B.Game(), B.Editor());
}

// The level as it was made, after what the last benchmark left.
void WholeLevel(TBenchEditor& B) {
    if (B.Game().LevelObjects.size() == kObjects)
        return;
    B.Game().LevelObjects.Items() = WideLevel();
    BuildLevel(B.Game());
}

void WholeLevelSelected(TBenchEditor& B) {
    WholeLevel(B);
    SelectAllOf(B);
}

void BM_SelectAll(benchmark::State& State) {
    Measure(
        State, [](TBenchEditor& B) { ClearSelection(B.Editor()); }, SelectAllOf);
}

void BM_MoveSelection(benchmark::State& State) {
    Measure(State, WholeLevelSelected, [](TBenchEditor& B) {
        CommitEdit(B.Game(), B.Editor(), MoveStep(B.Game().LevelObjects.Items(), B.Editor().Selection, kTile, 0));
    });
}

void BM_Copy(benchmark::State& State) {
    Measure(State, WholeLevelSelected, [](TBenchEditor& B) { CopyObjects(B.Game(), B.Editor()); });
}

// The clipboard read, its text parsed, the objects dropped; the level then
// taken back to its own objects, untimed.
void BM_Paste(benchmark::State& State) {
    Measure(
        State,
        [](TBenchEditor& B) {
            WholeLevelSelected(B);
            CopyObjects(B.Game(), B.Editor());
        },
        [](TBenchEditor& B) {
            PasteObjects(B.Game(), B.Editor());
            PlacePaste(B.Game(), B.Editor(), B.Selector());
            DropPaste(B.Game(), B.Editor());
        });
}

// The part of a paste that is the clipboard's: its text read into objects.
void BM_ParseClipboardText(benchmark::State& State) {
    const std::string Text = ObjectsText(WideLevel());
    std::vector<TLevelObject> Objects;
    std::string Why;
    for (auto _ : State)
        if (!ParseObjectsText(Text, Objects, Why))
            State.SkipWithError(Why.c_str());
    State.SetItemsProcessed(State.iterations() * kObjects);
}

void BM_DeleteSelection(benchmark::State& State) {
    Measure(State, WholeLevelSelected, [](TBenchEditor& B) { DeleteSelection(B.Game(), B.Editor(), B.Selector()); });
}

void BM_UndoDelete(benchmark::State& State) {
    Measure(
        State,
        [](TBenchEditor& B) {
            WholeLevelSelected(B);
            DeleteSelection(B.Game(), B.Editor(), B.Selector());
        },
        [](TBenchEditor& B) { btnUndoClick(B.Game(), B.Editor(), B.Selector()); });
}

BENCHMARK(BM_SelectAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MoveSelection)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Copy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Paste)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseClipboardText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteSelection)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UndoDelete)->Unit(benchmark::kMillisecond);

} // namespace
