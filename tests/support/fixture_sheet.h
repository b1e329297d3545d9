#pragma once

// Workbooks of the loader's layout for the tests of Form1 and of its faces.

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/xlsx_fixture.h"

namespace hakohige::testing {

// A sheet of the loader's layout: title, unit 点, the names １組 and ２組 and the values of
// both series.
struct FixtureSheet {
  std::string name;
  std::string title;
  std::vector<double> series0;
  std::vector<double> series1;
};

std::string FixtureSheetXml(const FixtureSheet& sheet);

// A program folder holding データＢ.xlsx with the given sheets.
class FixtureFolder {
 public:
  explicit FixtureFolder(const std::vector<FixtureSheet>& sheets);
  std::filesystem::path workbook() const { return dir_.path() / u8"データＢ.xlsx"; }

 private:
  TempDir dir_;
};

// Puts a workbook of these sheets where one stands, as a user saving it again would.
void ReplaceWorkbook(const std::filesystem::path& workbook,
                     const std::vector<FixtureSheet>& sheets);

}  // namespace hakohige::testing
