// The pattern catalogue: its file, the tool window's grid and preview, and
// Add/Edit.
#include "editor/editor.h"

#include "platform/platform.h"

namespace {

constexpr int kPreviewSize = 140;             // px, the square preview Image321
constexpr TColor32 kPreviewBack = 0xFF000000; // black
constexpr int32_t kMaxPatternID = UINT16_MAX;

std::string Unsigned(uint32_t Value) {
    return std::to_string(Value);
}

// Shows the pattern's picture centred on black; a pattern ID with no picture
// leaves the preview black.
void DrawPreview(const TGame& Game, TSelector& Selector, const TPatternRec& Pattern) {
    TBitmap32& Preview = Selector.Image321;
    SetSize(Preview, kPreviewSize, kPreviewSize);
    FillRect(Preview, 0, 0, kPreviewSize, kPreviewSize, kPreviewBack);
    const TBitmap32* Picture = TileImage(Game, Pattern.ID);
    if (!Picture)
        return;
    TBitmap32 Copy;
    Assign(Copy, *Picture);
    Copy.DrawMode = TDrawMode::dmBlend;
    DrawTo(Copy, Preview, (kPreviewSize - Copy.Width) / 2, (kPreviewSize - Copy.Height) / 2);
}

// Converts edtID; the ID must be one a catalogue entry can hold.
bool TypedPatternID(const std::string& Text, int32_t& ID) {
    if (!StrToInt32(Text, ID)) {
        ShowErrorBox(NotValidInteger(Text));
        return false;
    }
    if (ID < 0 || ID > kMaxPatternID) {
        ShowErrorBox("'" + Text + "' is not a valid pattern ID (0 to 65535)");
        return false;
    }
    return true;
}

} // namespace

void FillPatternGrid(TPIDs& Patterns, TEditorState& Editor, TSelector& Sel) {
    Sel.SelectedRow = -1;
    // A missing catalogue is created empty, and read as such. One that cannot
    // be read counts as empty and is said once (every level start reads it
    // again); its stamp then keeps Add/Edit from replacing it.
    std::string Error;
    Editor.PatternsStamp = TFileStamp{};
    Patterns.clear();
    if ((FileExists(kPatternsPath) || CreateEmptyFile(kPatternsPath, Error)) &&
        ReadRecordFile(kPatternsPath, Patterns, Editor.PatternsStamp, Error))
        Error.clear();
    if (!Error.empty() && Error != Editor.PatternsError)
        ShowErrorBox(Error + ". The pattern list stays empty, and Add/Edit does not replace the file.");
    Editor.PatternsError = Error;
    Editor.PatternsOnDisk = Patterns;
    Sel.sgPats.clear();
    Sel.sgPats.push_back({"ID", "Pattern Name"});
    for (const TPatternRec& Pattern : Patterns)
        Sel.sgPats.push_back({std::to_string(Pattern.ID), std::string(StrView(Pattern.Name))});
}

void SortPatterns(TPIDs& Patterns) {
    for (size_t I = 0; I < Patterns.size(); ++I)
        for (size_t J = I; J < Patterns.size(); ++J)
            if (Patterns[I].ID > Patterns[J].ID)
                std::swap(Patterns[I], Patterns[J]);
}

bool WriteCatalogueFile(const TPIDs& Patterns, TEditorState& Editor) {
    std::string Error;
    if (!WriteFileAtomic(kPatternsPath, RecordBytes(Patterns), Editor.PatternsStamp, Error)) {
        ShowErrorBox(Error + ". The pattern catalogue on disk is unchanged.");
        return false;
    }
    Editor.PatternsOnDisk = Patterns;
    TraceEvent("file", {{"op", "saved"}, {"path", kPatternsPath}});
    return true;
}

bool WritePatterns(TPIDs& Patterns, TEditorState& Editor) {
    SortPatterns(Patterns);
    return WriteCatalogueFile(Patterns, Editor);
}

void sgPatsClick(const TGame& Game, TSelector& Sel, int32_t Row) {
    if (Row < 1 || static_cast<size_t>(Row) > Game.Patterns.size())
        return;
    const TPatternRec& Pattern = Game.Patterns[Row - 1];
    Sel.SelectedRow = Row;
    DrawPreview(Game, Sel, Pattern);
    WindowFocus(TWindowId::Main);
    Sel.edtID = std::to_string(Pattern.ID);
    Sel.EdtName = StrView(Pattern.Name);
    Sel.edtDrawOrder = Unsigned(Pattern.DrawOrder);
    Sel.edtCollider = Unsigned(Pattern.Collider);
    Sel.edtSpecial = Unsigned(Pattern.Special);
}

namespace {

// The catalogue written and read back into the grid, the focus on the level.
void FinishAdd(TPIDs& Patterns, TEditorState& Editor, TSelector& Sel) {
    TEditStep Step;
    Step.Kind = TEditKind::AddEdit;
    Step.Catalogue = true;
    Step.PatternsBefore = Editor.PatternsOnDisk;
    if (!WritePatterns(Patterns, Editor))
        return;
    Step.PatternsAfter = Patterns;
    RecordEdit(Editor, std::move(Step));
    SetEditorStatus(Editor, "Saved pattern \"" + Sel.EdtName +
                                "\" to the catalogue: " + Counted(Patterns.size(), "pattern", "patterns"));
    FillPatternGrid(Patterns, Editor, Sel);
    WindowFocus(TWindowId::Main);
}

} // namespace

// The fields are set one by one; a field that does not convert stops the
// operation with the fields before it already changed (an appended entry stays
// appended) and nothing written, so the next successful Add/Edit writes them.
// A catalogue that was not read is never replaced, and one changed on disk
// since it was read is replaced only when the user says so.
void btnAddClick(TPIDs& Patterns, TEditorState& Editor, TSelector& Sel) {
    if (!Editor.PatternsStamp.Read) {
        ShowErrorBox("The pattern catalogue \"" + std::string(kPatternsPath) +
                     "\" could not be read, so Add/Edit does not replace it (" + Editor.PatternsError + ").");
        return;
    }
    int32_t ID;
    if (!TypedPatternID(Sel.edtID, ID))
        return;
    TPatternRec* Entry = nullptr;
    for (TPatternRec& Pattern : Patterns)
        if (Pattern.ID == ID)
            Entry = &Pattern; // the last one of that ID
    if (!Entry) {
        Entry = &Patterns.emplace_back();
        Entry->ID = static_cast<uint16_t>(ID);
    }
    SetStr(Entry->Name, Sel.EdtName);
    if (!FieldToUInt32(Sel.edtDrawOrder, Entry->DrawOrder) || !FieldToUInt32(Sel.edtCollider, Entry->Collider) ||
        !FieldToUInt32(Sel.edtSpecial, Entry->Special))
        return;
    if (!FileUnchanged(kPatternsPath, Editor.PatternsStamp)) {
        AskQuestion(Sel, OverwriteQuestion("Catalogue Changed", "The pattern catalogue", kPatternsPath,
                                           [&Patterns, &Editor, &Sel] { FinishAdd(Patterns, Editor, Sel); }));
        return;
    }
    FinishAdd(Patterns, Editor, Sel);
}
