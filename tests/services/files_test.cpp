// The path resolver and the file helpers, on a scratch directory.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "tests/services/files_fixture.h"

namespace {

using namespace files_test;

TEST_F(FilesTest, ResolvesEachComponentIgnoringCase) {
    struct Case {
        std::string Game, Expected;
    } Cases[] = {
        {"Levels\\Level1.zlv", "Levels/Level1.zlv"},
        {"levels\\LEVEL1.ZLV", "Levels/Level1.zlv"},     // both components found ignoring case
        {"LEVELS\\Patterns.dat", "Levels/Patterns.dat"}, // a missing file keeps its name
        {"Saves\\level1.zlv", "Saves/level1.zlv"},       // nothing below a missing directory is matched
        {"Audio\\intro.mp3", "Audio/intro.mp3"},         // the exact name wins over a case-blind one
        {"Audio\\Intro.mp3", "Audio/Intro.mp3"},
        {"levels\\", "Levels/"},
        {"levels/level1.zlv", "Levels/Level1.zlv"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Game);
        EXPECT_EQ(ResolvePath(Root + "\\" + C.Game), Root + "/" + C.Expected);
    }
    EXPECT_TRUE(FileExists(Root + "\\levels\\level1.zlv"));
    EXPECT_FALSE(FileExists(Root + "\\levels"));
    EXPECT_TRUE(DirectoryExists(Root + "\\LEVELS"));
}

TEST_F(FilesTest, RelativePathsResolveInTheWorkingDirectory) {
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
    const int Old = open((Root + "/Levels/Level1.zlv").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(Old, 0);
    ASSERT_TRUE(WriteFileAtomic(Root + "\\levels\\LEVEL1.zlv", Data, Error)) << Error;
    EXPECT_EQ(Read("Levels/Level1.zlv"), "new!");
    char Buf[8] = {};
    EXPECT_EQ(pread(Old, Buf, sizeof Buf, 0), 3);
    EXPECT_STREQ(Buf, "old");
    close(Old);
    ASSERT_TRUE(WriteFileAtomic(Root + "\\levels\\Level2.zlv", {}, Error)) << Error;
    EXPECT_EQ(Read("Levels/Level2.zlv"), "");
    EXPECT_EQ(EntryCount("Levels"), 2u); // no temporary file left behind
}

TEST_F(FilesTest, ReadAndCreate) {
    std::vector<uint8_t> Data;
    std::string Error;
    ASSERT_TRUE(ReadFile(Root + "\\LEVELS\\level1.zlv", kMaxRecordFileBytes, Data, Error));
    EXPECT_EQ(std::string(Data.begin(), Data.end()), "old");
    EXPECT_FALSE(ReadFile(Root + "\\Levels\\None.zlv", kMaxRecordFileBytes, Data, Error));
    EXPECT_NE(Error.find("None.zlv\": No such file or directory"), std::string::npos) << Error;
    // The limit is inclusive.
    EXPECT_TRUE(ReadFile(Root + "\\Levels\\Level1.zlv", 3, Data, Error));
    EXPECT_FALSE(ReadFile(Root + "\\Levels\\Level1.zlv", 2, Data, Error));
    EXPECT_EQ(Error, "Cannot read \"" + Root + "\\Levels\\Level1.zlv\": it is 3 bytes, more than the 2 bytes allowed");
    EXPECT_TRUE(Data.empty());

    // An existing file is left as it is; a missing one is made empty.
    ASSERT_TRUE(CreateEmptyFile(Root + "\\levels\\level1.zlv", Error));
    EXPECT_EQ(Read("Levels/Level1.zlv"), "old");
    ASSERT_TRUE(CreateEmptyFile(Root + "\\levels\\Levels.Cfg", Error));
    EXPECT_TRUE(fs::exists(Root + "/Levels/Levels.Cfg"));
    EXPECT_FALSE(CreateEmptyFile(Root + "\\NoDir\\Levels.Cfg", Error));
    // Whatever has the name is left for the reader to refuse: nothing is
    // opened (a FIFO would block) or created through a link.
    ASSERT_EQ(mkfifo((Root + "/Levels/Fifo.zlv").c_str(), 0644), 0);
    fs::create_symlink(Root + "/Audio/None.mp3", Root + "/Levels/Dangling.zlv");
    EXPECT_TRUE(CreateEmptyFile(Root + "\\Levels\\Fifo.zlv", Error));
    EXPECT_TRUE(CreateEmptyFile(Root + "\\Levels\\Dangling.zlv", Error));
    EXPECT_FALSE(fs::exists(Root + "/Audio/None.mp3"));
}

// A file whose size says nothing (the kernel's own files say 0) is read
// whole all the same, into the caller's room as it grows, and no further
// than the limit.
TEST_F(FilesTest, AFileIsReadWholeWhateverItsSizeSays) {
    std::ifstream In("/proc/self/environ", std::ios::binary);
    const std::string Expected((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(Expected.empty());
    std::vector<uint8_t> Data;
    TFileStamp Stamp;
    std::string Error;
    ASSERT_TRUE(ReadFile("/proc/self/environ", kMaxRecordFileBytes, Data, Stamp, Error)) << Error;
    EXPECT_EQ(std::string(Data.begin(), Data.end()), Expected);

    std::vector<uint64_t> Words; // a room of whole records, as a record file's reader gives
    size_t Size = 0;
    const TReadRoom Room = [&Words](size_t Bytes) {
        Words.resize((Bytes + 7) / 8);
        return reinterpret_cast<uint8_t*>(Words.data());
    };
    TFileStamp RoomStamp;
    ASSERT_TRUE(ReadFileInto("/proc/self/environ", kMaxRecordFileBytes, Room, Size, RoomStamp, Error)) << Error;
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(Words.data()), Size), Expected);
    EXPECT_EQ(RoomStamp.Hash, Stamp.Hash);

    EXPECT_FALSE(ReadFileInto("/proc/self/environ", Expected.size() - 1, Room, Size, RoomStamp, Error));
    EXPECT_EQ(Error.rfind("Cannot read \"/proc/self/environ\": it is ", 0), 0u) << Error;
    EXPECT_NE(Error.find("allowed"), std::string::npos) << Error;
    EXPECT_FALSE(RoomStamp.Read);
}

// A name from a file is judged by where it leads once joined to its folder,
// its "." and ".." worked out by the words alone; a plain name stays as it is.
TEST(DataFolderPath, WorksOutDotsAndRefusesWhatLeadsOutside) {
    const struct {
        const char* Name;
        const char* Path; // nullptr: refused
    } Cases[] = {
        {"Level1.zlv", "Levels\\Level1.zlv"},
        {"a/b.zlv", "Levels\\a/b.zlv"},
        {"sub/../Level1.zlv", "Levels\\Level1.zlv"},
        {"../Levels/Level1.zlv", "Levels\\Level1.zlv"},
        {"..\\Audio\\.\\Intro.mp3", "Audio\\Intro.mp3"},
        {"a//b/", "Levels\\a\\b"},
        {"..", "."},
        {"../..", nullptr},
        {"a/../../../x", nullptr},
        {"/etc/passwd", nullptr},
        {"\\etc\\passwd", nullptr},
        {"", nullptr},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        std::string Path = "stale";
        EXPECT_EQ(DataFolderPath("Levels\\", C.Name, Path), C.Path != nullptr);
        EXPECT_EQ(Path, C.Path ? C.Path : "");
    }
    std::string Path;
    EXPECT_FALSE(DataFolderPath("Levels\\", std::string_view("a\0b", 3), Path)) << "a NUL byte";
}

} // namespace
