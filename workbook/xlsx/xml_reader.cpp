/*
 * Drives expat over a part and passes its elements, text and namespace declarations to an
 * XmlHandler, filtered by a MarkupCompatibility when one was asked for. Exceptions must not unwind
 * through expat's C frames, so the callbacks that run the handler catch them, Abort stores the
 * first in failure_, and Settle rethrows it once expat has returned. Run pulls chunks from an
 * entry and can be suspended and called again; the other two parse calls take bytes the caller
 * already holds and treat a suspension as damage.
 */
#include "workbook/xlsx/xml_reader.h"

#include <expat.h>

#include <algorithm>
#include <cstring>

#ifdef __EMSCRIPTEN__
#include <unistd.h>
#endif

#include "workbook/xlsx/limits.h"
#include "workbook/xlsx/markup_compatibility.h"
#include "workbook/xlsx/xlsx_fault.h"

namespace hakohige::xlsx {

namespace {

// Separates the namespace URI from the local name in the names expat delivers; a URI never
// holds a blank.
constexpr char kNamespaceSeparator = ' ';
constexpr std::size_t kChunkSize = 1 << 13;
using xml_parse::kDepthLimit;
using xml_parse::kTokenLimit;

}  // namespace

// One pass over the URI, which is most of the name, and one over the short local name.
XmlName SplitName(const char* name) {
  // Both views point into the caller's string, so names from expat hold only during the callback.
  // A name without a separator is in no namespace and gets an empty URI.
  const char* separator = std::strchr(name, kNamespaceSeparator);
  if (!separator) return {{}, name};
  return {std::string_view(name, static_cast<std::size_t>(separator - name)), separator + 1};
}

bool IsSpreadsheetNamespace(std::string_view uri) {
  return uri == "http://schemas.openxmlformats.org/spreadsheetml/2006/main" ||
         uri == "http://purl.oclc.org/ooxml/spreadsheetml/main";
}

bool XmlAttributes::IsQualified(const char* name) {
  return std::strchr(name, kNamespaceSeparator) != nullptr;
}

std::optional<std::string_view> XmlAttributes::Plain(std::string_view local) const {
  // A name in a namespace begins with its URI, so it never equals a bare local name.
  for (const char** pair = pairs_; *pair; pair += 2) {
    // The second test rules out longer names: for local "r" the attribute "ref" matches in its
    // first character, but its next one is 'e', not NUL.
    if (std::strncmp(*pair, local.data(), local.size()) == 0 && (*pair)[local.size()] == '\0') {
      return pair[1];
    }
  }
  return std::nullopt;
}

std::optional<std::string_view> XmlAttributes::Qualified(
    std::string_view local, bool (*inNamespace)(std::string_view)) const {
  for (const char** pair = pairs_; *pair; pair += 2) {
    const XmlName name = SplitName(*pair);
    // An attribute without a prefix is in no namespace, so its empty URI is passed over before
    // inNamespace is asked.
    if (!name.uri.empty() && name.local == local && inNamespace(name.uri)) return pair[1];
  }
  return std::nullopt;
}

XmlReader::XmlReader(XmlHandler& handler, Markup markup)
    : handler_(handler),
      parser_(XML_ParserCreateNS(nullptr, kNamespaceSeparator)),
      compatibility_(markup == Markup::Compatible ? std::make_unique<MarkupCompatibility>()
                                                  : nullptr) {
  if (!parser_) throw std::bad_alloc();
#ifdef __EMSCRIPTEN__
  // expat salts its hash tables from the platform's random source, which under emscripten
  // it reaches only by reading /dev/urandom, and the page has no file system: the salt comes
  // from getentropy, the browser's crypto, here.
  unsigned long salt = 0;
  // When no random bytes come, or they are all zero, no salt is set here, since expat takes zero
  // to mean that none was given.
  if (getentropy(&salt, sizeof salt) == 0 && salt != 0) XML_SetHashSalt(parser_, salt);
#endif
  Feed(handler_);
  // The callbacks get this address back as self, so the reader has to stay where it was built
  // while the parser lives.
  XML_SetUserData(parser_, this);
  XML_SetElementHandler(parser_, &OnStart, &OnEnd);
  XML_SetCharacterDataHandler(parser_, &OnCharacters);
  XML_SetStartNamespaceDeclHandler(parser_, &OnNamespace);
  XML_SetStartDoctypeDeclHandler(parser_, &OnDoctype);
  XML_SetCommentHandler(parser_, &OnComment);
  XML_SetProcessingInstructionHandler(parser_, &OnInstruction);
  // White space outside the root and the XML declaration come here; references are still
  // expanded as without it.
  XML_SetDefaultHandlerExpand(parser_, &OnOther);
  // Parameter entities and external subsets stay unread (expat's default, said once more
  // here because it matters).
  XML_SetParamEntityParsing(parser_, XML_PARAM_ENTITY_PARSING_NEVER);
}

XmlReader::~XmlReader() { XML_ParserFree(parser_); }

// The first failure is kept, as a later one may only follow from it. The stop cannot be resumed.
void XmlReader::Abort(std::exception_ptr failure) {
  if (!failure_) failure_ = failure;
  XML_StopParser(parser_, XML_FALSE);
}

// Counting is all that is needed here: a changed events_ tells Run that the parser got past a
// token.
void XmlReader::OnOther(void* self, const char*, int) { ++static_cast<XmlReader*>(self)->events_; }

void XmlReader::OnComment(void* self, const char*) { ++static_cast<XmlReader*>(self)->events_; }

void XmlReader::OnInstruction(void* self, const char*, const char*) {
  ++static_cast<XmlReader*>(self)->events_;
}

void XmlReader::OnStart(void* self, const char* name, const char** attributes) {
  XmlReader& reader = *static_cast<XmlReader*>(self);
  ++reader.events_;
  // expat may still make a few callbacks after XML_StopParser, and the handler must not see them.
  if (reader.failure_ || reader.finished_) return;
  try {
    // Depth is counted before the compatibility filter, so elements held back from the handler
    // count too, and OnEnd takes them off in the same order.
    if (++reader.depth_ > kDepthLimit) Damaged("elements nested too deep");
    if (reader.compatibility_) {
      std::vector<const char*>& kept = reader.keptAttributes_;
      const MarkupCompatibility::Fate fate =
          reader.compatibility_->Start(SplitName(name), attributes, kept);
      if (fate != MarkupCompatibility::Fate::Deliver) return;
      // An empty kept list leaves expat's own array in force.
      if (!kept.empty()) attributes = kept.data();
    }
    reader.handler_.StartElement(SplitName(name), XmlAttributes(attributes));
  } catch (...) {
    reader.Abort(std::current_exception());
  }
}

void XmlReader::OnEnd(void* self, const char* name) {
  XmlReader& reader = *static_cast<XmlReader*>(self);
  ++reader.events_;
  if (reader.failure_ || reader.finished_) return;
  try {
    --reader.depth_;
    if (reader.compatibility_ && !reader.compatibility_->End()) return;
    reader.handler_.EndElement(SplitName(name));
  } catch (...) {
    reader.Abort(std::current_exception());
  }
}

// expat may split one run of text over several calls, and text is not ended by a NUL.
void XmlReader::OnCharacters(void* self, const char* text, int length) {
  XmlReader& reader = *static_cast<XmlReader*>(self);
  ++reader.events_;
  if (reader.failure_ || reader.finished_) return;
  try {
    if (reader.compatibility_ && !reader.compatibility_->DeliversText()) return;
    reader.handler_.Characters(std::string_view(text, static_cast<std::size_t>(length)));
  } catch (...) {
    reader.Abort(std::current_exception());
  }
}

// expat gives a null prefix for the default namespace and a null URI where it is undeclared; both
// become empty strings. The call comes before the StartElement of the element that carries the
// declaration.
void XmlReader::OnNamespace(void* self, const char* prefix, const char* uri) {
  XmlReader& reader = *static_cast<XmlReader*>(self);
  if (reader.failure_ || reader.finished_) return;
  try {
    if (reader.compatibility_) reader.compatibility_->Declare(prefix ? prefix : "", uri ? uri : "");
    reader.handler_.NamespaceDeclared(prefix ? prefix : "", uri ? uri : "");
  } catch (...) {
    reader.Abort(std::current_exception());
  }
}

void XmlReader::OnDoctype(void* self, const char*, const char*, const char*, int) {
  // Office Open XML parts have no document type; one here can only bring entities.
  XmlReader& reader = *static_cast<XmlReader*>(self);
  reader.Abort(std::make_exception_ptr(
      XlsxFault{WorkbookErrorKind::WorkbookUnreadable, "a part declares a document type"}));
}

void XmlReader::Suspend() {
  suspended_ = true;
  XML_StopParser(parser_, XML_TRUE);
}

void XmlReader::Finish() {
  finished_ = true;
  XML_StopParser(parser_, XML_FALSE);
}

// True means that Run should return progress, false that the parser wants more input. Abort and
// Finish both make expat report an error status, so failure_ and finished_ are looked at before
// status; otherwise the handler's exception or a wanted stop would be reported as a syntax error.
bool XmlReader::Settle(int status, const std::string& partName, Progress& progress) {
  if (failure_) std::rethrow_exception(failure_);
  if (finished_) {
    progress = Progress::Finished;
    return true;
  }
  if (status == XML_STATUS_ERROR) {
    // Kept, so that asking the failed parser again gives the same answer.
    failure_ = std::make_exception_ptr(
        XlsxFault{WorkbookErrorKind::WorkbookUnreadable,
                  partName + ": " + XML_ErrorString(XML_GetErrorCode(parser_)) + " at line " +
                      std::to_string(XML_GetCurrentLineNumber(parser_))});
    std::rethrow_exception(failure_);
  }
  if (status == XML_STATUS_SUSPENDED) {
    progress = Progress::Suspended;
    return true;
  }
  // Reached only when the parser is not suspended, so a stop within the last chunk is first
  // resumed and then counts as finished.
  if (lastChunkGiven_) {
    finished_ = true;
    progress = Progress::Finished;
    return true;
  }
  return false;
}

XmlReader::Progress XmlReader::Run(EntryReader& entry) {
  Progress progress = Progress::Finished;
  if (failure_) std::rethrow_exception(failure_);
  if (finished_) return progress;
  if (suspended_) {
    // Cleared before resuming, because callbacks during the resume may suspend again. The rest of
    // the old buffer must be parsed first, as expat gives out no new buffer while suspended.
    suspended_ = false;
    if (Settle(XML_ResumeParser(parser_), entry.name(), progress)) return progress;
  }
  for (;;) {
    // expat may scan an unfinished token again from its start at each feed, so feeds grow with it.
    // With full reads and no event, they run 8192, 8192, 16384, 32768, which keeps the rescanning
    // in proportion to the token's length.
    const std::size_t feed = std::max(kChunkSize, unfinished_);
    void* buffer = XML_GetBuffer(parser_, static_cast<int>(feed));
    if (!buffer) throw std::bad_alloc();
    const std::size_t n = entry.Read(static_cast<char*>(buffer), feed);
    // An empty read marks the end; the empty final buffer lets expat report elements left open.
    lastChunkGiven_ = n == 0;
    const std::uint64_t eventsBefore = events_;
    const int status = XML_ParseBuffer(parser_, static_cast<int>(n), lastChunkGiven_);
    // The unfinished bytes are counted again because they are scanned again.
    entry.work().parsedBytes += unfinished_ + n;
    unfinished_ = events_ == eventsBefore ? unfinished_ + n : 0;
    if (unfinished_ >= kTokenLimit) {
      Fail(WorkbookErrorKind::TooLarge, entry.name() + ": a token beyond the limit");
    }
    if (Settle(status, entry.name(), progress)) return progress;
  }
}

void XmlReader::ParseDocument(std::string_view document, const std::string& partName) {
  Progress progress = Progress::Finished;
  lastChunkGiven_ = true;
  const int status =
      XML_Parse(parser_, document.data(), static_cast<int>(document.size()), XML_TRUE);
  Settle(status, partName, progress);
  // Nothing here would resume the parser, so the rest of the document would be lost silently.
  if (progress == Progress::Suspended) Damaged(partName + ": suspended a whole-document parse");
}

void XmlReader::ParsePiece(std::string_view piece, const std::string& partName, ReadingWork& work) {
  Progress progress = Progress::Finished;
  work.parsedBytes += piece.size();
  const int status = XML_Parse(parser_, piece.data(), static_cast<int>(piece.size()), XML_FALSE);
  // Pieces are never marked as the last, so an ordinary one settles as false. After Finish, expat
  // refuses further pieces, but Settle answers Finished before it looks at that error.
  if (Settle(status, partName, progress) && progress == Progress::Suspended) {
    Damaged(partName + ": suspended a parse in pieces");
  }
}

}  // namespace hakohige::xlsx
