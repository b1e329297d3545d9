#include "workbook/xlsx/byte_scan.h"

#include <algorithm>
#include <cstring>

#include "workbook/xlsx/limits.h"
#include "workbook/xlsx/value_forms.h"

namespace hakohige::xlsx {

namespace {

// The names under which no two attributes of a tag may stand: a plain attribute by its name,
// one in a namespace by its local name and colon, since two prefixes may name one namespace
// and such pairs are left to the parser. A tag has a handful of attributes, which are
// compared pairwise; a tag with many more is sorted by name, so that the work grows with
// the attributes and not with their square. comparisons counts the names compared.
bool DistinctNames(const std::vector<ScannedAttribute>& attributes,
                   std::vector<std::string_view>& names, std::uint64_t& comparisons) {
  constexpr std::size_t kComparedPairwise = 8;
  names.clear();
  for (const ScannedAttribute& attribute : attributes) {
    names.push_back(attribute.colon == std::string_view::npos
                        ? attribute.name
                        : attribute.name.substr(attribute.colon));
  }
  if (names.size() <= kComparedPairwise) {
    for (std::size_t i = 1; i < names.size(); ++i) {
      for (std::size_t k = 0; k < i; ++k) {
        ++comparisons;
        if (names[i] == names[k]) return false;
      }
    }
    return true;
  }
  std::sort(names.begin(), names.end(), [&](std::string_view a, std::string_view b) {
    ++comparisons;
    return a < b;
  });
  comparisons += names.size() - 1;
  return std::adjacent_find(names.begin(), names.end()) == names.end();
}

}  // namespace

bool ScanBuffer::Fill() {
  if (ended_) return false;
  // Dropped only now, when more is needed: what is left to move is then a partial token or
  // the element being kept, never most of a chunk.
  const std::size_t from = keepFrom == kNoMark ? position : keepFrom;
  if (from > 0) {
    std::memmove(bytes_.data(), bytes_.data() + from, held_ - from);
    held_ -= from;
    position -= from;
    if (keepFrom != kNoMark) keepFrom -= from;
  }
  // The buffer only ever grows, so that no byte is cleared again before it is written.
  if (bytes_.size() < held_ + chunkSize_) bytes_.resize(held_ + chunkSize_);
  const std::size_t n = read_(bytes_.data() + held_, chunkSize_);
  held_ += n;
  if (n == 0) ended_ = true;
  return n > 0;
}

PartStart ReadPartStart(std::string_view text, bool whole, std::size_t& searched) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  constexpr std::string_view kOpening = "<?xml";
  // Enough to tell a byte-order mark and "<?xml" followed by a blank from anything else.
  if (text.size() < kByteOrderMark.size() + kOpening.size() + 1 && !whole) {
    return {PartStart::Form::Unfinished, 0};
  }
  std::size_t i = text.starts_with(kByteOrderMark) ? kByteOrderMark.size() : 0;
  if (text.substr(i).starts_with(kOpening) && i + kOpening.size() < text.size() &&
      IsXmlBlank(text[i + kOpening.size()])) {
    const std::size_t close = text.find("?>", std::max(i, searched > 0 ? searched - 1 : 0));
    if (close == std::string_view::npos) {
      searched = text.size();
      const bool beyond = whole || text.size() > kDeclarationLimit;
      return {beyond ? PartStart::Form::Other : PartStart::Form::Unfinished, 0};
    }
    searched = 0;
    if (!IsPlainDeclaration(text.substr(i + kOpening.size(), close - i - kOpening.size()))) {
      return {PartStart::Form::Other, 0};
    }
    i = close + 2;
  }
  return {PartStart::Form::Plain, i};
}

bool IsPlainDeclaration(std::string_view pseudoAttributes) {
  std::vector<ScannedAttribute> pseudo;
  std::vector<std::string_view> names;
  std::uint64_t comparisons = 0;
  if (!ReadAttributes(pseudoAttributes, pseudo, names, comparisons)) return false;
  // version, then optionally encoding, then optionally standalone, as XML orders them.
  std::size_t k = 0;
  if (k == pseudo.size() || pseudo[k].name != "version" || pseudo[k].value != "1.0") return false;
  ++k;
  if (k < pseudo.size() && pseudo[k].name == "encoding") {
    if (!EqualsIgnoringAsciiCase(pseudo[k].value, "utf-8")) return false;
    ++k;
  }
  if (k < pseudo.size() && pseudo[k].name == "standalone") {
    if (pseudo[k].value != "yes" && pseudo[k].value != "no") return false;
    ++k;
  }
  return k == pseudo.size();
}

std::size_t ReferenceLength(std::string_view text) {
  static constexpr std::string_view kPredefined[] = {"&lt;", "&gt;", "&amp;", "&quot;", "&apos;"};
  for (const std::string_view reference : kPredefined) {
    if (text.starts_with(reference)) return reference.size();
  }
  if (!text.starts_with("&#")) return 0;
  const bool hex = text.size() > 2 && text[2] == 'x';
  std::size_t i = hex ? 3 : 2;
  std::uint32_t code = 0;
  const std::size_t digitsFrom = i;
  for (; i < text.size() && text[i] != ';'; ++i) {
    const int digit = hex ? HexDigitValue(text[i]) : (IsAsciiDigit(text[i]) ? text[i] - '0' : -1);
    if (digit < 0 || code > 0x10FFFF) return 0;
    code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit);
  }
  if (i == text.size() || i == digitsFrom) return 0;
  // The characters XML allows.
  const bool allowed = code == 0x9 || code == 0xA || code == 0xD ||
                       (code >= 0x20 && code <= 0xD7FF) || (code >= 0xE000 && code <= 0xFFFD) ||
                       (code >= 0x10000 && code <= 0x10FFFF);
  return allowed ? i + 1 : 0;
}

bool ReadAttributes(std::string_view text, std::vector<ScannedAttribute>& attributes,
                    std::vector<std::string_view>& names, std::uint64_t& comparisons,
                    AttributeValues values) {
  attributes.clear();
  std::size_t i = 0;
  for (;;) {
    const std::size_t blanksFrom = i;
    while (i < text.size() && IsXmlBlank(text[i])) ++i;
    if (i == text.size()) return DistinctNames(attributes, names, comparisons);
    if (i == blanksFrom) return false;  // attributes are set apart by white space
    ScannedAttribute attribute;
    const std::size_t n = QualifiedName(text.substr(i), attribute.colon);
    if (n == 0) return false;
    attribute.name = text.substr(i, n);
    i += n;
    while (i < text.size() && IsXmlBlank(text[i])) ++i;
    if (i == text.size() || text[i] != '=') return false;
    ++i;
    while (i < text.size() && IsXmlBlank(text[i])) ++i;
    if (i == text.size() || (text[i] != '"' && text[i] != '\'')) return false;
    const char quote = text[i++];
    const std::size_t valueStart = i;
    for (; i < text.size() && text[i] != quote; ++i) {
      const auto c = static_cast<unsigned char>(text[i]);
      if (values == AttributeValues::Checked) {
        if (c == '<') return false;
        if (c == '&') {
          const std::size_t reference = ReferenceLength(text.substr(i));
          if (reference == 0) return false;
          i += reference - 1;
        }
        continue;
      }
      // In a value the parser would also turn each white space character into a blank.
      if (c == '<' || c == '&' || c < 0x20 || c >= 0x80) return false;
    }
    if (i == text.size()) return false;
    attribute.value = text.substr(valueStart, i - valueStart);
    ++i;
    attributes.push_back(attribute);
  }
}

}  // namespace hakohige::xlsx
