// SimSession: orv-sim's session, the game on the headless back end with a
// virtual clock, scripted input and PNG frames. Its trace (app/trace_line.cpp)
// depends on nothing but the options, so the same options give the same bytes.
#include "tools/sim/sim.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "platform/headless/headless.h"
#include "services/real_files.h"

namespace {

namespace fs = std::filesystem;

// The most of an input script read: millions of actions.
constexpr uint64_t kMaxScriptBytes = 256ull << 20;

// The two ways to pick frames add up: a pass is wanted when it is a multiple of FrameEvery or is
// listed in FrameAt. With FrameEvery 10 and FrameAt {3}, passes 0, 3, 10 and 20 are wanted. The
// test for FrameEvery > 0 comes first because 0 means "not set" and would otherwise divide by
// zero.
bool WantsFrame(const TSimOptions& O, int Pass) {
    if (O.FrameEvery > 0 && Pass % O.FrameEvery == 0)
        return true;
    return std::find(O.FrameAt.begin(), O.FrameAt.end(), Pass) != O.FrameAt.end();
}

bool WriteFrame(const std::string& Dir, int Pass, std::string& Error) {
    const TBitmap32* Image = HeadlessLastImage();
    if (!Image)
        return true; // nothing shown yet
    const fs::path Path = fs::path(Dir) / ("frame-" + std::to_string(Pass) + ".png");
    return WriteRealFileAtomic(Path.string(), EncodePng(*Image, true), Error);
}

// The input script: the options' text, or the file they name (a regular file,
// so that a FIFO or a folder is refused rather than waited on or read as empty).
bool ReadScript(const TSimOptions& O, std::string& Text, std::string& Error) {
    if (O.InputPath.empty()) {
        Text = O.InputScript;
        return true;
    }
    std::vector<uint8_t> Bytes;
    if (!ReadRealFile(O.InputPath, kMaxScriptBytes, Bytes, Error))
        return false;
    Text.assign(Bytes.begin(), Bytes.end());
    return true;
}

} // namespace

TSessionOptions SimSession(const TSimOptions& O) {
    TSessionOptions S = O.Session;
    const bool Replays = S.Replay || !S.ReplayPath.empty();
    std::error_code Ec;
    const std::string FramesDir = O.FramesDir.empty() ? "" : fs::absolute(O.FramesDir, Ec).string();
    S.BackEnd.SetUp = [O, Replays, FramesDir](std::string& Error) {
        THeadlessConfig Config;
        std::string Script;
        if (!ReadScript(O, Script, Error))
            return false;
        if (!ParseInputScript(Script, Config.Actions, Error)) {
            Error = "input script: " + Error;
            return false;
        }
        if (O.Passes < 1 && !Replays) {
            Error = "--passes must be 1 or more";
            return false;
        }
        if (!FramesDir.empty()) {
            std::error_code Made;
            fs::create_directories(FramesDir, Made);
            if (Made) {
                Error = "cannot create " + O.FramesDir + ": " + Made.message();
                return false;
            }
        }
        Config.StartTick = O.StartTick;
        Config.PassMs = O.PassMs;
        Config.Seed = O.Seed;
        Config.Passes = O.Passes;
        HeadlessConfigure(Config);
        return true;
    };
    if (!FramesDir.empty())
        S.BackEnd.PassEnd = [O, FramesDir](TfOrv&, int Pass, std::string& Error) {
            return !WantsFrame(O, Pass) || WriteFrame(FramesDir, Pass, Error);
        };
    return S;
}
