// The Selector tool window's widgets in Dear ImGui: six stacked panels with
// their title bars and controls, and the Change File dialog. The platform runs
// an ImGui frame per pump and calls DrawSelectorWindow inside it. A widget
// changes nothing itself: it hands what the user did to PlatformUiAction, as
// the scripts name it ("set edtID 5", "click btnAdd"), so that both programs
// and a recording go one way.
#include "editor/editor.h"

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <string>

#include "platform/platform.h"

namespace {

// The window's look: button face, title bars in the button shadow colour with
// captions in the window colour, raised panel bevels.
const ImU32 kFace = IM_COL32(240, 240, 240, 255);
const ImU32 kShadow = IM_COL32(128, 128, 128, 255);
const ImU32 kHighlight = IM_COL32(255, 255, 255, 255);
const ImU32 kWindow = IM_COL32(255, 255, 255, 255);
const ImU32 kBlack = IM_COL32(0, 0, 0, 255);

constexpr float kTitleHeight = 16;  // px
constexpr float kBevel = 2;         // px, the group panels' bevel width
constexpr float kEditX = 56;        // px, left of the edit boxes and spin edits; their labels end left of it
constexpr float kEditWidth = 64;    // px, so that the boxes end before the bevel at 122
constexpr float kSpinWidth = 100;   // px, room for the value and both arrows
constexpr float kLabelGap = 4;      // px between a label and its box
constexpr float kLabelDrop = 4;     // px, a label's top below its edit box's top
constexpr float kSpinLabelDrop = 2; // px, likewise for a spin edit
constexpr float kScrollbar = 8;     // px
constexpr float kPreviewSize = 140; // px
constexpr float kIdColumn = 17, kNameColumn = 123; // px, the pattern grid's columns

constexpr const char* kDialogTitle = "Change File";
constexpr std::string_view kDialogFilter = ".zmp";

struct TPanel {
    const char* Id;
    float Height; // px
    const char* Caption;
};

// The six panels from the top; Panel6 holds the first two groups.
constexpr TPanel kFileFunctions{"Panel2", 58, "File Functions"};
constexpr TPanel kGridProperties{"Panel10", 93, "Grid Properties"}; // with Panel2, Panel6's 151 px
constexpr TPanel kObjectTools{"Panel12", 79, "Object Tools"};
constexpr TPanel kPatternProperties{"Panel5", 137, "Pattern Properties"};
constexpr TPanel kSelectPattern{"Panel8", 168, "Select Pattern"};
constexpr TPanel kPatternPreview{"Panel9", 160, "Pattern Preview"};
constexpr TPanel kObjectProperties{"Panel14", 114, "Object Properties"};
// Below the six: the editor's own tools. Its height grows with its texts.
constexpr TPanel kEdit{"PanelEdit", 0, "Edit"};
constexpr float kChecksTop = 60;     // px, the check lines' list in the Edit panel
constexpr float kChecksHeight = 124; // px
constexpr float kTextInset = 6;      // px, left and right of wrapped texts
const ImU32 kWarning = IM_COL32(160, 0, 0, 255);
// Below Edit: the level list.
constexpr TPanel kLevels{"PanelLevels", 232, "Levels"};
constexpr float kLevelsListHeight = 100; // px
constexpr float kWideEditWidth = 148;    // px, the music choice: to the bevel

// Style pushed for the window and popped at its end.
struct TStyleScope {
    int Colors = 0, Vars = 0;
    void Color(ImGuiCol Idx, ImU32 C) {
        ImGui::PushStyleColor(Idx, C);
        ++Colors;
    }
    void Var(ImGuiStyleVar Idx, float V) {
        ImGui::PushStyleVar(Idx, V);
        ++Vars;
    }
    void Var(ImGuiStyleVar Idx, ImVec2 V) {
        ImGui::PushStyleVar(Idx, V);
        ++Vars;
    }
    ~TStyleScope() {
        ImGui::PopStyleColor(Colors);
        ImGui::PopStyleVar(Vars);
    }
};

void PushLook(TStyleScope& S) {
    S.Color(ImGuiCol_WindowBg, kFace);
    S.Color(ImGuiCol_ChildBg, kFace);
    S.Color(ImGuiCol_PopupBg, kFace);
    S.Color(ImGuiCol_Text, kBlack);
    S.Color(ImGuiCol_TextDisabled, kShadow);
    S.Color(ImGuiCol_Border, IM_COL32(160, 160, 160, 255));
    S.Color(ImGuiCol_FrameBg, kWindow);
    S.Color(ImGuiCol_FrameBgHovered, kWindow);
    S.Color(ImGuiCol_FrameBgActive, kWindow);
    S.Color(ImGuiCol_Button, IM_COL32(225, 225, 225, 255));
    S.Color(ImGuiCol_ButtonHovered, IM_COL32(229, 241, 251, 255));
    S.Color(ImGuiCol_ButtonActive, IM_COL32(204, 228, 247, 255));
    S.Color(ImGuiCol_CheckMark, kBlack);
    S.Color(ImGuiCol_Header, IM_COL32(153, 201, 239, 255));
    S.Color(ImGuiCol_HeaderHovered, IM_COL32(204, 228, 247, 255));
    S.Color(ImGuiCol_HeaderActive, IM_COL32(153, 201, 239, 255));
    S.Color(ImGuiCol_TableHeaderBg, kFace);
    S.Color(ImGuiCol_TableBorderStrong, IM_COL32(160, 160, 160, 255));
    S.Color(ImGuiCol_TableBorderLight, IM_COL32(208, 208, 208, 255));
    S.Color(ImGuiCol_TableRowBg, kWindow);
    S.Color(ImGuiCol_TableRowBgAlt, kWindow);
    S.Color(ImGuiCol_ScrollbarBg, kFace);
    S.Color(ImGuiCol_ScrollbarGrab, IM_COL32(166, 166, 166, 255));
    S.Color(ImGuiCol_ScrollbarGrabHovered, IM_COL32(128, 128, 128, 255));
    S.Color(ImGuiCol_ScrollbarGrabActive, IM_COL32(96, 96, 96, 255));
    S.Color(ImGuiCol_TitleBg, kShadow);
    S.Color(ImGuiCol_TitleBgActive, kShadow);
    S.Color(ImGuiCol_TextSelectedBg, IM_COL32(0, 120, 215, 90));
    S.Color(ImGuiCol_ModalWindowDimBg, IM_COL32(0, 0, 0, 60));
    S.Var(ImGuiStyleVar_WindowPadding, ImVec2(0, 0));
    S.Var(ImGuiStyleVar_ItemSpacing, ImVec2(4, 0));
    S.Var(ImGuiStyleVar_FramePadding, ImVec2(3, 4));
    S.Var(ImGuiStyleVar_FrameBorderSize, 1);
    S.Var(ImGuiStyleVar_FrameRounding, 0);
    S.Var(ImGuiStyleVar_WindowRounding, 0);
    S.Var(ImGuiStyleVar_ScrollbarSize, kScrollbar);
    S.Var(ImGuiStyleVar_ScrollbarRounding, 0);
}

// A group panel: raised bevel and its title bar. Ends with EndChild.
void BeginPanel(const TPanel& Panel, float Height = 0) {
    ImGui::BeginChild(Panel.Id, ImVec2(0, Height > 0 ? Height : Panel.Height), false,
                      ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoScrollWithMouse);
    ImDrawList* Draw = ImGui::GetWindowDrawList();
    const ImVec2 P = ImGui::GetWindowPos(), S = ImGui::GetWindowSize();
    const ImVec2 Q(P.x + S.x, P.y + S.y);
    Draw->AddRectFilled(P, ImVec2(Q.x, P.y + kBevel), kHighlight);
    Draw->AddRectFilled(P, ImVec2(P.x + kBevel, Q.y), kHighlight);
    Draw->AddRectFilled(ImVec2(P.x, Q.y - kBevel), Q, kShadow);
    Draw->AddRectFilled(ImVec2(Q.x - kBevel, P.y), Q, kShadow);
    const ImVec2 T(P.x + kBevel, P.y + kBevel);
    Draw->AddRectFilled(T, ImVec2(Q.x - kBevel, T.y + kTitleHeight), kShadow);
    const float TextY = T.y + (kTitleHeight - ImGui::GetFontSize()) / 2;
    Draw->AddText(ImVec2(T.x + 3, TextY), kWindow, Panel.Caption);
}

// A thin vertical bevel between the fields and the buttons.
void VerticalBevel(float X, float Y, float Height) {
    ImDrawList* Draw = ImGui::GetWindowDrawList();
    const ImVec2 P = ImGui::GetWindowPos();
    Draw->AddRectFilled(ImVec2(P.x + X, P.y + Y), ImVec2(P.x + X + 1, P.y + Y + Height), kShadow);
    Draw->AddRectFilled(ImVec2(P.x + X + 1, P.y + Y), ImVec2(P.x + X + 2, P.y + Y + Height), kHighlight);
}

void Label(float X, float Y, const char* Caption) {
    ImGui::SetCursorPos(ImVec2(X, Y));
    ImGui::TextUnformatted(Caption);
}

// A caption ending just left of X.
void LabelLeftOf(float X, float Y, const char* Caption) {
    Label(X - kLabelGap - ImGui::CalcTextSize(Caption).x, Y, Caption);
}

// A label and its edit box in the column left of the bevel; the label is
// level with the box's text.
void Edit(float Y, const char* Caption, const char* Control, const std::string& Text) {
    LabelLeftOf(kEditX, Y + kLabelDrop, Caption);
    ImGui::SetCursorPos(ImVec2(kEditX, Y));
    ImGui::SetNextItemWidth(kEditWidth);
    std::string Typed = Text;
    if (ImGui::InputText((std::string("##") + Control).c_str(), &Typed))
        PlatformUiAction("set", Control, Typed);
}

void Button(float X, float Y, float W, float H, const char* Caption, const char* Control) {
    ImGui::SetCursorPos(ImVec2(X, Y));
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(2, 1));
    if (ImGui::Button(Caption, ImVec2(W, H)))
        PlatformUiAction("click", Control, "");
    ImGui::PopStyleVar();
}

void Spin(float Y, const char* Caption, const char* Control, int32_t Value) {
    LabelLeftOf(kEditX, Y + kSpinLabelDrop, Caption);
    ImGui::SetCursorPos(ImVec2(kEditX, Y));
    ImGui::SetNextItemWidth(kSpinWidth);
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(3, 2));
    int V = Value;
    if (ImGui::InputInt((std::string("##") + Control).c_str(), &V))
        PlatformUiAction("set", Control, std::to_string(V));
    ImGui::PopStyleVar();
}

void CheckBox(const char* Caption, const char* Control, bool Value) {
    ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(2, 2));
    if (ImGui::Checkbox(Caption, &Value))
        PlatformUiAction("check", Control, Value ? "1" : "0");
    ImGui::PopStyleVar();
}

void FileFunctions(const TSelector& Sel) {
    BeginPanel(kFileFunctions);
    Button(26, 21, 74, 16, "Load", "btnLoad"); // does nothing
    Button(113, 21, 75, 16, "Save", "Button1");
    Button(25, 38, 75, 16, kDialogTitle, "Button3");
    Label(112, 40, Sel.lblpos.c_str());
    ImGui::EndChild();
}

void GridProperties(const TSelector& Sel) {
    BeginPanel(kGridProperties);
    ImGui::SetCursorPos(ImVec2(5, 22));
    CheckBox("Enable Grid", "cbGrid", Sel.cbGrid);
    Spin(46, "X Offset", "seXOffset", Sel.seXOffset);
    Spin(68, "Y Offset", "SEYOffset", Sel.SEYOffset);
    ImGui::EndChild();
}

void ObjectTools(const TSelector& Sel) {
    BeginPanel(kObjectTools);
    Edit(24, "X Pos", "edtObjX", Sel.edtObjX); // not read by anything
    Edit(48, "Y Pos", "edtObjY", Sel.edtObjY);
    VerticalBevel(122, 23, 51);
    Button(130, 29, 75, 15, "Set", "Button4"); // has no action
    Button(130, 45, 75, 16, "RemoveLast", "btnEdit");
    ImGui::EndChild();
}

void PatternProperties(const TSelector& Sel) {
    BeginPanel(kPatternProperties);
    Edit(27, "ID", "edtID", Sel.edtID);
    Edit(48, "Name", "EdtName", Sel.EdtName);
    Edit(69, "DrawOrd", "edtDrawOrder", Sel.edtDrawOrder);
    Edit(88, "Collider", "edtCollider", Sel.edtCollider);
    Edit(109, "Special", "edtSpecial", Sel.edtSpecial);
    VerticalBevel(122, 21, 113);
    Button(127, 30, 78, 16, "Add/Edit", "btnAdd");
    ImGui::EndChild();
}

// The pattern grid: the header row "ID" / "Pattern Name", then one
// selectable row per catalogue entry, Height px tall with its title.
void SelectPattern(const TSelector& Sel, float Height) {
    BeginPanel(kSelectPattern, Height);
    ImGui::SetCursorPos(ImVec2(kBevel, kBevel + kTitleHeight));
    const ImVec2 Size(ImGui::GetWindowWidth() - 2 * kBevel, Height - kTitleHeight - 2 * kBevel);
    ImGui::PushStyleVar(ImGuiStyleVar_CellPadding, ImVec2(2, 1));
    constexpr ImGuiTableFlags Flags =
        ImGuiTableFlags_Borders | ImGuiTableFlags_ScrollY | ImGuiTableFlags_Resizable | ImGuiTableFlags_SizingFixedFit;
    if (ImGui::BeginTable("sgPats", 2, Flags, Size)) {
        ImGui::TableSetupScrollFreeze(0, 1);
        ImGui::TableSetupColumn(Sel.sgPats.empty() ? "ID" : Sel.sgPats[0][0].c_str(), ImGuiTableColumnFlags_WidthFixed,
                                kIdColumn);
        ImGui::TableSetupColumn(Sel.sgPats.empty() ? "Pattern Name" : Sel.sgPats[0][1].c_str(),
                                ImGuiTableColumnFlags_WidthStretch, kNameColumn);
        ImGui::TableHeadersRow();
        int32_t Clicked = -1;
        for (size_t Row = 1; Row < Sel.sgPats.size(); ++Row) {
            ImGui::TableNextRow();
            ImGui::TableNextColumn();
            ImGui::PushID(static_cast<int>(Row));
            if (ImGui::Selectable(Sel.sgPats[Row][0].c_str(), Sel.SelectedRow == static_cast<int32_t>(Row),
                                  ImGuiSelectableFlags_SpanAllColumns))
                Clicked = static_cast<int32_t>(Row);
            ImGui::PopID();
            ImGui::TableNextColumn();
            ImGui::TextUnformatted(Sel.sgPats[Row][1].c_str());
        }
        ImGui::EndTable();
        if (Clicked != -1)
            PlatformUiAction("select", "sgPats", std::to_string(Clicked));
    }
    ImGui::PopStyleVar();
    ImGui::EndChild();
}

// The chosen pattern's picture centred on black, at scale 1.
void PatternPreview(const TSelector& Sel) {
    BeginPanel(kPatternPreview);
    ImDrawList* Draw = ImGui::GetWindowDrawList();
    const ImVec2 P = ImGui::GetWindowPos();
    const float W = ImGui::GetWindowWidth();
    const ImVec2 Area(P.x + kBevel, P.y + kBevel + kTitleHeight);
    Draw->AddRectFilled(Area, ImVec2(P.x + W - kBevel, Area.y + kPreviewSize), kBlack);
    const TBitmap32& Picture = Sel.Image321;
    if (void* Texture = ToolWindowTexture(Picture)) {
        const ImVec2 At(P.x + (W - Picture.Width) / 2, Area.y + (kPreviewSize - Picture.Height) / 2);
        Draw->AddImage(static_cast<ImTextureID>(Texture), At, ImVec2(At.x + Picture.Width, At.y + Picture.Height));
    }
    ImGui::EndChild();
}

void ObjectProperties(const TSelector& Sel) {
    BeginPanel(kObjectProperties);
    Edit(24, "Name", "edtobjName", Sel.edtobjName);
    Edit(45, "DrawOrd", "edtobjDrawOrd", Sel.edtobjDrawOrd);
    Edit(64, "Collider", "edtObjCollider", Sel.edtObjCollider);
    Edit(85, "Special", "edtObjSpecial", Sel.edtObjSpecial);
    VerticalBevel(122, 21, 89);
    Button(127, 30, 78, 16, "Update", "Button5");
    ImGui::EndChild();
}

// Text wrapped to the panel's width at (X, Y) of the panel; its height.
float Wrapped(float X, float Y, float Width, const std::string& Text, ImU32 Color) {
    const ImVec2 P = ImGui::GetWindowPos();
    ImGui::GetWindowDrawList()->AddText(ImGui::GetFont(), ImGui::GetFontSize(), ImVec2(P.x + X, P.y + Y), Color,
                                        Text.c_str(), nullptr, Width);
    return ImGui::CalcTextSize(Text.c_str(), nullptr, false, Width).y;
}

// A framed list, its rows kept clear of the frame by the texts' inset.
void ListChild(const char* Id, ImVec2 Size) {
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(kTextInset, 2));
    ImGui::BeginChild(Id, Size, true);
    ImGui::PopStyleVar();
}

// The check lines, each wrapped to the list's width; a click on one shows
// its object.
void CheckLines(const TSelector& Sel, float Width) {
    ImGui::SetCursorPos(ImVec2(kBevel + 2, kChecksTop));
    ImGui::PushStyleColor(ImGuiCol_ChildBg, kWindow);
    ListChild("lbChecks", ImVec2(Width + 2 * kTextInset, kChecksHeight));
    int32_t Clicked = -1;
    for (size_t Row = 0; Row < Sel.lbChecks.size(); ++Row) {
        const std::string& Text = Sel.lbChecks[Row].Text;
        const float H = ImGui::CalcTextSize(Text.c_str(), nullptr, false, Width).y;
        const ImVec2 At = ImGui::GetCursorScreenPos();
        ImGui::PushID(static_cast<int>(Row));
        if (ImGui::Selectable("##line", Sel.lbChecksRow == static_cast<int32_t>(Row), 0, ImVec2(Width, H + 2)))
            Clicked = static_cast<int32_t>(Row);
        ImGui::PopID();
        ImGui::GetWindowDrawList()->AddText(ImGui::GetFont(), ImGui::GetFontSize(), ImVec2(At.x, At.y + 1), kBlack,
                                            Text.c_str(), nullptr, Width);
    }
    ImGui::EndChild();
    ImGui::PopStyleColor();
    if (Clicked != -1)
        PlatformUiAction("select", "lbChecks", std::to_string(Clicked));
}

// The height of a wrapped text below the check lines; 0 for none.
float TextHeight(const std::string& Text, float Width) {
    return Text.empty() ? 0 : ImGui::CalcTextSize(Text.c_str(), nullptr, false, Width).y + 6;
}

// The status line's height: room for two lines at least, so that the Levels
// panel below stays where it is, under the pointer, as messages come and go.
float StatusHeight(const std::string& Status, float Width) {
    constexpr float kLines = 2;
    return std::max(TextHeight(Status, Width), kLines * ImGui::GetFontSize() + 6);
}

// The width of the Edit panel's wrapped texts.
float EditTextWidth() {
    return ImGui::GetContentRegionAvail().x - 2 * (kBevel + 2 + kTextInset);
}

// The Edit panel's height: it grows with the status line and the report.
float EditPanelHeight(const TEditorState& Editor, const TSelector& Sel) {
    const float Width = EditTextWidth();
    return kChecksTop + kChecksHeight + StatusHeight(Editor.Status, Width) + TextHeight(Sel.lblEditStatus, Width) + 6 +
           kBevel;
}

// The Edit panel: Delete, Undo, Redo, Check, Overview, the check lines, the
// status line and what the autosaves report.
void EditPanel(const TEditorState& Editor, const TSelector& Sel) {
    const float Width = EditTextWidth();
    const float Status = StatusHeight(Editor.Status, Width);
    const float Report = TextHeight(Sel.lblEditStatus, Width);
    BeginPanel(kEdit, EditPanelHeight(Editor, Sel));
    Button(6, 21, 66, 16, "Delete", "btnDelete");
    Button(76, 21, 66, 16, "Undo", "btnUndo");
    Button(146, 21, 66, 16, "Redo", "btnRedo");
    Button(6, 40, 66, 16, "Check", "btnCheck");
    ImGui::SetCursorPos(ImVec2(76, 39));
    CheckBox("Overview", "cbOverview", Sel.cbOverview);
    ImGui::SetCursorPos(ImVec2(160, 39)); // clear of "Overview"'s caption
    CheckBox("Paint", "cbPaint", Sel.cbPaint);
    CheckLines(Sel, Width);
    const float TextX = kBevel + 2 + kTextInset, TextY = kChecksTop + kChecksHeight + 4;
    Wrapped(TextX, TextY, Width, Editor.Status, kBlack);
    if (Report > 0)
        Wrapped(TextX, TextY + Status, Width, Sel.lblEditStatus, kWarning);
    ImGui::EndChild();
}

// The level list's rows; a click on one opens its level.
void LevelRows(const TSelector& Sel) {
    ImGui::SetCursorPos(ImVec2(kBevel + 2, kBevel + kTitleHeight + 2));
    ImGui::PushStyleColor(ImGuiCol_ChildBg, kWindow);
    ListChild("lbLevels", ImVec2(ImGui::GetWindowWidth() - 2 * (kBevel + 2), kLevelsListHeight));
    int32_t Clicked = -1;
    for (size_t Row = 0; Row < Sel.lbLevels.size(); ++Row) {
        ImGui::PushID(static_cast<int>(Row));
        if (ImGui::Selectable(Sel.lbLevels[Row].c_str(), Sel.lbLevelsRow == static_cast<int32_t>(Row)))
            Clicked = static_cast<int32_t>(Row);
        ImGui::PopID();
    }
    ImGui::EndChild();
    ImGui::PopStyleColor();
    if (Clicked != -1)
        PlatformUiAction("select", "lbLevels", std::to_string(Clicked));
}

// The chosen entry's music, among the Audio folder's files, listed as the
// choice opens.
void MusicChoice(TSelector& Sel, float Y) {
    LabelLeftOf(kEditX, Y + kLabelDrop, "Music");
    ImGui::SetCursorPos(ImVec2(kEditX, Y));
    ImGui::SetNextItemWidth(kWideEditWidth);
    if (!ImGui::BeginCombo("##edtLevelMusic", Sel.edtLevelMusic.c_str()))
        return;
    if (ImGui::IsWindowAppearing())
        Sel.LevelMusicFiles = ListFiles("Audio", "");
    for (const std::string& Name : Sel.LevelMusicFiles)
        if (ImGui::Selectable(Name.c_str(), Name == Sel.edtLevelMusic))
            PlatformUiAction("set", "edtLevelMusic", Name);
    ImGui::EndCombo();
}

// The Levels panel: the list, the chosen entry's time and music, Up, Down
// and Remove, and a new level's name with New. The time is taken when its
// box is left (or Enter is pressed), so that typing writes the list once.
void LevelsPanel(TSelector& Sel) {
    BeginPanel(kLevels);
    LevelRows(Sel);
    constexpr float Top = kBevel + kTitleHeight + kLevelsListHeight + 4;
    Label(6, Top + 2, "* the game plays this level first");
    LabelLeftOf(kEditX, Top + 22 + kLabelDrop, "Time (s)");
    ImGui::SetCursorPos(ImVec2(kEditX, Top + 22));
    ImGui::SetNextItemWidth(kEditWidth);
    ImGui::InputText("##edtLevelTime", &Sel.edtLevelTime, ImGuiInputTextFlags_CharsDecimal);
    if (ImGui::IsItemDeactivatedAfterEdit())
        PlatformUiAction("set", "edtLevelTime", Sel.edtLevelTime);
    MusicChoice(Sel, Top + 44);
    Button(6, Top + 68, 66, 16, "Up", "btnLevelUp");
    Button(76, Top + 68, 66, 16, "Down", "btnLevelDown");
    Button(146, Top + 68, 66, 16, "Remove", "btnLevelRemove");
    Edit(Top + 88, "New file", "edtLevelFile", Sel.edtLevelFile);
    Button(130, Top + 90, 75, 16, "New", "btnLevelNew");
    ImGui::EndChild();
}

// The save dialog of Change File, modal inside the tool window: the file
// name, the *.zmp files of the working directory, Save and Cancel.
void ChangeFileDialog(TSelector& Sel) {
    if (Sel.DialogOpen && !ImGui::IsPopupOpen(kDialogTitle)) {
        Sel.DialogFiles = ListFiles(".", kDialogFilter);
        ImGui::OpenPopup(kDialogTitle);
    }
    const ImGuiViewport* View = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(View->GetCenter(), ImGuiCond_Appearing, ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowSize(ImVec2(View->Size.x - 12, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(6, 6));
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(4, 4));
    ImGui::PushStyleColor(ImGuiCol_Text, kBlack);
    const bool Open =
        ImGui::BeginPopupModal(kDialogTitle, nullptr, ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove);
    ImGui::PopStyleColor();
    if (Open) {
        if (!Sel.DialogOpen) { // answered by script or closed elsewhere
            ImGui::CloseCurrentPopup();
        } else {
            const float Width = ImGui::GetContentRegionAvail().x;
            if (ImGui::BeginListBox("##files", ImVec2(Width, 5 * ImGui::GetTextLineHeightWithSpacing()))) {
                for (const std::string& Name : Sel.DialogFiles)
                    if (ImGui::Selectable(Name.c_str(), Name == Sel.DialogFileName))
                        Sel.DialogFileName = Name;
                ImGui::EndListBox();
            }
            ImGui::TextUnformatted("File name:");
            ImGui::SetNextItemWidth(Width);
            if (ImGui::IsWindowAppearing())
                ImGui::SetKeyboardFocusHere();
            const bool Entered = ImGui::InputText("##name", &Sel.DialogFileName, ImGuiInputTextFlags_EnterReturnsTrue);
            ImGui::TextUnformatted("Save as type: *.zmp");
            const float ButtonWidth = (Width - 4) / 2;
            if (ImGui::Button("Save", ImVec2(ButtonWidth, 0)) || Entered) {
                ImGui::CloseCurrentPopup();
                PlatformUiAction("accept", "dialog", Sel.DialogFileName);
            }
            ImGui::SameLine();
            if (ImGui::Button("Cancel", ImVec2(ButtonWidth, 0))) {
                ImGui::CloseCurrentPopup();
                PlatformUiAction("cancel", "dialog", "");
            }
        }
        ImGui::EndPopup();
    }
    ImGui::PopStyleVar(2);
}

// The question shown, modal inside the tool window: its text wrapped to the
// window's width and its buttons side by side below it.
void QuestionBox(const TSelector& Sel) {
    const TQuestion* Question = OpenQuestion(Sel);
    // One popup for every question: the caption is its title, "###" keeps its id.
    const std::string Title = (Question ? Question->Caption : std::string()) + "###question";
    if (Question && !ImGui::IsPopupOpen(Title.c_str()))
        ImGui::OpenPopup(Title.c_str());
    const ImGuiViewport* View = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(View->GetCenter(), ImGuiCond_Always, ImVec2(0.5f, 0.5f));
    ImGui::SetNextWindowSize(ImVec2(View->Size.x - 12, 0));
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(6, 6));
    ImGui::PushStyleVar(ImGuiStyleVar_ItemSpacing, ImVec2(4, 6));
    ImGui::PushStyleColor(ImGuiCol_Text, kBlack);
    const bool Open =
        ImGui::BeginPopupModal(Title.c_str(), nullptr, ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoMove);
    ImGui::PopStyleColor();
    if (Open) {
        if (!Question) { // answered by script
            ImGui::CloseCurrentPopup();
        } else {
            ImGui::TextWrapped("%s", Question->Text.c_str());
            const float Width = ImGui::GetContentRegionAvail().x;
            const float Count = static_cast<float>(Question->Buttons.size());
            const float ButtonWidth = (Width - 4 * (Count - 1)) / Count;
            std::string Clicked;
            for (const TQuestionButton& B : Question->Buttons) {
                if (&B != &Question->Buttons.front())
                    ImGui::SameLine();
                if (ImGui::Button((B.Caption + "##" + B.Name).c_str(), ImVec2(ButtonWidth, 0)))
                    Clicked = B.Name;
            }
            if (!Clicked.empty()) {
                ImGui::CloseCurrentPopup();
                PlatformUiAction("click", Clicked, "");
            }
        }
        ImGui::EndPopup();
    }
    ImGui::PopStyleVar(2);
}

} // namespace

void DrawSelectorWindow(const TEditorState& Editor, TSelector& Selector) {
    TStyleScope Style;
    PushLook(Style);
    const ImGuiViewport* View = ImGui::GetMainViewport();
    ImGui::SetNextWindowPos(View->Pos);
    ImGui::SetNextWindowSize(View->Size);
    constexpr ImGuiWindowFlags Flags = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                       ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoCollapse |
                                       ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBringToFrontOnFocus;
    if (ImGui::Begin("Selector", nullptr, Flags)) {
        FileFunctions(Selector);
        GridProperties(Selector);
        ObjectTools(Selector);
        PatternProperties(Selector);
        // The pattern list takes the height the other panels leave.
        const float Others = kFileFunctions.Height + kGridProperties.Height + kObjectTools.Height +
                             kPatternProperties.Height + kPatternPreview.Height + kObjectProperties.Height +
                             EditPanelHeight(Editor, Selector) + kLevels.Height;
        SelectPattern(Selector, std::max(kSelectPattern.Height, View->Size.y - Others));
        PatternPreview(Selector);
        ObjectProperties(Selector);
        EditPanel(Editor, Selector);
        LevelsPanel(Selector);
        ChangeFileDialog(Selector);
        QuestionBox(Selector);
    }
    ImGui::End();
}
