// The path resolver and the file helpers, on a scratch directory.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/platform.h"

namespace fs = std::filesystem;

namespace {

// Each test runs on its own fresh directory tree, so none sees another's files. Paths go to the
// platform functions with backslashes and often in the wrong case, while Write, Read and
// EntryCount use the exact names on disk, so a check never leans on the resolver it is checking.
// The two Audio files differ only in case and need a case-sensitive file system.
class FilesTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X's in place, so this has to be a writable array and not a
        // pointer to a literal.
        char Template[] = "/tmp/orv-files-XXXXXX";
        ASSERT_NE(mkdtemp(Template), nullptr);
        Root = Template;
        fs::create_directories(Root + "/Levels");
        fs::create_directories(Root + "/Audio");
        Write("Levels/Level1.zlv", "old");
        Write("Audio/Intro.mp3", "x");
        Write("Audio/intro.mp3", "y");
    }
    void TearDown() override {
        // The read-only test takes the write permission off Levels, and without it remove_all
        // could not delete the entries inside. Putting it back here covers a test that stopped
        // early too.
        fs::permissions(Root + "/Levels", fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(Root);
    }
    void Write(const std::string& Rel, const std::string& Text) {
        // The temporary stream closes at the end of the statement, so the text is in the file when
        // Write returns.
        std::ofstream(Root + "/" + Rel, std::ios::binary) << Text;
    }
    std::string Read(const std::string& Rel) {
        // A file that cannot be opened reads as "", the same as an empty one.
        std::ifstream In(Root + "/" + Rel, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(In), {});
    }
    size_t EntryCount(const std::string& Rel) {
        return static_cast<size_t>(std::distance(fs::directory_iterator(Root + "/" + Rel), fs::directory_iterator()));
    }
    std::string Root;
};

TEST_F(FilesTest, ResolvesEachComponentIgnoringCase) {
    struct Case {
        std::string Game, Expected;
    } Cases[] = {
        {"Levels\\Level1.zlv", "Levels/Level1.zlv"},
        {"levels\\LEVEL1.ZLV", "Levels/Level1.zlv"},  // both components found ignoring case
        {"LEVELS\\Patterns.dat", "Levels/Patterns.dat"}, // a missing file keeps its name
        {"Saves\\level1.zlv", "Saves/level1.zlv"},      // nothing below a missing directory is matched
        {"Audio\\intro.mp3", "Audio/intro.mp3"},        // the exact name wins over a case-blind one
        {"Audio\\Intro.mp3", "Audio/Intro.mp3"},
        {"levels\\", "Levels/"},
        {"levels/level1.zlv", "Levels/Level1.zlv"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Game);
        // Root goes in and comes out unchanged; after it each backslash must have become a slash.
        EXPECT_EQ(ResolvePath(Root + "\\" + C.Game), Root + "/" + C.Expected);
    }
    EXPECT_TRUE(FileExists(Root + "\\levels\\level1.zlv"));
    EXPECT_FALSE(FileExists(Root + "\\levels"));
    EXPECT_TRUE(DirectoryExists(Root + "\\LEVELS"));
}

TEST_F(FilesTest, RelativePathsResolveInTheWorkingDirectory) {
    // The working directory belongs to the whole process, so it has to be put back before TearDown
    // deletes Root. The check in between is an EXPECT, which lets the restoring line run even when
    // it fails.
    const fs::path Saved = fs::current_path();
    fs::current_path(Root);
    EXPECT_EQ(ResolvePath("levels\\level1.ZLV"), "Levels/Level1.zlv");
    fs::current_path(Saved);
}

// The new contents arrive as a new file renamed over the old one: a reader
// that had the old file open still reads the old contents, whole. A writer
// that wrote in place would have changed them under it.
TEST_F(FilesTest, WriteFileAtomicReplacesTheFileWhole) {
    std::string Error;
    const std::vector<uint8_t> Data{'n', 'e', 'w', '!'};
    // This descriptor stays tied to the old file's data even after another file takes over its
    // name.
    const int Old = open((Root + "/Levels/Level1.zlv").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(Old, 0);
    // The name differs in case from the one on disk: the write must replace Level1.zlv, not add
    // LEVEL1.zlv beside it.
    ASSERT_TRUE(WriteFileAtomic(Root + "\\levels\\LEVEL1.zlv", Data, Error)) << Error;
    EXPECT_EQ(Read("Levels/Level1.zlv"), "new!");
    char Buf[8] = {};
    // Three bytes is the length of "old"; the new text would give 4. The zeroed buffer ends the
    // string for the next check.
    EXPECT_EQ(pread(Old, Buf, sizeof Buf, 0), 3);
    EXPECT_STREQ(Buf, "old");
    close(Old);
    ASSERT_TRUE(WriteFileAtomic(Root + "\\levels\\Level2.zlv", {}, Error)) << Error;
    EXPECT_EQ(Read("Levels/Level2.zlv"), "");
    // Level1.zlv and Level2.zlv. This also proves that Level2.zlv exists, which Read's "" alone
    // does not.
    EXPECT_EQ(EntryCount("Levels"), 2u); // no temporary file left behind
}

TEST_F(FilesTest, FailedWriteKeepsTheOldFileAndSaysWhy) {
    fs::create_directories(Root + "/Levels/Dir.zlv");
    struct Case {
        std::string Game, Reason;
    } Cases[] = {
        {"Levels\\Dir.zlv", "Is a directory"},
        {"Missing\\Level1.zlv", "No such file or directory"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Game);
        std::string Error;
        EXPECT_FALSE(WriteFileAtomic(Root + "\\" + C.Game, {'x'}, Error));
        // The message quotes the path as the caller gave it, backslashes included, not the
        // resolved one.
        EXPECT_EQ(Error, "Cannot write \"" + Root + "\\" + C.Game + "\": " + C.Reason);
    }
    // Level1.zlv and the folder Dir.zlv: a failed write leaves no temporary file either.
    EXPECT_EQ(EntryCount("Levels"), 2u);
}

TEST_F(FilesTest, WriteIntoReadOnlyDirectoryKeepsTheOldFile) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root writes into read-only directories";
    // Creating or renaming an entry needs write permission on the directory, not on the file.
    // Level1.zlv itself stays writable, so a writer that worked in place would succeed here and
    // fail the test.
    fs::permissions(Root + "/Levels", fs::perms::owner_write, fs::perm_options::remove);
    std::string Error;
    EXPECT_FALSE(WriteFileAtomic(Root + "\\Levels\\Level1.zlv", {'x'}, Error));
    EXPECT_NE(Error.find("Permission denied"), std::string::npos) << Error;
    EXPECT_EQ(Read("Levels/Level1.zlv"), "old");
}

TEST_F(FilesTest, ReadAndCreate) {
    std::vector<uint8_t> Data;
    std::string Error;
    ASSERT_TRUE(ReadFile(Root + "\\LEVELS\\level1.zlv", Data, Error));
    EXPECT_EQ(std::string(Data.begin(), Data.end()), "old");
    EXPECT_FALSE(ReadFile(Root + "\\Levels\\None.zlv", Data, Error));
    EXPECT_NE(Error.find("None.zlv\": No such file or directory"), std::string::npos) << Error;
    EXPECT_FALSE(ReadFile(Root + "\\Levels", Data, Error));

    // An existing file is left as it is; a missing one is made empty.
    ASSERT_TRUE(CreateEmptyFile(Root + "\\levels\\level1.zlv", Error));
    EXPECT_EQ(Read("Levels/Level1.zlv"), "old");
    ASSERT_TRUE(CreateEmptyFile(Root + "\\levels\\Levels.Cfg", Error));
    // The folder is matched ignoring case, but the new file keeps the spelling it was given.
    EXPECT_TRUE(fs::exists(Root + "/Levels/Levels.Cfg"));
    EXPECT_FALSE(CreateEmptyFile(Root + "\\NoDir\\Levels.Cfg", Error));
}

} // namespace
