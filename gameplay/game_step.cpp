// One game step of play, in its fixed order.
#include "gameplay/gameplay.h"

namespace {

// The player cannot move out of the view to the left.
void StopAtLeftEdge(TGame& Game) {
    TSprite& Player = Game.Player;
    if (Player.X - Game.LevelXPos + Player.Delta_X <= 0)
        Player.Delta_X = 0;
}

// Falling out of the view, or else running out of time, costs one life, on
// top of any the enemies took in this step.
void CheckFallAndTime(TGame& Game, TPlayState& Play) {
    if (Game.Player.Y > Game.ScreenHeight || Game.Numbers.Time < 0)
        LoseLife(Game, Play);
}

} // namespace

void LoseLife(TGame& Game, TPlayState& Play) {
    Game.Mode = gmLivesScreen;
    Game.Numbers.Lives = AddSaturated(Game.Numbers.Lives, -1);
    AddCue(Play, TPlayCue::Death);
}

void ApplyGravity(const TGame& Game, TSprite& Sprite) {
    if (Sprite.Delta_Y >= kMaxFall)
        Sprite.Delta_Y = kMaxFall;
    else
        Sprite.Delta_Y += Game.Gravity;
}

void AddCue(TPlayState& Play, TPlayCue What) {
    Play.Cues.set(static_cast<size_t>(What));
}

void RunGameStep(TGame& Game, const TImageLists& Images, TPlayState& Play) {
    TSprite& Player = Game.Player;
    StopAtLeftEdge(Game);
    WakeEnemies(Game, Play);
    ThrowFireBall(Game, Play);
    PlayerHorizontalTest(Game, Play);
    ApplyGravity(Game, Player);
    const double Lift = PlayerVerticalTest(Game, Images, Play);
    MoveSprite(Game, Player, Player.X + Player.Delta_X, Player.Y + Player.Delta_Y);
    EndLift(Player, Lift);
    MoveSprites(Game, Images, Play);
    RemoveFinishedSprites(Game);
    SpiritsIntoLives(Game, Play);
    CheckFallAndTime(Game, Play);
    ScrollView(Game);
}
