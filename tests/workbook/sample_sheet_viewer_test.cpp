#include "workbook/sample_sheet_viewer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/xlsx_fixture.h"
#include "tests/workbook/recording_spreadsheet.h"
#include "workbook/xlsx/embedded_application.h"

namespace hakohige {
namespace {

using testing::RecordingSpreadsheet;

const std::filesystem::path kWorkbookPath = std::filesystem::path("program") / u8"データＢ.xlsx";
const std::string kFileName = "データＢ.xlsx";

TEST(CheckSampleSheetTest, FindsTheSampleSheetAndClosesTheWorkbook) {
  RecordingSpreadsheet spreadsheet({kFileName, {{"データ１", {}}, {"サンプル", {}}}});
  CheckSampleSheet(kWorkbookPath, spreadsheet.Factory());
  // Quit comes while all references are still held; they are then released from the inside out,
  // worksheet before workbook before application. The whole log is compared, so any further call,
  // such as reading a cell, fails the test.
  const std::vector<std::string> expected = {"create",
                                             "open データＢ.xlsx",
                                             "visible",
                                             "workbook データＢ.xlsx",
                                             "worksheet サンプル",
                                             "close without saving",
                                             "quit",
                                             "release worksheet",
                                             "release workbook",
                                             "release application"};
  EXPECT_EQ(spreadsheet.log(), expected);
}

TEST(CheckSampleSheetTest, AWorkbookWithoutTheSampleSheetIsNamedWithItsSheets) {
  RecordingSpreadsheet spreadsheet({kFileName, {{"データ１", {}}}});
  try {
    CheckSampleSheet(kWorkbookPath, spreadsheet.Factory());
    // Reached only if nothing was thrown; without it the test would pass silently.
    ADD_FAILURE() << "no failure";
  } catch (const WorkbookError& error) {
    EXPECT_EQ(error.kind(), WorkbookErrorKind::SheetMissing);
    EXPECT_EQ(std::string(error.what()),
              "「データＢ.xlsx」にシート「サンプル」がありません。このブックにあるシートは"
              "「データ１」です。シートの名前を確かめてください。");
  }
  // Closed and quit all the same.
  const std::vector<std::string>& log = spreadsheet.log();
  // The sheet lookup throws before the normal end is reached, so this shows that quitting also
  // happens on the way out of a failure, and just once.
  EXPECT_EQ(std::count(log.begin(), log.end(), "quit"), 1);
}

TEST(ListWorksheetsTest, ListsTheWorksheetsAndQuits) {
  RecordingSpreadsheet spreadsheet({kFileName, {{"データ１", {}}, {"サンプル", {}}}});
  // The stand-in lists its sheets by name.
  EXPECT_EQ(ListWorksheets(spreadsheet.Factory(), kWorkbookPath),
            (std::vector<std::string>{"サンプル", "データ１"}));
  const std::vector<std::string>& log = spreadsheet.log();
  EXPECT_EQ(std::count(log.begin(), log.end(), "quit"), 1);
  // The application is let go before the list is returned, and nothing is called after that.
  EXPECT_EQ(log.back(), "release application");

  // With the embedded engine: a missing workbook is refused.
  testing::TempDir dir;
  try {
    // The test never creates this file, so opening has to fail with the kind for a missing
    // workbook.
    ListWorksheets(CreateApplication, dir.path() / u8"ない.xlsx");
    ADD_FAILURE() << "no failure";
  } catch (const WorkbookError& error) {
    EXPECT_EQ(error.kind(), WorkbookErrorKind::WorkbookMissing);
  }
}

}  // namespace
}  // namespace hakohige
