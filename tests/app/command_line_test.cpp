// orv's command line: options, the editor switch, bad values, and the
// settings a run ends up with.
#include <gtest/gtest.h>

#include "app/shell.h"
#include "tests/support/support.h"

namespace {

using TArgs = std::vector<std::string>;

// Runs argument lists through ParseOrvArgs and WantsEditor, holds the help text against the option
// table, and checks how environment, options and file settings combine for a run. Most checks are
// rows of a table, so a new case is usually one more row. The first test pins which argument
// counts as the editor switch and that the last of two opposing options wins.
TEST(CommandLine, OptionsAndTheEditorSwitch) {
    struct TCase {
        TArgs Args;
        bool Editor;
        // Empty means neither option was given, which is not the same as false, an explicit
        // --windowed.
        std::optional<bool> FullScreen;
        std::string Scale; // ScaleText, or "" for none
        std::string DataDir;
    };
    const TCase Cases[] = {
        {{}, false, {}, "", ""},
        {{"-editor"}, true, {}, "", ""},
        {{"-EDITOR", "--windowed"}, true, false, "", ""},
        {{"-Editor", "--scale", "fit"}, true, {}, "fit", ""},
        {{"--windowed", "-editor"}, true, false, "", ""}, // first after orv's own options
        {{"--scale", "2", "-editor"}, true, {}, "2", ""}, // an option's value is no argument of its own
        {{"--editor", "--scale=fit"}, true, {}, "fit", ""},
        {{"level1", "-editor"}, false, {}, "", ""},                  // not the first argument after the options
        {{"--windowed", "level1", "--editor"}, true, false, "", ""}, // the option counts anywhere
        {{"--fullscreen", "--scale=3"}, false, true, "3", ""},
        {{"--windowed", "--fullscreen"}, false, true, "", ""}, // the last one wins
        {{"level1", "--data", "/tmp"}, false, {}, "", "/tmp"}, // other words are not read
        {{"--data=/"}, false, {}, "", "/"},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(testing::PrintToString(C.Args));
        const TOrvCommand Cmd = ParseOrvArgs(C.Args);
        // ASSERT ends the whole test at the first row that fails to parse, as the checks below
        // need valid options.
        ASSERT_EQ(Cmd.Kind, TOrvCommand::Run) << Cmd.Error;
        EXPECT_EQ(WantsEditor(C.Args), C.Editor);
        EXPECT_EQ(Cmd.Options.FullScreen, C.FullScreen);
        EXPECT_EQ(Cmd.Options.Scale ? ScaleText(*Cmd.Options.Scale) : "", C.Scale);
        EXPECT_EQ(Cmd.Options.DataDir, C.DataDir);
    }
}

TEST(CommandLine, HelpVersionAndBadArguments) {
    EXPECT_EQ(ParseOrvArgs({"--help"}).Kind, TOrvCommand::Help);
    EXPECT_EQ(ParseOrvArgs({"-editor", "-h"}).Kind, TOrvCommand::Help);
    // --version is accepted even with an unknown option behind it.
    EXPECT_EQ(ParseOrvArgs({"--version", "--bogus"}).Kind, TOrvCommand::Version);
    struct TCase {
        TArgs Args;
        // True for unknown options; a known option with a bad or missing value gives just its
        // error.
        bool ShowUsage;
    };
    const TCase Cases[] = {
        {{"--bogus"}, true},         {{"-x"}, true},
        {{"--scale", "0"}, false},   {{"--scale", "9"}, false},
        {{"--scale", "x"}, false},   {{"--scale"}, false},
        {{"--windowed=yes"}, false}, {{"--data", "/nonexistent/orv-data"}, false},
        {{"--data", ""}, false},
    };
    for (const TCase& C : Cases) {
        SCOPED_TRACE(testing::PrintToString(C.Args));
        const TOrvCommand Cmd = ParseOrvArgs(C.Args);
        EXPECT_EQ(Cmd.Kind, TOrvCommand::Invalid);
        EXPECT_EQ(Cmd.ShowUsage, C.ShowUsage);
        EXPECT_FALSE(Cmd.Error.empty());
        // The error has to fit on one line.
        EXPECT_EQ(Cmd.Error.find('\n'), std::string::npos);
    }
    EXPECT_NE(OrvUsage().find("--scale N|fit"), std::string::npos);
}

TEST(CommandLine, HelpListsExactlyTheOptionTable) {
    // Sets are compared, so the order of the rows does not matter, but an option missing on either
    // side fails.
    std::set<std::string> Rows = TableNames(OrvOptionTable());
    Rows.insert(kEditorSwitch); // a word, shown above the options
    EXPECT_EQ(HelpRows(OrvUsage(), "  "), Rows);
}

TEST(CommandLine, SettingsOfARunTakeTheEnvironmentAndOptionsLast) {
    // Unset, "0" and empty all leave the choice open, so the file's setting can stand.
    EXPECT_EQ(FullScreenOfRun({}, nullptr), std::nullopt);
    EXPECT_EQ(FullScreenOfRun({}, "0"), std::nullopt);
    EXPECT_EQ(FullScreenOfRun({}, ""), std::nullopt);
    EXPECT_EQ(FullScreenOfRun({}, "1"), false) << "ORV_WINDOWED=1 is --windowed";
    EXPECT_EQ(FullScreenOfRun(true, "1"), true) << "the command line wins";
    TSettings File;
    File.Scale = {false, 2};
    // With no option given, the file's scale 2 and its default full screen must come through
    // unchanged.
    TSessionOptions None;
    EXPECT_TRUE(SettingsForRun(File, None).FullScreen);
    EXPECT_EQ(SettingsForRun(File, None).Scale.Factor, 2);
    TSessionOptions Full;
    Full.FullScreen = false;
    // Differs from the file in both fields, so each check below shows the option winning.
    Full.Scale = TScale{true, 0};
    const TSettings S = SettingsForRun(File, Full);
    EXPECT_FALSE(S.FullScreen);
    EXPECT_TRUE(S.Scale.Fit);
}

} // namespace
