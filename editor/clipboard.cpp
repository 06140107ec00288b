// Copy, cut, paste and duplicate. The clipboard is the desktop's and holds
// the objects as lines of the level text form, so that they go between two
// editors, and to and from a text editor.
#include "editor/editor.h"

#include <algorithm>
#include <cmath>

#include "platform/platform.h"

namespace {

// The most of a clipboard text the trace shows.
constexpr size_t kTracedText = 64 << 10;

// What went onto (copy) or came from (paste) the clipboard, for the trace.
void TraceClipboard(std::string_view Op, std::string_view Text) {
    TraceEvent("clipboard",
               {{"op", Op}, {"bytes", static_cast<long long>(Text.size())}, {"text", Text.substr(0, kTracedText)}});
}

// The selection, or with none the picked object.
std::vector<TLevelObject> ObjectsToCopy(const TGame& G, TEditorState& Ed) {
    DropStaleSelection(G, Ed);
    const auto& Objects = G.LevelObjects.Items();
    std::vector<TLevelObject> Copied;
    Copied.reserve(Ed.Selection.size());
    for (const uint32_t P : Ed.Selection)
        Copied.push_back(Objects[P]);
    if (Copied.empty() && Ed.ObjectPicked && Ed.PickedObject >= 0 &&
        static_cast<size_t>(Ed.PickedObject) < Objects.size())
        Copied.push_back(Objects[static_cast<size_t>(Ed.PickedObject)]);
    return Copied;
}

// The status line's start when a paste or a duplicate adds nothing.
std::string_view Refusal(TEditKind Kind) {
    return Kind == TEditKind::Duplicate ? "Nothing duplicated" : "Nothing pasted";
}

// The objects follow the mouse from the next pass; the group's top-left
// object (the leftmost, the highest of those) is the one that snaps.
void StartPaste(const TGame& G, TEditorState& Ed, TEditKind Kind, std::vector<TLevelObject> Objects) {
    if (!RoomForObjects(Ed, G.LevelObjects.size(), Objects.size(), Refusal(Kind)))
        return;
    TPaste& P = Ed.Paste;
    P = TPaste{};
    P.Active = true;
    P.Kind = Kind;
    P.Objects = std::move(Objects);
    for (size_t I = 1; I < P.Objects.size(); ++I) {
        const TLevelObject &O = P.Objects[I], &A = P.Objects[P.Anchor];
        if (O.X1 < A.X1 || (O.X1 == A.X1 && O.Y1 < A.Y1))
            P.Anchor = I;
    }
    const std::string_view Them = OneOrMany(P.Objects.size(), "it", "them");
    SetEditorStatus(Ed, "Pasting " + ObjectCount(P.Objects.size()) + ": a click drops " + std::string(Them) +
                            ", Delete gives " + std::string(Them) + " up");
}

} // namespace

bool ParseObjectsText(std::string_view Text, std::vector<TLevelObject>& Objects, std::string& Why) {
    Objects.clear();
    if (Text.size() > kMaxRecordFileBytes) {
        Why = "the clipboard holds more than a level may (" + std::to_string(kMaxRecordFileBytes >> 20) + " MiB)";
        return false;
    }
    TDataFile File;
    std::string Error;
    if (Text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        Why = "the clipboard holds no objects";
        return false;
    }
    if (!ParseText(Text, File, Error, TDataKind::Level)) {
        Why = "the clipboard holds no objects, or damaged ones (" + Error + ")";
        return false;
    }
    if (File.Kind != TDataKind::Level || File.Objects.empty()) {
        Why = "the clipboard holds no objects";
        return false;
    }
    Objects = std::move(File.Objects);
    return true;
}

void CopyObjects(const TGame& G, TEditorState& Ed) {
    const std::vector<TLevelObject> Copied = ObjectsToCopy(G, Ed);
    if (Copied.empty()) {
        SetEditorStatus(Ed, "Nothing to copy: select objects first");
        return;
    }
    const std::string Text = ObjectsText(Copied);
    PlatformSetClipboardText(Text);
    TraceClipboard("copy", Text);
    SetEditorStatus(Ed, "Copied " + ObjectCount(Copied.size()));
}

void CutObjects(TGame& G, TEditorState& Ed, TSelector& Sel) {
    const size_t Count = ObjectsToCopy(G, Ed).size();
    CopyObjects(G, Ed);
    if (Count == 0)
        return;
    btnDeleteClick(G, Ed, Sel);
    SetEditorStatus(Ed, "Cut " + ObjectCount(Count));
}

void PasteObjects(const TGame& G, TEditorState& Ed) {
    if (G.Mode != gmEditing)
        return;
    const std::string Text = PlatformClipboardText();
    TraceClipboard("paste", Text);
    std::vector<TLevelObject> Objects;
    std::string Why;
    if (!ParseObjectsText(Text, Objects, Why)) {
        SetEditorStatus(Ed, "Nothing pasted: " + Why);
        return;
    }
    StartPaste(G, Ed, TEditKind::Paste, std::move(Objects));
}

void DuplicateObjects(const TGame& G, TEditorState& Ed) {
    std::vector<TLevelObject> Objects = ObjectsToCopy(G, Ed);
    if (Objects.empty()) {
        SetEditorStatus(Ed, "Nothing to duplicate: select objects first");
        return;
    }
    StartPaste(G, Ed, TEditKind::Duplicate, std::move(Objects));
}

// As a pattern's preview: with the grid on, the anchor's right edge on a
// vertical line and the mouse in its top-left cell; off, its top-left at
// the mouse.
void PlacePaste(const TGame& G, TEditorState& Ed, const TSelector& Sel) {
    TPaste& P = Ed.Paste;
    if (!P.Active)
        return;
    const TLevelObject& A = P.Objects[P.Anchor];
    int64_t X = Ed.MouseX, Y = Ed.MouseY;
    if (Sel.cbGrid) {
        const int32_t W = std::isfinite(A.X2 - A.X1) ? PixelOf(A.X2 - A.X1) : 0;
        X = SnapViewX(G, Ed, Ed.MouseX, Sel.seXOffset, W);
        Y = SnapY(Ed.MouseY, Sel.SEYOffset, G.ScreenHeight, ViewTop(G, Ed));
    }
    P.DX = double(G.LevelXPos + X) - A.X1;
    P.DY = double(Y) - A.Y1;
}

void DropPaste(TGame& G, TEditorState& Ed) {
    TPaste& P = Ed.Paste;
    const size_t At = G.LevelObjects.size();
    if (!RoomForObjects(Ed, At, P.Objects.size(), Refusal(P.Kind)))
        return; // the paste stays under the mouse until Delete gives it up
    std::vector<TLevelObject> Dropped = std::move(P.Objects);
    for (size_t I = 0; I < Dropped.size(); ++I) {
        TLevelObject& O = Dropped[I];
        O.Index = static_cast<int32_t>(At + I);
        O.X1 += P.DX;
        O.X2 += P.DX;
        O.Y1 += P.DY;
        O.Y2 += P.DY;
    }
    const size_t Count = Dropped.size();
    const TEditKind Kind = P.Kind;
    P = TPaste{};
    CommitEdit(G, Ed, ObjectStep(Kind, At, {}, std::move(Dropped)));
    std::vector<uint32_t> New(Count);
    for (size_t I = 0; I < Count; ++I)
        New[I] = static_cast<uint32_t>(At + I);
    SetSelection(Ed, std::move(New));
    SetEditorStatus(Ed, "Pasted " + ObjectCount(Count));
}

void CancelPaste(TEditorState& Ed) {
    if (!Ed.Paste.Active)
        return;
    Ed.Paste = TPaste{};
    SetEditorStatus(Ed, "Paste given up");
}
