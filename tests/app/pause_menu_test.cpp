// The pause menu driven by keys through orv-sim: its pages in the trace, a
// volume changed, a key rebound (and swapped, and the defaults back), the
// settings file keeping every line but the changed ones; and the settings
// file's first start and F11 through a real run.
#include <fstream>
#include <sstream>

#include "platform/headless/headless.h"
#include "tests/app/sim_fixture.h"

namespace {

using namespace simtest;

constexpr int kP = 80, kBack = 8, kLeft = 37, kRight = 39, kSpace = 32, kJ = 74, kF11 = 122;
constexpr int kNameless = 255; // a code the settings file has no name for

// A tap of Key at Pass: down, and up on the next pass.
std::string Tap(int Pass, int Key) {
    return std::to_string(Pass) + " key down " + std::to_string(Key) + "\n" + std::to_string(Pass + 1) + " key up " +
           std::to_string(Key) + "\n";
}

// Taps of each key, two passes apart, from Pass on.
std::string Taps(int Pass, std::initializer_list<int> Keys) {
    std::string Script;
    for (int Key : Keys) {
        Script += Tap(Pass, Key);
        Pass += 2;
    }
    return Script;
}

std::string ReadText(const fs::path& Path) {
    std::ifstream In(Path, std::ios::binary);
    std::stringstream S;
    S << In.rdbuf();
    return S.str();
}

// The "pauseMenu" of a trace line, as its text; empty when the menu is not shown.
std::string MenuOf(const std::string& Line) {
    const size_t At = Line.find("\"pauseMenu\":");
    return At == std::string::npos ? "" : Line.substr(At);
}

class PauseMenu : public testing::Test {
protected:
    void SetUp() override {
        Dir.Write("Levels/Small.zlv", SmallLevel());
        Dir.WriteList("Small.zlv", 300);
        Settings = Dir.Root / "orv.conf";
    }
    TRun Run(const std::string& Script, int Passes, std::function<void(int Pass)> Poke = nullptr) {
        TRun R;
        TSimOptions O;
        O.Session.DataDir = Dir.Root.string();
        O.Passes = Passes;
        O.InputScript = Script;
        O.Session.SettingsPath = Settings.string();
        O.Session.OnPass = [&](TfOrv& App) {
            TPass P{};
            P.PlayerY = App.Game.Player.Y;
            P.StepRan = App.Loop.StepRan;
            R.Passes.push_back(P);
            if (Poke)
                Poke(static_cast<int>(R.Passes.size()) - 1);
        };
        R.Result = RunSession(SimSession(O));
        for (size_t I = 0; I < R.Passes.size() && I < R.Result.TraceLines.size(); ++I)
            R.Passes[I].Line = R.Result.TraceLines[I];
        return R;
    }
    TDataDir Dir;
    fs::path Settings;
};

// Open, Options, music one step down, back, Controls, Jump bound to J,
// resume: J jumps and SPACE does not, and the file holds "jump = J" and the
// new volume with its other lines as they were.
TEST_F(PauseMenu, RebindJumpToJAndTurnTheMusicDown) {
    const std::string Mine = "# my settings\n[display]\nfullscreen = false\n[colours]\nsky = blue\nnot a setting\n"
                             "[keys]\nleft = Left # arrows\n";
    std::ofstream(Settings) << Mine;
    std::string Script = "0 key down 13\n2 key up 13\n" + Tap(30, kP);
    Script += Taps(34, {kDown, kReturn, kLeft, kBack});              // Options, music 10 -> 9, back
    Script += Taps(44, {kDown, kReturn, kDown, kDown, kReturn, kJ}); // Controls, Jump, J
    Script += Taps(60, {kBack, kUp, kUp, kReturn});                  // back, Resume
    Script += Tap(80, kSpace) + Tap(110, kJ);
    const TRun R = Run(Script, 140);
    ASSERT_EQ(R.Result.ExitCode, 0) << R.Result.Error;

    EXPECT_EQ(MenuOf(R.Passes[29].Line), "");
    EXPECT_NE(MenuOf(R.Passes[30].Line).find(R"("page":"main","row":0,"waiting":false)"), std::string::npos)
        << R.Passes[30].Line;
    EXPECT_NE(MenuOf(R.Passes[38].Line).find("Music volume: 9"), std::string::npos) << R.Passes[38].Line;
    EXPECT_NE(MenuOf(R.Passes[52].Line).find(R"("waiting":true)"), std::string::npos);
    EXPECT_NE(MenuOf(R.Passes[56].Line).find("Jump: J /"), std::string::npos) << R.Passes[56].Line;
    EXPECT_EQ(R.PassesWith("pause", "\"off\""), std::vector<int>{66});
    for (int Pass = 31; Pass < 66; ++Pass)
        ASSERT_FALSE(R.Passes[Pass].StepRan) << "the level's time stands still at pass " << Pass;

    const auto Rose = [&](int From) {
        for (int Pass = From; Pass < From + 20; ++Pass)
            if (R.Passes[Pass].PlayerY < R.Passes[From].PlayerY)
                return true;
        return false;
    };
    EXPECT_FALSE(Rose(80)) << "SPACE no longer jumps";
    EXPECT_TRUE(Rose(110)) << "J jumps";
    EXPECT_EQ(ReadText(Settings), Mine + "jump = J\n[sound]\nmusic_volume = 90\n");
}

// A settings file that cannot be read is never written: the changes still
// hold for the run, and the menu says they are not kept.
TEST_F(PauseMenu, AnUnreadableSettingsFileIsNeverWritten) {
    fs::create_directory(Settings); // a folder where the file should be
    std::string Script = "0 key down 13\n2 key up 13\n" + Tap(30, kP) + Taps(34, {kDown, kReturn, kLeft});
    const TRun R = Run(Script, 42);
    ASSERT_EQ(R.Result.ExitCode, 0) << R.Result.Error;
    EXPECT_NE(MenuOf(R.Passes[40].Line).find("Music volume: 9"), std::string::npos) << R.Passes[40].Line;
    EXPECT_TRUE(fs::is_directory(Settings));
    EXPECT_TRUE(fs::is_empty(Settings));
}

// Left and Right step each option through its values and stop at the ends:
// the volumes 0 to 10, the scales that fit the 1920 x 1080 desktop (1x, 2x)
// and auto after them, window or full screen both ways.
TEST_F(PauseMenu, OptionsStepThroughTheirValuesAndStopAtTheEnds) {
    std::string Script = "0 key down 13\n2 key up 13\n" + Tap(30, kP) + Taps(34, {kDown, kReturn}); // Options
    Script += Taps(40, {kRight, kDown, kLeft, kDown, kLeft, kDown, kLeft, kLeft, kLeft, kRight, kRight, kRight});
    const TRun R = Run(Script, 66);
    ASSERT_EQ(R.Result.ExitCode, 0) << R.Result.Error;
    const struct {
        int Pass;
        const char* Shown;
    } Cases[] = {
        {40, "Music volume: 10"}, {44, "Effects volume: 9"}, {48, "Display: window"},
        {52, "Scale: 2x"},        {54, "Scale: 1x"},         {56, "Scale: 1x"},
        {58, "Scale: 2x"},        {60, "Scale: auto"},       {62, "Scale: auto"},
    };
    for (const auto& C : Cases) {
        SCOPED_TRACE(C.Pass);
        EXPECT_NE(MenuOf(R.Passes[C.Pass].Line).find(C.Shown), std::string::npos) << MenuOf(R.Passes[C.Pass].Line);
    }
    const std::string Text = ReadText(Settings);
    EXPECT_NE(Text.find("\nfullscreen = false\n"), std::string::npos) << Text;
    EXPECT_NE(Text.find("\neffects_volume = 90\n"), std::string::npos) << Text;
    EXPECT_NE(Text.find("\nscale = auto\n"), std::string::npos) << Text;
}

// Binding a key another move has swaps them; Defaults gives every key back.
TEST_F(PauseMenu, ABoundKeyIsSwappedAndDefaultsComeBack) {
    std::string Script = "0 key down 13\n2 key up 13\n" + Tap(30, kP);
    Script += Taps(34, {kDown, kDown, kReturn, kDown, kDown, kReturn, kLeft}); // Controls, Jump: Left
    Script += Taps(50, {kDown, kDown, kReturn});                               // Defaults
    const TRun R = Run(Script, 62);
    ASSERT_EQ(R.Result.ExitCode, 0) << R.Result.Error;
    const std::string Swapped = MenuOf(R.Passes[48].Line);
    EXPECT_NE(Swapped.find("Left: Space /"), std::string::npos) << Swapped;
    EXPECT_NE(Swapped.find("Jump: Left /"), std::string::npos) << Swapped;
    const std::string Back = MenuOf(R.Passes[60].Line);
    EXPECT_NE(Back.find("Left: Left /"), std::string::npos) << Back;
    EXPECT_NE(Back.find("Jump: Space /"), std::string::npos) << Back;
    EXPECT_NE(ReadText(Settings).find("left = Left\n"), std::string::npos);
}

// A pad button binds as a key does, swapped with the move that had it, and
// the file's [pad] section holds the change.
TEST_F(PauseMenu, APadButtonIsBoundAndSwapped) {
    std::string Script = "0 key down 13\n2 key up 13\n" + Tap(30, kP);
    Script += Taps(34, {kDown, kDown, kReturn, kDown, kDown, kReturn}); // Controls, Jump
    const TRun R = Run(Script, 52, [](int Pass) {
        TPadState Pad;
        Pad.East = Pass + 1 == 47; // pressed in the input of pass 47
        HeadlessSetPad(Pad);
    });
    HeadlessSetPad({});
    ASSERT_EQ(R.Result.ExitCode, 0) << R.Result.Error;
    const std::string Rows = MenuOf(R.Passes[48].Line);
    EXPECT_NE(Rows.find("Jump: Space / pad East"), std::string::npos) << Rows;
    EXPECT_NE(Rows.find("W / pad West, South"), std::string::npos) << Rows;
    const std::string Text = ReadText(Settings);
    EXPECT_NE(Text.find("[pad]"), std::string::npos);
    EXPECT_NE(Text.find("\njump = East\n"), std::string::npos) << Text;
    EXPECT_NE(Text.find("\nrun = West, South\n"), std::string::npos) << Text;
}

// Reserved keys and keys the file cannot name are not taken; Backspace gives up.
TEST_F(PauseMenu, OnlyKeysTheFileCanNameAreBound) {
    std::string Script = "0 key down 13\n2 key up 13\n" + Tap(30, kP);
    Script += Taps(34, {kDown, kDown, kReturn, kDown, kDown, kReturn, kNameless, kZero, kBack});
    const TRun R = Run(Script, 56);
    ASSERT_EQ(R.Result.ExitCode, 0) << R.Result.Error;
    EXPECT_NE(MenuOf(R.Passes[49].Line).find(R"("waiting":true)"), std::string::npos) << "0 has a role of its own";
    EXPECT_NE(MenuOf(R.Passes[52].Line).find("Jump: Space /"), std::string::npos);
    EXPECT_NE(MenuOf(R.Passes[52].Line).find(R"("waiting":false)"), std::string::npos);
}

// The first start writes the commented defaults; F11 then rewrites only the
// fullscreen line of a file with comments, an unknown section and a bad line.
TEST_F(PauseMenu, FirstStartAndF11KeepTheFilesLines) {
    ASSERT_EQ(Run("", 2).Result.ExitCode, 0);
    EXPECT_EQ(ReadText(Settings), SettingsText(TSettings{}));

    const std::string Mine = "# mine\r\n[display]\r\nfullscreen = true\r\n[extra]\r\nx = 1\r\n"
                             "fullscreen = perhaps\r\n";
    std::ofstream(Settings, std::ios::binary) << Mine;
    ASSERT_EQ(Run(Tap(3, kF11), 6).Result.ExitCode, 0);
    EXPECT_EQ(ReadText(Settings), "# mine\r\n[display]\r\nfullscreen = false\r\n[extra]\r\nx = 1\r\n"
                                  "fullscreen = perhaps\r\n");
}

TEST(CreditLine, NamesTheKeysAsBound) {
    TKeyBindings Keys;
    EXPECT_EQ(CreditKeysLine(Keys), "Arrows run, SPACE jumps, TAB/CTRL/W dash and throw, ESC quits");
    Keys.Jump = {'J'};
    Keys.Left = {'A'};
    Keys.Right = {'D', VK_RIGHT};
    Keys.Run = {VK_LCONTROL};
    EXPECT_EQ(CreditKeysLine(Keys), "A and D/RIGHT run, J jumps, LEFT CTRL dash and throw, ESC quits");
}

} // namespace
