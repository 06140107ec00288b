// The horizontal scroll of the view, the last act of a game step.
#include "gameplay/gameplay.h"

void ScrollView(TGame& Game) {
    // Once the player is right of the middle, the view follows its Delta_X in
    // either direction, even left of the level's start.
    if (!(Game.LevelXPos + Game.ScreenWidth / 2.0 < Game.Player.X))
        return;
    Game.LevelXPos = PixelOf(Game.LevelXPos + Game.Player.Delta_X);
    PlaceObjectLayers(Game);
}
