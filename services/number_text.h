// services/number_text — numbers as the shortest text that reads back as the
// same number, in the form std::to_chars gives without a format: plain
// digits or an exponent, whichever is shorter (plain on a tie). Written out
// here since not every C++ library we build with has floating-point to_chars.
#pragma once

#include <string>

// ---------------------------------------------------------------------------
// number_text.cpp
// ---------------------------------------------------------------------------

// "inf", "nan" (with "-" when the sign bit is set) for the values that are not finite.
std::string ShortestText(double Value);
std::string ShortestText(float Value);
