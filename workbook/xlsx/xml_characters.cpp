#include "workbook/xlsx/xml_characters.h"

#include <cstring>

namespace hakohige::xlsx {

namespace {

constexpr std::uint64_t kHighBits = 0x8080808080808080u;
constexpr std::uint64_t kOnes = 0x0101010101010101u;

// Whether eight bytes are all ASCII at or above the blank, which needs no further look.
bool PrintableAscii(std::uint64_t word) {
  // A byte below 0x20 borrows when 0x20 is taken from it, and sets its high bit.
  return ((word | (word - kOnes * 0x20)) & kHighBits) == 0;
}

}  // namespace

bool XmlCharacterCheck::Check(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const unsigned char* const end = p + bytes.size();
  while (p < end) {
    if (pending_ == 0) {
      for (std::uint64_t word; end - p >= 8; p += 8) {
        std::memcpy(&word, p, sizeof word);
        if (!PrintableAscii(word)) break;
      }
      if (p == end) break;
      const unsigned char c = *p++;
      if (c < 0x80) {
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return false;
        continue;
      }
      // The lead byte says how many continuation bytes follow, and the first one's range
      // excludes the overlong forms, the surrogates and what lies beyond U+10FFFF.
      low_ = 0x80;
      high_ = 0xBF;
      if (c < 0xC2) return false;
      if (c < 0xE0) {
        pending_ = 1;
        code_ = c & 0x1F;
      } else if (c < 0xF0) {
        pending_ = 2;
        code_ = c & 0x0F;
        if (c == 0xE0) low_ = 0xA0;
        if (c == 0xED) high_ = 0x9F;
      } else if (c < 0xF5) {
        pending_ = 3;
        code_ = c & 0x07;
        if (c == 0xF0) low_ = 0x90;
        if (c == 0xF4) high_ = 0x8F;
      } else {
        return false;
      }
      continue;
    }
    const unsigned char c = *p++;
    if (c < low_ || c > high_) return false;
    low_ = 0x80;
    high_ = 0xBF;
    code_ = code_ << 6 | (c & 0x3F);
    if (--pending_ == 0 && (code_ == 0xFFFE || code_ == 0xFFFF)) return false;
  }
  return true;
}

}  // namespace hakohige::xlsx
