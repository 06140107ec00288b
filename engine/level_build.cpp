// Level building: a level's object list becomes object layers stacked by draw
// order, sleeping enemies and the player at its start object.
#include "engine/engine.h"

namespace {

constexpr double kEnemyStartDeltaX = -2.0; // px per step: enemies walk left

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
    ++Game.Builds;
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

namespace {

// More objects than this replaced at once are built anew: destroying their
// layers one by one would search the layer list for each.
constexpr size_t kMaxChangedInPlace = 64;

bool HasLayer(const TLevelObject& Object) {
    return Object.DrawOrder >= kFirstPass && Object.DrawOrder <= kLastPass;
}

// Whether A comes before B in the order BuildLevel goes through the objects.
bool BuiltBefore(const TLevelObject& A, size_t PositionA, const TLevelObject& B, size_t PositionB) {
    return A.DrawOrder != B.DrawOrder ? A.DrawOrder < B.DrawOrder : PositionA < PositionB;
}

// BuildLevel places the player at every start object in turn, so the last
// one built is where it stands, with the pattern ID carried to it from the
// objects built before it.
void PlaceLastPlayerStart(TGame& Game) {
    const std::vector<TLevelObject>& Objects = Game.LevelObjects.Items();
    size_t Start = SIZE_MAX;
    for (size_t I = 0; I < Objects.size(); ++I)
        if (HasLayer(Objects[I]) && SameStr(Objects[I].Name, kPlayerStartName) &&
            (Start == SIZE_MAX || BuiltBefore(Objects[Start], Start, Objects[I], I)))
            Start = I;
    if (Start == SIZE_MAX)
        return;
    int32_t PatternID = FindPatternID(Game.Patterns, StrView(Objects[Start].Name));
    for (uint32_t Pass = Objects[Start].DrawOrder; PatternID < 0 && Pass >= kFirstPass; --Pass)
        for (size_t Q = Pass == Objects[Start].DrawOrder ? Start : Objects.size(); PatternID < 0 && Q-- > 0;)
            if (Objects[Q].DrawOrder == Pass)
                PatternID = FindPatternID(Game.Patterns, StrView(Objects[Q].Name));
    PlacePlayer(Game, Objects[Start], static_cast<int32_t>(Start), PatternID);
}

// The sleeping enemies as BuildLevel makes them, in its order; their layers
// (empty until they wake) are taken over from the table as it was, and only
// the ones short are made or the ones left over freed.
void RemakeEnemies(TGame& Game) {
    const std::vector<TLevelObject>& Objects = Game.LevelObjects.Items();
    TSpriteTable Old = std::move(Game.Enemies);
    Game.Enemies.clear();
    ++Game.Builds;
    size_t Reused = 0;
    for (uint32_t Pass = kFirstPass; Pass <= kLastPass; ++Pass)
        for (const TLevelObject& Object : Objects) {
            if (Object.DrawOrder != Pass || Object.Collider != kColliderEnemyStart)
                continue;
            TSprite& Enemy = Game.Enemies.emplace_back();
            const bool Reuse = Reused < Old.size();
            InitSprite(Enemy, Reuse ? nullptr : Game.Image, Object.X1, Object.Y1, kEnemyStartDeltaX, 0);
            if (Reuse)
                Enemy.Layer = Old[Reused++].Layer;
        }
    for (; Reused < Old.size(); ++Reused)
        DestroyLayer(Old[Reused].Layer);
}

} // namespace

// The layers of the objects changed are freed and made anew, the others
// kept; the enemies and the player end as a new build leaves them. Their
// layers are empty in the editor, where levels are changed, and play builds
// its level anew, so where new layers lie in the stack shows nowhere.
void ChangeLevelObjects(TGame& Game, size_t At, size_t Removed, size_t Inserted) {
    const std::vector<TLevelObject>& Objects = Game.LevelObjects.Items();
    TBLayers& Layers = Game.ObjectLayers;
    if (Removed > kMaxChangedInPlace || Inserted > kMaxChangedInPlace ||
        Layers.size() != Objects.size() + Removed - Inserted || At > Objects.size() - Inserted)
        return BuildLevel(Game);
    const auto First = Layers.begin() + static_cast<std::ptrdiff_t>(At);
    for (auto It = First; It != First + static_cast<std::ptrdiff_t>(Removed); ++It)
        DestroyLayer(*It);
    Layers.erase(First, First + static_cast<std::ptrdiff_t>(Removed));
    Layers.insert(Layers.begin() + static_cast<std::ptrdiff_t>(At), Inserted, nullptr);
    for (size_t Q = At; Q < At + Inserted; ++Q)
        if (HasLayer(Objects[Q]) && Game.Image)
            Layers[Q] = CreateLayer(*Game.Image);
    RemakeEnemies(Game);
    PlaceLastPlayerStart(Game);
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
