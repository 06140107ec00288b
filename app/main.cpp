// orv: the game and its editor on a real display with sound.
#include <cstdio>

#include "app/shell.h"

// Turns the arguments into options and runs one session with them, unless they ask for help or the
// version or are invalid.
int main(int argc, char** argv) {
    TOrvCommand Cmd = ParseOrvArgs(std::vector<std::string>(argv + 1, argv + argc));
    switch (Cmd.Kind) {
    case TOrvCommand::Help: std::fputs(OrvUsage().c_str(), stdout); return 0;
    case TOrvCommand::Version: std::printf("orv %s\n", ORV_VERSION); return 0;
    case TOrvCommand::Invalid:
        std::fprintf(stderr, "orv: %s\n", Cmd.Error.c_str());
        if (Cmd.ShowUsage)
            std::fputs(OrvUsage().c_str(), stderr);
        // The same code RunSession gives a session refused at its start.
        return 2;
    case TOrvCommand::Run: break;
    }
    TakeEnvironment(Cmd.Options);
    const TSessionResult R = RunSession(Cmd.Options);
    // Error can be empty on failure: RunOrv prints a failed PlatformInit itself and returns 1.
    if (!R.Error.empty())
        std::fprintf(stderr, "orv: %s\n", R.Error.c_str());
    return R.ExitCode;
}
