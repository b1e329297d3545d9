#pragma once

// Writes workbook packages for the tools and the tests: the parts of a workbook as XML, zipped
// with fixed stamps so that the same parts give the same bytes.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "workbook/xml_escape.h"

namespace hakohige {

// One entry of a zip package: its name inside the package and its bytes.
struct PackageEntry {
  std::string name;
  std::string content;
};

// How the entries are written: deflated, as spreadsheet programs write them, or stored as
// they are (which some zip tools do).
enum class ZipMethod { Deflate, Store };

// Writes the entries in the order given through the zip writer (tools/zip_writer.h), with one
// fixed time stamp, so that the same entries always give the same bytes. Throws
// std::runtime_error when the file cannot be written, std::length_error where the package
// would need zip64 records.
void WriteZip(const std::filesystem::path& path, const std::vector<PackageEntry>& entries,
              ZipMethod method = ZipMethod::Deflate);

// The parts of a workbook that vary; the package around them (content types, relationships,
// the workbook part) is generated. A part left empty is left out of the package.
struct WorkbookParts {
  struct Sheet {
    std::string name;
    std::string xml;  // the whole worksheet part
  };
  std::vector<Sheet> sheets;  // the first one is the active one
  std::string sharedStrings;
  std::string styles;
  bool date1904 = false;
};

std::vector<PackageEntry> BuildPackage(const WorkbookParts& parts);

}  // namespace hakohige
