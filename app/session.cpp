// RunSession: everything a session needs around RunOrv, whichever program
// starts it and whichever back end it links.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

#include "app/shell.h"
#include "platform/message_box.h"
#include "platform/platform.h"
#include "services/data_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kRefused = 2; // the exit code of a session refused at its start

// Files named on the command line are where the user started the program.
std::string Absolute(const std::string& Path) {
    if (Path.empty())
        return Path;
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

// However the session ends: back where it started, its scratch copy gone.
struct TLeave {
    fs::path OldDir;
    std::string Scratch;
    ~TLeave() {
        std::error_code Ignored;
        fs::current_path(OldDir, Ignored);
        if (!Scratch.empty())
            fs::remove_all(Scratch, Ignored);
    }
};

// Puts the session's settings in force. A replay plays as the session was
// set up, and writes no settings file; a file that could not be read is
// never written over.
void UseSettingsOfSession(const TSessionOptions& O, const std::string& SettingsPath, const TRecording* Replay) {
    if (Replay) {
        const TSettings S = SettingsOfRecording(Replay->Header);
        UseSettings(S, S, {});
    } else if (!SettingsPath.empty()) {
        const TSettingsFile File = StartSettingsFile(SettingsPath, O.Program.c_str());
        UseSettings(SettingsForRun(File.Settings, O), File.Settings,
                    File.ReadError.empty() ? SettingsPath : std::string());
    } else {
        UseSettings(SettingsForRun(O.Settings, O), O.Settings, {});
    }
}

// Where the pass's trace lines go: a sink, a file, the result, or nowhere.
struct TTraceOut {
    const TSessionOptions& O;
    std::ofstream File;
    std::vector<std::string>& Lines;
    bool Failed = false;

    bool Wanted() const { return O.TraceSink || File.is_open() || O.KeepTraceLines; }
    bool Write(const std::string& Line) {
        if (O.TraceSink)
            return O.TraceSink(Line);
        if (File.is_open())
            return !(File << Line << '\n' << std::flush).fail();
        Lines.push_back(Line);
        return true;
    }
};

} // namespace

TSettings SettingsForRun(const TSettings& FromFile, const TSessionOptions& Options) {
    TSettings S = FromFile;
    if (Options.FullScreen)
        S.FullScreen = *Options.FullScreen;
    if (Options.Scale)
        S.Scale = *Options.Scale;
    return S;
}

TSessionResult RunSession(const TSessionOptions& O) {
    TSessionResult R;
    const auto Refuse = [&R](std::string Error) {
        R.ExitCode = kRefused;
        R.Error = std::move(Error);
        return R;
    };
    const std::string RecordPath = Absolute(O.RecordPath), ReplayPath = Absolute(O.ReplayPath),
                      TracePath = Absolute(O.TracePath), SettingsPath = Absolute(O.SettingsPath);
    std::string Error;
    if (O.BackEnd.SetUp && !O.BackEnd.SetUp(Error))
        return Refuse(Error);
    std::shared_ptr<const TRecording> Replay = O.Replay;
    if (!ReplayPath.empty()) {
        auto Read = std::make_shared<TRecording>();
        std::string Note;
        if (!ReadRecording(ReplayPath, ORV_VERSION, *Read, Error, Note))
            return Refuse(Error);
        if (!Note.empty())
            std::fprintf(stderr, "%s: %s\n", O.Program.c_str(), Note.c_str());
        Replay = std::move(Read);
    }
    UseSettingsOfSession(O, SettingsPath, Replay.get());

    std::error_code Ec;
    const fs::path OldDir = fs::current_path(Ec);
    if (!EnterDataFolder(O.DataDir, Error)) {
        if (!O.ErrorBox)
            return Refuse(Error);
        ShowErrorBox(Error);
        R.ExitCode = 1;
        return R;
    }
    TLeave Leave{OldDir, {}};
    if (Replay && O.ReplayInScratchCopy && !EnterScratchCopy(Leave.Scratch, Error))
        return Refuse(Error);

    TTraceOut Trace{O, {}, R.TraceLines};
    if (!TracePath.empty() && !O.TraceSink) {
        Trace.File.open(TracePath, std::ios::binary | std::ios::trunc);
        if (!Trace.File)
            return Refuse("cannot write " + TracePath);
    }
    if (!RecordPath.empty()) {
        const TSettings& S = SettingsInForce();
        const TRecordingHeader Header{ORV_VERSION,   O.Editor,        S.FullScreen, S.Scale,
                                      S.MusicVolume, S.EffectsVolume, S.Keys};
        if (!RecordStart(RecordPath, Header, Error))
            return Refuse(Error);
    }
    const bool Editor = Replay ? Replay->Header.Editor : O.Editor;
    if (Replay)
        ReplayStart(*Replay);

    auto App = std::make_unique<TfOrv>(); // large: the pictures and the game state
    App->Shell.EditorLeftOut = O.EditorLeftOut;
    // A session recorded or replayed writes its autosaves within the pass,
    // so that a failed one is reported on the same pass both times.
    App->Editor.AutosaveInBackground = O.AutosaveInBackground && RecordPath.empty() && !Replay;
    std::vector<std::string> Args;
    if (Editor)
        Args.push_back(kEditorSwitch);
    bool BackEndOk = true;
    R.ExitCode = RunOrv(*App, Args, [&](TfOrv& A, int Pass, uint32_t Tick) {
        if (!Trace.Wanted() || Trace.Failed)
            PlatformTakeTrace(); // nobody writes the trace: the pass's events go
        else if (!Trace.Write(TraceLine(A, Pass, Tick))) {
            Trace.Failed = true;
            R.Error = "cannot write the trace at pass " + std::to_string(Pass);
        }
        if (O.BackEnd.PassEnd && BackEndOk)
            BackEndOk = O.BackEnd.PassEnd(A, Pass, R.Error);
        if (O.OnPass)
            O.OnPass(A);
    });
    RecordStop();
    App.reset(); // layers and devices go before the platform state is reused
    if (Replay) {
        if (const std::string Line = ReplayProblemLine(); !Line.empty()) {
            if (R.Error.empty())
                R.Error = Line;
            if (R.ExitCode == 0)
                R.ExitCode = 1;
        }
        ReplayStop();
    }
    if ((Trace.Failed || !BackEndOk) && R.ExitCode == 0)
        R.ExitCode = 1;
    return R;
}
