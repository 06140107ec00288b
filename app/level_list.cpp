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

// The list's name joined to its folder, unless it leads outside the data folder.
bool EntryPath(const TGame& G, std::string_view Dir, std::string_view What, std::string_view Name, std::string& Path,
               std::string& Error) {
    if (DataFolderPath(Dir, Name, Path))
        return true;
    const std::string Entry = "Level " + std::to_string(G.Numbers.CurrentLevel) + " of the level list \"" +
                              std::string(kLevelListPath) + "\"";
    const std::string Why = Name.empty() ? " names no " + std::string(What) + "."
                                         : " names the " + std::string(What) + " \"" + std::string(Name) +
                                               "\", which leads outside the data folder: a name in the list "
                                               "may not be absolute or climb above the data folder.";
    Error = Entry + Why + " The file is not used.";
    return false;
}

} // namespace

bool ReadLevelList(TGame& G) {
    G.Numbers.Score = 0;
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
    return Game.Levels.at(static_cast<size_t>(Game.Numbers.CurrentLevel - 1));
}

bool EntryLevelPath(const TGame& Game, std::string& Path, std::string& Error) {
    return EntryPath(Game, kLevelDir, "level file", StrView(CurrentEntry(Game).LevelFile), Path, Error);
}

bool EntryMusicPath(const TGame& Game, std::string& Path, std::string& Error) {
    return EntryPath(Game, kAudioDir, "music file", StrView(CurrentEntry(Game).MusicFile), Path, Error);
}
