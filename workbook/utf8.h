#pragma once

// UTF-8, the encoding of every text of a workbook as the engine gives it: decoding one
// character, encoding one, and counting a text in UTF-16 code units, which is how the
// spreadsheet measures the length of a cell's text.

#include <cstddef>
#include <string>
#include <string_view>

namespace hakohige {

// One character decoded from the front of a text: its code point and its length in bytes.
// A broken sequence (a stray continuation byte, a sequence cut short, an overlong form, a
// surrogate, or beyond U+10FFFF) decodes as kNoCharacter with length 1, so that a reader
// goes on at the next byte.
struct Utf8Character {
  static constexpr char32_t kNoCharacter = 0xFFFFFFFF;
  char32_t code;
  std::size_t length;
};

inline Utf8Character DecodeUtf8(std::string_view text) {
  if (text.empty()) return {Utf8Character::kNoCharacter, 0};
  const auto lead = static_cast<unsigned char>(text[0]);
  if (lead < 0x80) return {lead, 1};
  const std::size_t length = lead >= 0xF8   ? 0
                             : lead >= 0xF0 ? 4
                             : lead >= 0xE0 ? 3
                             : lead >= 0xC0 ? 2
                                            : 0;
  if (length == 0 || text.size() < length) return {Utf8Character::kNoCharacter, 1};
  char32_t code = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[i]);
    if ((next & 0xC0) != 0x80) return {Utf8Character::kNoCharacter, 1};
    code = (code << 6) | (next & 0x3F);
  }
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < kSmallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
    return {Utf8Character::kNoCharacter, 1};
  }
  return {code, length};
}

// Appends the UTF-8 form of a code point up to U+10FFFF.
inline void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// A character as its half-width form where Japanese input gives a full-width one: the
// full-width forms of ASCII (U+FF01 to U+FF5E) and the ideographic space U+3000 become the
// ASCII characters they stand for; any other character stays as it is.
inline char32_t HalfWidthForm(char32_t code) {
  if (code >= U'\uFF01' && code <= U'\uFF5E') return code - U'\uFF01' + U'!';
  if (code == U'\u3000') return U' ';
  return code;
}

// The length of a well-formed UTF-8 text in UTF-16 code units: a character of four bytes
// takes two units, any other one.
inline std::size_t Utf16Length(std::string_view text) {
  std::size_t units = 0;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    // A lead byte begins a character.
    if ((byte & 0xC0) != 0x80) units += byte >= 0xF0 ? 2 : 1;
  }
  return units;
}

}  // namespace hakohige
