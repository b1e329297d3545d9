#pragma once

// The shared strings of a workbook, as the cells that refer to them want them.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "workbook/xlsx/zip_package.h"

namespace hakohige::xlsx {

class EntryReading;

// The workbook's shared strings, read as little as the cells asked for need. A part in the
// plain shape that spreadsheet programs write (shared_strings_scanner.h) is read by a forward
// scan that finds the boundaries of the <si> entries without parsing them; only the entries
// that read cells refer to are parsed, by one parser that has read the part's root start tag
// once. A part in any other shape (another encoding, UTF-16, a comment, markup
// compatibility), or one that leaves it on the way, is read by the parser throughout, which
// gives the same entries where both read one, and is held to the small-part limit. The
// first reading goes on to the highest entry referred to and then inflates the rest of the
// part without reading its entries, so that its checksum and size are checked before any
// entry is used. An entry wanted behind the reading and not kept, or beyond the first
// reading, is found by reading again from the start, keeping every entry referred to on the
// way; the part is read no more than a few times its size in all.
class SharedStrings {
 public:
  // storedName: the part in the package, or nullopt for a workbook without shared strings.
  SharedStrings(const ZipPackage& package, std::optional<std::string> storedName);
  ~SharedStrings();

  // Notes that a read cell refers to the entry, so that a reading passing it keeps it.
  void Refer(int index);
  // Whether the text of entry index is known already, so that Text reads nothing.
  bool Known(int index) const { return parsed_.count(index) > 0; }
  // The text of entry index: its runs joined, phonetic runs left out, escapes decoded; nullopt
  // when it is longer than a cell can hold. An index that the part does not hold is a damaged
  // workbook.
  const std::optional<std::string>& Text(int index);

 private:
  // Starts a reading from the start of the part.
  void OpenReading();
  // Reads on to entry last, keeping index and the entries referred to on the way.
  void ReadAlong(int index, int last);

  const ZipPackage& package_;
  std::optional<std::string> storedName_;
  std::unique_ptr<EntryReading> reading_;
  std::uint64_t readBefore_ = 0;  // inflated by the readings before this one
  bool checked_ = false;          // the part has been read to its end
  bool parsedOnly_ = false;       // the part leaves the scanner's shape: the parser reads it
  std::set<int> referred_;        // referred to and not parsed yet
  std::map<int, std::optional<std::string>> parsed_;  // by index
};

}  // namespace hakohige::xlsx
