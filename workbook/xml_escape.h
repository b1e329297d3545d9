#pragma once

// The one escaper of text set into XML or HTML, as element content or as a quoted attribute:
// the SVG of a picture, the table's HTML copy, the parts a workbook writer makes. A workbook's
// text may hold what XML 1.0 cannot (Excel stores a vertical tab as _x000B_, which the engine
// reads back as the character), and one such character makes the whole file unreadable.

#include <string>
#include <string_view>

#include "workbook/utf8.h"

namespace hakohige {

// What stands in the XML for a character XML 1.0 cannot hold: the replacement character,
// which every reader shows as a character that was lost.
inline constexpr std::string_view kXmlStandIn = "\xEF\xBF\xBD";  // U+FFFD

// Whether XML 1.0 holds the character (its production Char).
inline bool XmlHolds(char32_t code) {
  if (code < 0x20) return code == '\t' || code == '\n' || code == '\r';
  return (code < 0xD800 || code > 0xDFFF) && code != 0xFFFE && code != 0xFFFF && code <= 0x10FFFF;
}

// text with &, <, > and " written as their entities, so that it stays that text; a carriage
// return as a character reference, which a reader keeps where it would read a written one as
// a line feed; every character XML cannot hold (a C0 control other than tab, line feed and
// carriage return, U+FFFE, U+FFFF, a surrogate, a broken UTF-8 sequence) as kXmlStandIn.
inline std::string XmlEscape(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  while (!text.empty()) {
    const char c = text.front();
    if (static_cast<unsigned char>(c) >= 0x80) {
      const Utf8Character character = DecodeUtf8(text);
      // The decoder reads a surrogate as no character, as it reads a broken sequence.
      if (character.code == Utf8Character::kNoCharacter || !XmlHolds(character.code)) {
        escaped += kXmlStandIn;
      } else {
        escaped += text.substr(0, character.length);
      }
      text.remove_prefix(character.length);
      continue;
    }
    text.remove_prefix(1);
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      case '\r':
        escaped += "&#13;";
        break;
      default:
        if (XmlHolds(static_cast<unsigned char>(c))) {
          escaped += c;
        } else {
          escaped += kXmlStandIn;
        }
    }
  }
  return escaped;
}

}  // namespace hakohige
