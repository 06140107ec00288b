// Pattern lookups: a level object's name to its pattern ID, an ID to its Tiles
// picture, and so an object to its picture.
#include "engine/engine.h"

int32_t FindPatternID(const TPIDs& Patterns, std::string_view Name) {
    for (auto It = Patterns.rbegin(); It != Patterns.rend(); ++It)
        if (SameStr(It->Name, Name))
            return It->ID;
    return -1;
}

TBitmap32* TileImage(const TGame& Game, int32_t ID) {
    if (!Game.Tiles || ID < 0 || static_cast<size_t>(ID) >= Game.Tiles->Bitmaps.size())
        return nullptr;
    return &Game.Tiles->Bitmaps[ID];
}

TBitmap32* ObjectPicture(const TGame& Game, const TLevelObject& Object) {
    return TileImage(Game, FindPatternID(Game.Patterns, StrView(Object.Name)));
}
