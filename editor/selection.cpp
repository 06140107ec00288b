// The selection: objects chosen with Ctrl and the left button (a rectangle,
// or one by one) or Ctrl+A, to be moved, copied or deleted together.
#include "editor/editor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// View px at zoom 1 a Ctrl-press may move and still be a click.
constexpr int32_t kClickSlop = 2;

} // namespace

// The binary search needs Selection in ascending order, which SetSelection keeps.
bool IsSelected(const TEditorState& Ed, size_t Position) {
    return std::binary_search(Ed.Selection.begin(), Ed.Selection.end(), static_cast<uint32_t>(Position));
}

// Takes positions in any order, with repeats: {5, 2, 5} is stored as {2, 5}. The look-ups here and
// DropStaleSelection rely on that order.
void SetSelection(TEditorState& Ed, std::vector<uint32_t> Positions) {
    std::sort(Positions.begin(), Positions.end());
    Positions.erase(std::unique(Positions.begin(), Positions.end()), Positions.end());
    Ed.Selection = std::move(Positions);
    SetEditorStatus(Ed, Ed.Selection.empty() ? "Nothing selected" : "Selected " + ObjectCount(Ed.Selection.size()));
}

void ClearSelection(TEditorState& Ed) {
    Ed.Selection.clear();
}

void SelectAll(const TGame& G, TEditorState& Ed) {
    std::vector<uint32_t> All(G.LevelObjects.size());
    for (size_t I = 0; I < All.size(); ++I)
        All[I] = static_cast<uint32_t>(I);
    SetSelection(Ed, std::move(All));
}

void BeginMarquee(const TGame& G, TEditorState& Ed) {
    // The scroll at the press is kept with the point, so that the corner stays on its place in the
    // level if the view scrolls during the drag.
    Ed.Marquee = {true, Ed.MouseX, Ed.MouseY, G.LevelXPos};
}

TFloatRect MarqueeRect(const TGame& G, const TEditorState& Ed) {
    const TMarquee& M = Ed.Marquee;
    // Each end takes the scroll of its own moment: pressed at 100 with the view at 320, then
    // released at 50 with it at 480, the rectangle runs from 420 to 530 in level px. Y has no
    // scroll to add.
    const double X0 = double(M.X0) + M.LevelXPos0, X1 = double(Ed.MouseX) + G.LevelXPos;
    return {float(std::min(X0, X1)), float(std::min(M.Y0, Ed.MouseY)), float(std::max(X0, X1)),
            float(std::max(M.Y0, Ed.MouseY))};
}

void EndMarquee(const TGame& G, TEditorState& Ed) {
    TMarquee& M = Ed.Marquee;
    if (!M.Active)
        return;
    // Cleared before either way out. MarqueeRect below doesn't look at Active, so it still gives
    // the finished rectangle.
    M.Active = false;
    // A scroll since the press makes it a drag even if the mouse stood still. The slop grows with
    // ZoomOut: at 3, up to 6 px either way is a click.
    const bool Click = G.LevelXPos == M.LevelXPos0 && std::abs(Ed.MouseX - M.X0) <= kClickSlop * Ed.ZoomOut &&
                       std::abs(Ed.MouseY - M.Y0) <= kClickSlop * Ed.ZoomOut;
    if (Click) {
        const int32_t Found = ObjectAt(G, Ed, M.X0, M.Y0);
        if (Found < 0) {
            SetSelection(Ed, {});
            return;
        }
        std::vector<uint32_t> Now = Ed.Selection;
        // One search serves both cases: it finds the entry to take out, or the spot where
        // inserting keeps the order.
        const auto It = std::lower_bound(Now.begin(), Now.end(), static_cast<uint32_t>(Found));
        if (It != Now.end() && *It == static_cast<uint32_t>(Found))
            Now.erase(It);
        else
            Now.insert(It, static_cast<uint32_t>(Found));
        SetSelection(Ed, std::move(Now));
        return;
    }
    // Every object whose box the rectangle touches, edges included.
    const TFloatRect R = MarqueeRect(G, Ed);
    std::vector<uint32_t> Inside;
    const auto& Objects = G.LevelObjects.Items();
    for (size_t I = 0; I < Objects.size(); ++I) {
        const TLevelObject& O = Objects[I];
        // The box's corners may be stored in either order, hence the min and max on both axes.
        if (std::min(O.X1, O.X2) <= R.Right && std::max(O.X1, O.X2) >= R.Left && std::min(O.Y1, O.Y2) <= R.Bottom &&
            std::max(O.Y1, O.Y2) >= R.Top)
            Inside.push_back(static_cast<uint32_t>(I));
    }
    SetSelection(Ed, std::move(Inside));
}

void DeleteSelection(TGame& G, TEditorState& Ed, TSelector& Sel) {
    DropStaleSelection(G, Ed);
    if (Ed.Selection.empty())
        return;
    const size_t Count = Ed.Selection.size();
    // The picked object is gone, or has moved down the list.
    const bool PickMoves = Ed.PickedObject >= 0 && static_cast<uint32_t>(Ed.PickedObject) >= Ed.Selection.front();
    // Count and PickMoves are taken before this, as the selection is emptied next. With {3, 7}
    // selected, a pick of 2 stays; a pick of 5 is cleared too, since that object is now at 4.
    CommitEdit(G, Ed, DeleteStep(G.LevelObjects.Items(), Ed.Selection));
    ClearSelection(Ed);
    if (PickMoves)
        ClearPick(Ed, Sel);
    SetEditorStatus(Ed, "Deleted " + ObjectCount(Count));
}

void DropStaleSelection(const TGame& G, TEditorState& Ed) {
    auto& S = Ed.Selection;
    // In ascending order the stale positions form the tail: with 5 objects left, {1, 4, 5, 9}
    // becomes {1, 4}.
    S.erase(std::lower_bound(S.begin(), S.end(), static_cast<uint32_t>(G.LevelObjects.size())), S.end());
}
