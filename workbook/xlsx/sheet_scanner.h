#pragma once

// The fast reader of worksheet parts in the plain form that spreadsheet programs write,
// giving the same events as the XML parser (xml_reader.h) at a fraction of its cost.

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "workbook/xlsx/byte_scan.h"
#include "workbook/xlsx/reading_work.h"
#include "workbook/xlsx/xml_reader.h"

namespace hakohige::xlsx {

// A fast reader for worksheet parts in the plain form that spreadsheet programs write:
// ASCII markup and text, no references but the five predefined ones in text, no comments,
// CDATA sections, processing instructions or document type, no carriage returns in text,
// namespaces declared on the root element only, every element in SpreadsheetML's namespace
// as the default one and every attribute in none but XML's (so no markup-compatibility
// element or attribute). For such a part it gives the handler the events
// the XML parser would give, at a fraction of the parser's cost per cell, and it holds the part to
// every rule of well-formedness that such a part can break. A part that leaves the plain form at
// any point up to where the reading stops makes Run answer Unsupported; the caller then
// reads it with the XML parser from the start, which also gives any fault its usual answer.
class SheetScanner final : public XmlEventSource {
 public:
  using ReadChunk = ScanBuffer::ReadChunk;  // up to capacity bytes of the part; 0 at its end
  // work, when given, counts the attribute names the scanner compares.
  SheetScanner(ReadChunk read, XmlHandler& handler, ReadingWork* work = nullptr);

  enum class Progress { Suspended, Finished, Unsupported };
  // Reads on until the handler suspends or finishes the reading, or the part ends. A
  // handler exception passes through, and again at every later call.
  Progress Run();

  void Suspend() override { stop_ = Stop::Suspend; }
  void Finish() override { stop_ = Stop::Finish; }

 private:
  enum class Stop { None, Suspend, Finish };
  enum class Step { Done, NeedMore, Unsupported };
  struct Open {
    std::size_t nameStart;  // in names_
    std::size_t nameSize;
  };

  Step Declaration();
  Step Markup();
  Step StartTag(std::string_view tag);
  Step EndTag(std::string_view tag);
  void CloseElement();
  Step Text();
  Step Reference();
  template <typename Event>
  void Deliver(const Event& event);

  XmlHandler& handler_;
  ReadingWork* work_;
  // Nothing before its position is needed again: a tag is read whole or read again from its
  // '<', and text is handed on as it is read.
  ScanBuffer buffer_;
  bool started_ = false;     // past the byte-order mark and the XML declaration
  bool rootClosed_ = false;  // only white space may follow
  int closingBrackets_ = 0;  // the ']' just before the position in text, for "]]>"
  // How far the search for the end of the tag at the position has gone, while more of it is
  // read; the same for the declaration.
  std::size_t tagSearched_ = 0;
  char tagQuote_ = 0;
  Stop stop_ = Stop::None;
  bool pendingEnd_ = false;  // an empty element's end, held back by a stop at its start
  std::exception_ptr failure_;

  // The open elements' names, one after another, for matching their end tags.
  std::string names_;
  std::vector<Open> open_;
  std::string defaultNamespace_;

  std::vector<ScannedAttribute> attributes_;
  std::vector<std::string_view> attributeNames_;  // for the check that no two are one
  // The attributes of the start tag being delivered, as the parser gives them: name and
  // value strings, each ended by a NUL, and a null-ended array of pointers to them.
  std::string attributeText_;
  std::vector<std::size_t> attributeOffsets_;
  std::vector<const char*> attributePointers_;
};

}  // namespace hakohige::xlsx
