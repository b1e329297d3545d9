#include "tests/support/fixture_sheet.h"

#include <algorithm>

#include "stats/number_form.h"

namespace hakohige::testing {

std::string FixtureSheetXml(const FixtureSheet& sheet) {
  auto text = [](const std::string& ref, const std::string& value) {
    return "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t>" + value + "</t></is></c>";
  };
  std::string rows = "<row r=\"1\">" + text("A1", sheet.title) + text("B1", "１組") +
                     text("C1", "２組") + "</row>";
  const size_t length = std::max(sheet.series0.size(), sheet.series1.size());
  for (size_t i = 0; i < std::max<size_t>(length, 1); ++i) {
    const std::string row = std::to_string(i + 2);
    rows += "<row r=\"" + row + "\">";
    if (i == 0) rows += text("A2", "点");
    if (i < sheet.series0.size()) {
      rows += "<c r=\"B" + row + "\"><v>" + ShortestNumber(sheet.series0[i]) + "</v></c>";
    }
    if (i < sheet.series1.size()) {
      rows += "<c r=\"C" + row + "\"><v>" + ShortestNumber(sheet.series1[i]) + "</v></c>";
    }
    rows += "</row>";
  }
  return SheetXml(rows);
}

FixtureFolder::FixtureFolder(const std::vector<FixtureSheet>& sheets) {
  WorkbookParts parts;
  for (const FixtureSheet& sheet : sheets)
    parts.sheets.push_back({sheet.name, FixtureSheetXml(sheet)});
  WriteWorkbook(workbook(), parts);
}

void ReplaceWorkbook(const std::filesystem::path& workbook,
                     const std::vector<FixtureSheet>& sheets) {
  FixtureFolder other(sheets);
  // Removed, then copied: on Windows, libstdc++ takes two files on one drive for the same file
  // (its stat has no inode numbers) and refuses to copy over the old one.
  std::filesystem::remove(workbook);
  std::filesystem::copy_file(other.workbook(), workbook);
}

}  // namespace hakohige::testing
