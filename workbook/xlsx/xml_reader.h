#pragma once

// The engine's XML layer: the events of one package part's XML (elements, attributes, text,
// namespaces) as expat or the plain worksheet scanner gives them to a handler.

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "workbook/xlsx/reading_work.h"
#include "workbook/xlsx/zip_package.h"

struct XML_ParserStruct;

namespace hakohige::xlsx {

// The two namespaces a SpreadsheetML element can be in: Transitional, as most programs
// write, and Strict. An element in no namespace is in neither.
bool IsSpreadsheetNamespace(std::string_view uri);

// An element or attribute name as the namespace-aware parser delivers it.
struct XmlName {
  std::string_view uri;  // empty when the name is in no namespace
  std::string_view local;
};

// An element's or attribute's name as the parser gives it (its URI, a blank and its local
// name, or the local name alone), split.
XmlName SplitName(const char* name);

// The attributes of one start element.
class XmlAttributes {
 public:
  explicit XmlAttributes(const char** pairs) : pairs_(pairs) {}
  // The value of the attribute with this local name and no namespace (how SpreadsheetML
  // attributes are written), if present.
  std::optional<std::string_view> Plain(std::string_view local) const;
  // The value of the attribute with this local name in a namespace accepted by inNamespace.
  std::optional<std::string_view> Qualified(std::string_view local,
                                            bool (*inNamespace)(std::string_view)) const;
  // Every attribute with no namespace, in the order written.
  template <typename Visit>
  void ForEachPlain(const Visit& visit) const {
    for (const char** pair = pairs_; *pair; pair += 2) {
      if (!IsQualified(*pair)) visit(std::string_view(pair[0]), std::string_view(pair[1]));
    }
  }

 private:
  static bool IsQualified(const char* name);
  const char** pairs_;
};

class XmlHandler;
class MarkupCompatibility;

// What gives a handler its events: the XML parser, or the scanner of plain worksheets. The
// handler may stop it during an event.
class XmlEventSource {
 public:
  // Stops after the current event, to go on from there at the next run.
  virtual void Suspend() = 0;
  // Stops after the current event for good.
  virtual void Finish() = 0;

 protected:
  ~XmlEventSource() = default;
  // Makes this the source that handler stops.
  void Feed(XmlHandler& handler);
};

class XmlHandler {
 public:
  virtual ~XmlHandler() = default;
  virtual void StartElement(const XmlName& name, const XmlAttributes& attributes) = 0;
  virtual void EndElement(const XmlName& name) = 0;
  virtual void Characters(std::string_view) {}
  // A namespace declared on the element whose start comes next: its prefix, empty for the
  // default namespace, and its URI, empty where the declaration undoes a default. Only the
  // parser gives these.
  virtual void NamespaceDeclared(std::string_view /*prefix*/, std::string_view /*uri*/) {}

 protected:
  // The source delivering the current callback, to suspend or finish it.
  XmlEventSource& reader() { return *source_; }

 private:
  friend class XmlEventSource;
  XmlEventSource* source_ = nullptr;
};

inline void XmlEventSource::Feed(XmlHandler& handler) { handler.source_ = this; }

// A namespace-aware expat parser that feeds its handler from an entry stream in chunks. A
// handler may suspend it (Suspend) to resume later from the same point, or finish it early
// (Finish). Any DOCTYPE is refused, so no entity is ever declared, expanded or fetched;
// nesting deeper than any SpreadsheetML part needs is refused too. Every XML fault,
// invalid UTF-8 among them, is a damaged-workbook fault.
class XmlReader final : public XmlEventSource {
 public:
  // How the part's markup reaches the handler: as written (the package's own parts, the
  // relationships), or with markup compatibility applied (markup_compatibility.h), as every
  // SpreadsheetML part is read.
  enum class Markup { AsWritten, Compatible };
  explicit XmlReader(XmlHandler& handler, Markup markup = Markup::AsWritten);
  ~XmlReader();
  XmlReader(const XmlReader&) = delete;
  XmlReader& operator=(const XmlReader&) = delete;

  enum class Progress { Suspended, Finished };
  // Parses from where it stands until the handler suspends or finishes it, or the entry
  // ends. Handler exceptions pass through to the caller.
  Progress Run(EntryReader& entry);
  // Parses one whole document held in memory.
  void ParseDocument(std::string_view document, const std::string& partName);
  // Parses the next piece of a document given in pieces, each ending with a whole tag; the
  // document goes on after it. The handler may not suspend the parser here.
  void ParsePiece(std::string_view piece, const std::string& partName, ReadingWork& work);

  void Suspend() override;
  void Finish() override;

 private:
  static void OnStart(void* self, const char* name, const char** attributes);
  static void OnEnd(void* self, const char* name);
  static void OnCharacters(void* self, const char* text, int length);
  static void OnNamespace(void* self, const char* prefix, const char* uri);
  static void OnDoctype(void* self, const char*, const char*, const char*, int);
  // Every other piece of markup, which counts as an event too.
  static void OnOther(void* self, const char*, int);
  static void OnComment(void* self, const char*);
  static void OnInstruction(void* self, const char*, const char*);
  void Abort(std::exception_ptr failure);
  // Handles a status of XML_ParseBuffer or XML_ResumeParser; true when the parse is over
  // or suspended.
  bool Settle(int status, const std::string& partName, Progress& progress);

  XmlHandler& handler_;
  XML_ParserStruct* parser_;
  std::unique_ptr<MarkupCompatibility> compatibility_;  // when the markup is made compatible
  std::vector<const char*> keptAttributes_;
  std::exception_ptr failure_;
  // Events delivered so far, and what has been given since the last one: the token that
  // the parser has not finished, which it reads again from its start at every feed.
  std::uint64_t events_ = 0;
  std::size_t unfinished_ = 0;
  int depth_ = 0;
  bool suspended_ = false;
  bool finished_ = false;
  bool lastChunkGiven_ = false;
};

}  // namespace hakohige::xlsx
