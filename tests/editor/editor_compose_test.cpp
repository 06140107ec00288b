// The editor's view is composed only when something on it may have changed:
// a session replayed with the rule gives the same picture and the same trace
// on every pass as with the view composed on every pass, and at rest nothing
// is composed.
#include "tests/editor/editor_fixture.h"

#include <string_view>

#include "platform/headless/headless.h"

namespace {

using namespace editortest;

// After the golden editor session (170 passes: placing with and without the
// grid, scrolling, Update, Save, Change File, play and back): the overview
// strip, a pick and Delete, undo and redo, a Shift-drag, grid changes, a
// click in the strip; then rest.
constexpr const char* kMoreEditing =
    "150 key down 79\n151 key up 79\n152 key down 79\n153 key up 79\n"             // O: the strip on and off
    "156 mouse move 100 452\n156 mouse up right\n158 key down 46\n159 key up 46\n" // pick, Delete
    "162 key down 162\n162 key down 90\n163 key up 90\n163 key up 162\n"           // Ctrl+Z
    "166 key down 162\n166 key down 89\n167 key up 89\n167 key up 162\n"           // Ctrl+Y
    "170 key down 160\n170 mouse move 100 452\n171 mouse down left\n172 mouse move 230 380\n"
    "173 mouse up left\n174 key up 160\n175 key down 162\n175 key down 90\n176 key up 90\n176 key up 162\n"
    "178 ui check cbGrid 0\n180 ui set seXOffset 7\n181 ui check cbGrid 1\n182 mouse move 300 100\n"
    "185 key down 79\n186 key up 79\n188 mouse move 420 460\n189 mouse click left\n";
constexpr int kRestFrom = 200; // no input from here on
constexpr int kPasses = 240;

uint64_t Fnv(const TBitmap32& B) {
    uint64_t H = 1469598103934665603ull;
    for (uint32_t P : B.Pixels)
        H = (H ^ P) * 1099511628211ull;
    return H ^ (uint64_t(B.Width) << 32 | uint32_t(B.Height));
}

struct TSession {
    TRun Run;
    std::vector<uint64_t> Pictures; // of the main window, each pass
    bool ComposedAtRest = false;    // the view was composed after kRestFrom
};

TSession Replay(bool ComposeAlways) {
    TDataDir Dir;
    const std::string Script =
        ReadAll(std::filesystem::path(ORV_SOURCE_DIR) / "tests/golden/scripts/editor.txt") + kMoreEditing;
    TSession S;
    S.Run = RunEditor(Dir, Script, kPasses, [&](int Pass, TfOrv& App) {
        App.Loop.ViewComposeAlways = ComposeAlways;
        const TBitmap32* Shown = HeadlessLastImage();
        S.Pictures.push_back(Shown ? Fnv(*Shown) : 0);
        // Emptied at rest: only a composition fills it again.
        if (Pass == kRestFrom)
            App.Loop.ViewImage = TBitmap32{};
        if (Pass > kRestFrom && !App.Loop.ViewImage.Pixels.empty())
            S.ComposedAtRest = true;
    });
    return S;
}

TEST(EditorCompose, OnlyOnChangeGivesTheSamePicturesAndTrace) {
    const TSession Always = Replay(true), OnChange = Replay(false);
    ASSERT_EQ(Always.Run.Passes.size(), size_t(kPasses)) << Always.Run.Result.Error;
    ASSERT_EQ(OnChange.Run.Passes.size(), size_t(kPasses)) << OnChange.Run.Result.Error;
    for (int Pass = 0; Pass < kPasses; ++Pass) {
        ASSERT_EQ(OnChange.Pictures[Pass], Always.Pictures[Pass]) << "pass " << Pass;
        ASSERT_EQ(OnChange.Run.Passes[Pass].Line, Always.Run.Passes[Pass].Line) << "pass " << Pass;
    }
    EXPECT_TRUE(Always.ComposedAtRest);
    EXPECT_FALSE(OnChange.ComposedAtRest);
}

} // namespace
