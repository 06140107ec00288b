// The input script of orv-sim: one action a line, checked whole before the run.
#include "platform/headless/headless.h"

#include <charconv>

namespace {

// Text is a view into the script's own buffer, so a token is good only while that buffer lives.
// End lets the actions that take free text go back to the raw line, where the blanks between words
// still stand.
struct TToken {
    std::string_view Text;
    size_t End; // offset in the line just past the token
};

// Runs of blanks and tabs separate tokens and are dropped: "5  key down" gives "5", "key" and
// "down" with End 1, 6 and 11.
std::vector<TToken> Tokenize(std::string_view Line) {
    std::vector<TToken> Tokens;
    size_t I = 0;
    while (I < Line.size()) {
        while (I < Line.size() && (Line[I] == ' ' || Line[I] == '\t'))
            ++I;
        const size_t Start = I;
        while (I < Line.size() && Line[I] != ' ' && Line[I] != '\t')
            ++I;
        if (I > Start)
            Tokens.push_back({Line.substr(Start, I - Start), I});
    }
    return Tokens;
}

// Only checks; the number itself is not handed back. The whole text must be used up, so "12x"
// fails, and so does "+5", since from_chars takes a minus sign but no plus. A number too large for
// long long fails through Ec.
bool ParseInt(std::string_view Text, long long Min, long long Max) {
    long long Value = 0;
    const auto [Ptr, Ec] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
    return Ec == std::errc() && Ptr == Text.data() + Text.size() && Value >= Min && Value <= Max;
}

// The text after the token that ends at End and one separating blank.
std::string RestOfLine(std::string_view Line, size_t End) {
    // A token that ends the line gives an empty string. Only one blank is skipped, so further
    // blanks belong to the text.
    return std::string(End < Line.size() ? Line.substr(End + 1) : std::string_view());
}

// "\n" stands for a line break and "\\" for a backslash; any other
// backslash is kept as it is.
std::string Unescape(std::string_view Text) {
    std::string Out;
    for (size_t I = 0; I < Text.size(); ++I) {
        // Pairs are taken from left to right, so two backslashes and an n give one backslash and
        // an n, not a line break. A single backslash at the end of the text has no partner and is
        // kept.
        if (Text[I] == '\\' && I + 1 < Text.size() && (Text[I + 1] == 'n' || Text[I + 1] == '\\')) {
            Out += Text[++I] == 'n' ? '\n' : '\\';
            continue;
        }
        Out += Text[I];
    }
    return Out;
}

std::string Quote(std::string_view Text) {
    return "\"" + std::string(Text) + "\"";
}

// What each action expects after its two words.
enum class TArgs {
    None,
    Key,
    XY,
    Button,
    ClickButton,
    Notches,
    Control,
    // The control is one token; the value is the rest of the line, blanks included, and may be
    // empty.
    ControlRest,
    ControlRow,
    ControlBit,
    Path,
    Text
};

// Verb holds both words with one blank between them, the form ParseInputScript builds to look it
// up.
struct TVerbSpec {
    std::string_view Verb;
    TArgs Args;
    std::string_view Usage; // shown when the arguments are wrong
};

// A new action needs a row here, and a case in ParseArgs if no present TArgs kind fits it.
constexpr TVerbSpec Verbs[] = {
    {"key down", TArgs::Key, "key down VK"},
    {"key up", TArgs::Key, "key up VK"},
    {"mouse move", TArgs::XY, "mouse move X Y"},
    {"mouse down", TArgs::Button, "mouse down left|right|middle"},
    {"mouse up", TArgs::Button, "mouse up left|right|middle"},
    {"mouse click", TArgs::ClickButton, "mouse click left"},
    {"mouse wheel", TArgs::Notches, "mouse wheel N"},
    {"clipboard set", TArgs::Text, "clipboard set TEXT"},
    {"ui set", TArgs::ControlRest, "ui set CONTROL VALUE"},
    {"ui click", TArgs::Control, "ui click CONTROL"},
    {"ui select", TArgs::ControlRow, "ui select CONTROL ROW"},
    {"ui check", TArgs::ControlBit, "ui check CONTROL 0|1"},
    {"dialog accept", TArgs::Path, "dialog accept PATH"},
    {"dialog cancel", TArgs::None, "dialog cancel"},
    {"focus lost", TArgs::None, "focus lost"},
    {"focus back", TArgs::None, "focus back"},
};

// Checks the arguments (tokens from index 3 on) of one action; fills Action.Args.
bool ParseArgs(const TVerbSpec& Def, std::string_view Line, const std::vector<TToken>& T, THeadlessAction& Action,
               std::string& Why) {
    // The caller has made sure of three tokens; with fewer, this unsigned subtraction would wrap
    // round to a huge count.
    const size_t N = T.size() - 3;
    const auto Want = [&](size_t Count) {
        if (N == Count)
            return true;
        Why = (N < Count ? "missing argument: " : "too many arguments: ") + std::string(Def.Usage);
        return false;
    };
    const auto Arg = [&](size_t K) { return std::string(T[3 + K].Text); };
    // Returns false in every case, so a check can set Why and leave in one statement. K counts the
    // arguments from 0, as in Arg.
    const auto Bad = [&](size_t K, std::string_view What) {
        Why = Quote(T[3 + K].Text) + " is not " + std::string(What);
        return false;
    };
    switch (Def.Args) {
    case TArgs::None: return Want(0);
    case TArgs::Key:
        if (!Want(1))
            return false;
        if (!ParseInt(T[3].Text, 0, 65535))
            return Bad(0, "a virtual-key code (0 to 65535)");
        Action.Args = {Arg(0)};
        return true;
    case TArgs::XY:
        if (!Want(2))
            return false;
        for (size_t K = 0; K < 2; ++K)
            if (!ParseInt(T[3 + K].Text, -1000000, 1000000))
                return Bad(K, "a pixel coordinate");
        Action.Args = {Arg(0), Arg(1)};
        return true;
    case TArgs::Button:
        if (!Want(1))
            return false;
        if (T[3].Text != "left" && T[3].Text != "right" && T[3].Text != "middle")
            return Bad(0, "a mouse button (left, right or middle)");
        Action.Args = {Arg(0)};
        return true;
    case TArgs::ClickButton:
        if (!Want(1))
            return false;
        if (T[3].Text != "left")
            return Bad(0, "left (only the left button clicks)");
        Action.Args = {Arg(0)};
        return true;
    case TArgs::Notches:
        if (!Want(1))
            return false;
        if (!ParseInt(T[3].Text, -1000, 1000))
            return Bad(0, "a number of notches (-1000 to 1000)");
        Action.Args = {Arg(0)};
        return true;
    // No count is checked: any number of words is one text, and none at all sets an empty one.
    case TArgs::Text: Action.Args = {Unescape(RestOfLine(Line, T[2].End))}; return true;
    case TArgs::Control:
        if (!Want(1))
            return false;
        Action.Args = {Arg(0)};
        return true;
    case TArgs::ControlRest:
        // Want(1) is called here for its message and its false; more than one token is fine, as
        // "ui set box a b" gives "box" and "a b".
        if (N < 1)
            return Want(1);
        Action.Args = {Arg(0), RestOfLine(Line, T[3].End)};
        return true;
    case TArgs::ControlRow:
        if (!Want(2))
            return false;
        if (!ParseInt(T[4].Text, 0, 2147483647))
            return Bad(1, "a row number");
        Action.Args = {Arg(0), Arg(1)};
        return true;
    case TArgs::ControlBit:
        if (!Want(2))
            return false;
        if (T[4].Text != "0" && T[4].Text != "1")
            return Bad(1, "0 or 1");
        Action.Args = {Arg(0), Arg(1)};
        return true;
    case TArgs::Path:
        if (N < 1)
            return Want(1);
        // End less the token's length is where the path starts. In "3 dialog accept a b.txt" that
        // is 17 - 1 = 16, so the path is "a b.txt", inner blanks kept.
        Action.Args = {std::string(Line.substr(T[3].End - T[3].Text.size()))};
        return true;
    }
    return false;
}

} // namespace

// Stops at the first bad line, with Error naming it and Actions empty, so a script is taken whole
// or not at all. On success Error is left untouched.
bool ParseInputScript(std::string_view Text, std::vector<THeadlessAction>& Actions, std::string& Error) {
    Actions.clear();
    int LineNo = 0;
    size_t Pos = 0;
    while (Pos < Text.size()) {
        size_t Eol = Text.find('\n', Pos);
        // The last line needs no line break; Pos then goes one past the end and the loop stops.
        if (Eol == std::string_view::npos)
            Eol = Text.size();
        std::string_view Line = Text.substr(Pos, Eol - Pos);
        Pos = Eol + 1;
        ++LineNo;
        // With CR LF line ends the CR would otherwise stick to the last token or to the free text.
        if (!Line.empty() && Line.back() == '\r')
            Line.remove_suffix(1);
        const std::vector<TToken> T = Tokenize(Line);
        // Skipped lines have already been counted, so LineNo agrees with an editor. A '#' further
        // along a line is ordinary text.
        if (T.empty() || T[0].Text[0] == '#')
            continue;
        std::string Why;
        const auto Fail = [&](const std::string& Reason) {
            Error = "line " + std::to_string(LineNo) + ": " + Reason;
            Actions.clear();
            return false;
        };
        // The upper bound also keeps the std::stoi below within int.
        if (!ParseInt(T[0].Text, 0, 2147483647))
            return Fail("pass " + Quote(T[0].Text) + " is not a non-negative integer");
        if (T.size() < 3)
            return Fail(T.size() < 2 ? "missing action" : "unknown action " + Quote(T[1].Text));
        // Rebuilt with one blank, so the words may stand any distance apart in the script.
        const std::string Verb = std::string(T[1].Text) + " " + std::string(T[2].Text);
        const TVerbSpec* Def = nullptr;
        for (const TVerbSpec& S : Verbs)
            if (S.Verb == Verb)
                Def = &S;
        if (!Def)
            return Fail("unknown action " + Quote(Verb));
        // Actions stay in the order of the script; they are not sorted by pass.
        THeadlessAction Action{std::stoi(std::string(T[0].Text)), Verb, {}, LineNo};
        if (!ParseArgs(*Def, Line, T, Action, Why))
            return Fail(Why);
        Actions.push_back(std::move(Action));
    }
    return true;
}
