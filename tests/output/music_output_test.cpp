// TSound on the headless platform: its state rules and a tone that plays along
// the virtual clock.
#include <gtest/gtest.h>

#include <algorithm>

#include "output/output.h"
#include "platform/headless/headless.h"

namespace {

const std::string Tone = ORV_SOURCE_DIR "/tests/data/tone_1500ms.mp3";

TEST(TSound, OnlyConstructedDoesNothing) {
    HeadlessConfigure({});
    TSound S;
    EXPECT_FALSE(S.Load(Tone));
    EXPECT_FALSE(S.Play());
    EXPECT_FALSE(S.Stop());
    EXPECT_FALSE(S.IsPlaying());
    EXPECT_TRUE(PlatformTakeTrace().empty());
}

TEST(TSound, UnloadedPlayerStaysSilentAndHarmless) {
    for (const std::string& File :
         {std::string("Audio\\NoSuch.mp3"), std::string(ORV_SOURCE_DIR "/tests/services/files_test.cpp")}) {
        SCOPED_TRACE(File);
        HeadlessConfigure({});
        TSound S;
        S.InitGraph();
        EXPECT_TRUE(S.Load(File));                  // a missing or undecodable file is not reported
        for (int Frame = 0; Frame < 100; ++Frame) { // the loop check plays it every frame
            EXPECT_FALSE(S.IsPlaying());
            EXPECT_TRUE(S.Play());
        }
        EXPECT_TRUE(S.Stop());
        EXPECT_TRUE(PlatformTakeTrace().empty());
    }
}

TEST(TSound, PlaysToItsEndAndStartsAgain) {
    THeadlessConfig Config;
    Config.PassMs = 100;
    HeadlessConfigure(Config);
    TSound S;
    S.InitGraph();
    ASSERT_TRUE(S.Load(Tone));
    ASSERT_TRUE(S.Play());
    int Passes = 0;
    while (S.IsPlaying() && Passes < 100) {
        PlatformProcessMessages();
        ++Passes;
    }
    EXPECT_GE(Passes, 15); // about 1.5 s of 100 ms passes
    EXPECT_LE(Passes, 17);
    EXPECT_FALSE(S.IsPlaying()); // and it stays at its end
    PlatformSleep(5000);
    EXPECT_FALSE(S.IsPlaying());

    ASSERT_TRUE(S.Play());
    EXPECT_TRUE(S.IsPlaying());
    PlatformProcessMessages();
    ASSERT_TRUE(S.Play()); // rewinds a playing piece
    PlatformSleep(1400);
    EXPECT_TRUE(S.IsPlaying());
    EXPECT_TRUE(S.Stop());
    const std::string Started = R"({"kind":"music","detail":{"event":"started","file":")" + Tone + R"("}})";
    const std::string Stopped = R"({"kind":"music","detail":{"event":"stopped","file":")" + Tone + R"("}})";
    std::vector<std::string> Trace = PlatformTakeTrace();
    Trace.erase(std::remove_if(Trace.begin(), Trace.end(),
                               [](const std::string& E) { return E.find("\"sleep\"") != std::string::npos; }),
                Trace.end());
    EXPECT_EQ(Trace, (std::vector<std::string>{Started, Started, Started, Stopped}));
}

} // namespace
