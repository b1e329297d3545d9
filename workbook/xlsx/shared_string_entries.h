#pragma once

// The entries of the shared-strings part, read one after another: what a reading of them
// offers (EntryReading), the handler that turns the parser's events into entry texts, and
// the reading by the parser, for parts in any form. The byte scanner that reads the plain
// form much faster is shared_strings_scanner.h.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "workbook/xlsx/limits.h"
#include "workbook/xlsx/package_parts.h"
#include "workbook/xlsx/rich_text.h"
#include "workbook/xlsx/xlsx_fault.h"
#include "workbook/xlsx/xml_reader.h"
#include "workbook/xlsx/zip_package.h"

namespace hakohige::xlsx {

// One forward reading of the part's entries.
class EntryReading {
 public:
  explicit EntryReading(std::unique_ptr<EntryReader> entry) : entry_(std::move(entry)) {}
  virtual ~EntryReading() = default;

  // The index of the next entry, counting from 0.
  int next() const { return next_; }
  std::uint64_t declaredSize() const { return entry_->declaredSize(); }
  std::uint64_t inflated() const { return entry_->inflated(); }
  // From now on, inflating more than budget bytes fails as TooLarge.
  void LimitReading(std::uint64_t budget) { entry_->LimitReading(budget); }
  // Moves past the next entry, setting text to its text when keep is true. False when the
  // part holds no further entry.
  virtual bool Advance(bool keep, std::optional<std::string>& text) = 0;
  // Whether the reading stopped where the part leaves the shape that it reads, and left the
  // part to the parser, which reads it from the start (shared_strings_scanner.h).
  virtual bool leftToParser() const { return false; }
  // Moves past the next count entries, keeping none. False when the part ends before.
  virtual bool Skip(int count) {
    std::optional<std::string> none;
    for (; count > 0; --count) {
      if (!Advance(false, none)) return false;
    }
    return true;
  }
  // Reads what is left of the part, so that its checksum and size are checked; the reading
  // gives no further entry then.
  virtual void ReadToEnd() {
    entry_->ReadToEnd();
    drained_ = true;
  }
  bool drained() const { return drained_; }

 protected:
  std::unique_ptr<EntryReader> entry_;
  int next_ = 0;
  bool drained_ = false;
};

// The entries of the part from the parser's events: the root, then each <si> in
// SpreadsheetML's namespace below it, whose text it collects while keep is set. Anything
// else below the root, an element of another namespace named si among them, is no entry.
// With suspendEach it suspends the parser after each entry.
class EntriesHandler : public XmlHandler {
 public:
  EntriesHandler(std::string partName, bool suspendEach)
      : partName_(std::move(partName)), suspendEach_(suspendEach) {}

  void NamespaceDeclared(std::string_view prefix, std::string_view uri) override {
    if (depth_ == 0) rootNamespaces_[std::string(prefix)] = std::string(uri);
  }
  void StartElement(const XmlName& name, const XmlAttributes&) override {
    ++depth_;
    // Markup inside a <t> would join the characters on either side of it.
    if (inEntry_ && keep && collector_.InText()) Damaged(partName_ + ": an element inside a text");
    if (depth_ == 1) {
      if (name.local != "sst" || !IsSpreadsheetNamespace(name.uri)) {
        Damaged(partName_ + ": not a shared-strings part");
      }
    } else if (depth_ == 2) {
      inEntry_ = name.local == "si" && IsSpreadsheetNamespace(name.uri);
      collector_.Clear();
    } else if (inEntry_ && keep) {
      collector_.Start(IsSpreadsheetNamespace(name.uri), name.local);
    }
  }
  void EndElement(const XmlName&) override {
    const int depth = depth_--;
    if (depth == 2 && inEntry_) {
      inEntry_ = false;
      if (keep) text = collector_.Take();
      ++entries;
      if (suspendEach_) reader().Suspend();
    } else if (depth > 2 && inEntry_ && keep) {
      collector_.End();
    }
  }
  void Characters(std::string_view characters) override {
    if (inEntry_ && keep) collector_.Characters(characters);
  }

  // The namespace that the root start tag binds to a prefix ("" for the default one), as
  // the parser read it; nullopt when it binds none.
  std::optional<std::string_view> RootNamespace(std::string_view prefix) const {
    const auto found = rootNamespaces_.find(std::string(prefix));
    if (found == rootNamespaces_.end()) return std::nullopt;
    return found->second;
  }

  bool keep = true;
  int entries = 0;                  // the entries ended so far
  std::optional<std::string> text;  // of the last entry kept

 private:
  std::string partName_;
  bool suspendEach_;
  RichTextCollector collector_;
  std::map<std::string, std::string> rootNamespaces_;
  int depth_ = 0;
  bool inEntry_ = false;
};

// The part read by the parser throughout, for any form the scan does not read exactly. The
// parser takes some twenty times as long as the scan, so such a part is held to the
// small-part limit, which the shared strings of a workbook of this tool never reach.
class ParsedEntries final : public EntryReading {
 public:
  ParsedEntries(const ZipPackage& package, const std::string& storedName)
      : EntryReading(OpenListed(package, storedName, kSmallPartLimit)),
        entries_(storedName, true),
        parser_(entries_, XmlReader::Markup::Compatible) {}

  bool Advance(bool keep, std::optional<std::string>& text) override;
  void ReadToEnd() override;

 private:
  EntriesHandler entries_;
  XmlReader parser_;
};

}  // namespace hakohige::xlsx
