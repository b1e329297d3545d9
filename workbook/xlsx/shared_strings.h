#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "workbook/xlsx/zip_package.h"

namespace hakohige::xlsx {

// The workbook's shared strings, read as little as the cells asked for need. A forward
// scan over the inflated part finds the boundaries of the <si> entries without parsing
// them; only the entries that read cells refer to are parsed, each alone. The scan goes no
// further than the highest entry wanted, so a large table of strings that the sheet does
// not use is never parsed. An entry wanted behind the scan and not kept is found by
// scanning again from the start.
class SharedStrings {
 public:
  // storedName: the part in the package, or nullopt for a workbook without shared strings.
  SharedStrings(const ZipPackage& package, std::optional<std::string> storedName);
  ~SharedStrings();

  // Notes that a read cell refers to the entry, so that a scan passing it keeps it.
  void Refer(int index);
  // The text of entry index: its runs joined, phonetic runs left out, escapes decoded.
  // An index that the part does not hold is a damaged workbook.
  const std::string& Text(int index);

 private:
  class Scanner;
  const ZipPackage& package_;
  std::optional<std::string> storedName_;
  std::unique_ptr<Scanner> scanner_;
  std::set<int> referred_;             // referred to and not parsed yet
  std::map<int, std::string> parsed_;  // by index
};

// The text of one <si> (or <is>) entry given as a complete XML document.
std::string EntryText(std::string_view document, const std::string& partName);

}  // namespace hakohige::xlsx
