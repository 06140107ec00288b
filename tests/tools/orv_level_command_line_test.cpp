// orv-level's command line: its commands' forms, and a usage that shows every
// command with exactly the options it takes.
#include <gtest/gtest.h>

#include "tests/support/support.h"
#include "tools/orv_level/orv_level.h"

namespace {

TEST(OrvLevelCli, CommandsTakeTheirWordsAndOptions) {
    // The option stands between the two words and gives its value after an equals sign; Words must
    // still hold just the file names, in their order.
    const TLevelArgs Render = ParseLevelArgs({"render", "a.zlv", "--patterns=p.dat", "o.png", "--draw-order"});
    ASSERT_EQ(Render.Kind, TLevelArgs::Run) << Render.Error;
    EXPECT_EQ(Render.Command->Name, "render");
    EXPECT_EQ(Render.Words, (std::vector<std::string>{"a.zlv", "o.png"}));
    EXPECT_EQ(Render.PatternsPath, "p.dat");
    EXPECT_TRUE(Render.DrawOrder);
    // Here the value is a separate argument, and "--" ends the options, so a file name that starts
    // with a dash is taken as a word.
    const TLevelArgs Dump = ParseLevelArgs({"dump", "--type", "level", "--", "-odd.zlv"});
    ASSERT_EQ(Dump.Kind, TLevelArgs::Run) << Dump.Error;
    EXPECT_EQ(Dump.Type, "level");
    EXPECT_EQ(Dump.Words, (std::vector<std::string>{"-odd.zlv"}));

    EXPECT_EQ(ParseLevelArgs({"--help"}).Kind, TLevelArgs::Help);
    EXPECT_EQ(ParseLevelArgs({"help"}).Kind, TLevelArgs::Help);
    EXPECT_EQ(ParseLevelArgs({"frob"}).Kind, TLevelArgs::UnknownCommand);
    // In order: no command, a word too few, a word too many, an option without its value, another
    // command's option, a value given to a flag, and an unknown option.
    const std::vector<std::string> Invalid[] = {
        {},
        {"dump"},
        {"dump", "a.zlv", "b.zlv"},
        {"dump", "a.zlv", "--type"},
        {"build", "t.txt", "o.zlv", "--patterns", "p.dat"}, // an option another command takes
        {"render", "a.zlv", "o.png", "--draw-order=1"},
        {"sheet", "o.png", "--bogus"},
    };
    for (const auto& Args : Invalid)
        EXPECT_EQ(ParseLevelArgs(Args).Kind, TLevelArgs::Invalid) << testing::PrintToString(Args);
}

TEST(OrvLevelCli, UsageListsEachCommandWithExactlyItsOptions) {
    const std::string Usage = LevelUsage();
    for (const TLevelCommand& C : LevelCommands()) {
        SCOPED_TRACE(std::string(C.Name));
        // The space after the name keeps a command from matching a longer name that begins with
        // it.
        const std::string Head = "  orv-level " + std::string(C.Name) + " ";
        const size_t At = Usage.find(Head);
        ASSERT_NE(At, std::string::npos);
        // For the last command End is npos; npos - At is still more than the text left, so substr
        // runs to the end.
        const size_t End = Usage.find("\n  orv-level ", At + 1);
        EXPECT_EQ(HelpRows(Usage.substr(At, End - At), "      "), TableNames(C.Options));
    }
    EXPECT_EQ(HelpRows(Usage, "  orv-level "), TableNames(LevelOwnOptions()));
}

} // namespace
