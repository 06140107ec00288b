// Damaged data files through the whole game under orv-sim: each is refused as
// an unreadable file would be, with a message naming it, and nothing blocks,
// aborts or replaces the file.
#include <sys/stat.h>

#include "tests/app/sim_fixture.h"

namespace {

using namespace simtest;

TEST(DamagedFiles, AreRefusedLikeUnreadableOnesWithoutBlocking) {
    const std::string Corrupt = "File \\\"Levels\\\\Levels.Cfg\\\" is Corrupt";
    const struct {
        const char* Name;
        std::string File; // relative to the data folder
        std::function<void(const fs::path& Path)> Make;
        std::string Box;  // the message box's text as the trace quotes it; "" when none
    } Cases[] = {
        {"level is a FIFO", "Levels/Bad.zlv", [](const fs::path& P) { mkfifo(P.c_str(), 0644); },
         "Cannot read \\\"Levels\\\\Bad.zlv\\\": it is a FIFO, not a regular file"},
        {"level links to /dev/zero", "Levels/Bad.zlv", [](const fs::path& P) { fs::create_symlink("/dev/zero", P); },
         "Cannot read \\\"Levels\\\\Bad.zlv\\\": it is a device, not a regular file"},
        {"level is a sparse 3 GB file", "Levels/Bad.zlv",
         [](const fs::path& P) {
             std::ofstream{P};
             fs::resize_file(P, 3ull << 30);
         },
         "Cannot read \\\"Levels\\\\Bad.zlv\\\": it is 3 GiB (3221225472 bytes), more than the 64 MiB allowed"},
        {"level list is a FIFO", "Levels/Levels.Cfg",
         [](const fs::path& P) {
             fs::remove(P);
             mkfifo(P.c_str(), 0644);
         },
         Corrupt},
        {"level list above its limit", "Levels/Levels.Cfg",
         [](const fs::path& P) {
             std::ofstream F(P, std::ios::app);
             F << std::string(kMaxLevelListBytes, '\n');
         },
         Corrupt},
        {"catalogue is a FIFO", "Levels/Patterns.dat",
         [](const fs::path& P) {
             fs::remove(P);
             mkfifo(P.c_str(), 0644);
         },
         ""},
        {"title music is a FIFO", "Audio/Intro.mp3",
         [](const fs::path& P) {
             const fs::path Audio = P.parent_path();
             fs::remove(Audio); // the shared music folder's link
             fs::create_directory(Audio);
             mkfifo(P.c_str(), 0644);
         },
         ""},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        TDataDir Dir;
        Dir.WriteList("Bad.zlv", 300);
        if (!C.File.starts_with("Levels/Bad"))
            Dir.WriteList("Level1.zlv", 300);
        const fs::path Path = Dir.Root / C.File;
        C.Make(Path);
        const fs::file_type Type = fs::symlink_status(Path).type();

        const TRun R = RunGame(Dir, {.Script = "1 key down 13\n2 key up 13", .Passes = 5});
        EXPECT_EQ(R.Result.ExitCode, 0);
        const std::vector<int> Boxes = R.PassesMentioning("\"kind\":\"msgbox\"");
        if (C.Box.empty()) {
            EXPECT_TRUE(Boxes.empty());
            EXPECT_EQ(R.Passes.size(), 5u);
        } else {
            ASSERT_FALSE(Boxes.empty());
            EXPECT_NE(R.Passes[Boxes[0]].Line.find(C.Box), std::string::npos) << R.Passes[Boxes[0]].Line;
        }
        if (C.File.starts_with("Audio")) {
            EXPECT_TRUE(R.PassesMentioning("\"kind\":\"music\"").empty());
        }
        EXPECT_EQ(fs::symlink_status(Path).type(), Type); // neither replaced nor created through
    }
}

} // namespace
