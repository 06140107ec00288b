// Catalogue files of any bytes: reading, the lookup by name, the exchange sort
// of the writer, and dump then build giving back the same bytes.
#include <cstdlib>

#include "editor/editor.h"
#include "tools/orv_level/orv_level.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    const std::vector<uint8_t> Bytes(Data, Data + Size);
    TPIDs Patterns = ReadRecords<TPatternRec>(Bytes);
    for (const TPatternRec& P : Patterns)
        if (FindPatternID(Patterns, StrView(P.Name)) < 0)
            std::abort();

    const TPIDs Unsorted = Patterns;
    SortPatterns(Patterns);
    for (size_t I = 1; I < Patterns.size(); ++I)
        if (Patterns[I - 1].ID > Patterns[I].ID)
            std::abort();
    if (Patterns.size() != Unsorted.size())
        std::abort();

    const std::vector<uint8_t> Whole(Bytes.begin(), Bytes.end() - Bytes.size() % sizeof(TPatternRec));
    std::string Warning, Error;
    TDataFile Parsed;
    if (!ParseText(DumpText(DecodeDataFile(TDataKind::Patterns, Whole, Warning)), Parsed, Error) ||
        EncodeDataFile(Parsed) != Whole)
        std::abort();
    return 0;
}
