/*
 * Appends JSON piece by piece to one string, with a single flag telling whether a comma must come
 * before the next value; nesting needs no stack, since a closing bracket sets the flag and an
 * opening one clears it.
 */
#include "web/json_text.h"

#include <cmath>

#include "stats/float_chars.h"
#include "workbook/json_string.h"

namespace hakohige {

void JsonText::BeforeValue() {
  if (needsComma_) text_ += ',';
  needsComma_ = true;
}

JsonText& JsonText::BeginObject() {
  BeforeValue();
  text_ += '{';
  needsComma_ = false;
  return *this;
}

JsonText& JsonText::EndObject() {
  text_ += '}';
  needsComma_ = true;
  return *this;
}

JsonText& JsonText::BeginArray() {
  BeforeValue();
  text_ += '[';
  needsComma_ = false;
  return *this;
}

JsonText& JsonText::EndArray() {
  text_ += ']';
  needsComma_ = true;
  return *this;
}

// The name goes through Text, so it gets the comma; clearing the flag then keeps one from the
// member's value.
JsonText& JsonText::Key(std::string_view name) {
  Text(name);
  text_ += ':';
  needsComma_ = false;
  return *this;
}

JsonText& JsonText::Text(std::string_view text) {
  BeforeValue();
  AppendJsonString(text_, text);
  return *this;
}

JsonText& JsonText::Number(double value) {
  // JSON has no infinity or NaN, so these become null.
  if (!std::isfinite(value)) return Null();
  BeforeValue();
  char digits[32];
  const auto result = DoubleToChars(digits, digits + sizeof digits, value);
  text_.append(digits, result.ptr);
  return *this;
}

JsonText& JsonText::Number(int value) {
  BeforeValue();
  text_ += std::to_string(value);
  return *this;
}

JsonText& JsonText::Truth(bool value) {
  BeforeValue();
  text_ += value ? "true" : "false";
  return *this;
}

JsonText& JsonText::Null() {
  BeforeValue();
  text_ += "null";
  return *this;
}

}  // namespace hakohige
