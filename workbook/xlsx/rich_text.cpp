/*
 * Decodes a collected text's escapes, then checks its length, which decoding can shorten.
 */
#include "workbook/xlsx/rich_text.h"

#include "workbook/utf8.h"
#include "workbook/xlsx/value_forms.h"

namespace hakohige::xlsx {

std::optional<std::string> RichTextCollector::Take() {
  std::optional<std::string> text;
  if (!beyond_) text = DecodeEscapes(raw_);
  if (text && BeyondCellText(*text)) text.reset();
  Clear();
  return text;
}

bool BeyondCellText(std::string_view text) {
  // UTF-8 bytes are never fewer than UTF-16 units, so short texts skip the count.
  return text.size() > kCellTextUnits && Utf16Length(text) > kCellTextUnits;
}

}  // namespace hakohige::xlsx
