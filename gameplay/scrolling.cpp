// The horizontal scroll of the view, the last act of a game step.
#include "gameplay/gameplay.h"

void ScrollView(TGame& Game, TPlayState& Play) {
    // Once the player is right of the middle, the view follows its Delta_X in
    // either direction, even left of the level's start.
    if (!(Game.LevelXPos + Game.ScreenWidth / 2.0 < Game.Player.X))
        return;
    Game.LevelXPos = PixelOf(Game.LevelXPos + Game.Player.Delta_X);
    // Only the layers of objects within a view's width of it follow: those
    // left further off lie wholly outside the view, and come within reach
    // again before the view comes back to them.
    TObjectIndex& Index = Play.Index;
    if (Index.PlainScan || Game.Objects.List != Game.LevelObjects.List) {
        PlaceObjectLayers(Game);
        return;
    }
    for (const uint32_t Position :
         ObjectsNear(Game, Index, Game.LevelXPos - Game.ScreenWidth, Game.LevelXPos + 2.0 * Game.ScreenWidth))
        PlaceObjectLayer(Game, Position);
}
