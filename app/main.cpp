// orv: the game and its editor on a real display with sound.
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/shell.h"
#include "platform/data_folder.h"
#include "platform/message_box.h"

namespace {

constexpr int kUsageError = 2; // exit code for a bad command line

const char* EnvOrEmpty(const char* Name) {
    const char* V = std::getenv(Name);
    return V ? V : "";
}

// The settings file's, with what this run's environment and options choose.
void UseSettingsOfRun(const TOrvOptions& Options) {
    const std::string Path = SettingsPath(EnvOrEmpty("XDG_CONFIG_HOME"), EnvOrEmpty("HOME"));
    const TSettingsFile File = ReadSettingsFile(Path);
    if (const std::string Line = SettingsProblemLine(Path, File); !Line.empty())
        std::fprintf(stderr, "orv: %s\n", Line.c_str());
    // A file that could not be read is never written over.
    UseSettings(SettingsForRun(File.Settings, Options, std::getenv("ORV_WINDOWED")), File.Settings,
                File.ReadError.empty() ? Path : std::string());
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> Args(argv + 1, argv + argc);
    const TOrvCommand Cmd = ParseOrvArgs(Args);
    switch (Cmd.Kind) {
    case TOrvCommand::Help:
        std::fputs(OrvUsage().c_str(), stdout);
        return 0;
    case TOrvCommand::Version:
        std::printf("orv %s\n", ORV_VERSION);
        return 0;
    case TOrvCommand::Invalid:
        std::fprintf(stderr, "orv: %s\n", Cmd.Error.c_str());
        if (Cmd.ShowUsage)
            std::fputs(OrvUsage().c_str(), stderr);
        return kUsageError;
    case TOrvCommand::Run:
        break;
    }
    UseSettingsOfRun(Cmd.Options);
    std::string Error;
    if (!EnterDataFolder(Cmd.Options.DataDir, Error)) {
        ShowErrorBox(Error);
        return 1;
    }
    auto App = std::make_unique<TfOrv>(); // large: the pictures and the game state
    return RunOrv(*App, Args);
}
