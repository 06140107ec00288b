// Choosing the data folder, and the user's copy of the installed data, on a
// scratch tree: an install prefix (bin/orv, share/orv/ read-only), a home
// and a working directory.
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "services/data_folder.h"

namespace fs = std::filesystem;

namespace {

// Each test gets its own tree under Root. In describes a start of the installed program from an
// empty working directory, and tests change only the inputs they are about.
class DataFolderTest : public testing::Test {
protected:
    void SetUp() override {
        std::string Template = (fs::temp_directory_path() / "orv-datafolder-XXXXXX").string();
        ASSERT_NE(mkdtemp(Template.data()), nullptr);
        Root = Template;
        Installed = Root / "prefix/share/orv";
        Write(Installed / "Levels/Levels.Cfg", "Level1.zlv\n0\nLevel1.mp3\n300\n");
        Write(Installed / "Levels/Level1.zlv", "level");
        Write(Installed / "Audio/Intro.mp3", "intro");
        // Left empty because only its place matters: the installed data is found from bin/orv at
        // share/orv under the same prefix.
        Write(Root / "prefix/bin/orv", "");
        fs::create_directories(Root / "home");
        fs::create_directories(Root / "cwd");
        // Installed files are often read-only; the user's copies must not be.
        for (const auto& E : fs::recursive_directory_iterator(Installed))
            fs::permissions(E.path(), E.is_directory() ? fs::perms(0555) : fs::perms(0444));
        // The recursive iterator does not visit the folder it starts from, so Installed needs its
        // own call. Nothing can be added to the installed tree after this without giving a folder
        // its write permission back.
        fs::permissions(Installed, fs::perms(0555));
        In.Cwd = (Root / "cwd").string();
        In.ExePath = (Root / "prefix/bin/orv").string();
        // This folder is not created here, so the first start has to make it.
        In.XdgDataHome = (Root / "xdg").string();
        In.Home = (Root / "home").string();
    }
    void TearDown() override {
        // Entries cannot be removed from a folder without write permission, so the read-only
        // folders made in SetUp get it back before remove_all. Symbolic links are left out because
        // changing their permissions would reach the target.
        for (const auto& E : fs::recursive_directory_iterator(Root))
            if (E.is_directory() && !E.is_symlink())
                fs::permissions(E.path(), fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(Root);
    }
    // Failure to write is not reported, so a test that writes into a read-only folder must make it
    // writable first.
    static void Write(const fs::path& Path, const std::string& Text) {
        fs::create_directories(Path.parent_path());
        std::ofstream(Path, std::ios::binary) << Text;
    }
    static std::string Read(const fs::path& Path) {
        std::ifstream F(Path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(F), {});
    }
    // Every entry under Dir, relative, sorted: a whole tree in one comparable value.
    static std::vector<std::string> Tree(const fs::path& Dir) {
        std::vector<std::string> Names;
        for (const auto& E : fs::recursive_directory_iterator(Dir))
            Names.push_back(fs::relative(E.path(), Dir).string());
        // The iterator gives entries in no fixed order; sorting makes two trees comparable.
        std::sort(Names.begin(), Names.end());
        return Names;
    }
    std::string User() const { return (Root / "xdg/orv").string(); }

    fs::path Root, Installed;
    TDataFolderInputs In;
};

TEST_F(DataFolderTest, ChoosesTheNamedFolderThenTheWorkingDirectoryThenTheInstalledCopy) {
    fs::create_directories(Root / "named");
    fs::create_directories(Root / "withlevels/levels"); // matched ignoring case
    fs::create_directories(Root / "build");
    // The cases follow the order of precedence. The named folder wins although it is empty and the
    // working directory has levels; the working directory with levels wins although the program is
    // installed. With build/orv there is no share/orv to copy from, so the working directory is
    // taken as it is.
    const struct {
        const char* Name;
        std::string Explicit, Cwd, ExePath, Dir;
    } Cases[] = {
        {"named folder wins", (Root / "named").string(), (Root / "withlevels").string(), In.ExePath,
         (Root / "named").string()},
        {"working directory with a Levels folder", "", (Root / "withlevels").string(), In.ExePath,
         (Root / "withlevels").string()},
        {"not installed: where it starts", "", In.Cwd, (Root / "build/orv").string(), In.Cwd},
        {"own path unknown", "", In.Cwd, "", In.Cwd},
        {"installed: the user's copy", "", In.Cwd, In.ExePath, User()},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        // A copy of the fixture's inputs, so XdgDataHome and Home stay as SetUp made them and one
        // case cannot affect the next.
        TDataFolderInputs I = In;
        I.Explicit = C.Explicit;
        I.Cwd = C.Cwd;
        I.ExePath = C.ExePath;
        const TDataFolder F = ChooseDataFolder(I);
        EXPECT_EQ(F.Error, "");
        EXPECT_EQ(F.Dir, C.Dir);
    }
}

TEST_F(DataFolderTest, NamedFolderThatDoesNotExistIsOneClearError) {
    In.Explicit = (Root / "nowhere").string();
    const TDataFolder F = ChooseDataFolder(In);
    // An empty Dir goes with the error: a wrong name does not fall back to the working directory
    // or the installed copy, although both are available here.
    EXPECT_EQ(F.Dir, "");
    EXPECT_EQ(F.Error, "the data folder " + In.Explicit + " does not exist");
}

TEST_F(DataFolderTest, UserFolderFollowsXdgDataHome) {
    const std::string Home = In.Home;
    // The cases share one tree, so the relative case finds the folder that the unset case has
    // already filled.
    const struct {
        const char* Name;
        std::string Xdg, Home, Dir;
    } Cases[] = {
        {"set", (Root / "xdg").string(), Home, User()},
        {"unset", "", Home, Home + "/.local/share/orv"},
        {"relative: ignored", "xdg", Home, Home + "/.local/share/orv"},
        {"no home either", "", "", ""},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        In.XdgDataHome = C.Xdg;
        In.Home = C.Home;
        const TDataFolder F = ChooseDataFolder(In);
        EXPECT_EQ(F.Dir, C.Dir);
        // With neither variable there is nowhere to put the copy, and the message must name the
        // variable the user can set.
        if (C.Dir.empty())
            EXPECT_NE(F.Error.find("XDG_DATA_HOME"), std::string::npos) << F.Error;
        else
            EXPECT_EQ(Read(fs::path(C.Dir) / "Levels/Level1.zlv"), "level");
    }
}

TEST_F(DataFolderTest, FirstStartCopiesTheInstalledDataWritableAndLeavesNothingElse) {
    const TDataFolder F = ChooseDataFolder(In);
    ASSERT_EQ(F.Error, "");
    ASSERT_EQ(F.Dir, User());
    EXPECT_EQ(Tree(User()), Tree(Installed));
    EXPECT_EQ(Read(Root / "xdg/orv/Levels/Levels.Cfg"), "Level1.zlv\n0\nLevel1.mp3\n300\n");
    EXPECT_EQ(Read(Root / "xdg/orv/Audio/Intro.mp3"), "intro");
    for (const auto& E : fs::recursive_directory_iterator(User())) {
        SCOPED_TRACE(E.path().string());
        // Only the owner's bits are checked, so the result does not depend on the umask for group
        // and others. Folders also need the execute bit to be entered.
        const fs::perms Need = E.is_directory() ? fs::perms::owner_all : fs::perms::owner_read | fs::perms::owner_write;
        EXPECT_EQ(E.status().permissions() & Need, Need);
    }
    // Listed from the parent of the user's folder, where a temporary folder left beside it would
    // show up.
    EXPECT_EQ(Tree(Root / "xdg"), (std::vector<std::string>{"orv", "orv/Audio", "orv/Audio/Intro.mp3", "orv/Levels",
                                                            "orv/Levels/Level1.zlv", "orv/Levels/Levels.Cfg"}));
    // Making the copy writable must not touch the installed original.
    EXPECT_EQ(fs::status(Installed / "Levels/Level1.zlv").permissions(), fs::perms(0444));
}

// The player's files stay as they are; what a newer install adds is copied
// in, beside the player's files and into the player's folders even where
// their names differ in case.
TEST_F(DataFolderTest, LaterStartsKeepTheUsersFilesAndAddWhatIsMissing) {
    // The folder is "levels" here but "Levels" in the installed data. Levels.Cfg must land in the
    // existing one, with no second folder beside it.
    Write(Root / "xdg/orv/levels/Level1.zlv", "edited");
    Write(Root / "xdg/orv/levels/Mine.zlv", "mine");
    const TDataFolder F = ChooseDataFolder(In);
    ASSERT_EQ(F.Error, "");
    EXPECT_EQ(Tree(User()), (std::vector<std::string>{"Audio", "Audio/Intro.mp3", "levels", "levels/Level1.zlv",
                                                      "levels/Levels.Cfg", "levels/Mine.zlv"}));
    EXPECT_EQ(Read(Root / "xdg/orv/levels/Level1.zlv"), "edited");
}

TEST_F(DataFolderTest, FolderThatCannotBeMadeIsOneClearErrorAndNothingIsUsed) {
    Write(Root / "file", "x");
    const struct {
        const char* Name;
        std::string Xdg;
    } Cases[] = {
        {"data home is a file", (Root / "file").string()},
        {"data home below a file", (Root / "file/below").string()},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        In.XdgDataHome = C.Xdg;
        const TDataFolder F = ChooseDataFolder(In);
        EXPECT_EQ(F.Dir, "");
        // Only the start is compared, since the reason in brackets comes from the failure and may
        // differ between the two cases.
        EXPECT_TRUE(F.Error.starts_with("cannot set up the data folder " + C.Xdg + "/orv (")) << F.Error;
        EXPECT_EQ(F.Error.find('\n'), std::string::npos);
    }
    // The user's folder is a file.
    In.XdgDataHome = Root.string();
    // XdgDataHome is now Root, so the user's folder would be Root/orv, which this line makes a
    // plain file.
    Write(Root / "orv", "x");
    EXPECT_NE(ChooseDataFolder(In).Error.find("Not a directory"), std::string::npos);
}

// A copy that fails half-way (here: a file larger than the process may
// write) leaves no user folder and no temporary one: the next start tries
// again from the beginning.
TEST_F(DataFolderTest, CopyFailingHalfWayLeavesNothingHalfCopied) {
    // SetUp left Audio read-only, and without this the large file would silently not be written.
    fs::permissions(Installed / "Audio", fs::perms::owner_write, fs::perm_options::add);
    Write(Installed / "Audio/Level1.mp3", std::string(64 * 1024, 'm'));
    rlimit Old{};
    getrlimit(RLIMIT_FSIZE, &Old);
    // Only the soft limit is lowered to 16 KiB, below the 64 KiB file. The hard limit stays,
    // because an ordinary process could not raise it again afterwards.
    const rlimit Small{16 * 1024, Old.rlim_max};
    // By default this signal ends the process when a write passes the limit; ignored, the write
    // fails with an error that ChooseDataFolder can report.
    const auto OldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &Small), 0);
    const TDataFolder F = ChooseDataFolder(In);
    // Put back before any check, so the limit cannot affect the rest of the test program or the
    // second start below.
    setrlimit(RLIMIT_FSIZE, &Old);
    std::signal(SIGXFSZ, OldHandler);
    EXPECT_EQ(F.Dir, "");
    EXPECT_NE(F.Error.find("Level1.mp3"), std::string::npos) << F.Error;
    // The data home itself may remain, but it must be empty: neither orv nor a temporary folder.
    EXPECT_TRUE(Tree(Root / "xdg").empty());

    // With the limit gone the same inputs succeed, so the failed start left nothing that blocks a
    // new one.
    EXPECT_EQ(ChooseDataFolder(In).Dir, User());
    EXPECT_EQ(Read(Root / "xdg/orv/Audio/Level1.mp3").size(), 64u * 1024);
}

// A first start killed while it copied leaves its temporary folder beside
// the user's folder (and a later start's, inside it): the next start removes
// them, but not one that a start running now still holds.
TEST_F(DataFolderTest, WhatAKilledCopyLeftIsRemovedAtTheNextStart) {
    Write(Root / "xdg/.orv.Ab12Cd/Levels/Level1.zlv", "half");
    Write(Root / "xdg/.orv.held00/Levels/Level1.zlv", "being copied");
    Write(Root / "xdg/.orvish.Ab12Cd/mine", "not ours"); // another name
    const int Held = open((Root / "xdg/.orv.held00").c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(Held, 0);
    // The lock belongs to this open descriptor, so another open of the same folder finds it taken
    // even within one process. That lets the test play the other running start.
    ASSERT_EQ(flock(Held, LOCK_EX), 0);
    ASSERT_EQ(ChooseDataFolder(In).Dir, User());
    EXPECT_FALSE(fs::exists(Root / "xdg/.orv.Ab12Cd"));
    EXPECT_TRUE(fs::exists(Root / "xdg/.orv.held00/Levels/Level1.zlv"));
    EXPECT_TRUE(fs::exists(Root / "xdg/.orvish.Ab12Cd/mine"));
    // Closing the descriptor releases the lock, so .orv.held00 counts as abandoned at the next
    // start and is missing from the tree expected at the end.
    close(Held);

    // With Audio gone, the next start has to copy the whole folder again while an abandoned half
    // copy lies beside its place.
    fs::remove_all(Root / "xdg/orv/Audio");
    Write(Root / "xdg/orv/.Audio.Zz9876/Intro.mp3", "half");
    Write(Root / "xdg/orv/Levels/.Level1.zlv.Qq1234", "half");
    // Has the same form as the leftover above, but no installed file is called Mine.zlv, so it
    // must be kept.
    Write(Root / "xdg/orv/Levels/.Mine.zlv.Qq1234", "the player's own file");
    ASSERT_EQ(ChooseDataFolder(In).Dir, User());
    EXPECT_EQ(Tree(Root / "xdg"),
              (std::vector<std::string>{".orvish.Ab12Cd", ".orvish.Ab12Cd/mine", "orv", "orv/Audio",
                                        "orv/Audio/Intro.mp3", "orv/Levels", "orv/Levels/.Mine.zlv.Qq1234",
                                        "orv/Levels/Level1.zlv", "orv/Levels/Levels.Cfg"}))
        << "the held one went at this start";
}

} // namespace
