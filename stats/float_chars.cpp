#include "stats/float_chars.h"

#include <double-conversion/double-to-string.h>
#include <fast_float/fast_float.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace hakohige::float_chars_fallback {
namespace {

using double_conversion::DoubleToStringConverter;

// The most significant digits a text of the precision form holds (any double reads back from
// 17), and the most a whole number written in the fixed form holds (fixed is chosen for the
// shortest form only below 10^23).
constexpr int kMaxPrecision = 17;
constexpr int kMaxWholeDigits = 23;

// A positive number as decimal digits without trailing zeros: 0.digits times ten to the point,
// as double-conversion gives it.
struct Digits {
  std::array<char, kMaxWholeDigits + 2> text{};
  int length = 0;
  int point = 0;

  void DropTrailingZeros() {
    while (length > 1 && text[static_cast<size_t>(length) - 1] == '0') --length;
  }
  void Set(std::uint64_t number, int exponent) {  // number times ten to the exponent
    char reversed[20];
    int count = 0;
    for (; number > 0; number /= 10) reversed[count++] = static_cast<char>('0' + number % 10);
    for (int i = 0; i < count; ++i) text[static_cast<size_t>(i)] = reversed[count - 1 - i];
    length = count;
    point = count + exponent;
    DropTrailingZeros();
  }
};

Digits Converted(double value, DoubleToStringConverter::DtoaMode mode, int requested) {
  Digits digits;
  bool negative = false;
  DoubleToStringConverter::DoubleToAscii(value, mode, requested, digits.text.data(),
                                         static_cast<int>(digits.text.size()), &negative,
                                         &digits.length, &digits.point);
  digits.DropTrailingZeros();
  return digits;
}

// A positive finite double as its odd integer significand times two to an exponent.
void OddSignificand(double value, std::uint64_t& significand, int& exponent) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  const int biased = static_cast<int>(bits >> 52);
  significand = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased != 0) significand |= std::uint64_t{1} << 52;
  exponent = (biased != 0 ? biased : 1) - 1075;
  while (significand % 2 == 0) {
    significand /= 2;
    ++exponent;
  }
}

// A value exactly halfway between two decimals of the precision, whose exact decimal
// expansion thus has precision + 1 significant digits ending in 5: the digits rounded to the
// even neighbour, as printf and std::to_chars round it. double-conversion rounds it away from
// zero; every other value it rounds as they do.
bool RoundedHalfToEven(double value, int precision, Digits& digits) {
  std::uint64_t limit = 1;  // 10^(precision + 1)
  for (int i = 0; i <= precision; ++i) limit *= 10;
  std::uint64_t significand;
  int exponent;
  OddSignificand(value, significand, exponent);
  // The value is number times ten to the exponent, number odd.
  std::uint64_t number = significand;
  if (exponent >= 0) {
    // significand times 2^e ends in 5 and zeros only when 5^e divides the significand.
    for (int i = 0; i < exponent; ++i) {
      if (number % 5 != 0) return false;
      number /= 5;
    }
  } else {
    for (int i = 0; i < -exponent; ++i) {
      if (number > limit / 5) return false;  // more digits than a halfway case has
      number *= 5;
    }
  }
  if (number % 5 != 0 || number >= limit || number < limit / 10) return false;
  std::uint64_t rounded = number / 10;
  if (rounded % 2 != 0) ++rounded;
  digits.Set(rounded, exponent + 1);
  return true;
}

// Writes a text into [first, last), or reports that it does not fit.
class Output {
 public:
  void Put(char c) { text_[length_++] = c; }
  void Put(const char* text, int count) {
    for (int i = 0; i < count; ++i) Put(text[i]);
  }
  void Put(const char* text) { Put(text, static_cast<int>(std::strlen(text))); }
  void Zeros(int count) {
    for (int i = 0; i < count; ++i) Put('0');
  }
  // "e+07", "e-324": a sign and at least two digits.
  void Exponent(int exponent) {
    Put(exponent < 0 ? "e-" : "e+");
    const int magnitude = std::abs(exponent);
    if (magnitude >= 100) Put(static_cast<char>('0' + magnitude / 100));
    Put(static_cast<char>('0' + magnitude / 10 % 10));
    Put(static_cast<char>('0' + magnitude % 10));
  }
  // d.ddde+XX
  void Scientific(const Digits& digits) {
    Put(digits.text[0]);
    if (digits.length > 1) {
      Put('.');
      Put(digits.text.data() + 1, digits.length - 1);
    }
    Exponent(digits.point - 1);
  }
  // 0.000ddd, ddd.ddd or ddd000 (the whole number's own digits padded to its point).
  void Fixed(const Digits& digits) {
    if (digits.point <= 0) {
      Put("0.");
      Zeros(-digits.point);
      Put(digits.text.data(), digits.length);
    } else if (digits.length > digits.point) {
      Put(digits.text.data(), digits.point);
      Put('.');
      Put(digits.text.data() + digits.point, digits.length - digits.point);
    } else {
      Put(digits.text.data(), digits.length);
      Zeros(digits.point - digits.length);
    }
  }
  std::to_chars_result To(char* first, char* last) const {
    if (last - first < length_) return {last, std::errc::value_too_large};
    std::memcpy(first, text_.data(), static_cast<size_t>(length_));
    return {first + length_, std::errc()};
  }

 private:
  std::array<char, 64> text_{};
  int length_ = 0;
};

// nan, inf and zero as std::to_chars writes them, with the sign of a negative value; true
// when the value is one of them.
bool Special(double value, Output& output) {
  if (std::signbit(value)) output.Put('-');
  if (std::isnan(value)) {
    output.Put("nan");
  } else if (std::isinf(value)) {
    output.Put("inf");
  } else if (value == 0) {
    output.Put('0');
  } else {
    return false;
  }
  return true;
}

}  // namespace

std::to_chars_result ToChars(char* first, char* last, double value) {
  Output output;
  if (Special(value, output)) return output.To(first, last);
  value = std::fabs(value);
  const Digits digits = Converted(value, DoubleToStringConverter::SHORTEST, 0);
  const int count = digits.length;
  const int exponent = digits.point - 1;
  const int scientificLength =
      count + (count > 1 ? 1 : 0) + 2 + (std::abs(exponent) >= 100 ? 3 : 2);
  const int fixedLength = exponent < 0           ? count + 1 - exponent
                          : count > exponent + 1 ? count + 1
                                                 : exponent + 1;
  if (fixedLength > scientificLength) {
    output.Scientific(digits);
  } else if (count > exponent + 1 || exponent < 0) {
    output.Fixed(digits);
  } else {
    // A whole number in the fixed form is written with all its digits, as %.0f writes it.
    output.Fixed(Converted(value, DoubleToStringConverter::FIXED, 0));
  }
  return output.To(first, last);
}

std::to_chars_result ToChars(char* first, char* last, double value, int precision) {
  if (precision > kMaxPrecision) return {last, std::errc::invalid_argument};
  if (precision < 0) precision = 6;
  if (precision == 0) precision = 1;
  Output output;
  if (Special(value, output)) return output.To(first, last);
  value = std::fabs(value);
  Digits digits;
  if (!RoundedHalfToEven(value, precision, digits)) {
    digits = Converted(value, DoubleToStringConverter::PRECISION, precision);
  }
  // %g: the exponent form where the exponent of the rounded value is below -4 or not below
  // the precision.
  const int exponent = digits.point - 1;
  if (exponent < -4 || exponent >= precision) {
    output.Scientific(digits);
  } else {
    output.Fixed(digits);
  }
  return output.To(first, last);
}

std::from_chars_result FromChars(const char* first, const char* last, double& value) {
  double result = 0;
  const fast_float::from_chars_result read = fast_float::from_chars(first, last, result);
  if (read.ec != std::errc()) return {read.ptr, read.ec};
  // fast_float gives infinity for a number beyond the largest double and zero for one too
  // small to tell from zero; std::from_chars reports either as out of range and keeps the
  // value as it was.
  const char* number = first != last && *first == '-' ? first + 1 : first;
  const bool digitsRead = number != last && (*number == '.' || (*number >= '0' && *number <= '9'));
  if (digitsRead && std::isinf(result)) return {read.ptr, std::errc::result_out_of_range};
  if (digitsRead && result == 0) {
    for (const char* p = number; p != read.ptr && *p != 'e' && *p != 'E'; ++p) {
      if (*p >= '1' && *p <= '9') return {read.ptr, std::errc::result_out_of_range};
    }
  }
  value = result;
  return {read.ptr, std::errc()};
}

}  // namespace hakohige::float_chars_fallback
