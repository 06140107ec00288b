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

// A name the game takes never leads out of the folder it is joined to, read
// the way the system reads the joined path; one that would is never taken.
void CheckPathRule(std::string_view Name) {
    std::string Slashed(Name);
    std::replace(Slashed.begin(), Slashed.end(), '\\', '/');
    const std::filesystem::path Folder = "Levels";
    const std::filesystem::path Normal = (Folder / Slashed).lexically_normal();
    const std::filesystem::path Inside = Normal.lexically_relative(Folder);
    const bool Leaves = Slashed.empty() || Slashed[0] == '/' || Slashed.find('\0') != std::string::npos ||
                        Inside.empty() || *Inside.begin() == "..";
    if (Leaves && NameStaysInFolder(Name))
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
