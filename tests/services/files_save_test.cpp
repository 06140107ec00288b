// Saves over time: the stamp that tells whether a file is still the one read,
// the clean-up of what killed saves left, and saves killed at random moments.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

#include "tests/services/files_fixture.h"

namespace {

using namespace files_test;

std::vector<uint8_t> Bytes(const std::string& Text) {
    return std::vector<uint8_t>(Text.begin(), Text.end());
}

// A few bytes, and more than one read's buffer ending in part of a hashed group.
class FilesStampTest : public FilesTest, public testing::WithParamInterface<size_t> {};

TEST_P(FilesStampTest, AStampTellsWhetherTheFileIsStillTheOneRead) {
    const std::string Path = Root + "/Levels/Level1.zlv";
    std::string Old(GetParam(), 'o');
    Old[GetParam() / 2] = 'l';
    std::string New = Old;
    New[GetParam() / 2] = 'n';
    const struct {
        const char* Name;
        std::function<void()> Change; // what another writer does after the read; nothing when empty
        bool Unchanged;
    } Cases[] = {
        {"nothing", [] {}, true},
        {"same size and time, other bytes",
         [&] {
             struct stat St;
             stat(Path.c_str(), &St);
             Write("Levels/Level1.zlv", New);
             const timespec Times[2] = {St.st_atim, St.st_mtim};
             utimensat(AT_FDCWD, Path.c_str(), Times, 0);
         },
         false},
        {"same bytes, touched",
         [&] {
             const timespec Times[2] = {{0, UTIME_OMIT}, {1, 1}};
             utimensat(AT_FDCWD, Path.c_str(), Times, 0);
         },
         false},
        {"grown", [&] { Write("Levels/Level1.zlv", Old + "er"); }, false},
        {"removed", [&] { fs::remove(Path); }, false},
        {"replaced by a FIFO",
         [&] {
             fs::remove(Path);
             mkfifo(Path.c_str(), 0644);
         },
         false},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        fs::remove(Path);
        Write("Levels/Level1.zlv", Old);
        std::vector<uint8_t> Data;
        TFileStamp Stamp;
        std::string Error;
        ASSERT_TRUE(ReadFile(Path, kMaxRecordFileBytes, Data, Stamp, Error)) << Error;
        EXPECT_EQ(Stamp.Size, Old.size());
        EXPECT_EQ(Stamp.Hash, HashWords(Data.data(), Data.size()));
        C.Change();
        EXPECT_EQ(FileUnchanged(Path, Stamp), C.Unchanged);
    }
    EXPECT_FALSE(FileUnchanged(Path, TFileStamp{})); // nothing read: nothing to compare with
}

INSTANTIATE_TEST_SUITE_P(Sizes, FilesStampTest, testing::Values(3, 200003));

TEST_F(FilesTest, ASaveStampsWhatItWroteAndAFailedOneKeepsTheStamp) {
    const std::string Path = Root + "/Levels/Level1.zlv";
    fs::create_hard_link(Path, Root + "/Audio/Link.zlv");
    for (const std::string& Name : {Path, Root + "/Levels/Single.zlv"}) {
        SCOPED_TRACE(Name);
        TFileStamp Stamp;
        std::string Error;
        ASSERT_TRUE(WriteFileAtomic(Name, Bytes("written"), Stamp, Error)) << Error;
        EXPECT_TRUE(FileUnchanged(Name, Stamp));
        const TFileStamp Kept = Stamp;
        fs::permissions(Name, fs::perms(0444));
        EXPECT_FALSE(WriteFileAtomic(Name, Bytes("again"), Stamp, Error));
        EXPECT_EQ(Stamp.Hash, Kept.Hash);
        EXPECT_TRUE(FileUnchanged(Name, Stamp));
    }
}

// A hard-linked file is written in place; when that write fails half-way (a
// full disk), its old contents come back and the links stay one file.
TEST_F(FilesTest, AFailedInPlaceWritePutsTheOldContentsBack) {
    const std::string Path = Root + "/Levels/Level1.zlv";
    const std::string Old(300, 'o');
    Write("Levels/Level1.zlv", Old);
    fs::create_hard_link(Path, Root + "/Audio/Link.zlv");
    std::string Error;
    {
        rlimit Saved;
        getrlimit(RLIMIT_FSIZE, &Saved);
        const auto Handler = signal(SIGXFSZ, SIG_IGN);
        const rlimit Limit{1000, Saved.rlim_max}; // room for the copy aside, not for the new contents
        setrlimit(RLIMIT_FSIZE, &Limit);
        EXPECT_FALSE(WriteFileAtomic(Path, std::vector<uint8_t>(4000, 'n'), Error));
        setrlimit(RLIMIT_FSIZE, &Saved);
        signal(SIGXFSZ, Handler);
    }
    EXPECT_EQ(Error, "Cannot write \"" + Path + "\": File too large");
    EXPECT_EQ(Read("Levels/Level1.zlv"), Old);
    EXPECT_TRUE(fs::equivalent(Path, Root + "/Audio/Link.zlv"));
    EXPECT_EQ(EntryCount("Levels"), 1u); // the copy aside is gone
}

// A save killed while it rewrites a hard-linked file in place (here by the
// file size limit, at a known byte) leaves the file torn and its old contents
// aside; the next start puts them back.
TEST_F(FilesTest, AKilledInPlaceWriteIsPutBackAtTheNextStart) {
    const std::string Path = Root + "/Levels/Level1.zlv";
    const std::string Old(300, 'o');
    Write("Levels/Level1.zlv", Old);
    fs::create_hard_link(Path, Root + "/Audio/Link.zlv");
    const pid_t Child = fork();
    ASSERT_GE(Child, 0);
    if (Child == 0) {
        const rlimit NoCore{0, 0}, Limit{1000, RLIM_INFINITY};
        setrlimit(RLIMIT_CORE, &NoCore);
        setrlimit(RLIMIT_FSIZE, &Limit); // SIGXFSZ ends the process at byte 1000
        std::string Error;
        WriteFileAtomic(Path, std::vector<uint8_t>(4000, 'n'), Error);
        _exit(0);
    }
    int Status = 0;
    waitpid(Child, &Status, 0);
    ASSERT_TRUE(WIFSIGNALED(Status) && WTERMSIG(Status) == SIGXFSZ);
    EXPECT_EQ(Read("Levels/Level1.zlv"), std::string(1000, 'n')); // torn
    EXPECT_EQ(EntryCount("Levels"), 2u);                          // and the copy aside

    RemoveStaleTempFiles(Root + "/Levels");
    EXPECT_EQ(Read("Levels/Level1.zlv"), Old);
    EXPECT_TRUE(fs::equivalent(Path, Root + "/Audio/Link.zlv"));
    EXPECT_EQ(EntryCount("Levels"), 1u);
}

// Only this program's temporary files are removed, and only those no running
// save holds.
TEST_F(FilesTest, TheCleanUpRemovesStaleTemporaryFilesOnly) {
    const char* Stale[] = {".orv-new-abcdefgh", ".orv-old-0a1b2c3d"};
    const char* Others[] = {".orv-new-abc", ".orv-new-ABCDEFGH", ".orv-new-abcdefgh1", "x.orv-new-abcdefgh",
                            ".orv-new-live0000"};
    for (const char* Name : Stale)
        Write(std::string("Levels/") + Name, "partial");
    for (const char* Name : Others)
        Write(std::string("Levels/") + Name, "keep");
    fs::create_directory(Root + "/Levels/.orv-new-folder00");
    fs::create_symlink("Level1.zlv", Root + "/Levels/.orv-new-link0000");
    // A save of a second instance in progress: it holds its file locked.
    const int Live = open((Root + "/Levels/.orv-new-live0000").c_str(), O_RDONLY);
    ASSERT_EQ(flock(Live, LOCK_EX), 0);

    RemoveStaleTempFiles(Root + "\\levels");
    for (const char* Name : Stale)
        EXPECT_FALSE(fs::exists(Root + "/Levels/" + Name)) << Name;
    for (const char* Name : Others)
        EXPECT_EQ(Read(std::string("Levels/") + Name), "keep") << Name;
    EXPECT_TRUE(fs::is_directory(Root + "/Levels/.orv-new-folder00"));
    EXPECT_TRUE(fs::is_symlink(Root + "/Levels/.orv-new-link0000"));
    EXPECT_EQ(Read("Levels/Level1.zlv"), "old");

    close(Live); // the save ended without its rename: the file is stale now
    RemoveStaleTempFiles(Root + "\\levels");
    EXPECT_FALSE(fs::exists(Root + "/Levels/.orv-new-live0000"));
}

// Saves killed at moments spread over the save: afterwards, and once the
// next start has cleaned up, each file holds one whole version, its hard
// links are still one file, and no temporary file is left.
TEST_F(FilesTest, SavesKilledAtAnyMomentLeaveWholeFiles) {
    const std::string Plain = Root + "/Levels/Plain.zlv", Linked = Root + "/Levels/Linked.zlv";
    constexpr size_t kSize = 1 << 20; // bytes: a save takes long enough to be cut
    const std::vector<uint8_t> A(kSize, 'a'), B(kSize, 'b');
    std::string Error;
    ASSERT_TRUE(WriteFileAtomic(Plain, A, Error) && WriteFileAtomic(Linked, A, Error)) << Error;
    fs::create_hard_link(Linked, Root + "/Audio/Linked.zlv");
    constexpr int kKills = 20;
    for (int Kill = 0; Kill < kKills; ++Kill) {
        const pid_t Child = fork();
        ASSERT_GE(Child, 0);
        if (Child == 0) {
            for (int I = 0;; ++I) {
                std::string Ignored;
                WriteFileAtomic((I + Kill) % 4 < 2 ? Plain : Linked, I % 2 ? A : B, Ignored);
            }
        }
        usleep(static_cast<useconds_t>(1000 + Kill * 397 % 9000)); // 1 to 10 ms into the run
        kill(Child, SIGKILL);
        waitpid(Child, nullptr, 0);
        RemoveStaleTempFiles(Root + "/Levels");
        for (const std::string& Path : {Plain, Linked}) {
            const std::string Text = Read(fs::path(Path).lexically_relative(Root).string());
            ASSERT_EQ(Text.size(), kSize) << Path << " after kill " << Kill;
            ASSERT_TRUE(Text == std::string(kSize, 'a') || Text == std::string(kSize, 'b'))
                << Path << " torn after kill " << Kill;
        }
        ASSERT_TRUE(fs::equivalent(Linked, Root + "/Audio/Linked.zlv"));
        ASSERT_EQ(EntryCount("Levels"), 3u); // Level1, Plain, Linked
    }
}

} // namespace
