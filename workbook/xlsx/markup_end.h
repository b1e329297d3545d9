#pragma once

// Where a tag ends in markup that arrives in pieces: the one rule the engine's scanners share
// for finding a tag's '>' outside its quoted attribute values.

#include <cstddef>
#include <string_view>

namespace hakohige::xlsx {

// Where the tag that text begins with ends (one past its '>'): the first '>' outside quoted
// attribute values, looked for in at most limit bytes; npos when there is none there.
// Resumable: the search goes on from `from` with `quote` open there, and when it finds no end
// it leaves both where it stopped, so that a search over a longer text, as more of a part
// arrives, looks at no byte twice.
inline std::size_t MarkupEnd(std::string_view text, std::size_t limit, std::size_t& from,
                             char& quote) {
  std::size_t k = from < 1 ? 1 : from;
  for (; k < text.size() && k <= limit; ++k) {
    const char c = text[k];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == '>') {
      return k + 1;
    }
  }
  from = k;
  return std::string_view::npos;
}

}  // namespace hakohige::xlsx
