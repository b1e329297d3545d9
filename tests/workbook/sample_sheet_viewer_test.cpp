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

TEST(OpenSampleSheetTest, SelectsTheSampleSheetAndLeavesTheWorkbookOpen) {
  RecordingSpreadsheet spreadsheet({kFileName, {{"データ１", {}}, {"サンプル", {}}}});
  OpenSampleSheet(kWorkbookPath, spreadsheet.Factory());
  const std::vector<std::string> expected = {"create",
                                             "open データＢ.xlsx",
                                             "visible",
                                             "workbook データＢ.xlsx",
                                             "worksheet サンプル",
                                             "select",
                                             "release worksheet",
                                             "release workbook",
                                             "release application"};
  EXPECT_EQ(spreadsheet.log(), expected);
}

TEST(OpenSampleSheetTest, AWorkbookWithoutTheSampleSheetSelectsNothing) {
  RecordingSpreadsheet spreadsheet({kFileName, {{"データ１", {}}}});
  try {
    OpenSampleSheet(kWorkbookPath, spreadsheet.Factory());
    ADD_FAILURE() << "no failure";
  } catch (const WorkbookError& error) {
    EXPECT_EQ(error.kind(), WorkbookErrorKind::SheetMissing);
    EXPECT_EQ(std::string(error.what()),
              "「データＢ.xlsx」にシート「サンプル」がありません。このブックにあるシートは"
              "「データ１」です。シートの名前を確かめてください。");
  }
  const std::vector<std::string>& log = spreadsheet.log();
  EXPECT_EQ(std::count(log.begin(), log.end(), "select"), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "quit"), 0);
}

// The embedded engine hands the selected sheet to its viewer, and only once it is visible.
TEST(OpenSampleSheetTest, TheEngineHandsTheWorkbookToItsViewer) {
  testing::TempDir dir;
  WorkbookParts parts;
  parts.sheets = {{"サンプル", testing::SheetXml("")}, {"データ１", testing::SheetXml("")}};
  const std::filesystem::path path = testing::WriteWorkbook(dir.path() / u8"データＢ.xlsx", parts);
  std::vector<std::pair<std::filesystem::path, std::string>> shown;
  const ApplicationFactory factory = [&] {
    return CreateApplicationWithViewer(
        [&](const std::filesystem::path& workbook, const std::string& sheet) {
          shown.emplace_back(workbook, sheet);
        });
  };
  OpenSampleSheet(path, factory);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].first, path);
  EXPECT_EQ(shown[0].second, "サンプル");

  // Selected while not visible, a sheet is not shown.
  std::unique_ptr<Application> application = factory();
  application->OpenWorkbook(path);
  FindWorksheet(*application->WorkbookByName(kFileName), kFileName, "データ１")->Select();
  EXPECT_EQ(shown.size(), 1u);

  // A missing workbook is reported before anything is shown.
  try {
    OpenSampleSheet(dir.path() / u8"ない.xlsx", factory);
    ADD_FAILURE() << "no failure";
  } catch (const WorkbookError& error) {
    EXPECT_EQ(error.kind(), WorkbookErrorKind::WorkbookMissing);
  }
  EXPECT_EQ(shown.size(), 1u);
}

}  // namespace
}  // namespace hakohige
