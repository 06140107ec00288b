// Reading a command line against an option table, and the help made from it.
#include <gtest/gtest.h>

#include "services/options.h"

namespace {

// Feeds small argument lists to ReadOptions with a three-row table, and checks the help
// OptionsHelp makes from that same table. Read flattens each run into one string, which the Take
// and Word callbacks extend as they are called, so one comparison covers order, values, the
// stopping point and the error.
enum { kFlag, kValue, kHelp };

constexpr TOption kTable[] = {
    {kFlag, "--flag", "", "a switch"},
    {kValue, "--value", "V", "takes V\nover two lines"},
    {kHelp, "--help", "", "help", "-h"},
};

// What ReadOptions reported, as one line: "flag value=x word=w ... error".
std::string Read(const std::vector<std::string>& Args, bool TakesWords = true) {
    std::string Seen;
    TOptionReader Reader;
    Reader.Take = [&](const TOption& O, const std::string& V, std::string& Error) {
        // Refusing returns before Seen grows, so the "bad" case expects the error alone, with
        // neither the value nor the --flag behind it.
        if (O.Id == kValue && V == "bad") {
            Error = "--value is bad";
            return TOptionReader::Refuse;
        }
        // The name comes from the table row, so -h is reported as "help" too.
        Seen += std::string(O.Name.substr(2)) + (O.Id == kValue ? "=" + V : "") + " ";
        return O.Id == kHelp ? TOptionReader::Stop : TOptionReader::Next;
    };
    // With Word left empty nobody takes plain words, and "w" must end the reading as an unknown
    // argument.
    if (TakesWords)
        Reader.Word = [&](const std::string& W, std::string&) {
            Seen += "word=" + W + " ";
            return TOptionReader::Next;
        };
    // This lets "-editor" through as a word, while "-x" stays an unknown option.
    Reader.IsWord = [](const std::string& A) { return A == "-editor"; };
    const TOptionsRead R = ReadOptions(Args, kTable, Reader);
    return Seen + R.Error + (R.Unknown ? " (unknown)" : "");
}

TEST(Options, BothSpellingsWordsAndErrors) {
    const struct {
        std::vector<std::string> Args;
        std::string Seen;
    } Cases[] = {
        {{"--value", "x", "--flag"}, "value=x flag "},
        {{"--value=x=y"}, "value=x=y "},
        {{"--value="}, "value= "},
        {{"--value", "--flag"}, "value=--flag "}, // a value may look like an option
        {{"a", "-", "-editor", "--flag"}, "word=a word=- word=-editor flag "},
        {{"--", "--flag", "-x"}, "word=--flag word=-x "},
        {{"-h", "--bogus"}, "help "}, // the reading stops at --help
        {{"--flag", "--value"}, "flag --value needs a value (V)"},
        {{"--flag=1"}, "--flag takes no value"},
        {{"--bogus"}, "unknown option --bogus (unknown)"},
        {{"-x"}, "unknown option -x (unknown)"},
        {{"--bogus=1"}, "unknown option --bogus=1 (unknown)"},
        {{"--value", "bad", "--flag"}, "--value is bad"},
    };
    for (const auto& C : Cases)
        EXPECT_EQ(Read(C.Args), C.Seen) << testing::PrintToString(C.Args);
    EXPECT_EQ(Read({"--flag", "w"}, false), "flag unknown argument w");
}

TEST(Options, HelpShowsEveryRowInItsColumns) {
    // The help starts at column 12. "  --value V " fills exactly 12 characters, while "  --help,
    // -h" leaves no space before the column, so its help moves to the next line.
    EXPECT_EQ(OptionsHelp(kTable, 12), "  --flag    a switch\n"
                                       "  --value V takes V\n"
                                       "            over two lines\n"
                                       "  --help, -h\n"
                                       "            help\n");
}

} // namespace
