// Damaged and unusual files through the reader and the writer: each is either
// refused with a clear message and left as it was, or read and saved as the
// user would expect, and nothing else in the tree changes.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <functional>

#include "tests/services/files_fixture.h"

namespace {

using namespace files_test;

// One row of the table below. Make builds the file, then the loop reads it and saves over it,
// comparing both results with the row. An empty error string means that step must succeed, so a
// row can expect a refused read and still a good save.
struct TDamagedFile {
    const char* Name;
    std::function<void(const std::string& Root)> Make; // makes the file Path under Root
    std::string Path;                                  // relative to Root
    std::string ReadError;                             // "" when it reads; %s stands for the path
    // Only the end of the message: the test puts "Cannot write", the quoted path and a colon
    // before it, while ReadError is the whole text.
    std::string WriteError;                            // "" when it saves
    // Relative to Root, like the keys of Snapshot, so that the set can be compared directly with
    // what Changed returns.
    std::set<std::string> Saved;                       // the paths a save changes
};

// Fills in the first "%s" only. A message without one comes back unchanged, so the empty string of
// a successful read stays empty.
std::string WithPath(std::string Message, const std::string& Path) {
    const size_t At = Message.find("%s");
    return At == std::string::npos ? Message : Message.replace(At, 2, Path);
}

// The mode is set once the temporary stream has closed the file, so even 000 or 0444 does not stop
// the text from being written. Setting it explicitly also makes the bits independent of the umask.
void Make(const std::string& Path, const std::string& Text, fs::perms Mode = fs::perms(0644)) {
    std::ofstream(Path, std::ios::binary) << Text;
    fs::permissions(Path, Mode);
}

// All rows share one tree and run in order, and what a row makes stays there for the later ones.
// File names must therefore differ between rows, and each row is compared with a snapshot taken
// after its own Make.
TEST_F(FilesTest, DamagedFilesAreRefusedAndOthersReadAndSaved) {
    // 251 bytes and the 4 of ".zlv" make 255, the longest name common Linux file systems take. A
    // save that made its temporary name by adding to this one would fail.
    const std::string Long(251, 'x');
    const TDamagedFile Cases[] = {
        {"FIFO",
         [](const std::string& R) { mkfifo((R + "/Levels/Fifo.zlv").c_str(), 0644); },
         "Levels/Fifo.zlv",
         "Cannot read \"%s\": it is a FIFO, not a regular file",
         "it is not a regular file",
         {}},
        {"link to /dev/zero",
         [](const std::string& R) { fs::create_symlink("/dev/zero", R + "/Levels/Zero.zlv"); },
         "Levels/Zero.zlv",
         "Cannot read \"%s\": it is a device, not a regular file",
         "it is not a regular file",
         {}},
        {"sparse 3 GB file",
         [](const std::string& R) {
             // Growing an empty file leaves a hole, so the 3221225472 bytes need no such room on a
             // file system with sparse files. The read is refused for the size, yet the save,
             // which brings its own contents, must work.
             Make(R + "/Levels/Huge.zlv", "");
             fs::resize_file(R + "/Levels/Huge.zlv", 3ull << 30);
         },
         "Levels/Huge.zlv",
         "Cannot read \"%s\": it is 3 GiB (3221225472 bytes), more than the 256 MiB allowed",
         "",
         {"Levels/Huge.zlv"}},
        {"unreadable (000)",
         [](const std::string& R) { Make(R + "/Levels/Secret.zlv", "old", fs::perms::none); },
         "Levels/Secret.zlv",
         "Cannot open \"%s\": Permission denied",
         "the file is read-only",
         {}},
        {"directory",
         [](const std::string& R) { fs::create_directory(R + "/Levels/Dir.zlv"); },
         "Levels/Dir.zlv",
         "Cannot read \"%s\": it is a folder, not a regular file",
         "Is a directory",
         {}},
        {"missing folder",
         [](const std::string&) {},
         "Missing/Level1.zlv",
         "Cannot open \"%s\": No such file or directory",
         "No such file or directory",
         {}},
        {"read-only (0444)",
         [](const std::string& R) { Make(R + "/Levels/ReadOnly.zlv", "old", fs::perms(0444)); },
         "Levels/ReadOnly.zlv",
         "",
         "the file is read-only",
         {}},
        {"read-only folder",
         [](const std::string& R) {
             // The file has to be there before its folder loses the write bits. Mode 0555 still
             // lets the folder be listed and entered, so the read succeeds and only the save is
             // refused.
             fs::create_directory(R + "/Locked");
             Make(R + "/Locked/Level1.zlv", "old");
             fs::permissions(R + "/Locked", fs::perms(0555));
         },
         "Locked/Level1.zlv",
         "",
         "its folder is not writable",
         {}},
        {"symlinked level",
         [](const std::string& R) {
             fs::create_directories(R + "/Store");
             // 0640 differs from the 0644 of an ordinary new file, so a save that did not carry
             // the old bits over would be caught by the mode check below.
             Make(R + "/Store/Real.zlv", "old", fs::perms(0640));
             fs::create_symlink("../Store/Real.zlv", R + "/Levels/Link.zlv");
         },
         "Levels/Link.zlv",
         "",
         "",
         {"Store/Real.zlv"}},
        {"link to a link",
         [](const std::string& R) {
             fs::create_directories(R + "/Store");
             Make(R + "/Store/Real2.zlv", "old");
             // The first link is relative to its own folder and the second absolute, so one chain
             // covers both kinds of target. Only the file at its end may change.
             fs::create_symlink("../Store/Real2.zlv", R + "/Levels/Mid.zlv");
             fs::create_symlink(R + "/Levels/Mid.zlv", R + "/Levels/Chain.zlv");
         },
         "Levels/Chain.zlv",
         "",
         "",
         {"Store/Real2.zlv"}},
        {"hard-linked level",
         [](const std::string& R) {
             fs::create_directories(R + "/Store");
             // Both names lead to one inode, so a save in place shows up as a change under each of
             // them, which is why Saved lists two paths.
             Make(R + "/Levels/Hard.zlv", "old", fs::perms(0600));
             fs::create_hard_link(R + "/Levels/Hard.zlv", R + "/Store/Hard.zlv");
         },
         "Levels/Hard.zlv",
         "",
         "",
         {"Levels/Hard.zlv", "Store/Hard.zlv"}},
        {"255-byte name",
         [Long](const std::string& R) { Make(R + "/Levels/" + Long + ".zlv", "old"); },
         "Levels/" + Long + ".zlv",
         "",
         "",
         {"Levels/" + Long + ".zlv"}},
    };
    const std::vector<uint8_t> New{'n', 'e', 'w', '!'};
    for (const TDamagedFile& C : Cases) {
        SCOPED_TRACE(C.Name);
        C.Make(Root);
        const std::string Path = Root + "/" + C.Path;
        struct stat Old;
        // stat follows links, so Old describes the file a save should reach, not the link. When it
        // fails, as for the missing folder, Old stays unset and Existed keeps it from being read.
        const bool Existed = stat(Path.c_str(), &Old) == 0;
        const auto Before = Snapshot();

        std::vector<uint8_t> Data;
        TFileStamp Stamp;
        std::string Error;
        EXPECT_EQ(ReadFile(Path, kMaxRecordFileBytes, Data, Stamp, Error), C.ReadError.empty());
        // After a successful read the left side is "" whatever Error holds; after a refused one
        // the whole message must match.
        EXPECT_EQ(C.ReadError.empty() ? "" : Error, WithPath(C.ReadError, Path));
        EXPECT_EQ(Stamp.Read, C.ReadError.empty());
        // The snapshot records no times, so an access time updated by the read does not count as a
        // change.
        EXPECT_EQ(Changed(Before, Snapshot()), std::set<std::string>{});

        // A refused read has left its message here, and a successful save is expected to end with
        // an empty one.
        Error.clear();
        EXPECT_EQ(WriteFileAtomic(Path, New, Error), C.WriteError.empty());
        EXPECT_EQ(Error, C.WriteError.empty() ? "" : "Cannot write \"" + Path + "\": " + C.WriteError);
        EXPECT_EQ(Changed(Before, Snapshot()), C.Saved); // no temporary file left, no link replaced
        // Saved is empty for a refused save, so these checks run only for files that now hold the
        // new contents.
        for (const std::string& Saved : C.Saved) {
            EXPECT_EQ(Read(Saved), "new!");
            struct stat Now;
            ASSERT_EQ(stat((Root + "/" + Saved).c_str(), &Now), 0);
            EXPECT_EQ(Now.st_mode, Existed ? Old.st_mode : Now.st_mode); // the permission bits are kept
        }
    }
    // The links are still links, and the hard links still one file.
    EXPECT_EQ(fs::read_symlink(Root + "/Levels/Link.zlv"), "../Store/Real.zlv");
    EXPECT_EQ(fs::read_symlink(Root + "/Levels/Chain.zlv"), Root + "/Levels/Mid.zlv");
    EXPECT_TRUE(fs::equivalent(Root + "/Levels/Hard.zlv", Root + "/Store/Hard.zlv"));
    // A save that renamed a new file over one of the names would have split them, leaving each
    // with a count of 1.
    EXPECT_EQ(fs::hard_link_count(Root + "/Levels/Hard.zlv"), 2u);
}

TEST_F(FilesTest, ANewFileGetsTheUsualPermissions) {
    // With the mask fixed at 022 the usual 0666 becomes 0644 whatever the environment sets. A file
    // that kept the private 0600 of a typical temporary file would fail.
    const mode_t Mask = umask(022);
    std::string Error;
    ASSERT_TRUE(WriteFileAtomic(Root + "/Levels/New.zlv", std::vector<uint8_t>{'x'}, Error)) << Error;
    umask(Mask);
    EXPECT_EQ(fs::status(Root + "/Levels/New.zlv").permissions(), fs::perms(0644));
}

// A folder deeper than any whole path the system takes: reached by a short
// relative path from inside, it is read and saved as any other.
TEST_F(FilesTest, ADeepFolderIsReadAndSavedByItsRelativePath) {
    const fs::path Saved = fs::current_path();
    const std::string Step(200, 'd');
    constexpr int kDepth = 25;
    // 25 levels of 201 bytes, separators included, come to 5025, beyond the 4096 of PATH_MAX on
    // Linux.
    ASSERT_GT(Root.size() + kDepth * (Step.size() + 1), size_t{PATH_MAX});
    fs::current_path(Root);
    // Each call names a single step of 200 bytes, so no call is given the whole path, which the
    // system would refuse as too long.
    for (int I = 0; I < kDepth; ++I)
        ASSERT_TRUE(mkdir(Step.c_str(), 0755) == 0 && chdir(Step.c_str()) == 0);
    ASSERT_EQ(mkdir("Levels", 0755), 0);

    std::string Error;
    std::vector<uint8_t> Data;
    // The first save creates the file and the second replaces it, both through a folder name in
    // the wrong case.
    EXPECT_TRUE(WriteFileAtomic("levels\\Level1.zlv", std::vector<uint8_t>{'o', 'l', 'd'}, Error)) << Error;
    EXPECT_TRUE(WriteFileAtomic("levels\\Level1.zlv", std::vector<uint8_t>{'n', 'e', 'w'}, Error)) << Error;
    EXPECT_TRUE(ReadFile("LEVELS\\level1.zlv", kMaxRecordFileBytes, Data, Error)) << Error;
    EXPECT_EQ(std::string(Data.begin(), Data.end()), "new");
    // One entry: the second save found the first one's file, and no temporary file is left.
    EXPECT_EQ(std::distance(fs::directory_iterator("Levels"), fs::directory_iterator()), 1);

    // Back up the chain, removing it on the way: no other way reaches it.
    unlink("Levels/Level1.zlv");
    rmdir("Levels");
    // rmdir takes only an empty folder, so each is removed from its parent just after it is left.
    for (int I = 0; I < kDepth; ++I)
        ASSERT_TRUE(chdir("..") == 0 && rmdir(Step.c_str()) == 0);
    fs::current_path(Saved);
}

} // namespace
