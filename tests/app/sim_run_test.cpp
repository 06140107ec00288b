// orv-sim as a whole: determinism, the command line and its trace file,
// refused scripts, and a level list that is missing or empty.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <fstream>
#include <sstream>

#include "tests/app/sim_fixture.h"

namespace {

using namespace simtest;

// Menu, a new game, running and jumping, the developer overlay, a switch away
// and back: the same script twice gives the same bytes.
TEST(OrvSim, SameScriptSameTrace) {
    const char* Script = "2 key down 40\n3 key up 40\n4 key down 38\n5 key up 38\n6 key down 13\n7 key up 13\n"
                         "8 key down 48\n10 key down 39\n30 key down 32\n34 key up 32\n60 focus lost\n"
                         "70 focus back\n90 key up 39\n";
    TDataDir Dir;
    const TRun A = RunGame(Dir, {.Script = Script, .Passes = 120});
    const TRun B = RunGame(Dir, {.Script = Script, .Passes = 120});
    ASSERT_EQ(A.Result.TraceLines.size(), 120u);
    EXPECT_EQ(A.Result.TraceLines, B.Result.TraceLines);
}

TEST(OrvSim, ScriptRefusedWithItsLineBeforeAnythingRuns) {
    TSimOptions O;
    O.Session.DataDir = "/nonexistent"; // never entered
    O.Passes = 10;
    O.InputScript = "0 key down 13\n\n3 key sideways 13\n";
    const TSessionResult R = RunSession(SimSession(O));
    EXPECT_EQ(R.ExitCode, 2);
    EXPECT_TRUE(R.TraceLines.empty());
    EXPECT_NE(R.Error.find("line 3"), std::string::npos) << R.Error;
}

// A script file that is not a regular file is refused before anything runs:
// a FIFO is not waited on, a folder is not played as an empty script.
TEST(OrvSim, ScriptFileThatIsNotARegularFileRefused) {
    TDataDir Dir;
    const fs::path Fifo = Dir.Root / "script.fifo";
    ASSERT_EQ(mkfifo(Fifo.c_str(), 0600), 0);
    for (const fs::path& Path : {Fifo, Dir.Root}) {
        TSimOptions O;
        O.Session.DataDir = Dir.Root.string();
        O.Passes = 10;
        O.InputPath = Path.string();
        const TSessionResult R = RunSession(SimSession(O));
        EXPECT_NE(R.ExitCode, 0) << Path;
        EXPECT_TRUE(R.TraceLines.empty()) << Path;
        EXPECT_NE(R.Error.find("not a regular file"), std::string::npos) << R.Error;
    }
}

std::string Slurp(const fs::path& Path) {
    std::ifstream F(Path, std::ios::binary);
    std::ostringstream S;
    S << F.rdbuf();
    return S.str();
}

int RunProgram(const std::string& Command) {
    const int Status = std::system(Command.c_str());
    return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
}

TEST(OrvSimCli, WritesOneTraceLinePerPassAndFrames) {
    TDataDir Dir;
    const fs::path Out = Dir.Root / "out";
    fs::create_directory(Out);
    const std::string Sim = std::string(ORV_BINARY_DIR) + "/orv-sim";
    const std::string Cmd = Sim + " --data " + (fs::path(ORV_SOURCE_DIR) / "data").string() + " --passes 200 --trace " +
                            (Out / "t.jsonl").string() + " --frames " + (Out / "frames").string() + " --frame-at 0,199";
    ASSERT_EQ(RunProgram(Cmd), 0);
    const std::string Trace = Slurp(Out / "t.jsonl");
    EXPECT_EQ(std::count(Trace.begin(), Trace.end(), '\n'), 200);
    EXPECT_TRUE(Trace.starts_with("{\"pass\":0,\"tick\":3000,\"mode\":4,\"step\":false,\"player\":{"));
    EXPECT_TRUE(fs::exists(Out / "frames" / "frame-0.png"));
    EXPECT_TRUE(fs::exists(Out / "frames" / "frame-199.png"));
    // The same again gives the same bytes.
    ASSERT_EQ(RunProgram(Cmd), 0);
    EXPECT_EQ(Slurp(Out / "t.jsonl"), Trace);
}

// With a sink the lines leave as each pass ends, and none are kept.
TEST(OrvSim, TraceSinkTakesEachLineAsItsPassEnds) {
    TDataDir Dir;
    std::vector<std::string> Sunk;
    std::vector<size_t> SunkAtPassEnd;
    TSimOptions O;
    O.Session.DataDir = Dir.Root.string();
    O.Passes = 50;
    O.Session.TraceSink = [&](const std::string& Line) {
        Sunk.push_back(Line);
        return true;
    };
    O.Session.OnPass = [&](TfOrv&) { SunkAtPassEnd.push_back(Sunk.size()); };
    const TSessionResult R = RunSession(SimSession(O));
    EXPECT_EQ(R.ExitCode, 0);
    EXPECT_TRUE(R.TraceLines.empty());
    ASSERT_EQ(Sunk.size(), 50u);
    for (size_t Pass = 0; Pass < SunkAtPassEnd.size(); ++Pass)
        ASSERT_EQ(SunkAtPassEnd[Pass], Pass + 1);
    EXPECT_TRUE(Sunk[49].starts_with("{\"pass\":49,"));

    O.Session.TraceSink = [](const std::string&) { return false; }; // a full disk
    const TSessionResult Failed = RunSession(SimSession(O));
    EXPECT_EQ(Failed.ExitCode, 1);
    EXPECT_NE(Failed.Error.find("cannot write the trace at pass 0"), std::string::npos) << Failed.Error;
}

// A run killed in the middle leaves its trace whole up to the last pass it
// finished: orv-sim writes and flushes each line as its pass ends.
TEST(OrvSimCli, AKilledRunLeavesItsTraceSoFar) {
    TDataDir Dir;
    const fs::path Trace = Dir.Root / "t.jsonl";
    const std::string Sim = std::string(ORV_BINARY_DIR) + "/orv-sim";
    const std::string Data = (fs::path(ORV_SOURCE_DIR) / "data").string();
    const pid_t Child = fork();
    ASSERT_GE(Child, 0);
    if (Child == 0) {
        execl(Sim.c_str(), Sim.c_str(), "--data", Data.c_str(), "--passes", "2000000000", "--trace", Trace.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    // Waits for some passes' lines (the run itself would take days).
    size_t Lines = 0;
    for (int Try = 0; Try < 6000 && Lines < 20; ++Try) {
        const std::string Text = Slurp(Trace);
        Lines = static_cast<size_t>(std::count(Text.begin(), Text.end(), '\n'));
        usleep(10000);
    }
    kill(Child, SIGKILL);
    int Status = 0;
    waitpid(Child, &Status, 0);
    ASSERT_GE(Lines, 20u) << "no trace came while the run went on";
    std::istringstream In(Slurp(Trace));
    std::string Line;
    for (int Pass = 0; Pass < 20 && std::getline(In, Line); ++Pass)
        EXPECT_TRUE(Line.starts_with("{\"pass\":" + std::to_string(Pass) + ",") && Line.ends_with("}")) << Line;
}

TEST(OrvSimCli, RefusesBadArguments) {
    const std::string Sim = std::string(ORV_BINARY_DIR) + "/orv-sim";
    TDataDir Dir;
    Dir.Write("bad.txt", "1 key down\n");
    const struct {
        const char* Name;
        std::string Args;
        int Code;
    } Cases[] = {
        {"help", "--help", 0},
        {"no passes", "--data .", 2},
        {"passes not a number", "--data . --passes ten", 2},
        {"unknown option", "--data . --passes 3 --fast", 2},
        {"frames without passes to write", "--data . --passes 3 --frames x", 2},
        {"malformed script", "--data . --passes 3 --input " + (Dir.Root / "bad.txt").string(), 2},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        EXPECT_EQ(RunProgram(Sim + " " + C.Args + " >/dev/null 2>&1"), C.Code);
    }
}

TEST(OrvSimCli, ParsesEveryOption) {
    const TSimCommand C = ParseSimArgs({"--data", "d", "--editor", "--passes", "5", "--pass-ms=20", "--start-tick",
                                        "4294967000", "--seed=9", "--input", "in", "--trace=t", "--settings", "s",
                                        "--record=r", "--frames", "f", "--frame-at", "0,3,4"});
    ASSERT_EQ(C.Kind, TSimCommand::Run) << C.Error;
    EXPECT_EQ(C.Options.Session.DataDir, "d");
    EXPECT_TRUE(C.Options.Session.Editor);
    EXPECT_EQ(C.Options.Passes, 5);
    EXPECT_EQ(C.Options.PassMs, 20u);
    EXPECT_EQ(C.Options.StartTick, 4294967000u);
    EXPECT_EQ(C.Options.Seed, 9u);
    EXPECT_EQ(C.Options.InputPath, "in");
    EXPECT_EQ(C.Options.Session.TracePath, "t");
    EXPECT_EQ(C.Options.Session.SettingsPath, "s");
    EXPECT_EQ(C.Options.Session.RecordPath, "r");
    EXPECT_EQ(C.Options.FramesDir, "f");
    EXPECT_EQ(C.Options.FrameAt, (std::vector<int>{0, 3, 4}));
    EXPECT_EQ(ParseSimArgs({"--data", "d", "--passes", "5", "--frame-at", "1,,2"}).Kind, TSimCommand::Invalid);
    // Without --data the folder is left to be chosen as orv chooses it.
    const TSimCommand NoData = ParseSimArgs({"--passes", "5"});
    EXPECT_EQ(NoData.Kind, TSimCommand::Run) << NoData.Error;
    EXPECT_EQ(NoData.Options.Session.DataDir, "");
    EXPECT_EQ(ParseSimArgs({"--replay", "x", "--record", "y"}).Kind, TSimCommand::Invalid);
}

TEST(OrvSimCli, HelpListsExactlyTheOptionTable) {
    EXPECT_EQ(HelpRows(SimHelpText(), "  "), TableNames(SimOptionTable()));
}

// A missing or empty level list: one message box, the program ends cleanly
// without loading a level; a missing one is left behind empty.
TEST(LevelList, MissingOrEmptyEndsTheProgramWithOneMessage) {
    const std::string Box =
        "{\"kind\":\"msgbox\",\"detail\":{\"caption\":\"Corrupt File\",\"text\":\"File \\\"Levels\\\\Levels.Cfg\\\" is "
        "Corrupt\"}}";
    const struct {
        const char* Name;
        std::function<void(TDataDir&)> Prepare;
        bool ListAfter;
    } Cases[] = {
        {"missing", [](TDataDir& D) { fs::remove(D.Root / "Levels" / "Levels.Cfg"); }, true},
        {"empty", [](TDataDir& D) { D.Write("Levels/Levels.Cfg", ""); }, true},
        {"only an end-of-file mark", [](TDataDir& D) { D.Write("Levels/Levels.Cfg", "\x1a\r\n"); }, true},
        {"no Levels directory", [](TDataDir& D) { fs::remove_all(D.Root / "Levels"); }, false},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Name);
        TDataDir Dir;
        C.Prepare(Dir);
        for (bool Editor : {false, true}) {
            const TRun R = RunGame(Dir, {.Script = "", .Passes = 10, .Editor = Editor});
            EXPECT_EQ(R.Result.ExitCode, 0);
            ASSERT_EQ(R.Result.TraceLines.size(), 1u);
            EXPECT_NE(R.Result.TraceLines[0].find(Box), std::string::npos) << R.Result.TraceLines[0];
            EXPECT_EQ(R.PassesMentioning("\"kind\":\"msgbox\"").size(), 1u);
            EXPECT_TRUE(R.PassesMentioning("\"kind\":\"file\"").empty()); // no level loaded
        }
        EXPECT_EQ(fs::exists(Dir.Root / "Levels" / "Levels.Cfg"), C.ListAfter);
    }
}

// A list of one group is enough to play.
TEST(LevelList, OneGroupWithoutLineEndsPlays) {
    TDataDir Dir;
    Dir.Write("Levels/Levels.Cfg", "Level1.zlv\n0\nLevel1.mp3\n120");
    const TRun R = RunGame(Dir, {.Script = "0 key down 13", .Passes = 3});
    ASSERT_EQ(R.Passes.size(), 3u);
    EXPECT_EQ(R.Passes[1].Hud, "Score: 0 Spirits: 0 Time: 120");
}

} // namespace
