// Level lists of any bytes: the reader, its entries written as text, built
// into a list file and read again, and the rule the game holds the names to.
#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "services/files.h"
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

// A name the game takes leads where the system would read it joined to its
// folder, never out of the data folder; one that would leave it is never
// taken.
void CheckPathRule(std::string_view Name) {
    std::string Slashed(Name);
    std::replace(Slashed.begin(), Slashed.end(), '\\', '/');
    const std::filesystem::path Normal = (std::filesystem::path("Levels") / Slashed).lexically_normal();
    const bool Leaves = Slashed.empty() || Slashed[0] == '/' || Slashed.find('\0') != std::string::npos ||
                        (!Normal.empty() && *Normal.begin() == "..");
    std::string Path;
    const bool Taken = DataFolderPath("Levels\\", Name, Path);
    if (Taken == Leaves)
        std::abort();
    std::string Expected = Normal.string();
    while (Expected.size() > 1 && Expected.back() == '/')
        Expected.pop_back();
    std::replace(Path.begin(), Path.end(), '\\', '/');
    if (Taken && Path != (Expected.empty() ? "." : Expected))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
    TDataFile File;
    File.Kind = TDataKind::Levels;
    ParseLevelList(std::vector<uint8_t>(Data, Data + Size), File.Levels);
    for (const TLevelEntry& Entry : File.Levels) {
        CheckPathRule(StrView(Entry.LevelFile));
        CheckPathRule(StrView(Entry.MusicFile));
    }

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
