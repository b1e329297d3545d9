#pragma once

#include <cstddef>
#include <string_view>

namespace hakohige::xlsx {

// Where the tag that text begins with ends (one past its '>'): the first '>' outside quoted
// attribute values, looked for in at most limit bytes; npos when there is none there.
inline std::size_t MarkupEnd(std::string_view text, std::size_t limit = std::string_view::npos) {
  char quote = 0;
  for (std::size_t k = 1; k < text.size() && k <= limit; ++k) {
    const char c = text[k];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return k + 1;
    }
  }
  return std::string_view::npos;
}

}  // namespace hakohige::xlsx
