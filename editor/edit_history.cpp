// The undo history: every change of the level's objects or of the catalogue
// is one step that can be taken back and made again, byte for byte.
#include "editor/editor.h"

#include <algorithm>

#include "platform/platform.h"

namespace {

// The trace's word for the step; every way of adding objects is a "place".
std::string_view KindName(TEditKind Kind) {
    switch (Kind) {
    case TEditKind::Place:
    case TEditKind::Paint:
    case TEditKind::Paste:
    case TEditKind::Duplicate: return "place";
    case TEditKind::Delete: return "delete";
    case TEditKind::Move: return "move";
    case TEditKind::Update: return "update";
    case TEditKind::RemoveLast: return "removelast";
    case TEditKind::Restore: return "restore";
    case TEditKind::AddEdit: return "addedit";
    case TEditKind::LevelList: return "levels";
    }
    return "";
}

// The step as the status line names it ("paint stroke of 10 objects").
std::string StepWords(const TEditStep& Step) {
    const std::string Object = "object " + std::to_string(Step.At);
    switch (Step.Kind) {
    case TEditKind::Place:
        return "placing of " + (Step.After.empty() ? Object : std::string(StrView(Step.After[0].Name)) + " as " + Object);
    case TEditKind::Paint: return "paint stroke of " + ObjectCount(Step.After.size());
    case TEditKind::Paste: return "paste of " + ObjectCount(Step.After.size());
    case TEditKind::Duplicate: return "duplicate of " + ObjectCount(Step.After.size());
    case TEditKind::Delete: return "deletion of " + ObjectCount(Step.Before.size() - Step.After.size());
    case TEditKind::Move: return Step.Before.size() == 1 ? "move of " + Object : "move of the selection";
    case TEditKind::Update: return "properties of " + Object;
    case TEditKind::RemoveLast: return "removal of the last object";
    case TEditKind::Restore: return "restore of the autosave";
    case TEditKind::AddEdit:
        return Step.PatternsAfter.size() > Step.PatternsBefore.size() ? "catalogue entry added"
                                                                      : "catalogue entry changed";
    case TEditKind::LevelList: return "level list change";
    }
    return "";
}

bool ChangesObjects(const TEditStep& Step) {
    return !Step.Before.empty() || !Step.After.empty() || Step.Renumbered;
}

// Puts Insert in place of the Remove objects from At.
void Replace(std::vector<TLevelObject>& Objects, size_t At, size_t Remove, const std::vector<TLevelObject>& Insert) {
    At = std::min(At, Objects.size());
    Remove = std::min(Remove, Objects.size() - At);
    if (Remove == Insert.size()) { // a move or an update: nothing shifts
        std::copy(Insert.begin(), Insert.end(), Objects.begin() + static_cast<std::ptrdiff_t>(At));
        return;
    }
    const auto First = Objects.begin() + static_cast<std::ptrdiff_t>(At);
    Objects.erase(First, First + static_cast<std::ptrdiff_t>(Remove));
    Objects.insert(Objects.begin() + static_cast<std::ptrdiff_t>(At), Insert.begin(), Insert.end());
}

void Renumber(std::vector<TLevelObject>& Objects) {
    for (size_t I = 0; I < Objects.size(); ++I)
        Objects[I].Index = static_cast<int32_t>(I);
}

// The step's change of the objects, forward (Forward) or taken back.
void ApplyObjects(TGame& G, const TEditStep& Step, bool Forward) {
    std::vector<TLevelObject>& Objects = G.LevelObjects.Items();
    const std::vector<TLevelObject>& Out = Forward ? Step.Before : Step.After;
    const std::vector<TLevelObject>& In = Forward ? Step.After : Step.Before;
    Replace(Objects, Step.At, Out.size(), In);
    if (!Step.Renumbered)
        return;
    Renumber(Objects);
    if (!Forward)
        for (const auto& [Position, Index] : Step.OldIndexes)
            if (Position < Objects.size())
                Objects[Position].Index = Index;
}

// After a change of the objects: the object it leaves in place is the one
// picked; a pick elsewhere stays while it still names an object.
void PickAfter(TGame& G, TEditorState& Ed, TSelector& Sel, const std::vector<TLevelObject>& Now, uint32_t At) {
    if (Now.size() == 1 && At < G.LevelObjects.size())
        PickObject(G, Ed, Sel, At);
    else if (Ed.PickedObject < 0 || static_cast<size_t>(Ed.PickedObject) >= G.LevelObjects.size())
        ClearPick(Ed, Sel);
}

// What follows every change of the objects, made (Forward) or taken back:
// the level's build follows the objects changed (Update never rebuilt it,
// and does not now), and the autosave at the pass's end.
void ObjectsChanged(TGame& G, TEditorState& Ed, const TEditStep& Step, bool Forward) {
    const size_t Removed = Step.Kind == TEditKind::Update ? 0 : (Forward ? Step.Before : Step.After).size();
    const size_t Inserted = Step.Kind == TEditKind::Update ? 0 : (Forward ? Step.After : Step.Before).size();
    if (Step.Kind != TEditKind::Update)
        ChangeLevelObjects(G, Step.At, Removed, Inserted);
    ++Ed.LevelChanges;
    PlaceIndexChanged(G, Ed, Step.At, Removed, Inserted);
    Ed.Unsaved = true;
    Ed.Autosave.Pending = true;
    DropStaleSelection(G, Ed);
}

void Record(TEditHistory& History, TEditStep&& Step) {
    History.Steps.erase(History.Steps.begin() + static_cast<std::ptrdiff_t>(History.Done), History.Steps.end());
    History.Steps.push_back(std::move(Step));
    if (History.Steps.size() > kUndoLimit)
        History.Steps.pop_front();
    History.Done = History.Steps.size();
}

// Takes the step back (Forward false) or makes it again. A catalogue or a
// level list that cannot be written stops it before anything changed.
bool Apply(TGame& G, TEditorState& Ed, TSelector& Sel, const TEditStep& Step, bool Forward) {
    if (Step.Catalogue) {
        const TPIDs& Patterns = Forward ? Step.PatternsAfter : Step.PatternsBefore;
        if (!WriteCatalogueFile(Patterns, Ed))
            return false;
        FillPatternGrid(G.Patterns, Ed, Sel);
    }
    if (Step.LevelList && !WriteLevelList(G, Ed, Sel, Forward ? Step.ListAfter : Step.ListBefore))
        return false;
    if (ChangesObjects(Step)) {
        // The selection keeps its objects only while none come or go.
        if (Step.Before.size() != Step.After.size())
            ClearSelection(Ed);
        ApplyObjects(G, Step, Forward);
        PickAfter(G, Ed, Sel, Forward ? Step.After : Step.Before, Step.At);
        ObjectsChanged(G, Ed, Step, Forward);
    }
    TraceEvent("edit", {{"op", Forward ? "redo" : "undo"}, {"step", KindName(Step.Kind)}});
    return true;
}

} // namespace

TEditStep ObjectStep(TEditKind Kind, size_t At, std::vector<TLevelObject> Before, std::vector<TLevelObject> After) {
    TEditStep Step;
    Step.Kind = Kind;
    Step.At = static_cast<uint32_t>(At);
    Step.Before = std::move(Before);
    Step.After = std::move(After);
    return Step;
}

namespace {

// The objects from the first position to the last, as they are.
std::vector<TLevelObject> Span(const std::vector<TLevelObject>& Objects, const std::vector<uint32_t>& Positions) {
    const auto First = Objects.begin() + Positions.front();
    return std::vector<TLevelObject>(First, Objects.begin() + Positions.back() + 1);
}

} // namespace

TEditStep DeleteStep(const std::vector<TLevelObject>& Objects, const std::vector<uint32_t>& Positions) {
    std::vector<TLevelObject> Kept;
    for (size_t I = Positions.front(), Next = 0; I <= Positions.back(); ++I) {
        if (Next < Positions.size() && Positions[Next] == I)
            ++Next;
        else
            Kept.push_back(Objects[I]);
    }
    TEditStep Step = ObjectStep(TEditKind::Delete, Positions.front(), Span(Objects, Positions), std::move(Kept));
    Step.Renumbered = true;
    for (size_t I = 0; I < Objects.size(); ++I)
        if (Objects[I].Index != static_cast<int32_t>(I))
            Step.OldIndexes.emplace_back(static_cast<uint32_t>(I), Objects[I].Index);
    return Step;
}

TEditStep MoveStep(const std::vector<TLevelObject>& Objects, const std::vector<uint32_t>& Positions, double DX,
                   double DY) {
    std::vector<TLevelObject> Before = Span(Objects, Positions), After = Before;
    for (const uint32_t P : Positions) {
        TLevelObject& O = After[P - Positions.front()];
        O.X1 += DX;
        O.X2 += DX;
        O.Y1 += DY;
        O.Y2 += DY;
    }
    return ObjectStep(TEditKind::Move, Positions.front(), std::move(Before), std::move(After));
}

void CommitEdit(TGame& Game, TEditorState& Editor, TEditStep Step) {
    ApplyObjects(Game, Step, true);
    TraceEvent("edit", {{"op", "do"}, {"step", KindName(Step.Kind)}});
    ObjectsChanged(Game, Editor, Step, true);
    Record(Editor.History, std::move(Step));
}

void RecordEdit(TEditorState& Editor, TEditStep Step) {
    TraceEvent("edit", {{"op", "do"}, {"step", KindName(Step.Kind)}});
    Record(Editor.History, std::move(Step));
}

void ClearHistory(TEditorState& Editor) {
    Editor.History = TEditHistory{};
}

void btnUndoClick(TGame& Game, TEditorState& Editor, TSelector& Selector) {
    TEditHistory& H = Editor.History;
    if (Editor.Drag.Active)
        return;
    if (H.Done == 0)
        SetEditorStatus(Editor, "Nothing to undo");
    else if (Apply(Game, Editor, Selector, H.Steps[H.Done - 1], false)) {
        --H.Done;
        SetEditorStatus(Editor, "Undone: " + StepWords(H.Steps[H.Done]));
    }
    WindowFocus(TWindowId::Main);
}

void btnRedoClick(TGame& Game, TEditorState& Editor, TSelector& Selector) {
    TEditHistory& H = Editor.History;
    if (Editor.Drag.Active)
        return;
    if (H.Done == H.Steps.size())
        SetEditorStatus(Editor, "Nothing to redo");
    else if (Apply(Game, Editor, Selector, H.Steps[H.Done], true)) {
        SetEditorStatus(Editor, "Redone: " + StepWords(H.Steps[H.Done]));
        ++H.Done;
    }
    WindowFocus(TWindowId::Main);
}
