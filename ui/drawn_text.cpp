/*
 * Chooses by the value's kind: numbers go through DisplayNumber, anything else through CellText.
 */
#include "ui/drawn_text.h"

#include "stats/number_form.h"

namespace hakohige {

std::string DrawnText(const CellValue& value) {
  if (value.kind() == CellValue::Kind::Number) return DisplayNumber(value.number());
  return CellText(value);
}

}  // namespace hakohige
