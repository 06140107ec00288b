// The level checks: what would make a level unplayable or not as its maker
// meant, one line a problem with the object it is about. They advise; Save
// writes whatever they find.
#include "editor/editor.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/platform.h"

namespace {

constexpr size_t kMaxLines = 500; // a damaged level could give one a record; the rest are counted
constexpr double kRowsTop = 0, kRowsBottom = 480; // px, the rows a level is made of

bool IsSolid(const TLevelObject& Object) {
    return Object.Collider >= kColliderFirstSolid && Object.Collider <= kColliderLastSolid;
}

bool Finite(const TLevelObject& Object) {
    return std::isfinite(Object.X1) && std::isfinite(Object.Y1) && std::isfinite(Object.X2) &&
           std::isfinite(Object.Y2);
}

// A coordinate as the shortest text that reads back as it.
std::string Number(double Value) {
    char Text[32];
    const auto [End, Ec] = std::to_chars(Text, Text + sizeof Text, Value);
    return Ec == std::errc() ? std::string(Text, End) : "?";
}

std::string Quoted(const TLevelObject& Object) {
    return "\"" + std::string(StrView(Object.Name)) + "\"";
}

struct TLines {
    std::vector<TCheckLine> Lines;
    const std::vector<TLevelObject>& Objects;

    // "(X1, Y1) Text" about the object at Position.
    void About(size_t Position, const std::string& Text) {
        const TLevelObject& O = Objects[Position];
        Lines.push_back({"(" + Number(O.X1) + ", " + Number(O.Y1) + ") " + Text, static_cast<int32_t>(Position)});
    }
};

void CheckPlayerStart(TLines& L) {
    std::vector<size_t> Starts;
    for (size_t I = 0; I < L.Objects.size(); ++I)
        if (SameStr(L.Objects[I].Name, kPlayerStartName))
            Starts.push_back(I);
    if (Starts.empty())
        L.Lines.push_back({"No PlayerStart: the level has no place for the player", -1});
    if (Starts.size() > 1)
        for (size_t I : Starts)
            L.About(I, "PlayerStart, one of " + std::to_string(Starts.size()) + ": a level has one");
}

void CheckEachObject(const TGame& G, TLines& L) {
    for (size_t I = 0; I < L.Objects.size(); ++I) {
        const TLevelObject& O = L.Objects[I];
        if (FindPatternID(G.Patterns, StrView(O.Name)) < 0)
            L.About(I, Quoted(O) + " is not in the catalogue: it has no picture");
        if (O.Index != static_cast<int32_t>(I))
            L.About(I, "Index " + std::to_string(O.Index) + " is not its position " + std::to_string(I));
        if (!Finite(O) || O.Y2 <= kRowsTop || O.Y1 >= kRowsBottom)
            L.About(I, Quoted(O) + " lies outside rows 0 to 480");
    }
}

// The later of two objects of one name at one place (compared bit for bit,
// so that even positions that are not numbers compare).
void CheckDoubles(TLines& L) {
    std::map<std::tuple<std::string_view, uint64_t, uint64_t>, size_t> Seen;
    for (size_t I = 0; I < L.Objects.size(); ++I) {
        const TLevelObject& O = L.Objects[I];
        const auto Key = std::make_tuple(StrView(O.Name), std::bit_cast<uint64_t>(O.X1), std::bit_cast<uint64_t>(O.Y1));
        const auto [It, New] = Seen.emplace(Key, I);
        if (!New)
            L.About(I, Quoted(O) + " again at the same place (also object " + std::to_string(It->second) + ")");
    }
}

// An enemy starts where it stands and falls onto whatever is solid below it.
void CheckEnemies(TLines& L) {
    for (size_t I = 0; I < L.Objects.size(); ++I) {
        const TLevelObject& E = L.Objects[I];
        if (E.Collider != kColliderEnemyStart)
            continue;
        const bool Ground = std::any_of(L.Objects.begin(), L.Objects.end(), [&E](const TLevelObject& O) {
            return IsSolid(O) && O.X1 < E.X2 && O.X2 > E.X1 && O.Y1 > E.Y1;
        });
        if (!Ground)
            L.About(I, "Enemy start " + Quoted(E) + " has nothing solid below it");
    }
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
            L.About(Edge, "A gap of " + Number(Gap) + " px follows: wider than a running jump clears (" +
                              Number(JumpGap) + " px)");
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
    if (L.Lines.size() > kMaxLines) {
        const size_t More = L.Lines.size() - kMaxLines;
        L.Lines.resize(kMaxLines);
        L.Lines.push_back({"... and " + std::to_string(More) + " more", -1});
    }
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
    PickObject(Game, Editor, Selector, static_cast<size_t>(Object));
    WindowFocus(TWindowId::Main);
}
