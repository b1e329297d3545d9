/*
 * Tests LoadSheet against a scripted spreadsheet that answers cell reads from a map and logs the
 * calls made on it. Sheet and Numbers build the cells, the load goes through the factory the
 * spreadsheet hands out, and the tests compare the filled SeriesTable, the returned LoadNotes and
 * the log with what is expected. Position p of a series lies in sheet row p + 1, so its 50
 * positions cover rows 2 to 51. A load that succeeds overwrites the table up to the ending cell of
 * a series and keeps what lies above it; one that throws leaves the table as it was.
 */
#include "workbook/sheet_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/workbook/recording_spreadsheet.h"

namespace hakohige {
namespace {

using testing::RecordingSpreadsheet;
using testing::ScriptedWorkbook;
using Cells = std::map<std::pair<int, int>, CellValue>;

// The log and the messages are expected to show kFileName alone, without the folder. The u8 prefix
// makes the path from UTF-8, whatever the platform's narrow encoding is.
const std::filesystem::path kWorkbookPath = std::filesystem::path("program") / u8"データＢ.xlsx";
const std::string kFileName = "データＢ.xlsx";

// A sheet with its header cells filled and the given cells of column B (from B2) and C.
Cells Sheet(const std::vector<CellValue>& columnB, const std::vector<CellValue>& columnC = {}) {
  // Keys are {row, column}, counted from 1: A1 is the title, A2 the unit, B1 and C1 the names of
  // series 0 and 1.
  Cells cells = {{{1, 1}, CellValue::Text("身長")},
                 {{2, 1}, CellValue::Text("cm")},
                 {{1, 2}, CellValue::Text("１組")},
                 {{1, 3}, CellValue::Text("２組")}};
  // Index 0 goes to row 2, below the series name. An empty CellValue in the vector is stored like
  // the others, which is how the tests put a gap inside a column.
  for (size_t i = 0; i < columnB.size(); ++i) cells[{static_cast<int>(i) + 2, 2}] = columnB[i];
  for (size_t i = 0; i < columnC.size(); ++i) cells[{static_cast<int>(i) + 2, 3}] = columnC[i];
  return cells;
}

// Both ends are included, so Numbers(7, 7) gives one value, and a first above last gives none.
std::vector<CellValue> Numbers(int first, int last) {
  std::vector<CellValue> values;
  for (int v = first; v <= last; ++v) values.push_back(CellValue::Number(v));
  return values;
}

// Values are stored from position 1, so the copy starts one past begin(); a count of 0 gives an
// empty vector.
std::vector<double> Series(const SeriesTable& table, int k) {
  return std::vector<double>(table.value[k].begin() + 1,
                             table.value[k].begin() + 1 + table.count[k]);
}

TEST(LoadSheetTest, CallsInOrderAndReleasesLast) {
  RecordingSpreadsheet spreadsheet(
      {kFileName,
       {{"サンプル", Sheet({CellValue::Number(3), CellValue::Number(1)}, Numbers(7, 7))}}});
  SeriesTable table;
  LoadSheet(kWorkbookPath, "サンプル", table, spreadsheet.Factory());
  // Column B holds two numbers and column C one, so the passes end at the empty cells B4 and C3.
  // The header cells come before both, and series 0 is read down to its ending cell before series
  // 1 is begun.
  std::vector<std::string> expected = {"create",
                                       "open データＢ.xlsx",
                                       "visible",
                                       "workbook データＢ.xlsx",
                                       "worksheet サンプル",
                                       "cell 1 1",
                                       "cell 2 1",
                                       "cell 1 2",
                                       "cell 1 3",
                                       "cell 2 2",
                                       "cell 3 2",
                                       "cell 4 2",
                                       "cell 2 3",
                                       "cell 3 3"};
  // Then the look below each series' end, down to row 51, for values left there.
  for (int row = 5; row <= 51; ++row) expected.push_back("cell " + std::to_string(row) + " 2");
  // C3 was already read as the ending cell, so the look goes on from row 4 here.
  for (int row = 4; row <= 51; ++row) expected.push_back("cell " + std::to_string(row) + " 3");
  // The workbook is closed and the application quit while the references are still held. These are
  // then given up from the innermost outwards: the worksheet, its workbook, the application.
  for (const char* call :
       {"close saving", "quit", "release worksheet", "release workbook", "release application"}) {
    expected.push_back(call);
  }
  // The whole log is compared, so one added, dropped or reordered call fails the test; a change to
  // the loader's reading order has to be made here too.
  EXPECT_EQ(spreadsheet.log(), expected);
  EXPECT_EQ(CellText(table.title), "身長");
  EXPECT_EQ(CellText(table.unit), "cm");
  EXPECT_EQ(CellText(table.seriesName[0]), "１組");
  EXPECT_EQ(CellText(table.seriesName[1]), "２組");
  EXPECT_EQ(Series(table, 0), (std::vector<double>{3, 1}));
  EXPECT_EQ(Series(table, 1), (std::vector<double>{7}));
}

TEST(LoadSheetTest, SeriesPass) {
  std::vector<CellValue> fiftyFive = Numbers(1, 55);
  // The numbers fill B2 to B5, B6 is empty and 99 stands in B7, where the pass must not reach it.
  std::vector<CellValue> gap = Numbers(1, 4);
  gap.push_back(CellValue());
  gap.push_back(CellValue::Number(99));
  struct Row {
    const char* name;
    std::vector<CellValue> columnB;
    std::vector<double> values;
    CellValue ending;  // rawValue at count + 1
    // The row of the ending cell is count + 2: four values before the gap give row 6. A full
    // series stops at row 51 without an ending cell.
    int lastRowRead;
  };
  // A text counts by the number it starts with: "1,5" stops at the comma and gives 1, "1.2.3"
  // gives 1.2, "abc" and a single blank give 0. Date 45306 is 2024-01-15 and gives its year, 2024,
  // and true gives 0. The sum 0.1 + 0.2 is slightly above 0.3 as a double and compares equal after
  // the rounding to 15 digits.
  const Row rows[] = {
      {"B2 empty", {}, {}, CellValue(), 2},
      {"50 values and more below", fiftyFive,
       [] {
         // Built in a lambda because Numbers returns CellValues and this field holds doubles.
         std::vector<double> v;
         for (int i = 1; i <= 50; ++i) v.push_back(i);
         return v;
       }(),
       CellValue(), 51},
      {"a gap ends the series", gap, {1, 2, 3, 4}, CellValue(), 6},
      {"the empty text ends it",
       {CellValue::Number(1), CellValue::Number(2), CellValue::Text(""), CellValue::Number(4)},
       {1, 2},
       CellValue::Text(""),
       4},
      {"a single blank does not",
       {CellValue::Number(1), CellValue::Text(" "), CellValue::Number(3)},
       {1, 0, 3},
       CellValue(),
       5},
      {"texts by their leading number",
       {CellValue::Text("12.5kg"), CellValue::Text("abc"), CellValue::Text("1,5"),
        CellValue::Text("1.2.3"), CellValue::Text("2E3"), CellValue::Text("-3"),
        CellValue::Text(".5")},
       {12.5, 0, 1, 1.2, 2000, -3, 0.5},
       CellValue(),
       9},
      {"15 significant digits", {CellValue::Number(0.1 + 0.2)}, {0.3}, CellValue(), 3},
      {"truth value and date",
       {CellValue::Boolean(true), CellValue::Date(45306), CellValue::Date(45306.5)},
       {0, 2024, 2024},
       CellValue(),
       5},
      {"error values in the header cells are texts", {CellValue::Number(5)}, {5}, CellValue(), 3},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Column C is the same in every row, so the check on series 1 shows that the way series 0
    // ended has no effect on it.
    Cells cells = Sheet(row.columnB, Numbers(10, 12));
    // The row's name selects the error headers, so renaming that row changes what it tests. An
    // error in A1 or B1 is kept as text, while one in a series cell refuses the load.
    if (std::string(row.name).starts_with("error")) {
      cells[{1, 1}] = CellValue::Error("#N/A");
      cells[{1, 2}] = CellValue::Error("#REF!");
    }
    RecordingSpreadsheet spreadsheet({kFileName, {{"データ１", cells}}});
    // Made anew for each row, since a load leaves positions above the ending cell as they were and
    // the checks below expect them empty and 0.
    SeriesTable table;
    LoadSheet(kWorkbookPath, "データ１", table, spreadsheet.Factory());
    EXPECT_EQ(table.count[0], static_cast<int>(row.values.size()));
    EXPECT_EQ(Series(table, 0), row.values);
    // A series filled to the maximum has no ending cell to compare.
    if (table.count[0] < kMaxSeriesCount) {
      EXPECT_EQ(table.rawValue[0][table.count[0] + 1], row.ending);
    }
    for (int p = table.count[0] + 2; p < kSeriesPositions; ++p) {
      EXPECT_TRUE(table.rawValue[0][p].IsEmpty()) << p;
      EXPECT_EQ(table.value[0][p], 0) << p;
    }
    // The pass over series 0 ends at its last row, before series 1 is read; what is read
    // below it afterwards is looked at for the notes only.
    const std::vector<std::string>& log = spreadsheet.log();
    // The first read of C2 marks the end of the pass over column B. A search up to this point that
    // returns series1 itself means the call is not in the log before it.
    const auto series1 = std::find(log.begin(), log.end(), "cell 2 3");
    const std::string last = "cell " + std::to_string(row.lastRowRead) + " 2";
    EXPECT_NE(std::find(log.begin(), series1, last), series1);
    const std::string beyond = "cell " + std::to_string(row.lastRowRead + 1) + " 2";
    EXPECT_EQ(std::find(log.begin(), series1, beyond), series1);
    // Series 1 is read all the same.
    EXPECT_EQ(Series(table, 1), (std::vector<double>{10, 11, 12}));
    EXPECT_EQ(CellText(table.title), std::string(row.name).starts_with("error") ? "#N/A" : "身長");
  }
}

// What a load notes for the notice after it: texts read as 0, dates and truth values read as
// numbers, the first value below the empty cell that ended a series, the value after the
// 50th.
TEST(LoadSheetTest, NotesWhatItSetAside) {
  // These go to B2 to B7. "12点" begins with a number and reads as 12, so it appears in none of the
  // notes.
  std::vector<CellValue> withGap = {CellValue::Number(1),    CellValue::Text("欠席"),
                                    CellValue::Text("－"),   CellValue::Text(" "),
                                    CellValue::Text("12点"), CellValue()};
  withGap.push_back(CellValue());
  // B9 holds no number, so the note on values below the end passes over it and names B10.
  withGap.push_back(CellValue::Text("メモ"));
  withGap.push_back(CellValue::Text("７"));  // a number, in full-width digits
  // Index i lies in row i + 2: the replaced values are in C4 to C7, and 51, the first value past
  // the 50th, is in C52.
  std::vector<CellValue> fiftyFive = Numbers(1, 55);
  fiftyFive[2] = CellValue::Date(45306);
  fiftyFive[3] = CellValue::Boolean(true);
  fiftyFive[4] = CellValue::Text("１，２００");  // read as 1
  fiftyFive[5] = CellValue::Text("3,");          // no digit after the comma: as meant
  Cells cells = Sheet(withGap, fiftyFive);
  RecordingSpreadsheet spreadsheet({kFileName, {{"データ１", cells}}});
  SeriesTable table;
  const LoadNotes notes = LoadSheet(kWorkbookPath, "データ１", table, spreadsheet.Factory());
  EXPECT_EQ(notes.textsReadAsZero, (std::vector<NotedCell>{{3, 2, CellValue::Text("欠席")},
                                                           {4, 2, CellValue::Text("－")},
                                                           {5, 2, CellValue::Text(" ")}}));
  EXPECT_EQ(notes.datesAndTruthValues, (std::vector<NotedCell>{{4, 3, CellValue::Date(45306)},
                                                               {5, 3, CellValue::Boolean(true)}}));
  EXPECT_EQ(notes.textsCutAtComma, (std::vector<NotedCell>{{6, 3, CellValue::Text("１，２００")}}));
  // C6 is position 5. The reading stops at the full-width comma, so what was meant as 1200 becomes
  // 1, which is why the cell is noted.
  EXPECT_EQ(table.value[1][5], 1);
  EXPECT_EQ(notes.valuesBelowTheEnd, (std::vector<NotedCell>{{10, 2, CellValue::Text("７")}}));
  // Of the values 51 to 55 the first is noted and the rest are not.
  EXPECT_EQ(notes.valuesPastTheLast, (std::vector<NotedCell>{{52, 3, CellValue::Number(51)}}));
  EXPECT_TRUE(notes.emptySeries.empty());
  // The notes change nothing of what is read.
  EXPECT_EQ(table.count[0], 5);
  EXPECT_EQ(table.count[1], 50);

  // A series of no values, with a value further down.
  RecordingSpreadsheet empty(
      {kFileName, {{"データ１", Sheet(Numbers(1, 3), {CellValue(), CellValue::Number(9)})}}});
  // The table is reused, but the notes are those of this load alone. C2 is named as the empty cell
  // the series began with, and the 9 in C3 is noted as well.
  const LoadNotes none = LoadSheet(kWorkbookPath, "データ１", table, empty.Factory());
  EXPECT_EQ(none.emptySeries, (std::vector<NotedCell>{{2, 3, CellValue()}}));
  EXPECT_EQ(none.valuesBelowTheEnd, (std::vector<NotedCell>{{3, 3, CellValue::Number(9)}}));

  // Exactly 50 values with nothing in B52 give no note, and neither does a series that ends early
  // with empty cells below it.
  RecordingSpreadsheet plain({kFileName, {{"データ１", Sheet(Numbers(1, 50), Numbers(1, 3))}}});
  EXPECT_TRUE(LoadSheet(kWorkbookPath, "データ１", table, plain.Factory()).empty());
}

TEST(LoadSheetTest, ShorterLoadKeepsStalePositionsAndRepeatsExactly) {
  RecordingSpreadsheet spreadsheet(
      {kFileName,
       {{"データ１", Sheet(Numbers(1, 5), Numbers(20, 26))}, {"データ２", Sheet(Numbers(7, 8))}}});
  SeriesTable table;
  LoadSheet(kWorkbookPath, "データ１", table, spreadsheet.Factory());
  const SeriesTable first = table;
  LoadSheet(kWorkbookPath, "データ１", table, spreadsheet.Factory());
  // Loading the same sheet again must give an equal table, raw values included.
  EXPECT_EQ(table, first);

  LoadSheet(kWorkbookPath, "データ２", table, spreadsheet.Factory());
  EXPECT_EQ(table.count[0], 2);
  EXPECT_EQ(table.count[1], 0);
  EXPECT_EQ(Series(table, 0), (std::vector<double>{7, 8}));
  // Above the new counts the earlier numbers stay; the ending cells were written.
  for (int p = 3; p <= 5; ++p) EXPECT_EQ(table.value[0][p], p);
  // The ending cell's raw value is written at count + 1, here position 3, while value[0][3] still
  // holds the earlier 3. From position 4 on both arrays are left over from the first sheet, so a
  // reader of the table has to go by count.
  EXPECT_TRUE(table.rawValue[0][3].IsEmpty());
  EXPECT_EQ(table.rawValue[0][4], CellValue::Number(4));
  // Position 1 held 20 and position 7 held 26. Series 1 ends at its first cell this time, so no
  // value is written over them.
  for (int p = 1; p <= 7; ++p) EXPECT_EQ(table.value[1][p], 19 + p);
  EXPECT_TRUE(table.rawValue[1][1].IsEmpty());
  EXPECT_EQ(table.rawValue[1][2], CellValue::Number(21));
}

TEST(LoadSheetTest, FailureChangesNothingAndClosesEverything) {
  Cells errorCell = Sheet({CellValue::Number(1), CellValue::Error("#DIV/0!")});
  // 1e39 fits a double but is above the largest float, about 3.4E+38. It stands in C2, so series 0
  // has been read through before the load fails, and a table filled while reading would show it.
  Cells hugeNumber = Sheet(Numbers(1, 3), {CellValue::Number(1e39)});
  // 1E400 is beyond even a double, whose largest value is about 1.8E+308.
  Cells hugeText = Sheet({CellValue::Text("1E400")});
  Cells formulaUnit = Sheet(Numbers(1, 3));
  formulaUnit[{2, 1}] = CellValue::FormulaWithoutValue();
  struct Row {
    const char* name;
    ScriptedWorkbook workbook;
    std::string sheetName;
    WorkbookErrorKind kind;
    std::string message;               // checked where not empty
    std::vector<std::string> closing;  // the log from the failing call on
  };
  // What has to be undone depends on how far the load came: without a workbook there is nothing to
  // close, and without the sheet there is no worksheet to release. After a failure the workbook is
  // closed without saving, where a successful load closes it saving.
  const Row rows[] = {
      {"missing workbook",
       {kFileName, {}, WorkbookError(WorkbookErrorKind::WorkbookMissing, "missing")},
       "データ１",
       WorkbookErrorKind::WorkbookMissing,
       "",
       {"open データＢ.xlsx", "quit", "release application"}},
      {"missing sheet",
       {kFileName, {{"データ１", Sheet({})}, {"データ２", Sheet({})}}},
       "データ９",
       WorkbookErrorKind::SheetMissing,
       "「データＢ.xlsx」にシート「データ９」がありません。このブックにあるシートは「データ１」"
       "「データ２」です。シートの名前を確かめてください。",
       {"worksheet データ９", "worksheet names", "close without saving", "quit", "release workbook",
        "release application"}},
      {"error value in a series",
       {kFileName, {{"データ１", errorCell}}},
       "データ１",
       WorkbookErrorKind::CellInvalid,
       "シート「データ１」のセル B3 はエラー値 #DIV/0! です。数値を入れてください。",
       {"cell 3 2", "close without saving", "quit", "release worksheet", "release workbook",
        "release application"}},
      {"number beyond single precision",
       {kFileName, {{"データ１", hugeNumber}}},
       "データ１",
       WorkbookErrorKind::CellInvalid,
       "シート「データ１」のセル C2 の数値 1E+39 は大きすぎて扱えません。"
       "絶対値が 3.4E+38 より小さい数値を入れてください。",
       {"cell 2 3", "close without saving", "quit", "release worksheet", "release workbook",
        "release application"}},
      {"a formula without a value in the unit",
       {kFileName, {{"データ１", formulaUnit}}},
       "データ１",
       WorkbookErrorKind::CellInvalid,
       "シート「データ１」のセル A2 "
       "の数式は、計算した結果がブックに保存されていないため読み込めません"
       "でした。表計算ソフトでブックを開いて保存し直してください。",
       {"cell 2 1", "close without saving", "quit", "release worksheet", "release workbook",
        "release application"}},
      {"text beyond double precision",
       {kFileName, {{"データ１", hugeText}}},
       "データ１",
       WorkbookErrorKind::CellInvalid,
       "",
       {"cell 2 2", "close without saving", "quit", "release worksheet", "release workbook",
        "release application"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The earlier load gives the table contents that differ from the failing sheets, so a partial
    // write would be seen.
    RecordingSpreadsheet earlier({kFileName, {{"サンプル", Sheet(Numbers(1, 9), Numbers(3, 4))}}});
    SeriesTable table;
    LoadSheet(kWorkbookPath, "サンプル", table, earlier.Factory());
    const SeriesTable before = table;

    RecordingSpreadsheet spreadsheet(row.workbook);
    try {
      LoadSheet(kWorkbookPath, row.sheetName, table, spreadsheet.Factory());
      // ADD_FAILURE records the failure without throwing, so the catch below is not entered and
      // the checks after it still run.
      ADD_FAILURE() << "the load did not fail";
    } catch (const WorkbookError& error) {
      EXPECT_EQ(error.kind(), row.kind);
      if (!row.message.empty()) {
        EXPECT_EQ(error.what(), row.message);
      }
    }
    EXPECT_EQ(table, before);
    const std::vector<std::string>& log = spreadsheet.log();
    // Stepping back from end() below needs a log at least this long.
    ASSERT_GE(log.size(), row.closing.size());
    // Comparing the tail of the log also shows that no call follows the release of the application
    // and that no cell is read after the failing one.
    EXPECT_EQ(std::vector<std::string>(log.end() - row.closing.size(), log.end()), row.closing);
  }
}

}  // namespace
}  // namespace hakohige
