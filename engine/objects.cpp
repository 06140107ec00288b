// The level's object list, shared between Objects and LevelObjects.
#include "engine/engine.h"

// The list starts as an allocated, empty vector, not a null pointer.
TObjects NewObjectList() {
    return TObjects{std::make_shared<std::vector<TLevelObject>>()};
}

TLevelObject MakeLevelObject(int32_t Index, std::string_view Name, double X1, double Y1, double Width, double Height,
                             uint32_t Collider, uint32_t DrawOrder, uint32_t Special) {
    TLevelObject Object{};
    Object.Index = Index;
    SetStr(Object.Name, Name);
    Object.X1 = X1;
    Object.Y1 = Y1;
    // The far edges are stored, not the size: X1 = 100 with Width = 32 gives X2 = 132, and
    // ObjectAsSprite subtracts to get 32 back.
    Object.X2 = X1 + Width;
    Object.Y2 = Y1 + Height;
    Object.Collider = Collider;
    Object.DrawOrder = DrawOrder;
    Object.Special = Special;
    return Object;
}
