// editor — the level editor and the level data: the pattern catalogue and the
// level files with their record files, the editing mode of the frame loop,
// and the Selector tool window. Typed numbers are converted here too.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "platform/files.h"
#include "platform/input.h"

// The editor's state outside the tool window; one instance for the whole run.
struct TEditorState {
    TBitmapLayer* GridLayer = nullptr; // grid lines, re-created each pass while on
    int32_t MouseX = 0;                // view px, last mouse position
    int32_t MouseY = 0;
    int32_t PickedObject = 0;          // position in LevelObjects of the last pick
    std::string LevelPath = "levels\\Level1.zlv"; // the level file Save writes; set by every load
    // What the last load (or Save) read (or wrote) of LevelPath; not Read
    // after a failed load, when Save refuses to replace what it never saw.
    TFileStamp LevelStamp;
    bool LevelPathChosen = false;      // LevelPath named by Change File and not written yet: Save takes it as it is
    TFileStamp PatternsStamp;          // what the last read (or Add/Edit wrote) of the catalogue
    std::string PatternsError;         // why the last read of the catalogue failed; "" when it was read
};
// A button of a tool-window question.
struct TQuestionButton {
    std::string Name;    // the control name scripts click ("btnOverwrite")
    std::string Caption; // what the button reads ("Overwrite")
};

// A question asked inside the tool window: a small modal box over its panels
// with a caption, a text and named buttons, until one of them is clicked (by
// the mouse, or by a script's "ui click NAME").
struct TQuestion {
    std::string Caption;
    std::string Text;
    std::vector<TQuestionButton> Buttons; // left to right
    // Called once with the Name of the button clicked, after the question has
    // closed (so it may ask another). It runs from the tool window's handlers,
    // where the editor's records are whole; it captures what it works on.
    std::function<void(std::string_view Button)> Answered;
};

// The editor's tool window "Selector": its controls' texts and states.
struct TSelector {
    bool Visible = false;
    int32_t SelectedRow = -1;          // grid row of the chosen pattern; -1 none
    TBitmapLayer* PreviewLayer = nullptr;

    // File Functions
    std::string lblpos = "lblPos";
    // Grid Properties
    bool cbGrid = true;
    int32_t seXOffset = 0;             // px
    int32_t SEYOffset = 0;             // px
    // Object Tools
    std::string edtObjX, edtObjY;
    // Pattern Properties
    std::string edtID, EdtName, edtDrawOrder = "3", edtCollider, edtSpecial;
    // Select Pattern: row 0 holds the headers
    std::vector<std::array<std::string, 2>> sgPats;
    // Pattern Preview: 140 x 140, black, picture centred
    TBitmap32 Image321;
    // Object Properties
    std::string edtobjName, edtobjDrawOrd = "3", edtObjCollider, edtObjSpecial;

    // The Change File dialog (shown inside the tool window).
    bool DialogOpen = false;
    std::string DialogFileName = "level1.zmp";
    std::vector<std::string> DialogFiles; // the *.zmp files listed while it is open

    // Questions asked and not answered yet, the first one shown; each waits
    // for its answer however long it takes, the window hidden meanwhile or not.
    std::vector<TQuestion> Questions;
};

// The grid pitch in both directions, px.
inline constexpr int32_t kGridPitch = 35;
// The catalogue file, relative to the working directory.
inline constexpr std::string_view kPatternsPath = "levels\\Patterns.dat";

// ---------------------------------------------------------------------------
// Record files: raw little-endian records back to back, no header. The records
// are laid out in memory exactly as on disk (checked in engine.h), so on a
// little-endian host each record is one copy.
// ---------------------------------------------------------------------------

static_assert(std::endian::native == std::endian::little, "record files are little-endian");

// The complete records of a file; bytes after the last complete one are ignored.
template <class TRecord>
std::vector<TRecord> ReadRecords(const std::vector<uint8_t>& Bytes) {
    std::vector<TRecord> Records(Bytes.size() / sizeof(TRecord));
    if (!Records.empty())
        std::memcpy(Records.data(), Bytes.data(), Records.size() * sizeof(TRecord));
    return Records;
}

template <class TRecord>
std::vector<uint8_t> RecordBytes(const std::vector<TRecord>& Records) {
    std::vector<uint8_t> Bytes(Records.size() * sizeof(TRecord));
    if (!Bytes.empty())
        std::memcpy(Bytes.data(), Records.data(), Bytes.size());
    return Bytes;
}

// ---------------------------------------------------------------------------
// editor_mode.cpp
// ---------------------------------------------------------------------------

// Shows the tool window (225 px wide at the right edge of the usable desktop,
// full height) over the level view, the preview of an earlier visit on top.
void ShowEditorWindows(TSelector& Selector);
// One pass of the editing mode after its set-up: the still view of the level
// composed on Frame, the preview and the grid, and the scroll.
void EditorPass(TGame& Game, const TImageLists& Images, TEditorState& Editor, TSelector& Selector,
                TBitmap32& Frame);
// Mouse handlers of the level view.
void Image32MouseMove(TEditorState& Editor, int X, int Y);
void Image32Click(TGame& Game, const TSelector& Selector);

// ---------------------------------------------------------------------------
// editor_pick.cpp
// ---------------------------------------------------------------------------

// A right-button release picks the topmost object whose picture has an
// opaque pixel under the mouse; other buttons do nothing.
void Image32MouseUp(const TGame& Game, TEditorState& Editor, TSelector& Selector, TMouseButton Button, int X,
                    int Y);
// "Update" of the Object Properties.
void Button5Click(TGame& Game, const TEditorState& Editor, const TSelector& Selector);

// ---------------------------------------------------------------------------
// editor_grid.cpp
// ---------------------------------------------------------------------------

// Draws the grid lines for the offsets onto a full-view bitmap: vertical lines
// at OffsetX + 35k, horizontal ones at OffsetY + ScreenHeight - 35k.
void DrawGridLines(TBitmap32& Bmp, int32_t OffsetX, int32_t OffsetY, int32_t ScreenWidth, int32_t ScreenHeight);
// The snapped view X of a picture Width px wide: its right edge on a vertical
// line and the mouse in its left column; right of the view when no column fits.
int64_t SnapX(int32_t MouseX, int32_t OffsetX, int32_t Width, int32_t LevelXPos, int32_t ScreenWidth);
// The snapped view Y: its top edge on a horizontal line and the mouse in its
// top row; above the view when no row fits.
int64_t SnapY(int32_t MouseY, int32_t OffsetY, int32_t ScreenHeight);

// ---------------------------------------------------------------------------
// selector_window.cpp
// ---------------------------------------------------------------------------

// Draws the tool window's widgets (Dear ImGui); called by the platform pump.
void DrawSelectorWindow(TGame& Game, TEditorState& Editor, TSelector& Selector);

// ---------------------------------------------------------------------------
// selector_actions.cpp
// ---------------------------------------------------------------------------

// Scripted tool-window input: "set", "click", "select", "check", "accept", "cancel".
void SelectorUiAction(TGame& Game, TEditorState& Editor, TSelector& Selector, std::string_view Verb,
                      std::string_view Control, std::string_view Value);
// The Change File dialog's answer as a file name: the default extension
// ".zmp" is added to a name that has none.
std::string WithDefaultExt(std::string_view FileName);

// ---------------------------------------------------------------------------
// question.cpp
// ---------------------------------------------------------------------------

// Asks a question in the tool window; it is shown once those asked before it
// are answered. Traced as a "question" event.
void AskQuestion(TSelector& Selector, TQuestion Question);
// The question shown, or nullptr when none is open.
const TQuestion* OpenQuestion(const TSelector& Selector);
// Clicks the button named Button of the question shown: it closes, the
// answer is traced ("answer") and its callback runs. False, with nothing
// done, when no question is open or it has no such button.
bool AnswerQuestion(TSelector& Selector, std::string_view Button);

// ---------------------------------------------------------------------------
// int_convert.cpp
// ---------------------------------------------------------------------------

// The standard conversion of typed numbers: optional leading blanks, an
// optional sign, then decimal digits that fit in int32, or "$" / "0x" and up to
// 32 bits of hex. Anything else (also trailing text) fails.
bool StrToInt32(std::string_view Text, int32_t& Value);
// "'<Text>' is not a valid integer value"
std::string NotValidInteger(std::string_view Text);
// Converts a typed value into an unsigned field, stored bit for bit ("-1" gives
// 4294967295). On failure shows the conversion error box, leaves Field as it
// was and returns false.
bool FieldToUInt32(std::string_view Text, uint32_t& Field);

// ---------------------------------------------------------------------------
// catalogue.cpp
// ---------------------------------------------------------------------------

// Reads the catalogue file into Patterns (creating it empty when missing),
// refills the grid sgPats and clears the pattern choice (SelectedRow -1). A
// catalogue that cannot be read is said in a box (once while the reason stays
// the same) and counts as empty.
void FillPatternGrid(TPIDs& Patterns, TEditorState& Editor, TSelector& Selector);
// Sorts by ID with an exchange sort, which is not stable: entries of one ID
// keep the order this sort gives them, and the catalogue file keeps it.
void SortPatterns(TPIDs& Patterns);
// Sorts Patterns and replaces the catalogue file. On failure the old file is
// untouched, the error box says why, and false is returned.
bool WritePatterns(TPIDs& Patterns, TEditorState& Editor);
// Chooses grid row Row (entry Row - 1): fills the pattern fields and the
// preview. The header row and rows past the catalogue choose nothing.
void sgPatsClick(const TGame& Game, TSelector& Selector, int32_t Row);
// "Add/Edit": changes the entry with the typed ID or appends one, writes the
// catalogue and refills the grid. Stops at the first field that is not a
// number. A catalogue that could not be read is not replaced (a box says so);
// one changed on disk since it was read is replaced only after "Overwrite".
void btnAddClick(TPIDs& Patterns, TEditorState& Editor, TSelector& Selector);

// ---------------------------------------------------------------------------
// level_file.cpp
// ---------------------------------------------------------------------------

// The question asked before replacing a file that changed on disk since it
// was read ("The level file", Path): "Overwrite" runs Overwrite, "Cancel"
// leaves the file as it is.
TQuestion OverwriteQuestion(std::string_view Caption, std::string_view What, std::string_view Path,
                            std::function<void()> Overwrite);
// Loads a level file into a new LevelObjects list (a missing file is created
// empty) and builds the level; the catalogue is read again first. False, after
// the error box, when the file cannot be created or read; the current level is
// then left as it was.
bool LoadLevel(TGame& Game, TEditorState& Editor, TSelector& Selector, std::string_view FileName);
// Replaces the file LevelPath with LevelObjects and gives the main form the
// focus. On failure the old file is untouched, the error box says why, and
// false is returned.
bool SaveLevel(const TGame& Game, TEditorState& Editor);
// "Save": SaveLevel, once the file on disk is known to be the one loaded. A
// level that failed to load is not replaced (a box says so) until a load or
// Change File names a file anew; a file changed on disk since it was read is
// replaced only when the user answers "Overwrite" to the question asked.
void Button1Click(const TGame& Game, TEditorState& Editor, TSelector& Selector);
// "RemoveLast": drops the last object and rebuilds the level.
void btnEditClick(TGame& Game);
// "Change File": opens the tool window's file dialog.
void Button3Click(TSelector& Selector);
// The dialog's answer: accepted sets LevelPath to the chosen file as named
// (a relative name against the working directory), which the next Save writes
// whatever is there; cancel changes nothing.
// Either way the dialog closes.
void ChangeFileResult(TEditorState& Editor, TSelector& Selector, bool Accepted, std::string_view Path);
