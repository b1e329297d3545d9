#pragma once

// How the program writes a number as text, independent of the C locale: the general form at
// a given number of significant digits, the shortest form that reads back as the same double,
// and the form in which a number is drawn.

#include <string>

namespace hakohige {

// Significant digits of the general form: a double is written with up to 15, the
// single-precision maximum of a series with up to 7.
inline constexpr int kDoubleDigits = 15;
inline constexpr int kSingleDigits = 7;

// The general form of a number: no fixed decimals, no grouping, a period as decimal point,
// a zero before the point of a number between -1 and 1, and exponent form where C's %G
// would use it at that precision ("1E+15", "1.5E-06"). Negative zero is written as "0".
// Independent of the C locale.
std::string GeneralNumber(double value, int significantDigits);

// The shortest decimal that reads back as the same double ("0.1", "1e+39"), as the tools
// write numbers into JSON and into a workbook's XML.
std::string ShortestNumber(double value);

// The form in which a number is drawn: the general form with a blank in the sign's place
// before any value that is not negative (" 0.5", "-0.25").
std::string DisplayNumber(double value);
std::string DisplayNumber(float value);

}  // namespace hakohige
