#pragma once

// std::to_chars and std::from_chars for double, in the forms the program uses. A standard
// library without them (emscripten 3.1.6's libc++ has only the integer forms) gets the same
// forms from fast_float and double-conversion instead; CMake finds out which is needed
// (HAKOHIGE_FLOAT_CHARS_FALLBACK).

#include <charconv>

namespace hakohige {

// The fallback: the same text and the same double as the standard functions, independent of
// the C locale, reading by fast_float and writing from double-conversion's digits, with no
// long double anywhere (WebAssembly computes it in software). Declared everywhere, so that the
// desktop build's tests hold it to the standard functions.
namespace float_chars_fallback {

// The shortest text that reads back as the same double, fixed or exponent form, whichever is
// shorter (fixed when equal): std::to_chars(first, last, value).
std::to_chars_result ToChars(char* first, char* last, double value);
// C's %.*g: std::to_chars(first, last, value, std::chars_format::general, precision), for a
// precision up to 17 (any double reads back from 17 digits); above that, invalid_argument.
std::to_chars_result ToChars(char* first, char* last, double value, int precision);
// std::from_chars(first, last, value) in the general format.
std::from_chars_result FromChars(const char* first, const char* last, double& value);

}  // namespace float_chars_fallback

#ifdef HAKOHIGE_FLOAT_CHARS_FALLBACK
inline std::to_chars_result DoubleToChars(char* first, char* last, double value) {
  return float_chars_fallback::ToChars(first, last, value);
}
inline std::to_chars_result DoubleToChars(char* first, char* last, double value, int precision) {
  return float_chars_fallback::ToChars(first, last, value, precision);
}
inline std::from_chars_result DoubleFromChars(const char* first, const char* last, double& value) {
  return float_chars_fallback::FromChars(first, last, value);
}
#else
inline std::to_chars_result DoubleToChars(char* first, char* last, double value) {
  return std::to_chars(first, last, value);
}
inline std::to_chars_result DoubleToChars(char* first, char* last, double value, int precision) {
  return std::to_chars(first, last, value, std::chars_format::general, precision);
}
inline std::from_chars_result DoubleFromChars(const char* first, const char* last, double& value) {
  return std::from_chars(first, last, value);
}
#endif

}  // namespace hakohige
