// F11 and Alt+Enter: the player's choice of a window or full screen flips, is
// traced, and changes nothing else: the game plays, times and sounds exactly
// as without the keys, and Return with Alt never chooses a menu entry.
#include <gtest/gtest.h>

#include <regex>

#include "tests/app/sim_fixture.h"

namespace {

using namespace simtest;

constexpr int kF11 = 122;

// The trace lines without the choice's own events.
std::vector<std::string> WithoutSwitches(const TRun& Run) {
    static const std::regex Switch(R"re(,?\{"kind":"display","detail":"(window|fullscreen)"\})re");
    std::vector<std::string> Lines;
    for (const TPass& P : Run.Passes) {
        std::string Line = std::regex_replace(P.Line, Switch, "");
        const size_t Bracket = Line.find("\"events\":[,");
        if (Bracket != std::string::npos)
            Line.erase(Bracket + 10, 1);
        Lines.push_back(Line);
    }
    return Lines;
}

// Alt held from Pass, Return pressed with it on the next pass.
std::string AltEnter(int Pass) {
    const auto At = [&](int Offset) { return std::to_string(Pass + Offset); };
    return At(0) + " key down 164\n" + At(1) + " key down 13\n" + At(2) + " key up 13\n" + At(3) + " key up 164\n";
}

std::string Press(int Pass, int Key) {
    return std::to_string(Pass) + " key down " + std::to_string(Key) + "\n" + std::to_string(Pass + 1) + " key up " +
           std::to_string(Key) + "\n";
}

TEST(WindowChoice, SwitchingInPlayChangesNothingOfTheGame) {
    TDataDir Dir;
    Dir.Write("Levels/Small.zlv", SmallLevel());
    Dir.WriteList("Small.zlv", 300);
    const TRun Plain = RunGame(Dir, {.Script = kWalkJumpScript, .Passes = 140});
    // F11 while the new game's Return is held, while walking and while
    // jumping; Alt+Enter while walking.
    const std::string Script =
        std::string(kWalkJumpScript) + Press(1, kF11) + Press(45, kF11) + Press(95, kF11) + AltEnter(60);
    const TRun Switched = RunGame(Dir, {.Script = Script, .Passes = 140});
    ASSERT_EQ(Switched.Result.ExitCode, 0) << Switched.Result.Error;
    EXPECT_EQ(Switched.PassesWith("display", "\"window\""), (std::vector<int>{1, 61}));
    EXPECT_EQ(Switched.PassesWith("display", "\"fullscreen\""), (std::vector<int>{45, 95}));
    EXPECT_TRUE(SettingsInForce().FullScreen);
    EXPECT_EQ(WithoutSwitches(Switched), WithoutSwitches(Plain));
    EXPECT_TRUE(Switched.PassesWith("fullscreen", "\"left\"").empty()) << "the display is not rebuilt";
}

TEST(WindowChoice, AltEnterOnTheMenuChoosesNothing) {
    TDataDir Dir;
    const TRun R = RunGame(Dir, {.Script = AltEnter(2) + Press(9, kF11), .Passes = 12});
    ASSERT_EQ(R.Result.ExitCode, 0) << R.Result.Error;
    for (const TPass& P : R.Passes)
        EXPECT_EQ(P.Mode, gmMenu);
    EXPECT_EQ(R.PassesWith("display", "\"window\""), std::vector<int>{3});
    EXPECT_EQ(R.PassesWith("display", "\"fullscreen\""), std::vector<int>{9});
}

TEST(WindowChoice, SwitchingInTheEditorOnlyChangesTheChoice) {
    // A folder each: the first run's placing leaves an autosave that the
    // second would be offered.
    TDataDir PlainDir, SwitchedDir;
    const std::string Script = "2 mouse move 100 300\n4 ui select sgPats 2\n6 mouse click left\n";
    const TRun Plain = RunGame(PlainDir, {.Script = Script, .Passes = 10, .Editor = true});
    const TRun Switched = RunGame(SwitchedDir, {.Script = Script + Press(3, kF11), .Passes = 10, .Editor = true});
    EXPECT_FALSE(SettingsInForce().FullScreen);
    EXPECT_EQ(WithoutSwitches(Switched), WithoutSwitches(Plain));
}

} // namespace
