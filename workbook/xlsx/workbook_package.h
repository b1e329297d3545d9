#pragma once

// An opened workbook as the engine holds it: its zip package, its layout of sheets, its shared
// strings and number styles, read as the cells ask for them.

#include <filesystem>
#include <memory>
#include <optional>

#include "workbook/xlsx/number_styles.h"
#include "workbook/xlsx/package_parts.h"
#include "workbook/xlsx/shared_strings.h"
#include "workbook/xlsx/zip_package.h"

namespace hakohige::xlsx {

// An opened workbook file: its package, its layout, and the shared strings and number
// styles, each read the first time a cell needs it.
class WorkbookPackage {
 public:
  // Throws XlsxFault. A file that is an OLE compound file is an encrypted workbook
  // (PasswordProtected) or a binary .xls (LegacyFormat); anything else that is not a
  // workbook package is WorkbookUnreadable.
  explicit WorkbookPackage(const PackageSource& source);
  explicit WorkbookPackage(const std::filesystem::path& path)
      : WorkbookPackage(PackageSource(path)) {}

  const ZipPackage& zip() const { return zip_; }
  const WorkbookLayout& layout() const { return layout_; }
  SharedStrings& sharedStrings() { return sharedStrings_; }
  const NumberStyles& numberStyles();

 private:
  ZipPackage zip_;
  WorkbookLayout layout_;
  SharedStrings sharedStrings_;
  std::optional<NumberStyles> numberStyles_;
};

}  // namespace hakohige::xlsx
