// Enemies: waking as the view comes near, knocked out or stomped into spirits,
// and the player's death by touching one.
#include "gameplay/gameplay.h"

#include <algorithm>

namespace {

constexpr double kWakeMargin = 40.0;       // px right of the view where enemies wake
constexpr double kWakeLift = 2.0;          // px an enemy is raised when it wakes
constexpr double kKnockOutDeltaY = -10.0;  // px per step: a defeated enemy flies up
constexpr double kStompBounce = -6.0;      // px per step: the player's bounce off an enemy
constexpr uint32_t kStompScore = 100;
constexpr uint32_t kDeathPauseMs = 1000;   // the whole game stands still, for each enemy's touch
// ms: the most the touches of one step stand the game still, so that a crowd
// of stacked enemies cannot freeze the program for minutes.
constexpr uint32_t kMostDeathPauseMs = 3000;

} // namespace

void WakeEnemies(TGame& Game) {
    const double ViewLeft = Game.LevelXPos;
    const double WakeRight = ViewLeft + Game.ScreenWidth + kWakeMargin;
    // An entry that moves down into place I after a wake is examined too.
    for (size_t I = 0; I < Game.Enemies.size();) {
        TSprite& Enemy = Game.Enemies[I];
        if (!(ViewLeft < Enemy.X && Enemy.X < WakeRight)) {
            ++I;
            continue;
        }
        Enemy.Active = true;
        Enemy.Y -= kWakeLift;
        Enemy.Delta_Y = 0.0;
        PlaceSprite(Game, Enemy, Enemy.X + Enemy.Delta_X, Enemy.Y + Enemy.Delta_Y);
        StartAnimation(Game, Enemy, kEnemy1);
        Game.Sprites[AppendSprite(Game)] = Game.Enemies[I];
        RemoveSpriteKeepLayer(Game.Enemies, static_cast<int32_t>(I));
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
        Game.Score = AddSaturated(Game.Score, kStompScore);
        Game.Spirits = AddSaturated(Game.Spirits, 1);
        AddCue(Play, TPlayCue::Stomp);
        return;
    }
    // The pause comes after the step, once the death sound has started.
    Play.PauseMs = std::min(Play.PauseMs + kDeathPauseMs, kMostDeathPauseMs);
    LoseLife(Game, Play);
}
