// orv-level's Tiled maps. The input's first byte chooses: any level records
// exported and imported again must come back byte for byte; any text read as
// a map (beside a real tileset) is taken or refused, never a crash.
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "editor/editor.h"
#include "tools/orv_level/orv_level.h"

namespace {

struct TScratch {
    std::string Dir, Map;
    TImageLists Images;
    TPIDs Patterns;
};

TScratch& Scratch() {
    static TScratch* S = [] {
        auto* N = new TScratch;
        char Template[] = "/tmp/orv-fuzz-tiled-XXXXXX";
        if (!mkdtemp(Template))
            std::abort();
        N->Dir = Template;
        N->Map = N->Dir + "/level.tmx";
        std::atexit([] { std::filesystem::remove_all(Scratch().Dir); });
        std::string Error;
        if (!LoadImageLists(N->Images, Error))
            std::abort();
        for (const char* Name : {"PlayerStart", "Ground", "Cloud"}) {
            TPatternRec& P = N->Patterns.emplace_back();
            P.ID = static_cast<uint16_t>(N->Patterns.size() - 1);
            SetStr(P.Name, Name);
            P.DrawOrder = 3;
        }
        return N;
    }();
    return *S;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    if (Size == 0)
        return 0;
    TScratch& S = Scratch();
    std::string Error;
    std::vector<TLevelObject> Back;
    if (Data[0] % 2 == 0) {
        const std::vector<uint8_t> Bytes(Data + 1, Data + 1 + (Size - 1) / sizeof(TLevelObject) * sizeof(TLevelObject));
        if (!ExportTiledMap(ReadRecords<TLevelObject>(Bytes), S.Patterns, S.Images, S.Map, Error) ||
            !ImportTiledMap(S.Map, Back, Error) || RecordBytes(Back) != Bytes)
            std::abort();
        return 0;
    }
    std::ofstream(S.Map, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(Data + 1), static_cast<std::streamsize>(Size - 1));
    ImportTiledMap(S.Map, Back, Error);
    return 0;
}
