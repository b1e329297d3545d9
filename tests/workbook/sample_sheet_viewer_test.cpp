/*
 * Runs the sample-sheet check, the no-program error and the sheet listing against a recording
 * spreadsheet, which stands in for the spreadsheet application and logs the calls made on it as
 * text. A test gives the recorder one workbook with its sheets, passes its factory to the function
 * under test, then reads the log to see what was called and in which order. Failures are judged by
 * the kind of the error and, where the wording matters, by its whole message. The missing-workbook
 * case alone goes through the embedded engine and a folder on disk.
 */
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

// The workbook lies in a folder, while the expected log and messages carry the file name alone, so
// using the whole path in them would fail the comparison.
const std::filesystem::path kWorkbookPath = std::filesystem::path("program") / u8"データＢ.xlsx";
const std::string kFileName = "データＢ.xlsx";

TEST(CheckSampleSheetTest, FindsTheSampleSheetAndClosesTheWorkbook) {
  RecordingSpreadsheet spreadsheet({kFileName, {{"データ１", {}}, {"サンプル", {}}}});
  CheckSampleSheet(kWorkbookPath, spreadsheet.Factory());
  // The whole log is compared, so order counts: the close and the quit come while worksheet,
  // workbook and application are still held, and these are then released from the innermost
  // outwards.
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
    // Reached when nothing was thrown; without this line a check that accepted the workbook would
    // pass.
    ADD_FAILURE() << "no failure";
  } catch (const WorkbookError& error) {
    EXPECT_EQ(error.kind(), WorkbookErrorKind::SheetMissing);
    EXPECT_EQ(std::string(error.what()),
              "「データＢ.xlsx」にシート「サンプル」がありません。このブックにあるシートは"
              "「データ１」です。シートの名前を確かめてください。");
  }
  // Closed and quit all the same.
  const std::vector<std::string>& log = spreadsheet.log();
  EXPECT_EQ(std::count(log.begin(), log.end(), "quit"), 1);
}

// Without a program for the workbook the teacher is told where it is, and that its folder
// was opened where the face opened it.
TEST(NoProgramForWorkbookTest, SaysWhereTheWorkbookIs) {
  const std::filesystem::path path = std::filesystem::path(u8"/home/先生/授業") / u8"自分の.xlsx";
  const struct {
    const char* name;
    bool folderShown;
    std::string expected;
  } rows[] = {
      {"folder not shown", false,
       "「自分の.xlsx」を開くプログラムが見つかりませんでした。ブックはフォルダー「/home/先生/"
       "授業」"
       "にあります。.xlsx のファイルを開ける表計算ソフトを入れてから、もう一度押してください。"},
      {"folder shown", true,
       "「自分の.xlsx」を開くプログラムが見つかりませんでした。ブックのあるフォルダー「/home/先生/"
       "授業」を開きました。.xlsx のファイルを開ける表計算ソフトを入れてから、もう一度押してくだ"
       "さい。"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const WorkbookError error = NoProgramForWorkbook(path, row.folderShown);
    EXPECT_EQ(error.kind(), WorkbookErrorKind::ApplicationUnavailable);
    EXPECT_EQ(std::string(error.what()), row.expected);
  }
}

TEST(ListWorksheetsTest, ListsTheWorksheetsAndQuits) {
  RecordingSpreadsheet spreadsheet({kFileName, {{"データ１", {}}, {"サンプル", {}}}});
  // The stand-in lists its sheets by name.
  EXPECT_EQ(ListWorksheets(spreadsheet.Factory(), kWorkbookPath),
            (std::vector<std::string>{"サンプル", "データ１"}));
  const std::vector<std::string>& log = spreadsheet.log();
  EXPECT_EQ(std::count(log.begin(), log.end(), "quit"), 1);
  // The application has to be the last object let go, after anything obtained from it.
  EXPECT_EQ(log.back(), "release application");

  // With the embedded engine: a missing workbook is refused.
  testing::TempDir dir;
  try {
    ListWorksheets(CreateApplication, dir.path() / u8"ない.xlsx");
    ADD_FAILURE() << "no failure";
  } catch (const WorkbookError& error) {
    EXPECT_EQ(error.kind(), WorkbookErrorKind::WorkbookMissing);
  }
}

}  // namespace
}  // namespace hakohige
