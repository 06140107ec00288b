// orv-sim — the game core on the headless platform: a virtual clock, scripted
// input, a JSON-lines trace of every pass and PNG frames. The command-line
// program and the tests both run it as RunSession(SimSession(...)).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "app/shell.h"

// orv-sim's run: a session on the headless back end, its clock virtual.
struct TSimOptions {
    TSimOptions() {
        Session.Program = "orv-sim";
        Session.DataDir = "."; // the game's working directory
        Session.KeepTraceLines = true;
    }
    TSessionOptions Session;
    int Passes = 0;           // the program is told to end after this many passes (1 or more)
    uint32_t PassMs = 16;     // ms of virtual time per pass
    uint32_t StartTick = 0;   // ms, the tick count at pass 0
    uint32_t Seed = 0;        // mixed into the clock seed of the title menu's sparks
    std::string InputScript;  // the script's text: "PASS ACTION" lines
    std::string InputPath;    // a file to read the script from instead; empty: InputScript
    std::string FramesDir;    // where frame-PASS.png files go; empty: none
    std::vector<int> FrameAt; // passes to write a frame at
    int FrameEvery = 0;       // write a frame every K passes; 0: not
};

// What the command line asked for.
struct TSimCommand {
    enum { Run, Help, Invalid } Kind = Run;
    TSimOptions Options; // DataDir empty when --data is not given
    std::string Error;   // for Invalid
};

// ---------------------------------------------------------------------------
// sim.cpp
// ---------------------------------------------------------------------------

// The session the options make: the headless back end configured at its start
// (the virtual clock, the input script, the passes) and the frames written at
// the end of its passes. A replay may run with Passes 0: until the recording
// ends. Every session starts from a freshly configured headless platform.
TSessionOptions SimSession(const TSimOptions& Options);

// ---------------------------------------------------------------------------
// sim_cli.cpp
// ---------------------------------------------------------------------------

TSimCommand ParseSimArgs(const std::vector<std::string>& Args);
// orv-sim's options, as ParseSimArgs reads them and the --help text shows them.
std::span<const TOption> SimOptionTable();
// The --help text.
std::string SimHelpText();
