#pragma once

// The one escaper of text set into XML or HTML, as element content or as a quoted attribute:
// the parts a workbook writer makes, the table's HTML copy.

#include <string>
#include <string_view>

namespace hakohige {

// text with &, <, > and " written as their entities, so that it stays that text.
inline std::string XmlEscape(std::string_view text) {
  std::string escaped;
  escaped.reserve(text.size());
  for (const char c : text) {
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
      default:
        escaped += c;
    }
  }
  return escaped;
}

}  // namespace hakohige
