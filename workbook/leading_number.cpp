#include "workbook/leading_number.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <string>

#include "stats/float_chars.h"
#include "workbook/ascii.h"
#include "workbook/utf8.h"

namespace hakohige {

namespace {

// Walks a UTF-8 text one character at a time as the leading-number rule sees it: blanks,
// tabs, carriage returns and line feeds are passed over wherever they stand, full-width
// forms (U+FF01 to U+FF5E, as Japanese input gives them) and the minus sign U+2212 read as
// their ASCII forms, and any other character reads as kOther, which no number continues.
class NumberCursor {
 public:
  static constexpr char kEnd = '\0';
  static constexpr char kOther = '\x01';

  explicit NumberCursor(std::string_view text) : text_(text) { SkipIgnored(); }

  char Peek() const { return current_; }
  void Advance() {
    position_ += currentLength_;
    SkipIgnored();
  }

 private:
  // Decodes the character at position_ into current_ and currentLength_.
  void Decode() {
    const Utf8Character character = DecodeUtf8(text_.substr(position_));
    currentLength_ = character.length;
    if (character.length == 0) {
      current_ = kEnd;
    } else if (character.code == U'\u2212') {
      current_ = '-';
    } else if (const char32_t half = HalfWidthForm(character.code); half < 0x80) {
      current_ = static_cast<char>(half);  // the ideographic space is a blank
    } else {
      current_ = kOther;  // a broken sequence among them: its first byte stops the number
    }
  }

  void SkipIgnored() {
    for (;;) {
      Decode();
      if (current_ != ' ' && current_ != '\t' && current_ != '\r' && current_ != '\n') return;
      position_ += currentLength_;
    }
  }

  std::string_view text_;
  size_t position_ = 0;
  char current_ = kEnd;
  size_t currentLength_ = 0;
};

// The value of a digit in base 8 or 16, or -1.
int DigitValue(char c, int base) {
  const int digit = HexDigitValue(c);
  return digit < base ? digit : -1;
}

// The digits after &H or &O as a whole number: up to FFFF it is a signed 16-bit number,
// above that up to FFFFFFFF a signed 32-bit one, and beyond 32 bits it has no value.
LeadingNumberResult PrefixedWholeNumber(NumberCursor& cursor, int base) {
  std::uint64_t value = 0;
  bool tooLarge = false;
  for (int digit; (digit = DigitValue(cursor.Peek(), base)) >= 0; cursor.Advance()) {
    value = value * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
    if (value > 0xFFFFFFFF) {
      tooLarge = true;
      value = 0;
    }
  }
  if (tooLarge) return {0, false};
  if (value <= 0xFFFF) return {static_cast<double>(static_cast<std::int16_t>(value)), true};
  return {static_cast<double>(static_cast<std::int32_t>(value)), true};
}

}  // namespace

LeadingNumberResult LeadingNumber(std::string_view text) {
  NumberCursor cursor(text);
  if (cursor.Peek() == '&') {
    cursor.Advance();
    const char prefix = cursor.Peek();
    if (prefix == 'H' || prefix == 'h' || prefix == 'O' || prefix == 'o') {
      cursor.Advance();
      return PrefixedWholeNumber(cursor, prefix == 'H' || prefix == 'h' ? 16 : 8);
    }
    return {0, true, false};
  }

  // The number as plain ASCII for from_chars, which reads it independently of the locale.
  std::string number;
  if (cursor.Peek() == '-') number += '-';
  if (cursor.Peek() == '-' || cursor.Peek() == '+') cursor.Advance();
  bool hasDigits = false, hasPoint = false;
  // The number lies between 10^(order - 1) and 10^order: that tells an overflow from an
  // underflow when from_chars finds the number out of range.
  std::int64_t order = 0;
  bool significant = false;
  for (;; cursor.Advance()) {
    const char c = cursor.Peek();
    if (IsAsciiDigit(c)) {
      hasDigits = true;
      if (c != '0') significant = true;
      if (significant && !hasPoint) ++order;
      if (!significant && hasPoint) --order;
      number += c;
    } else if (c == '.' && !hasPoint) {
      hasPoint = true;
      number += c;
    } else {
      break;
    }
  }
  if (!hasDigits) return {0, true, false};
  bool stoppedAtComma = false;
  if (cursor.Peek() == ',') {
    NumberCursor after = cursor;
    after.Advance();
    stoppedAtComma = IsAsciiDigit(after.Peek());
  }

  const char letter = cursor.Peek();
  if (letter == 'E' || letter == 'e' || letter == 'D' || letter == 'd') {
    // The letter belongs to the number only when digits follow it, with or without a sign.
    NumberCursor exponent = cursor;
    exponent.Advance();
    std::string exponentText = "e";
    if (exponent.Peek() == '+' || exponent.Peek() == '-') {
      if (exponent.Peek() == '-') exponentText += '-';
      exponent.Advance();
    }
    if (IsAsciiDigit(exponent.Peek())) {
      constexpr std::int64_t kFarBeyondRange = 1'000'000;
      std::int64_t exponentValue = 0;
      for (; IsAsciiDigit(exponent.Peek()); exponent.Advance()) {
        exponentText += exponent.Peek();
        exponentValue = std::min(exponentValue * 10 + (exponent.Peek() - '0'), kFarBeyondRange);
      }
      number += exponentText;
      order += exponentText[1] == '-' ? -exponentValue : exponentValue;
    }
  }

  double value = 0;
  const auto result = DoubleFromChars(number.data(), number.data() + number.size(), value);
  if (result.ec == std::errc::result_out_of_range) {
    if (significant && order > 0) return {0, false};
    return {0, true};  // too small to tell from zero
  }
  if (value == 0) value = 0;  // "-0" reads as 0
  return {value, true, true, stoppedAtComma};
}

}  // namespace hakohige
