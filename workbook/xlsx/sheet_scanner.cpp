#include "workbook/xlsx/sheet_scanner.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

#include "workbook/xlsx/limits.h"
#include "workbook/xlsx/value_forms.h"

namespace hakohige::xlsx {

namespace {

constexpr std::size_t kChunkSize = 1 << 12;
using sheet_scan::kDepthLimit;
using sheet_scan::kTagLimit;

constexpr std::size_t kNone = std::string_view::npos;

// How a byte of text is taken: as text, as the start of markup or of a reference, as a ']'
// or '>' (which "]]>" may not hold), as a carriage return (white space outside the root,
// but in text the parser would turn line ends into line feeds), or as something outside
// the plain form: another control character, or a byte of a multi-byte character (the
// parser would check its encoding).
enum TextClass : unsigned char {
  kText,
  kMarkup,
  kReference,
  kOutside,
  kBracket,
  kGreater,
  kReturn
};

constexpr std::array<unsigned char, 256> MakeTextClasses() {
  std::array<unsigned char, 256> classes{};
  for (int c = 0; c < 256; ++c) {
    if (c >= 0x80 || (c < 0x20 && c != '\t' && c != '\n')) classes[c] = kOutside;
  }
  classes['\r'] = kReturn;
  classes['&'] = kReference;
  classes['<'] = kMarkup;
  classes[']'] = kBracket;
  classes['>'] = kGreater;
  return classes;
}

constexpr std::array<unsigned char, 256> kTextClasses = MakeTextClasses();

// A namespace the parser binds as it is: not one of the two reserved ones, and with no
// blank, which separates the namespace from the local name in what the parser gives.
bool IsPlainNamespace(std::string_view uri) {
  return uri.find(' ') == kNone && uri != "http://www.w3.org/XML/1998/namespace" &&
         uri != "http://www.w3.org/2000/xmlns/";
}

}  // namespace

SheetScanner::SheetScanner(ReadChunk read, XmlHandler& handler, ReadingWork* work)
    : handler_(handler), work_(work), buffer_(std::move(read), kChunkSize) {
  Feed(handler_);
}

template <typename Event>
void SheetScanner::Deliver(const Event& event) {
  try {
    event();
  } catch (...) {
    failure_ = std::current_exception();
    throw;
  }
}

SheetScanner::Progress SheetScanner::Run() {
  if (failure_) std::rethrow_exception(failure_);
  if (stop_ == Stop::Finish) return Progress::Finished;
  stop_ = Stop::None;
  if (pendingEnd_) {
    pendingEnd_ = false;
    CloseElement();
  }
  for (;;) {
    if (stop_ == Stop::Suspend) return Progress::Suspended;
    if (stop_ == Stop::Finish) return Progress::Finished;
    Step step;
    if (!started_) {
      step = Declaration();
    } else if (buffer_.position == buffer_.held()) {
      if (buffer_.Fill()) continue;
      // A part that ends before its root element does is the parser's to answer.
      return rootClosed_ ? Progress::Finished : Progress::Unsupported;
    } else {
      step = buffer_[buffer_.position] == '<' ? Markup() : Text();
    }
    if (step == Step::Unsupported) return Progress::Unsupported;
    if (step == Step::NeedMore && !buffer_.Fill()) return Progress::Unsupported;
  }
}

SheetScanner::Step SheetScanner::Declaration() {
  const PartStart start = ReadPartStart(buffer_.Rest(), buffer_.ended(), tagSearched_);
  if (start.form == PartStart::Form::Unfinished) return Step::NeedMore;
  if (start.form == PartStart::Form::Other) return Step::Unsupported;
  buffer_.position += start.end;
  started_ = true;
  return Step::Done;
}

SheetScanner::Step SheetScanner::Markup() {
  closingBrackets_ = 0;
  const std::string_view rest = buffer_.Rest();
  const std::size_t end = MarkupEnd(rest, kTagLimit, tagSearched_, tagQuote_);
  if (end == kNone) return rest.size() > kTagLimit ? Step::Unsupported : Step::NeedMore;
  tagSearched_ = 0;
  tagQuote_ = 0;
  if (end < 3) return Step::Unsupported;
  const std::string_view tag = rest.substr(0, end);
  buffer_.position += end;
  if (tag[1] == '/') return EndTag(tag);
  // Comments, CDATA sections, processing instructions and document types are the parser's.
  // The parser refuses a document type in every part (xml_reader.cpp), so handing one over
  // costs a parse of the prolog and gives it that one answer; the shared-strings scanner
  // hands one over too.
  if (tag[1] == '!' || tag[1] == '?') return Step::Unsupported;
  return StartTag(tag);
}

SheetScanner::Step SheetScanner::StartTag(std::string_view tag) {
  std::size_t colon;
  const std::size_t n = QualifiedName(tag.substr(1), colon);
  // A second root, and prefixed elements, are the parser's.
  if (n == 0 || colon != kNone || rootClosed_) return Step::Unsupported;
  const std::string_view name = tag.substr(1, n);
  const bool empty = tag[tag.size() - 2] == '/';
  std::string_view attributeText = tag.substr(1 + n, tag.size() - 2 - n - (empty ? 1 : 0));
  std::uint64_t comparisons = 0;
  const bool read = ReadAttributes(attributeText, attributes_, attributeNames_, comparisons);
  if (work_) work_->comparedAttributeNames += comparisons;
  if (!read) return Step::Unsupported;
  const bool root = open_.empty();
  if (open_.size() >= kDepthLimit) return Step::Unsupported;

  if (root) {
    // Every namespace the part declares is declared here; its elements are SpreadsheetML's,
    // in the default namespace.
    for (const ScannedAttribute& attribute : attributes_) {
      const bool declaresDefault = attribute.name == "xmlns";
      const bool declaresPrefix =
          attribute.colon != kNone && attribute.name.substr(0, attribute.colon) == "xmlns";
      if (!declaresDefault && !declaresPrefix) continue;
      if (!IsPlainNamespace(attribute.value)) return Step::Unsupported;
      if (declaresDefault) {
        defaultNamespace_ = std::string(attribute.value);
        continue;
      }
      const std::string_view prefix = attribute.name.substr(attribute.colon + 1);
      if (prefix == "xml" || prefix == "xmlns" || attribute.value.empty()) {
        return Step::Unsupported;
      }
    }
    if (!IsSpreadsheetNamespace(defaultNamespace_)) return Step::Unsupported;
  }
  attributeText_.clear();
  attributeOffsets_.clear();
  for (const ScannedAttribute& attribute : attributes_) {
    if (attribute.colon == kNone) {
      if (attribute.name == "xmlns") {
        if (!root) return Step::Unsupported;
        continue;
      }
      // As the parser gives them: the name and the value, each ended by a NUL.
      attributeOffsets_.push_back(attributeText_.size());
      attributeText_.append(attribute.name);
      attributeText_.push_back('\0');
      attributeOffsets_.push_back(attributeText_.size());
      attributeText_.append(attribute.value);
      attributeText_.push_back('\0');
      continue;
    }
    // XML's own attributes (xml:space) are of no use to a reader of cells, and are not passed
    // on. An attribute of any other namespace (a markup-compatibility one, an extension's)
    // is the parser's, which applies markup compatibility to it.
    const std::string_view prefix = attribute.name.substr(0, attribute.colon);
    if (prefix == "xmlns") {
      if (!root) return Step::Unsupported;
    } else if (prefix != "xml") {
      return Step::Unsupported;
    }
  }
  attributePointers_.clear();
  for (const std::size_t offset : attributeOffsets_) {
    attributePointers_.push_back(attributeText_.data() + offset);
  }
  attributePointers_.push_back(nullptr);

  open_.push_back({names_.size(), name.size()});
  names_.append(name);
  Deliver([&] {
    handler_.StartElement({defaultNamespace_, name}, XmlAttributes(attributePointers_.data()));
  });
  if (empty) {
    if (stop_ != Stop::None) {
      pendingEnd_ = true;
    } else {
      CloseElement();
    }
  }
  return Step::Done;
}

void SheetScanner::CloseElement() {
  const Open element = open_.back();
  Deliver([&] {
    handler_.EndElement(
        {defaultNamespace_, std::string_view(names_).substr(element.nameStart, element.nameSize)});
  });
  names_.resize(element.nameStart);
  open_.pop_back();
  if (open_.empty()) rootClosed_ = true;
}

SheetScanner::Step SheetScanner::EndTag(std::string_view tag) {
  std::size_t colon;
  const std::size_t n = QualifiedName(tag.substr(2), colon);
  if (n == 0 || open_.empty()) return Step::Unsupported;
  std::size_t i = 2 + n;
  while (IsXmlBlank(tag[i])) ++i;
  if (i + 1 != tag.size()) return Step::Unsupported;
  const Open& element = open_.back();
  if (std::string_view(names_).substr(element.nameStart, element.nameSize) != tag.substr(2, n)) {
    return Step::Unsupported;
  }
  CloseElement();
  return Step::Done;
}

SheetScanner::Step SheetScanner::Reference() {
  // The five references every XML document has; character references and declared
  // entities are the parser's.
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> kPredefined = {
      {{"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}, {"&quot;", "\""}, {"&apos;", "'"}}};
  constexpr std::size_t kLongest = 6;
  if (open_.empty()) return Step::Unsupported;
  const std::string_view rest = buffer_.Rest();
  for (const auto& [reference, character] : kPredefined) {
    if (rest.starts_with(reference)) {
      buffer_.position += reference.size();
      closingBrackets_ = 0;
      const std::string_view text = character;
      Deliver([&] { handler_.Characters(text); });
      return Step::Done;
    }
  }
  if (rest.size() < kLongest && rest.find(';') == kNone) return Step::NeedMore;
  return Step::Unsupported;
}

SheetScanner::Step SheetScanner::Text() {
  if (buffer_[buffer_.position] == '&') return Reference();
  const char* const from = buffer_.data() + buffer_.position;
  const char* const end = buffer_.data() + buffer_.held();
  const bool outsideRoot = open_.empty();
  const char* at = from;
  for (; at < end; ++at) {
    switch (kTextClasses[static_cast<unsigned char>(*at)]) {
      case kText:
        closingBrackets_ = 0;
        continue;
      case kBracket:
        ++closingBrackets_;
        continue;
      case kGreater:
        if (closingBrackets_ >= 2) return Step::Unsupported;
        closingBrackets_ = 0;
        continue;
      case kReturn:
        if (!outsideRoot) return Step::Unsupported;
        continue;
      case kMarkup:
      case kReference:
        break;
      default:
        return Step::Unsupported;
    }
    break;
  }
  const std::string_view text(from, static_cast<std::size_t>(at - from));
  buffer_.position += text.size();
  if (outsideRoot) {
    // Outside the root element only white space may stand.
    for (const char c : text) {
      if (!IsXmlBlank(c)) return Step::Unsupported;
    }
    return Step::Done;
  }
  Deliver([&] { handler_.Characters(text); });
  return Step::Done;
}

}  // namespace hakohige::xlsx
