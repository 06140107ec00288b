// A world ready to play: the game record on its view, and a level readied
// for play as every level (re)start readies it. The shell, the jump reach's
// trials and the tests all start play through here.
#include "gameplay/gameplay.h"

void SetUpPlayView(TGame& Game, TImage32& Image, TBitmap32List* Tiles) {
    Game.ScreenWidth = kViewWidth;
    Game.ScreenHeight = kViewHeight;
    Game.FT = kDefaultFT;
    SetSize(Image.Bitmap, kViewWidth, kViewHeight);
    AttachImages(Game, &Image, Tiles);
}

void MakePlayerSmall(TGame& Game, const TImageLists& Images) {
    Game.Player.State = kPlayerSmall;
    StartAnimation(Game, Game.Player, kWalkSmall);
    ShowFrame(Images, Game.Player);
}

void StartPlay(TGame& Game, const TImageLists& Images, TPlayState& Play) {
    Game.Objects = Game.LevelObjects;
    RegisterAnimations(Game);
    StartObjectAnimations(Game, Play.Index);
    MakePlayerSmall(Game, Images);
    Game.Gravity = kLevelGravity;
    Game.ActiveSpritesCount = 0;
    ClearSprites(Game.Sprites);
    Game.LevelXPos = 0;
}
