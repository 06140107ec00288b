// Painting: with "Paint" on, a left drag places the chosen pattern in every
// grid cell the mouse crosses, as one step a stroke.
#include "editor/editor.h"

#include <algorithm>
#include <cstdlib>

namespace {

// View px at zoom 1 between the points a stroke is sampled at: under half a
// cell, so that no cell the mouse crosses is missed.
constexpr int32_t kSampleStep = kGridPitch / 4;

bool SamePlace(const TLevelObject& A, const TLevelObject& B) {
    return A.X1 == B.X1 && A.Y1 == B.Y1 && StrView(A.Name) == StrView(B.Name);
}

// The pattern in the cell under view point (X, Y), snapped as the preview
// snaps with the grid on, unless that place holds an object of its name.
void PaintCell(const TGame& G, TEditorState& Ed, const TSelector& Sel, const TPatternRec& Pattern,
               const TBitmap32& Picture, int32_t X, int32_t Y) {
    const int64_t VX = SnapViewX(G, Ed, X, Sel.seXOffset, Picture.Width);
    const int64_t VY = SnapY(Y, Sel.SEYOffset, G.ScreenHeight, ViewTop(G, Ed));
    const size_t At = G.LevelObjects.size() + Ed.Paint.Placed.size();
    const TLevelObject Cell =
        MakeLevelObject(static_cast<int32_t>(At), StrView(Pattern.Name), double(G.LevelXPos + VX), double(VY),
                        Picture.Width, Picture.Height, Pattern.Collider, Pattern.DrawOrder, 0);
    const auto Same = [&Cell](const TLevelObject& O) { return SamePlace(O, Cell); };
    const auto& Placed = Ed.Paint.Placed;
    if (std::any_of(Placed.rbegin(), Placed.rend(), Same) ||
        std::any_of(G.LevelObjects.Items().begin(), G.LevelObjects.Items().end(), Same))
        return;
    Ed.Paint.Placed.push_back(Cell);
}

} // namespace

bool BeginPaint(const TGame& G, TEditorState& Ed, const TSelector& Sel) {
    const TPatternRec* Pattern = ChosenPattern(G, Sel);
    if (!Sel.cbPaint || !Pattern || !TileImage(G, Pattern->ID))
        return false;
    Ed.Paint = TPaintStroke{};
    Ed.Paint.Active = true;
    Ed.Paint.LastX = Ed.MouseX;
    Ed.Paint.LastY = Ed.MouseY;
    PaintTo(G, Ed, Sel, Ed.MouseX, Ed.MouseY);
    return true;
}

// From the point painted last to (X, Y) in steps under half a cell.
void PaintTo(const TGame& G, TEditorState& Ed, const TSelector& Sel, int32_t X, int32_t Y) {
    TPaintStroke& S = Ed.Paint;
    const TPatternRec* Pattern = ChosenPattern(G, Sel);
    const TBitmap32* Picture = Pattern ? TileImage(G, Pattern->ID) : nullptr;
    if (!S.Active || !Picture)
        return;
    const int64_t DX = int64_t{X} - S.LastX, DY = int64_t{Y} - S.LastY;
    const int64_t Steps = std::max<int64_t>(1, std::max(std::llabs(DX), std::llabs(DY)) / kSampleStep);
    for (int64_t I = 1; I <= Steps; ++I)
        PaintCell(G, Ed, Sel, *Pattern, *Picture, static_cast<int32_t>(S.LastX + DX * I / Steps),
                  static_cast<int32_t>(S.LastY + DY * I / Steps));
    S.LastX = X;
    S.LastY = Y;
}

void EndPaint(TGame& G, TEditorState& Ed) {
    TPaintStroke& S = Ed.Paint;
    if (!S.Active)
        return;
    std::vector<TLevelObject> Placed = std::move(S.Placed);
    S = TPaintStroke{};
    if (Placed.empty() || !RoomForObjects(Ed, G.LevelObjects.size(), Placed.size(), "Nothing painted"))
        return;
    const size_t Count = Placed.size();
    CommitEdit(G, Ed, ObjectStep(TEditKind::Paint, G.LevelObjects.size(), {}, std::move(Placed)));
    SetEditorStatus(Ed, "Painted " + ObjectCount(Count));
}
