// Level lists of any bytes: the reader, and its entries written as text, built
// into a list file and read again.
#include <cstdlib>

#include "tools/orv_level/orv_level.h"

namespace {

bool SameEntries(const TLevelList& A, const TLevelList& B) {
    if (A.size() != B.size())
        return false;
    for (size_t I = 0; I < A.size(); ++I)
        if (!SameStr(A[I].LevelFile, B[I].LevelFile) || A[I].Extra != B[I].Extra ||
            !SameStr(A[I].MusicFile, B[I].MusicFile) || A[I].TimeLimit != B[I].TimeLimit)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    TDataFile File;
    File.Kind = TDataKind::Levels;
    ParseLevelList(std::vector<uint8_t>(Data, Data + Size), File.Levels);

    // The one name the text refuses: a file name that starts with Ctrl-Z (read
    // after a dropped CR) would end the list when written back.
    TDataFile Parsed;
    std::string Error;
    if (!ParseText(DumpText(File), Parsed, Error)) {
        if (Error.find("may not start with \\x1A") == std::string::npos)
            std::abort();
        return 0;
    }
    TLevelList Again;
    ParseLevelList(EncodeDataFile(Parsed), Again);
    if (!SameEntries(File.Levels, Again))
        std::abort();
    return 0;
}
