// The player's two tests against the level objects in each game step: across,
// stopping its run at a wall, and down, landing it or bumping what is above.
#include <algorithm>

#include "gameplay/gameplay.h"

namespace {

constexpr double kBumpDeltaY = 0.5; // px per step left after a head bump: a slight fall

} // namespace

void PlayerHorizontalTest(TGame& Game, TPlayState& Play) {
    TSprite& Player = Game.Player;
    ScanTrialMove(Game, Play, Player, TTrialMove::Across, [&Player](size_t, double) {
        if (Player.X != Player.OldX)
            Player.Delta_X = 0;
    });
}

double PlayerVerticalTest(TGame& Game, const TImageLists& Images, TPlayState& Play) {
    TSprite& Player = Game.Player;
    Play.OnGround = false;
    double Lift = 0;
    ScanTrialMove(Game, Play, Player, TTrialMove::AcrossAndDown, [&](size_t I, double SavedY) {
        Player.Delta_Y = 0;
        Lift = 0;
        if (Player.Y > Player.OldY) {
            Play.OnGround = true;
            if (CorrectLanding(Player, Game.Objects[I], SavedY))
                Lift = std::min(Player.Delta_Y, 0.0);
        }
        if (Player.Y < Player.OldY) {
            Player.Delta_Y = kBumpDeltaY;
            BumpObject(Game, Images, Play, I);
            ObjectChanged(Game, Play.Index, I);
        }
    });
    return Lift;
}
