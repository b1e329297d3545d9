#pragma once

// The package's parts above the zip: what the workbook part and its relationships say (the
// sheets, the date system, where the strings and styles are), their targets resolved to the
// parts the package holds (part_names.h).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "workbook/xlsx/zip_package.h"

namespace hakohige::xlsx {

struct SheetEntry {
  std::string name;
  std::string partName;  // empty when the sheet is not a worksheet (a chartsheet, ...)
};

// What the workbook part and its relationships say: the sheets in order, the date system,
// and where the shared strings and the styles are.
struct WorkbookLayout {
  std::vector<SheetEntry> sheets;
  bool date1904 = false;
  std::optional<std::string> sharedStringsPart;  // stored names in the package
  std::optional<std::string> stylesPart;
};

// Reads the package relationships, the workbook part and its relationships, and nothing
// else. A package without them is not a workbook (WorkbookUnreadable).
WorkbookLayout ReadWorkbookLayout(const ZipPackage& package);

// Opens a part that the layout lists, by the name it is stored under, as ZipPackage::Open
// does; a name the package does not hold is damage, never a null reader.
std::unique_ptr<EntryReader> OpenListed(const ZipPackage& package, const std::string& storedName,
                                        std::uint64_t limit = kInflatedEntryCap);

}  // namespace hakohige::xlsx
