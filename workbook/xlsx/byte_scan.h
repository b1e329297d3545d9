#pragma once

// The small base of the engine's two byte scanners, the worksheet's (sheet_scanner.h) and the
// shared strings' (shared_strings_scanner.h): the buffer a part is read into in chunks, the
// check that a part starts in the plain form both read (UTF-8, with at most a byte-order mark
// and a plain XML declaration before its markup), where a tag ends, and the reading of names
// and attributes.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "workbook/ascii.h"

namespace hakohige::xlsx {

// A part read in chunks into one buffer. The scanner stands at position; what lies before it,
// or before keepFrom while that is set, is dropped when more is read, so that what is moved is
// a partial token or the element being kept, never most of a chunk.
class ScanBuffer {
 public:
  // Fills up to capacity bytes of the part; 0 at its end.
  using ReadChunk = std::function<std::size_t(char* buffer, std::size_t capacity)>;
  static constexpr std::size_t kNoMark = std::string_view::npos;

  ScanBuffer(ReadChunk read, std::size_t chunkSize)
      : read_(std::move(read)), chunkSize_(chunkSize) {}

  const char* data() const { return bytes_.data(); }
  char operator[](std::size_t at) const { return bytes_[at]; }
  // How many bytes are held, from data() on.
  std::size_t held() const { return held_; }
  std::string_view Held() const { return {bytes_.data(), held_}; }
  // The bytes held from position on.
  std::string_view Rest() const { return {bytes_.data() + position, held_ - position}; }
  // The part has been read to its end: what is held is all that is left of it.
  bool ended() const { return ended_; }

  // Reads the next chunk after dropping what is not kept; false at the end of the part.
  bool Fill();
  // Moves the position to the next byte c at or after it, reading as needed; false when the
  // part ends first.
  bool MoveTo(char c) {
    for (;;) {
      const std::size_t found = Held().find(c, position);
      if (found != std::string_view::npos) {
        position = found;
        return true;
      }
      position = held_;
      if (!Fill()) return false;
    }
  }
  // Whether at least n bytes stand from position on, reading as needed.
  bool Ensure(std::size_t n) {
    while (held_ - position < n) {
      if (!Fill()) return false;
    }
    return true;
  }

  std::size_t position = 0;
  // Where the bytes kept over a Fill begin, while the scanner needs what lies before position
  // (the element it hands on whole); kNoMark when nothing before position is needed again.
  std::size_t keepFrom = kNoMark;

 private:
  ReadChunk read_;
  std::size_t chunkSize_;
  std::string bytes_;
  std::size_t held_ = 0;
  bool ended_ = false;
};

// What the start of a part says of the plain form.
struct PartStart {
  enum class Form {
    Plain,       // no declaration, or one that keeps the part in UTF-8 and the plain form
    Other,       // a declaration outside the plain form, or none found within the limit
    Unfinished,  // more of the part is needed to tell
  };
  Form form;
  std::size_t end;  // where the part goes on after its byte-order mark and declaration (Plain)
};

// Reads the start of a part from text, what is held of it from its first byte on; whole when
// that is all of the part. The declaration, if any, must stand at the very start or just after
// the byte-order mark, and end within kDeclarationLimit (limits.h). searched: how far an
// earlier look for the declaration's end went, 0 at first; the look goes on from there, so
// that no byte is looked at again as more of the part arrives.
PartStart ReadPartStart(std::string_view text, bool whole, std::size_t& searched);

// Whether the pseudo-attributes of an XML declaration (what stands between "<?xml" and "?>")
// leave a part in UTF-8 and the plain form: version 1.0, then optionally the encoding UTF-8
// and optionally standalone, blank-separated and in the order XML gives them.
bool IsPlainDeclaration(std::string_view pseudoAttributes);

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

// The ASCII names the worksheet scanner reads exactly; any other is the parser's.
inline bool IsNameStart(char c) { return IsAsciiLetter(c) || c == '_'; }
inline bool IsNameChar(char c) { return IsNameStart(c) || IsAsciiDigit(c) || c == '-' || c == '.'; }

// The length of the ASCII qualified name (a name, or prefix:name) that text begins with, 0
// when it begins with none; colon is where its colon stands, if it has one, else npos.
inline std::size_t QualifiedName(std::string_view text, std::size_t& colon) {
  colon = std::string_view::npos;
  if (text.empty() || !IsNameStart(text[0])) return 0;
  std::size_t n = 1;
  while (n < text.size()) {
    const char c = text[n];
    if (c == ':' && colon == std::string_view::npos && n + 1 < text.size() &&
        IsNameStart(text[n + 1])) {
      colon = n;
    } else if (!IsNameChar(c)) {
      break;
    }
    ++n;
  }
  return n;
}

// A qualified name as it stands, of any characters, split at its first colon: the prefix,
// empty when there is none, and the local name.
struct NameParts {
  std::string_view prefix;
  std::string_view local;
};
inline NameParts SplitQualifiedName(std::string_view qualifiedName) {
  const std::size_t colon = qualifiedName.find(':');
  if (colon == std::string_view::npos) return {{}, qualifiedName};
  return {qualifiedName.substr(0, colon), qualifiedName.substr(colon + 1)};
}

// An attribute of a start tag, or a pseudo-attribute of the XML declaration, as it stands
// in the part.
struct ScannedAttribute {
  std::string_view name;
  std::size_t colon;  // where the prefix ends, or npos when there is none
  std::string_view value;
};

// The length of the reference that text begins with ('&' to ';'), when it is one the parser
// reads without a document type: one of the five predefined entities, or a character
// reference to a character XML allows; 0 for anything else, a reference cut short included.
std::size_t ReferenceLength(std::string_view text);

// What the values of attributes may hold for a scanner to read them.
enum class AttributeValues {
  // Printable ASCII and no reference, as the parser gives it: what the worksheet scanner
  // hands on (the parser would turn white space into blanks and decode references).
  Plain,
  // Any byte but '<', and references the parser reads (ReferenceLength): what a scanner
  // passes over unread, whose characters are checked where it reads them (xml_characters.h).
  Checked,
};

// Reads the attributes of a tag from text (what follows its name, up to and without its
// closing "?>", "/>" or ">") into attributes. False when they are outside the form values
// allows, when a name is other than an ASCII one, or when two attributes stand under one
// name (names serves that check). comparisons counts the names compared.
bool ReadAttributes(std::string_view text, std::vector<ScannedAttribute>& attributes,
                    std::vector<std::string_view>& names, std::uint64_t& comparisons,
                    AttributeValues values = AttributeValues::Plain);

}  // namespace hakohige::xlsx
