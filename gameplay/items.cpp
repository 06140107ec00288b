// Items: creating sprites, the spirit, Mushroom and PowerBallRed items rising
// from boxes, the pickups with their transform beam, spirits into lives.
#include "gameplay/gameplay.h"

namespace {

constexpr double kItemRise = 35.0;      // px above the box's top where an item appears
constexpr double kSpiritDeltaY = -9.0;  // px per step: a spirit rises
constexpr double kMushroomDeltaX = 2.0; // px per step: a Mushroom walks right
constexpr double kPowerUpLift = 35.0;   // px the player's top rises on a power-up
constexpr double kBeamStartY = -460.0;  // px, above the view
constexpr double kBeamDeltaY = 100.0;   // px per step: the beam falls through the view
constexpr double kFlyAwayDeltaY = -9.0; // px per step: a picked-up Mushroom leaves upwards
constexpr uint32_t kPowerUpScore = 1000;
constexpr int32_t kSpiritsPerLife = 100;

struct TItemSetup {
    double Delta_X, Delta_Y; // px per step
    int32_t PassThrough;
    std::string_view Animation;
};

TItemSetup SetupOf(TItemKind Kind) {
    switch (Kind) {
    case TItemKind::Spirit: return {0.0, kSpiritDeltaY, kPassThrough, kPowerBallGreen};
    case TItemKind::PowerBallRed: return {0.0, 0.0, 0, kPowerBallRed};
    case TItemKind::Mushroom: break;
    }
    return {kMushroomDeltaX, 0.0, 0, kMushroom};
}

// The player grows to NewState with the walking animation Walk; a beam falls
// where it stands. The Mushroom gives its points after the beam is made, the
// PowerBallRed before.
void PowerUp(TGame& Game, const TImageLists& Images, size_t ItemIndex, int32_t NewState, std::string_view Walk,
             bool ScoreFirst) {
    TSprite& Player = Game.Player;
    Player.State = NewState;
    Player.Y -= kPowerUpLift;
    Player.OldY -= kPowerUpLift; // not a jump: the move keeps its direction
    StartAnimation(Game, Player, Walk);
    ShowFrame(Images, Player);
    if (Player.Layer)
        Player.Layer->Bitmap.DrawMode = TDrawMode::dmBlend;

    if (ScoreFirst)
        Game.Numbers.Score = AddSaturated(Game.Numbers.Score, kPowerUpScore);
    const size_t BeamIndex = AppendSprite(Game);
    TSprite& Beam = Game.Sprites[BeamIndex];
    InitSprite(Beam, Game.Image, Player.X, kBeamStartY, 0.0, kBeamDeltaY);
    PlaceSprite(Game, Beam, Beam.X + Beam.Delta_X, Beam.Y + Beam.Delta_Y);
    Beam.Active = true;
    Beam.PassThrough = kPassThrough;
    if (!ScoreFirst)
        Game.Numbers.Score = AddSaturated(Game.Numbers.Score, kPowerUpScore);
    StartAnimation(Game, Beam, kTransform);

    TSprite& Item = Game.Sprites[ItemIndex]; // after the append: the table may have moved
    Item.Delta_X = 0.0;
    Item.Delta_Y = kFlyAwayDeltaY;
    Item.PassThrough = kPassThrough;

    if (Player.Facing == kFacingLeft && Player.Layer)
        FlipHorz(Player.Layer->Bitmap);
}

} // namespace

size_t AppendSprite(TGame& Game) {
    Game.Sprites.emplace_back();
    Game.ActiveSpritesCount = static_cast<int32_t>(Game.Sprites.size());
    return Game.Sprites.size() - 1;
}

bool IsKind(const TSprite& Sprite, std::string_view Kind) {
    return SameStr(Sprite.Anim.Name, Kind);
}

void StartAnimation(TGame& Game, TSprite& Sprite, std::string_view Name) {
    SetSpriteAnimation(Game.Animations, Sprite, Name);
    StepSpriteAnimation(Sprite);
}

void ShowFrame(const TImageLists& Images, TSprite& Sprite) {
    const std::vector<TBitmap32>& Pictures = Images.Anims.Bitmaps;
    if (!Sprite.Layer || Sprite.Frame < 0 || static_cast<size_t>(Sprite.Frame) >= Pictures.size())
        return;
    Assign(Sprite.Layer->Bitmap, Pictures[Sprite.Frame]);
}

void CreateItem(TGame& Game, TItemKind Kind, const TLevelObject& Box) {
    const TItemSetup Setup = SetupOf(Kind);
    TSprite& Item = Game.Sprites[AppendSprite(Game)];
    InitSprite(Item, Game.Image, Box.X1, Box.Y1 - kItemRise, Setup.Delta_X, Setup.Delta_Y);
    Item.Active = true;
    Item.PassThrough = Setup.PassThrough;
    StartAnimation(Game, Item, Setup.Animation);
    if (Item.Layer)
        Item.Layer->Bitmap.DrawMode = TDrawMode::dmBlend;
}

void PickUpPowerUps(TGame& Game, const TImageLists& Images, TPlayState& Play, size_t Index) {
    if (Game.Player.State == kPlayerSmall && IsKind(Game.Sprites[Index], kMushroom)) {
        PowerUp(Game, Images, Index, kPlayerBig, kWalkLarge, false);
        AddCue(Play, TPlayCue::Grow);
    }
    if (Game.Player.State == kPlayerBig && IsKind(Game.Sprites[Index], kPowerBallRed)) {
        PowerUp(Game, Images, Index, kPlayerFire, kWalkSuper, true);
        AddCue(Play, TPlayCue::FirePower);
    }
}

void SpiritsIntoLives(TGame& Game, TPlayState& Play) {
    if (Game.Numbers.Spirits >= kSpiritsPerLife) {
        Game.Numbers.Lives = AddSaturated(Game.Numbers.Lives, 1);
        Game.Numbers.Spirits -= kSpiritsPerLife;
        AddCue(Play, TPlayCue::ExtraLife);
    }
}
