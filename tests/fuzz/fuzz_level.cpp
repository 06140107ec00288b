// Level files of any bytes: reading the records, building the level (twice,
// as the editor does), placing the layers and testing every object against
// the player; and dump then build giving back the same bytes.
#include <cstdlib>

#include "editor/editor.h"
#include "tests/support/support.h"
#include "tools/orv_level/orv_level.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    static TBitmap32List Tiles = [] {
        TBitmap32List List;
        List.Bitmaps.resize(14);
        for (TBitmap32& Bmp : List.Bitmaps)
            SetSize(Bmp, 35, 35);
        return List;
    }();
    const std::vector<uint8_t> Bytes(Data, Data + Size);

    TImage32 Image;
    TGame Game{};
    AttachImages(Game, &Image, &Tiles);
    Game.Patterns = {Pattern(0, "PlayerStart"), Pattern(1, "Ground"), Pattern(500, "Ground"), Pattern(12, "Enemy1")};
    Game.LevelObjects = NewObjectList();
    Game.LevelObjects.Items() = ReadRecords<TLevelObject>(Bytes);
    BuildLevel(Game);
    Game.LevelXPos = Size % 2 ? -35 : 7000;
    PlaceObjectLayers(Game);
    for (size_t I = 0; I < Game.LevelObjects.size(); ++I) {
        TSprite Box{};
        ObjectAsSprite(Game.LevelObjects[I], Box);
        SpritesOverlap(Box, Game.Player, 2);
        PixelOf(Game.LevelObjects[I].X1 - Game.LevelXPos);
    }
    BuildLevel(Game);
    if (Game.ObjectLayers.size() != Game.LevelObjects.size())
        std::abort();

    const std::vector<uint8_t> Whole(Bytes.begin(), Bytes.end() - Bytes.size() % sizeof(TLevelObject));
    std::string Warning, Error;
    TDataFile Parsed;
    if (!ParseText(DumpText(DecodeDataFile(TDataKind::Level, Whole, Warning)), Parsed, Error) ||
        EncodeDataFile(Parsed) != Whole)
        std::abort();
    return 0;
}
