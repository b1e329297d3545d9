/*
 * Folds a character by binary search in a sorted table, ASCII apart, and a text by decoding,
 * folding and encoding one character at a time.
 */
#include "workbook/case_folding.h"

#include <algorithm>
#include <iterator>

#include "workbook/ascii.h"
#include "workbook/utf8.h"

namespace hakohige {

namespace {

struct Folding {
  char32_t from;
  char32_t to;
};

constexpr Folding kFoldings[] = {
#include "workbook/case_folding_table.inc"
};

// lower_bound needs this order, so a table out of order stops the build.
static_assert(std::is_sorted(std::begin(kFoldings), std::end(kFoldings),
                             [](const Folding& a, const Folding& b) { return a.from < b.from; }));

}  // namespace

char32_t FoldCase(char32_t c) {
  if (c < 0x80) return static_cast<char32_t>(AsciiLower(static_cast<char>(c)));
  const auto found =
      std::lower_bound(std::begin(kFoldings), std::end(kFoldings), c,
                       [](const Folding& folding, char32_t code) { return folding.from < code; });
  // The search gives the first entry not below c, which may be a larger character's.
  return found != std::end(kFoldings) && found->from == c ? found->to : c;
}

std::string FoldCase(std::string_view text) {
  std::string folded;
  // Only a first size: Ⱥ takes two bytes, its folding ⱥ three.
  folded.reserve(text.size());
  while (!text.empty()) {
    const Utf8Character character = DecodeUtf8(text);
    if (character.code == Utf8Character::kNoCharacter) {
      folded += text.front();
    } else {
      AppendUtf8(folded, FoldCase(character.code));
    }
    text.remove_prefix(character.length);
  }
  return folded;
}

}  // namespace hakohige
