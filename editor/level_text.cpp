// The text form of the data files. One record a line, every key named, numbers
// exact; the bytes a record holds beyond its fields (padding, bytes after a
// name, an odd length byte) are shown only when they are not zero, so dump
// then build reproduces every record file byte for byte.
#include "editor/editor.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <deque>
#include <limits>
#include <tuple>

#include "services/number_text.h"

namespace {

// Both the dump and the parser size their name handling by this number: the tail after a name is
// 16 minus the bytes used, so a 4-byte name leaves a 12-byte tail, written as 24 hex digits.
constexpr int kNameCapacity = 16;                 // bytes of a record's name after its length byte
constexpr uint8_t kEndOfListMark = 26;            // a level-list line starting with it would end the list
constexpr std::string_view kBitsPrefix = "bits:"; // before a number's IEEE bits in hex

// ---- writing ----------------------------------------------------------------

void AppendHex(std::string& Out, const uint8_t* Bytes, size_t Count) {
    // Lower case here, upper case in AppendEscaped; the dump's exact spelling depends on both
    // tables, so changing one changes the text of existing dumps.
    static const char kDigits[] = "0123456789abcdef";
    for (size_t I = 0; I < Count; ++I) {
        Out += kDigits[Bytes[I] >> 4];
        Out += kDigits[Bytes[I] & 15];
    }
}

// An empty range counts as zero, so a name that fills its whole capacity gets no nametail key.
bool AllZero(const uint8_t* Bytes, size_t Count) {
    for (size_t I = 0; I < Count; ++I)
        if (Bytes[I] != 0)
            return false;
    return true;
}

// Printable ASCII stays as it is, except the quote and the backslash, which get a backslash before
// them. Other bytes become \x and two digits, so a line feed turns into \x0A and cannot split the
// record's line.
void AppendEscaped(std::string& Out, std::string_view Text) {
    static const char kDigits[] = "0123456789ABCDEF";
    for (const char C : Text) {
        // Where char is signed, a byte from 0x80 up would be negative, fail the range test wrongly
        // and index before the digit table when shifted. As an unsigned byte, 0xE9 gives digits 14
        // and 9, written \xE9.
        const auto Byte = static_cast<uint8_t>(C);
        if (C == '"' || C == '\\') {
            Out += '\\';
            Out += C;
        } else if (Byte >= 0x20 && Byte < 0x7F) {
            Out += C;
        } else {
            Out += "\\x";
            Out += kDigits[Byte >> 4];
            Out += kDigits[Byte & 15];
        }
    }
}

void AppendQuoted(std::string& Out, std::string_view Text) {
    Out += '"';
    AppendEscaped(Out, Text);
    Out += '"';
}

uint64_t BitsOf(double Value) {
    uint64_t Bits;
    // Copying the bytes is the defined way to see a double's representation; reading it through a
    // cast pointer would break the aliasing rules.
    std::memcpy(&Bits, &Value, sizeof Bits);
    return Bits;
}

// The shortest text that reads back to the same double, laid out plainly for
// ordinary magnitudes; "bits:" and the 16 hex digits of its IEEE bits when no
// decimal text reproduces it (NaN with any payload, infinities).
void AppendExactNumber(std::string& Out, double Value) {
    // A whole number's digits read back as it, and it is plain at its size.
    if (AppendWholeNumber(Out, Value))
        return;
    const uint64_t Bits = BitsOf(Value);
    if (std::isfinite(Value)) {
        const double Magnitude = std::fabs(Value);
        // Plain layout covers zero and magnitudes from 0.0001 up to but not including 1e16. So
        // 0.00025 is written plainly and 0.00001 in scientific form, which avoids long runs of
        // zeros.
        const std::string Text = Magnitude == 0 || (Magnitude >= 1e-4 && Magnitude < 1e16)
                                     ? ShortestPlainText(Value)
                                     : ShortestScientificText(Value);
        double Back = 0;
        // The candidate text is proved by reading it back. The bits are compared, not the values,
        // because -0.0 equals 0.0 under == and the sign would be lost unnoticed.
        if (ReadNumber(Text, Back) && BitsOf(Back) == Bits) {
            Out += Text;
            return;
        }
    }
    Out += kBitsPrefix;
    uint8_t Big[8];
    // The highest byte goes first, whatever the host's byte order: index 0 shifts by 56 and index
    // 7 by 0. Positive infinity comes out as bits:7ff0000000000000, and ParseExactNumber rebuilds
    // the value in the same order.
    for (int I = 0; I < 8; ++I)
        Big[I] = static_cast<uint8_t>(Bits >> (56 - 8 * I));
    AppendHex(Out, Big, 8);
}

std::string Quote(std::string_view Text) {
    std::string Out;
    AppendQuoted(Out, Text);
    return Out;
}

// namelen= and nametail= where the name's bytes need them.
void NameExtraKeys(const TShortString<kNameCapacity>& Name, std::string& Optional) {
    // Used splits the 16 bytes into the part that name= shows and the tail. A length byte above
    // the capacity cannot be told from the shown text, so it gets its own key; TRecordFields::Name
    // applies the matching rule when reading.
    const size_t Used = StrView(Name).size();
    if (Name.Len > kNameCapacity)
        Optional += " namelen=" + std::to_string(Name.Len);
    const auto* Tail = reinterpret_cast<const uint8_t*>(Name.Chars) + Used;
    if (!AllZero(Tail, kNameCapacity - Used)) {
        Optional += " nametail=";
        AppendHex(Optional, Tail, kNameCapacity - Used);
    }
}

// Appended to Out piece by piece: a level of a million objects is written
// without a string made for each line.
void AppendObjectLine(std::string& Out, const TLevelObject& O) {
    // The optional keys are gathered first but appended last, because CheckKeys wants the required
    // keys in front and in order.
    std::string Optional;
    NameExtraKeys(O.Name, Optional);
    // The two separate padding areas travel as one pad= value, Pad21 first and Pad68 after it.
    // ParseObject splits them at the same place, so the order must change in both or in neither.
    uint8_t Pad[sizeof O.Pad21 + sizeof O.Pad68];
    std::memcpy(Pad, O.Pad21, sizeof O.Pad21);
    std::memcpy(Pad + sizeof O.Pad21, O.Pad68, sizeof O.Pad68);
    if (!AllZero(Pad, sizeof Pad)) {
        Optional += " pad=";
        AppendHex(Optional, Pad, sizeof Pad);
    }
    // Sixteen characters hold any 32-bit value; the longest, -2147483648, takes 11. to_chars
    // writes no terminating zero, hence the append from the start to the returned end pointer.
    char Number[16];
    const auto Int = [&](std::string_view Key, auto Value) {
        Out += Key;
        Out.append(Number, std::to_chars(Number, Number + sizeof Number, Value).ptr);
    };
    // The key texts carry the record word and the separating blanks themselves, so their spelling
    // and order must stay in step with RecordWord and with the required list in ParseObject.
    Int("obj index=", O.Index);
    Out += " name=";
    AppendQuoted(Out, StrView(O.Name));
    for (const auto& [Key, Value] : {std::pair{" x1=", O.X1}, {" y1=", O.Y1}, {" x2=", O.X2}, {" y2=", O.Y2}}) {
        Out += Key;
        AppendExactNumber(Out, Value);
    }
    Int(" collider=", O.Collider);
    Int(" draw=", O.DrawOrder);
    Int(" special=", O.Special);
    Out += Optional;
    Out += '\n';
}

// Same layout as an object line: required keys in the order ParsePattern demands, then the
// optional ones. The line end is added by DumpText, unlike AppendObjectLine, which writes its own.
std::string PatternLine(const TPatternRec& P) {
    std::string Optional;
    NameExtraKeys(P.Name, Optional);
    const std::string Name = Quote(StrView(P.Name));
    if (P.Pad19 != 0) {
        Optional += " pad=";
        AppendHex(Optional, &P.Pad19, 1);
    }
    return "pattern id=" + std::to_string(P.ID) + " name=" + Name + " collider=" + std::to_string(P.Collider) +
           " draw=" + std::to_string(P.DrawOrder) + " special=" + std::to_string(P.Special) + Optional;
}

// Entries have no optional keys, and ParseEntry accepts none.
std::string EntryLine(const TLevelEntry& E) {
    return "entry file=" + Quote(StrView(E.LevelFile)) + " extra=" + std::to_string(E.Extra) +
           " music=" + Quote(StrView(E.MusicFile)) + " time=" + std::to_string(E.TimeLimit);
}

// ---- reading ----------------------------------------------------------------

bool IsBlank(char C) {
    return C == ' ' || C == '\t';
}

// Escaped text from Line[Pos] up to an unescaped Stop character (Pos ends
// after it) or, when Stop is 0, to the end of Line.
bool Unescape(std::string_view Line, size_t& Pos, char Stop, std::string& Out, std::string& Error) {
    // Cleared first because the string may be a reused one from TLineFields that still holds an
    // earlier line's text.
    Out.clear();
    for (; Pos < Line.size(); ++Pos) {
        const char C = Line[Pos];
        if (Stop && C == Stop) {
            ++Pos;
            return true;
        }
        if (C != '\\') {
            Out += C;
            continue;
        }
        // Stepping onto the character after the backslash here means that an escaped quote is
        // consumed by this branch and never reaches the Stop test above.
        if (++Pos == Line.size()) {
            Error = Stop ? "text without its closing quote" : "text ending in a lone \\";
            return false;
        }
        const char E = Line[Pos];
        if (E == '"' || E == '\\') {
            // Both digits must lie inside the line before they are looked at. For \x1A the value
            // is 1 * 16 + 10 = 26; \x4 at the end of the text falls through to the error.
            Out += E;
        } else if (E == 'x' && Pos + 2 < Line.size() && HexDigit(Line[Pos + 1]) >= 0 && HexDigit(Line[Pos + 2]) >= 0) {
            Out += static_cast<char>(HexDigit(Line[Pos + 1]) * 16 + HexDigit(Line[Pos + 2]));
            // Pos moves to the second digit, and the loop's own increment then passes it.
            Pos += 2;
        } else {
            Error = "unknown escape '\\" + std::string(1, E) + "' (use \\\", \\\\ or \\xNN)";
            return false;
        }
    }
    // With Stop 0, reaching the end is the normal finish; with a closing character wanted, it
    // means the text was never closed.
    if (!Stop)
        return true;
    Error = "text without its closing quote";
    return false;
}

// A quoted text starting at Line[Pos] == '"'; Pos ends after the closing quote.
bool ParseQuoted(std::string_view Line, size_t& Pos, std::string& Out, std::string& Error) {
    ++Pos;
    return Unescape(Line, Pos, '"', Out, Error);
}

// Equal texts, compared in line: keys and words are a few bytes, for which a
// call to memcmp costs more than the comparison (a million-line level makes
// some twenty of them a line).
bool SameText(std::string_view A, std::string_view B) {
    if (A.size() != B.size())
        return false;
    for (size_t I = 0; I < A.size(); ++I)
        if (A[I] != B[I])
            return false;
    return true;
}

// One key=value of a line, seen in place: Key and an unquoted Value point
// into the line, a quoted Value into the line too when it holds no escape, or
// else into the line's unescaped texts.
struct TFieldText {
    std::string_view Key;
    std::string_view Value; // unescaped when quoted
    bool Quoted;
};

// A line's fields, filled anew line after line: a level of a million lines is
// read without an allocation a field. A deque keeps each text where it is as
// more are added.
struct TLineFields {
    std::vector<TFieldText> Fields;
    // Entries are reused from line to line and the deque is only ever grown. A vector would move
    // its strings when it grows, and views into short strings, whose characters usually sit inside
    // the string object, would then dangle.
    std::deque<std::string> Unescaped; // a quoted value's text, by field
};

// A quoted value starting at Line[Pos] == '"'; Pos ends after the closing quote.
bool QuotedValue(std::string_view Line, size_t& Pos, std::string& Storage, std::string_view& Value,
                 std::string& Error) {
    // The scan runs on End and leaves Pos at the opening quote, so that when it meets a backslash
    // or the line's end, ParseQuoted can start over from the beginning and either unescape the
    // text or report the missing quote.
    const size_t Start = Pos + 1;
    size_t End = Start;
    while (End < Line.size() && Line[End] != '"' && Line[End] != '\\')
        ++End;
    if (End < Line.size() && Line[End] == '"') { // nothing to unescape
        Value = Line.substr(Start, End - Start);
        Pos = End + 1;
        return true;
    }
    if (!ParseQuoted(Line, Pos, Storage, Error))
        return false;
    Value = Storage;
    return true;
}

// Splits "word key=value key="text" ..." into the word and its fields.
bool SplitLine(std::string_view Line, std::string_view& Word, TLineFields& Split, std::string& Error) {
    std::vector<TFieldText>& Fields = Split.Fields;
    size_t Pos = 0;
    while (Pos < Line.size() && IsBlank(Line[Pos]))
        ++Pos;
    const size_t WordStart = Pos;
    while (Pos < Line.size() && !IsBlank(Line[Pos]))
        ++Pos;
    Word = Line.substr(WordStart, Pos - WordStart);
    Fields.clear();
    for (;;) {
        while (Pos < Line.size() && IsBlank(Line[Pos]))
            ++Pos;
        if (Pos == Line.size())
            return true;
        const size_t KeyStart = Pos;
        while (Pos < Line.size() && Line[Pos] != '=' && !IsBlank(Line[Pos]))
            ++Pos;
        // Blanks around the equals sign are not allowed: "x1 =5" stops at the blank and is
        // reported as a bare 'x1'.
        if (Pos == Line.size() || Line[Pos] != '=') {
            Error = "expected key=value, found '" + std::string(Line.substr(KeyStart, Pos - KeyStart)) + "'";
            return false;
        }
        // The reference stays valid for the rest of this round, because the next emplace_back
        // comes only in the next one.
        TFieldText& Field = Fields.emplace_back();
        Field.Key = Line.substr(KeyStart, Pos - KeyStart);
        ++Pos;
        Field.Quoted = Pos < Line.size() && Line[Pos] == '"';
        if (Field.Quoted) {
            // A text slot is kept at the same index as its field, so slots of unquoted fields
            // simply stay unused.
            if (Split.Unescaped.size() < Fields.size())
                Split.Unescaped.resize(Fields.size());
            if (!QuotedValue(Line, Pos, Split.Unescaped[Fields.size() - 1], Field.Value, Error)) {
                Error = "'" + std::string(Field.Key) + "': " + Error;
                return false;
            }
            // Without this test, name="a"x1=5 would be read as two fields although nothing
            // separates them.
            if (Pos < Line.size() && !IsBlank(Line[Pos])) {
                Error = "'" + std::string(Field.Key) + "': a blank must follow the closing quote";
                return false;
            }
        } else {
            const size_t ValueStart = Pos;
            while (Pos < Line.size() && !IsBlank(Line[Pos]))
                ++Pos;
            // An unquoted value may be empty, as in "x1=" at the end of a line. The field readers
            // decide whether that is acceptable: Integer refuses it, while a nametail may have no
            // digits.
            Field.Value = Line.substr(ValueStart, Pos - ValueStart);
        }
    }
}

// The fields of one record line, checked against the keys its record has:
// the required ones first and in order, then optional ones in any order.
class TRecordFields {
public:
    // Holds references, not copies: the field list and the error string must outlive the object. A
    // new object is made for each record, so the search position starts at the first field.
    TRecordFields(const std::vector<TFieldText>& Fields, std::string& Error) : Fields(Fields), Error(Error) {}

    // Must succeed before the values are read. The readers use the result of Find without testing
    // it, which holds only because the required keys are proved here and optional ones are asked
    // about with Has first.
    bool CheckKeys(std::initializer_list<std::string_view> Required, std::initializer_list<std::string_view> Optional) {
        size_t I = 0;
        RequiredCount = Required.size();
        for (const std::string_view Key : Required) {
            if (I == Fields.size())
                return Fail("missing '" + std::string(Key) + "'");
            if (!SameText(Fields[I].Key, Key))
                return Fail("expected '" + std::string(Key) + "', found '" + std::string(Fields[I].Key) + "'");
            ++I;
        }
        for (; I < Fields.size(); ++I) {
            const std::string_view Key = Fields[I].Key;
            // A required key repeated later in the line also ends up here, since the optional list
            // does not contain it; the duplicate test below therefore has to cover the optional
            // part alone.
            if (std::find(Optional.begin(), Optional.end(), Key) == Optional.end())
                return Fail("unknown key '" + std::string(Key) + "'");
            for (size_t J = Required.size(); J < I; ++J)
                if (SameText(Fields[J].Key, Key))
                    return Fail("'" + std::string(Key) + "' given twice");
        }
        return true;
    }

    // Fields are mostly read in the order they stand: the search starts
    // after the one found last.
    const TFieldText* Find(std::string_view Key) const {
        size_t I = Cursor;
        for (size_t K = 0; K < Fields.size(); ++K, ++I) {
            if (I == Fields.size())
                I = 0;
            if (SameText(Fields[I].Key, Key)) {
                Cursor = I + 1;
                return &Fields[I];
            }
        }
        return nullptr;
    }

    // An optional key, looked for among the fields after the required ones.
    bool Has(std::string_view Key) const {
        // Leaves Cursor alone, so asking about an absent key does not disturb the in-order
        // reading.
        for (size_t I = RequiredCount; I < Fields.size(); ++I)
            if (SameText(Fields[I].Key, Key))
                return true;
        return false;
    }

    template <class TInt>
    bool Integer(std::string_view Key, TInt& Value) {
        const TFieldText* Field = Find(Key);
        const std::string_view Text = Field->Value;
        // from_chars skips no blanks and takes no plus sign. It stops at the first character that
        // does not fit, so "12a" ends before the 'a' and fails the end test, and a number too
        // large for the field's type fails through Ec.
        const auto [End, Ec] = std::from_chars(Text.data(), Text.data() + Text.size(), Value);
        if (Field->Quoted || Text.empty() || Ec != std::errc() || End != Text.data() + Text.size())
            return Fail("'" + std::string(Key) + "' must be a whole number from " +
                        std::to_string(static_cast<int64_t>(std::numeric_limits<TInt>::min())) + " to " +
                        std::to_string(static_cast<uint64_t>(std::numeric_limits<TInt>::max())) + ", found '" +
                        std::string(Text) + "'");
        return true;
    }

    bool Double(std::string_view Key, double& Value) {
        const TFieldText* Field = Find(Key);
        if (Field->Quoted || !ParseExactNumber(Field->Value, Value))
            return Fail("'" + std::string(Key) + "' must be a number (or bits: and 16 hex digits), found '" +
                        std::string(Field->Value) + "'");
        return true;
    }

    // Value stays good while the line's fields do.
    bool Text(std::string_view Key, std::string_view& Value) {
        const TFieldText* Field = Find(Key);
        if (!Field->Quoted)
            return Fail("'" + std::string(Key) + "' must be a text in double quotes");
        Value = Field->Value;
        return true;
    }

    // Hex bytes into Bytes: at least MinCount and at most MaxCount of them.
    static bool Hex(std::string_view Text, uint8_t* Bytes, size_t MinCount, size_t MaxCount) {
        // Length is checked before a byte is written, so the caller's buffer cannot be overrun. A
        // bad digit further on still leaves the bytes before it changed.
        if (Text.size() % 2 != 0 || Text.size() / 2 < MinCount || Text.size() / 2 > MaxCount)
            return false;
        for (size_t I = 0; I < Text.size() / 2; ++I) {
            const int High = HexDigit(Text[2 * I]), Low = HexDigit(Text[2 * I + 1]);
            if (High < 0 || Low < 0)
                return false;
            Bytes[I] = static_cast<uint8_t>(High * 16 + Low);
        }
        return true;
    }

    bool HexField(std::string_view Key, uint8_t* Bytes, size_t MinCount, size_t MaxCount) {
        const TFieldText* Field = Find(Key);
        if (Field->Quoted || !Hex(Field->Value, Bytes, MinCount, MaxCount)) {
            // The message counts digits, not bytes: a one-byte pad asks for 2, and a tail with 12
            // bytes of room asks for up to 24.
            const std::string Count =
                MinCount == MaxCount ? std::to_string(2 * MinCount) : "up to " + std::to_string(2 * MaxCount);
            return Fail("'" + std::string(Key) + "' needs " + Count + " hex digits, found '" +
                        std::string(Field->Value) + "'");
        }
        return true;
    }

    // name=, namelen= and nametail= into a record's name bytes.
    bool Name(TShortString<kNameCapacity>& Name) {
        std::string_view Text;
        if (!this->Text("name", Text))
            return false;
        size_t Len = Text.size();
        if (Has("namelen")) {
            if (!Integer("namelen", Name.Len))
                return false;
            // A stored length may exceed the capacity, but the text then has to fill it:
            // namelen=20 needs exactly min(20, 16) = 16 bytes of name. With namelen=5 the text
            // must have 5 bytes.
            if (Text.size() != std::min<size_t>(Name.Len, kNameCapacity))
                return Fail("the name holds " + std::to_string(Text.size()) + " bytes but namelen is " +
                            std::to_string(Name.Len));
            Len = Name.Len;
        } else if (Text.size() > kNameCapacity) {
            return Fail("the name is longer than " + std::to_string(kNameCapacity) + " bytes");
        }
        Name.Len = static_cast<uint8_t>(Len);
        // Both branches above have limited the text to 16 bytes, so the copy and the tail behind
        // it stay inside Chars. A tail shorter than the remaining room leaves the other bytes as
        // the caller's fresh record had them.
        std::memcpy(Name.Chars, Text.data(), Text.size());
        if (Has("nametail"))
            return HexField("nametail", reinterpret_cast<uint8_t*>(Name.Chars) + Text.size(), 0,
                            kNameCapacity - Text.size());
        return true;
    }

    bool Fail(std::string Message) {
        // Returns false so that a reader can report and give up in one statement. Only the message
        // is stored; ParseText puts the line number in front.
        Error = std::move(Message);
        return false;
    }

private:
    const std::vector<TFieldText>& Fields;
    std::string& Error;
    mutable size_t Cursor = 0; // the field after the one Find found last
    size_t RequiredCount = 0;  // fields CheckKeys found in the required order
};

bool ParseObject(TRecordFields& R, TLevelObject& O) {
    // Starting from a new record matters because ParseObject may be handed one already in use by
    // ObjectFromFields, and keys left out of the text must not keep its old bytes. It also means a
    // failed parse has already lost the previous contents.
    O = TLevelObject{};
    if (!R.CheckKeys({"index", "name", "x1", "y1", "x2", "y2", "collider", "draw", "special"},
                     {"namelen", "nametail", "pad"}))
        return false;
    // The order follows the line, so each search normally matches at once, and the chain stops at
    // the first bad field, keeping that field's message.
    if (!R.Integer("index", O.Index) || !R.Name(O.Name) || !R.Double("x1", O.X1) || !R.Double("y1", O.Y1) ||
        !R.Double("x2", O.X2) || !R.Double("y2", O.Y2) || !R.Integer("collider", O.Collider) ||
        !R.Integer("draw", O.DrawOrder) || !R.Integer("special", O.Special))
        return false;
    if (R.Has("pad")) {
        uint8_t Pad[sizeof O.Pad21 + sizeof O.Pad68];
        // Padding is all or nothing: minimum and maximum are both the joint size of the two areas,
        // so a shortened value is refused.
        if (!R.HexField("pad", Pad, sizeof Pad, sizeof Pad))
            return false;
        std::memcpy(O.Pad21, Pad, sizeof O.Pad21);
        std::memcpy(O.Pad68, Pad + sizeof O.Pad21, sizeof O.Pad68);
    }
    return true;
}

bool ParsePattern(TRecordFields& R, TPatternRec& P) {
    P = TPatternRec{};
    if (!R.CheckKeys({"id", "name", "collider", "draw", "special"}, {"namelen", "nametail", "pad"}))
        return false;
    if (!R.Integer("id", P.ID) || !R.Name(P.Name) || !R.Integer("collider", P.Collider) ||
        !R.Integer("draw", P.DrawOrder) || !R.Integer("special", P.Special))
        return false;
    return !R.Has("pad") || R.HexField("pad", &P.Pad19, 1, 1);
}

// A level-list text goes on a line of its own and must read back the same.
bool ListText(TRecordFields& R, std::string_view Key, TShortString<255>& Field, bool StartsGroup) {
    std::string_view Text;
    if (!R.Text(Key, Text))
        return false;
    if (Text.size() > 255)
        return R.Fail("'" + std::string(Key) + "' is longer than 255 bytes");
    // A raw line feed cannot get this far, but an escaped one such as \x0A can. Written to the
    // list, it would split the text in two and shift the lines after it.
    if (Text.find_first_of("\r\n") != std::string_view::npos)
        return R.Fail("'" + std::string(Key) + "' may not hold a line break");
    if (StartsGroup && !Text.empty() && static_cast<uint8_t>(Text[0]) == kEndOfListMark)
        return R.Fail("'" + std::string(Key) + "' may not start with \\x1A, which ends the list");
    SetStr(Field, Text);
    return true;
}

bool ParseEntry(TRecordFields& R, TLevelEntry& E) {
    E = TLevelEntry{};
    // The file name is passed with StartsGroup true and so may not begin with byte 26; the music
    // name is passed with false and may.
    return R.CheckKeys({"file", "extra", "music", "time"}, {}) && ListText(R, "file", E.LevelFile, true) &&
           R.Integer("extra", E.Extra) && ListText(R, "music", E.MusicFile, false) && R.Integer("time", E.TimeLimit);
}

// These names are the first line of a dump and are what KindFromName compares with, so a changed
// name makes existing dumps unreadable.
std::string_view KindName(TDataKind Kind) {
    switch (Kind) {
    case TDataKind::Level: return "level";
    case TDataKind::Patterns: return "patterns";
    case TDataKind::Levels: return "levels";
    }
    return "level";
}

// Must match the words that AppendObjectLine, PatternLine and EntryLine write, because ParseText
// compares a line's first word with this one.
std::string_view RecordWord(TDataKind Kind) {
    switch (Kind) {
    case TDataKind::Level: return "obj";
    case TDataKind::Patterns: return "pattern";
    case TDataKind::Levels: return "entry";
    }
    return "obj";
}

std::string_view Trim(std::string_view Line) {
    // Carriage returns go together with the blanks, so text with CRLF line ends reads the same as
    // text with plain line feeds.
    while (!Line.empty() && (IsBlank(Line.front()) || Line.front() == '\r'))
        Line.remove_prefix(1);
    while (!Line.empty() && (IsBlank(Line.back()) || Line.back() == '\r'))
        Line.remove_suffix(1);
    return Line;
}

} // namespace

std::string ExactNumber(double Value) {
    std::string Out;
    AppendExactNumber(Out, Value);
    return Out;
}

std::string EscapeText(std::string_view Text) {
    std::string Out;
    AppendEscaped(Out, Text);
    return Out;
}

bool ParseExactNumber(std::string_view Text, double& Value) {
    if (Text.size() >= kBitsPrefix.size() && SameText(Text.substr(0, kBitsPrefix.size()), kBitsPrefix)) {
        uint8_t Big[8];
        // Exactly 16 digits are needed, neither more nor fewer. Unlike the decimal form below,
        // this one lets infinities and NaNs through: bits:3ff0000000000000 is 1.0, and
        // bits:7ff0000000000000 is infinity.
        if (!TRecordFields::Hex(Text.substr(kBitsPrefix.size()), Big, 8, 8))
            return false;
        uint64_t Bits = 0;
        for (const uint8_t Byte : Big)
            Bits = Bits << 8 | Byte;
        std::memcpy(&Value, &Bits, sizeof Value);
        return true;
    }
    return ReadNumber(Text, Value) && std::isfinite(Value);
}

bool UnescapeText(std::string_view Text, std::string& Out, std::string& Error) {
    size_t Pos = 0;
    return Unescape(Text, Pos, 0, Out, Error);
}

// Goes through the text line and splits it again, so the fields have the same keys, order and
// number format as a dump, optional keys included. The results are copied into strings because the
// views die with Line and Split.
std::vector<TField> ObjectFields(const TLevelObject& Object) {
    std::string Line, Error;
    AppendObjectLine(Line, Object);
    // The splitter treats just spaces and tabs as blanks; a line feed left in place would become
    // part of the last value.
    Line.pop_back(); // its line end
    std::string_view Word;
    TLineFields Split;
    SplitLine(Line, Word, Split, Error);
    std::vector<TField> Fields;
    for (const TFieldText& F : Split.Fields)
        Fields.push_back({std::string(F.Key), std::string(F.Value), F.Quoted});
    return Fields;
}

bool ObjectFromFields(const std::vector<TField>& Fields, TLevelObject& Object, std::string& Error) {
    // The views point into Fields, which must stay unchanged during the call. The values are
    // already unescaped, so they go straight to the checks without passing through SplitLine.
    std::vector<TFieldText> Texts;
    for (const TField& F : Fields)
        Texts.push_back({F.Key, F.Value, F.Quoted});
    TRecordFields Record(Texts, Error);
    return ParseObject(Record, Object);
}

// The match is exact, including case, and Kind is left untouched when nothing matches.
bool KindFromName(std::string_view Name, TDataKind& Kind) {
    for (const TDataKind K : {TDataKind::Level, TDataKind::Patterns, TDataKind::Levels})
        if (Name == KindName(K)) {
            Kind = K;
            return true;
        }
    return false;
}

bool KindFromPath(std::string_view Path, TDataKind& Kind) {
    const size_t Dot = Path.rfind('.');
    // A dot followed by a slash belongs to a folder: "maps.v2/readme" has no extension and is
    // refused.
    if (Dot == std::string_view::npos || Path.find('/', Dot) != std::string_view::npos)
        return false;
    std::string Ext(Path.substr(Dot + 1));
    for (char& C : Ext)
        C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
    if (Ext == "zlv" || Ext == "zmp")
        Kind = TDataKind::Level;
    else if (Ext == "dat")
        Kind = TDataKind::Patterns;
    else if (Ext == "cfg")
        Kind = TDataKind::Levels;
    else
        return false;
    return true;
}

TDataFile DecodeDataFile(TDataKind Kind, const std::vector<uint8_t>& Bytes, std::string& Warning) {
    TDataFile File;
    File.Kind = Kind;
    Warning.clear();
    size_t RecordSize = 0;
    switch (Kind) {
    case TDataKind::Level:
        File.Objects = ReadRecords<TLevelObject>(Bytes);
        RecordSize = sizeof(TLevelObject);
        break;
    case TDataKind::Patterns:
        File.Patterns = ReadRecords<TPatternRec>(Bytes);
        RecordSize = sizeof(TPatternRec);
        break;
    case TDataKind::Levels:
        // The list is kept even when a number line fails; the caller gets both the entries and the
        // warning.
        if (!ParseLevelList(Bytes, File.Levels))
            Warning = "a number line of the level list does not convert; it is shown as 0";
        for (size_t I = 0; I < File.Levels.size(); ++I)
            for (const auto& [What, Folder, Name] :
                 {std::tuple{"level file", kLevelDir, StrView(File.Levels[I].LevelFile)},
                  std::tuple{"music file", kAudioDir, StrView(File.Levels[I].MusicFile)}}) {
                // The game plays level 1 only; later empty names are the unused
                // entry a blank last line makes.
                std::string Path;
                // Only the verdict of DataFolderPath counts here; the path it builds is thrown
                // away. Messages are joined with "; ", so several bad names and a failed number
                // line can all appear in one warning.
                if (!DataFolderPath(Folder, Name, Path) && (I == 0 || !Name.empty()))
                    Warning += (Warning.empty() ? "" : "; ") + std::string("level ") + std::to_string(I + 1) +
                               " names the " + What + " \"" + std::string(Name) +
                               "\", which the game refuses (empty, absolute or leading outside the data folder)";
            }
        return File;
    }
    // The Levels case has returned above, so RecordSize is never 0 here. Two full records followed
    // by 5 stray bytes leave a remainder of 5, and EncodeDataFile will not write those bytes back.
    if (const size_t Rest = Bytes.size() % RecordSize)
        Warning = std::to_string(Rest) + " bytes after the last complete record are left out";
    return File;
}

std::vector<uint8_t> EncodeDataFile(const TDataFile& File) {
    switch (File.Kind) {
    case TDataKind::Level: return RecordBytes(File.Objects);
    case TDataKind::Patterns: return RecordBytes(File.Patterns);
    case TDataKind::Levels: break;
    }
    // The level list is a text file with CRLF line ends, not fixed-size records, so it cannot go
    // through RecordBytes.
    return LevelListBytes(File.Levels, "\r\n");
}

std::string ObjectsText(const std::vector<TLevelObject>& Objects) {
    constexpr size_t kLineBytes = 128; // about what a line takes
    std::string Out = std::string(KindName(TDataKind::Level)) + "\n";
    // An estimate to avoid repeated growth; longer lines just make the string grow as usual.
    Out.reserve(Objects.size() * kLineBytes);
    for (const TLevelObject& O : Objects)
        AppendObjectLine(Out, O);
    return Out;
}

std::string DumpText(const TDataFile& File) {
    std::string Out = std::string(KindName(File.Kind)) + "\n";
    switch (File.Kind) {
    // ObjectsText writes its own type line, so the one already in Out is dropped, not doubled.
    case TDataKind::Level: return ObjectsText(File.Objects);
    case TDataKind::Patterns:
        for (const TPatternRec& P : File.Patterns)
            Out += PatternLine(P) + "\n";
        break;
    case TDataKind::Levels:
        for (const TLevelEntry& E : File.Levels)
            Out += EntryLine(E) + "\n";
        break;
    }
    return Out;
}

// On failure File may already hold the records read before the bad line, and the bad one itself,
// so it should be used only after true.
bool ParseText(std::string_view Text, TDataFile& File, std::string& Error, std::optional<TDataKind> Assumed) {
    File = TDataFile{};
    bool HaveKind = false;
    size_t LineNumber = 0;
    std::string_view Word;
    std::string Message;
    TLineFields Split;
    const auto Fail = [&](const std::string& What) {
        Error = "line " + std::to_string(LineNumber) + ": " + What;
        return false;
    };
    // A record a line at the most: the list grows once.
    const size_t Lines = static_cast<size_t>(std::count(Text.begin(), Text.end(), '\n')) + 1;
    // The prefix "level" also matches a "levels" text, where the reservation merely goes unused.
    // Text that opens with a comment is not matched, and its list then grows in the ordinary way.
    if (Assumed == TDataKind::Level || Text.starts_with(KindName(TDataKind::Level)))
        File.Objects.reserve(Lines);
    for (size_t Start = 0; Start < Text.size();) {
        size_t End = Text.find('\n', Start);
        if (End == std::string_view::npos)
            End = Text.size();
        const std::string_view Line = Trim(Text.substr(Start, End - Start));
        // When the last line has no line feed, End is the text's size and Start goes one past it,
        // which ends the loop.
        Start = End + 1;
        // Counted before blank and # lines are skipped, so the number in an error is the line's
        // place in the whole text.
        ++LineNumber;
        if (Line.empty() || Line.front() == '#')
            continue;
        // An explicit type line wins over Assumed: if the first real line names a type, the block
        // below takes it. Otherwise that line is already a record, so it must fall through to be
        // parsed instead of being skipped.
        if (!HaveKind && Assumed && !KindFromName(Line, File.Kind)) {
            File.Kind = *Assumed;
            HaveKind = true;
        }
        if (!HaveKind) {
            if (!KindFromName(Line, File.Kind))
                return Fail("expected the file type (level, patterns or levels), found '" + std::string(Line) + "'");
            HaveKind = true;
            continue;
        }
        if (!SplitLine(Line, Word, Split, Message))
            return Fail(Message);
        if (!SameText(Word, RecordWord(File.Kind)))
            return Fail("expected a '" + std::string(RecordWord(File.Kind)) + "' line in a " +
                        std::string(KindName(File.Kind)) + " file, found '" + std::string(Word) + "'");
        TRecordFields Record(Split.Fields, Message);
        bool Ok = false;
        switch (File.Kind) {
        case TDataKind::Level: Ok = ParseObject(Record, File.Objects.emplace_back()); break;
        case TDataKind::Patterns: Ok = ParsePattern(Record, File.Patterns.emplace_back()); break;
        case TDataKind::Levels: Ok = ParseEntry(Record, File.Levels.emplace_back()); break;
        }
        if (!Ok)
            return Fail(Message);
    }
    if (!HaveKind) {
        LineNumber = std::max<size_t>(LineNumber, 1);
        return Fail("the text has no file type line (level, patterns or levels)");
    }
    return true;
}
