#include "stats/float_chars.h"

#include <cctype>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace hakohige::float_chars_fallback {
namespace {

// printf writes, and strtod reads, the decimal point of the C locale; the texts here always
// have a period.
std::string LocalePoint() {
  const char* point = std::localeconv()->decimal_point;
  return point != nullptr && *point != '\0' ? point : ".";
}

void ReplacePoint(std::string& text, const std::string& from, const std::string& to) {
  if (from == to) return;
  const size_t at = text.find(from);
  if (at != std::string::npos) text.replace(at, from.size(), to);
}

// printf's form of a number at a precision, with a period as decimal point.
std::string Printed(const char* format, int precision, double value) {
  const int length = std::snprintf(nullptr, 0, format, precision, value);
  std::string text(static_cast<size_t>(length) + 1, '\0');
  std::snprintf(text.data(), text.size(), format, precision, value);
  text.resize(static_cast<size_t>(length));
  ReplacePoint(text, LocalePoint(), ".");
  return text;
}

// strtod of a text that is a decimal number with a period as decimal point.
double Read(std::string text) {
  ReplacePoint(text, ".", LocalePoint());
  return std::strtod(text.c_str(), nullptr);
}

std::to_chars_result Emit(char* first, char* last, const std::string& text) {
  if (last - first < static_cast<std::ptrdiff_t>(text.size())) {
    return {last, std::errc::value_too_large};
  }
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc()};
}

// digits[0].digits[1]digits[2]... times ten to the exponent.
struct Decimal {
  std::string digits;
  int exponent = 0;

  std::string Text() const {
    std::string text(1, digits[0]);
    if (digits.size() > 1) text += "." + digits.substr(1);
    return text + "e" + std::to_string(exponent);
  }
};

// The decimal of that many significant digits nearest to a positive value (%.*e rounds
// correctly, ties to even).
Decimal Nearest(double value, int digitCount) {
  const std::string text = Printed("%.*e", digitCount - 1, value);
  const size_t e = text.find('e');
  Decimal decimal;
  decimal.digits = text.substr(0, 1) + (digitCount > 1 ? text.substr(2, e - 2) : "");
  decimal.exponent = std::atoi(text.c_str() + e + 1);
  return decimal;
}

// The next decimal of as many significant digits, above or below.
Decimal Neighbour(Decimal decimal, bool above) {
  std::string& digits = decimal.digits;
  size_t i = digits.size();
  const char wrap = above ? '9' : '0';
  while (i > 0 && digits[i - 1] == wrap) digits[--i] = above ? '0' : '9';
  if (i > 0) {
    digits[i - 1] = static_cast<char>(digits[i - 1] + (above ? 1 : -1));
    if (digits[0] != '0') return decimal;
  }
  // 9.99 up is 1.00 of the next decade; 1.00 down is 9.99 of the one below.
  digits.assign(digits.size(), above ? '0' : '9');
  if (above) digits[0] = '1';
  decimal.exponent += above ? 1 : -1;
  return decimal;
}

// The fewest significant digits that read back as the value; of two such decimals, the
// nearer. The nearest decimal of a length may miss the value's rounding interval while the
// one on the value's other side lies in it, where the interval is lopsided at a power of two.
Decimal Shortest(double value) {
  for (int digitCount = 1;; ++digitCount) {
    const Decimal nearest = Nearest(value, digitCount);
    const double back = Read(nearest.Text());
    if (back == value) return nearest;
    const Decimal other = Neighbour(nearest, back < value);
    if (Read(other.Text()) == value) return other;
  }
}

}  // namespace

std::to_chars_result ToChars(char* first, char* last, double value) {
  if (std::isnan(value)) return Emit(first, last, std::signbit(value) ? "-nan" : "nan");
  const std::string sign = std::signbit(value) ? "-" : "";
  if (std::isinf(value)) return Emit(first, last, sign + "inf");
  if (value == 0) return Emit(first, last, sign + "0");

  Decimal decimal = Shortest(std::fabs(value));
  while (decimal.digits.size() > 1 && decimal.digits.back() == '0') decimal.digits.pop_back();
  const int count = static_cast<int>(decimal.digits.size());
  const int exponent = decimal.exponent;
  const int exponentLength = std::abs(exponent) >= 100 ? 3 : 2;
  const int scientificLength = count + (count > 1 ? 1 : 0) + 2 + exponentLength;
  const int fixedLength = exponent < 0           ? count + 1 - exponent
                          : count > exponent + 1 ? count + 1
                                                 : exponent + 1;
  if (fixedLength > scientificLength) {
    std::string text = sign + decimal.digits.substr(0, 1);
    if (count > 1) text += "." + decimal.digits.substr(1);
    std::string exponentDigits = std::to_string(std::abs(exponent));
    if (exponentDigits.size() < 2) exponentDigits.insert(0, "0");
    return Emit(first, last, text + (exponent < 0 ? "e-" : "e+") + exponentDigits);
  }
  if (exponent < 0) {
    return Emit(
        first, last,
        sign + "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + decimal.digits);
  }
  if (count > exponent + 1) {
    const size_t point = static_cast<size_t>(exponent) + 1;
    return Emit(first, last,
                sign + decimal.digits.substr(0, point) + "." + decimal.digits.substr(point));
  }
  // A whole number in the fixed form is written with all its digits, as %.0f writes it.
  return Emit(first, last, Printed("%.*f", 0, value));
}

std::to_chars_result ToChars(char* first, char* last, double value, int precision) {
  return Emit(first, last, Printed("%.*g", precision, value));
}

std::from_chars_result FromChars(const char* first, const char* last, double& value) {
  const char* p = first;
  const bool negative = p != last && *p == '-';
  if (negative) ++p;
  const auto follows = [&](const char* word) {
    const size_t length = std::strlen(word);
    if (static_cast<size_t>(last - p) < length) return false;
    for (size_t i = 0; i < length; ++i) {
      const char c = p[i];
      if ((c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c) != word[i]) return false;
    }
    return true;
  };
  if (follows("inf")) {
    p += 3;
    if (follows("inity")) p += 5;
    value = negative ? -std::numeric_limits<double>::infinity()
                     : std::numeric_limits<double>::infinity();
    return {p, std::errc()};
  }
  if (follows("nan")) {
    p += 3;
    if (p != last && *p == '(') {
      const char* q = p + 1;
      while (q != last && (std::isalnum(static_cast<unsigned char>(*q)) || *q == '_')) ++q;
      if (q != last && *q == ')') p = q + 1;
    }
    value = std::copysign(std::numeric_limits<double>::quiet_NaN(), negative ? -1.0 : 1.0);
    return {p, std::errc()};
  }

  const auto isDigit = [&](const char* at) { return at != last && *at >= '0' && *at <= '9'; };
  int digitCount = 0;
  bool nonZero = false;
  const auto digits = [&] {
    for (; isDigit(p); ++p, ++digitCount) nonZero = nonZero || *p != '0';
  };
  digits();
  if (p != last && *p == '.') {
    ++p;
    digits();
  }
  if (digitCount == 0) return {first, std::errc::invalid_argument};
  // The exponent belongs to the number only when digits follow its letter and sign.
  if (p != last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    if (q != last && (*q == '+' || *q == '-')) ++q;
    if (isDigit(q)) {
      while (isDigit(q)) ++q;
      p = q;
    }
  }
  const double result = Read(std::string(first, p));
  // Out of range: beyond the largest double, or a number that is not zero rounded to zero.
  if (std::isinf(result) || (result == 0 && nonZero)) {
    return {p, std::errc::result_out_of_range};
  }
  value = result;
  return {p, std::errc()};
}

}  // namespace hakohige::float_chars_fallback
