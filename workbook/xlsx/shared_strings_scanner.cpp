#include "workbook/xlsx/shared_strings_scanner.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <utility>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "workbook/xlsx/byte_scan.h"
#include "workbook/xlsx/limits.h"
#include "workbook/xlsx/package_parts.h"
#include "workbook/xlsx/value_forms.h"
#include "workbook/xlsx/xlsx_fault.h"
#include "workbook/xlsx/xml_characters.h"

namespace hakohige::xlsx {

namespace {

constexpr std::size_t kChunkSize = 1 << 16;
using strings_scan::kDepthLimit;
using strings_scan::kReferenceLimit;

// The first byte in [from, end) that text cannot simply hold: '<', which begins markup, '&',
// which begins a reference, or ']', which may begin "]]>"; end when there is none. Sixteen
// bytes at a time: the texts of entries are a few dozen bytes long, too short for memchr to
// be started up for each.
inline const char* NextTextStop(const char* from, const char* end) {
#if defined(__SSE2__)
  const __m128i less = _mm_set1_epi8('<'), ampersand = _mm_set1_epi8('&');
  const __m128i bracket = _mm_set1_epi8(']');
  for (; end - from >= 16; from += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from));
    const int hits = _mm_movemask_epi8(
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(block, less), _mm_cmpeq_epi8(block, ampersand)),
                     _mm_cmpeq_epi8(block, bracket)));
    if (hits != 0) return from + std::countr_zero(static_cast<unsigned>(hits));
  }
#else
  if constexpr (std::endian::native == std::endian::little) {
    typedef char Block __attribute__((vector_size(16)));
    for (; end - from >= 16; from += 16) {
      Block block;
      std::memcpy(&block, from, sizeof block);
      const auto hit = (block == '<') | (block == '&') | (block == ']');
      std::uint64_t low, high;
      std::memcpy(&low, &hit, sizeof low);
      std::memcpy(&high, reinterpret_cast<const char*>(&hit) + sizeof low, sizeof high);
      if (low != 0) return from + std::countr_zero(low) / 8;
      if (high != 0) return from + sizeof low + std::countr_zero(high) / 8;
    }
  }
#endif
  for (; from < end; ++from) {
    const char c = *from;
    if (c == '<' || c == '&' || c == ']') return from;
  }
  return end;
}

// Whether the n bytes at a are those at b, for the short tags an entry is written with: two
// overlapping loads of eight or four bytes each where n allows, which the compiler keeps in
// registers.
inline bool SameBytes(const char* a, const char* b, std::size_t n) {
  const auto same = [&](auto word) {
    decltype(word) x, y, z, w;
    std::memcpy(&x, a, sizeof x);
    std::memcpy(&y, b, sizeof y);
    std::memcpy(&z, a + n - sizeof z, sizeof z);
    std::memcpy(&w, b + n - sizeof w, sizeof w);
    return x == y && z == w;
  };
  if (n >= 8 && n <= 16) return same(std::uint64_t{});
  if (n >= 4 && n < 8) return same(std::uint32_t{});
  return std::memcmp(a, b, n) == 0;
}

// A tag as the scanner reads it.
struct Tag {
  enum class Kind { Start, End, Empty };
  Kind kind;
  std::string_view name;  // as written, with its prefix; in the buffer until it is filled again
};

// Reads the shared-strings part when it is in the plain shape that spreadsheet programs
// write, and leaves it to the parser at anything else. The plain shape: UTF-8, with at most
// a byte-order mark and a declaration that keeps it so before white space and the root; the
// root <sst> in SpreadsheetML's namespace, whose start tag the parser reads;
// below it only white space and the <si> entries; in an entry, elements of the root's own
// prefix, attributes in no namespace or XML's, text, the predefined references and character
// references. The entries are found by their tags alone; one that is kept is handed whole to
// the parser, which has read the root start tag, and one that is not is never parsed. What
// is passed over is held to the rules the parser would hold it to: every byte is checked to
// be a character XML allows (xml_characters.h), every tag to be whole, its attributes quoted
// and distinct, every element to end by the end tag of its name, every reference to be one
// the parser reads. At anything else, a comment, CDATA, a processing instruction, a document
// type or an element or attribute of another namespace (markup compatibility's among them)
// included, the reading stops and leaves the part to the parser, which reads it from the
// start and gives its own answer (leftToParser).
class SharedStringsScanner final : public EntryReading {
 public:
  SharedStringsScanner(const ZipPackage& package, const std::string& storedName)
      : EntryReading(OpenListed(package, storedName)),
        partName_(storedName),
        entries_(storedName, false),
        parser_(entries_, XmlReader::Markup::Compatible),
        buffer_(
            [this](char* at, std::size_t room) -> std::size_t {
              // A reading that has ended reads no more of the part.
              if (ended_) return 0;
              // What the buffer keeps over a read is the entry being read, or one token.
              if (buffer_.held() > kEntryLimit) {
                Fail(WorkbookErrorKind::TooLarge, partName_ + ": entry");
              }
              const std::size_t n = entry_->Read(at, room);
              if (checking_) Check({at, n});
              return n;
            },
            kChunkSize) {}

  // Reads the start of the part up to the end of the root's start tag, however few bytes
  // each read of it gives; false when the part does not start in the plain shape. UTF-16
  // begins with its byte-order mark or a NUL beside the first '<'.
  bool Start() {
    std::size_t searched = 0;
    PartStart start;
    while ((start = ReadPartStart(buffer_.Held(), buffer_.ended(), searched)).form ==
           PartStart::Form::Unfinished) {
      buffer_.Fill();
    }
    if (start.form != PartStart::Form::Plain) return false;
    buffer_.position = start.end;
    if (!SkipBlanks() || !buffer_.Ensure(2)) return false;
    const std::string_view rest = buffer_.Rest();
    if (rest[0] != '<' || !IsNameStart(rest[1])) return false;
    // From here on the part is UTF-8, and every byte read of it is checked.
    checking_ = true;
    Check(buffer_.Held());
    std::size_t end;
    if (!TagEnd(end)) return false;
    return OpenRoot(buffer_.Rest().substr(0, end));
  }

  bool Advance(bool keep, std::optional<std::string>& text) override {
    if (ended_) return false;
    if (!rootOpen_) return EndOfRoot();
    if (!SkipBlanks() || !buffer_.Ensure(2)) PartEnds();
    if (buffer_[buffer_.position] != '<') return Leave();
    if (buffer_[buffer_.position + 1] == '/') {
      Tag tag;
      if (!ReadTag(tag)) return false;
      if (tag.kind != Tag::Kind::End || tag.name != rootName_) return Leave();
      rootOpen_ = false;
      return EndOfRoot();
    }
    const std::size_t start = buffer_.position;
    if (keep) buffer_.keepFrom = start;
    if (!PassPlainEntry()) {
      Tag tag;
      if (!ReadTag(tag)) return false;
      if (tag.kind == Tag::Kind::End || tag.name != entryName_) return Leave();
      if (tag.kind == Tag::Kind::Start && !PassContent()) return false;
    }
    if (keep) Deliver(text);
    ++next_;
    return true;
  }

  // Entries written plainly, as nearly all are, are passed over here one after another, the
  // others by Advance.
  bool Skip(int count) override {
    std::optional<std::string> none;
    while (count > 0) {
      const int passed = rootOpen_ && !ended_ ? PassPlainEntries(count) : 0;
      next_ += passed;
      count -= passed;
      if (count == 0) break;
      if (!Advance(false, none)) return false;
      --count;
    }
    return true;
  }

  bool leftToParser() const override { return leftToParser_; }

 private:
  void Check(std::string_view bytes) {
    if (!characters_.Check(bytes)) Damaged(partName_ + ": a byte that is no character XML allows");
    if (bytes.empty() && !characters_.AtCharacterEnd())
      Damaged(partName_ + ": a character cut short");
  }

  // The part is left to the parser from here: the reading gives no further entry.
  bool Leave() {
    leftToParser_ = true;
    ended_ = true;
    return false;
  }

  // Moves past white space; false when the part ends first.
  bool SkipBlanks() {
    for (;;) {
      while (buffer_.position < buffer_.held() && IsXmlBlank(buffer_[buffer_.position])) {
        ++buffer_.position;
      }
      if (buffer_.position < buffer_.held()) return true;
      if (!buffer_.Fill()) return false;
    }
  }

  // Where the tag at the position ends (one past its '>'), reading as needed: the first '>'
  // outside quotes. False, leaving the part to the parser, when the markup is none that the
  // plain shape holds: a comment, a CDATA section or a processing instruction, once its end
  // has been found, or any other markup beginning "<!". A part that ends first is damaged.
  bool TagEnd(std::size_t& end) {
    std::size_t from = 0;
    char quote = 0;
    for (;;) {
      const std::string_view rest = buffer_.Rest();
      if (rest.size() >= 2 && (rest[1] == '!' || rest[1] == '?')) return OtherMarkup();
      end = MarkupEnd(rest, std::string_view::npos, from, quote);
      if (end != std::string_view::npos) return true;
      if (!buffer_.Fill()) PartEnds();
    }
  }

  // Markup at the position that begins "<!" or "<?": the parser's, once a processing
  // instruction, a comment or a CDATA section is found to end.
  bool OtherMarkup() {
    static constexpr std::pair<std::string_view, std::string_view> kEnding[] = {
        {"<?", "?>"}, {"<!--", "-->"}, {"<![CDATA[", "]]>"}};
    for (const auto& [opening, closing] : kEnding) {
      if (!buffer_.Ensure(opening.size()) || !buffer_.Rest().starts_with(opening)) continue;
      // What was looked through is not looked through again as more of the part is read.
      std::size_t from = opening.size();
      while (buffer_.Rest().find(closing, from) == std::string_view::npos) {
        from = std::max(from, buffer_.Rest().size() - closing.size() + 1);
        if (!buffer_.Fill()) PartEnds();
      }
      break;
    }
    return Leave();
  }

  // The part ends inside its root, which no reading can read.
  [[noreturn]] void PartEnds() { Damaged(partName_ + ": the part ends inside its root"); }

  // Reads the root's start tag: <sst> with its prefix, if any, bound on it to SpreadsheetML's
  // namespace. The parser reads it, declarations, markup compatibility and all, so that the
  // kept entries it is given resolve as they do in the part; what markup compatibility makes
  // of anything below it, the scanner leaves to the parser.
  bool OpenRoot(std::string_view tag) {
    std::size_t colon;
    const std::size_t n = QualifiedName(tag.substr(1), colon);
    const std::string_view name = tag.substr(1, n);
    const NameParts parts = SplitQualifiedName(name);
    // A part of no entries, <sst/>, is the parser's, which reads its one tag.
    if (parts.local != "sst" || tag[tag.size() - 2] == '/') return false;
    if (!ReadAttributes(tag.substr(1 + n, tag.size() - 2 - n), attributes_, attributeNames_,
                        comparisons_, AttributeValues::Checked)) {
      return false;
    }
    const std::string declaration =
        parts.prefix.empty() ? "xmlns" : "xmlns:" + std::string(parts.prefix);
    bool spreadsheet = false;
    for (const ScannedAttribute& attribute : attributes_) {
      if (attribute.name == declaration) spreadsheet = IsSpreadsheetNamespace(attribute.value);
    }
    if (!spreadsheet) return false;
    const std::string prefix = parts.prefix.empty() ? "" : std::string(parts.prefix) + ":";
    rootName_ = std::string(name);
    entryName_ = prefix + "si";
    prefix_ = prefix;
    plainOpenings_ = {"<" + prefix + "si><" + prefix + "t>",
                      "<" + prefix + "si><" + prefix + "t xml:space=\"preserve\">"};
    plainClosing_ = "</" + prefix + "t></" + prefix + "si>";
    parser_.ParsePiece(tag, partName_, entry_->work());
    buffer_.position += tag.size();
    rootOpen_ = true;
    return true;
  }

  // Reads the tag at the position and moves past it: an element of the root's prefix, with
  // attributes in no namespace or XML's, quoted and distinct, whose values hold no '<' and
  // only references the parser reads. False, leaving the part to the parser, for any other.
  bool ReadTag(Tag& tag) {
    std::size_t end;
    if (!TagEnd(end)) return false;
    const std::string_view text = buffer_.Rest().substr(0, end);
    const bool closing = text[1] == '/';
    const std::size_t nameAt = closing ? 2 : 1;
    std::size_t colon;
    const std::size_t n = QualifiedName(text.substr(nameAt), colon);
    if (n == 0) return Leave();
    const std::string_view name = text.substr(nameAt, n);
    const bool ownPrefix = prefix_.empty()
                               ? colon == std::string_view::npos
                               : colon == prefix_.size() - 1 && name.starts_with(prefix_);
    if (!ownPrefix) return Leave();
    if (closing) {
      std::size_t i = nameAt + n;
      while (IsXmlBlank(text[i])) ++i;
      if (i + 1 != text.size()) return Leave();
      tag.kind = Tag::Kind::End;
    } else {
      const bool empty = text[text.size() - 2] == '/';
      const std::string_view attributes =
          text.substr(nameAt + n, text.size() - 1 - nameAt - n - (empty ? 1 : 0));
      if (!attributes.empty()) {
        if (!ReadAttributes(attributes, attributes_, attributeNames_, comparisons_,
                            AttributeValues::Checked)) {
          return Leave();
        }
        for (const ScannedAttribute& attribute : attributes_) {
          const bool xml = attribute.colon != std::string_view::npos &&
                           attribute.name.substr(0, attribute.colon) == "xml";
          if ((attribute.colon != std::string_view::npos && !xml) || attribute.name == "xmlns") {
            return Leave();
          }
        }
      }
      tag.kind = empty ? Tag::Kind::Empty : Tag::Kind::Start;
    }
    tag.name = name;
    buffer_.position += end;
    return true;
  }

  // Moves past text up to the next markup, checking its references and that it holds no
  // "]]>"; false, leaving the part to the parser, at anything else or when the part ends.
  bool PassText() {
    for (;;) {
      const char* data = buffer_.data();
      const char* stop = NextTextStop(data + buffer_.position, data + buffer_.held());
      buffer_.position = static_cast<std::size_t>(stop - data);
      if (buffer_.position == buffer_.held()) {
        if (!buffer_.Fill()) PartEnds();
        continue;
      }
      if (*stop == '<') return true;
      // What follows the '&' or ']' is read whole, up to the longest reference read here; a
      // longer one (leading zeros) is the parser's.
      buffer_.Ensure(kReferenceLimit);
      const std::string_view rest = buffer_.Rest().substr(0, kReferenceLimit);
      if (rest[0] == ']') {
        if (rest.starts_with("]]>")) return Leave();
        ++buffer_.position;
        continue;
      }
      const std::size_t reference = ReferenceLength(rest);
      if (reference == 0) return Leave();
      buffer_.position += reference;
    }
  }

  // Moves past the entry at the position when it is written as most are, a text alone with
  // no reference or bracket in it, and held whole: the shape PassContent reads, told by its
  // tags' bytes alone. False, having moved nothing, for any other entry.
  bool PassPlainEntry() { return PassPlainEntries(1) == 1; }

  // Moves past up to count entries written as PassPlainEntry passes one, one after another;
  // how many. The bulk of a large part is passed here, a few instructions an entry.
  int PassPlainEntries(int count) {
    const char* const data = buffer_.data();
    const char* const end = data + buffer_.held();
    const char* at = data + buffer_.position;
    const std::string_view opening = plainOpenings_[0], spaced = plainOpenings_[1];
    const std::string_view closing = plainClosing_;
    int passed = 0;
    for (; passed < count; ++passed) {
      // Some writers set the entries apart by line ends.
      while (at < end && IsXmlBlank(*at)) ++at;
      std::size_t open = 0;
      if (static_cast<std::size_t>(end - at) >= spaced.size() &&
          SameBytes(at, opening.data(), opening.size())) {
        open = opening.size();
      } else if (static_cast<std::size_t>(end - at) >= spaced.size() &&
                 SameBytes(at, spaced.data(), spaced.size())) {
        open = spaced.size();
      } else {
        break;
      }
      const char* const stop = NextTextStop(at + open, end);
      if (static_cast<std::size_t>(end - stop) < closing.size() || *stop != '<' ||
          !SameBytes(stop, closing.data(), closing.size())) {
        break;
      }
      at = stop + closing.size();
    }
    buffer_.position = static_cast<std::size_t>(at - data);
    return passed;
  }

  // Moves past the content and the end tag of the entry whose start tag has been read.
  // Elements inside it end by the end tags of their names, innermost first.
  bool PassContent() {
    open_.clear();
    names_.clear();
    for (;;) {
      if (!PassText()) return false;
      Tag tag;
      if (!ReadTag(tag)) return false;
      if (tag.kind == Tag::Kind::Empty) continue;
      if (tag.kind == Tag::Kind::Start) {
        if (open_.size() >= kDepthLimit) return Leave();
        open_.push_back(names_.size());
        names_.append(tag.name);
        continue;
      }
      if (open_.empty()) return tag.name == entryName_ || Leave();
      if (std::string_view(names_).substr(open_.back()) != tag.name) return Leave();
      names_.resize(open_.back());
      open_.pop_back();
    }
  }

  // The root has ended: what follows it to the end of the part may be white space only.
  bool EndOfRoot() {
    if (SkipBlanks()) return Leave();
    ended_ = true;
    return false;
  }

  // The entry from the buffer's keepFrom to the position has been read: the parser reads it.
  void Deliver(std::optional<std::string>& text) {
    const std::string_view element(buffer_.data() + buffer_.keepFrom,
                                   buffer_.position - buffer_.keepFrom);
    const int before = entries_.entries;
    entries_.keep = true;
    parser_.ParsePiece(element, partName_, entry_->work());
    if (entries_.entries - before != 1)
      Damaged(partName_ + ": an entry the parser reads otherwise");
    text = std::move(entries_.text);
    buffer_.keepFrom = ScanBuffer::kNoMark;
  }

  std::string partName_;
  EntriesHandler entries_;
  XmlReader parser_;
  // Its keepFrom is where the entry being kept starts, while one is.
  ScanBuffer buffer_;
  XmlCharacterCheck characters_;
  bool checking_ = false;  // the part is known to be UTF-8, and its bytes are checked as read
  std::string rootName_;
  std::string entryName_;
  std::string prefix_;  // the root's, with its colon; SpreadsheetML's in the part
  // The tags of an entry of a text alone, as spreadsheet programs write most entries: the
  // openings without and with xml:space, the latter the longer.
  std::vector<std::string> plainOpenings_;
  std::string plainClosing_;
  // The elements open inside the entry being read: their names one after another, and where
  // each begins.
  std::string names_;
  std::vector<std::size_t> open_;
  std::vector<ScannedAttribute> attributes_;
  std::vector<std::string_view> attributeNames_;
  std::uint64_t comparisons_ = 0;
  bool rootOpen_ = false;
  bool leftToParser_ = false;
  bool ended_ = false;  // the reading gives no further entry
};

}  // namespace

std::unique_ptr<EntryReading> ScanEntries(const ZipPackage& package,
                                          const std::string& storedName) {
  auto scanner = std::make_unique<SharedStringsScanner>(package, storedName);
  if (!scanner->Start()) return nullptr;
  return scanner;
}

}  // namespace hakohige::xlsx
