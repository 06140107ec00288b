// Level building: a level's object list becomes object layers stacked by draw
// order, sleeping enemies and the player at its start object.
#include "engine/engine.h"

namespace {

constexpr double kEnemyStartDeltaX = -2.0; // px per step: enemies walk left

// Frees the layers of the previous build: the object layers made and those
// of the enemies still asleep. They are taken out of the image control's list
// in one pass (a DestroyLayer per layer would search the list each time). A
// reference that no longer is in the list is never touched.
void DestroyBuiltLayers(TGame& Game) {
    std::vector<TBitmapLayer*> Old;
    Old.reserve(Game.ObjectLayers.Made.size() + Game.Enemies.size());
    for (const TMadeLayer& Made : Game.ObjectLayers.Made)
        Old.push_back(Made.Layer);
    for (const TSprite& Enemy : Game.Enemies)
        if (Enemy.Layer)
            Old.push_back(Enemy.Layer);
    if (Game.Image && !Old.empty()) {
        std::sort(Old.begin(), Old.end(), std::less<>());
        std::erase_if(Game.Image->Layers, [&Old](const std::unique_ptr<TBitmapLayer>& Layer) {
            return std::binary_search(Old.begin(), Old.end(), Layer.get(), std::less<>());
        });
    }
    Game.ObjectLayers.Places.clear();
    Game.ObjectLayers.Made.clear();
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

// Layers are placed pass by pass (DrawOrder 1, 2, 3), in list order within a
// pass; a new place lies above all earlier ones, which gives the stacking.
void BuildLevel(TGame& Game) {
    DestroyBuiltLayers(Game);
    ++Game.Builds;
    const size_t Count = Game.LevelObjects.size();
    Game.ObjectLayers.Places.assign(Count, 0);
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
            Game.ObjectLayers.Places[Q] = Game.Image ? ReservePlace(*Game.Image) : 0;
            if (Object.Collider == kColliderEnemyStart)
                InitSprite(Game.Enemies.emplace_back(), Game.Image, Object.X1, Object.Y1, kEnemyStartDeltaX, 0);
            if (SameStr(Object.Name, kPlayerStartName))
                PlacePlayer(Game, Object, static_cast<int32_t>(Q), PatternID);
        }
    }
}

namespace {

bool HasLayer(const TLevelObject& Object) {
    return Object.DrawOrder >= kFirstPass && Object.DrawOrder <= kLastPass;
}

// Whether A comes before B in the order BuildLevel goes through the objects.
bool BuiltBefore(const TLevelObject& A, size_t PositionA, const TLevelObject& B, size_t PositionB) {
    return A.DrawOrder != B.DrawOrder ? A.DrawOrder < B.DrawOrder : PositionA < PositionB;
}

// What a build makes of the objects, found in one look at each: the enemy
// starts of each pass in list order, and the start object built last.
struct TBuiltObjects {
    std::vector<uint32_t> EnemyStarts[kLastPass + 1]; // positions, by DrawOrder
    size_t LastStart = SIZE_MAX;                      // position; SIZE_MAX: none
};

TBuiltObjects FindBuiltObjects(const std::vector<TLevelObject>& Objects) {
    TBuiltObjects Built;
    for (size_t I = 0; I < Objects.size(); ++I) {
        const TLevelObject& Object = Objects[I];
        if (!HasLayer(Object))
            continue;
        if (Object.Collider == kColliderEnemyStart)
            Built.EnemyStarts[Object.DrawOrder].push_back(static_cast<uint32_t>(I));
        const size_t Start = Built.LastStart;
        if (SameStr(Object.Name, kPlayerStartName) &&
            (Start == SIZE_MAX || BuiltBefore(Objects[Start], Start, Object, I)))
            Built.LastStart = I;
    }
    return Built;
}

// BuildLevel places the player at every start object in turn, so the last
// one built is where it stands, with the pattern ID carried to it from the
// objects built before it.
void PlaceLastPlayerStart(TGame& Game, size_t Start) {
    const std::vector<TLevelObject>& Objects = Game.LevelObjects.Items();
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
void RemakeEnemies(TGame& Game, const TBuiltObjects& Built) {
    const std::vector<TLevelObject>& Objects = Game.LevelObjects.Items();
    TSpriteTable Old = std::move(Game.Enemies);
    Game.Enemies.clear();
    ++Game.Builds;
    size_t Reused = 0;
    for (uint32_t Pass = kFirstPass; Pass <= kLastPass; ++Pass)
        for (const uint32_t Position : Built.EnemyStarts[Pass]) {
            const TLevelObject& Object = Objects[Position];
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

// The layers of the objects changed take new places on top, the others keep
// theirs; the enemies and the player end as a new build leaves them. Their
// layers are empty in the editor, where levels are changed, and play builds
// its level anew, so where new layers lie in the stack shows nowhere.
void ChangeLevelObjects(TGame& Game, size_t At, size_t Removed, size_t Inserted) {
    const std::vector<TLevelObject>& Objects = Game.LevelObjects.Items();
    TBLayers& Layers = Game.ObjectLayers;
    if (Inserted > Objects.size() || Layers.size() != Objects.size() + Removed - Inserted ||
        At > Objects.size() - Inserted)
        return BuildLevel(Game);
    std::erase_if(Layers.Made, [At, Removed, Inserted](TMadeLayer& Made) {
        if (Made.Position < At)
            return false;
        if (Made.Position < At + Removed) {
            DestroyLayer(Made.Layer);
            return true;
        }
        Made.Position = static_cast<uint32_t>(Made.Position - Removed + Inserted);
        return false;
    });
    std::vector<uint64_t>& Places = Layers.Places;
    const auto First = Places.begin() + static_cast<std::ptrdiff_t>(At);
    Places.erase(First, First + static_cast<std::ptrdiff_t>(Removed));
    Places.insert(Places.begin() + static_cast<std::ptrdiff_t>(At), Inserted, 0);
    for (size_t Q = At; Q < At + Inserted; ++Q)
        if (HasLayer(Objects[Q]) && Game.Image)
            Places[Q] = ReservePlace(*Game.Image);
    const TBuiltObjects Built = FindBuiltObjects(Objects);
    RemakeEnemies(Game, Built);
    PlaceLastPlayerStart(Game, Built.LastStart);
}

namespace {

// The view rectangle of a made layer, for the current LevelXPos.
void PlaceObjectLayer(TGame& Game, const TMadeLayer& Made) {
    if (Made.Position >= Game.LevelObjects.size())
        return;
    const TLevelObject& Object = Game.LevelObjects[Made.Position];
    const double Left = Object.X1 - Game.LevelXPos;
    TBitmapLayer& Layer = *Made.Layer;
    Layer.Location = {float(Left), float(Object.Y1), float(Left + Layer.Bitmap.Width),
                      float(Object.Y1 + Layer.Bitmap.Height)};
}

} // namespace

// Only the layers made are moved; those not made yet take the place they
// would have been given when they are made.
void PlaceObjectLayers(TGame& Game) {
    for (const TMadeLayer& Made : Game.ObjectLayers.Made)
        PlaceObjectLayer(Game, Made);
    Game.ObjectLayers.PlacedBelow = Game.Image ? Game.Image->TopPlace + 1 : 0;
    Game.ObjectLayers.PlacedXPos = Game.LevelXPos;
}

bool HasObjectLayer(const TGame& Game, size_t Position) {
    const std::vector<uint64_t>& Places = Game.ObjectLayers.Places;
    return Game.Image && Position < Places.size() && Places[Position] != 0 && Position < Game.LevelObjects.size();
}

TBitmapLayer* ObjectLayer(TGame& Game, size_t Position) {
    if (!HasObjectLayer(Game, Position))
        return nullptr;
    TBLayers& Layers = Game.ObjectLayers;
    const auto It = std::lower_bound(Layers.Made.begin(), Layers.Made.end(), Position,
                                     [](const TMadeLayer& Made, size_t P) { return Made.Position < P; });
    if (It != Layers.Made.end() && It->Position == Position)
        return It->Layer;
    const uint64_t Place = Layers.Places[Position];
    TBitmapLayer* Layer = CreateLayerAt(*Game.Image, Place);
    // Placed while it was empty: its rectangle then had no size.
    if (Place < Layers.PlacedBelow) {
        const TLevelObject& Object = Game.LevelObjects[Position];
        const float Left = float(Object.X1 - Layers.PlacedXPos);
        Layer->Location = {Left, float(Object.Y1), Left, float(Object.Y1)};
    }
    Layers.Made.insert(It, TMadeLayer{static_cast<uint32_t>(Position), Layer});
    return Layer;
}
