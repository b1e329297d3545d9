#pragma once

// The one writer of a text as a JSON string, for every JSON text the program and its tools
// write (the page's texts, dump_sheet's): the same escapes everywhere.

#include <string>
#include <string_view>

namespace hakohige {

// Appends text as a JSON string, quotes included: the quote and the backslash escaped, a line
// break, a carriage return and a tab by their short escapes, every other control character
// and DEL as \u00XX; UTF-8 passes as it is.
inline void AppendJsonString(std::string& out, std::string_view text) {
  out += '"';
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (byte < 0x20 || byte == 0x7f) {
      constexpr char kHex[] = "0123456789abcdef";
      out += "\\u00";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xf];
    } else {
      out += c;
    }
  }
  out += '"';
}

inline std::string JsonString(std::string_view text) {
  std::string out;
  AppendJsonString(out, text);
  return out;
}

}  // namespace hakohige
