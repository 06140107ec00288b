// A session recorded pass by pass replays the same way: the golden scripts
// run with a recording, then replayed from it on a fresh copy of the data,
// give the same trace and the same saved files; recording changes nothing;
// a recording cut by a kill replays up to its last whole pass.
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "tests/app/sim_fixture.h"

namespace {

using namespace simtest;

// A golden script and its options, read from its "# options:" line.
TSimOptions GoldenRun(const std::string& Name, int MaxPasses) {
    std::ifstream In(fs::path(ORV_SOURCE_DIR) / "tests" / "golden" / "scripts" / (Name + ".txt"));
    std::stringstream Text;
    Text << In.rdbuf();
    TSimOptions O;
    O.InputScript = Text.str();
    std::istringstream Lines(O.InputScript);
    for (std::string Line; std::getline(Lines, Line);) {
        if (!Line.starts_with("# options:"))
            continue;
        std::istringstream Words(Line.substr(10));
        for (std::string W; Words >> W;) {
            if (W == "--editor")
                O.Session.Editor = true;
            else if (W == "--passes")
                Words >> O.Passes;
            else if (W == "--seed")
                Words >> O.Seed;
        }
    }
    O.Passes = std::min(O.Passes, MaxPasses);
    return O;
}

TRecordingHeader HeaderOf(const TSimOptions& O) {
    return {ORV_VERSION,
            O.Session.Editor,
            O.Session.Settings.FullScreen,
            O.Session.Settings.Scale,
            O.Session.Settings.MusicVolume,
            O.Session.Settings.EffectsVolume,
            O.Session.Settings.Keys};
}

// Every file under the data folder's Levels, with its bytes.
std::map<std::string, std::string> LevelFiles(const TDataDir& Dir) {
    std::map<std::string, std::string> Files;
    for (const fs::directory_entry& E : fs::directory_iterator(Dir.Root / "Levels")) {
        std::ifstream In(E.path(), std::ios::binary);
        std::stringstream Bytes;
        Bytes << In.rdbuf();
        Files[E.path().filename().string()] = Bytes.str();
    }
    return Files;
}

void ExpectSameLines(const std::vector<std::string>& Live, const std::vector<std::string>& Replayed) {
    ASSERT_EQ(Replayed.size(), Live.size());
    for (size_t I = 0; I < Live.size(); ++I)
        ASSERT_EQ(Replayed[I], Live[I]) << "first difference at pass " << I;
}

// A recording's file in the temporary folder, of this process alone: test
// runs of other checkouts may run at the same time.
fs::path RecordingFile(std::string_view Name) {
    return fs::temp_directory_path() / ("orv-replay-" + std::string(Name) + "-" + std::to_string(getpid()) + ".orvrec");
}

struct TRecorded {
    TSessionResult Live;
    std::map<std::string, std::string> Files;
    fs::path File;
};

// Runs O on a fresh copy of the data, recording into File.
TRecorded RunRecorded(TSimOptions O, const fs::path& File) {
    TDataDir Dir;
    O.Session.DataDir = Dir.Root.string();
    std::string Error;
    EXPECT_TRUE(RecordStart(File.string(), HeaderOf(O), Error)) << Error;
    TRecorded R{RunSession(SimSession(O)), {}, File};
    RecordStop();
    R.Files = LevelFiles(Dir);
    return R;
}

struct TReplayed {
    TSessionResult Result;
    std::map<std::string, std::string> Files;
};

TReplayed Replay(const fs::path& File) {
    auto Recording = std::make_shared<TRecording>();
    std::string Error;
    EXPECT_TRUE(ReadRecording(File.string(), ORV_VERSION, *Recording, Error)) << Error;
    TDataDir Dir;
    TSimOptions O;
    O.Session.DataDir = Dir.Root.string();
    O.Session.Replay = Recording;
    TReplayed R{RunSession(SimSession(O)), LevelFiles(Dir)};
    return R;
}

class RecordThenReplay : public testing::TestWithParam<const char*> {};

TEST_P(RecordThenReplay, GivesTheLiveTraceAndFiles) {
    const TSimOptions O = GoldenRun(GetParam(), 1200); // Level 1 is cut short: the first 20 s of play
    const fs::path File = RecordingFile(GetParam());
    fs::remove(File);
    const TRecorded Live = RunRecorded(O, File);
    ASSERT_EQ(Live.Live.ExitCode, 0) << Live.Live.Error;

    // Recording only looks: the same run without it gives the same trace.
    TDataDir Plain;
    TSimOptions P = O;
    P.Session.DataDir = Plain.Root.string();
    ExpectSameLines(RunSession(SimSession(P)).TraceLines, Live.Live.TraceLines);

    const TReplayed Again = Replay(File);
    EXPECT_EQ(Again.Result.ExitCode, 0) << Again.Result.Error;
    ExpectSameLines(Live.Live.TraceLines, Again.Result.TraceLines);
    for (const auto& [Name, Bytes] : Live.Files)
        EXPECT_TRUE(Again.Files.count(Name) && Again.Files.at(Name) == Bytes) << Name << " differs";
    EXPECT_EQ(Again.Files.size(), Live.Files.size());
    fs::remove(File);
}

INSTANTIATE_TEST_SUITE_P(Golden, RecordThenReplay, testing::Values("menu_lives", "editor", "level1_random"));

// A session that opens the pause menu, changes a volume and rebinds a key
// (the next key pressed is recorded as such) replays byte for byte.
TEST(Replay, ThePauseMenuReplaysAlike) {
    TSimOptions O;
    O.Passes = 120;
    // New game; P; Options, effects 10 -> 9, back; Controls, Jump, J; back, Resume; J jumps.
    const int Keys[] = {80, 40, 13, 40, 37, 8, 40, 13, 40, 40, 13, 74, 8, 38, 38, 13};
    O.InputScript = "0 key down 13\n2 key up 13\n";
    for (size_t I = 0; I < std::size(Keys); ++I)
        O.InputScript += std::to_string(30 + 2 * I) + " key down " + std::to_string(Keys[I]) + "\n" +
                         std::to_string(31 + 2 * I) + " key up " + std::to_string(Keys[I]) + "\n";
    O.InputScript += "80 key down 74\n";
    const fs::path File = fs::temp_directory_path() / "orv-replay-pause-menu.orvrec";
    fs::remove(File);
    const TRecorded Live = RunRecorded(O, File);
    ASSERT_EQ(Live.Live.ExitCode, 0) << Live.Live.Error;
    ASSERT_NE(Live.Live.TraceLines[52].find("Jump: J /"), std::string::npos) << Live.Live.TraceLines[52];
    const TReplayed Again = Replay(File);
    EXPECT_EQ(Again.Result.ExitCode, 0) << Again.Result.Error;
    ExpectSameLines(Live.Live.TraceLines, Again.Result.TraceLines);
    fs::remove(File);
}

// A recording made before the physical presses were recorded pauses and goes
// on as it did: its game keys' presses stand in for them.
TEST(Replay, ARecordingWithoutPressesStillPausesAndGoesOn) {
    TSimOptions O;
    O.Passes = 90;
    O.InputScript = "0 key down 13\n2 key up 13\n30 key down 80\n31 key up 80\n50 key down 80\n51 key up 80\n";
    const fs::path File = fs::temp_directory_path() / "orv-replay-no-presses.orvrec";
    fs::remove(File);
    const TRecorded Live = RunRecorded(O, File);
    ASSERT_EQ(Live.Live.ExitCode, 0) << Live.Live.Error;
    auto Recording = std::make_shared<TRecording>();
    std::string Error;
    ASSERT_TRUE(ReadRecording(File.string(), ORV_VERSION, *Recording, Error)) << Error;
    ASSERT_TRUE(Recording->Header.Presses);
    Recording->Header.Presses = false;
    const auto IsPresses = [](const TPumpEvent& E) { return E.Kind == TPumpEventKind::Presses; };
    for (TPassRecord& P : Recording->Passes) {
        P.Early -= static_cast<uint32_t>(std::count_if(P.Events.begin(), P.Events.begin() + P.Early, IsPresses));
        std::erase_if(P.Events, IsPresses);
    }
    TDataDir Dir;
    TSimOptions R;
    R.Session.DataDir = Dir.Root.string();
    R.Session.Replay = Recording;
    const TSessionResult Again = RunSession(SimSession(R));
    EXPECT_EQ(Again.ExitCode, 0) << Again.Error;
    ExpectSameLines(Live.Live.TraceLines, Again.TraceLines);
    fs::remove(File);
}

TEST(Replay, ARecordingCutByAKillReplaysItsWholePasses) {
    const TSimOptions O = GoldenRun("menu_lives", 700);
    const fs::path File = RecordingFile("cut");
    fs::remove(File);
    const TRecorded Live = RunRecorded(O, File);
    fs::resize_file(File, fs::file_size(File) * 2 / 3 + 1);

    const TReplayed Cut = Replay(File);
    EXPECT_EQ(Cut.Result.ExitCode, 0) << Cut.Result.Error;
    ASSERT_GT(Cut.Result.TraceLines.size(), 100u);
    ASSERT_LT(Cut.Result.TraceLines.size(), Live.Live.TraceLines.size());
    const std::vector<std::string> Start(
        Live.Live.TraceLines.begin(), Live.Live.TraceLines.begin() + static_cast<long>(Cut.Result.TraceLines.size()));
    ExpectSameLines(Start, Cut.Result.TraceLines);
    fs::remove(File);
}

// On other data the program reads the clock another number of times: the
// replay says where it went another way, and fails.
TEST(Replay, OnOtherDataSaysWhereItWentAnotherWay) {
    const TSimOptions O = GoldenRun("menu_lives", 700);
    const fs::path File = RecordingFile("other");
    fs::remove(File);
    RunRecorded(O, File);
    auto Recording = std::make_shared<TRecording>();
    std::string Error;
    ASSERT_TRUE(ReadRecording(File.string(), ORV_VERSION, *Recording, Error)) << Error;
    TDataDir Dir;
    Dir.WriteList("Missing.zlv", 300); // no such level: the game stays on the menu
    TSimOptions R;
    R.Session.DataDir = Dir.Root.string();
    R.Session.Replay = Recording;
    const TSessionResult Other = RunSession(SimSession(R));
    EXPECT_EQ(Other.ExitCode, 1);
    EXPECT_NE(Other.Error.find("went another way"), std::string::npos) << Other.Error;
    fs::remove(File);
}

} // namespace
