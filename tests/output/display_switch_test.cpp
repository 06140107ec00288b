// Entering and leaving full screen: the presenter, the host window, the cursor
// count and the title music.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "output/output.h"
#include "platform/headless/headless.h"

namespace fs = std::filesystem;

namespace {

// Runs in a scratch data directory holding "Audio/Intro.mp3".
class DisplaySwitch : public testing::Test {
protected:
    // The scratch directory becomes the current one, so the relative Audio paths resolve inside
    // it. The process id in its name keeps test programs running side by side apart.
    void SetUp() override {
        Saved = fs::current_path();
        Dir = fs::temp_directory_path() / ("orv-switch-" + std::to_string(getpid()));
        fs::create_directories(Dir / "Audio");
        fs::copy_file(ORV_SOURCE_DIR "/tests/data/tone_1500ms.mp3", Dir / "Audio/Intro.mp3",
                      fs::copy_options::overwrite_existing);
        fs::current_path(Dir);
        HeadlessConfigure({});
        for (TWindowId Id : {TWindowId::Main, TWindowId::Selector, TWindowId::Host})
            WindowCreate(Id);
        Game.ScreenWidth = 640;
        Game.ScreenHeight = 480;
    }
    void TearDown() override {
        Output = TOutput{}; // the devices go before the directory
        // Step out before deleting, so the next SetUp finds a current directory that still exists.
        fs::current_path(Saved);
        fs::remove_all(Dir);
    }
    // The platform's cursor show count (it is only returned by a change).
    static int CursorCount() {
        // The call returns the count after its change, so one is taken off, and the hide below
        // restores it. With a count of -1 the show returns 0 and the result is -1.
        const int Count = PlatformShowCursor(true) - 1;
        PlatformShowCursor(false);
        return Count;
    }
    // Taking the trace also empties it, so each call sees only what happened since the last one.
    // Events of other kinds are lost with it: ask for one kind per stretch.
    std::vector<std::string> Events(std::string_view Kind) {
        std::vector<std::string> Out;
        for (const std::string& E : PlatformTakeTrace())
            if (E.find("\"kind\":\"" + std::string(Kind) + "\"") != std::string::npos)
                Out.push_back(E);
        return Out;
    }
    fs::path Saved, Dir;
    TGame Game{};
    TOutput Output{};
};

TEST_F(DisplaySwitch, LeaveWithoutFullScreenDoesNothing) {
    LeaveFullScreen(Output);
    LeaveFullScreen(Output);
    EXPECT_EQ(Output.Presenter, nullptr);
    EXPECT_TRUE(Output.CursorShown);
    // A show without an earlier hide would leave 1 here.
    EXPECT_EQ(CursorCount(), 0);
    EXPECT_TRUE(PlatformTakeTrace().empty());
}

TEST_F(DisplaySwitch, EnterTwiceHidesTheCursorOnceAndLeaveShowsItOnce) {
    EnterFullScreen(Output, Game);
    // Borrowed from Output, and used only until the second entry, which may replace the presenter.
    TDirectDraw* First = Output.Presenter.get();
    ASSERT_NE(First, nullptr);
    EXPECT_TRUE(First->Active);
    EXPECT_TRUE(WindowActive(TWindowId::Host));
    EXPECT_EQ(CursorCount(), -1);
    EXPECT_TRUE(Output.MusicStarted);
    EXPECT_TRUE(Output.Music->IsPlaying());

    EnterFullScreen(Output, Game);
    EXPECT_TRUE(Output.Presenter->Active);
    // A second hide would make this -2, and the single show on leaving would not bring the cursor
    // back.
    EXPECT_EQ(CursorCount(), -1);
    // Entering while already in full screen leaves first, then enters again.
    EXPECT_EQ(Events("fullscreen"), (std::vector<std::string>{R"({"kind":"fullscreen","detail":"entered"})",
                                                              R"({"kind":"fullscreen","detail":"left"})",
                                                              R"({"kind":"fullscreen","detail":"entered"})"}));

    LeaveFullScreen(Output);
    LeaveFullScreen(Output);
    // After leaving, the presenter stays in place but inactive; it is null only when full screen
    // was never entered.
    EXPECT_FALSE(Output.Presenter->Active);
    EXPECT_EQ(Events("fullscreen"), (std::vector<std::string>{R"({"kind":"fullscreen","detail":"left"})"}));
    EXPECT_FALSE(WindowVisible(TWindowId::Host)); // a fresh host window, hidden
    EXPECT_TRUE(Output.CursorShown);
    EXPECT_EQ(CursorCount(), 0);
}

TEST_F(DisplaySwitch, EnteringReplacesTheLevelMusicWithTheTitleMusic) {
    // A level's music, playing as a level start leaves it.
    fs::copy_file(Dir / "Audio/Intro.mp3", Dir / "Audio/Level1.mp3");
    Output.Music = std::make_unique<TSound>();
    Output.Music->InitGraph();
    // The slash and letter case differ from the file on disk, yet the trace below names
    // Audio/Level1.mp3.
    Output.Music->Load("audio\\level1.MP3");
    Output.Music->Play();
    EnterFullScreen(Output, Game);
    EXPECT_TRUE(Output.MusicStarted);
    // The order matters: the level's piece stops before the title piece starts, so the two are
    // never heard together.
    EXPECT_EQ(Events("music"),
              (std::vector<std::string>{R"({"kind":"music","detail":{"event":"started","file":"Audio/Level1.mp3"}})",
                                        R"({"kind":"music","detail":{"event":"stopped","file":"Audio/Level1.mp3"}})",
                                        R"({"kind":"music","detail":{"event":"started","file":"Audio/Intro.mp3"}})"}));
}

TEST_F(DisplaySwitch, MissingTitleMusicLeavesTheGameSilent) {
    fs::remove(Dir / "Audio/Intro.mp3");
    EnterFullScreen(Output, Game);
    EXPECT_TRUE(Output.MusicStarted); // Play answers true even with nothing loaded
    // MusicStarted says only that a start was tried; IsPlaying tells whether there is sound.
    EXPECT_FALSE(Output.Music->IsPlaying());
    EXPECT_TRUE(Events("music").empty());
}

} // namespace
