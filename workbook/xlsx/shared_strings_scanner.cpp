#include "workbook/xlsx/shared_strings_scanner.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "workbook/xlsx/byte_scan.h"
#include "workbook/xlsx/limits.h"
#include "workbook/xlsx/package_parts.h"
#include "workbook/xlsx/value_forms.h"
#include "workbook/xlsx/xlsx_fault.h"

namespace hakohige::xlsx {

namespace {

constexpr std::size_t kChunkSize = 1 << 16;
// The longest opening of markup that begins "<!": "<![CDATA[".
constexpr std::size_t kLongestOpening = 9;

// Whether the bytes at text are those of word.
bool BytesAre(const char* text, std::string_view word) {
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (text[i] != word[i]) return false;
  }
  return true;
}

// The first '<' in [from, end) that may begin what ends the skipping of an entry or nests
// in it: a comment, CDATA section or processing instruction, or a start or end tag whose
// name begins with second; any '<' among the last bytes; end when there is none. Sixteen
// bytes at a time:
// the tags within an entry stand a few dozen bytes apart, too close for memchr to be
// started up for each, and most of them are no such candidate.
const char* NextCandidate(const char* from, const char* end, char second) {
  if constexpr (std::endian::native == std::endian::little) {
    typedef signed char Block __attribute__((vector_size(16)));
    constexpr std::size_t kBlock = sizeof(Block);
    const auto load = [](const char* at) {
      Block block;
      std::memcpy(&block, at, sizeof block);
      return block;
    };
    const auto c = static_cast<signed char>(second);
    for (; static_cast<std::size_t>(end - from) >= kBlock + 2; from += kBlock) {
      const Block first = load(from), next = load(from + 1), after = load(from + 2);
      const Block hit = (first == '<') & ((next == '!') | (next == '?') | (next == c) |
                                          ((next == '/') & (after == c)));
      std::uint64_t low, high;
      std::memcpy(&low, &hit, sizeof low);
      std::memcpy(&high, reinterpret_cast<const char*>(&hit) + sizeof low, sizeof high);
      if (low != 0) return from + std::countr_zero(low) / 8;
      if (high != 0) return from + sizeof low + std::countr_zero(high) / 8;
    }
  }
  for (; from < end; ++from) {
    if (*from == '<') return from;
  }
  return end;
}

// Finds the <si> entries of the shared-strings part one after another by their tags alone:
// it knows comments, CDATA sections and processing instructions, and quoted attribute
// values, which is all it needs to find where each element starts and ends. The parser
// checks each entry that is kept; one that is skipped is never parsed. Only for parts in the
// plain form (Plain).
class SharedStringsScanner final : public EntryReading {
 public:
  SharedStringsScanner(const ZipPackage& package, const std::string& storedName)
      : EntryReading(OpenListed(package, storedName)),
        partName_(storedName),
        entries_(storedName, false),
        parser_(entries_),
        buffer_(
            [this](char* at, std::size_t room) -> std::size_t {
              // A reading that has ended reads no more of the part.
              if (ended_) return 0;
              // What the buffer keeps over a read is the entry being read, or one token.
              if (buffer_.held() > kEntryLimit) {
                Fail(WorkbookErrorKind::TooLarge, partName_ + ": entry");
              }
              return entry_->Read(at, room);
            },
            kChunkSize) {}

  // Whether the part is in the plain form the scan reads exactly: UTF-8, with at most a
  // byte-order mark and white space before its first markup, a declaration, if any, that
  // keeps it in UTF-8, and no document type. UTF-16 begins with its byte-order mark or a NUL
  // beside the first '<'. As much of the part is read as it takes to tell, however its first
  // chunks fall.
  bool Plain() {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    std::size_t searched = 0;
    for (;; buffer_.Fill()) {
      std::string_view start = buffer_.Held();
      if (start.size() < kByteOrderMark.size() && !buffer_.ended()) continue;
      if (start.starts_with(kByteOrderMark)) start.remove_prefix(kByteOrderMark.size());
      while (!start.empty() && IsXmlBlank(start.front())) start.remove_prefix(1);
      if (start.size() < 2) {
        if (buffer_.ended() || buffer_.held() > kDeclarationLimit) return false;
        continue;
      }
      if (start[0] != '<' || start[1] == '\0') return false;
      const PartStart read = ReadPartStart(start, buffer_.ended(), searched);
      if (read.form == PartStart::Form::Unfinished) continue;
      return read.form == PartStart::Form::Plain && PlainProlog();
    }
  }

  // Entries written plainly, as nearly all are, are passed over here one after another,
  // the others by Advance.
  bool Skip(int count) override {
    std::optional<std::string> none;
    for (; count > 0; --count) {
      if (depth_ == 1 && AtPlainEntryStart()) {
        buffer_.position += entryOpen_.size();
        if (!SkipEntryBody()) return Ended();
        ++next_;
      } else if (!Advance(false, none)) {
        return false;
      }
    }
    return true;
  }

  bool Advance(bool keep, std::optional<std::string>& text) override {
    if (!keep && depth_ == 1 && AtPlainEntryStart()) {
      buffer_.position += entryOpen_.size();
      if (!SkipEntryBody()) return Ended();
      ++next_;
      return true;
    }
    for (;;) {
      std::size_t start, end;
      if (!NextToken(start, end)) return Ended();
      const std::string_view token(buffer_.data() + start, end - start);
      if (token[1] == '!' || token[1] == '?') continue;  // comment, CDATA, declaration
      const bool closing = token[1] == '/';
      const bool empty = !closing && token[token.size() - 2] == '/';
      if (closing) {
        if (--depth_ == 1 && buffer_.keepFrom != ScanBuffer::kNoMark) {
          if (Deliver(keep, end, text)) return true;
          continue;
        }
        if (depth_ <= 0) return Ended();
        continue;
      }
      if (depth_ == 0) {
        OpenRoot(token, empty);
        if (empty) return Ended();
        depth_ = 1;
        continue;
      }
      if (depth_ == 1) {
        const std::string_view name = TagName(token);
        const Belonging belonging = SplitQualifiedName(name).local == "si"
                                        ? EntryBelonging(token, name)
                                        : Belonging::Elsewhere;
        if (belonging == Belonging::Elsewhere) {
          // An extension list, an element of another namespace named si, or the like:
          // skipped with its content, not counted.
          if (!empty) SkipElement();
          continue;
        }
        delegated_ = belonging == Belonging::Unknown;
        if (!delegated_) {
          NoteEntryName(name);
          if (!keep && !empty) {
            if (!SkipEntryBody()) return Ended();
            ++next_;
            return true;
          }
        }
        buffer_.keepFrom = start;
        if (empty) {
          if (Deliver(keep, end, text)) return true;
          continue;
        }
      }
      if (!empty) ++depth_;
    }
  }

 private:
  // Reads past the prolog's comments and processing instructions, the declaration among them,
  // to the root's start tag; false when a document type stands among them. A document type is
  // the parser's, as in the worksheet scanner: the parser refuses it as damage (xml_reader.cpp)
  // in every part, for the entities it could bring, so both scanners leave it to that one
  // answer rather than each giving its own. Below the root no markup but a comment or a CDATA
  // section begins "<!", so there one is simply damage (TokenEnd).
  bool PlainProlog() {
    for (;;) {
      if (!buffer_.MoveTo('<')) return true;
      // A part that ends sooner holds no document type and root; the scan ends it as any.
      if (!buffer_.Ensure(kLongestOpening)) return true;
      const std::string_view rest = buffer_.Rest();
      if (rest[1] != '!' && rest[1] != '?') return true;
      if (rest[1] == '!' && !rest.starts_with("<!--") && !rest.starts_with("<![CDATA[")) {
        return false;
      }
      std::size_t start, end;
      if (!NextToken(start, end)) return true;
    }
  }

  std::string_view TagName(std::string_view token) const {
    std::size_t n = 1;
    while (n < token.size() && !std::strchr(" \t\r\n/>", token[n])) ++n;
    return token.substr(1, n - 1);
  }

  void OpenRoot(std::string_view token, bool empty) {
    if (SplitQualifiedName(TagName(token)).local != "sst") {
      Damaged(partName_ + ": not a shared-strings part");
    }
    // The parser reads the root start tag, declarations and all, once, so that the prefixes
    // of the kept entries resolve as they do in the part.
    if (!empty) parser_.ParsePiece(token, partName_, entry_->work());
  }

  enum class Belonging { Entry, Elsewhere, Unknown };

  // Whether an element named si below the root is an entry: whether the root's declarations,
  // as the parser read them, put it in SpreadsheetML's namespace. One that declares
  // namespaces itself, or whose prefix the root does not declare, is the parser's to tell.
  Belonging EntryBelonging(std::string_view token, std::string_view qualifiedName) const {
    if (token.find("xmlns") != std::string_view::npos) return Belonging::Unknown;
    const std::string_view prefix = SplitQualifiedName(qualifiedName).prefix;
    const std::optional<std::string_view> uri = entries_.RootNamespace(prefix);
    // No default namespace leaves the element in none, which counts as SpreadsheetML's.
    if (!uri && !prefix.empty()) return Belonging::Unknown;
    return IsSpreadsheetNamespace(uri.value_or("")) ? Belonging::Entry : Belonging::Elsewhere;
  }

  // The entries' start and end tags as this part writes them ("<si>", "</x:si"), learnt
  // from the first entry, so that skipping the bulk of a large part compares bytes only.
  void NoteEntryName(std::string_view qualifiedName) {
    if (entryClose_.size() == qualifiedName.size() + 2 &&
        entryClose_.compare(2, std::string::npos, qualifiedName) == 0) {
      return;
    }
    entryOpen_ = "<" + std::string(qualifiedName) + ">";
    entryClose_ = "</" + std::string(qualifiedName);
  }

  // True when, after white space, the next entry begins here with a plain start tag.
  bool AtPlainEntryStart() {
    if (entryOpen_.empty()) return false;
    for (;;) {
      if (!buffer_.Ensure(entryOpen_.size())) return false;
      const char c = buffer_[buffer_.position];
      if (!IsXmlBlank(c)) break;
      ++buffer_.position;
    }
    return BytesAre(buffer_.data() + buffer_.position, entryOpen_);
  }

  // Moves past the content and the end tag of an entry that is not kept, the bulk of a large
  // part. Only '<' needs looking at: well-formed XML has none in text or attribute values,
  // so each one begins markup. Comments, CDATA sections and processing instructions are
  // passed over whole, and the entry ends at the end tag of its own name that closes it:
  // elements of that name inside it (an extension's, say) are counted as they open and
  // close, as well-formed XML pairs them by name.
  bool SkipEntryBody() {
    const std::size_t lookahead = std::max(entryClose_.size() + 1, kLongestOpening);
    const std::string_view name = std::string_view(entryClose_).substr(2);
    int nested = 0;
    for (;;) {
      const char* data = buffer_.data();
      const char* open = NextCandidate(data + buffer_.position, data + buffer_.held(), name[0]);
      if (open == data + buffer_.held()) {
        buffer_.position = buffer_.held();
        if (!buffer_.Fill()) return false;
        continue;
      }
      buffer_.position = static_cast<std::size_t>(open - data);
      if (buffer_.held() - buffer_.position < lookahead && !buffer_.Ensure(lookahead) &&
          !buffer_.Ensure(2)) {
        return false;
      }
      const std::size_t at = buffer_.position;
      const char second = buffer_[at + 1];
      std::size_t start, end;
      if (second == '!' || second == '?') {
        if (!NextToken(start, end)) return false;
        continue;
      }
      // What follows the name tells a tag of that name from one whose name only begins so.
      const std::size_t nameAt = at + (second == '/' ? 2 : 1);
      if (buffer_.held() > nameAt + name.size() && BytesAre(buffer_.data() + nameAt, name)) {
        const char after = buffer_[nameAt + name.size()];
        if (second == '/' && (after == '>' || IsXmlBlank(after))) {
          if (after == '>') {
            buffer_.position = nameAt + name.size() + 1;
          } else if (!NextToken(start, end)) {
            return false;
          }
          if (nested == 0) return true;
          --nested;
          continue;
        }
        if (second != '/' && (after == '>' || after == '/' || IsXmlBlank(after))) {
          if (!NextToken(start, end)) return false;
          if (buffer_[end - 2] != '/') ++nested;
          continue;
        }
      }
      ++buffer_.position;
    }
  }

  // Skips a depth-1 element that is not an entry, up to its end.
  void SkipElement() {
    for (int depth = 1; depth > 0;) {
      std::size_t start, end;
      if (!NextToken(start, end)) return;
      const std::string_view token(buffer_.data() + start, end - start);
      if (token[1] == '!' || token[1] == '?') continue;
      if (token[1] == '/') {
        --depth;
      } else if (token[token.size() - 2] != '/') {
        ++depth;
      }
    }
  }

  // The next markup token, [start, end) in the buffer; false at the end of the part.
  bool NextToken(std::size_t& start, std::size_t& end) {
    for (;;) {
      if (!buffer_.MoveTo('<')) return false;
      if (TokenEnd(end)) {
        start = buffer_.position;
        buffer_.position = end;
        searched_ = 0;
        searchQuote_ = 0;
        return true;
      }
      if (!buffer_.Fill()) return false;
    }
  }

  // The element from the buffer's keepFrom to end has been read: an entry, parsed when it is
  // kept, or an element that the parser tells about. True when it was an entry.
  bool Deliver(bool keep, std::size_t end, std::optional<std::string>& text) {
    const std::string_view element(buffer_.data() + buffer_.keepFrom, end - buffer_.keepFrom);
    bool entry = true;
    if (keep || delegated_) {
      const int before = entries_.entries;
      entries_.keep = keep;
      parser_.ParsePiece(element, partName_, entry_->work());
      const int counted = entries_.entries - before;
      if (counted > 1 || (!delegated_ && counted != 1)) {
        Damaged(partName_ + ": an entry the parser reads otherwise");
      }
      entry = counted == 1;
      if (entry && keep) text = std::move(entries_.text);
    }
    buffer_.keepFrom = ScanBuffer::kNoMark;
    delegated_ = false;
    if (entry) ++next_;
    return entry;
  }

  bool Ended() {
    ended_ = true;
    return false;
  }

  // The end (one past '>') of the markup token at the position, if the buffer holds all of
  // it. What was looked through without finding it is not looked through again.
  bool TokenEnd(std::size_t& end) {
    const std::string_view rest = buffer_.Rest();
    const auto after = [&](std::string_view opening, std::string_view closing) {
      const std::size_t from = std::max(
          opening.size(), searched_ >= closing.size() ? searched_ - closing.size() + 1 : 0);
      const std::size_t found = rest.find(closing, from);
      if (found == std::string_view::npos) {
        searched_ = rest.size();
        return false;
      }
      end = buffer_.position + found + closing.size();
      return true;
    };
    if (rest.size() < 2) return false;
    if (rest[1] == '!') {
      if (rest.substr(0, 4) == "<!--") return after("<!--", "-->");
      if (rest.substr(0, 9) == "<![CDATA[") return after("<![CDATA[", "]]>");
      const auto beginsOnly = [&](std::string_view opening) {
        return rest.size() < opening.size() && opening.substr(0, rest.size()) == rest;
      };
      if (beginsOnly("<!--") || beginsOnly("<![CDATA[")) return false;
      // No XML has other markup of this kind below its root, and a document type before the
      // root PlainProlog has left to the parser.
      Damaged(partName_ + ": markup declaration");
    }
    if (rest[1] == '?') return after("<?", "?>");
    const std::size_t tagEnd = MarkupEnd(rest, std::string_view::npos, searched_, searchQuote_);
    if (tagEnd == std::string_view::npos) return false;
    end = buffer_.position + tagEnd;
    return true;
  }

  std::string partName_;
  EntriesHandler entries_;
  XmlReader parser_;
  // Its keepFrom is where the element being read starts, while one is: the entry handed to
  // the parser whole, or the element the parser tells an entry or not.
  ScanBuffer buffer_;
  // How far the search for the end of the token at the position has gone, while more is
  // read; nothing between tokens.
  std::size_t searched_ = 0;
  char searchQuote_ = 0;
  std::string entryOpen_;
  std::string entryClose_;
  int depth_ = 0;
  bool delegated_ = false;  // the element being read is the parser's to tell an entry or not
  bool ended_ = false;      // the reading gives no further entry
};

}  // namespace

std::unique_ptr<EntryReading> ScanEntries(const ZipPackage& package,
                                          const std::string& storedName) {
  auto scanner = std::make_unique<SharedStringsScanner>(package, storedName);
  if (!scanner->Plain()) return nullptr;
  return scanner;
}

}  // namespace hakohige::xlsx
