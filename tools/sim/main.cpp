// orv-sim: the game core, headless. See --help.
#include <cstdio>

#include "tools/sim/sim.h"

int main(int argc, char** argv) {
    const TSimCommand Cmd = ParseSimArgs(std::vector<std::string>(argv + 1, argv + argc));
    if (Cmd.Kind == TSimCommand::Help) {
        std::fputs(SimHelpText().c_str(), stdout);
        return 0;
    }
    if (Cmd.Kind == TSimCommand::Invalid) {
        std::fprintf(stderr, "orv-sim: %s (see orv-sim --help)\n", Cmd.Error.c_str());
        return 2;
    }
    // Bad options have ended with 2 before any session starts. From here the exit code is the
    // session's own, and printing its error does not change it.
    const TSessionResult R = RunSession(SimSession(Cmd.Options));
    if (!R.Error.empty())
        std::fprintf(stderr, "orv-sim: %s\n", R.Error.c_str());
    return R.ExitCode;
}
