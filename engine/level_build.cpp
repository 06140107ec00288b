// Level building: a level's object list becomes object layers stacked by draw
// order, sleeping enemies and the player at its start object.
#include "engine/engine.h"

namespace {

constexpr double kEnemyStartDeltaX = -2.0;   // px per step: enemies walk left

// Frees the layers of the previous build: the object layers and those of the
// enemies still asleep. They are taken out of the image control's list in one
// pass (a DestroyLayer per layer would search the list each time, quadratic
// for a big level). A reference that no longer is in the list is never touched.
void DestroyBuiltLayers(TGame& Game) {
    std::vector<TBitmapLayer*> Old;
    Old.reserve(Game.ObjectLayers.size() + Game.Enemies.size());
    for (TBitmapLayer* Layer : Game.ObjectLayers)
        if (Layer)
            Old.push_back(Layer);
    for (const TSprite& Enemy : Game.Enemies)
        if (Enemy.Layer)
            Old.push_back(Enemy.Layer);
    if (Game.Image && !Old.empty()) {
        std::sort(Old.begin(), Old.end(), std::less<>());
        std::erase_if(Game.Image->Layers, [&Old](const std::unique_ptr<TBitmapLayer>& Layer) {
            return std::binary_search(Old.begin(), Old.end(), Layer.get(), std::less<>());
        });
    }
    Game.ObjectLayers.clear();
    Game.Enemies.clear();
}

// The player stands at the start object and shows its pattern's picture; a
// pattern ID with no picture leaves the layer empty.
void PlacePlayer(TGame& Game, const TLevelObject& Start, int32_t Position, int32_t PatternID) {
    TSprite& Player = Game.Player;
    if (Player.Active && Player.Layer)
        DestroyLayer(Player.Layer);
    InitSprite(Player, Game.Image, Start.X1, Start.Y1, 0, 0);
    if (!Player.Layer)
        return;
    TBitmap32& Bitmap = Player.Layer->Bitmap;
    if (const TBitmap32* Picture = TileImage(Game, PatternID))
        Assign(Bitmap, *Picture);
    Bitmap.DrawMode = TDrawMode::dmBlend;
    const double Left = Start.X1 - Game.LevelXPos;
    Player.Layer->Location = {float(Left), float(Start.Y1), float(Left + Bitmap.Width),
                              float(Start.Y1 + Bitmap.Height)};
    Player.Active = true;
    Player.ObjectIndex = Position;
}

} // namespace

void AttachImages(TGame& Game, TImage32* Image, TBitmap32List* Tiles) {
    Game.Image = Image;
    Game.Tiles = Tiles;
}

// Layers are made pass by pass (DrawOrder 1, 2, 3), in list order within a
// pass; a new layer lies above all earlier ones, which gives the stacking.
void BuildLevel(TGame& Game) {
    DestroyBuiltLayers(Game);
    const size_t Count = Game.LevelObjects.size();
    Game.ObjectLayers.assign(Count, nullptr);
    // Carried from object to object and pass to pass: an object whose name is
    // in no catalogue entry keeps the ID found before it.
    int32_t PatternID = -1;
    for (uint32_t Pass = kFirstPass; Pass <= kLastPass; ++Pass) {
        for (size_t Q = 0; Q < Count; ++Q) {
            const TLevelObject& Object = Game.LevelObjects[Q];
            if (Object.DrawOrder != Pass)
                continue;
            const int32_t Found = FindPatternID(Game.Patterns, StrView(Object.Name));
            if (Found >= 0)
                PatternID = Found;
            Game.ObjectLayers[Q] = Game.Image ? CreateLayer(*Game.Image) : nullptr;
            if (Object.Collider == kColliderEnemyStart)
                InitSprite(Game.Enemies.emplace_back(), Game.Image, Object.X1, Object.Y1, kEnemyStartDeltaX, 0);
            if (SameStr(Object.Name, kPlayerStartName))
                PlacePlayer(Game, Object, static_cast<int32_t>(Q), PatternID);
        }
    }
}

void PlaceObjectLayer(TGame& Game, size_t Position) {
    if (Position >= Game.ObjectLayers.size() || Position >= Game.LevelObjects.size())
        return;
    TBitmapLayer* Layer = Game.ObjectLayers[Position];
    if (!Layer)
        return;
    const TLevelObject& Object = Game.LevelObjects[Position];
    const double Left = Object.X1 - Game.LevelXPos;
    Layer->Location = {float(Left), float(Object.Y1), float(Left + Layer->Bitmap.Width),
                       float(Object.Y1 + Layer->Bitmap.Height)};
}

void PlaceObjectLayers(TGame& Game) {
    for (size_t I = 0; I < Game.ObjectLayers.size(); ++I)
        PlaceObjectLayer(Game, I);
}
