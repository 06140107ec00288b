// The option rows of a help text, to hold against the table it is made from.
#include <sstream>

#include "tests/support/support.h"

std::set<std::string> HelpRows(const std::string& Help, std::string_view Indent) {
    std::set<std::string> Names;
    std::istringstream Lines(Help);
    for (std::string Line; std::getline(Lines, Line);) {
        if (!Line.starts_with(Indent) || !Line.substr(Indent.size()).starts_with('-'))
            continue;
        const std::string Head = Line.substr(Indent.size());
        Names.insert(Head.substr(0, Head.find_first_of(" ,")));
    }
    return Names;
}

std::set<std::string> TableNames(std::span<const TOption> Table) {
    std::set<std::string> Names;
    for (const TOption& O : Table)
        Names.emplace(O.Name);
    return Names;
}
