// services/options — the programs' command lines. Each program lists its
// options in one table; every program reads its arguments the same way
// ("--name value" or "--name=value", "--" ending the options) and makes its
// help text from the same table, so the two cannot part.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

struct TOption {
    int Id;                      // the program's own name for it (an enum value)
    std::string_view Name;       // "--scale"
    std::string_view Value;      // what follows it, as the help shows it ("N|fit"); empty: no value
    std::string_view Help;       // the help text's lines, joined by '\n'
    std::string_view Alias = {}; // a second spelling ("-h"), shown beside the name
};

// What a program does with what ReadOptions finds.
struct TOptionReader {
    enum TAnswer { Next, Stop, Refuse };
    // An option and its value ("" for one that takes none): Next reads on,
    // Stop ends the reading (--help), Refuse with Error a bad value.
    std::function<TAnswer(const TOption& Option, const std::string& Value, std::string& Error)> Take;
    // An argument that is no option: a word, "-", or anything after "--".
    // Unset: such an argument is refused.
    std::function<TAnswer(const std::string& Arg, std::string& Error)> Word;
    // Arguments read as words although they start with '-' (orv's -editor).
    std::function<bool(const std::string& Arg)> IsWord;
};

struct TOptionsRead {
    std::string Error;    // one line; empty when the arguments were read whole
    bool Unknown = false; // the error is an option the table does not hold
};

// ---------------------------------------------------------------------------
// options.cpp
// ---------------------------------------------------------------------------

// Reads Args (after the program name) against Table, in order.
TOptionsRead ReadOptions(const std::vector<std::string>& Args, std::span<const TOption> Table,
                         const TOptionReader& Reader);
// The table as help lines, one row each, Indent spaces in, its help from
// HelpColumn on (its further lines indented as far, and all of it on the next
// line when the head reaches the column): "  --scale N|fit     enlarge ...".
std::string OptionsHelp(std::span<const TOption> Table, size_t HelpColumn = 20, size_t Indent = 2);
