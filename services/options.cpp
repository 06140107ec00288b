// Reading a command line against an option table, and the table's help.
#include "services/options.h"

namespace {

// Matches arguments against a program's option table and lays the same table out as help.
// ReadOptions goes through the arguments once, in order, and hands each option or word to the
// reader's callback as soon as it is found, so whatever came before a refused argument has already
// been acted on. An empty error in the result means success, also after Stop.
const TOption* Find(std::span<const TOption> Table, std::string_view Name) {
    for (const TOption& O : Table)
        if (O.Name == Name || (!O.Alias.empty() && O.Alias == Name))
            return &O;
    return nullptr;
}

TOptionsRead Refused(std::string Error, bool Unknown = false) {
    return {std::move(Error), Unknown};
}

} // namespace

TOptionsRead ReadOptions(const std::vector<std::string>& Args, std::span<const TOption> Table,
                         const TOptionReader& Reader) {
    bool OptionsEnded = false; // "--" came
    for (size_t I = 0; I < Args.size(); ++I) {
        const std::string& A = Args[I];
        std::string Error;
        TOptionReader::TAnswer Answer;
        // IsWord is asked before the table and before the test for "--", so what it claims is a
        // word even if an option has that spelling.
        if (OptionsEnded || A == "-" || !A.starts_with('-') || (Reader.IsWord && Reader.IsWord(A))) {
            if (!Reader.Word)
                return Refused("unknown argument " + A);
            Answer = Reader.Word(A, Error);
        } else if (A == "--") {
            OptionsEnded = true;
            continue;
        } else {
            // Just the "--" forms split at '=': "--scale=2" gives the name "--scale" and the value
            // "2", while "-s=2" is looked up whole.
            const size_t Eq = A.starts_with("--") ? A.find('=') : std::string::npos;
            const std::string Name = A.substr(0, Eq);
            const TOption* Option = Find(Table, Name);
            if (!Option)
                return Refused("unknown option " + A, true);
            std::string Value;
            if (Option->Value.empty()) {
                if (Eq != std::string::npos)
                    return Refused(Name + " takes no value");
            } else if (Eq != std::string::npos) {
                Value = A.substr(Eq + 1);
            } else if (I + 1 < Args.size()) {
                // The next argument is taken as it stands, even when it starts with '-', and the
                // loop then skips it.
                Value = Args[++I];
            } else {
                return Refused(Name + " needs a value (" + std::string(Option->Value) + ")");
            }
            Answer = Reader.Take(*Option, Value, Error);
        }
        if (Answer == TOptionReader::Refuse)
            return Refused(std::move(Error));
        if (Answer == TOptionReader::Stop)
            break;
    }
    return {};
}

std::string OptionsHelp(std::span<const TOption> Table, size_t HelpColumn, size_t Indent) {
    const std::string Margin(HelpColumn, ' ');
    std::string Text;
    for (const TOption& O : Table) {
        // With the default columns "  --scale N|fit" is 15 characters, so 5 spaces bring its help
        // to column 20.
        std::string Head = std::string(Indent, ' ') + std::string(O.Name);
        if (!O.Alias.empty())
            Head += ", " + std::string(O.Alias);
        if (!O.Value.empty())
            Head += " " + std::string(O.Value);
        // A head too long for the column puts its help on the next line.
        Head = Head.size() < HelpColumn ? Head + std::string(HelpColumn - Head.size(), ' ') : Head + "\n" + Margin;
        std::string Help(O.Help);
        for (size_t At = Help.find('\n'); At != std::string::npos; At = Help.find('\n', At + 1))
            Help.insert(At + 1, Margin);
        Text += Head + Help + "\n";
    }
    return Text;
}
