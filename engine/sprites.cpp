// Sprites: set-up, placement, movement, boxes of level objects, the overlap
// test and removal from a table.
#include "engine/engine.h"

namespace {

// Level X to view X and the layer's rectangle from its bitmap's size.
void PlaceLayer(const TGame& Game, TSprite& Sprite) {
    Sprite.Width = Sprite.Layer ? Sprite.Layer->Bitmap.Width : 0;
    Sprite.Height = Sprite.Layer ? Sprite.Layer->Bitmap.Height : 0;
    if (!Sprite.Layer)
        return;
    const double Left = Sprite.X - Game.LevelXPos;
    Sprite.Layer->Location = {static_cast<float>(Left), static_cast<float>(Sprite.Y),
                              static_cast<float>(Left + Sprite.Width), static_cast<float>(Sprite.Y + Sprite.Height)};
}

// One box edge rounded to single precision, as the layer rectangles are.
float Edge(double Value) {
    return static_cast<float>(Value);
}

} // namespace

// The previous layer is not destroyed here: the caller does that when needed.
void InitSprite(TSprite& Sprite, TImage32* Image, double X, double Y, double Delta_X, double Delta_Y) {
    Sprite.X = X;
    Sprite.OldX = X;
    Sprite.Y = Y;
    Sprite.OldY = Y;
    Sprite.Delta_X = Delta_X;
    Sprite.Delta_Y = Delta_Y;
    Sprite.Frame = 0;
    Sprite.State = 0;
    Sprite.Layer = Image ? CreateLayer(*Image) : nullptr;
    Sprite.Width = 0;
    Sprite.Height = 0;
    Sprite.Facing = kFacingRight;
}

void PlaceSprite(const TGame& Game, TSprite& Sprite, double X, double Y) {
    Sprite.X = X;
    Sprite.Y = Y;
    PlaceLayer(Game, Sprite);
}

void MoveSprite(const TGame& Game, TSprite& Sprite, double X, double Y) {
    if (!Sprite.Active)
        return;
    Sprite.OldX = Sprite.X;
    Sprite.OldY = Sprite.Y;
    PlaceSprite(Game, Sprite, X, Y);
}

void ObjectAsSprite(const TLevelObject& Object, TSprite& Box) {
    Box.X = Object.X1;
    Box.Y = Object.Y1;
    Box.Width = Object.X2 - Object.X1;
    Box.Height = Object.Y2 - Object.Y1;
    Box.ObjectIndex = Object.Index;
}

// Both boxes shrink by Margin on every side; shrunk boxes that touch overlap.
// min(rights) >= max(lefts) is written out as its four comparisons, so a NaN
// edge makes the test false instead of depending on argument order.
bool SpritesOverlap(const TSprite& A, const TSprite& B, int32_t Margin) {
    const double M = Margin;
    const float LA = Edge(A.X + M), RA = Edge(A.X + A.Width - M);
    const float LB = Edge(B.X + M), RB = Edge(B.X + B.Width - M);
    const float TA = Edge(A.Y + M), BA = Edge(A.Y + A.Height - M);
    const float TB = Edge(B.Y + M), BB = Edge(B.Y + B.Height - M);
    return RA >= LA && RA >= LB && RB >= LA && RB >= LB && //
           BA >= TA && BA >= TB && BB >= TA && BB >= TB;
}

void DeleteSprite(TSpriteTable& Table, int32_t Index) {
    if (Index < 0 || static_cast<size_t>(Index) >= Table.size())
        return;
    if (TBitmapLayer* Layer = Table[Index].Layer)
        DestroyLayer(Layer);
    RemoveSpriteKeepLayer(Table, Index);
}

void RemoveSpriteKeepLayer(TSpriteTable& Table, int32_t Index) {
    if (Index < 0 || static_cast<size_t>(Index) >= Table.size())
        return;
    Table.erase(Table.begin() + Index);
}

void ClearSprites(TSpriteTable& Table) {
    // From the last to the first: the newest layers lie at the top of the list.
    for (auto It = Table.rbegin(); It != Table.rend(); ++It)
        if (It->Layer)
            DestroyLayer(It->Layer);
    Table.clear();
}
