// orv-sim: the game core, headless. See --help.
#include <cstdio>
#include <fstream>
#include <sstream>

#include "services/data_folder.h"
#include "tools/sim/sim.h"

int main(int argc, char** argv) {
    TSimCommand Cmd = ParseSimArgs(std::vector<std::string>(argv + 1, argv + argc));
    if (Cmd.Kind == TSimCommand::Help) {
        std::fputs(SimHelpText(), stdout);
        return 0;
    }
    if (Cmd.Kind == TSimCommand::Invalid) {
        std::fprintf(stderr, "orv-sim: %s (see orv-sim --help)\n", Cmd.Error.c_str());
        return 2;
    }
    // Without --data, the folder is chosen as orv chooses it.
    const TDataFolder Folder = ChooseDataFolder(DataFolderInputsOfProcess(Cmd.Options.DataDir));
    if (!Folder.Error.empty()) {
        std::fprintf(stderr, "orv-sim: %s\n", Folder.Error.c_str());
        return 2;
    }
    Cmd.Options.DataDir = Folder.Dir;
    if (!Cmd.ReplayPath.empty()) {
        auto Replay = std::make_shared<TRecording>();
        std::string Error, Note;
        if (!ReadRecording(Cmd.ReplayPath, ORV_VERSION, *Replay, Error, Note)) {
            std::fprintf(stderr, "orv-sim: %s\n", Error.c_str());
            return 2;
        }
        if (!Note.empty())
            std::fprintf(stderr, "orv-sim: %s\n", Note.c_str());
        Cmd.Options.Replay = std::move(Replay);
    }
    if (!Cmd.InputPath.empty()) {
        std::ifstream In(Cmd.InputPath, std::ios::binary);
        if (!In) {
            std::fprintf(stderr, "orv-sim: cannot read %s\n", Cmd.InputPath.c_str());
            return 2;
        }
        std::ostringstream Text;
        Text << In.rdbuf();
        Cmd.Options.InputScript = Text.str();
    }
    // Opened before the run, so a bad path is refused before anything runs.
    std::ofstream Trace;
    if (!Cmd.TracePath.empty()) {
        Trace.open(Cmd.TracePath, std::ios::binary | std::ios::trunc);
        if (!Trace) {
            std::fprintf(stderr, "orv-sim: cannot write %s\n", Cmd.TracePath.c_str());
            return 2;
        }
    }
    // Each pass's line goes out as the pass ends, so a killed or stuck run
    // leaves its trace up to there, and a long run keeps none of it in memory.
    Cmd.Options.TraceSink = [&Trace](const std::string& Line) {
        if (Trace.is_open())
            Trace << Line << '\n' << std::flush;
        return !Trace.fail();
    };
    const TSimResult R = RunSim(Cmd.Options);
    if (!R.Error.empty())
        std::fprintf(stderr, "orv-sim: %s\n", R.Error.c_str());
    if (Trace.fail())
        std::fprintf(stderr, "orv-sim: cannot write %s\n", Cmd.TracePath.c_str());
    return R.ExitCode;
}
