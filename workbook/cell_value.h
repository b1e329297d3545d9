#pragma once

// The value of one worksheet cell, as the spreadsheet delivers it, and its text form.

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace hakohige {

// The value of one worksheet cell as the spreadsheet delivers it. Texts are UTF-8.
class CellValue {
 public:
  enum class Kind { Empty, Number, Text, Boolean, Date, Error };

  CellValue() = default;
  static CellValue Number(double value);
  static CellValue Text(std::string text);
  static CellValue Boolean(bool value);
  // A date, a time of day or both, as a serial day number of the 1900 date system
  // (1 = 1900-01-01, with the spreadsheet's fictitious 1900-02-29 as 60; the fraction is
  // the time of day).
  static CellValue Date(double serial);
  // An error value, held as the text the spreadsheet shows ("#DIV/0!", "#N/A", ...).
  static CellValue Error(std::string code);

  Kind kind() const;
  bool IsEmpty() const { return kind() == Kind::Empty; }
  double number() const;            // Number and Date (the serial)
  const std::string& text() const;  // Text and Error (the code)
  bool boolean() const;

  friend bool operator==(const CellValue&, const CellValue&) = default;

 private:
  struct DateSerial {
    double serial;
    friend bool operator==(const DateSerial&, const DateSerial&) = default;
  };
  struct ErrorCode {
    std::string code;
    friend bool operator==(const ErrorCode&, const ErrorCode&) = default;
  };
  std::variant<std::monostate, double, std::string, bool, DateSerial, ErrorCode> value_;
};

// The name of a kind as tools print it: "empty", "number", "text", "boolean", "date", "error".
std::string_view KindName(CellValue::Kind kind);

// The text form of a cell value: empty gives the empty text; a text itself; a number in
// general form with up to 15 significant digits and no leading blank; a truth value "True"
// or "False"; a date "2024/01/15", a time "9:05:00", both "2024/01/15 9:05:00"; an error
// value its code.
std::string CellText(const CellValue& value);

}  // namespace hakohige
