// Conversion of numbers typed into the tool window.
#include "editor/editor.h"

#include "platform/message_box.h"

// Turns typed text into a number: leading spaces, one optional sign, then decimal digits or hex
// after $ or 0x. Value is written only on success, so FieldToUInt32 can show the error box and
// leave its field unchanged.
bool StrToInt32(std::string_view Text, int32_t& Value) {
    size_t I = 0;
    while (I < Text.size() && Text[I] == ' ')
        ++I;
    bool Negative = false;
    if (I < Text.size() && (Text[I] == '+' || Text[I] == '-'))
        Negative = Text[I++] == '-';
    uint32_t Base = 10;
    if (I < Text.size() && Text[I] == '$') {
        Base = 16;
        ++I;
    } else if (I + 1 < Text.size() && Text[I] == '0' && (Text[I + 1] == 'x' || Text[I + 1] == 'X')) {
        Base = 16;
        I += 2;
    }
    // Without this, a lone sign or a bare "$" would pass as 0.
    if (I == Text.size())
        return false;
    // Decimal must fit int32; hex may use all 32 bits ("$FFFFFFFF" is -1).
    const uint64_t Limit = Base == 16 ? UINT32_MAX : Negative ? uint64_t{INT32_MAX} + 1 : INT32_MAX;
    uint64_t Magnitude = 0;
    for (; I < Text.size(); ++I) {
        const int Digit = HexDigit(Text[I]);
        if (Digit < 0 || static_cast<uint32_t>(Digit) >= Base)
            return false;
        Magnitude = Magnitude * Base + Digit;
        // Testing after every digit keeps Magnitude within 32 bits, so the next multiplication
        // cannot wrap, however long the text.
        if (Magnitude > Limit)
            return false;
    }
    const uint32_t Bits = static_cast<uint32_t>(Magnitude);
    // Unsigned negation avoids signed overflow for "-2147483648".
    Value = static_cast<int32_t>(Negative ? 0u - Bits : Bits);
    return true;
}

std::string NotValidInteger(std::string_view Text) {
    return "'" + std::string(Text) + "' is not a valid integer value";
}

bool FieldToUInt32(std::string_view Text, uint32_t& Field) {
    int32_t Value;
    if (!StrToInt32(Text, Value)) {
        ShowErrorBox(NotValidInteger(Text));
        return false;
    }
    // Negative input wraps: "-1" is stored as 4294967295, though typing 4294967295 in decimal is
    // refused.
    Field = static_cast<uint32_t>(Value);
    return true;
}
