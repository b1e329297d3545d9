#pragma once

// The package's parts above the zip: relationship targets resolved to part names, and what the
// workbook part and its relationships say (the sheets, the date system, where the strings and
// styles are).

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "workbook/xlsx/zip_package.h"

namespace hakohige::xlsx {

// The part a relationship target names, from the part that holds the relationship: an
// absolute target from the package root, a relative one from the source part's folder, its
// dot segments removed as RFC 3986 removes them, so that a ".." at the root stays there.
// nullopt when the target names no part (the root, or a folder).
std::optional<std::string> ResolveTarget(std::string_view sourcePart, std::string_view target);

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
