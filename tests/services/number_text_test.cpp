// The shortest text of a number, held against the C++ library's own to_chars
// wherever that has it.
#include <gtest/gtest.h>

#include <charconv>
#include <cstring>
#include <limits>
#include <random>

#include "services/number_text.h"

namespace {

template <class T>
std::string LibraryText(T Value) {
    char Buf[64];
    const auto R = std::to_chars(Buf, Buf + sizeof Buf, Value);
    return std::string(Buf, R.ptr);
}

template <class T, class TBits>
T FromBits(TBits Bits) {
    T Value;
    std::memcpy(&Value, &Bits, sizeof Value);
    return Value;
}

TEST(ShortestText, ReadsAsWrittenInBothLayouts) {
    struct Case {
        double In;
        const char* Out;
    } Cases[] = {
        {0, "0"}, {-0.0, "-0"}, {100, "100"}, {0.1, "0.1"}, {-2.5, "-2.5"}, {1e22, "1e+22"},
        {123456789012, "123456789012"}, {0.001, "0.001"}, {1e-5, "1e-05"}, {1.5e-7, "1.5e-07"},
        {5e-324, "5e-324"}, {1.7976931348623157e308, "1.7976931348623157e+308"},
        {std::numeric_limits<double>::infinity(), "inf"}, {-std::numeric_limits<double>::infinity(), "-inf"},
        {std::numeric_limits<double>::quiet_NaN(), "nan"},
    };
    for (const Case& C : Cases) {
        SCOPED_TRACE(C.Out);
        EXPECT_EQ(ShortestText(C.In), C.Out);
    }
    EXPECT_EQ(ShortestText(0.1f), "0.1");
    EXPECT_EQ(ShortestText(16777216.0f), "16777216");
}

// Values of every magnitude and digit count, ties of the two layouts, the
// powers of two (whose neighbours are unevenly spaced) and subnormals.
TEST(ShortestText, AgreesWithTheLibrary) {
    std::mt19937_64 Random(26);
    for (int I = 0; I < 20000; ++I) {
        const uint64_t Bits = Random();
        const double D = FromBits<double>(Bits);
        const float F = FromBits<float>(static_cast<uint32_t>(Bits));
        ASSERT_EQ(ShortestText(D), LibraryText(D)) << Bits;
        ASSERT_EQ(ShortestText(F), LibraryText(F)) << static_cast<uint32_t>(Bits);
    }
    for (int E = -1074; E <= 1023; ++E) {
        const double D = std::ldexp(1.0, E);
        ASSERT_EQ(ShortestText(D), LibraryText(D)) << E;
    }
    for (int I = -400; I <= 400; ++I) {
        const double D = I / 8.0, Big = I * 1e15;
        ASSERT_EQ(ShortestText(D), LibraryText(D)) << D;
        ASSERT_EQ(ShortestText(Big), LibraryText(Big)) << Big;
    }
}

} // namespace
