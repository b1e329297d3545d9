#include "workbook/cell_value.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <utility>

#include "stats/float_chars.h"
#include "stats/number_form.h"

namespace hakohige {

CellValue CellValue::Number(double value) {
  CellValue cell;
  cell.value_ = value;
  return cell;
}

CellValue CellValue::Text(std::string text) {
  CellValue cell;
  cell.value_ = std::move(text);
  return cell;
}

CellValue CellValue::Boolean(bool value) {
  CellValue cell;
  cell.value_ = value;
  return cell;
}

CellValue CellValue::Date(double serial) {
  CellValue cell;
  cell.value_ = DateSerial{serial};
  return cell;
}

CellValue CellValue::Error(std::string code) {
  CellValue cell;
  cell.value_ = ErrorCode{std::move(code)};
  return cell;
}

CellValue::Kind CellValue::kind() const {
  // The alternatives of value_ stand in the order of Kind.
  return static_cast<Kind>(value_.index());
}

double CellValue::number() const {
  if (const double* number = std::get_if<double>(&value_)) return *number;
  if (const DateSerial* date = std::get_if<DateSerial>(&value_)) return date->serial;
  return 0;
}

const std::string& CellValue::text() const {
  static const std::string kNoText;
  if (const std::string* text = std::get_if<std::string>(&value_)) return *text;
  if (const ErrorCode* error = std::get_if<ErrorCode>(&value_)) return error->code;
  return kNoText;
}

bool CellValue::boolean() const {
  const bool* value = std::get_if<bool>(&value_);
  return value != nullptr && *value;
}

std::string_view KindName(CellValue::Kind kind) {
  switch (kind) {
    case CellValue::Kind::Empty:
      return "empty";
    case CellValue::Kind::Number:
      return "number";
    case CellValue::Kind::Text:
      return "text";
    case CellValue::Kind::Boolean:
      return "boolean";
    case CellValue::Kind::Date:
      return "date";
    case CellValue::Kind::Error:
      return "error";
  }
  return "empty";
}

namespace {

constexpr std::int64_t kSecondsPerDay = 24 * 60 * 60;
// 9999-12-31, the last day the spreadsheet can show as a date.
constexpr std::int64_t kLastDateSerial = 2958465;
// The spreadsheet counts a 1900-02-29 that never was, as serial 60; from serial 61 on the
// serials run one day ahead of the calendar.
constexpr std::int64_t kFictitiousLeapDay = 60;

// The serial in the Japanese short form. The time of day is rounded to the nearest second
// first, so 23:59:59.6 becomes midnight of the next day. A serial below 1 is a time of day
// alone; serial 0 is midnight, "0:00:00". A negative serial or one past 9999-12-31 is no
// date the spreadsheet can show (it fills the cell with #), so it is written as the number
// it is, which keeps its leading number meaningful.
std::string DateText(double serial) {
  if (!ShowsAsDate(serial)) return GeneralNumber(serial, kDoubleDigits);
  const double seconds = std::round(serial * kSecondsPerDay);
  const auto total = static_cast<std::int64_t>(seconds);
  const std::int64_t day = total / kSecondsPerDay;
  const std::int64_t secondOfDay = total % kSecondsPerDay;

  char buffer[32];
  std::string text;
  if (day >= 1) {
    int year = 1900, month = 2, dayOfMonth = 29;
    if (day != kFictitiousLeapDay) {
      using namespace std::chrono;
      const sys_days dayZero = sys_days{1899y / December / 31};
      const std::int64_t calendarDay = day < kFictitiousLeapDay ? day : day - 1;
      const year_month_day date{dayZero + days{calendarDay}};
      year = static_cast<int>(date.year());
      month = static_cast<int>(static_cast<unsigned>(date.month()));
      dayOfMonth = static_cast<int>(static_cast<unsigned>(date.day()));
    }
    std::snprintf(buffer, sizeof buffer, "%04d/%02d/%02d", year, month, dayOfMonth);
    text = buffer;
  }
  if (day < 1 || secondOfDay != 0) {
    std::snprintf(buffer, sizeof buffer, "%d:%02d:%02d", static_cast<int>(secondOfDay / 3600),
                  static_cast<int>(secondOfDay / 60 % 60), static_cast<int>(secondOfDay % 60));
    if (!text.empty()) text += ' ';
    text += buffer;
  }
  return text;
}

}  // namespace

bool ShowsAsDate(double serial) {
  const double seconds = std::round(serial * kSecondsPerDay);
  return seconds >= 0 && seconds < static_cast<double>((kLastDateSerial + 1) * kSecondsPerDay);
}

std::string CellText(const CellValue& value) {
  switch (value.kind()) {
    case CellValue::Kind::Empty:
      return "";
    case CellValue::Kind::Number:
      return GeneralNumber(value.number(), kDoubleDigits);
    case CellValue::Kind::Text:
    case CellValue::Kind::Error:
      return value.text();
    case CellValue::Kind::Boolean:
      return value.boolean() ? "True" : "False";
    case CellValue::Kind::Date:
      return DateText(value.number());
  }
  return "";
}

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
    if (position_ >= text_.size()) {
      current_ = kEnd;
      currentLength_ = 0;
      return;
    }
    const auto lead = static_cast<unsigned char>(text_[position_]);
    if (lead < 0x80) {
      current_ = static_cast<char>(lead);
      currentLength_ = 1;
      return;
    }
    size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    char32_t code = length == 4 ? lead & 0x07 : length == 3 ? lead & 0x0F : lead & 0x1F;
    for (size_t i = 1; i < length; ++i) {
      const size_t at = position_ + i;
      if (at >= text_.size() || (static_cast<unsigned char>(text_[at]) & 0xC0) != 0x80) {
        length = 1;  // a broken sequence: its first byte stops the number
        code = 0;
        break;
      }
      code = (code << 6) | (static_cast<unsigned char>(text_[at]) & 0x3F);
    }
    currentLength_ = length;
    if (length == 1) {
      current_ = kOther;
    } else if (code == U'\u3000') {
      current_ = ' ';  // the ideographic space is a blank
    } else if (code == U'\u2212') {
      current_ = '-';
    } else if (code >= U'\uFF01' && code <= U'\uFF5E') {
      current_ = static_cast<char>(code - U'\uFF01' + U'!');
    } else {
      current_ = kOther;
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

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int DigitValue(char c, int base) {
  int digit = -1;
  if (IsDigit(c)) {
    digit = c - '0';
  } else if (c >= 'a' && c <= 'f') {
    digit = c - 'a' + 10;
  } else if (c >= 'A' && c <= 'F') {
    digit = c - 'A' + 10;
  }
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
    if (IsDigit(c)) {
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
    if (IsDigit(exponent.Peek())) {
      constexpr std::int64_t kFarBeyondRange = 1'000'000;
      std::int64_t exponentValue = 0;
      for (; IsDigit(exponent.Peek()); exponent.Advance()) {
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
  return {value, true};
}

}  // namespace hakohige
