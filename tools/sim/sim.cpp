// RunSim and the trace: one JSON object per pass, written from the program
// state at the end of the pass. Numbers are exact (shortest round trip), and
// nothing in a line depends on the wall clock, addresses or hash order, so the
// same options give the same bytes.
#include "tools/sim/sim.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>

#include "app/shell.h"
#include "platform/headless/headless.h"

namespace {

namespace fs = std::filesystem;

bool WantsFrame(const TSimOptions& O, int Pass) {
    if (O.FrameEvery > 0 && Pass % O.FrameEvery == 0)
        return true;
    return std::find(O.FrameAt.begin(), O.FrameAt.end(), Pass) != O.FrameAt.end();
}

bool WriteFrame(const std::string& Dir, int Pass, std::string& Error) {
    const TBitmap32* Image = HeadlessLastImage();
    if (!Image)
        return true; // nothing shown yet
    const std::vector<uint8_t> Png = EncodePng(*Image, true);
    const fs::path Path = fs::path(Dir) / ("frame-" + std::to_string(Pass) + ".png");
    std::ofstream F(Path, std::ios::binary);
    F.write(reinterpret_cast<const char*>(Png.data()), static_cast<std::streamsize>(Png.size()));
    if (!F) {
        Error = "cannot write " + Path.string();
        return false;
    }
    return true;
}

} // namespace

TSimResult RunSim(const TSimOptions& O) {
    TSimResult R;
    THeadlessConfig Config;
    if (!ParseInputScript(O.InputScript, Config.Actions, R.Error)) {
        R.Error = "input script: " + R.Error;
        R.ExitCode = 2;
        return R;
    }
    if (O.Passes < 1 && !O.Replay) {
        R.Error = "--passes must be 1 or more";
        R.ExitCode = 2;
        return R;
    }
    std::error_code Ec;
    std::string FramesDir;
    if (!O.FramesDir.empty()) {
        FramesDir = fs::absolute(O.FramesDir, Ec).string();
        fs::create_directories(FramesDir, Ec);
        if (Ec) {
            R.Error = "cannot create " + O.FramesDir + ": " + Ec.message();
            R.ExitCode = 2;
            return R;
        }
    }
    const std::string SettingsFile = O.SettingsPath.empty() ? "" : fs::absolute(O.SettingsPath, Ec).string();
    const fs::path OldDir = fs::current_path();
    fs::current_path(O.DataDir, Ec);
    if (Ec) {
        R.Error = "cannot enter " + O.DataDir + ": " + Ec.message();
        R.ExitCode = 2;
        return R;
    }

    Config.StartTick = O.StartTick;
    Config.PassMs = O.PassMs;
    Config.Seed = O.Seed;
    Config.Passes = O.Passes;
    HeadlessConfigure(Config);
    TSettings Settings = O.Settings;
    std::string SavePath;
    if (!SettingsFile.empty() && !O.Replay) {
        const TSettingsFile File = StartSettingsFile(SettingsFile, "orv-sim");
        Settings = File.Settings;
        if (File.ReadError.empty())
            SavePath = SettingsFile; // a file that could not be read is never written over
    }
    bool Editor = O.Editor;
    if (O.Replay) {
        Editor = O.Replay->Header.Editor;
        Settings = SettingsOfRecording(O.Replay->Header);
        ReplayStart(*O.Replay);
    }
    UseSettings(Settings, Settings, SavePath);

    auto App = std::make_unique<TfOrv>();
    std::vector<std::string> Args;
    if (Editor)
        Args.push_back("-editor");
    bool FramesOk = true, TraceOk = true;
    R.ExitCode = RunOrv(*App, Args, [&](TfOrv& A, int Pass, uint32_t Tick) {
        if (!O.TraceSink)
            R.TraceLines.push_back(TraceLine(A, Pass, Tick));
        else if (TraceOk && !O.TraceSink(TraceLine(A, Pass, Tick))) {
            TraceOk = false;
            R.Error = "cannot write the trace at pass " + std::to_string(Pass);
        }
        if (!FramesDir.empty() && FramesOk && WantsFrame(O, Pass))
            FramesOk = WriteFrame(FramesDir, Pass, R.Error);
        if (O.OnPass)
            O.OnPass(A);
    });
    App.reset(); // layers and devices go before the platform state is reused
    if (O.Replay) {
        if (!ReplayProblem().empty() && R.ExitCode == 0) {
            R.Error = ReplayProblemLine();
            R.ExitCode = 1;
        }
        ReplayStop();
    }
    fs::current_path(OldDir, Ec);
    if ((!FramesOk || !TraceOk) && R.ExitCode == 0)
        R.ExitCode = 1;
    return R;
}
