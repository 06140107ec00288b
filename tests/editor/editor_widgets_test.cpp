// The Selector window's widgets drive their handlers, through the one path of
// the tool window's actions: ImGui frames run with
// no window (its built-in font, the window 225 x 809), and the mouse presses
// controls at their places in the panels.
#include <imgui.h>
#include <imgui_internal.h>

#include <functional>

#include "editor/editor.h"
#include "tests/editor/level_data_fixture.h"

namespace {

using namespace level_data_test;

constexpr float kWidth = 225, kHeight = 809; // px, all six panels without scrolling

// An ImGui context for the test's frames.
class TGui {
public:
    explicit TGui(float Height = kHeight) {
        ImGui::CreateContext();
        ImGuiIO& Io = ImGui::GetIO();
        Io.IniFilename = nullptr;
        Io.DisplaySize = ImVec2(kWidth, Height);
        Io.KeyMap[ImGuiKey_Enter] = kEnterKey;
        unsigned char* Pixels;
        int W, H;
        Io.Fonts->GetTexDataAsRGBA32(&Pixels, &W, &H);
    }
    ~TGui() {
        PlatformSetHandlers(TPlatformHandlers{});
        ImGui::DestroyContext();
    }

    // A frame of the widgets; what they hand on reaches the tool window's
    // actions, as in the program.
    void Frame(TfOrv& App) {
        TPlatformHandlers H;
        H.Ctx = &App;
        H.UiAction = [](void* C, std::string_view Verb, std::string_view Control, std::string_view Value) {
            TfOrv& A = *static_cast<TfOrv*>(C);
            SelectorUiAction(A.Game, A.Editor, A.Selector, Verb, Control, Value);
        };
        PlatformSetHandlers(H);
        ImGui::GetIO().DeltaTime = 1.0f / 60;
        ImGui::NewFrame();
        DrawSelectorWindow(App.Editor, App.Selector);
        ImGui::Render();
    }
    // A press and release at (X, Y), with frames before and after.
    void Click(TfOrv& App, float X, float Y) {
        ImGuiIO& Io = ImGui::GetIO();
        Io.MousePos = ImVec2(X, Y);
        Frame(App);
        Io.MouseDown[0] = true;
        Frame(App);
        Io.MouseDown[0] = false;
        Frame(App);
        Frame(App);
    }
    void Type(TfOrv& App, const char* Text) {
        ImGui::GetIO().AddInputCharactersUTF8(Text);
        Frame(App);
    }
    void PressEnter(TfOrv& App) {
        ImGuiIO& Io = ImGui::GetIO();
        Io.KeysDown[kEnterKey] = true;
        Frame(App);
        Io.KeysDown[kEnterKey] = false;
        Frame(App);
    }

private:
    static constexpr int kEnterKey = 13;
};

struct TWidgetCase {
    const char* Control;
    float X, Y; // window px: the panel's top plus the control's place
    std::function<void(TfOrv&)> Check;
};

TEST(EditorWidgets, ControlsDriveTheirHandlers) {
    const float ObjectTools = 151, PatternProps = 230, SelectPattern = 367, ObjectProps = 695;
    const TWidgetCase Cases[] = {
        {"Save", 150, 29, [](TfOrv&) { EXPECT_EQ(ReadBytes("Levels/Saved.zlv").size(), 2 * sizeof(TLevelObject)); }},
        {"Enable Grid", 12, 58 + 30, [](TfOrv& App) { EXPECT_FALSE(App.Selector.cbGrid); }},
        {"RemoveLast", 167, ObjectTools + 53, [](TfOrv& App) { EXPECT_EQ(App.Game.LevelObjects.size(), 1u); }},
        {"Add/Edit", 166, PatternProps + 38,
         [](TfOrv& App) {
             ASSERT_EQ(App.Game.Patterns.size(), 3u);
             EXPECT_EQ(StrView(App.Game.Patterns[2].Name), "Added");
         }},
        {"grid row 2", 60, SelectPattern + 18 + 15 + 15 + 7,
         [](TfOrv& App) { EXPECT_EQ(App.Selector.SelectedRow, 2); }},
        {"Update", 166, ObjectProps + 38,
         [](TfOrv& App) { EXPECT_EQ(StrView(App.Game.LevelObjects[0].Name), "Renamed"); }},
        {"Change File", 62, 46, [](TfOrv& App) { EXPECT_TRUE(App.Selector.DialogOpen); }},
    };
    for (const TWidgetCase& C : Cases) {
        SCOPED_TRACE(C.Control);
        TScratchDir Dir;
        WriteBytes("Levels/Patterns.dat", RecordBytes(TPIDs{Pattern(1, "Ground"), Pattern(2, "Brick")}));
        auto App = MakeApp();
        FillPatternGrid(App->Game.Patterns, App->Editor, App->Selector);
        App->Game.LevelObjects = NewObjectList();
        App->Game.LevelObjects.Items() = Indexed({Obj("Ground", 0, 445), Obj("Brick", 35, 410)});
        ChangeFileResult(App->Game, App->Editor, App->Selector, true, "Levels\\Saved.zlv");
        App->Selector.edtID = "7";
        App->Selector.EdtName = "Added";
        App->Selector.edtCollider = App->Selector.edtSpecial = "0";
        App->Selector.edtobjName = "Renamed";
        App->Selector.edtObjCollider = App->Selector.edtObjSpecial = "0";
        TGui Gui;
        Gui.Click(*App, C.X, C.Y);
        C.Check(*App);
    }
}

TEST(EditorWidgets, ChangeFileDialogAnswers) {
    TScratchDir Dir;
    auto App = MakeApp();
    TGui Gui;
    Gui.Click(*App, 62, 46);
    ASSERT_TRUE(App->Selector.DialogOpen);
    EXPECT_EQ(App->Selector.DialogFileName, "level1.zmp");
    Gui.Type(*App, "other"); // the file name field has the keyboard, its text selected
    Gui.PressEnter(*App);    // Enter there is Save
    EXPECT_FALSE(App->Selector.DialogOpen);
    EXPECT_EQ(App->Editor.LevelPath, "other.zmp"); // the default extension added, the name kept relative
}

// A question's buttons answer it when clicked: they lie side by side along the
// bottom of its box, first to last.
TEST(EditorWidgets, QuestionButtonsAnswer) {
    for (const char* Name : {"btnOverwrite", "btnCancel"}) {
        SCOPED_TRACE(Name);
        TScratchDir Dir;
        auto App = MakeApp();
        std::vector<std::string> Answers;
        AskQuestion(App->Selector, {"Level changed",
                                    "The file changed on disk since it was read.",
                                    {{"btnOverwrite", "Overwrite"}, {"btnCancel", "Cancel"}},
                                    [&](std::string_view B) { Answers.emplace_back(B); }});
        TGui Gui;
        Gui.Frame(*App);
        Gui.Frame(*App);
        const ImGuiWindow* Box = ImGui::FindWindowByName("###question");
        ASSERT_NE(Box, nullptr);
        const float Row = Box->Pos.y + Box->Size.y - 6 - ImGui::GetFrameHeight() / 2;
        const float Half = Box->Size.x / 4; // the middle of the first button, from either edge
        const bool First = std::string_view(Name) == "btnOverwrite";
        Gui.Click(*App, First ? Box->Pos.x + Half : Box->Pos.x + Box->Size.x - Half, Row);
        EXPECT_EQ(Answers, std::vector<std::string>{Name});
        EXPECT_EQ(OpenQuestion(App->Selector), nullptr);
        Gui.Frame(*App);
        EXPECT_FALSE(Box->Active);
    }
}

// The window's panel whose id is Id ("PanelLevels"), after a frame.
const ImGuiWindow* PanelWindow(const char* Id) {
    for (const ImGuiWindow* W : GImGui->Windows)
        if (std::string_view(W->Name).find(std::string("/") + Id + "_") != std::string_view::npos)
            return W;
    return nullptr;
}

// The Levels panel's controls, in a window tall enough to show it whole.
TEST(EditorWidgets, LevelsPanelControlsDriveTheirHandlers) {
    constexpr float Top = 2 + 16 + 100 + 4; // the panel's px below its list
    const struct {
        const char* Control;
        float X, Y; // panel px
        const char* Typed;
        std::string List; // the level list's file afterwards
        int32_t Row;      // the entry chosen afterwards
    } Cases[] = {
        {"second row", 40, 18 + 4 + 13 + 6, "", "A.zlv\n0\nA.mp3\n300\nB.zlv\n0\nA.mp3\n200\n", 1},
        {"time", 80, Top + 22 + 8, "90", "A.zlv\n0\nA.mp3\n90\nB.zlv\n0\nA.mp3\n200\n", 0},
        {"Down", 100, Top + 68 + 8, "", "B.zlv\n0\nA.mp3\n200\nA.zlv\n0\nA.mp3\n300\n", 1},
        {"New", 160, Top + 90 + 8, "", "A.zlv\n0\nA.mp3\n300\nB.zlv\n0\nA.mp3\n200\nC.zlv\n0\nA.mp3\n300\n", 2},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Control);
        TScratchDir Dir;
        WriteBytes("Levels/Patterns.dat", RecordBytes(TPIDs{Pattern(0, "PlayerStart"), Pattern(1, "Ground")}));
        const std::string List = "A.zlv\n0\nA.mp3\n300\nB.zlv\n0\nA.mp3\n200\n";
        WriteBytes("Levels/Levels.Cfg", std::vector<uint8_t>(List.begin(), List.end()));
        auto App = MakeApp();
        App->Game.ScreenHeight = 480;
        FillPatternGrid(App->Game.Patterns, App->Editor, App->Selector);
        App->Game.LevelObjects = NewObjectList();
        ReadLevelsPanel(App->Game, App->Editor, App->Selector);
        App->Selector.lbLevelsRow = 0;
        App->Selector.edtLevelFile = "C";
        TGui Gui(1400);
        Gui.Frame(*App);
        const ImGuiWindow* Panel = PanelWindow("PanelLevels");
        ASSERT_NE(Panel, nullptr);
        Gui.Click(*App, Panel->Pos.x + C.X, Panel->Pos.y + C.Y);
        if (*C.Typed) {
            App->Selector.edtLevelTime.clear(); // what select-all and typing over would leave
            Gui.Type(*App, C.Typed);
            Gui.PressEnter(*App);
        }
        const std::vector<uint8_t> Bytes = ReadBytes("Levels/Levels.Cfg");
        EXPECT_EQ(std::string(Bytes.begin(), Bytes.end()), C.List) << App->Editor.Status;
        EXPECT_EQ(App->Selector.lbLevelsRow, C.Row);
    }
}

} // namespace
