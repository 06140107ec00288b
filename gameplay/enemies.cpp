// Enemies: waking as the view comes near, knocked out or stomped into spirits,
// and the player's death by touching one.
#include <algorithm>
#include <cmath>

#include "gameplay/gameplay.h"

#include <algorithm>

namespace {

constexpr double kWakeMargin = 40.0;      // px right of the view where enemies wake
constexpr double kWakeLift = 2.0;         // px an enemy is raised when it wakes
constexpr double kKnockOutDeltaY = -10.0; // px per step: a defeated enemy flies up
constexpr double kStompBounce = -6.0;     // px per step: the player's bounce off an enemy
constexpr uint32_t kStompScore = 100;
constexpr uint32_t kDeathPauseMs = 1000; // the whole game stands still, for each enemy's touch
// ms: the most the touches of one step stand the game still, so that a crowd
// of stacked enemies cannot freeze the program for minutes.
constexpr uint32_t kMostDeathPauseMs = 3000;

} // namespace

namespace {

// Entry I of Enemies wakes: it moves to the end of Sprites.
void Wake(TGame& Game, size_t I) {
    TSprite& Enemy = Game.Enemies[I];
    Enemy.Active = true;
    Enemy.Y -= kWakeLift;
    Enemy.Delta_Y = 0.0;
    PlaceSprite(Game, Enemy, Enemy.X + Enemy.Delta_X, Enemy.Y + Enemy.Delta_Y);
    StartAnimation(Game, Enemy, kEnemy1);
    Game.Sprites[AppendSprite(Game)] = Game.Enemies[I];
    RemoveSpriteKeepLayer(Game.Enemies, static_cast<int32_t>(I));
}

void IndexSleepers(const TGame& Game, TSleeperIndex& S) {
    S.Made = true;
    S.Build = Game.Builds;
    S.Count = Game.Enemies.size();
    S.ByX.clear();
    for (size_t I = 0; I < S.Count; ++I)
        if (!std::isnan(Game.Enemies[I].X)) // never in range
            S.ByX.emplace_back(Game.Enemies[I].X, static_cast<uint32_t>(I));
    std::sort(S.ByX.begin(), S.ByX.end());
    S.Woken.assign(S.Count + 1, 0);
}

// The entries woken before place Place of the table as made.
size_t WokenBefore(const TSleeperIndex& S, size_t Place) {
    size_t Count = 0;
    for (size_t K = Place; K > 0; K -= K & (0 - K))
        Count += S.Woken[K];
    return Count;
}

void MarkWoken(TSleeperIndex& S, size_t Place) {
    for (size_t K = Place + 1; K < S.Woken.size(); K += K & (0 - K))
        ++S.Woken[K];
}

} // namespace

void WakeEnemies(TGame& Game, TPlayState& Play) {
    const double ViewLeft = Game.LevelXPos;
    const double WakeRight = ViewLeft + Game.ScreenWidth + kWakeMargin;
    const auto InRange = [&](double X) { return ViewLeft < X && X < WakeRight; };
    if (Play.Index.PlainScan) {
        // An entry that moves down into place I after a wake is examined too.
        for (size_t I = 0; I < Game.Enemies.size();)
            if (InRange(Game.Enemies[I].X))
                Wake(Game, I);
            else
                ++I;
        return;
    }
    TSleeperIndex& S = Play.Sleepers;
    if (!S.Made || S.Build != Game.Builds || S.Count != Game.Enemies.size())
        IndexSleepers(Game, S);
    const auto First = std::upper_bound(S.ByX.begin(), S.ByX.end(), ViewLeft,
                                        [](double X, const auto& Entry) { return X < Entry.first; });
    const auto Last =
        std::lower_bound(First, S.ByX.end(), WakeRight, [](const auto& Entry, double X) { return Entry.first < X; });
    S.Waking.clear();
    for (auto It = First; It != Last; ++It)
        S.Waking.push_back(It->second);
    S.ByX.erase(First, Last);
    std::sort(S.Waking.begin(), S.Waking.end());
    for (const uint32_t Place : S.Waking) {
        Wake(Game, Place - WokenBefore(S, Place));
        MarkWoken(S, Place);
        --S.Count;
    }
}

void KnockOut(TGame& Game, TSprite& Enemy) {
    Enemy.PassThrough = kPassThrough;
    StartAnimation(Game, Enemy, kPowerBallGreen);
    Enemy.Delta_Y = kKnockOutDeltaY;
    PlaceSprite(Game, Enemy, Enemy.X + Enemy.Delta_X, Enemy.Y + Enemy.Delta_Y);
}

void EnemyMeetsPlayer(TGame& Game, TPlayState& Play, size_t Index) {
    if (Game.Player.Delta_Y > 0) {
        KnockOut(Game, Game.Sprites[Index]);
        Game.Player.Delta_Y = kStompBounce;
        Game.Numbers.Score = AddSaturated(Game.Numbers.Score, kStompScore);
        Game.Numbers.Spirits = AddSaturated(Game.Numbers.Spirits, 1);
        AddCue(Play, TPlayCue::Stomp);
        return;
    }
    // The pause comes after the step, once the death sound has started.
    Play.PauseMs = std::min(Play.PauseMs + kDeathPauseMs, kMostDeathPauseMs);
    LoseLife(Game, Play);
}
