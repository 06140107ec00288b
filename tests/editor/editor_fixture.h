// Shared by the editor's scenario tests: orv-sim runs in the editing mode over
// a copy of data/ with a level written by the test.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "tests/app/sim_fixture.h"
#include "tests/support/support.h"

namespace editortest {

using simtest::TDataDir;
using simtest::TRun;

// Grid rows of the game's catalogue (row = ID + 1).
inline constexpr int kRowBrick = 3, kRowPipe = 6, kRowBush = 7;

// The level the editor opens (the first of the level list), Index numbered.
inline void WriteLevel(const TDataDir& Dir, const std::vector<TLevelObject>& Objects) {
    Dir.Write("Levels/Level1.zlv", FileBytes(Indexed(Objects)));
}

inline std::string ReadAll(const std::filesystem::path& Path) {
    std::ifstream F(Path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(F), {});
}

// Runs the editor ("orv -editor"); Poke sees the state at the end of every pass.
inline TRun RunEditor(const TDataDir& Dir, const std::string& Script, int Passes,
                      std::function<void(int Pass, TfOrv& App)> Poke = nullptr) {
    return simtest::RunGame(Dir, {.Script = Script, .Passes = Passes, .Editor = true, .Poke = std::move(Poke)});
}

// The trace's text for a preview layer at (Left, Top) of size W x H.
inline std::string PreviewAt(long long Left, long long Top, long long W, long long H) {
    return "\"preview\":[" + std::to_string(Left) + "," + std::to_string(Top) + "," + std::to_string(Left + W) + "," +
           std::to_string(Top + H) + "]";
}

// The message boxes' texts shown during a run, in order.
inline std::vector<std::string> MessageBoxes(const TRun& R) {
    std::vector<std::string> Texts;
    const std::string Key = "\"kind\":\"msgbox\"";
    for (const simtest::TPass& P : R.Passes)
        for (size_t At = P.Line.find(Key); At != std::string::npos; At = P.Line.find(Key, At + 1)) {
            const size_t Text = P.Line.find("\"text\":\"", At);
            if (Text != std::string::npos)
                Texts.push_back(P.Line.substr(Text + 8, P.Line.find('"', Text + 8) - Text - 8));
        }
    return Texts;
}

} // namespace editortest
