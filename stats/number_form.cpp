#include "stats/number_form.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "stats/float_chars.h"

namespace hakohige {

std::string GeneralNumber(double value, int significantDigits) {
  if (value == 0) value = 0;  // -0 compares equal to 0 and is shown as 0
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  // to_chars in general format is %g without the locale: trailing zeros dropped, exponent
  // signed and of at least two digits.
  std::array<char, 64> buffer{};
  const auto result =
      DoubleToChars(buffer.data(), buffer.data() + buffer.size(), value, significantDigits);
  std::string text(buffer.data(), result.ptr);
  std::replace(text.begin(), text.end(), 'e', 'E');
  return text;
}

namespace {

std::string WithSignPlace(std::string general) {
  if (!general.empty() && general.front() == '-') return general;
  return " " + general;
}

}  // namespace

std::string ShortestNumber(double value) {
  std::array<char, 32> buffer{};
  const auto result = DoubleToChars(buffer.data(), buffer.data() + buffer.size(), value);
  return std::string(buffer.data(), result.ptr);
}

std::string DisplayNumber(double value) {
  return WithSignPlace(GeneralNumber(value, kDoubleDigits));
}

std::string DisplayNumber(float value) {
  return WithSignPlace(GeneralNumber(static_cast<double>(value), kSingleDigits));
}

}  // namespace hakohige
