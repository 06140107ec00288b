// The settings file: its place, a round trip through text and disk, damaged
// and unreadable files, a missing folder, and the switch that writes it.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "services/settings.h"

namespace fs = std::filesystem;

namespace {

// Tests the settings functions first on plain text and then on real files in a temporary folder.
// Most checks go through Same, comparing a result with the defaults, TSettings{}, or with
// Chosen(). A setting added to TSettings must be added to Same as well, or its loss in a round
// trip would go unnoticed.
bool Same(const TSettings& A, const TSettings& B) {
    return A.FullScreen == B.FullScreen && A.Scale.Fit == B.Scale.Fit && A.Scale.Factor == B.Scale.Factor &&
           A.MusicVolume == B.MusicVolume && A.EffectsVolume == B.EffectsVolume && A.Keys.Left == B.Keys.Left &&
           A.Keys.Right == B.Keys.Right && A.Keys.Jump == B.Keys.Jump && A.Keys.Run == B.Keys.Run;
}

// Sets each field that Same compares, with the edge cases of a volume of 0 and two keys for one
// action.
TSettings Chosen() {
    TSettings S;
    S.FullScreen = false;
    S.Scale = {false, 3};
    S.MusicVolume = 40;
    S.EffectsVolume = 0;
    S.Keys.Left = {'A'};
    S.Keys.Right = {'D'};
    S.Keys.Jump = {VK_UP, VK_SPACE};
    S.Keys.Run = {VK_LSHIFT, VK_W};
    return S;
}

// Gives each test its own folder under /tmp. Path lies two folders deeper, in config/orv, and
// neither is made here: a test that does not write through the settings functions must create them
// itself.
class SettingsFile : public testing::Test {
protected:
    void SetUp() override {
        char Template[] = "/tmp/orv-settings-XXXXXX";
        // mkdtemp replaces the X's in place, so it needs a writable array, and Root can be copied
        // only afterwards.
        ASSERT_NE(mkdtemp(Template), nullptr);
        Root = Template;
        Path = SettingsPath(Root + "/config", "/nonexistent");
    }
    void TearDown() override {
        // The settings in force outlive the fixture. Clearing them, path included, keeps a later
        // test from saving into a folder that is gone.
        UseSettings({}, {}, {});
        // A test may have left Root without write permission, and remove_all could not empty it
        // then.
        fs::permissions(Root, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(Root);
    }
    std::string Root, Path;
};

TEST(SettingsPath, FollowsXdgThenHome) {
    EXPECT_EQ(SettingsPath("/x/cfg", "/home/u"), "/x/cfg/orv/orv.conf");
    EXPECT_EQ(SettingsPath("", "/home/u"), "/home/u/.config/orv/orv.conf");
    EXPECT_EQ(SettingsPath("relative/cfg", "/home/u"), "/home/u/.config/orv/orv.conf") << "XDG ignores relative paths";
    // An empty result means there is no place for the file.
    EXPECT_EQ(SettingsPath("", ""), "");
    EXPECT_EQ(SettingsPath("cfg", "home"), "");
}

TEST(SettingsText, RoundTripKeepsEveryChoice) {
    for (const TSettings& S : {TSettings{}, Chosen()}) {
        std::vector<std::string> Problems;
        EXPECT_TRUE(Same(ParseSettings(SettingsText(S), Problems), S));
        EXPECT_TRUE(Problems.empty()) << Problems.front();
    }
    // Only the scale is checked here, for a choice that fits the window instead of naming a
    // factor.
    std::vector<std::string> Problems;
    TSettings Fit;
    Fit.Scale = {true, 0};
    EXPECT_TRUE(ParseSettings(SettingsText(Fit), Problems).Scale.Fit);
}

TEST(SettingsText, DamagedLinesGiveTheirDefaultsAndOneProblemEach) {
    struct TCase {
        std::string Text;
        int Problems;
    };
    // Each text holds nothing valid, so the result must equal the defaults. The binary text states
    // its length of 8 because it begins with a NUL byte, where a plain C string would end.
    const TCase Cases[] = {
        {"[display]\nscale = 9\n", 1},
        {"[display]\nscale = 0\n", 1},
        {"[display]\nscale = x\n", 1},
        {"[display]\nfullscreen = maybe\n", 1},
        {"[sound]\nmusic_volume = 101\neffects_volume = -1\n", 2},
        {"[sound]\nmusic_volume = 50%\n", 1},
        {"[keys]\nleft = Nokey\n", 1},
        {"[keys]\njump = Escape\n", 1}, // ESC keeps its own role
        {"[keys]\nrun = Tab,,W\n", 1},
        {"[keys]\nright =\n", 1},
        {"scale = 2\n", 1},             // outside its section
        {"[colours]\nsky = blue\n", 2}, // unknown section and setting
        {"just words\n", 1},
        {std::string("\x00\xff\xfe\n\x7f\x01=\x02", 8), 2}, // binary: not a setting, an unknown one
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Text);
        std::vector<std::string> Problems;
        EXPECT_TRUE(Same(ParseSettings(C.Text, Problems), TSettings{}));
        EXPECT_EQ(static_cast<int>(Problems.size()), C.Problems);
    }
    // Good lines around a bad one still count; the problem names its line.
    std::vector<std::string> Problems;
    const TSettings S = ParseSettings(
        "# mine\r\n[display]\r\nfullscreen = no\r\nscale = 12\r\n[sound]\r\nmusic_volume=30\r\n", Problems);
    EXPECT_FALSE(S.FullScreen);
    EXPECT_EQ(S.Scale.Factor, 0);
    EXPECT_EQ(S.MusicVolume, 30);
    ASSERT_EQ(Problems.size(), 1u);
    EXPECT_EQ(Problems[0].substr(0, 8), "line 4: ");
}

TEST_F(SettingsFile, WrittenIntoAMissingFolderAndReadBack) {
    // A file that is not there is no error: it gives the defaults with ReadError empty, unlike
    // something unreadable in its place.
    const TSettingsFile Missing = ReadSettingsFile(Path);
    EXPECT_TRUE(Same(Missing.Settings, TSettings{}));
    EXPECT_TRUE(Missing.Problems.empty());
    EXPECT_TRUE(Missing.ReadError.empty());

    std::string Error;
    ASSERT_TRUE(WriteSettingsFile(Path, Chosen(), Error)) << Error;
    struct stat St;
    ASSERT_EQ(stat((Root + "/config/orv").c_str(), &St), 0);
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(St.st_mode & 0777, 0700u) << "XDG: folders made for the user are private";
    const TSettingsFile Back = ReadSettingsFile(Path);
    EXPECT_TRUE(Same(Back.Settings, Chosen()));
    EXPECT_TRUE(Back.Problems.empty());
    EXPECT_TRUE(SettingsProblemLine(Path, Back).empty());
}

// The settings' path is a real one: a folder of another case beside it is
// not taken for it, as a game path's would be.
TEST_F(SettingsFile, PathIsTakenAsItStands) {
    // The upper-case folders come first, so a lookup that ignored case would find them when Path
    // is read before config/orv exists.
    ASSERT_EQ(mkdir((Root + "/CONFIG").c_str(), 0700), 0);
    ASSERT_EQ(mkdir((Root + "/CONFIG/ORV").c_str(), 0700), 0);
    std::string Error;
    ASSERT_TRUE(WriteSettingsFile(Root + "/CONFIG/ORV/orv.conf", Chosen(), Error)) << Error;
    EXPECT_TRUE(Same(ReadSettingsFile(Path).Settings, TSettings{}));
    ASSERT_TRUE(WriteSettingsFile(Path, TSettings{}, Error)) << Error;
    EXPECT_TRUE(fs::is_regular_file(Path));
    // Writing to Path must have left the upper-case file as it was.
    EXPECT_TRUE(Same(ReadSettingsFile(Root + "/CONFIG/ORV/orv.conf").Settings, Chosen()));
}

TEST_F(SettingsFile, DamagedFileIsOneLineAndTheDefaults) {
    // An ofstream makes no folders, so they must exist before the file is opened.
    fs::create_directories(Root + "/config/orv");
    std::ofstream(Path) << "[display]\nscale = huge\nfullscreen = false\n[keys]\nleft = Q, Nokey\n";
    const TSettingsFile F = ReadSettingsFile(Path);
    EXPECT_FALSE(F.Settings.FullScreen);
    EXPECT_EQ(F.Settings.Scale.Factor, 0);
    // One unknown key refuses the whole list: Q is dropped as well and the default key stays.
    EXPECT_EQ(F.Settings.Keys.Left, std::vector<uint16_t>{VK_LEFT});
    const std::string Line = SettingsProblemLine(Path, F);
    EXPECT_EQ(Line.find('\n'), std::string::npos);
    EXPECT_NE(Line.find("line 2"), std::string::npos) << Line;
    // There are two problems, the scale and the key; the line names the first and only counts the
    // other.
    EXPECT_NE(Line.find("1 more"), std::string::npos) << Line;
}

TEST_F(SettingsFile, UnreadableFileIsNeverWrittenOver) {
    fs::create_directories(Path); // a folder where the file should be
    TSettingsFile F = ReadSettingsFile(Path);
    EXPECT_FALSE(F.ReadError.empty());
    EXPECT_TRUE(Same(F.Settings, TSettings{}));
    EXPECT_EQ(SettingsProblemLine(Path, F).find('\n'), std::string::npos);
    // The empty folder has to go before the FIFO can take its name.
    fs::remove(Path);
    // Opening a FIFO to read normally waits for a writer, so a plain open would hang the test
    // here.
    ASSERT_EQ(mkfifo(Path.c_str(), 0600), 0);
    F = ReadSettingsFile(Path); // refused at once, never blocking
    EXPECT_FALSE(F.ReadError.empty());
}

TEST_F(SettingsFile, SwitchingSavesTheFilesSettingsWithTheNewChoice) {
    TSettings InForce = Chosen(); // the command line chose a window and scale 3 for this run only
    // The first argument is in force now, the second is what gets saved. They differ on purpose,
    // to show that scale 3 does not leak into the file.
    UseSettings(InForce, TSettings{}, Path);
    ChooseFullScreen(true);
    EXPECT_TRUE(SettingsInForce().FullScreen);
    EXPECT_EQ(SettingsInForce().Scale.Factor, 3);
    // Switching back makes the saved choice false; everything else in the file must still be a
    // default.
    ChooseFullScreen(false);
    const TSettingsFile F = ReadSettingsFile(Path);
    TSettings Expected;
    Expected.FullScreen = false;
    EXPECT_TRUE(Same(F.Settings, Expected));

    // Without a path (a file that could not be read, orv-sim) nothing is written.
    fs::remove(Path);
    // The file was removed just before, so if it exists after the switch, the switch wrote it.
    UseSettings(InForce, InForce, {});
    ChooseFullScreen(true);
    EXPECT_FALSE(fs::exists(Path));
}

// A change rewrites the line of its value only (the one in force: the last
// taken), adds a missing one to its section or a new section, and keeps
// every other byte: comments, CR LF ends, unknown sections and keys, a
// damaged line.
TEST(SettingsText, AChangeRewritesOnlyItsOwnLine) {
    struct TCase {
        const char* Name;
        std::string Old;
        void (*Change)(TSettings&);
        std::string New;
    };
    // Two lines set the music volume: "loud" is damaged, so 70 is in force, and only that line may
    // change.
    const std::string Mine = "# my settings\n[display]\nfullscreen = no  # a window\n[colours]\nsky = blue\n"
                             "[sound]\nmusic_volume = loud\nmusic_volume = 70\neffects_volume = 20\n";
    const TCase Cases[] = {
        {"the line in force, the rest kept", Mine, [](TSettings& S) { S.MusicVolume = 40; },
         "# my settings\n[display]\nfullscreen = no  # a window\n[colours]\nsky = blue\n"
         "[sound]\nmusic_volume = loud\nmusic_volume = 40\neffects_volume = 20\n"},
        {"nothing changed, nothing written", Mine, [](TSettings& S) { S.MusicVolume = 70; }, Mine},
        {"a missing one after its section's last line", Mine,
         [](TSettings& S) {
             // The new line belongs to [display], so it goes in before [colours] and not at the
             // end of the text.
             S.Scale = {false, 2};
         },
         "# my settings\n[display]\nfullscreen = no  # a window\nscale = 2\n[colours]\nsky = blue\n"
         "[sound]\nmusic_volume = loud\nmusic_volume = 70\neffects_volume = 20\n"},
        {"a missing section at the end", "[sound]\r\nmusic_volume = 70\r\n", [](TSettings& S) { S.Keys.Jump = {'J'}; },
         "[sound]\r\nmusic_volume = 70\r\n[keys]\njump = J\n"},
        {"CR LF kept, no last newline", "[keys]\r\njump = Space\r\nrun = W",
         [](TSettings& S) {
             // Jump has a line, which is rewritten with its CR LF. Left has none and is added
             // after "run = W", which first gets the newline it lacked; the added line ends in LF
             // alone.
             S.Keys.Jump = {'J'};
             S.Keys.Left = {'A'};
         },
         "[keys]\r\njump = J\r\nrun = W\nleft = A\n"},
        {"a damaged value stays, the new one after it wins", "[sound]\neffects_volume = lots\n",
         [](TSettings& S) { S.EffectsVolume = 30; }, "[sound]\neffects_volume = lots\neffects_volume = 30\n"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(C.Name);
        std::vector<std::string> Problems;
        TSettings S = ParseSettings(C.Old, Problems);
        C.Change(S);
        const std::string New = UpdatedSettingsText(C.Old, S);
        EXPECT_EQ(New, C.New);
        // The problems are not checked after this, since a damaged line that is kept is still
        // damaged.
        Problems.clear();
        EXPECT_TRUE(Same(ParseSettings(New, Problems), S)) << "read back as changed";
    }
}

// The first start makes the commented file of every default, and never
// touches one that is there, whatever it holds.
TEST_F(SettingsFile, FirstStartMakesTheCommentedDefaultsOnce) {
    std::string Error;
    ASSERT_TRUE(WriteFirstSettingsFile(Path, Error)) << Error;
    std::ifstream In(Path);
    // The extra parentheses keep this from being parsed as a function declaration.
    const std::string Text((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
    EXPECT_EQ(Text, SettingsText(TSettings{}));
    // Searching back from position 0 can match only at the very start of the text.
    EXPECT_EQ(Text.rfind("# ", 0), 0u) << "it says what it is";
    std::vector<std::string> Problems;
    EXPECT_TRUE(Same(ParseSettings(Text, Problems), TSettings{}));
    EXPECT_TRUE(Problems.empty());

    std::ofstream(Path) << "mine";
    // Finding a file already there counts as success, so true does not mean that something was
    // written.
    ASSERT_TRUE(WriteFirstSettingsFile(Path, Error)) << Error;
    std::ifstream Again(Path);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(Again)), std::istreambuf_iterator<char>()), "mine");
    fs::remove(Path);
    // fs::exists follows links and would report nothing here, while a plain open for writing would
    // create the link's target.
    fs::create_symlink(Root + "/nowhere", Path); // a dangling link is something too
    ASSERT_TRUE(WriteFirstSettingsFile(Path, Error)) << Error;
    EXPECT_FALSE(fs::exists(Root + "/nowhere"));
}

TEST_F(SettingsFile, AFolderThatCannotBeMadeIsAnError) {
    if (geteuid() == 0)
        GTEST_SKIP() << "running as root: permissions do not stop writing";
    // Without write permission on Root, the config folder cannot be made. TearDown gives the
    // permission back.
    fs::permissions(Root, fs::perms(0500));
    std::string Error;
    EXPECT_FALSE(WriteSettingsFile(Path, TSettings{}, Error));
    EXPECT_FALSE(Error.empty());
}

} // namespace
