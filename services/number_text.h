// services/number_text — numbers as the shortest text that reads back as the
// same number, in the form std::to_chars gives without a format: plain
// digits or an exponent, whichever is shorter (plain on a tie). Written out
// here since not every C++ library we build with has floating-point to_chars.
#pragma once

#include <string>
#include <string_view>

// ---------------------------------------------------------------------------
// number_text.cpp
// ---------------------------------------------------------------------------

// "inf", "nan" (with "-" when the sign bit is set) for the values that are not finite.
std::string ShortestText(double Value);
std::string ShortestText(float Value);
// The same digits always plain, or always with an exponent, as to_chars
// gives them with chars_format::fixed or chars_format::scientific.
std::string ShortestPlainText(double Value);
std::string ShortestScientificText(double Value);
// A whole number below 2^53 in magnitude (most coordinates) appended to Out
// as ShortestPlainText writes it, its digits with "-" before a negative one or
// -0, without the search for the fewest digits; false, Out untouched, for any
// other value.
bool AppendWholeNumber(std::string& Out, double Value);
// The whole of Text as a number, as from_chars reads it: false, and Value
// untouched, when Text is not one or is out of a double's range.
bool ReadNumber(std::string_view Text, double& Value);
