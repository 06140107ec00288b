// Shared by the shell's scenario tests: a throw-away data directory holding
// the game's files (or test-made ones), and runs of orv-sim that keep the
// state of every pass next to its trace line.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "app/shell.h"
#include "tests/support/support.h"
#include "tools/sim/sim.h"

namespace simtest {

namespace fs = std::filesystem;

// Virtual-key codes as the scripts write them.
inline constexpr int kReturn = 13, kEsc = 27, kUp = 38, kDown = 40, kZero = 48;

// The player's start, a floor of 40 ground tiles, a power-up box above the
// fifth tile and an enemy start on the floor further right: a level file.
inline std::string SmallLevel() {
    std::vector<TLevelObject> Objects = {Obj("PlayerStart", 0, 340, 35, 70, 0)};
    Objects.back().DrawOrder = 3;
    for (int I = 0; I < 40; ++I)
        Objects.push_back(Obj("Ground", 35.0 * I, kGroundY, 35, 35, 1));
    Objects.push_back(Obj("Brick_Itm_OWorld", 140, 270, 35, 35, 3, 1));
    Objects.push_back(Obj("Enemy1", 1200, kGroundY - 35, 35, 35, 100));
    return FileBytes(Indexed(std::move(Objects)));
}

// On SmallLevel: a new game at pass 0, whose play starts with the game step
// of pass 1; Right held from pass 40 to 76, SPACE from pass 90.
inline constexpr const char* kWalkJumpScript =
    "0 key down 13\n2 key up 13\n40 key down 39\n76 key up 39\n90 key down 32\n";

// A copy of data/ (the level list, the catalogue, Level 1; the music linked)
// in a temporary directory, removed afterwards.
class TDataDir {
public:
    fs::path Root;

    TDataDir() {
        std::string Template = (fs::temp_directory_path() / "orv-app-XXXXXX").string();
        Root = mkdtemp(Template.data());
        // The editor's autosaves go here, never into the user's home.
        setenv("XDG_STATE_HOME", (Root / "state").c_str(), 1);
        const fs::path Data = fs::path(ORV_SOURCE_DIR) / "data";
        fs::create_directory(Root / "Levels");
        for (const char* Name : {"Levels.Cfg", "Patterns.dat", "Level1.zlv"})
            fs::copy_file(Data / "Levels" / Name, Root / "Levels" / Name);
        fs::create_directory_symlink(Data / "Audio", Root / "Audio");
    }
    ~TDataDir() {
        std::error_code Ec;
        fs::remove_all(Root, Ec);
    }
    TDataDir(const TDataDir&) = delete;
    TDataDir& operator=(const TDataDir&) = delete;

    // The editor's autosave folder.
    fs::path AutosaveFolder() const { return Root / "state" / "orv" / "autosave"; }

    void Write(const std::string& RelPath, std::string_view Bytes) const {
        std::ofstream F(Root / RelPath, std::ios::binary | std::ios::trunc);
        F.write(Bytes.data(), static_cast<std::streamsize>(Bytes.size()));
    }
    // The level list with one level.
    void WriteList(std::string_view LevelFile, int TimeLimit, std::string_view Music = "Level1.mp3") const {
        Write("Levels/Levels.Cfg",
              std::string(LevelFile) + "\r\n0\r\n" + std::string(Music) + "\r\n" + std::to_string(TimeLimit) + "\r\n");
    }
    // A level of nothing but the player's start place: no ground to land on.
    void WriteGroundlessLevel(const std::string& RelPath) const {
        Write(RelPath, FileBytes({Obj("PlayerStart", 0, 340, 35, 70, 0, 0, 3)}));
    }
};

// What a test wants to know of a pass besides its trace line.
struct TPass {
    std::string Line; // the trace line
    int32_t Mode;
    int32_t MenuChoice;
    int32_t Time, Lives, Spirits;
    uint32_t Score;
    int32_t FT;
    int32_t LevelXPos;
    bool StepRan;
    bool DevKeys;
    double PlayerX, PlayerY;
    int32_t PlayerState;
    std::string Hud; // the HUD text as it stands at the pass's end
    size_t Layers;   // layers in the image control
};

struct TRun {
    TSessionResult Result;
    std::vector<TPass> Passes;

    // Passes whose trace holds the event {"kind":Kind,"detail":Detail}.
    std::vector<int> PassesWith(std::string_view Kind, std::string_view Detail) const {
        const std::string Event = "{\"kind\":\"" + std::string(Kind) + "\",\"detail\":" + std::string(Detail) + "}";
        std::vector<int> Found;
        for (size_t I = 0; I < Passes.size(); ++I)
            for (size_t At = Passes[I].Line.find(Event); At != std::string::npos;
                 At = Passes[I].Line.find(Event, At + 1))
                Found.push_back(static_cast<int>(I));
        return Found;
    }
    // Passes where a text occurs in the trace line.
    std::vector<int> PassesMentioning(std::string_view Text) const {
        std::vector<int> Found;
        for (size_t I = 0; I < Passes.size(); ++I)
            if (Passes[I].Line.find(Text) != std::string::npos)
                Found.push_back(static_cast<int>(I));
        return Found;
    }
};

struct TRunSpec {
    std::string Script = {};
    int Passes = 10;
    uint32_t PassMs = 16;
    bool Editor = false;
    TSettings Settings = {}; // in force for the run
    // Run at the end of each pass, to set up state for the next one.
    std::function<void(int Pass, TfOrv& App)> Poke = nullptr;
};

inline TRun RunGame(const TDataDir& Dir, const TRunSpec& Options) {
    TRun R;
    TSimOptions O;
    O.Session.DataDir = Dir.Root.string();
    O.Passes = Options.Passes;
    O.PassMs = Options.PassMs;
    O.Session.Editor = Options.Editor;
    O.Session.Settings = Options.Settings;
    O.InputScript = Options.Script;
    O.Session.OnPass = [&](TfOrv& App) {
        const TGame& G = App.Game;
        TPass P{};
        P.Mode = G.Mode;
        P.MenuChoice = App.Loop.MenuChoice;
        P.Time = G.Numbers.Time;
        P.Lives = G.Numbers.Lives;
        P.Spirits = G.Numbers.Spirits;
        P.Score = G.Numbers.Score;
        P.FT = G.FT;
        P.LevelXPos = G.LevelXPos;
        P.StepRan = App.Loop.StepRan;
        P.DevKeys = App.Shell.DevKeysEnabled;
        P.PlayerX = G.Player.X;
        P.PlayerY = G.Player.Y;
        P.PlayerState = G.Player.State;
        P.Hud = HudText(G);
        P.Layers = App.Image32.Layers.size();
        const int Pass = static_cast<int>(R.Passes.size());
        R.Passes.push_back(std::move(P));
        if (Options.Poke)
            Options.Poke(Pass, App);
    };
    R.Result = RunSession(SimSession(O));
    for (size_t I = 0; I < R.Passes.size() && I < R.Result.TraceLines.size(); ++I)
        R.Passes[I].Line = R.Result.TraceLines[I];
    return R;
}

} // namespace simtest
