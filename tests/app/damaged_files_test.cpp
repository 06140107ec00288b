// Damaged and hostile data files through the game, the editor and orv-level:
// each is refused with a message naming it, nothing blocks or aborts, no file
// outside the data folder changes, and no file the program did not read is
// replaced.
#include <sys/stat.h>
#include <sys/wait.h>

#include <climits>
#include <map>
#include <set>
#include <sstream>

#include "tests/app/sim_fixture.h"

namespace {

using namespace simtest;

// A file that cannot be opened gives an empty text and no error, so a file nobody may read looks
// the same in both snapshots as long as its mode, inode and size stay.
std::string Slurp(const fs::path& Path) {
    std::ifstream F(Path, std::ios::binary);
    std::ostringstream S;
    S << F.rdbuf();
    return S.str();
}

// What a directory entry is: enough to tell that it was changed or replaced.
struct TEntryState {
    mode_t Mode; // type and permission bits
    // Tells a file rewritten in place from one replaced by a new file of the same name, even when
    // the bytes are equal.
    ino_t Inode;
    off_t Size;
    // Left empty for FIFOs, folders and larger files, which are then compared by mode, inode and
    // size.
    std::string Contents; // a regular file's (up to 1 MiB) or a link's target
    bool operator==(const TEntryState&) const = default;
};

// Every entry under Root, links not followed.
std::map<std::string, TEntryState> Snapshot(const fs::path& Root) {
    std::map<std::string, TEntryState> Tree;
    for (const auto& E : fs::recursive_directory_iterator(Root)) {
        struct stat St;
        // lstat describes a link itself and not its target, so a link to /dev/zero is recorded as
        // a link and a link swapped for a regular file shows as a change.
        if (lstat(E.path().c_str(), &St) != 0)
            continue;
        TEntryState S{St.st_mode, St.st_ino, St.st_size, {}};
        // Regular files alone are opened: opening a FIFO for reading would wait for a writer and
        // hang the test. The size limit keeps the sparse 3 GB file from being read into memory.
        if (S_ISREG(St.st_mode) && St.st_size <= (1 << 20))
            S.Contents = Slurp(E.path());
        else if (S_ISLNK(St.st_mode))
            S.Contents = fs::read_symlink(E.path()).string();
        // Keys are relative to Root, the form in which TDamageCase::Written names its files.
        Tree[fs::relative(E.path(), Root).string()] = S;
    }
    return Tree;
}

// The same entries, except those allowed to change; nothing new either.
void ExpectUntouched(const std::map<std::string, TEntryState>& Before, const std::map<std::string, TEntryState>& After,
                     const std::set<std::string>& Written, const char* Where) {
    for (const auto& [Path, State] : Before) {
        if (Written.count(Path))
            continue;
        const auto It = After.find(Path);
        ASSERT_NE(It, After.end()) << Where << ": " << Path << " is gone";
        EXPECT_TRUE(It->second == State) << Where << ": " << Path << " was changed or replaced";
    }
    for (const auto& [Path, State] : After)
        EXPECT_TRUE(Before.count(Path) || Written.count(Path)) << Where << ": " << Path << " is new";
}

// The events of one kind in a run, each as its JSON text.
std::vector<std::string> Events(const TRun& R, std::string_view Kind) {
    // Matches the exact text that trace.cpp's Record writes, with "kind" first and no spaces; a
    // change of that layout would make every search here come back empty.
    const std::string Start = "{\"kind\":\"" + std::string(Kind) + "\",\"detail\":";
    std::vector<std::string> Found;
    for (const TPass& P : R.Passes)
        for (size_t At = P.Line.find(Start); At != std::string::npos; At = P.Line.find(Start, At + 1)) {
            const size_t Detail = At + Start.size();
            // An object as detail ends with its own brace followed by the event's, hence the
            // double brace; a text or a number is followed by the event's brace alone.
            const size_t End = P.Line.find(P.Line[Detail] == '{' ? "}}" : "}", Detail);
            Found.push_back(P.Line.substr(At, End - At + 2));
        }
    return Found;
}

// orv-level in the data folder, with a time limit so that a hang fails.
struct TToolRun {
    int Code; // -1 when it did not end by itself
    std::string Stderr;
};

TToolRun RunOrvLevel(const fs::path& Dir, const std::string& Args) {
    // Beside the data folder, not in it, so that the file is not taken for something the tool
    // wrote there.
    const fs::path Err = Dir.parent_path() / (Dir.filename().string() + "-stderr.txt");
    // Running from inside the data folder lets Args name files as the cases do, such as
    // Levels/Bad.zlv. The dump itself goes to /dev/null; the messages on stderr are what the test
    // looks at.
    const std::string Cmd = "cd '" + Dir.string() + "' && timeout 20 " + ORV_BINARY_DIR + "/orv-level " + Args +
                            " >/dev/null 2>'" + Err.string() + "'";
    const int Status = std::system(Cmd.c_str());
    const std::string Text = Slurp(Err);
    fs::remove(Err);
    const int Code = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
    // timeout exits with 124 when the 20 seconds ran out, which is turned into -1 here, like a
    // shell that did not exit normally.
    return {Code == 124 ? -1 : Code, Text};
}

// A folder standing for the rest of the system: what a level list's name
// might reach outside the data folder.
class TOutsideDir {
public:
    fs::path Root;
    TOutsideDir() {
        std::string Template = (fs::temp_directory_path() / "orv-outside-XXXXXX").string();
        Root = mkdtemp(Template.data());
        fs::copy_file(fs::path(ORV_SOURCE_DIR) / "data" / "Levels" / "Level1.zlv", Root / "level.zlv");
        std::ofstream(Root / "music.mp3") << "not music";
        std::ofstream(Root / "passwd") << "root:x:0:0::/root:/bin/sh\n";
    }
    ~TOutsideDir() {
        std::error_code Ec;
        fs::remove_all(Root, Ec);
    }
    // Its files named from the data folder's Levels folder.
    std::string Relative(std::string_view File) const {
        return "../../" + Root.filename().string() + "/" + std::string(File);
    }
};

// The editor run: Save, then Add/Edit of a new pattern.
constexpr const char* kEditorScript = "2 ui click Button1\n"
                                      "3 ui set edtID 77\n3 ui set EdtName Added\n3 ui set edtCollider 0\n"
                                      "3 ui set edtSpecial 0\n4 ui click btnAdd\n";
// The game run: New Game from the title menu, then some play.
constexpr const char* kGameScript = "1 key down 13\n2 key up 13\n";

// Relative to the data folder, like the keys of Snapshot and the file names given to orv-level.
const std::string kCatalogue = "Levels/Patterns.dat", kLevel1 = "Levels/Level1.zlv";

struct TDamageCase {
    const char* Name;
    // Runs before the first snapshot, so the damage itself counts as the state to be kept.
    std::function<void(const TDataDir& Dir, const TOutsideDir& Out)> Make;
    // The number of boxes must match exactly; each text need only be a part of its box. The search
    // is in the event's JSON text, so quotes and backslashes must be given in escaped form.
    std::vector<std::string> GameBoxes;   // texts the game's message boxes hold, in order
    std::vector<std::string> EditorBoxes; // the same for the editor run
    std::set<std::string> Written;        // data folder files the editor may write
    std::string ToolFile;                 // orv-level dump of this file ("" none)...
    std::string ToolMessage;              // ...says this ("" none: a clean dump)
};

// mkfifo fails on a name that exists, so a file in the way (the catalogue, the level list) is
// removed first; removing a missing one is no error.
void MakeFifo(const fs::path& P) {
    fs::remove(P);
    mkfifo(P.c_str(), 0644);
}

// The copy is a good level, so its permissions or the links made to it are all that sets the case
// apart.
void MakeCopy(const fs::path& P, fs::perms Perms) {
    fs::copy_file(fs::path(ORV_SOURCE_DIR) / "data" / "Levels" / "Level1.zlv", P);
    fs::permissions(P, Perms);
}

TEST(DamagedFiles, AreRefusedAndLeaveEveryOtherFileAsItWas) {
    const std::string Outside = "leads outside the data folder";
    const std::string NotLoaded = "was not loaded, so Save does not replace it";
    const std::string Corrupt = "File \\\"Levels\\\\Levels.Cfg\\\" is Corrupt";
    const std::string CatalogueRefused = "could not be read, so Add/Edit does not replace it";
    const std::set<std::string> SaveAndAdd = {kLevel1, kCatalogue};
    const std::set<std::string> AddOnly = {kCatalogue};
    const TDamageCase Cases[] = {
        {"level name going up with ..",
         [](const TDataDir& D, const TOutsideDir& O) { D.WriteList(O.Relative("level.zlv"), 300); },
         {Outside, Outside},
         {Outside, NotLoaded},
         AddOnly,
         "Levels/Levels.Cfg",
         "which the game refuses"},
        {"level name going up with backslashes",
         [](const TDataDir& D, const TOutsideDir& O) {
             std::string Name = O.Relative("level.zlv");
             std::replace(Name.begin(), Name.end(), '/', '\\');
             D.WriteList(Name, 300);
         },
         {Outside, Outside},
         {Outside, NotLoaded},
         AddOnly,
         "",
         ""},
        {"absolute level name",
         [](const TDataDir& D, const TOutsideDir& O) { D.WriteList((O.Root / "level.zlv").string(), 300); },
         {Outside, Outside},
         {Outside, NotLoaded},
         AddOnly,
         "",
         ""},
        {"empty level name",
         [](const TDataDir& D, const TOutsideDir&) { D.WriteList("", 300); },
         {"names no level file", "names no level file"},
         {"names no level file", NotLoaded},
         AddOnly,
         "Levels/Levels.Cfg",
         "which the game refuses"},
        {"music name going up with ..: silent play",
         [](const TDataDir& D, const TOutsideDir& O) { D.WriteList("Level1.zlv", 300, O.Relative("music.mp3")); },
         {},
         {},
         SaveAndAdd,
         "",
         ""},
        {"level is a FIFO",
         [](const TDataDir& D, const TOutsideDir&) {
             D.WriteList("Bad.zlv", 300);
             MakeFifo(D.Root / "Levels/Bad.zlv");
         },
         {"it is a FIFO", "it is a FIFO"},
         {"it is a FIFO", NotLoaded},
         AddOnly,
         "Levels/Bad.zlv",
         "it is a FIFO"},
        {"level links to /dev/zero",
         [](const TDataDir& D, const TOutsideDir&) {
             D.WriteList("Bad.zlv", 300);
             fs::create_symlink("/dev/zero", D.Root / "Levels/Bad.zlv");
         },
         {"it is a device", "it is a device"},
         {"it is a device", NotLoaded},
         AddOnly,
         "Levels/Bad.zlv",
         "it is a device"},
        {"level is a sparse 3 GB file",
         [](const TDataDir& D, const TOutsideDir&) {
             D.WriteList("Bad.zlv", 300);
             std::ofstream{D.Root / "Levels/Bad.zlv"};
             fs::resize_file(D.Root / "Levels/Bad.zlv", 3ull << 30);
         },
         {"3 GiB", "3 GiB"},
         {"3 GiB", NotLoaded},
         AddOnly,
         "Levels/Bad.zlv",
         "more than the 256 MiB allowed"},
        {"level nobody may read",
         [](const TDataDir& D, const TOutsideDir&) {
             D.WriteList("Bad.zlv", 300);
             MakeCopy(D.Root / "Levels/Bad.zlv", fs::perms::none);
         },
         {"Permission denied", "Permission denied"},
         {"Permission denied", NotLoaded},
         AddOnly,
         "Levels/Bad.zlv",
         "Permission denied"},
        {"read-only level",
         [](const TDataDir& D, const TOutsideDir&) {
             D.WriteList("ReadOnly.zlv", 300);
             MakeCopy(D.Root / "Levels/ReadOnly.zlv", fs::perms(0444));
         },
         {},
         {"the file is read-only"},
         AddOnly,
         "",
         ""},
        {"level is a symlink: written through",
         [](const TDataDir& D, const TOutsideDir&) {
             D.WriteList("Link.zlv", 300);
             MakeCopy(D.Root / "Levels/Real.zlv", fs::perms(0644));
             fs::create_symlink("Real.zlv", D.Root / "Levels/Link.zlv");
         },
         {},
         {},
         {"Levels/Real.zlv", kCatalogue},
         "",
         ""},
        {"level with a second hard link: rewritten in place",
         [](const TDataDir& D, const TOutsideDir&) {
             D.WriteList("Hard.zlv", 300);
             MakeCopy(D.Root / "Levels/Hard.zlv", fs::perms(0644));
             fs::create_hard_link(D.Root / "Levels/Hard.zlv", D.Root / "Levels/Twin.zlv");
         },
         {},
         {},
         AddOnly,
         "",
         ""},
        {"catalogue nobody may read",
         [](const TDataDir& D, const TOutsideDir&) {
             D.WriteList("Level1.zlv", 300);
             fs::permissions(D.Root / kCatalogue, fs::perms::none);
         },
         {"Permission denied"},
         {"Permission denied", CatalogueRefused},
         {kLevel1},
         kCatalogue,
         "Permission denied"},
        {"catalogue is a FIFO",
         [](const TDataDir& D, const TOutsideDir&) {
             D.WriteList("Level1.zlv", 300);
             MakeFifo(D.Root / kCatalogue);
         },
         {"it is a FIFO"},
         {"it is a FIFO", CatalogueRefused},
         {kLevel1},
         kCatalogue,
         "it is a FIFO"},
        {"level list is a FIFO",
         [](const TDataDir& D, const TOutsideDir&) { MakeFifo(D.Root / "Levels/Levels.Cfg"); },
         {Corrupt},
         {Corrupt},
         {},
         "Levels/Levels.Cfg",
         "it is a FIFO"},
        {"level list above its limit",
         [](const TDataDir& D, const TOutsideDir&) {
             D.WriteList("Level1.zlv", 300);
             std::ofstream(D.Root / "Levels/Levels.Cfg", std::ios::app) << std::string(kMaxLevelListBytes, '\n');
         },
         {Corrupt},
         {Corrupt},
         {},
         "Levels/Levels.Cfg",
         "more than the 1 MiB allowed"},
        {"title music is a FIFO",
         [](const TDataDir& D, const TOutsideDir&) {
             D.WriteList("Level1.zlv", 300);
             fs::remove(D.Root / "Audio"); // the shared music folder's link
             fs::create_directory(D.Root / "Audio");
             mkfifo((D.Root / "Audio/Intro.mp3").c_str(), 0644);
         },
         {},
         {},
         SaveAndAdd,
         "",
         ""},
    };
    for (const TDamageCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TDataDir Dir;
        TOutsideDir Out;
        C.Make(Dir, Out);
        const auto DataBefore = Snapshot(Dir.Root);
        const auto OutsideBefore = Snapshot(Out.Root);

        const TRun Game = RunGame(Dir, {.Script = kGameScript, .Passes = 10});
        EXPECT_EQ(Game.Result.ExitCode, 0) << Game.Result.Error;
        const TRun Editor = RunGame(Dir, {.Script = kEditorScript, .Passes = 8, .Editor = true});
        EXPECT_EQ(Editor.Result.ExitCode, 0) << Editor.Result.Error;
        for (const auto& [Run, Expected] : {std::pair{&Game, &C.GameBoxes}, std::pair{&Editor, &C.EditorBoxes}}) {
            const std::vector<std::string> Boxes = Events(*Run, "msgbox");
            ASSERT_EQ(Boxes.size(), Expected->size()) << testing::PrintToString(Boxes);
            for (size_t I = 0; I < Boxes.size(); ++I)
                EXPECT_NE(Boxes[I].find((*Expected)[I]), std::string::npos) << Boxes[I];
            // Nothing outside is read or played either.
            for (const char* Kind : {"music", "file", "level"})
                for (const std::string& Event : Events(*Run, Kind))
                    EXPECT_EQ(Event.find(Out.Root.filename().string()), std::string::npos) << Event;
        }
        if (!C.ToolFile.empty()) {
            const TToolRun Tool = RunOrvLevel(Dir.Root, "dump " + C.ToolFile);
            EXPECT_GE(Tool.Code, 0) << "orv-level did not end";
            EXPECT_NE(Tool.Stderr.find(C.ToolMessage), std::string::npos) << Tool.Stderr;
        }
        ExpectUntouched(DataBefore, Snapshot(Dir.Root), C.Written, "data folder");
        ExpectUntouched(OutsideBefore, Snapshot(Out.Root), {}, "outside");
    }
}

// The level list's names are judged by where they lead once joined to their
// folder: inside the data folder they are used, whatever their ".." say. A
// refused level name is a box and the menu again; a music name that is empty,
// refused or names no file is one line in the terminal, and play goes on
// without music.
TEST(LevelListNames, AreUsedWhenTheyLeadInsideTheDataFolder) {
    struct TCase {
        const char* Name;
        std::string Level, Music;
        const char* Loaded;   // the level file loaded; nullptr: refused with a box
        bool Played;          // the level music started (at New Game, before the level loads)
        const char* Terminal; // in the terminal's line; nullptr: no line
    };
    const TOutsideDir Out;
    const TCase Cases[] = {
        {"sub/../ in both", "sub/../Level1.zlv", "sub/../Level1.mp3", "Levels\\\\Level1.zlv", true, nullptr},
        {"../Levels/, backslashes", "..\\Levels\\Level1.zlv", ".\\Level1.mp3", "Levels\\\\Level1.zlv", true, nullptr},
        {"empty music", "Level1.zlv", "", "Levels\\\\Level1.zlv", false, "names no music file"},
        {"missing music", "Level1.zlv", "Missing.mp3", "Levels\\\\Level1.zlv", false, "Missing.mp3\": No such file"},
        {"music climbing out", "Level1.zlv", "../../x.mp3", "Levels\\\\Level1.zlv", false,
         "leads outside the data folder"},
        {"absolute level name", (Out.Root / "level.zlv").string(), "Level1.mp3", nullptr, true, nullptr},
        {"level name climbing out", "../" + Out.Relative("level.zlv"), "Level1.mp3", nullptr, true, nullptr},
        {"level name climbing out and back", "../../" + fs::temp_directory_path().filename().string() + "/x.zlv",
         "Level1.mp3", nullptr, true, nullptr},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        TDataDir Dir;
        Dir.WriteList(C.Level, 300, C.Music);
        testing::internal::CaptureStderr();
        const TRun R = RunGame(Dir, {.Script = kGameScript, .Passes = 10});
        const std::string Terminal = testing::internal::GetCapturedStderr();
        ASSERT_EQ(R.Result.ExitCode, 0) << R.Result.Error;
        const std::vector<std::string> Boxes = Events(R, "msgbox");
        const std::vector<std::string> Levels = Events(R, "level");
        if (C.Loaded) {
            EXPECT_EQ(Boxes, std::vector<std::string>{});
            EXPECT_EQ(Levels.back(),
                      "{\"kind\":\"level\",\"detail\":{\"file\":\"" + std::string(C.Loaded) + "\",\"loaded\":true}}");
            EXPECT_EQ(R.Passes.back().Mode, gmPlaying) << "play goes on";
        } else {
            ASSERT_FALSE(Boxes.empty());
            EXPECT_NE(Boxes[0].find("leads outside the data folder"), std::string::npos) << Boxes[0];
            EXPECT_EQ(R.Passes.back().Mode, gmMenu);
        }
        const std::vector<int> Started = R.PassesMentioning("\"event\":\"started\",\"file\":\"Audio/Level1.mp3\"");
        EXPECT_EQ(!Started.empty(), C.Played);
        EXPECT_EQ(Terminal.find("without music") != std::string::npos, C.Terminal != nullptr) << Terminal;
        if (C.Terminal) {
            EXPECT_NE(Terminal.find(C.Terminal), std::string::npos) << Terminal;
        }
    }
}

// Time limits at the ends of their range count down without wrapping: the
// lowest stays the lowest (every life runs out at once), the highest shows.
TEST(DamagedFiles, ExtremeTimeLimitsDoNotWrap) {
    for (const int32_t Limit : {INT32_MIN, INT32_MAX}) {
        SCOPED_TRACE(Limit);
        TDataDir Dir;
        Dir.WriteList("Level1.zlv", Limit);
        // 400 passes of 100 ms make 40 seconds, which is where the 40 in the check of the highest
        // limit comes from: one step down for each second.
        const TRun R = RunGame(Dir, {.Script = kGameScript, .Passes = 400, .PassMs = 100});
        EXPECT_EQ(R.Result.ExitCode, 0);
        bool Played = false;
        for (const TPass& P : R.Passes) {
            // The time is checked during play alone; the title menu and other modes are passed
            // over.
            if (P.Mode != gmPlaying)
                continue;
            Played = true;
            // One step below INT32_MIN would wrap to a huge positive time, so the value must stay
            // exactly where it is.
            if (Limit == INT32_MIN)
                EXPECT_EQ(P.Time, INT32_MIN);
            else
                EXPECT_GE(P.Time, INT32_MAX - 40);
            // With the lowest limit the lives go quickly, and their count must stop at 0.
            EXPECT_GE(P.Lives, 0);
        }
        // Without this a run that did not reach play would pass with nothing checked.
        EXPECT_TRUE(Played);
    }
}

} // namespace
