// The headless platform: the input script, the virtual clock, the pass model.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include <unistd.h>

#include "platform/headless/headless.h"
#include "services/recording.h"

namespace {

TEST(InputScript, ParsesEveryAction) {
    const char* Script = "# a comment, then a blank line\n"
                         "\n"
                         "10 key down 39\r\n"
                         "  40 key up 39\n"
                         "5 mouse move -3 446\n"
                         "6 mouse click left\n"
                         "6 mouse up right\n"
                         "7 ui set EdtName Big  brick \n"
                         "7 ui set edtID\n"
                         "7 ui click btnAdd\n"
                         "8 ui select sgPats 2\n"
                         "9 ui check cbGrid 0\n"
                         "9 dialog accept /tmp/my levels/x.zmp\n"
                         "9 dialog cancel\n"
                         "20 focus lost\n"
                         "25 focus back\n"
                         "26 mouse wheel -2\n"
                         "27 clipboard set level\\nobj name=\"a\\\\b\" \\x41\n"
                         "27 mouse down middle\n";
    std::vector<THeadlessAction> A;
    std::string Error;
    ASSERT_TRUE(ParseInputScript(Script, A, Error)) << Error;
    ASSERT_EQ(A.size(), 17u);
    // Checks one action whole; the trace adds its index, since a failure would otherwise point
    // into this lambda without saying which call it was.
    const auto Is = [&](size_t I, int Pass, const char* Verb, std::vector<std::string> Args, int Line) {
        SCOPED_TRACE(I);
        EXPECT_EQ(A[I].Pass, Pass);
        EXPECT_EQ(A[I].Verb, Verb);
        EXPECT_EQ(A[I].Args, Args);
        EXPECT_EQ(A[I].Line, Line);
    };
    Is(0, 10, "key down", {"39"}, 3);
    Is(1, 40, "key up", {"39"}, 4);
    Is(2, 5, "mouse move", {"-3", "446"}, 5);
    Is(3, 6, "mouse click", {"left"}, 6);
    Is(4, 6, "mouse up", {"right"}, 7);
    Is(5, 7, "ui set", {"EdtName", "Big  brick "}, 8); // the value is the rest of the line
    // A control without a value is accepted and sets the empty string, so there are still two
    // arguments. Leaving out the control as well is an error, as the next test shows.
    Is(6, 7, "ui set", {"edtID", ""}, 9);
    Is(7, 7, "ui click", {"btnAdd"}, 10);
    Is(8, 8, "ui select", {"sgPats", "2"}, 11);
    Is(9, 9, "ui check", {"cbGrid", "0"}, 12);
    // A path runs to the end of the line, so its blanks do not split it into several arguments.
    Is(10, 9, "dialog accept", {"/tmp/my levels/x.zmp"}, 13);
    Is(11, 9, "dialog cancel", {}, 14);
    Is(12, 20, "focus lost", {}, 15);
    Is(13, 25, "focus back", {}, 16);
    Is(14, 26, "mouse wheel", {"-2"}, 17);
    // \n a line break, \\ a backslash, any other backslash kept.
    Is(15, 27, "clipboard set", {"level\nobj name=\"a\\b\" \\x41"}, 18);
    Is(16, 27, "mouse down", {"middle"}, 19);
}

TEST(InputScript, RefusesMalformedLinesWithTheirNumber) {
    struct Case {
        const char* Bad;
        const char* Why;
    } Cases[] = {
        {"-1 key down 39", "pass \"-1\" is not a non-negative integer"},
        {"x key down 39", "pass \"x\" is not a non-negative integer"},
        {"99999999999 key down 39", "pass \"99999999999\" is not a non-negative integer"},
        {"5", "missing action"},
        {"5 jump", "unknown action \"jump\""},
        {"5 key press 39", "unknown action \"key press\""},
        {"5 key down", "missing argument: key down VK"},
        {"5 key down 65536", "\"65536\" is not a virtual-key code (0 to 65535)"},
        {"5 key down 3x", "\"3x\" is not a virtual-key code (0 to 65535)"},
        {"5 key down 39 40", "too many arguments: key down VK"},
        {"5 mouse move 10", "missing argument: mouse move X Y"},
        {"5 mouse move 10 y", "\"y\" is not a pixel coordinate"},
        {"5 mouse down up", "\"up\" is not a mouse button (left, right or middle)"},
        {"5 mouse click right", "\"right\" is not left (only the left button clicks)"},
        {"5 ui set", "missing argument: ui set CONTROL VALUE"},
        {"5 ui click", "missing argument: ui click CONTROL"},
        {"5 ui select sgPats", "missing argument: ui select CONTROL ROW"},
        {"5 ui select sgPats -2", "\"-2\" is not a row number"},
        {"5 ui check cbGrid 2", "\"2\" is not 0 or 1"},
        {"5 dialog accept", "missing argument: dialog accept PATH"},
        {"5 focus lost now", "too many arguments: focus lost"},
        {"5 mouse wheel", "missing argument: mouse wheel N"},
        {"5 mouse wheel up", "\"up\" is not a number of notches (-1000 to 1000)"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Bad);
        std::vector<THeadlessAction> A;
        std::string Error;
        // The bad line always stands third, after a good action and a comment and before another
        // good action. The error must therefore count the comment line, and the list must come
        // back empty although the first line had parsed.
        const std::string Script = "0 key down 39\n# fine so far\n" + std::string(C.Bad) + "\n9 key up 39\n";
        EXPECT_FALSE(ParseInputScript(Script, A, Error));
        EXPECT_EQ(Error, std::string("line 3: ") + C.Why);
        EXPECT_TRUE(A.empty()); // nothing of a refused script runs
    }
}

// Records what the pump delivers, with the pass and tick it came at.
struct TRecorder {
    // One entry for each event, as "pass:what", in the order of delivery.
    std::vector<std::string> Log;
};

void Note(void* Ctx, const std::string& What) {
    // The pass is read at the moment of the call, so an event delivered too early or too late
    // shows up with the wrong number.
    static_cast<TRecorder*>(Ctx)->Log.push_back(std::to_string(HeadlessPass()) + ":" + What);
}

TPlatformHandlers RecordingHandlers(TRecorder& R) {
    TPlatformHandlers H;
    // The handlers keep a bare pointer to R, so R has to outlive them; a test that installs them
    // must clear them before its recorder goes away.
    H.Ctx = &R;
    H.MouseMove = [](void* C, int X, int Y) { Note(C, "move " + std::to_string(X) + "," + std::to_string(Y)); };
    // The button is logged as its number, so the left one appears as "up 0". Nothing here logs a
    // button going down, so a click leaves just its release and the click itself.
    H.MouseUp = [](void* C, TMouseButton B, int, int) { Note(C, "up " + std::to_string(int(B))); };
    H.Click = [](void* C) { Note(C, "click"); };
    H.UiAction = [](void* C, std::string_view V, std::string_view Ctl, std::string_view Val) {
        Note(C, "ui " + std::string(V) + " " + std::string(Ctl) + "=" + std::string(Val));
    };
    H.PassEnd = [](void* C, int, uint32_t Tick) { Note(C, "end @" + std::to_string(Tick)); };
    return H;
}

THeadlessConfig ConfigFor(const char* Script, uint32_t StartTick, int Passes) {
    THeadlessConfig Config;
    std::string Error;
    // An ASSERT needs a function that returns void, so a bad script is reported here and the test
    // goes on with whatever was parsed.
    EXPECT_TRUE(ParseInputScript(Script, Config.Actions, Error)) << Error;
    Config.StartTick = StartTick;
    Config.Passes = Passes;
    return Config;
}

TEST(HeadlessClock, AdvancesPerPassAndPerSleepAndWraps) {
    THeadlessConfig Config = ConfigFor("", 4294967000u, 0);
    Config.PassMs = 20;
    HeadlessConfigure(Config);
    EXPECT_EQ(PlatformTick(), 4294967000u);
    PlatformProcessMessages();
    // The pass adds its 20 ms to the clock by itself; the trace below lists only the sleeps.
    EXPECT_EQ(PlatformTick(), 4294967020u);
    PlatformSleep(3000);
    // 4294967020 + 3000 = 4294970020, and less 2^32 (4294967296) that leaves 2724.
    EXPECT_EQ(PlatformTick(), 2724u); // past 2^32 the tick starts again from 0
    // A sleep of 0 moves no time but is still traced.
    PlatformSleep(0);
    EXPECT_EQ(PlatformTakeTrace(),
              (std::vector<std::string>{R"({"kind":"sleep","detail":3000})", R"({"kind":"sleep","detail":0})"}));
    EXPECT_EQ(HeadlessPass(), 1);
    Config.Seed = 0xFF;
    HeadlessConfigure(Config); // everything starts again
    EXPECT_EQ(PlatformTick(), 4294967000u);
    EXPECT_EQ(HeadlessPass(), 0);
    // The clock seed mixes the configured seed into the start tick, so it is the same on each run
    // with the same configuration.
    EXPECT_EQ(PlatformClockSeed(), 4294967000u ^ 0xFFu);
}

// Each pump call ends the current pass, moves the clock on by 16 ms and then delivers the input of
// the next pass. That is why the log shows "1:end" before the events of pass 2, and why the fourth
// call, which ends pass 3, is the one that terminates the run.
TEST(HeadlessPump, DeliversEachPassInputBeforeThatPassAndEndsAfterPasses) {
    TRecorder R;
    PlatformSetHandlers(RecordingHandlers(R));
    HeadlessConfigure(ConfigFor("0 key down 39\n"
                                "2 mouse move 36 446\n"
                                "2 mouse click left\n"
                                "2 ui set edtID 5 6\n"
                                "1 key up 39\n" // listed out of order: delivered by pass
                                "3 dialog accept /tmp/a b.zlv\n"
                                "3 mouse move 640 20\n" // off the view: the view does not see it
                                "3 mouse click left\n"
                                "3 mouse down right\n",
                                100, 4));
    // The view is 640 wide, so its columns run from 0 to 639 and the move to x = 640 in pass 3
    // falls just outside it. Neither that move nor the click after it may reach the log.
    WindowSetClientSize(TWindowId::Main, 640, 480);
    // 39 in the script is VK_RIGHT. No pump has run yet, so the key can be held only if pass 0's
    // input is delivered ahead of it.
    EXPECT_TRUE(PlatformKeyHeld(VK_RIGHT)); // pass 0's input is there before pass 0 reads it
    PlatformProcessMessages();
    EXPECT_FALSE(PlatformKeyHeld(VK_RIGHT));
    EXPECT_FALSE(PlatformTerminated());
    PlatformProcessMessages();
    PlatformProcessMessages();
    EXPECT_FALSE(PlatformTerminated());
    PlatformProcessMessages();
    EXPECT_TRUE(PlatformTerminated());
    // The ticks go 100, 116, 132, 148. An accepted dialog arrives through UiAction as the verb
    // "accept" on a control named "dialog", with the path as its value.
    EXPECT_EQ(R.Log, (std::vector<std::string>{"0:end @100", "1:end @116", "2:move 36,446", "2:up 0", "2:click",
                                               "2:ui set edtID=5 6", "2:end @132", "3:ui accept dialog=/tmp/a b.zlv",
                                               "3:end @148"}));
    // R ends with this test, and the installed handlers still point to it.
    PlatformSetHandlers({});
}

TEST(HeadlessPump, FocusLostAndBackAndTheFullScreenHost) {
    HeadlessConfigure(ConfigFor("1 key down 37\n2 focus lost\n3 focus back\n", 0, 0));
    WindowCreate(TWindowId::Host);
    // Creating the host window does not make it active; opening the display does.
    EXPECT_FALSE(WindowActive(TWindowId::Host));
    ASSERT_TRUE(DisplayOpen(640, 480, 32));
    EXPECT_TRUE(WindowActive(TWindowId::Host));
    // The pump moves from pass 0 to pass 1 and delivers that pass's input before it returns, so
    // the checks after each call see the pass named beside it.
    PlatformProcessMessages(); // pass 1: Left held
    EXPECT_TRUE(PlatformKeyHeld(VK_LEFT));
    PlatformProcessMessages(); // pass 2: another program has the focus
    EXPECT_FALSE(WindowActive(TWindowId::Host));
    EXPECT_FALSE(PlatformKeyHeld(VK_LEFT)); // held keys go with the focus
    PlatformProcessMessages();              // pass 3: back to the host
    EXPECT_TRUE(WindowActive(TWindowId::Host));
    DisplayClose();
    // Losing and regaining the focus leaves full screen alone: the trace has one entry for opening
    // the display and one for closing it.
    EXPECT_EQ(PlatformTakeTrace(), (std::vector<std::string>{R"({"kind":"fullscreen","detail":"entered"})",
                                                             R"({"kind":"fullscreen","detail":"left"})"}));
}

// What PlatformKeyHeld and PlatformKeyPressed say on each of Passes passes.
std::vector<std::string> KeyReads(uint16_t Key, int Passes) {
    std::vector<std::string> Reads;
    for (int Pass = 0; Pass < Passes; ++Pass) {
        Reads.push_back(std::string(PlatformKeyHeld(Key) ? "held" : "up") +
                        (PlatformKeyPressed(Key) ? " pressed" : ""));
        PlatformProcessMessages();
    }
    return Reads;
}

// A press is latched by the pump that delivers it and read through the pass
// after it: a tap inside one pass counts, a held key counts once, and a
// replay of the session gives the same presses.
TEST(HeadlessPump, KeyPressesLatchedForOnePassLiveAndReplayed) {
    const char* Script = "0 key down 80\n0 key up 80\n"                              // a tap before pass 0
                         "2 key down 80\n5 key up 80\n"                              // held over three passes
                         "6 key down 80\n6 key up 80\n6 key down 80\n7 key up 80\n"; // two presses, one pass
    // Pass 0 reads "up pressed": the key is already released, but the tap still counts. Pass 2 is
    // the first of three held passes and the only one that reports a press. Pass 6 gets down, up,
    // down and reports a single press with the key held.
    const std::vector<std::string> Expected{"up pressed", "up",           "held pressed", "held", "held",
                                            "up",         "held pressed", "up",           "up"};
    // The process id keeps test processes that run at the same time off each other's file.
    const std::string File = testing::TempDir() + "orv-key-presses-" + std::to_string(getpid()) + ".orvrec";
    std::remove(File.c_str());
    std::string Error;
    TRecordingHeader Header;
    Header.Version = "1";
    // Recording starts before HeadlessConfigure so that the tap due before pass 0 is part of it;
    // the replay needs that tap for its first entry.
    ASSERT_TRUE(RecordStart(File, Header, Error)) << Error;
    HeadlessConfigure(ConfigFor(Script, 0, 9));
    EXPECT_EQ(KeyReads(VK_P, 9), Expected);
    RecordStop();

    TRecording Recording;
    ASSERT_TRUE(ReadRecording(File, "1", Recording, Error)) << Error;
    ReplayStart(std::move(Recording));
    // The script is empty this time, so every press read below has to come from the recording.
    HeadlessConfigure(ConfigFor("", 0, 9));
    EXPECT_EQ(KeyReads(VK_P, 9), Expected) << "replayed";
    EXPECT_EQ(ReplayProblem(), "");
    // The replay is state of the whole process and would go on into later tests if it were left
    // running.
    ReplayStop();
    std::remove(File.c_str());
}

} // namespace
