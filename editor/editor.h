// editor — the level editor and the level data: the pattern catalogue and the
// level files with their record files, the editing mode of the frame loop,
// and the Selector tool window. Typed numbers are converted here too.
#pragma once

#include <array>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <span>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "services/files.h"
#include "platform/input.h"

// What a change of the level was, for the trace and the history.
enum class TEditKind : uint8_t {
    Place, Paint, Paste, Duplicate, Delete, Move, Update, RemoveLast, Restore, AddEdit, LevelList
};

// One change, undoable: the objects from position At that it took out
// (Before) and put in their place (After). With Renumbered every Index was
// then set to its record's position; OldIndexes keeps each Index that was not
// its record's position before, so that undoing gives back every byte. A
// change of the catalogue keeps the catalogue file's records before and after.
struct TEditStep {
    TEditKind Kind = TEditKind::Place;
    uint32_t At = 0; // position in LevelObjects
    std::vector<TLevelObject> Before, After;
    bool Renumbered = false;
    std::vector<std::pair<uint32_t, int32_t>> OldIndexes; // position, Index before the change
    bool Catalogue = false;                               // the catalogue changed (Add/Edit)
    TPIDs PatternsBefore, PatternsAfter;                  // its records as the file held them
    bool LevelList = false;                               // the level list changed (the Levels panel)
    std::vector<uint8_t> ListBefore, ListAfter;           // its file's bytes
};

// The undo history of the level open; emptied by every level load.
struct TEditHistory {
    std::deque<TEditStep> Steps; // oldest first; the oldest go beyond kUndoLimit
    size_t Done = 0;             // Steps[0, Done) are in effect; the rest can be redone
};

// A Shift-drag of an object: the object stays where it is in LevelObjects
// until the button is let go; meanwhile its picture follows the mouse. An
// object of the selection takes the whole selection along.
struct TObjectDrag {
    bool Active = false;
    bool Group = false;            // the selection moves, snapped as the grabbed object snaps
    int32_t Object = -1;           // position in LevelObjects
    TLevelObject Start{};          // the object as the press found it
    double GrabX = 0, GrabY = 0;   // px, the press point from the object's top-left
    double X1 = 0, Y1 = 0;         // level px, where the object goes when let go
    TBitmapLayer* Layer = nullptr; // its picture, above the view; made on first need and kept
};

// A Ctrl-drag in the view: the rectangle it spans selects what it touches.
struct TMarquee {
    bool Active = false;
    int32_t X0 = 0, Y0 = 0; // view px at zoom 1, where the press was
    int32_t LevelXPos0 = 0; // px, the view's left edge then
};

// Objects pasted and not dropped yet: they follow the mouse as one preview.
struct TPaste {
    bool Active = false;
    TEditKind Kind = TEditKind::Paste; // or Duplicate
    std::vector<TLevelObject> Objects; // as the clipboard held them
    size_t Anchor = 0;                 // the group's top-left object, which snaps
    double DX = 0, DY = 0;             // level px the objects are moved by where the preview stands
};

// A stroke of painting: the objects it placed, which become one step when
// the button is let go.
struct TPaintStroke {
    bool Active = false;
    std::vector<TLevelObject> Placed;
    int32_t LastX = 0, LastY = 0; // view px at zoom 1, the mouse when the last cells were painted
};

// A middle-button drag of the view.
struct TPan {
    bool Active = false;
    int32_t StartX = 0;         // view px (as shown), where the press was
    int32_t StartLevelXPos = 0; // px
};

// An autosave being written on a thread of its own, off the frame.
struct TAutosaveWriter {
    std::thread Thread;
    std::atomic<bool> Done = false; // the thread has finished: what follows may be read
    std::string Path;               // the autosave file
    std::vector<uint8_t> Bytes;     // its contents; the thread puts their hash in
    std::string Error;              // why the write failed; empty when it was written
    ~TAutosaveWriter();             // waits for the write to end
};

// The autosaves: the unsaved level, kept in the user's state folder after every change.
struct TAutosave {
    std::string Folder;                       // $XDG_STATE_HOME/orv/autosave; empty: no place to keep them
    bool FailureShown = false;                // a failed write has been reported; later ones are not
    bool Pending = false;                     // a change not written yet: the end of the pass writes it
    std::string Offered;                      // the autosave the Restore question is about; empty: none
    std::vector<TLevelObject> OfferedObjects; // its objects, which Restore takes
    std::vector<uint8_t> Bytes;               // the last autosave written; its memory serves the next
    std::shared_ptr<TAutosaveWriter> Writer;  // the write running in the background, or finished and not yet looked at
};

// The objects by their left edge, for drawing and picking without a look at
// every one: kept in step with the edits, made anew when the level is another.
struct TPlaceIndex {
    bool Made = false;
    const void* List = nullptr;                   // LevelObjects' list
    size_t Count = 0;                             // its length
    uint64_t Changes = 0;                         // TEditorState::LevelChanges it is current for
    std::vector<std::pair<double, uint32_t>> ByX; // X1 (px) and position, ascending, of the objects not in Wide
    std::vector<uint32_t> Wide;                   // positions, ascending: wider than kNarrowPx or not at a number
    std::vector<uint32_t> Found;                  // scratch: the positions of one look-up
};

// What the level view composed on the frame shows; while none of it
// changes, the view there is current and is not composed again.
struct TDrawnLevel {
    bool Valid = false;         // cleared when the view's layers are made anew (each entry to the editor)
    const void* List = nullptr; // LevelObjects' list
    size_t Count = 0;           // its length
    uint64_t Changes = 0;       // TEditorState::LevelChanges
    int32_t LevelXPos = 0;      // level px
    int32_t ZoomOut = 1;        // TEditorState::ZoomOut
    uint64_t Patterns = 0;      // hash of the catalogue's records, which give the pictures
};

// The editor's state outside the tool window; one instance for the whole run.
struct TEditorState {
    TBitmapLayer* GridLayer = nullptr; // grid lines, re-created each pass while on
    // View px as at zoom 1, last mouse position: a zoomed view's pixel is
    // taken back to the place it shows, so that every tool works as unzoomed.
    int32_t MouseX = 0;
    int32_t MouseY = 0;
    int32_t ZoomOut = 1;             // 1, 2 or 4: the view shows the level shrunk by this
    std::vector<uint32_t> Selection; // positions in LevelObjects, ascending; emptied by every load
    TMarquee Marquee;
    TPaste Paste;
    TPaintStroke Paint;
    TPan Pan;
    TBitmapLayer* MarksLayer = nullptr; // outlines, the rectangle, what is pasted or moved; made on first need
    // Where the last pass put the chosen pattern's preview, view px at zoom 1
    // (the preview layer shows it at the view's zoom): a click places there.
    int64_t PreviewX = 0, PreviewY = 0;
    int32_t PreviewW = 0, PreviewH = 0;           // px, the preview picture's size
    bool MouseOverView = false;                   // the pointer is over the view, at (MouseX, MouseY)
    int32_t PickedObject = 0;                     // position in LevelObjects of the last pick; -1 after a Delete
    bool ObjectPicked = false;                    // an object was picked since the level was loaded
    std::string LevelPath = "levels\\Level1.zlv"; // the level file Save writes; set by every load
    // What the last load (or Save) read (or wrote) of LevelPath; not Read
    // after a failed load, when Save refuses to replace what it never saw.
    TFileStamp LevelStamp;
    bool LevelPathChosen = false; // LevelPath named by Change File and not written yet: Save takes it as it is
    TFileStamp PatternsStamp;     // what the last read (or Add/Edit wrote) of the catalogue
    std::string PatternsError;    // why the last read of the catalogue failed; "" when it was read
    TPIDs PatternsOnDisk;         // the catalogue as its file holds it (Add/Edit's undo gives it back)
    TEditHistory History;
    bool Unsaved = false; // the level changed since it was loaded or saved
    TObjectDrag Drag;
    bool ClickTaken = false;               // the last left press moved or scrolled: its click places nothing
    bool StripHeld = false;                // the left button went down on the overview strip and is held
    TBitmapLayer* OverviewLayer = nullptr; // the overview strip; made on first need and kept
    TAutosave Autosave;
    uint64_t LevelChanges = 0; // loads and changes of LevelObjects so far
    TDrawnLevel Drawn;
    TPlaceIndex Places;
    // The end of a pass hands its autosave to a thread of its own, so that
    // writing a big level does not hold up the frame (orv). Off, it writes
    // it before the pass ends, as the virtual clock of orv-sim wants.
    bool AutosaveInBackground = false;
    // The widest gap a running jump clears (px), measured by playing it,
    // which the editor cannot do itself: the program gives the measure, and
    // the first check takes it. 0: gaps are not checked.
    std::function<double()> MeasureJumpGap;
    double JumpGap = -1; // px; -1 until measured
    // The level list as the Levels panel last read (or wrote) it; not Read
    // when it could not be read, and then it is never written.
    TFileStamp LevelsStamp;
    std::string LevelsError;            // why the panel does not write the list; "" when it may
    std::string LevelsLineEnd = "\r\n"; // the line end the file has, kept by every write
    // The status line: what the last action did ("Saved Level1.zlv: 545
    // objects"), shown in the Edit panel; empty until something is done.
    std::string Status;
};

// One line of the level checks: a problem, and the object it is about.
struct TCheckLine {
    std::string Text;
    int32_t Object = -1; // position in LevelObjects; -1: the level as a whole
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
    int32_t SelectedRow = -1; // grid row of the chosen pattern; -1 none
    TBitmapLayer* PreviewLayer = nullptr;

    // File Functions
    std::string lblpos = "lblPos";
    // Grid Properties
    bool cbGrid = true;
    int32_t seXOffset = 0; // px
    int32_t SEYOffset = 0; // px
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
    // Edit, below the six: the overview, the check lines, what went wrong
    bool cbOverview = false;
    std::vector<TCheckLine> lbChecks; // the lines of the last Check or Save
    int32_t lbChecksRow = -1;         // the line chosen last; -1 none
    std::string lblEditStatus;        // a report of the autosaves; empty: none
    bool cbPaint = false;             // a left drag places the pattern in every cell it crosses
    // Levels, below Edit: the level list (the game's, TGame::Levels), the
    // entry chosen, a new level's name, the chosen entry's time and music.
    std::vector<std::string> lbLevels; // a row an entry: file, music, time limit
    int32_t lbLevelsRow = -1;          // position in the list; -1 none
    std::string edtLevelFile, edtLevelTime, edtLevelMusic;
    std::vector<std::string> LevelMusicFiles; // the Audio folder's files, listed when the choice opens

    // The Change File dialog (shown inside the tool window).
    bool DialogOpen = false;
    std::string DialogFileName = "level1.zmp";
    std::vector<std::string> DialogFiles; // the *.zmp files listed while it is open

    // Questions asked and not answered yet, the first one shown; each waits
    // for its answer however long it takes, the window hidden meanwhile or not.
    std::vector<TQuestion> Questions;
};

// The data files that have a text form.
enum class TDataKind : uint8_t { Level, Patterns, Levels };

// The contents of one data file; only the table of its Kind is used.
struct TDataFile {
    TDataKind Kind = TDataKind::Level;
    std::vector<TLevelObject> Objects; // a level file's records
    TPIDs Patterns;                    // the catalogue's records
    TLevelList Levels;                 // the level list's entries
};

// One key=value of a record's text line.
struct TField {
    std::string Key;
    std::string Value; // unescaped when quoted
    bool Quoted;
};

// The grid pitch in both directions, px.
inline constexpr int32_t kGridPitch = 35;
// Steps of the undo history kept, at the least.
inline constexpr size_t kUndoLimit = 10000;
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

// The complete records of a record file, read straight into Records (no
// copy of the file's bytes), and its stamp. False with Error set and Records
// empty when it cannot be read.
template <class TRecord>
bool ReadRecordFile(std::string_view FileName, std::vector<TRecord>& Records, TFileStamp& Stamp, std::string& Error) {
    Records.clear();
    size_t Size = 0;
    const bool Read = ReadFileInto(
        FileName, kMaxRecordFileBytes,
        [&Records](size_t Bytes) {
            Records.resize((Bytes + sizeof(TRecord) - 1) / sizeof(TRecord));
            return reinterpret_cast<uint8_t*>(Records.data());
        },
        Size, Stamp, Error);
    Records.resize(Read ? Size / sizeof(TRecord) : 0);
    return Read;
}

template <class TRecord>
std::vector<uint8_t> RecordBytes(const std::vector<TRecord>& Records) {
    std::vector<uint8_t> Bytes(Records.size() * sizeof(TRecord));
    if (!Bytes.empty())
        std::memcpy(Bytes.data(), Records.data(), Bytes.size());
    return Bytes;
}
// The same bytes where the records lie, for a write without a copy.
template <class TRecord>
std::span<const uint8_t> RecordView(const std::vector<TRecord>& Records) {
    return {reinterpret_cast<const uint8_t*>(Records.data()), Records.size() * sizeof(TRecord)};
}

// ---------------------------------------------------------------------------
// editor_mode.cpp
// ---------------------------------------------------------------------------

// Shows the tool window (225 px wide at the right edge of the usable desktop,
// full height) over the level view, the preview of an earlier visit on top.
void ShowEditorWindows(TSelector& Selector);
// One pass of the editing mode after its set-up: the still view of the level
// composed on Frame, the preview and the grid, and the scroll.
void EditorPass(TGame& Game, const TImageLists& Images, TEditorState& Editor, TSelector& Selector, TBitmap32& Frame);
// Mouse handlers of the level view. A left press with Shift held takes an
// object to move; on the overview strip it scrolls the view. A click places
// the chosen pattern unless its press did one of those.
// Positions are view px as shown, whatever the zoom. With Ctrl held a left
// press selects (a drag, a rectangle; a click, one object), with "Paint" on
// it paints; the middle button drags the view. A click drops what is being
// pasted.
void Image32MouseMove(TGame& Game, TEditorState& Editor, TSelector& Selector, int X, int Y);
void Image32MouseDown(TGame& Game, TEditorState& Editor, TSelector& Selector, TMouseButton Button, int X, int Y);
void Image32Click(TGame& Game, TEditorState& Editor, TSelector& Selector);
// The chosen catalogue entry, or nullptr while none is chosen.
const TPatternRec* ChosenPattern(const TGame& Game, const TSelector& Selector);
// Draws the object moved by (DX, DY) level px onto a bitmap of the view, at
// the view's zoom; at zoom 1 as the editor pass draws it.
void DrawObjectAt(const TGame& Game, const TEditorState& Editor, TBitmap32& Bmp, const TLevelObject& Object, double DX,
                  double DY);

// ---------------------------------------------------------------------------
// editor_zoom.cpp
// ---------------------------------------------------------------------------

// The level px the view spans across: its width times the zoom out.
int32_t ViewSpan(const TGame& Game, const TEditorState& Editor);
// The top of the view in the px of zoom 1 (0 at zoom 1; above the level's
// top row when zoomed out, the bottom staying where it is).
int32_t ViewTop(const TGame& Game, const TEditorState& Editor);
// SnapX over the view at its zoom, for the mouse at view X MouseX in the px of
// zoom 1.
int64_t SnapViewX(const TGame& Game, const TEditorState& Editor, int32_t MouseX, int32_t OffsetX, int32_t Width);
// A view pixel as shown, taken to the place it shows in the px of zoom 1.
void UnzoomPoint(const TGame& Game, const TEditorState& Editor, int X, int Y, int32_t& UX, int32_t& UY);
// A place in the px of zoom 1 as shown in the view.
double ZoomedX(const TEditorState& Editor, double X);
double ZoomedY(const TGame& Game, const TEditorState& Editor, double Y);
// Zoomed out, the sprites' layers are hidden (built anew, they show).
void HideSpritesWhenZoomed(TGame& Game, const TEditorState& Editor);
// The picture as the view shows it: a copy at zoom 1, else shrunk.
void ZoomedPicture(const TEditorState& Editor, const TBitmap32& Picture, TBitmap32& Out);
// The wheel: a notch scrolls the view 35 px along the level (away from the
// user towards its start); with Ctrl held it zooms out to 1/2 and 1/4 and
// back, the level under the mouse staying under it.
void Image32MouseWheel(TGame& Game, TEditorState& Editor, int Notches, int X, int Y);
// The middle button's drag: the level follows the mouse, by whole columns.
void BeginPan(const TGame& Game, TEditorState& Editor, int X);
void PanTo(TGame& Game, TEditorState& Editor, int X);

// ---------------------------------------------------------------------------
// selection.cpp
// ---------------------------------------------------------------------------

bool IsSelected(const TEditorState& Editor, size_t Position);
// Positions ascending, each once; the status line says how many.
void SetSelection(TEditorState& Editor, std::vector<uint32_t> Positions);
void ClearSelection(TEditorState& Editor);
// Ctrl+A: every object.
void SelectAll(const TGame& Game, TEditorState& Editor);
// A Ctrl-drag's rectangle from its press to the mouse at (X, Y): every object
// whose box it touches. A Ctrl-click (a press and release in one place) adds
// or removes the object under the mouse, or on empty ground clears.
void BeginMarquee(const TGame& Game, TEditorState& Editor);
void EndMarquee(const TGame& Game, TEditorState& Editor);
// The level rectangle of the marquee: left, top, right, bottom in level px.
TFloatRect MarqueeRect(const TGame& Game, const TEditorState& Editor);
// Removes the selection as one step, the rest renumbered.
void DeleteSelection(TGame& Game, TEditorState& Editor, TSelector& Selector);
// After the objects changed: positions past the end leave the selection.
void DropStaleSelection(const TGame& Game, TEditorState& Editor);

// ---------------------------------------------------------------------------
// clipboard.cpp
// ---------------------------------------------------------------------------

// The objects of such a text. False with Why (for the status line) when the
// text is larger than a level may be, damaged, or holds no objects.
bool ParseObjectsText(std::string_view Text, std::vector<TLevelObject>& Objects, std::string& Why);
// Ctrl+C, Ctrl+X: the selection (or, with none, the picked object) onto the
// desktop's clipboard; a cut removes it as one step.
void CopyObjects(const TGame& Game, TEditorState& Editor);
void CutObjects(TGame& Game, TEditorState& Editor, TSelector& Selector);
// Ctrl+V: the clipboard's objects follow the mouse until a click drops them.
void PasteObjects(const TGame& Game, TEditorState& Editor);
// Ctrl+D: the selection pasted anew without the clipboard.
void DuplicateObjects(const TGame& Game, TEditorState& Editor);
// Where the paste stands with the mouse where it is: the group's top-left
// object placed as a pattern's preview is, the rest kept around it.
void PlacePaste(const TGame& Game, TEditorState& Editor, const TSelector& Selector);
// The click: the objects at the end of the list, renumbered, as one step,
// and selected.
void DropPaste(TGame& Game, TEditorState& Editor);
// Choosing a pattern or Delete gives the paste up.
void CancelPaste(TEditorState& Editor);

// ---------------------------------------------------------------------------
// paint.cpp
// ---------------------------------------------------------------------------

// A left drag with "Paint" on places the chosen pattern in every grid cell
// the mouse crosses, unless an object of that name stands there already; the
// stroke is one step when the button is let go. False when nothing can be
// painted (no pattern, or one without a picture).
bool BeginPaint(const TGame& Game, TEditorState& Editor, const TSelector& Selector);
void PaintTo(const TGame& Game, TEditorState& Editor, const TSelector& Selector, int32_t X, int32_t Y);
void EndPaint(TGame& Game, TEditorState& Editor);

// ---------------------------------------------------------------------------
// marks.cpp
// ---------------------------------------------------------------------------

// On a layer above the view: what is moved, painted or pasted, the outlines
// of the selection and of the picked object, and the selecting rectangle.
void DrawMarks(TGame& Game, TEditorState& Editor);

// ---------------------------------------------------------------------------
// object_count.cpp
// ---------------------------------------------------------------------------

// One for a count of 1, else Many: "it" or "them", "object" or "objects".
std::string_view OneOrMany(size_t Count, std::string_view One, std::string_view Many);
// "1 pattern", "40 patterns": the count and the word that fits it.
std::string Counted(size_t Count, std::string_view One, std::string_view Many);
// "1 object", "40 objects", for the status line.
std::string ObjectCount(size_t Count);
// The most objects of a level the game opens again: its reader takes a level
// file of at most kMaxRecordFileBytes.
inline constexpr size_t kMaxLevelObjects = kMaxRecordFileBytes / sizeof(TLevelObject);
// Whether a level of Count objects may take Added more; if not, the status
// line says so after Refused ("Nothing pasted").
bool RoomForObjects(TEditorState& Editor, size_t Count, size_t Added, std::string_view Refused);
// The pointer went off the view; the view keeps its last place.
void Image32MouseLeave(TEditorState& Editor);

// ---------------------------------------------------------------------------
// editor_pick.cpp
// ---------------------------------------------------------------------------

// The position of the topmost object whose picture has an opaque pixel at
// view pixel (X, Y); -1 when none has. Every object is looked at.
int32_t ObjectAt(const TGame& Game, int X, int Y);
// The same, looked up in the editor's index of the objects by place.
int32_t ObjectAt(const TGame& Game, TEditorState& Editor, int X, int Y);

// ---------------------------------------------------------------------------
// place_index.cpp
// ---------------------------------------------------------------------------

// After ObjectsChanged counted a change of LevelObjects (Removed objects
// from At replaced by Inserted ones): the index follows it.
void PlaceIndexChanged(const TGame& Game, TEditorState& Editor, size_t At, size_t Removed, size_t Inserted);
// The positions, ascending, of every object whose box may reach into Left to
// Right (level px), with some that do not: the caller tests them as it would
// test every object.
const std::vector<uint32_t>& ObjectsByPlace(const TGame& Game, TEditorState& Editor, double Left, double Right);
// Picks the object at Position: its fields go into Object Properties.
void PickObject(const TGame& Game, TEditorState& Editor, TSelector& Selector, size_t Position);
// Nothing picked (PickedObject -1), Object Properties empty.
void ClearPick(TEditorState& Editor, TSelector& Selector);
// A right-button release picks the topmost object whose picture has an
// opaque pixel under the mouse; a left one ends a move or a scroll.
void Image32MouseUp(TGame& Game, TEditorState& Editor, TSelector& Selector, TMouseButton Button, int X, int Y);
// "Update" of the Object Properties.
void Button5Click(TGame& Game, TEditorState& Editor, TSelector& Selector);

// ---------------------------------------------------------------------------
// editor_move.cpp
// ---------------------------------------------------------------------------

// Takes the object under view pixel (X, Y) to move it (and picks it); false
// when there is none.
bool BeginDrag(TGame& Game, TEditorState& Editor, TSelector& Selector, int X, int Y);
// Where the object being moved goes with the mouse at (X, Y).
void DragTo(const TGame& Game, TEditorState& Editor, const TSelector& Selector, int X, int Y);
// Lets go at (X, Y): the object moves there, one step of the history.
void EndDrag(TGame& Game, TEditorState& Editor, TSelector& Selector, int X, int Y);
// The moving object's picture on its layer above the view, while there is one.
void DrawDrag(TGame& Game, TEditorState& Editor);

// ---------------------------------------------------------------------------
// edit_history.cpp
// ---------------------------------------------------------------------------

// A step that puts After in place of Before at position At.
TEditStep ObjectStep(TEditKind Kind, size_t At, std::vector<TLevelObject> Before, std::vector<TLevelObject> After);
// Deleting the objects at Positions (ascending): the rest renumbered, every
// old Index kept. The step spans the first to the last of them.
TEditStep DeleteStep(const std::vector<TLevelObject>& Objects, const std::vector<uint32_t>& Positions);
// Moving the objects at Positions (ascending) by (DX, DY) level px.
TEditStep MoveStep(const std::vector<TLevelObject>& Objects, const std::vector<uint32_t>& Positions, double DX,
                   double DY);
// Makes the step's change of the objects and keeps it in the history; the
// level is built again (not after Update) and autosaved.
void CommitEdit(TGame& Game, TEditorState& Editor, TEditStep Step);
// Keeps a change made already (Add/Edit, which wrote the catalogue) in the history.
void RecordEdit(TEditorState& Editor, TEditStep Step);
void ClearHistory(TEditorState& Editor);
// "Undo" and "Redo": nothing past either end of the history.
void btnUndoClick(TGame& Game, TEditorState& Editor, TSelector& Selector);
void btnRedoClick(TGame& Game, TEditorState& Editor, TSelector& Selector);

// ---------------------------------------------------------------------------
// status_line.cpp
// ---------------------------------------------------------------------------

// Says in the status line what the last action did (traced as "status").
void SetEditorStatus(TEditorState& Editor, std::string Text);

// ---------------------------------------------------------------------------
// edit_actions.cpp
// ---------------------------------------------------------------------------

// "Delete": the selection goes, or with none the picked object; with neither,
// nothing happens.
void btnDeleteClick(TGame& Game, TEditorState& Editor, TSelector& Selector);
// Delete (the paste given up, else the selection, else the picked object),
// Ctrl+Z (undo), Ctrl+Y and Ctrl+Shift+Z (redo), O (the overview), Ctrl+A,
// Ctrl+C, Ctrl+X, Ctrl+V, Ctrl+D, B ("Paint"). True when one of them was
// pressed.
bool HandleEditorKeys(TGame& Game, TEditorState& Editor, TSelector& Selector);
// Either Ctrl key, either Shift key.
bool CtrlHeld();
bool ShiftHeld();

// ---------------------------------------------------------------------------
// overview.cpp
// ---------------------------------------------------------------------------

// Whether view pixel (X, Y) lies on the overview strip, while it is shown.
bool InOverview(const TGame& Game, const TEditorState& Editor, const TSelector& Selector, int X, int Y);
// Scrolls the view to the level place under view X of the strip.
void OverviewScroll(TGame& Game, const TEditorState& Editor, const TSelector& Selector, int X);
// Scrolls the view, by whole grid columns, so that level X is in its middle
// (Span: the level px the view spans).
void ScrollViewTo(TGame& Game, double LevelX, int32_t Span);
// The strip on its layer above the view while "Overview" is checked.
void DrawOverview(TGame& Game, TEditorState& Editor, const TSelector& Selector);

// ---------------------------------------------------------------------------
// level_checks.cpp
// ---------------------------------------------------------------------------

// The level's problems, one line each. JumpGap: the widest gap a running
// jump clears (px); 0 leaves gaps unchecked.
std::vector<TCheckLine> CheckLevel(const TGame& Game, double JumpGap);
// The lines into the tool window (Save runs them too).
void RunLevelChecks(const TGame& Game, TEditorState& Editor, TSelector& Selector);
// "Check": the lines, and the focus back to the level view.
void btnCheckClick(const TGame& Game, TEditorState& Editor, TSelector& Selector);
// Choosing a line scrolls the view to its object and picks it.
void lbChecksClick(TGame& Game, TEditorState& Editor, TSelector& Selector, int32_t Row);

// ---------------------------------------------------------------------------
// autosave.cpp
// ---------------------------------------------------------------------------

// An autosave file's bytes, and back. Parsing refuses (with Why) anything
// that is not whole: a wrong size, a hash that does not match.
// AutosaveBytes fills Out (whose memory it reuses) and returns it.
std::vector<uint8_t> AutosaveBytes(std::string_view LevelFile, const std::vector<TLevelObject>& Objects,
                                   std::vector<uint8_t> Out = {});
bool ParseAutosave(const std::vector<uint8_t>& Bytes, std::string& LevelFile, std::vector<TLevelObject>& Objects,
                   std::string& Why);
// The autosave folder of this process's user ($XDG_STATE_HOME/orv/autosave).
void SetUpAutosave(TEditorState& Editor);
// The autosave of the level file LevelPath; empty when there is no folder.
std::string AutosavePath(const TEditorState& Editor);
// Writes the level to its autosave. The first failure is reported in the
// tool window; false on failure.
bool WriteAutosave(const TGame& Game, TEditorState& Editor, TSelector& Selector);
// The changes of a pass, however many, are written once at its end; in the
// background, the newest changes wait until the write before them has ended.
// A write that failed in the background is reported by the next flush.
void FlushAutosave(const TGame& Game, TEditorState& Editor, TSelector& Selector);
// At the program's end: the write running, if any, ends, and the changes not
// yet written are written.
void FinishAutosave(const TGame& Game, TEditorState& Editor, TSelector& Selector);
// After a Save: the autosave goes.
void RemoveAutosave(TEditorState& Editor);
// Change File: LevelPath becomes Path, and unsaved work is autosaved under it.
void MoveLevelPath(const TGame& Game, TEditorState& Editor, TSelector& Selector, std::string_view Path);
// On opening the editor: an autosave newer than the level file, holding other
// objects than the file and the editor, is offered (Restore or Discard); an
// older one holding such objects is renamed aside under its time, and one that
// cannot be read is put aside too; either is reported in the Edit panel.
void OfferAutosave(TGame& Game, TEditorState& Editor, TSelector& Selector);
// The answer: Restore takes the autosave as one step; Discard deletes it.
void AnswerAutosave(TGame& Game, TEditorState& Editor, bool Restore);

// ---------------------------------------------------------------------------
// editor_grid.cpp
// ---------------------------------------------------------------------------

// Draws the grid lines for the offsets onto a full-view bitmap: vertical lines
// at OffsetX + 35k, horizontal ones at OffsetY + ScreenHeight - 35k, in the
// px of zoom 1, shown shrunk by ZoomOut (the bottom edge staying).
void DrawGridLines(TBitmap32& Bmp, int32_t OffsetX, int32_t OffsetY, int32_t ScreenWidth, int32_t ScreenHeight,
                   int32_t ZoomOut = 1);
// The snapped view X of a picture Width px wide: its right edge on a vertical
// line and the mouse in its left column; right of the view when no column fits.
int64_t SnapX(int32_t MouseX, int32_t OffsetX, int32_t Width, int32_t LevelXPos, int32_t ScreenWidth);
// The snapped view Y: its top edge on a horizontal line and the mouse in its
// top row; above the view (whose top is at Top) when no row fits.
int64_t SnapY(int32_t MouseY, int32_t OffsetY, int32_t ScreenHeight, int32_t Top = 0);

// ---------------------------------------------------------------------------
// selector_window.cpp
// ---------------------------------------------------------------------------

// Draws the tool window's widgets (Dear ImGui); called by the platform pump.
void DrawSelectorWindow(const TEditorState& Editor, TSelector& Selector);

// ---------------------------------------------------------------------------
// selector_actions.cpp
// ---------------------------------------------------------------------------

// Scripted tool-window input: "set", "click", "select", "check", "accept", "cancel".
void SelectorUiAction(TGame& Game, TEditorState& Editor, TSelector& Selector, std::string_view Verb,
                      std::string_view Control, std::string_view Value);
// A file name with the extension Ext (".zmp", the Change File dialog's
// default) added when it has none.
std::string WithDefaultExt(std::string_view FileName, std::string_view Ext = ".zmp");

// ---------------------------------------------------------------------------
// levels_panel.cpp
// ---------------------------------------------------------------------------

// Reads the level list into the game's list and the panel, on entering the
// editor. A list that cannot be read, or holds what a write would not keep,
// is shown as the game read it and never written; the status line says why.
void ReadLevelsPanel(TGame& Game, TEditorState& Editor, TSelector& Selector);
// Whether the list may be written now: it was read, and is on disk as read
// (otherwise it is read again). The status line says why not.
bool ListWritable(TGame& Game, TEditorState& Editor, TSelector& Selector);
// Writes the list's bytes (a change, or its undo) to its file and takes them
// as the game's list. False, with the status line saying why, when the list
// may not be written, changed on disk since it was read (it is read again),
// or the write fails.
bool WriteLevelList(TGame& Game, TEditorState& Editor, TSelector& Selector, const std::vector<uint8_t>& Bytes);
// The position in the level list of the entry whose level file is Path
// (matched ignoring case); -1 when none is.
int32_t LevelEntryOf(const TGame& Game, std::string_view Path);
// Choosing entry Row: its time and music in the fields, and its level opened
// (after "Save" / "Discard" / "Cancel" when the open one has unsaved changes).
void lbLevelsClick(TGame& Game, TEditorState& Editor, TSelector& Selector, int32_t Row);
// "New": a playable level named edtLevelFile, appended to the list and opened.
void btnLevelNewClick(TGame& Game, TEditorState& Editor, TSelector& Selector);
// "Up", "Down", "Remove" on the chosen entry; Remove leaves its file.
void btnLevelMoveClick(TGame& Game, TEditorState& Editor, TSelector& Selector, int32_t By);
void btnLevelRemoveClick(TGame& Game, TEditorState& Editor, TSelector& Selector);
// The chosen entry's time limit (s) and music file, as typed or chosen.
void edtLevelTimeSet(TGame& Game, TEditorState& Editor, TSelector& Selector, std::string_view Text);
void edtLevelMusicSet(TGame& Game, TEditorState& Editor, TSelector& Selector, std::string_view Name);

// ---------------------------------------------------------------------------
// level_text.cpp
// ---------------------------------------------------------------------------

// "level", "patterns" or "levels".
bool KindFromName(std::string_view Name, TDataKind& Kind);
// By extension: .zlv and .zmp levels, .dat the catalogue, .cfg the level list.
bool KindFromPath(std::string_view Path, TDataKind& Kind);
// Reads a file's bytes. Notes what could not be kept (trailing bytes of a
// partial record, a level-list number that does not convert) and level-list
// names the game refuses (empty, absolute or with "..") in Warning.
TDataFile DecodeDataFile(TDataKind Kind, const std::vector<uint8_t>& Bytes, std::string& Warning);
// The file's bytes: records back to back, or the level list as CR LF lines.
std::vector<uint8_t> EncodeDataFile(const TDataFile& File);
// The text form: the type line, then one record a line. Every byte of a
// record file is shown, so parsing the text gives the same bytes back.
std::string DumpText(const TDataFile& File);
// A level file's text form (what the clipboard holds too).
std::string ObjectsText(const std::vector<TLevelObject>& Objects);
// Parses the text form. False with Error "line N: ..." on the first fault.
// With Assumed, a text whose first line is a record rather than the type line
// is read as a file of that type (lines copied out of a dump).
bool ParseText(std::string_view Text, TDataFile& File, std::string& Error,
               std::optional<TDataKind> Assumed = std::nullopt);
// The shortest decimal text that reads back to the same double, or "bits:"
// and its 16 hex digits where none does (NaN, infinities).
std::string ExactNumber(double Value);
// ExactNumber's text back to the double; false for any other text.
bool ParseExactNumber(std::string_view Text, double& Value);
// ", \ and bytes outside printable ASCII escaped as \", \\ and \xNN; and back.
std::string EscapeText(std::string_view Text);
bool UnescapeText(std::string_view Text, std::string& Out, std::string& Error);
// An object's fields as its text line has them, and an object from such
// fields (the required keys in the line's order, then the optional ones).
std::vector<TField> ObjectFields(const TLevelObject& Object);
bool ObjectFromFields(const std::vector<TField>& Fields, TLevelObject& Object, std::string& Error);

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
// Replaces the catalogue file with the records as they are. On failure the
// old file is untouched, the error box says why, and false is returned.
bool WriteCatalogueFile(const TPIDs& Patterns, TEditorState& Editor);
// Sorts Patterns and replaces the catalogue file, as WriteCatalogueFile.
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
// Whatever is saved is checked first; the autosave goes after a write.
void Button1Click(const TGame& Game, TEditorState& Editor, TSelector& Selector);
// "RemoveLast": drops the last object and rebuilds the level.
void btnEditClick(TGame& Game, TEditorState& Editor);
// "Change File": opens the tool window's file dialog.
void Button3Click(TSelector& Selector);
// The dialog's answer: accepted sets LevelPath to the chosen file as named
// (a relative name against the working directory), which the next Save writes
// whatever is there; cancel changes nothing. A file that exists is taken only
// when the question then asked is answered "Replace"; "Cancel" keeps the
// earlier name. Either way the dialog closes.
void ChangeFileResult(const TGame& Game, TEditorState& Editor, TSelector& Selector, bool Accepted,
                      std::string_view Path);
