// orv-level's text parser on any text; whatever it accepts must build into
// bytes that dump and parse back to the same bytes.
#include <cstdlib>

#include "tools/orv_level/orv_level.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    TDataFile File;
    std::string Error, Warning;
    if (!ParseText(std::string_view(reinterpret_cast<const char*>(Data), Size), File, Error))
        return 0;
    const std::vector<uint8_t> Bytes = EncodeDataFile(File);
    TDataFile Again;
    if (!ParseText(DumpText(DecodeDataFile(File.Kind, Bytes, Warning)), Again, Error) || EncodeDataFile(Again) != Bytes)
        std::abort();
    return 0;
}
