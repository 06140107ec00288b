// The player's two tests against the level objects in each game step. Both
// move the player only tentatively and put its X and Y back at the end.
#include <algorithm>

#include "gameplay/gameplay.h"

namespace {

constexpr double kBumpDeltaY = 0.5; // px per step left after a head bump: a slight fall

} // namespace

void PlayerHorizontalTest(TGame& Game, TPlayState& Play) {
    TSprite& Player = Game.Player;
    const double SavedX = Player.X;
    const double SavedY = Player.Y;
    PlaceSprite(Game, Player, Player.X + Player.Delta_X, Player.Y);
    for (size_t I = 0; NextContact(Game, Play, Player, false, I); ++I)
        if (IsSolid(Game.Objects[I]) && Player.X != Player.OldX) Player.Delta_X = 0;
    Player.X = SavedX;
    Player.Y = SavedY;
}

double PlayerVerticalTest(TGame& Game, const TImageLists& Images, TPlayState& Play) {
    TSprite& Player = Game.Player;
    const double SavedX = Player.X;
    const double SavedY = Player.Y;
    Play.OnGround = false;
    PlaceSprite(Game, Player, Player.X + Player.Delta_X, Player.Y + Player.Delta_Y);
    Play.LastCollision = false;
    double Lift = 0;
    for (size_t I = 0; NextContact(Game, Play, Player, true, I); ++I) {
        const TLevelObject& Object = Game.Objects[I];
        if (!IsSolid(Object)) continue;
        Player.Delta_Y = 0;
        Lift = 0;
        if (Player.Y > Player.OldY) {
            Play.OnGround = true;
            if (CorrectLanding(Player, Object, SavedY)) Lift = std::min(Player.Delta_Y, 0.0);
        }
        if (Player.Y < Player.OldY) {
            Player.Delta_Y = kBumpDeltaY;
            BumpObject(Game, Images, I);
        }
    }
    Player.X = SavedX;
    Player.Y = SavedY;
    return Lift;
}
