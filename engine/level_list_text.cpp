// The level list's text reader: groups of four lines (level file, extra value,
// music file, time limit). A hand-edited list is read leniently rather than
// refused: LF or CR LF line ends, long lines cut, a Ctrl-Z ending the list, and
// a number that does not convert read as 0.
#include "engine/engine.h"

#include <charconv>

namespace {

constexpr uint8_t kEndOfFileMark = 26; // Ctrl-Z where a group would begin ends the list
constexpr size_t kMaxLineChars = 255;  // a longer text line is cut
constexpr size_t kMaxNumberChars = 32; // a longer number token is cut

struct TTextReader {
    const std::vector<uint8_t>& Bytes;
    size_t Pos = 0;

    bool AtEnd() const { return Pos >= Bytes.size(); }

    // Skips the rest of the current line and its end (LF, or CR LF).
    void SkipLine() {
        while (!AtEnd() && Bytes[Pos] != '\n')
            ++Pos;
        if (!AtEnd())
            ++Pos;
    }

    // Up to the end of the line, at most kMaxLineChars; a CR not followed by LF is dropped.
    void ReadText(std::string& Line) {
        Line.clear();
        while (!AtEnd() && Bytes[Pos] != '\n') {
            if (Bytes[Pos] != '\r' && Line.size() < kMaxLineChars)
                Line += static_cast<char>(Bytes[Pos]);
            ++Pos;
        }
        SkipLine();
    }

    // Skips blanks, tabs and line ends, takes the token up to the next byte of
    // code 32 or less and converts it as a signed decimal; 0 at the end of the
    // file. False when the token does not convert (Value is then 0).
    bool ReadInteger(int32_t& Value) {
        Value = 0;
        while (!AtEnd() && (Bytes[Pos] == ' ' || Bytes[Pos] == '\t' || Bytes[Pos] == '\r' || Bytes[Pos] == '\n'))
            ++Pos;
        if (AtEnd())
            return true;
        std::string Token;
        while (!AtEnd() && Bytes[Pos] > ' ' && Token.size() < kMaxNumberChars)
            Token += static_cast<char>(Bytes[Pos++]);
        SkipLine();
        const char* First = Token.data();
        const char* Last = First + Token.size();
        if (First != Last && *First == '+' && Last - First > 1 && First[1] != '-')
            ++First;
        int32_t Parsed = 0;
        const auto [End, Ec] = std::from_chars(First, Last, Parsed);
        if (Ec != std::errc() || End != Last)
            return false;
        Value = Parsed;
        return true;
    }
};

} // namespace

bool ParseLevelList(const std::vector<uint8_t>& Bytes, TLevelList& Levels) {
    Levels.clear();
    TTextReader Reader{Bytes};
    bool AllConverted = true;
    std::string Line;
    while (!Reader.AtEnd() && Bytes[Reader.Pos] != kEndOfFileMark) {
        TLevelEntry& Entry = Levels.emplace_back();
        Reader.ReadText(Line);
        SetStr(Entry.LevelFile, Line);
        AllConverted &= Reader.ReadInteger(Entry.Extra);
        Reader.ReadText(Line);
        SetStr(Entry.MusicFile, Line);
        AllConverted &= Reader.ReadInteger(Entry.TimeLimit);
    }
    return AllConverted;
}

std::string_view LevelListLineEnd(const std::vector<uint8_t>& Bytes) {
    for (size_t I = 0; I < Bytes.size(); ++I)
        if (Bytes[I] == '\n')
            return I > 0 && Bytes[I - 1] == '\r' ? "\r\n" : "\n";
    return "\r\n";
}

std::vector<uint8_t> LevelListBytes(const TLevelList& Levels, std::string_view LineEnd) {
    std::string Text;
    for (const TLevelEntry& E : Levels)
        for (const std::string& Line : {std::string(StrView(E.LevelFile)), std::to_string(E.Extra),
                                        std::string(StrView(E.MusicFile)), std::to_string(E.TimeLimit)})
            Text.append(Line).append(LineEnd);
    return std::vector<uint8_t>(Text.begin(), Text.end());
}
