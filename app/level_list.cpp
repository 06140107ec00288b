// The level list "Levels\Levels.Cfg": read once when the frame loop starts.
#include "app/shell.h"
#include "platform/platform.h"

namespace {

constexpr std::string_view kLevelDirName = "Levels";
constexpr std::string_view kCorruptCaption = "Corrupt File";
constexpr std::string_view kCorruptText = "File \"Levels\\Levels.Cfg\" is Corrupt";

// Ends the program with one message box; the loop stops once it is closed.
void ReportCorruptList() {
    PlatformTerminate();
    PlatformMessageBox(kCorruptCaption, kCorruptText);
}

} // namespace

bool ReadLevelList(TGame& G) {
    G.Score = 0;
    G.Levels.clear();

    std::string Error;
    if (!FileExists(kLevelListPath)) {
        // Left behind empty so that the user sees where the list belongs.
        if (DirectoryExists(kLevelDirName))
            CreateEmptyFile(kLevelListPath, Error);
        ReportCorruptList();
        return false;
    }
    std::vector<uint8_t> Bytes;
    if (!ReadFile(kLevelListPath, kMaxLevelListBytes, Bytes, Error)) {
        ReportCorruptList();
        return false;
    }
    ParseLevelList(Bytes, G.Levels);
    // No first level to load: an empty list ends the program the same way.
    if (G.Levels.empty()) {
        ReportCorruptList();
        return false;
    }
    return true;
}

const TLevelEntry& CurrentEntry(const TGame& Game) {
    return Game.Levels.at(static_cast<size_t>(Game.CurrentLevel - 1));
}
