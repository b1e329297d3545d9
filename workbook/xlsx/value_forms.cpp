#include "workbook/xlsx/value_forms.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "stats/float_chars.h"
#include "workbook/ascii.h"
#include "workbook/utf8.h"

namespace hakohige::xlsx {

namespace {

// The code unit of an escape at text[i] ("_x" four hex digits "_"), or -1.
int EscapeAt(std::string_view text, std::size_t i) {
  if (i + 7 > text.size() || text[i] != '_' || (text[i + 1] != 'x' && text[i + 1] != 'X') ||
      text[i + 6] != '_') {
    return -1;
  }
  int unit = 0;
  for (std::size_t k = i + 2; k < i + 6; ++k) {
    const int digit = HexDigitValue(text[k]);
    if (digit < 0) return -1;
    unit = unit * 16 + digit;
  }
  return unit;
}

}  // namespace

std::string DecodeEscapes(std::string_view text) {
  if (text.find('_') == std::string_view::npos) return std::string(text);
  std::string out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    const int unit = EscapeAt(text, i);
    if (unit < 0) {
      out += text[i++];
      continue;
    }
    i += 7;
    std::uint32_t c = static_cast<std::uint32_t>(unit);
    if (c >= 0xD800 && c <= 0xDBFF) {
      const int low = EscapeAt(text, i);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        c = 0x10000 + ((c - 0xD800) << 10) + (static_cast<std::uint32_t>(low) - 0xDC00);
        i += 7;
      } else {
        c = 0xFFFD;
      }
    } else if (c >= 0xDC00 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    AppendUtf8(out, c);
  }
  return out;
}

std::optional<long long> ParseXmlWholeNumber(std::string_view text, long long limit) {
  text = TrimXmlBlanks(text);
  if (text.starts_with('+')) text.remove_prefix(1);
  return DecimalNumber(text, limit);
}

std::optional<bool> ParseXmlBoolean(std::string_view text) {
  text = TrimXmlBlanks(text);
  if (text == "1" || text == "true") return true;
  if (text == "0" || text == "false") return false;
  return std::nullopt;
}

std::optional<double> ParseXmlNumber(std::string_view text) {
  text = TrimXmlBlanks(text);
  // One sign at most: from_chars takes a minus but no plus, so a plus is taken off first, and
  // what follows it may not be a second sign.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return std::nullopt;
  }
  if (text.empty() || text.front() == '+') return std::nullopt;
  // from_chars would take "inf", "nan" and hexadecimal-looking forms; XML numbers are only
  // digits, a point, a sign and an exponent.
  for (char c : text) {
    if (!(IsAsciiDigit(c) || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E')) {
      return std::nullopt;
    }
  }
  double value = 0;
  const auto result = DoubleFromChars(text.data(), text.data() + text.size(), value);
  if (result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

}  // namespace hakohige::xlsx
