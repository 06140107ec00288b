// The level objects by place: a grid of columns over X that gives a sprite's
// scans and the drawing of the view the objects near them in list order, so
// a pass costs what is near the player, not what is in the level.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <tuple>

#include "gameplay/gameplay.h"

namespace {

constexpr double kMinColumnWidth = 64.0; // px; a sprite's box reaches into one or two columns
constexpr size_t kColumnsPerObject = 4;  // the grid has at most this many columns per object (plus a few)
constexpr size_t kSpareColumns = 64;
constexpr int64_t kMaxObjectColumns = 64; // a box over more columns is looked at always instead
constexpr double kFarX = 1e12;            // px; boxes beyond are looked at always
// Overlap tests round the shrunk edges to single precision, which can move
// them by a few px far from the origin; look-ups reach this much wider.
constexpr double kReachPx = 4.0;
constexpr double kReachPerPx = 1e-6;

// Bitwise equality: a NaN edge counts as unchanged.
bool SameEdge(double A, double B) {
    return std::memcmp(&A, &B, sizeof A) == 0;
}

bool HasManyPictures(const TLevelAnimation& Anim) {
    return Anim.LastFrame > Anim.FirstFrame;
}

bool Placeable(double X1, double X2) {
    return std::isfinite(X1) && std::isfinite(X2) && X1 <= X2 && std::fabs(X1) < kFarX && std::fabs(X2) < kFarX;
}

bool IndexCurrent(const TGame& Game, const TObjectIndex& Index) {
    return !Index.Stale && Index.List == Game.Objects.List.get() && Index.Count == Game.Objects.size();
}

void EnsureIndexed(const TGame& Game, TObjectIndex& Index) {
    if (!IndexCurrent(Game, Index))
        IndexObjects(Game, Index);
}

// The column of X; -1 left of the grid, and far right of it a number past
// the last column that still fits.
int64_t ColumnOf(const TObjectIndex& Index, double X) {
    const double Column = std::floor((X - Index.Origin) / Index.ColumnWidth);
    return static_cast<int64_t>(std::clamp(Column, -1.0, 1e15));
}

size_t ColumnCount(const TObjectIndex& Index) {
    return Index.ColumnStart.empty() ? 0 : Index.ColumnStart.size() - 1;
}

// The live position at or after Position (Count when none), shortening the
// links it follows.
size_t FindLive(TObjectIndex& Index, size_t Position) {
    std::vector<uint32_t>& Next = Index.NextLive;
    while (Next[Position] != Position) {
        Next[Position] = Next[Next[Position]];
        Position = Next[Position];
    }
    return Position;
}

// What makes two animations run alike from now on: every field the
// stepping and the timer read or write.
auto AnimationKey(const TLevelAnimation& A) {
    return std::make_tuple(StrView(A.Name), A.FirstFrame, A.LastFrame, A.Delay, A.Frame, A.Timer.StartTick,
                           A.Timer.DueTick, A.Loop);
}

// Groups the objects' animations anew (Regroup) or keeps the groups as they
// run; an animation with more than one picture in no group is served on its own.
void IndexAnimations(const TGame& Game, TObjectIndex& Index, bool Regroup) {
    const size_t Count = std::min(Index.Count, Game.LevelAnims.size());
    Index.Animated.clear();
    Index.IsAnimated.assign(Index.Count, 0);
    if (Regroup) {
        Index.Groups.clear();
        Index.GroupOf.assign(Index.Count, kNoGroup);
        std::map<decltype(AnimationKey(TLevelAnimation{})), uint32_t> Found;
        for (size_t I = 0; I < Count; ++I) {
            const TLevelAnimation& Anim = Game.LevelAnims[I];
            if (!HasManyPictures(Anim))
                continue;
            const auto [It, New] = Found.emplace(AnimationKey(Anim), static_cast<uint32_t>(Index.Groups.size()));
            if (New)
                Index.Groups.push_back(Anim);
            Index.GroupOf[I] = It->second;
        }
    }
    for (size_t I = 0; I < Count; ++I)
        if (Index.GroupOf[I] == kNoGroup && HasManyPictures(Game.LevelAnims[I])) {
            Index.Animated.push_back(static_cast<uint32_t>(I));
            Index.IsAnimated[I] = 1;
        }
}

} // namespace

void StartObjectAnimations(TGame& Game, TObjectIndex& Index) {
    Index.Groups.clear(); // every animation is set anew
    Index.GroupOf.clear();
    Game.LevelAnims.resize(Game.Objects.size());
    for (size_t I = 0; I < Game.Objects.size(); ++I) {
        SetLevelAnimation(Game.Animations, Game.LevelAnims[I], StrView(Game.Objects[I].Name));
        StepLevelAnimation(Game.LevelAnims[I]);
    }
    IndexObjects(Game, Index);
}

void IndexObjects(const TGame& Game, TObjectIndex& Index) {
    const size_t N = Game.Objects.size();
    // The same list indexed anew (a box moved) keeps its animations as they
    // run; a new one comes with its animations set (StartObjectAnimations).
    const bool SameList = Index.List == Game.Objects.List.get() && Index.Count == N && Index.GroupOf.size() == N;
    Index.Stale = false;
    Index.List = Game.Objects.List.get();
    Index.Count = N;
    Index.Left.resize(N);
    Index.Right.resize(N);
    Index.Live.resize(N);
    Index.NextLive.resize(N + 1);
    Index.Everywhere.clear();
    double MinX = 0, MaxX = 0;
    bool Any = false;
    for (size_t I = 0; I < N; ++I) {
        const TLevelObject& Object = Game.Objects[I];
        Index.Left[I] = Object.X1;
        Index.Right[I] = Object.X2;
        Index.Live[I] = Object.Collider != kColliderNone;
        Index.NextLive[I] = static_cast<uint32_t>(Index.Live[I] ? I : I + 1);
        if (!Placeable(Object.X1, Object.X2))
            continue;
        MinX = Any ? std::min(MinX, Object.X1) : Object.X1;
        MaxX = Any ? std::max(MaxX, Object.X2) : Object.X2;
        Any = true;
    }
    Index.NextLive[N] = static_cast<uint32_t>(N);

    // Columns wide enough that their number stays in proportion to the objects.
    const size_t MaxColumns = kColumnsPerObject * N + kSpareColumns;
    Index.Origin = std::floor(MinX);
    Index.ColumnWidth = std::max(kMinColumnWidth, (MaxX - Index.Origin) / static_cast<double>(MaxColumns - 1));
    const size_t Columns = Any ? static_cast<size_t>(ColumnOf(Index, MaxX)) + 1 : 0;
    Index.ColumnStart.assign(Columns + 1, 0);
    // Each object's first and last column, or -1 for one looked at always.
    std::vector<int64_t> First(N, -1), Last(N, -1);
    for (size_t I = 0; I < N; ++I) {
        const TLevelObject& Object = Game.Objects[I];
        if (Placeable(Object.X1, Object.X2)) {
            First[I] = ColumnOf(Index, Object.X1);
            Last[I] = std::min<int64_t>(ColumnOf(Index, Object.X2), static_cast<int64_t>(Columns) - 1);
        }
        if (First[I] < 0 || Last[I] - First[I] >= kMaxObjectColumns) {
            First[I] = -1;
            Index.Everywhere.push_back(static_cast<uint32_t>(I));
            continue;
        }
        for (int64_t C = First[I]; C <= Last[I]; ++C)
            ++Index.ColumnStart[static_cast<size_t>(C) + 1];
    }
    for (size_t C = 0; C < Columns; ++C)
        Index.ColumnStart[C + 1] += Index.ColumnStart[C];
    Index.ColumnItems.resize(Columns ? Index.ColumnStart[Columns] : 0);
    std::vector<uint32_t> Fill(Index.ColumnStart.begin(), Index.ColumnStart.end() - 1);
    for (size_t I = 0; I < N; ++I)
        if (First[I] >= 0)
            for (int64_t C = First[I]; C <= Last[I]; ++C)
                Index.ColumnItems[Fill[static_cast<size_t>(C)]++] = static_cast<uint32_t>(I);
    IndexAnimations(Game, Index, !SameList);
}

void ObjectChanged(const TGame& Game, TObjectIndex& Index, size_t Position) {
    if (!IndexCurrent(Game, Index) || Position >= Index.Count)
        return;
    const TLevelObject& Object = Game.Objects[Position];
    const bool Live = Object.Collider != kColliderNone;
    // A box that moved, or a collider back from 0, is rare: index anew.
    if (!SameEdge(Object.X1, Index.Left[Position]) || !SameEdge(Object.X2, Index.Right[Position]) ||
        (Live && !Index.Live[Position])) {
        Index.Stale = true;
        return;
    }
    if (!Live && Index.Live[Position]) {
        Index.Live[Position] = 0;
        Index.NextLive[Position] = static_cast<uint32_t>(Position + 1);
    }
    if (Position < Game.LevelAnims.size() && !Index.IsAnimated[Position] && Index.GroupOf[Position] == kNoGroup &&
        HasManyPictures(Game.LevelAnims[Position])) {
        Index.IsAnimated[Position] = 1;
        Index.Animated.push_back(static_cast<uint32_t>(Position));
    }
}

const std::vector<uint32_t>& ObjectsNear(const TGame& Game, TObjectIndex& Index, double Left, double Right) {
    EnsureIndexed(Game, Index);
    std::vector<uint32_t>& Found = Index.Found;
    Found.clear();
    if (!std::isfinite(Left) || !std::isfinite(Right)) {
        for (size_t I = 0; I < Index.Count; ++I)
            Found.push_back(static_cast<uint32_t>(I));
        return Found;
    }
    const double Reach = kReachPx + kReachPerPx * std::max(std::fabs(Left), std::fabs(Right));
    const int64_t Columns = static_cast<int64_t>(ColumnCount(Index));
    const int64_t From = std::max<int64_t>(ColumnOf(Index, std::min(Left, Right) - Reach), 0);
    const int64_t To = std::min<int64_t>(ColumnOf(Index, std::max(Left, Right) + Reach), Columns - 1);
    for (int64_t C = From; C <= To; ++C)
        Found.insert(Found.end(), Index.ColumnItems.begin() + Index.ColumnStart[static_cast<size_t>(C)],
                     Index.ColumnItems.begin() + Index.ColumnStart[static_cast<size_t>(C) + 1]);
    Found.insert(Found.end(), Index.Everywhere.begin(), Index.Everywhere.end());
    // One column alone is in order already; objects over several columns come once.
    if (To > From || (!Index.Everywhere.empty() && To >= From)) {
        std::sort(Found.begin(), Found.end());
        Found.erase(std::unique(Found.begin(), Found.end()), Found.end());
    }
    return Found;
}

size_t NextCandidate(const TGame& Game, TObjectIndex& Index, size_t Position, int32_t ObjectIndex) {
    EnsureIndexed(Game, Index);
    for (Position = FindLive(Index, std::min(Position, Index.Count)); Position < Index.Count;
         Position = FindLive(Index, Position + 1))
        if (IsCandidate(Game.Objects[Position], Position, ObjectIndex))
            return Position;
    return Index.Count;
}

void ServeObjectAnimations(TGame& Game, TObjectIndex& Index) {
    EnsureIndexed(Game, Index);
    for (TLevelAnimation& Group : Index.Groups)
        if (TimerDue(Group.Timer) != -1)
            StepLevelAnimation(Group);
    for (const uint32_t Position : Index.Animated) {
        if (Position >= Game.LevelAnims.size())
            continue;
        TLevelAnimation& Anim = Game.LevelAnims[Position];
        if (TimerDue(Anim.Timer) != -1)
            StepLevelAnimation(Anim);
    }
}

const TLevelAnimation* ObjectAnimation(const TGame& Game, const TObjectIndex& Index, size_t Position) {
    if (Position >= Game.LevelAnims.size())
        return nullptr;
    if (!Index.PlainScan && Position < Index.GroupOf.size() && Index.GroupOf[Position] != kNoGroup)
        return &Index.Groups[Index.GroupOf[Position]];
    return &Game.LevelAnims[Position];
}

TLevelAnimation* OwnObjectAnimation(TGame& Game, TObjectIndex& Index, size_t Position) {
    if (Position >= Game.LevelAnims.size())
        return nullptr;
    if (Position < Index.GroupOf.size() && Index.GroupOf[Position] != kNoGroup) {
        if (!Index.PlainScan)
            Game.LevelAnims[Position] = Index.Groups[Index.GroupOf[Position]];
        Index.GroupOf[Position] = kNoGroup;
    }
    return &Game.LevelAnims[Position];
}
