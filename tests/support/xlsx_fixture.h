#pragma once

// Small .xlsx files for tests, built from XML snippets so that each edge case reads as a
// short fixture:
//
//   TempDir dir;
//   WorkbookParts parts;
//   parts.sheets = {{"データ１", SheetXml("<row r=\"1\"><c r=\"A1\"><v>7</v></c></row>")}};
//   const std::filesystem::path file = WriteWorkbook(dir.path() / "book.xlsx", parts);
//
// Parts left empty in WorkbookParts are left out of the package; see tools/package_writer.h
// for what is generated around them. For packages of any other shape, build the entries
// with BuildPackage, change them, and write them with WriteZip.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "tools/package_writer.h"

namespace hakohige::xlsx {
class ZipPackage;
}  // namespace hakohige::xlsx

namespace hakohige::testing {

// A fresh directory under the system's temporary directory, removed with everything in it
// when the object goes.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// The SpreadsheetML main namespace (Transitional), for snippets that declare it themselves.
inline constexpr std::string_view kMainNamespace =
    "http://schemas.openxmlformats.org/spreadsheetml/2006/main";

// A whole worksheet part whose <sheetData> holds rows (the <row> elements).
std::string SheetXml(std::string_view rows);

// A whole shared-strings part holding items (the <si> elements).
std::string SharedStringsXml(std::string_view items);

// A whole styles part with the custom number formats numFmts (the <numFmt> elements) and
// the cell formats cellXfs (the <xf> elements; the first is style 0).
std::string StylesXml(std::string_view numFmts, std::string_view cellXfs);

// Builds the package of parts and writes it to path; returns path.
std::filesystem::path WriteWorkbook(const std::filesystem::path& path, const WorkbookParts& parts);

// Writes bytes to path as they are; returns path.
std::filesystem::path WriteBytes(const std::filesystem::path& path, std::string_view bytes);

// The bytes of the file at path.
std::string ReadBytes(const std::filesystem::path& path);

// The whole of a part of the package as the engine reads it, its checksum and size checked,
// or nothing when the package holds no such part. Throws XlsxFault as the engine's reading
// does (TooLarge for a part declared larger than the engine reads any).
std::optional<std::string> PartContent(const xlsx::ZipPackage& package, std::string_view partName);

}  // namespace hakohige::testing
