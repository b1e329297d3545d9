#pragma once

// The value of one worksheet cell, as the spreadsheet delivers it, and its text form.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace hakohige {

// The value of one worksheet cell as the spreadsheet delivers it. Texts are UTF-8.
class CellValue {
 public:
  // A formula without a value is what the embedded engine delivers for a formula whose
  // result the workbook does not hold (some programs write formulas so, leaving the
  // calculation to the spreadsheet that opens the file); the spreadsheet itself would
  // calculate it.
  enum class Kind { Empty, Number, Text, Boolean, Date, Error, Currency, FormulaWithoutValue };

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
  // A currency amount, as the spreadsheet delivers a number in a currency format: a whole
  // number of ten-thousandths, as the automation's currency type holds it (four decimals).
  static CellValue Currency(std::int64_t tenThousandths);
  // The currency amount nearest to number, a half going to the even ten-thousandth as the
  // automation's conversions round; nullopt beyond the currency type's range (about
  // ±9.2E+14), where the number stays the number it is.
  static std::optional<CellValue> CurrencyNear(double number);
  static CellValue FormulaWithoutValue();

  Kind kind() const;
  bool IsEmpty() const { return kind() == Kind::Empty; }
  double number() const;            // Number, Date (the serial) and Currency (the amount)
  const std::string& text() const;  // Text and Error (the code)
  bool boolean() const;
  std::int64_t tenThousandths() const;  // Currency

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
  struct CurrencyAmount {
    std::int64_t tenThousandths;
    friend bool operator==(const CurrencyAmount&, const CurrencyAmount&) = default;
  };
  struct NoValue {
    friend bool operator==(const NoValue&, const NoValue&) = default;
  };
  std::variant<std::monostate, double, std::string, bool, DateSerial, ErrorCode, CurrencyAmount,
               NoValue>
      value_;
};

// The name of a kind as tools print it: "empty", "number", "text", "boolean", "date", "error",
// "currency", "formula without a value".
std::string_view KindName(CellValue::Kind kind);

// The text form of a cell value: empty gives the empty text; a text itself; a number in
// general form with up to 15 significant digits and no leading blank; a currency amount in
// general form with up to four decimals; a truth value "True" or "False"; a date
// "2024/01/15", a time "9:05:00", both "2024/01/15 9:05:00"; an error value its code; a
// formula without a value the empty text, since it has none.
std::string CellText(const CellValue& value);

}  // namespace hakohige
