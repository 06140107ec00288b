// orv: the game and its editor on a real display with sound.
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

#include "app/shell.h"
#include "services/data_folder.h"
#include "platform/message_box.h"
#include "services/recording.h"

namespace {

namespace fs = std::filesystem;

constexpr int kUsageError = 2; // exit code for a bad command line or file named on it

// A replay plays as the session was set up, and writes no settings file.
void UseSettingsOfRecording(const TRecordingHeader& H) {
    const TSettings S = SettingsOfRecording(H);
    UseSettings(S, S, {});
}

std::string Absolute(const std::string& Path) {
    std::error_code Ec;
    const fs::path P = fs::absolute(Path, Ec);
    return Ec ? Path : P.string();
}

// A replay works in a scratch copy of the data folder (the levels copied,
// the rest linked) with a state folder of its own, so that the session's
// saves and autosaves touch none of the player's files. False with Error.
bool EnterScratchCopy(std::string& Scratch, std::string& Error) {
    std::string Template = (fs::temp_directory_path() / "orv-replay-XXXXXX").string();
    if (!mkdtemp(Template.data())) {
        Error = "cannot make a scratch folder for the replay";
        return false;
    }
    Scratch = Template;
    const fs::path Data = fs::path(Scratch) / "data";
    std::error_code Ec;
    fs::create_directories(Data, Ec);
    for (const fs::directory_entry& E : fs::directory_iterator(fs::current_path(), Ec)) {
        if (Ec)
            break;
        if (E.is_directory() && E.path().filename() != "Audio")
            fs::copy(E.path(), Data / E.path().filename(), fs::copy_options::recursive, Ec);
        else
            fs::create_symlink(E.path(), Data / E.path().filename(), Ec);
    }
    if (!Ec)
        fs::current_path(Data, Ec);
    if (Ec) {
        Error = "cannot copy the data folder for the replay: " + Ec.message();
        return false;
    }
    setenv("XDG_STATE_HOME", (fs::path(Scratch) / "state").c_str(), 1);
    return true;
}

int Fail(const std::string& Line) {
    std::fprintf(stderr, "orv: %s\n", Line.c_str());
    return kUsageError;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> Args(argv + 1, argv + argc);
    TOrvCommand Cmd = ParseOrvArgs(Args);
    switch (Cmd.Kind) {
    case TOrvCommand::Help: std::fputs(OrvUsage().c_str(), stdout); return 0;
    case TOrvCommand::Version: std::printf("orv %s\n", ORV_VERSION); return 0;
    case TOrvCommand::Invalid:
        std::fprintf(stderr, "orv: %s\n", Cmd.Error.c_str());
        if (Cmd.ShowUsage)
            std::fputs(OrvUsage().c_str(), stderr);
        return kUsageError;
    case TOrvCommand::Run: break;
    }
    // Files named on the command line are where the user started orv.
    TOrvOptions& O = Cmd.Options;
    for (std::string* Path : {&O.RecordPath, &O.ReplayPath, &O.TracePath})
        if (!Path->empty())
            *Path = Absolute(*Path);

    std::vector<std::string> RunArgs = Args;
    TRecording Replay;
    std::string Error;
    if (!O.ReplayPath.empty()) {
        std::string Note;
        if (!ReadRecording(O.ReplayPath, ORV_VERSION, Replay, Error, Note))
            return Fail(Error);
        if (!Note.empty())
            std::fprintf(stderr, "orv: %s\n", Note.c_str());
        UseSettingsOfRecording(Replay.Header);
        RunArgs.clear();
        if (Replay.Header.Editor)
            RunArgs.push_back(kEditorSwitch);
    } else {
        UseSettingsOfRun(O);
    }
    if (!EnterDataFolder(O.DataDir, Error)) {
        ShowErrorBox(Error);
        return 1;
    }
    std::string Scratch;
    if (!O.ReplayPath.empty() && !EnterScratchCopy(Scratch, Error))
        return Fail(Error);

    std::ofstream Trace;
    TPassEndHook WriteTrace;
    if (!O.TracePath.empty()) {
        Trace.open(O.TracePath, std::ios::binary | std::ios::trunc);
        if (!Trace)
            return Fail("cannot write " + O.TracePath);
        // Each pass's line goes out as the pass ends, as orv-sim's does.
        WriteTrace = [&Trace](TfOrv& App, int Pass, uint32_t Tick) {
            Trace << TraceLine(App, Pass, Tick) << '\n' << std::flush;
        };
    }
    if (!O.RecordPath.empty()) {
        const TSettings& S = SettingsInForce();
        const TRecordingHeader Header{ORV_VERSION,   WantsEditor(Args), S.FullScreen, S.Scale,
                                      S.MusicVolume, S.EffectsVolume,   S.Keys};
        if (!RecordStart(O.RecordPath, Header, Error))
            return Fail(Error);
    }
    if (!O.ReplayPath.empty())
        ReplayStart(std::move(Replay));

    auto App = std::make_unique<TfOrv>(); // large: the pictures and the game state
    // A session recorded or replayed writes its autosaves within the pass,
    // so that a failed one is reported on the same pass both times.
    App->Editor.AutosaveInBackground = O.RecordPath.empty() && O.ReplayPath.empty();
    int Result = RunOrv(*App, RunArgs, WriteTrace);
    RecordStop();
    if (Replaying()) {
        if (const std::string Line = ReplayProblemLine(); !Line.empty()) {
            std::fprintf(stderr, "orv: %s\n", Line.c_str());
            Result = 1;
        }
        ReplayStop();
        std::error_code Ec;
        fs::remove_all(Scratch, Ec);
    }
    if (Trace.is_open() && Trace.fail())
        return Fail("cannot write " + O.TracePath);
    return Result;
}
