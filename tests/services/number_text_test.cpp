// The shortest text of a number, held against the C++ library's own to_chars
// wherever that has it.
#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <limits>
#include <random>

#include "services/number_text.h"

namespace {

// Without a Format, to_chars picks the shorter of the plain and scientific layouts; with one, it
// gives the shortest digits in that layout.
template <class T, class... TFormat>
std::string LibraryText(T Value, TFormat... Format) {
    // In the plain layout 5e-324 takes "0." and 324 digits, 326 characters, so 400 leave room for
    // a sign as well.
    char Buf[400];
    const auto R = std::to_chars(Buf, Buf + sizeof Buf, Value, Format...);
    // to_chars writes no closing zero byte; R.ptr marks the end of the text.
    return std::string(Buf, R.ptr);
}

// Copies the bytes, since reading them through a cast pointer would be undefined. TBits must be at
// least as wide as T, because sizeof Value bytes are taken from it.
template <class T, class TBits>
T FromBits(TBits Bits) {
    T Value;
    std::memcpy(&Value, &Bits, sizeof Value);
    return Value;
}

TEST(ShortestText, ReadsAsWrittenInBothLayouts) {
    // The shorter layout wins and a tie goes to the plain one: 0.001 and 1e-03 both take five
    // characters, so "0.001" is expected, while 0.00001 loses to 1e-05. The exponent has at least
    // two digits.
    struct Case {
        double In;
        const char* Out;
    } Cases[] = {
        {0, "0"},
        {-0.0, "-0"},
        {100, "100"},
        {0.1, "0.1"},
        {-2.5, "-2.5"},
        {1e22, "1e+22"},
        {123456789012, "123456789012"},
        {0.001, "0.001"},
        {1e-5, "1e-05"},
        {1.5e-7, "1.5e-07"},
        {5e-324, "5e-324"},
        {1.7976931348623157e308, "1.7976931348623157e+308"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Out);
        EXPECT_EQ(ShortestText(C.In), C.Out);
    }
    // The float must be handled as a float: widened to double first, 0.1f would need
    // 0.10000000149011612 to read back.
    EXPECT_EQ(ShortestText(0.1f), "0.1");
    EXPECT_EQ(ShortestText(16777216.0f), "16777216");
}

// Values of every magnitude and digit count, ties of the two layouts, the
// powers of two (whose neighbours are unevenly spaced) and subnormals.
TEST(ShortestText, AgreesWithTheLibrary) {
    // The fixed seed gives the same values on each run, so a failure can be repeated from the bits
    // it prints.
    std::mt19937_64 Random(26);
    for (int I = 0; I < 20000; ++I) {
        // Random bits spread the exponents evenly, which random numbers in a range would not.
        // About one float in 256 has all exponent bits set and is an infinity or a NaN.
        const uint64_t Bits = Random();
        const double D = FromBits<double>(Bits);
        const float F = FromBits<float>(static_cast<uint32_t>(Bits));
        ASSERT_EQ(ShortestText(D), LibraryText(D)) << Bits;
        ASSERT_EQ(ShortestText(F), LibraryText(F)) << static_cast<uint32_t>(Bits);
        ASSERT_EQ(ShortestPlainText(D), LibraryText(D, std::chars_format::fixed)) << Bits;
        ASSERT_EQ(ShortestScientificText(D), LibraryText(D, std::chars_format::scientific)) << Bits;
    }
    // From the smallest subnormal, 2^-1074, to the largest finite power of two; 2^1024 would be
    // infinity.
    for (int E = -1074; E <= 1023; ++E) {
        const double D = std::ldexp(1.0, E);
        ASSERT_EQ(ShortestText(D), LibraryText(D)) << E;
    }
    for (int I = -400; I <= 400; ++I) {
        // Eighths end after at most three decimals, as in 0.125, while the multiples of 1e15 end
        // in long runs of zeros: 1e+15 is shorter in scientific layout.
        const double D = I / 8.0, Big = I * 1e15;
        ASSERT_EQ(ShortestText(D), LibraryText(D)) << D;
        ASSERT_EQ(ShortestText(Big), LibraryText(Big)) << Big;
    }
    // Whole numbers, which take a short way, on both sides of where every
    // whole number stops being a float (2^24) and a double (2^53).
    for (int Shift = 0; Shift <= 60; ++Shift)
        for (int64_t Step = -3; Step <= 3; ++Step) {
            // Above 2^53 the step grows to the gap between doubles just below 2^Shift, 2 for a
            // Shift of 54, as a step of 1 would be rounded away at the larger shifts.
            const double D =
                std::ldexp(1.0, Shift) + static_cast<double>(Step) * std::ldexp(1.0, Shift > 53 ? Shift - 53 : 0);
            const float F = static_cast<float>(std::ldexp(1.0, Shift)) + static_cast<float>(Step) * 3;
            ASSERT_EQ(ShortestText(D), LibraryText(D)) << D;
            ASSERT_EQ(ShortestText(F), LibraryText(F)) << F;
            ASSERT_EQ(ShortestPlainText(D), LibraryText(D, std::chars_format::fixed)) << D;
        }
    for (int I = 0; I < 20000; ++I) {
        // The shift of 0 to 63 varies the number of bits, and the factor of ten gives many values
        // that end in zeros, up to about 1.8e20.
        const double D = static_cast<double>(Random() >> (Random() % 64)) * 10;
        const float F = static_cast<float>(D);
        ASSERT_EQ(ShortestText(D), LibraryText(D)) << D;
        ASSERT_EQ(ShortestText(F), LibraryText(F)) << F;
    }
}

// What the text reads as, held against from_chars: the same texts taken,
// the same values, the same refused.
TEST(ReadNumber, ReadsWhatFromCharsReads) {
    // Some texts probe rounding and range: 9007199254740993 is 2^53 + 1, halfway between two
    // doubles, and reads as the even 9007199254740992, while 1e309 is too large for a double.
    const char* Cases[] = {"0",
                           "-0",
                           "0070",
                           "-999999999999999",
                           "9007199254740993",
                           "12.5",
                           ".5",
                           "5.",
                           "-1e-5",
                           "1E+22",
                           "1.7976931348623157e308",
                           "1e309",
                           "4.9406564584124654e-324",
                           "2e-324",
                           "1e-400",
                           "2.2250738585072014e-308",
                           "inf",
                           "nan",
                           "+1",
                           " 1",
                           "1 ",
                           "0x10",
                           "",
                           "-",
                           "--1",
                           "-+1",
                           ".",
                           "e5",
                           "1e",
                           "1.2.3",
                           "12a"};
    for (const char* Text : Cases) {
        SCOPED_TRACE(Text);
        const std::string_view T(Text);
        // Both start at 7, a value none of the texts stands for, so a refused text can be seen to
        // leave Ours untouched.
        double Library = 7, Ours = 7;
        const auto R = std::from_chars(T.data(), T.data() + T.size(), Library);
        // from_chars stops at the first character it cannot use and still reports success, so
        // "12a" gives 12. Only a text used up to its end counts as read.
        const bool LibraryRead = R.ec == std::errc() && R.ptr == T.data() + T.size();
        EXPECT_EQ(ReadNumber(T, Ours), LibraryRead);
        // Comparing bytes tells -0 from 0 and lets a NaN match itself, neither of which == would
        // do.
        if (LibraryRead)
            EXPECT_EQ(std::memcmp(&Ours, &Library, sizeof Ours), 0);
        else
            EXPECT_EQ(Ours, 7);
    }
}

} // namespace
