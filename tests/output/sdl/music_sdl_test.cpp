// TSound against real audio: SDL2_mixer decoding a short MP3 into SDL's disk
// audio driver, which plays it at the pace of a sound card. Its own program,
// since it needs the SDL platform.
#include <gtest/gtest.h>

#include <cstdlib>

#include "output/output.h"

namespace {

constexpr uint32_t PollMs = 20;
constexpr uint32_t GiveUpMs = 10000; // far beyond the tone's 1.5 s

class SdlMusic : public testing::Test {
protected:
    static void SetUpTestSuite() {
        // No window is opened; the driver choices only stand in for a desktop.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        setenv("SDL_AUDIODRIVER", "disk", 0);
        setenv("SDL_DISKAUDIOFILE", "/dev/null", 0);
        std::string Error;
        ASSERT_TRUE(PlatformInit(Error)) << Error;
    }
    static void TearDownTestSuite() { PlatformShutdown(); }

    // Waits until the music has ended; the time it took in ms.
    static uint32_t WaitForEnd(TSound& S) {
        const uint32_t Start = PlatformTick();
        while (S.IsPlaying() && PlatformTick() - Start < GiveUpMs)
            PlatformSleep(PollMs);
        return PlatformTick() - Start;
    }
};

TEST_F(SdlMusic, PlaysToItsEndAndTheLoopCheckStartsItAgain) {
    TSound S;
    S.InitGraph();
    ASSERT_TRUE(S.Load("tests\\DATA\\tone_1500ms.mp3"));
    ASSERT_TRUE(S.Play());
    EXPECT_TRUE(S.IsPlaying());
    const uint32_t Took = WaitForEnd(S);
    EXPECT_FALSE(S.IsPlaying());
    EXPECT_GT(Took, 500u); // it really played rather than ending at once
    EXPECT_LT(Took, GiveUpMs);

    // The frame loop's check: the music has ended, so it is played again.
    ASSERT_TRUE(S.Play());
    EXPECT_TRUE(S.IsPlaying());
    ASSERT_TRUE(S.Play()); // a second start rewinds
    EXPECT_TRUE(S.IsPlaying());
    EXPECT_TRUE(S.Stop());
    ASSERT_TRUE(S.Play()); // and after a stop it starts again too
    EXPECT_TRUE(S.IsPlaying());
}

TEST_F(SdlMusic, MissingOrUndecodableFileStaysSilent) {
    for (const char* File : {"Audio\\NoSuch.mp3", "tests\\output\\tests.cmake"}) {
        SCOPED_TRACE(File);
        TSound S;
        S.InitGraph();
        EXPECT_TRUE(S.Load(File));
        for (int Frame = 0; Frame < 10; ++Frame) {
            EXPECT_FALSE(S.IsPlaying());
            EXPECT_TRUE(S.Play());
        }
    }
}

} // namespace
