// The shortest text of a number: the fewest significant digits that read back
// as it (printf rounds correctly, so the first precision that reads back is the
// nearest such text), then laid out plain or with an exponent; and reading one.
#include "services/number_text.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace {

template <class T>
T ReadBack(const char* Text);
template <>
double ReadBack<double>(const char* Text) {
    return std::strtod(Text, nullptr);
}
template <>
float ReadBack<float>(const char* Text) {
    return std::strtof(Text, nullptr);
}

struct TDigits {
    std::string Digits; // the significant digits, no point
    int Exponent;       // of the first digit: the value is D.DDD * 10^Exponent
};

std::string Scientific(const TDigits& D) {
    std::string S = D.Digits.substr(0, 1);
    if (D.Digits.size() > 1)
        S += "." + D.Digits.substr(1);
    const int E = std::abs(D.Exponent);
    S += D.Exponent < 0 ? "e-" : "e+";
    if (E < 10)
        S += '0';
    return S + std::to_string(E);
}

// The digits one unit in the last place up or down (Step +1 or -1).
TDigits Neighbour(TDigits D, int Step) {
    size_t I = D.Digits.size();
    while (I-- > 0) {
        char& C = D.Digits[I];
        if ((Step > 0 && C != '9') || (Step < 0 && C != '0')) {
            C = static_cast<char>(C + Step);
            break;
        }
        C = Step > 0 ? '0' : '9';
    }
    if (D.Digits[0] == '0') { // 1000 down to 0999: one digit fewer
        D.Digits.erase(0, 1);
        --D.Exponent;
    } else if (I == static_cast<size_t>(-1)) { // 999 up to 1000
        D.Digits.insert(0, 1, '1');
        D.Digits.pop_back();
        ++D.Exponent;
    }
    return D;
}

// Digits of a positive finite Value (or zero), as few as read back as it.
// Where the nearest text of a length does not read back but a neighbour does
// (the uneven spacing next to a power of two), the neighbour is taken.
// Whether Value is a whole number in the range where every whole number is
// one of T (below 2^53 for a double, 2^24 for a float).
template <class T>
bool AllWhole(T Value) {
    constexpr T kAllWhole = static_cast<T>(uint64_t{1} << std::numeric_limits<T>::digits);
    return Value < kAllWhole && Value == std::floor(Value);
}

template <class T>
TDigits Shortest(T Value, int MaxDigits) {
    // A whole number below 2^53 for a double, 2^24 for a float (most
    // coordinates): every whole number near it is one of T too, so no text of
    // fewer digits reads back as it, and its digits are the shortest; taken
    // straight, without the search below.
    if (AllWhole(Value)) {
        TDigits D{std::to_string(static_cast<uint64_t>(Value)), 0};
        D.Exponent = static_cast<int>(D.Digits.size()) - 1;
        while (D.Digits.size() > 1 && D.Digits.back() == '0')
            D.Digits.pop_back();
        return D;
    }
    for (int Count = 1;; ++Count) {
        char Text[48];
        std::snprintf(Text, sizeof Text, "%.*e", Count - 1, static_cast<double>(Value));
        // Text is "D.DDDe±XX" or "De±XX".
        const std::string_view S(Text);
        const size_t E = S.find('e');
        TDigits D{std::string(), std::atoi(Text + E + 1)};
        for (char C : S.substr(0, E))
            if (C != '.')
                D.Digits += C;
        if (Count == MaxDigits || ReadBack<T>(Text) == Value)
            return D;
        for (int Step : {1, -1}) {
            const TDigits N = Neighbour(D, Step);
            if (!N.Digits.empty() && ReadBack<T>(Scientific(N).c_str()) == Value)
                return N;
        }
    }
}

// A whole number is written with all its digits, as printf's %.0f does, not
// with zeros after the shortest digits.
std::string Plain(const TDigits& D, double Value, bool Whole) {
    const int Count = static_cast<int>(D.Digits.size());
    if (D.Exponent < 0)
        return "0." + std::string(static_cast<size_t>(-D.Exponent - 1), '0') + D.Digits;
    if (D.Exponent >= Count - 1 && Whole) // the digits and zeros are the number itself
        return D.Digits + std::string(static_cast<size_t>(D.Exponent - Count + 1), '0');
    if (D.Exponent >= Count - 1) {
        char Text[320];
        std::snprintf(Text, sizeof Text, "%.0f", Value);
        return Text;
    }
    const size_t Point = static_cast<size_t>(D.Exponent) + 1;
    return D.Digits.substr(0, Point) + "." + D.Digits.substr(Point);
}

enum class TLayout { Shorter, Plain, Scientific };

template <class T>
std::string Text(T Value, int MaxDigits, TLayout Layout) {
    const std::string Sign = std::signbit(Value) ? "-" : "";
    if (std::isnan(Value))
        return Sign + "nan";
    if (std::isinf(Value))
        return Sign + "inf";
    const TDigits D = Shortest(std::fabs(Value), MaxDigits);
    const std::string P = Layout == TLayout::Scientific
                              ? ""
                              : Plain(D, std::fabs(static_cast<double>(Value)), AllWhole(std::fabs(Value)));
    const std::string S = Layout == TLayout::Plain ? "" : Scientific(D);
    if (Layout == TLayout::Shorter)
        return Sign + (S.size() < P.size() ? S : P);
    return Sign + (Layout == TLayout::Plain ? P : S);
}

} // namespace

std::string ShortestText(double Value) {
    return Text(Value, 17, TLayout::Shorter);
}
std::string ShortestText(float Value) {
    return Text(Value, 9, TLayout::Shorter);
}
std::string ShortestPlainText(double Value) {
    std::string Out;
    if (AppendWholeNumber(Out, Value))
        return Out;
    return Text(Value, 17, TLayout::Plain);
}
std::string ShortestScientificText(double Value) {
    return Text(Value, 17, TLayout::Scientific);
}

bool AppendWholeNumber(std::string& Out, double Value) {
    const double Magnitude = std::fabs(Value);
    if (!AllWhole(Magnitude))
        return false;
    if (std::signbit(Value))
        Out += '-';
    char Digits[24];
    Out.append(Digits, std::to_chars(Digits, Digits + sizeof Digits, static_cast<uint64_t>(Magnitude)).ptr);
    return true;
}

bool ReadNumber(std::string_view Text, double& Value) {
    const size_t First = Text.starts_with('-') ? 1 : 0;
    // Up to 15 digits alone (most coordinates) make a whole number below
    // 10^15, which a double holds exactly: read without strtod and its copy.
    constexpr size_t kExactDigits = 15;
    const std::string_view Digits = Text.substr(First);
    if (!Digits.empty() && Digits.size() <= kExactDigits &&
        std::all_of(Digits.begin(), Digits.end(), [](char C) { return C >= '0' && C <= '9'; })) {
        uint64_t Whole = 0;
        for (const char C : Digits)
            Whole = Whole * 10 + static_cast<uint64_t>(C - '0');
        Value = First ? -static_cast<double>(Whole) : static_cast<double>(Whole);
        return true;
    }
    // What from_chars reads and strtod reads too; strtod alone would also
    // take leading blanks, a plus sign and hexadecimal.
    if (Digits.empty() || std::isspace(static_cast<unsigned char>(Digits[0])) || Digits[0] == '+' || Digits[0] == '-' ||
        std::any_of(Text.begin(), Text.end(), [](char C) { return C == 'x' || C == 'X'; }))
        return false;
    const std::string Copy(Text);
    char* End = nullptr;
    errno = 0;
    const double Read = std::strtod(Copy.c_str(), &End);
    // Too large, or so small that nothing of it is left; a subnormal result
    // is a number, as from_chars has it.
    if (End != Copy.c_str() + Copy.size() || (errno == ERANGE && (std::isinf(Read) || Read == 0)))
        return false;
    Value = Read;
    return true;
}
