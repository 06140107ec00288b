// The editor's index of the level's objects by their left edge, so that a
// pass draws and picks from the objects near the view, whatever the level's
// size. It follows each edit at the cost of a pass over the index.
#include "editor/editor.h"

#include <algorithm>
#include <cmath>

namespace {

// An object wider than this, or not at a number, is looked at on every
// look-up: the index finds the others by X1 alone, within this of the view.
constexpr double kNarrowPx = 4096;

bool Narrow(const TLevelObject& Object) {
    return std::isfinite(Object.X1) && std::isfinite(Object.X2) && Object.X2 - Object.X1 <= kNarrowPx;
}

bool IndexCurrent(const TGame& G, const TEditorState& Ed) {
    const TPlaceIndex& P = Ed.Places;
    return P.Made && P.List == G.LevelObjects.List.get() && P.Count == G.LevelObjects.size() &&
           P.Changes == Ed.LevelChanges;
}

// The entries of the objects from First to Last (exclusive), appended; the
// new ones are sorted, so each list is two runs.
void AddEntries(const TGame& G, TPlaceIndex& P, size_t First, size_t Last) {
    const size_t Start = P.ByX.size();
    for (size_t I = First; I < Last; ++I) {
        const TLevelObject& Object = G.LevelObjects[I];
        if (Narrow(Object))
            P.ByX.emplace_back(Object.X1, static_cast<uint32_t>(I));
        else
            P.Wide.push_back(static_cast<uint32_t>(I));
    }
    std::sort(P.ByX.begin() + static_cast<std::ptrdiff_t>(Start), P.ByX.end());
}

void MakeIndex(const TGame& G, TEditorState& Ed) {
    TPlaceIndex& P = Ed.Places;
    P.ByX.clear();
    P.Wide.clear();
    AddEntries(G, P, 0, G.LevelObjects.size());
    P.Made = true;
    P.List = G.LevelObjects.List.get();
    P.Count = G.LevelObjects.size();
    P.Changes = Ed.LevelChanges;
}

// Entries of the removed positions go, those after them move by the change.
template <class TEntry, class TPositionOf>
void DropAndShift(std::vector<TEntry>& Entries, TPositionOf PositionOf, size_t At, size_t Removed, size_t Inserted) {
    std::erase_if(Entries, [&](TEntry& Entry) {
        uint32_t& Position = PositionOf(Entry);
        if (Position < At)
            return false;
        if (Position < At + Removed)
            return true;
        Position = static_cast<uint32_t>(Position - Removed + Inserted);
        return false;
    });
}

} // namespace

void PlaceIndexChanged(const TGame& G, TEditorState& Ed, size_t At, size_t Removed, size_t Inserted) {
    TPlaceIndex& P = Ed.Places;
    const size_t Count = G.LevelObjects.size();
    // Not current before the change: made anew when next asked.
    if (!P.Made || P.List != G.LevelObjects.List.get() || P.Changes + 1 != Ed.LevelChanges ||
        P.Count + Inserted != Count + Removed || At + Inserted > Count) {
        P.Made = false;
        return;
    }
    DropAndShift(
        P.ByX, [](std::pair<double, uint32_t>& E) -> uint32_t& { return E.second; }, At, Removed, Inserted);
    DropAndShift(
        P.Wide, [](uint32_t& E) -> uint32_t& { return E; }, At, Removed, Inserted);
    const auto KeptByX = static_cast<std::ptrdiff_t>(P.ByX.size());
    const auto KeptWide = static_cast<std::ptrdiff_t>(P.Wide.size());
    AddEntries(G, P, At, At + Inserted);
    std::inplace_merge(P.ByX.begin(), P.ByX.begin() + KeptByX, P.ByX.end());
    std::inplace_merge(P.Wide.begin(), P.Wide.begin() + KeptWide, P.Wide.end());
    P.Count = Count;
    P.Changes = Ed.LevelChanges;
}

const std::vector<uint32_t>& ObjectsByPlace(const TGame& G, TEditorState& Ed, double Left, double Right) {
    if (!IndexCurrent(G, Ed))
        MakeIndex(G, Ed);
    TPlaceIndex& P = Ed.Places;
    P.Found.clear();
    // A pixel to spare on either side for the rounding of a place.
    auto It = std::lower_bound(P.ByX.begin(), P.ByX.end(), Left - kNarrowPx - 1,
                               [](const std::pair<double, uint32_t>& E, double X) { return E.first < X; });
    for (; It != P.ByX.end() && It->first <= Right + 1; ++It)
        P.Found.push_back(It->second);
    std::sort(P.Found.begin(), P.Found.end());
    const auto Narrow = static_cast<std::ptrdiff_t>(P.Found.size());
    P.Found.insert(P.Found.end(), P.Wide.begin(), P.Wide.end());
    std::inplace_merge(P.Found.begin(), P.Found.begin() + Narrow, P.Found.end());
    return P.Found;
}
