// The level checks: what would make a level unplayable or not as its maker
// meant, one line a problem with the object it is about. They advise; Save
// writes whatever they find.
#include "editor/editor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "services/number_text.h"
#include "platform/platform.h"

namespace {

constexpr size_t kMaxLines = 500;                 // a damaged level could give one a record; the rest are counted
constexpr double kRowsTop = 0, kRowsBottom = 480; // px, the rows a level is made of

bool IsSolid(const TLevelObject& Object) {
    return Object.Collider >= kColliderFirstSolid && Object.Collider <= kColliderLastSolid;
}

bool Finite(const TLevelObject& Object) {
    return std::isfinite(Object.X1) && std::isfinite(Object.Y1) && std::isfinite(Object.X2) && std::isfinite(Object.Y2);
}

std::string Quoted(const TLevelObject& Object) {
    return "\"" + std::string(StrView(Object.Name)) + "\"";
}

// The lines found so far. Past kMaxLines a line is only counted, so that a
// damaged level of a million bad records costs no million texts.
struct TLines {
    std::vector<TCheckLine> Lines;
    const std::vector<TLevelObject>& Objects;
    size_t More = 0; // lines found past kMaxLines

    // A line about the level, or (Object >= 0) "(X1, Y1) Text" about the
    // object at that position; Text() makes its text.
    template <class TText>
    void Add(int32_t Object, TText&& Text) {
        if (Lines.size() >= kMaxLines) {
            ++More;
            return;
        }
        if (Object < 0)
            return Lines.push_back({Text(), -1});
        const TLevelObject& O = Objects[static_cast<size_t>(Object)];
        Lines.push_back({"(" + ShortestText(O.X1) + ", " + ShortestText(O.Y1) + ") " + Text(), Object});
    }
    template <class TText>
    void About(size_t Position, TText&& Text) {
        Add(static_cast<int32_t>(Position), std::forward<TText>(Text));
    }
};

void CheckPlayerStart(TLines& L) {
    std::vector<size_t> Starts;
    for (size_t I = 0; I < L.Objects.size(); ++I)
        if (SameStr(L.Objects[I].Name, kPlayerStartName))
            Starts.push_back(I);
    if (Starts.empty())
        L.Add(-1, [] { return std::string("No PlayerStart: the level has no place for the player"); });
    if (Starts.size() > 1)
        for (size_t I : Starts)
            L.About(I, [&] { return "PlayerStart, one of " + std::to_string(Starts.size()) + ": a level has one"; });
}

void CheckEachObject(const TGame& G, TLines& L) {
    // Neighbours often share a name: the catalogue is searched again only
    // when the name changes.
    std::string_view Name;
    bool Listed = false;
    for (size_t I = 0; I < L.Objects.size(); ++I) {
        const TLevelObject& O = L.Objects[I];
        if (I == 0 || StrView(O.Name) != Name) {
            Name = StrView(O.Name);
            Listed = FindPatternID(G.Patterns, Name) >= 0;
        }
        if (!Listed)
            L.About(I, [&] { return Quoted(O) + " is not in the catalogue: it has no picture"; });
        if (O.Index != static_cast<int32_t>(I))
            L.About(I,
                    [&] { return "Index " + std::to_string(O.Index) + " is not its position " + std::to_string(I); });
        if (!Finite(O) || O.Y2 <= kRowsTop || O.Y1 >= kRowsBottom)
            L.About(I, [&] { return Quoted(O) + " lies outside rows 0 to 480"; });
    }
}

// What makes two objects doubles: one name at one place, the place compared
// bit for bit so that even positions that are not numbers compare.
struct TPlaceKey {
    std::string_view Name;
    uint64_t X1, Y1;
    bool operator==(const TPlaceKey&) const = default;
};

uint64_t Bits(double Value) {
    uint64_t B;
    std::memcpy(&B, &Value, sizeof B);
    return B;
}

TPlaceKey PlaceKey(const TLevelObject& O) {
    return {StrView(O.Name), Bits(O.X1), Bits(O.Y1)};
}

uint64_t PlaceHash(const TPlaceKey& Key) {
    uint64_t Hash = HashBytes(reinterpret_cast<const uint8_t*>(Key.Name.data()), Key.Name.size());
    for (const uint64_t Word : {Key.X1, Key.Y1})
        Hash = (Hash ^ Word) * 0x9E3779B97F4A7C15ull;
    return Hash ^ (Hash >> 29);
}

// Sorts (hash, position) pairs given in position order as a sort of the
// pairs would: a byte of the hash at a time from the lowest, each pass
// keeping the order of equal bytes, so that equal hashes stay in position
// order; eight linear passes, where comparing sorts a million pairs slower.
void SortByHash(std::vector<std::pair<uint64_t, uint32_t>>& Pairs) {
    std::vector<std::pair<uint64_t, uint32_t>> Sorted(Pairs.size());
    for (int Shift = 0; Shift < 64; Shift += 8) {
        size_t Next[257] = {}; // where each byte value's pairs go next
        for (const auto& P : Pairs)
            ++Next[(P.first >> Shift & 0xFF) + 1];
        for (size_t B = 1; B <= 256; ++B)
            Next[B] += Next[B - 1];
        for (const auto& P : Pairs)
            Sorted[Next[P.first >> Shift & 0xFF]++] = P;
        Pairs.swap(Sorted);
    }
}

// The later of two objects of one name at one place, naming the first one.
// The objects are sorted by a hash of their key, so that only objects of one
// hash are compared; the lines come in list order.
void CheckDoubles(TLines& L) {
    const size_t Count = L.Objects.size();
    std::vector<std::pair<uint64_t, uint32_t>> ByHash(Count);
    for (size_t I = 0; I < Count; ++I)
        ByHash[I] = {PlaceHash(PlaceKey(L.Objects[I])), static_cast<uint32_t>(I)};
    SortByHash(ByHash);
    constexpr uint32_t kFirst = UINT32_MAX;
    std::vector<uint32_t> FirstOf(Count, kFirst); // the earlier object of the same key
    std::vector<uint32_t> Keys;                   // the first object of each key within one hash
    for (size_t Run = 0, End = 0; Run < Count; Run = End) {
        for (End = Run; End < Count && ByHash[End].first == ByHash[Run].first;)
            ++End;
        if (End - Run == 1)
            continue; // the only object of its hash
        Keys.clear();
        for (size_t R = Run; R < End; ++R) {
            const uint32_t I = ByHash[R].second;
            const TPlaceKey Key = PlaceKey(L.Objects[I]);
            const auto Same =
                std::find_if(Keys.begin(), Keys.end(), [&](uint32_t K) { return PlaceKey(L.Objects[K]) == Key; });
            if (Same == Keys.end())
                Keys.push_back(I);
            else
                FirstOf[I] = *Same;
        }
    }
    for (size_t I = 0; I < Count; ++I)
        if (FirstOf[I] != kFirst)
            L.About(I, [&] {
                return Quoted(L.Objects[I]) + " again at the same place (also object " + std::to_string(FirstOf[I]) +
                       ")";
            });
}

// Whether some solid object lies below each enemy start: one reaching across
// into the enemy's span (X1 < E.X2 and X2 > E.X1) with its top lower down
// (Y1 > E.Y1). The enemies are taken from the lowest up while the solids
// lower than each go into a tree over the enemies' right edges that keeps
// the furthest X2 of the solids left of each; an enemy has ground when the
// solids left of its right edge reach past its left edge. A comparison with
// a position that is not a number is false, so such an object is never
// ground and such an enemy never has any.
struct TSpan {
    double Y1, X1, X2;
    uint32_t Enemy; // position in the enemies' list; for a solid, its slot in the tree
};

bool Comparable(const TLevelObject& O) {
    return !std::isnan(O.X1) && !std::isnan(O.X2) && !std::isnan(O.Y1);
}

std::vector<uint8_t> EnemiesOnGround(const std::vector<TLevelObject>& Objects, const std::vector<uint32_t>& Enemies) {
    std::vector<TSpan> Foes;
    std::vector<double> Rights; // the enemies' right edges, ascending: the tree's slots
    for (size_t E = 0; E < Enemies.size(); ++E) {
        const TLevelObject& O = Objects[Enemies[E]];
        if (Comparable(O)) {
            Foes.push_back({O.Y1, O.X1, O.X2, static_cast<uint32_t>(E)});
            Rights.push_back(O.X2);
        }
    }
    std::vector<uint8_t> Ground(Enemies.size(), 0);
    if (Foes.empty())
        return Ground;
    std::sort(Rights.begin(), Rights.end());
    // A solid goes into the slot of the first right edge beyond its X1: it is
    // left of that enemy's right edge and of every later one.
    const auto Slot = [&Rights](double X) {
        return static_cast<uint32_t>(std::upper_bound(Rights.begin(), Rights.end(), X) - Rights.begin());
    };
    std::vector<TSpan> Solids;
    for (const TLevelObject& O : Objects)
        if (IsSolid(O) && Comparable(O) && O.X1 < Rights.back())
            Solids.push_back({O.Y1, O.X1, O.X2, Slot(O.X1)});
    const auto Lower = [](const TSpan& A, const TSpan& B) { return A.Y1 > B.Y1; };
    std::sort(Solids.begin(), Solids.end(), Lower);
    std::sort(Foes.begin(), Foes.end(), Lower);

    // Fenwick tree over the slots, 1-based: the furthest X2 of a prefix.
    std::vector<double> Reach(Rights.size() + 1, -INFINITY);
    size_t Next = 0;
    for (const TSpan& Foe : Foes) {
        for (; Next < Solids.size() && Solids[Next].Y1 > Foe.Y1; ++Next)
            for (size_t K = Solids[Next].Enemy + 1; K < Reach.size(); K += K & (0 - K))
                Reach[K] = std::max(Reach[K], Solids[Next].X2);
        // The solids with X1 < Foe.X2: those in the slots up to its own right edge's.
        double Furthest = -INFINITY;
        for (size_t K = std::lower_bound(Rights.begin(), Rights.end(), Foe.X2) - Rights.begin() + 1; K > 0;
             K -= K & (0 - K))
            Furthest = std::max(Furthest, Reach[K]);
        Ground[Foe.Enemy] = Furthest > Foe.X1;
    }
    return Ground;
}

// An enemy starts where it stands and falls onto whatever is solid below it.
void CheckEnemies(TLines& L) {
    std::vector<uint32_t> Enemies;
    for (size_t I = 0; I < L.Objects.size(); ++I)
        if (L.Objects[I].Collider == kColliderEnemyStart)
            Enemies.push_back(static_cast<uint32_t>(I));
    const std::vector<uint8_t> Ground = EnemiesOnGround(L.Objects, Enemies);
    for (size_t E = 0; E < Enemies.size(); ++E)
        if (!Ground[E])
            L.About(Enemies[E],
                    [&] { return "Enemy start " + Quoted(L.Objects[Enemies[E]]) + " has nothing solid below it"; });
}

// Stretches of the level where nothing solid stands at any height, between
// its first and its last solid object, wider than a running jump clears.
void CheckGaps(TLines& L, double JumpGap) {
    if (JumpGap <= 0)
        return;
    std::vector<size_t> Solids;
    for (size_t I = 0; I < L.Objects.size(); ++I) {
        const TLevelObject& O = L.Objects[I];
        if (IsSolid(O) && Finite(O) && O.Y2 > kRowsTop && O.Y1 < kRowsBottom && O.X2 > O.X1)
            Solids.push_back(I);
    }
    std::sort(Solids.begin(), Solids.end(), [&L](size_t A, size_t B) { return L.Objects[A].X1 < L.Objects[B].X1; });
    size_t Edge = Solids.empty() ? 0 : Solids.front(); // the solid object reaching furthest right so far
    for (size_t I : Solids) {
        const TLevelObject& O = L.Objects[I];
        const double Gap = O.X1 - L.Objects[Edge].X2;
        if (Gap > JumpGap)
            L.About(Edge, [&] {
                return "A gap of " + ShortestText(Gap) + " px follows: wider than a running jump clears (" +
                       ShortestText(JumpGap) + " px)";
            });
        if (O.X2 > L.Objects[Edge].X2)
            Edge = I;
    }
}

} // namespace

std::vector<TCheckLine> CheckLevel(const TGame& Game, double JumpGap) {
    TLines L{{}, Game.LevelObjects.Items()};
    CheckPlayerStart(L);
    CheckEachObject(Game, L);
    CheckDoubles(L);
    CheckEnemies(L);
    CheckGaps(L, JumpGap);
    if (L.More > 0)
        L.Lines.push_back({"... and " + std::to_string(L.More) + " more", -1});
    return std::move(L.Lines);
}

void RunLevelChecks(const TGame& Game, TEditorState& Editor, TSelector& Selector) {
    if (Editor.JumpGap < 0)
        Editor.JumpGap = Editor.MeasureJumpGap ? Editor.MeasureJumpGap() : 0;
    Selector.lbChecks = CheckLevel(Game, Editor.JumpGap);
    Selector.lbChecksRow = -1;
    TraceEvent("checks", static_cast<long long>(Selector.lbChecks.size()));
    if (Selector.lbChecks.empty())
        Selector.lbChecks.push_back({"No problems found", -1});
}

void btnCheckClick(const TGame& Game, TEditorState& Editor, TSelector& Selector) {
    RunLevelChecks(Game, Editor, Selector);
    WindowFocus(TWindowId::Main);
}

void lbChecksClick(TGame& Game, TEditorState& Editor, TSelector& Selector, int32_t Row) {
    if (Row < 0 || static_cast<size_t>(Row) >= Selector.lbChecks.size())
        return;
    Selector.lbChecksRow = Row;
    const int32_t Object = Selector.lbChecks[static_cast<size_t>(Row)].Object;
    // The level may have changed since the check: a line names what is there now.
    if (Object < 0 || static_cast<size_t>(Object) >= Game.LevelObjects.size())
        return;
    const TLevelObject& O = Game.LevelObjects[static_cast<size_t>(Object)];
    ScrollViewTo(Game, std::isfinite(O.X1) && std::isfinite(O.X2) ? (O.X1 + O.X2) / 2 : 0.0, ViewSpan(Game, Editor));
    // An object near the level's start shows with the start at the view's left.
    if (Game.LevelXPos < 0 && !(O.X1 < 0)) {
        Game.LevelXPos = 0;
        PlaceObjectLayers(Game);
    }
    PickObject(Game, Editor, Selector, static_cast<size_t>(Object));
    WindowFocus(TWindowId::Main);
}
