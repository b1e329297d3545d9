#include "workbook/cell_value.h"

#include <cmath>
#include <limits>
#include <utility>

#include "stats/number_form.h"
#include "workbook/date_serial.h"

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

CellValue CellValue::Currency(std::int64_t tenThousandths) {
  CellValue cell;
  cell.value_ = CurrencyAmount{tenThousandths};
  return cell;
}

std::optional<CellValue> CellValue::CurrencyNear(double number) {
  // The whole part and the fraction apart, each exact, so that an amount of many digits
  // gains no digits of its own from a product beyond what a double holds exactly.
  const double whole = std::trunc(number);
  constexpr double kLargestWhole = 922337203685477;
  if (!(std::fabs(whole) <= kLargestWhole)) return std::nullopt;
  const std::int64_t wholeUnits = static_cast<std::int64_t>(whole) * 10000;
  // nearbyint rounds in the default mode, a half to even.
  const auto fraction = static_cast<std::int64_t>(std::nearbyint((number - whole) * 10000));
  constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kLeast = std::numeric_limits<std::int64_t>::min();
  if ((fraction > 0 && wholeUnits > kMost - fraction) ||
      (fraction < 0 && wholeUnits < kLeast - fraction)) {
    return std::nullopt;
  }
  return Currency(wholeUnits + fraction);
}

CellValue CellValue::FormulaWithoutValue() {
  CellValue cell;
  cell.value_ = NoValue{};
  return cell;
}

CellValue::Kind CellValue::kind() const {
  // The alternatives of value_ stand in the order of Kind.
  return static_cast<Kind>(value_.index());
}

double CellValue::number() const {
  if (const double* number = std::get_if<double>(&value_)) return *number;
  if (const DateSerial* date = std::get_if<DateSerial>(&value_)) return date->serial;
  if (const CurrencyAmount* amount = std::get_if<CurrencyAmount>(&value_)) {
    return static_cast<double>(amount->tenThousandths) / 10000;
  }
  return 0;
}

std::int64_t CellValue::tenThousandths() const {
  const CurrencyAmount* amount = std::get_if<CurrencyAmount>(&value_);
  return amount ? amount->tenThousandths : 0;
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
    case CellValue::Kind::Currency:
      return "currency";
    case CellValue::Kind::FormulaWithoutValue:
      return "formula without a value";
  }
  return "empty";
}

namespace {

// A currency amount in general form: its whole part, then as many of its four decimals as
// are not trailing zeros. Exact, since the amount is a whole number of ten-thousandths.
std::string CurrencyText(std::int64_t tenThousandths) {
  // Held unsigned, so that the most negative amount has a magnitude too.
  const std::uint64_t magnitude =
      tenThousandths < 0 ? std::uint64_t{0} - static_cast<std::uint64_t>(tenThousandths)
                         : static_cast<std::uint64_t>(tenThousandths);
  std::string text = (tenThousandths < 0 ? "-" : "") + std::to_string(magnitude / 10000);
  std::uint64_t fraction = magnitude % 10000;
  if (fraction == 0) return text;
  int digits = 4;
  while (fraction % 10 == 0) {
    fraction /= 10;
    --digits;
  }
  const std::string decimals = std::to_string(fraction);
  return text + "." + std::string(static_cast<std::size_t>(digits) - decimals.size(), '0') +
         decimals;
}

}  // namespace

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
      return DateSerialText(value.number());
    case CellValue::Kind::Currency:
      return CurrencyText(value.tenThousandths());
    case CellValue::Kind::FormulaWithoutValue:
      return "";
  }
  return "";
}

}  // namespace hakohige
