#include "workbook/cell_value.h"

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
  }
  return "";
}

}  // namespace hakohige
