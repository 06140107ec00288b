// orv-level's command line: its commands, each with its option table, and
// the usage text made from them.
#include <string>

#include "tools/orv_level/orv_level.h"

namespace {

// Shared by render and export-tmx, so both spell and explain the option alike. ParseLevelArgs
// stores its value as PatternsPath.
constexpr TOption kPatterns{int(ELevelOption::Patterns), "--patterns", "FILE",
                            "the catalogue to draw from, in place of Patterns.dat\nbeside LEVEL"};

constexpr TOption kDumpOptions[] = {
    {int(ELevelOption::Type), "--type", "level|patterns|levels", "the file's type, not the one its extension gives"},
};
constexpr TOption kRenderOptions[] = {
    kPatterns,
    {int(ELevelOption::DrawOrder), "--draw-order", "",
     "stack the objects as play's layers are: draw order 1,\nthen 2, then 3 (list order within each); other values\n"
     "are left out"},
};
constexpr TOption kExportOptions[] = {kPatterns};
// ParseLevelArgs does not pass this table to ReadOptions. It compares the first argument with
// these spellings itself, so a new alias has to be added there as well.
constexpr TOption kOwnOptions[] = {
    {int(ELevelOption::Help), "--help", "", "Shows this text.", "-h"},
};

// FindCommand, ParseLevelArgs and LevelUsage all work from this table, and the usage lists the
// commands in its order. The number after the words is the count ParseLevelArgs enforces, while
// the words themselves are just printed, so the two must be changed together: "LEVEL OUT.png" goes
// with 2.
const TLevelCommand kCommands[] = {
    {ELevelCommand::Dump, "dump", "FILE", 1,
     "Prints a level file (.zlv, .zmp), the pattern catalogue (.dat) or the\nlevel list (.cfg) as text.", kDumpOptions},
    {ELevelCommand::Build,
     "build",
     "TEXT OUT",
     2,
     "Writes the file described by TEXT (as dump prints it) to OUT. Dump then\nbuild gives back a record file byte "
     "for byte.",
     {}},
    {ELevelCommand::Render, "render", "LEVEL OUT.png", 2,
     "Draws the whole level as the editor shows it: every object from its\ncatalogue picture over the level "
     "backdrop, no grid.",
     kRenderOptions},
    {ELevelCommand::ExportTmx, "export-tmx", "LEVEL OUT.tmx", 2,
     "Writes the level as a Tiled map, and beside it the catalogue as the\ntileset Patterns.tsx with its pictures in "
     "Patterns/. One object layer\nper draw order (1, 2, 3; other values in a hidden layer); each object a\ntile "
     "object whose id is its place in the list, with its collider and\nspecial as properties.",
     kExportOptions},
    {ELevelCommand::ImportTmx,
     "import-tmx",
     "IN.tmx LEVEL",
     2,
     "Writes the level a Tiled map holds. Objects are taken in id order, so\nobjects added in Tiled come after the "
     "others. A map Orv cannot take\nwhole (a missing tileset or tile, a tile or image layer, a rotated or\nflipped "
     "object, a missing or non-numeric property) is refused with its\nreason and nothing is written.",
     {}},
    {ELevelCommand::Sheet,
     "sheet",
     "OUT.png",
     1,
     "Draws every built-in image on one contact sheet, labelled with its list\nand index.",
     {}},
};

constexpr size_t kIndent = 6;      // a command's lines, under its synopsis
constexpr size_t kHelpColumn = 28; // its options' help

// Puts the indent before the first line and after every line break, then ends the text with a line
// break: "a\nb" becomes two indented lines. Help texts therefore carry no line break at their end.
std::string Indented(std::string_view Lines) {
    std::string Text = std::string(kIndent, ' ');
    for (const char C : Lines)
        Text += C == '\n' ? "\n" + std::string(kIndent, ' ') : std::string(1, C);
    return Text + "\n";
}

// The match is exact, case included. The result points into the static table, so it stays valid
// for the whole run; an unknown name gives null.
const TLevelCommand* FindCommand(std::string_view Name) {
    for (const TLevelCommand& C : kCommands)
        if (C.Name == Name)
            return &C;
    return nullptr;
}

} // namespace

std::span<const TLevelCommand> LevelCommands() {
    return kCommands;
}

std::span<const TOption> LevelOwnOptions() {
    return kOwnOptions;
}

// The first argument picks the command and the rest are read against that command's own options.
// Kind keeps its initial value when all goes well. An empty command line is Invalid without an
// Error text, unlike a bad option or word count.
TLevelArgs ParseLevelArgs(const std::vector<std::string>& Args) {
    TLevelArgs L;
    if (Args.empty()) {
        L.Kind = TLevelArgs::Invalid;
        return L;
    }
    const std::string& Name = Args[0];
    // Help is recognised in the first place alone; after a command name, "--help" goes to
    // ReadOptions like any other argument.
    if (Name == "help" || Name == "--help" || Name == "-h") {
        L.Kind = TLevelArgs::Help;
        return L;
    }
    L.Command = FindCommand(Name);
    if (!L.Command) {
        L.Kind = TLevelArgs::UnknownCommand;
        return L;
    }
    TOptionReader Reader;
    // Both callbacks write straight into L by reference, which is why ReadOptions has to run
    // before L is returned.
    Reader.Take = [&L](const TOption& Option, const std::string& Value, std::string&) {
        switch (ELevelOption(Option.Id)) {
        case ELevelOption::Type: L.Type = Value; break;
        case ELevelOption::Patterns: L.PatternsPath = Value; break;
        case ELevelOption::DrawOrder: L.DrawOrder = true; break;
        case ELevelOption::Help: break; // not a command's
        }
        return TOptionReader::Next;
    };
    Reader.Word = [&L](const std::string& Word, std::string&) {
        L.Words.push_back(Word);
        return TOptionReader::Next;
    };
    L.Error = ReadOptions({Args.begin() + 1, Args.end()}, L.Command->Options, Reader).Error;
    // Words are counted only when the options were read without an error, so the earlier message
    // is not overwritten. "render a.zlv" leaves one word where two are due and gives "render takes
    // LEVEL OUT.png".
    if (L.Error.empty() && L.Words.size() != L.Command->WordCount)
        L.Error = std::string(L.Command->Name) + " takes " + std::string(L.Command->Words);
    if (!L.Error.empty())
        L.Kind = TLevelArgs::Invalid;
    return L;
}

std::string LevelUsage() {
    std::string Text = "Usage:\n";
    for (const TLevelCommand& C : kCommands) {
        Text += "  orv-level " + std::string(C.Name) + " " + std::string(C.Words);
        // An option with a value shows as "[--patterns FILE]", one without as "[--draw-order]".
        for (const TOption& O : C.Options)
            Text += " [" + std::string(O.Name) + (O.Value.empty() ? "" : " " + std::string(O.Value)) + "]";
        Text += "\n" + Indented(C.Help) + OptionsHelp(C.Options, kHelpColumn, kIndent);
    }
    for (const TOption& O : kOwnOptions)
        Text += "  orv-level " + std::string(O.Name) + ", " + std::string(O.Alias) + "\n" + Indented(O.Help);
    return Text;
}
