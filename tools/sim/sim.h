// orv-sim — the game core on the headless platform: a virtual clock, scripted
// input, a JSON-lines trace of every pass and PNG frames. The command-line
// program and the tests both run it through RunSim.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "services/recording.h"
#include "services/settings.h"

struct TfOrv;

struct TSimOptions {
    std::string DataDir = "."; // the game's working directory
    bool Editor = false;       // start as "orv -editor"
    int Passes = 0;            // the program is told to end after this many passes (1 or more)
    uint32_t PassMs = 16;      // ms of virtual time per pass
    uint32_t StartTick = 0;    // ms, the tick count at pass 0
    uint32_t Seed = 0;         // mixed into the clock seed of the title menu's sparks
    std::string InputScript;   // the script's text: "PASS ACTION" lines
    std::string FramesDir;     // where frame-PASS.png files go; empty: none
    std::vector<int> FrameAt;  // passes to write a frame at
    int FrameEvery = 0;        // write a frame every K passes; 0: not
    TSettings Settings;        // in force for the run when SettingsPath is empty
    // A settings file used as orv uses its own: made on the first start, read,
    // and written by the changes made in the game. Empty: Settings, no file.
    std::string SettingsPath;
    // A recorded session to replay instead of the script: its start, settings
    // and input. Passes may then be 0: until the recording ends.
    std::shared_ptr<const TRecording> Replay;
    // Called at the end of every pass, after its trace line: tests look at the
    // state, and may set some of it up for the next pass.
    std::function<void(TfOrv& App)> OnPass;
    // Takes each pass's trace line as the pass ends (the line without its
    // newline); false when it could not be written, which ends the run's
    // tracing with an error. Unset: the lines are kept in TSimResult.
    std::function<bool(const std::string& Line)> TraceSink;
};

struct TSimResult {
    int ExitCode = 0;                    // 0 clean end, 2 bad options or script, else the program's
    std::vector<std::string> TraceLines; // one JSON object per pass; empty with a TraceSink
    std::string Error;                   // why the run failed or was refused
};

// What the command line asked for besides the run itself.
struct TSimCommand {
    enum { Run, Help, Invalid } Kind = Run;
    TSimOptions Options;    // DataDir empty when --data is not given
    std::string InputPath;  // --input FILE; empty: no input
    std::string TracePath;  // --trace FILE; empty: no trace file
    std::string ReplayPath; // --replay FILE; empty: none
    std::string Error;      // for Invalid
};

// ---------------------------------------------------------------------------
// sim.cpp
// ---------------------------------------------------------------------------

// Runs the program core for the options' passes. Every run starts from a fresh
// program state and a freshly configured headless platform; the working
// directory is restored afterwards.
TSimResult RunSim(const TSimOptions& Options);

// ---------------------------------------------------------------------------
// sim_cli.cpp
// ---------------------------------------------------------------------------

TSimCommand ParseSimArgs(const std::vector<std::string>& Args);
// The --help text.
const char* SimHelpText();
