// orv-level on damaged files: a clear message and exit code 1, never a hang
// or an abort, and the files it was given left as they were.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace {

namespace fs = std::filesystem;

struct TResult {
    int Code; // exit code; -1 when it did not exit by itself (timeout, signal)
    std::string Stderr;
};

// Runs orv-level in Dir with a time limit, so that a hang fails the test.
TResult RunOrvLevel(const fs::path& Dir, const std::string& Args) {
    const fs::path Err = Dir / "stderr.txt";
    // The shell splits Args into words, so a case can hold several arguments. Standard output is
    // dropped; standard error goes to a file that is read back below.
    const std::string Cmd = "cd '" + Dir.string() + "' && timeout 20 " + ORV_BINARY_DIR + "/orv-level " + Args +
                            " >/dev/null 2>'" + Err.string() + "'";
    const int Status = std::system(Cmd.c_str());
    std::ifstream In(Err);
    std::stringstream S;
    S << In.rdbuf();
    fs::remove(Err);
    // std::system gives a wait status, not an exit code, so it has to be unpacked before it can be
    // compared with 1.
    const int Code = WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
    return {Code == 124 ? -1 : Code, S.str()}; // 124: timeout ended it
}

TEST(OrvLevelFiles, DamagedInputsAreRefusedWithTheirReason) {
    // mkdtemp writes the chosen name over the X's, so this has to be a writable array.
    char Template[] = "/tmp/orv-level-files-XXXXXX";
    ASSERT_NE(mkdtemp(Template), nullptr);
    const fs::path Dir = Template;
    // The cases run in order in one folder and build on each other: the render case has an empty
    // Make and uses the fifo.zlv and zero.dat that the first two cases left.
    const struct {
        const char* Name;
        std::function<void()> Make;
        std::string Args;
        std::string Message;
    } Cases[] = {
        {"FIFO", [&] { mkfifo((Dir / "fifo.zlv").c_str(), 0644); }, "dump fifo.zlv",
         "orv-level: Cannot read \"fifo.zlv\": it is a FIFO, not a regular file\n"},
        {"link to /dev/zero", [&] { fs::create_symlink("/dev/zero", Dir / "zero.dat"); }, "dump zero.dat",
         "orv-level: Cannot read \"zero.dat\": it is a device, not a regular file\n"},
        {"sparse 3 GB level",
         [&] {
             // resize_file needs an existing file. The unnamed stream creates it and closes it at
             // the end of the statement; growing it to 3 << 30 = 3221225472 bytes then leaves a
             // hole that takes almost no disk space.
             std::ofstream{Dir / "huge.zlv"};
             fs::resize_file(Dir / "huge.zlv", 3ull << 30);
         },
         "dump huge.zlv",
         "orv-level: Cannot read \"huge.zlv\": it is 3 GiB (3221225472 bytes), more than the 256 MiB allowed\n"},
        {"level list above its limit",
         [&] {
             // 2 << 20 = 2097152 bytes is over the 1 MiB for a level list, though far below the
             // 256 MiB that the case above shows for a level.
             std::ofstream{Dir / "Levels.Cfg"};
             fs::resize_file(Dir / "Levels.Cfg", 2 << 20);
         },
         "dump Levels.Cfg",
         "orv-level: Cannot read \"Levels.Cfg\": it is 2 MiB (2097152 bytes), more than the 1 MiB allowed\n"},
        {"render a FIFO level", [] {}, "render fifo.zlv out.png --patterns zero.dat",
         "orv-level: Cannot read \"fifo.zlv\": it is a FIFO, not a regular file\n"},
        {"build onto a read-only file",
         [&] {
             std::ofstream(Dir / "in.txt") << "level\n";
             std::ofstream(Dir / "ro.zlv") << "old";
             // The old content is written first, since the mode then takes the write permission
             // away.
             fs::permissions(Dir / "ro.zlv", fs::perms(0444));
         },
         "build in.txt ro.zlv", "orv-level: Cannot write \"ro.zlv\": the file is read-only\n"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        C.Make();
        const TResult R = RunOrvLevel(Dir, C.Args);
        EXPECT_EQ(R.Code, 1);
        // The whole text is compared, so a second message or a missing line end fails as well.
        EXPECT_EQ(R.Stderr, C.Message);
    }
    // The refused build must not have truncated or replaced its target.
    std::ifstream In(Dir / "ro.zlv");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(In), {}), "old");
    fs::remove_all(Dir);
}

} // namespace
