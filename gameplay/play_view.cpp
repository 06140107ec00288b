// The play view, composed anew on every pass of play: the player's walking
// animation, then backdrop, objects, player with its trail, and sprites.
#include <cmath>

#include "gameplay/gameplay.h"

namespace {

constexpr double kTrailMinDX = 1.0;    // px moved across in the last move before a trail shows
constexpr double kTrailMinDY = 17.0;   // px moved down or up in the last move before a trail shows
constexpr uint8_t kFarCopyAlpha = 100; // master alpha of the trail copy two moves back
constexpr uint8_t kNearCopyAlpha = 150;
constexpr uint8_t kOpaqueAlpha = 255;
constexpr int32_t kPlayerLift = 2; // px the player is drawn above its layer's place

// The walking picture changes only while the player moves on the ground.
void AnimatePlayer(TGame& Game, const TImageLists& Images, const TPlayState& Play) {
    TSprite& Player = Game.Player;
    if (TimerDue(Player.AnimTimer) == -1 || Player.Delta_X == 0 || !Play.OnGround)
        return;
    StepSpriteAnimation(Player);
    ShowFrame(Images, Player);
    if (!Player.Layer)
        return;
    if (Player.Facing == kFacingLeft)
        FlipHorz(Player.Layer->Bitmap);
    Player.Layer->Bitmap.DrawMode = TDrawMode::dmBlend;
}

// The Anims picture of a frame, or none.
const TBitmap32* AnimPicture(const TImageLists& Images, int32_t Frame) {
    const std::vector<TBitmap32>& Pictures = Images.Anims.Bitmaps;
    if (Frame < 0 || static_cast<size_t>(Frame) >= Pictures.size())
        return nullptr;
    return &Pictures[Frame];
}

// An object in view is drawn unless play hides it: the start place, an enemy
// start, Special 255.
void DrawObject(TGame& Game, const TImageLists& Images, const TObjectIndex& Index, TBitmap32& Frame, size_t Position) {
    const TLevelObject& Object = Game.Objects[Position];
    if (!(Object.X2 - Game.LevelXPos >= 0 && Object.X1 - Game.LevelXPos <= Game.ScreenWidth))
        return;
    if (SameStr(Object.Name, kPlayerStartName) || Object.Special == kSpecialHidden)
        return;
    // A name with no catalogue entry has no picture of its own.
    TBitmap32* Tile = ObjectPicture(Game, Object);
    if (Tile)
        Tile->DrawMode = TDrawMode::dmBlend;
    if (Object.Collider == kColliderEnemyStart)
        return;

    const TLevelAnimation* Anim = ObjectAnimation(Game, Index, Position);
    const TBitmap32* Picture = (Anim && Anim->Name.Len > 0) ? AnimPicture(Images, Anim->Frame) : Tile;
    if (Picture)
        DrawTo(*Picture, Frame, PixelOf(Object.X1 - Game.LevelXPos), PixelOf(Object.Y1));
}

// The objects' animations are served, in view or not (once for each group of
// objects that run alike); those in view are drawn in list order.
void DrawObjects(TGame& Game, const TImageLists& Images, TObjectIndex& Index, TBitmap32& Frame) {
    if (Index.PlainScan) {
        for (size_t I = 0; I < Game.Objects.size(); ++I) {
            if (I < Game.LevelAnims.size() && TimerDue(Game.LevelAnims[I].Timer) != -1)
                StepLevelAnimation(Game.LevelAnims[I]);
            DrawObject(Game, Images, Index, Frame, I);
        }
        return;
    }
    ServeObjectAnimations(Game, Index);
    for (const uint32_t Position : ObjectsNear(Game, Index, Game.LevelXPos, Game.LevelXPos + Game.ScreenWidth))
        DrawObject(Game, Images, Index, Frame, Position);
}

// The player 2 px above its layer's place, after two fading copies along its
// last move when that move was fast.
void DrawPlayer(const TGame& Game, TBitmap32& Frame) {
    const TSprite& Player = Game.Player;
    if (!Player.Layer)
        return;
    TBitmap32& Picture = Player.Layer->Bitmap;
    const int32_t L = PixelOf(Player.Layer->Location.Left);
    const int32_t T = PixelOf(Player.Layer->Location.Top);
    if (std::fabs(Player.X - Player.OldX) > kTrailMinDX || std::fabs(Player.Y - Player.OldY) > kTrailMinDY) {
        const int32_t DX = PixelOf(Player.X - Player.OldX);
        const int32_t DY = PixelOf(Player.Y - Player.OldY);
        Picture.MasterAlpha = kFarCopyAlpha;
        DrawTo(Picture, Frame, L - 2 * DX, T - kPlayerLift - 2 * DY);
        Picture.MasterAlpha = kNearCopyAlpha;
        DrawTo(Picture, Frame, L - DX, T - kPlayerLift - DY);
        Picture.MasterAlpha = kOpaqueAlpha;
    }
    DrawTo(Picture, Frame, L, T - kPlayerLift);
}

// Sprites take their next picture when their animation is due (a new sprite
// gets its first picture, and so its size, this way); those in view are drawn.
void DrawSprites(TGame& Game, const TImageLists& Images, TBitmap32& Frame) {
    const size_t Count = std::min(Game.Sprites.size(), static_cast<size_t>(std::max(Game.ActiveSpritesCount, 0)));
    for (size_t I = 0; I < Count; ++I) {
        TSprite& Sprite = Game.Sprites[I];
        if (TimerDue(Sprite.AnimTimer) != -1) {
            StepSpriteAnimation(Sprite);
            ShowFrame(Images, Sprite);
        }
        if (!Sprite.Layer)
            continue;
        const TBitmapLayer& Layer = *Sprite.Layer;
        if (Layer.Bitmap.Width + Layer.Location.Left >= 0 && Layer.Location.Left <= Game.ScreenWidth)
            DrawTo(Layer.Bitmap, Frame, PixelOf(Layer.Location.Left), PixelOf(Layer.Location.Top));
    }
}

} // namespace

void DrawPlayView(TGame& Game, const TImageLists& Images, TPlayState& Play, TBitmap32& Frame) {
    AnimatePlayer(Game, Images, Play);
    if (Game.BackdropLayer)
        DrawTo(Game.BackdropLayer->Bitmap, Frame, 0, 0);
    DrawObjects(Game, Images, Play.Index, Frame);
    DrawPlayer(Game, Frame);
    DrawSprites(Game, Images, Frame);
}
