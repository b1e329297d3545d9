// The loader on real .xlsx files through the embedded engine: the cell kinds that reach a
// series as a spreadsheet program writes them.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/xlsx_fixture.h"
#include "workbook/cell_name.h"
#include "workbook/sheet_loader.h"
#include "workbook/xlsx/embedded_application.h"

namespace hakohige {
namespace {

using testing::SharedStringsXml;
using testing::SheetXml;
using testing::StylesXml;
using testing::TempDir;
using testing::WriteWorkbook;

// Shared strings 0 to 3 are the header cells; the series' texts follow from 4.
const std::string kStrings = SharedStringsXml(
    "<si><t>記録</t></si><si><t>kg</t></si><si><t>Ａ組</t></si><si><t>Ｂ組</t></si>"
    "<si><t>12.5kg</t></si><si><t>abc</t></si><si><t>1,5</t></si><si><t>1.2.3</t></si>"
    "<si><t>2E3</t></si><si><t>-3</t></si><si><t>.5</t></si>"
    "<si><t xml:space=\"preserve\"> </t></si><si><r><t>４</t></r><r><t>５</t></r></si>");

// Row 2 holds both the unit and the first series cell, so that cell has to be passed in here and
// cannot be added as a row of its own. The numbers are indexes into kStrings: A1 takes 0, B1 takes
// 2, C1 takes 3 and A2 takes 1. An empty argument leaves B2 out.
std::string HeaderRows(const std::string& firstSeriesRow) {
  return "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>2</v></c>"
         "<c r=\"C1\" t=\"s\"><v>3</v></c></row>"
         "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>1</v></c>" +
         firstSeriesRow + "</row>";
}

// Column B from row 2: each cell given as the XML of its content (attributes and children).
std::string Series(const std::vector<std::string>& cells) {
  std::string rows;
  for (size_t i = 0; i < cells.size(); ++i) {
    const std::string ref = "B" + std::to_string(i + 2);
    // Each entry carries on the opening tag after the reference, so it starts with its attributes,
    // if it has some, and the bracket that closes the tag.
    const std::string cell = "<c r=\"" + ref + "\"" + cells[i] + "</c>";
    // The first cell goes out inside the header rows and the others in rows of their own; index 2,
    // for example, becomes B4 in row 4.
    rows +=
        i == 0 ? HeaderRows(cell) : "<row r=\"" + std::to_string(i + 2) + "\">" + cell + "</row>";
  }
  // Without cells the loop adds nothing, and the header rows still have to be there.
  return cells.empty() ? HeaderRows("") : rows;
}

std::filesystem::path Workbook(const TempDir& dir, const std::string& rows) {
  WorkbookParts parts;
  // The workbook has this one sheet, so asking for another name gives the missing-sheet failure.
  parts.sheets = {{"データ１", SheetXml(rows)}};
  parts.sharedStrings = kStrings;
  // Styles 1 a date, 2 the built-in currency, 3 a currency of its own code.
  parts.styles = StylesXml(
      "<numFmt numFmtId=\"164\" formatCode=\"[$¥-411]#,##0.00\"/>",
      "<xf numFmtId=\"0\"/><xf numFmtId=\"14\" applyNumberFormat=\"1\"/>"
      "<xf numFmtId=\"7\" applyNumberFormat=\"1\"/><xf numFmtId=\"164\" applyNumberFormat=\"1\"/>");
  return WriteWorkbook(dir.path() / u8"データＢ.xlsx", parts);
}

// Series is the XML builder here, so the reader of positions 1 to count has a name of its own.
std::vector<double> SeriesValues(const SeriesTable& table, int k) {
  return std::vector<double>(table.value[k].begin() + 1,
                             table.value[k].begin() + 1 + table.count[k]);
}

TEST(LoadSheetWorkbookTest, CellKindsAsSpreadsheetsWriteThem) {
  std::vector<std::string> fifty;
  std::vector<double> oneToFifty;
  // Five values more than a series takes; the expected list stops at 50.
  for (int v = 1; v <= 55; ++v) {
    fifty.push_back("><v>" + std::to_string(v) + "</v>");
    if (v <= 50) oneToFifty.push_back(v);
  }
  struct Row {
    const char* name;
    std::vector<std::string> cells;
    std::vector<double> values;
  };
  // For a formula the stored result is read. Shared string 12 consists of two runs of full-width
  // digits that join to 45, and the blank within the inline "3 4" is passed over, giving 34.
  // Currency amounts are rounded to four decimals, so 1.23456 gives 1.2346 and -0.00004 gives 0.
  // Both dates give their year, whether stored as the serial number 45306 or as an ISO date text.
  const Row rows[] = {
      {"B2 empty", {}, {}},
      {"50 values and more below", fifty, oneToFifty},
      {"a formula adding 0.1 and 0.2",
       {"><f>0.1+0.2</f><v>0.30000000000000004</v>", "><v>1E-3</v>", "><v>72.0</v>"},
       {0.3, 0.001, 72}},
      {"a formula giving the empty text ends the series",
       {"><v>1</v>", " t=\"str\"><f>\"\"</f><v></v>", "><v>3</v>"},
       {1}},
      {"texts by their leading number",
       {" t=\"s\"><v>4</v>", " t=\"s\"><v>5</v>", " t=\"s\"><v>6</v>", " t=\"s\"><v>7</v>",
        " t=\"s\"><v>8</v>", " t=\"s\"><v>9</v>", " t=\"s\"><v>10</v>", " t=\"s\"><v>11</v>",
        " t=\"s\"><v>12</v>", " t=\"inlineStr\"><is><t>3 4</t></is>"},
       {12.5, 0, 1, 1.2, 2000, -3, 0.5, 0, 45, 34}},
      {"currency amounts, by their text of four decimals at most",
       {" s=\"3\"><v>1.23456</v>", " s=\"2\"><v>150</v>", " s=\"3\"><v>-0.00004</v>",
        " s=\"3\"><v>12345.6789</v>"},
       {1.2346, 150, 0, 12345.6789}},
      {"truth value and date",
       {" t=\"b\"><v>1</v>", " s=\"1\"><v>45306</v>", " t=\"d\"><v>2024-01-15T09:05:00</v>"},
       {0, 2024, 2024}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    const std::filesystem::path path = Workbook(dir, Series(row.cells));
    // Taken before the load and compared after it: LoadSheet closes the workbook saving when it
    // succeeds, and the file must still be the same byte for byte.
    const std::string bytes = testing::ReadBytes(path);
    SeriesTable table;
    LoadSheet(path, "データ１", table, CreateApplication);
    EXPECT_EQ(CellText(table.title), "記録");
    EXPECT_EQ(CellText(table.unit), "kg");
    EXPECT_EQ(CellText(table.seriesName[0]), "Ａ組");
    EXPECT_EQ(CellText(table.seriesName[1]), "Ｂ組");
    EXPECT_EQ(SeriesValues(table, 0), row.values);
    // No cell stands below C1, so series 1 ends at once.
    EXPECT_EQ(table.count[1], 0);
    EXPECT_EQ(testing::ReadBytes(path), bytes);
  }
}

TEST(LoadSheetWorkbookTest, AFormulaWithoutItsResultInACellTheLoadReadsRefusesTheLoad) {
  // A formula element with no value element after it, which is how a file looks when the result
  // was not stored.
  const std::string formula = "><f>SUM(D1:D3)</f>";
  const std::string textFormula = " t=\"str\"><f>D1&amp;D2</f>";
  // The header cells, two values in each series, and what the row replaces.
  std::map<std::string, std::string> full = {
      {"A1", " t=\"s\"><v>0</v>"}, {"B1", " t=\"s\"><v>2</v>"}, {"C1", " t=\"s\"><v>3</v>"},
      {"A2", " t=\"s\"><v>1</v>"}, {"B2", "><v>1</v>"},         {"C2", "><v>4</v>"},
      {"B3", "><v>2</v>"},         {"C3", "><v>5</v>"}};
  struct Row {
    const char* cell;
    std::string content;
    bool refused;
  };
  // With two values in each series, B4 is the cell that would end series 0. The load has to read
  // it to learn that, so a missing result counts there too, although no value was expected in it.
  const Row rows[] = {
      {"A1", textFormula, true},                         // the title
      {"A2", textFormula, true},                         // the unit
      {"B1", textFormula, true},                         // a series name
      {"C1", formula, true},     {"B2", formula, true},  // a series value, the first
      {"C3", formula, true},                             // the last of the other series
      {"B4", formula, true},                             // where series 0 would end
      {"B5", formula, false},  // below the end, which the load only looks at
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.cell);
    std::map<std::string, std::string> cells = full;
    // Replaces a cell of the full sheet or, for B4 and B5, adds one.
    cells[row.cell] = row.content;
    // Grouping by number puts the rows in ascending order. Within a row the cells arrive sorted by
    // name, which gives A, B, C; this works for one-letter columns, while AA would sort before B.
    std::map<int, std::string> byRow;
    for (const auto& [ref, content] : cells) {
      int r = 0, c = 0;
      ParseCellName(ref, r, c);
      byRow[r] += "<c r=\"" + ref + "\"" + content + "</c>";
    }
    std::string rowsXml;
    for (const auto& [r, xml] : byRow) {
      rowsXml += "<row r=\"" + std::to_string(r) + "\">" + xml + "</row>";
    }
    TempDir dir;
    const std::filesystem::path path = Workbook(dir, rowsXml);
    SeriesTable table;
    // A title no sheet here contains, so a refused load that had already stored the first cell it
    // read would not compare equal.
    table.title = CellValue::Text("前の読み込み");
    const SeriesTable before = table;
    try {
      LoadSheet(path, "データ１", table, CreateApplication);
      EXPECT_FALSE(row.refused) << "the load did not fail";
      // B5 lies below the empty B4, so its formula neither adds a value nor fails the load.
      EXPECT_EQ(SeriesValues(table, 0), (std::vector<double>{1, 2}));
    } catch (const WorkbookError& error) {
      EXPECT_TRUE(row.refused) << error.what();
      EXPECT_EQ(error.kind(), WorkbookErrorKind::CellInvalid);
      EXPECT_EQ(error.what(),
                "シート「データ１」のセル " + std::string(row.cell) +
                    " の数式は、計算した結果がブックに保存されていないため読み込め"
                    "ませんでした。表計算ソフトでブックを開いて保存し直してください。");
      EXPECT_EQ(table, before);
    }
  }
}

// A sheet looked for that differs from one of the workbook's only in full-width and
// half-width forms is named with the characters that differ.
TEST(LoadSheetWorkbookTest, AMissingSheetSaysWhichCharactersDifferInWidth) {
  struct Row {
    std::vector<std::string> sheets;
    std::string wanted;
    std::string ending;  // what the message ends with
  };
  // The characters are quoted as they stand in the workbook's sheet name, and the name to change
  // to is the one looked for. Of two sheets, the one that matches apart from width is named. An
  // additional character, or hiragana in place of katakana, is no difference of width, so those
  // rows get the general ending.
  const Row rows[] = {
      {{"サンプル", "データ1"},
       "データ１",
       "このブックのシート「データ1」は、「1」が半角の文字です。シートの名前を「データ１」に"
       "してください。"},
      {{"Ｄata１"},
       "Data1",
       "このブックのシート「Ｄata１」は、「Ｄ」「１」が全角の文字です。シートの名前を「Data1」"
       "にしてください。"},
      {{"データ1", "データ2"},
       "データ２",
       "このブックのシート「データ2」は、「2」が半角の文字です。シートの名前を「データ２」に"
       "してください。"},
      // Other differences, as ever, name the sheets there are.
      {{"データ１０"}, "データ１", "です。シートの名前を確かめてください。"},
      {{"でーた１"}, "データ１", "です。シートの名前を確かめてください。"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.wanted);
    // The message depends on the names alone, so it is built directly and no workbook is written.
    const std::string message = SheetMissingError("データＢ.xlsx", row.wanted, row.sheets).what();
    EXPECT_TRUE(message.ends_with(row.ending)) << message;
  }
}

TEST(LoadSheetWorkbookTest, FailuresNameTheProblemAndChangeNothing) {
  struct Row {
    const char* name;
    std::string rows;
    std::string sheetName;
    // Deletes the workbook before the load, so the sheet is fine and the file is what is missing.
    bool removeFile;
    WorkbookErrorKind kind;
    std::string message;  // checked where not empty
  };
  // The limit of single precision applies to the magnitude, so -3.5E+39 is refused like a large
  // positive number.
  const Row rows[] = {
      {"error value", Series({"><v>1</v>", " t=\"e\"><f>1/0</f><v>#DIV/0!</v>"}), "データ１", false,
       WorkbookErrorKind::CellInvalid,
       "シート「データ１」のセル B3 はエラー値 #DIV/0! です。数値を入れてください。"},
      {"number beyond single precision", Series({"><v>-3.5E+39</v>"}), "データ１", false,
       WorkbookErrorKind::CellInvalid, ""},
      {"missing sheet", Series({"><v>1</v>"}), "データ２", false, WorkbookErrorKind::SheetMissing,
       "「データＢ."
       "xlsx」にシート「データ２」がありません。このブックにあるシートは「データ１」です。"
       "シートの名前を確かめてください。"},
      {"missing workbook", Series({"><v>1</v>"}), "データ１", true,
       WorkbookErrorKind::WorkbookMissing, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    const std::filesystem::path path = Workbook(dir, row.rows);
    // Read before the file may be removed, since there is nothing to read afterwards.
    const std::string bytes = testing::ReadBytes(path);
    if (row.removeFile) std::filesystem::remove(path);
    SeriesTable table;
    // Title and counts are filled in so that a load that cleared or partly wrote the table before
    // failing would not compare equal.
    table.title = CellValue::Text("前の読み込み");
    table.count = {3, 2};
    const SeriesTable before = table;
    try {
      LoadSheet(path, row.sheetName, table, CreateApplication);
      ADD_FAILURE() << "the load did not fail";
    } catch (const WorkbookError& error) {
      EXPECT_EQ(error.kind(), row.kind);
      // Rows without an expected text still have to give some message.
      EXPECT_NE(std::string(error.what()), "");
      if (!row.message.empty()) {
        EXPECT_EQ(error.what(), row.message);
      }
    }
    EXPECT_EQ(table, before);
    if (row.removeFile) {
      // The folder looked in is named, so that a pupil sees where the program looked.
      try {
        // Loads once more to look into the message: the temporary folder is not known when the
        // rows are written, so its name cannot stand in them.
        LoadSheet(path, row.sheetName, table, CreateApplication);
      } catch (const WorkbookError& error) {
        // u8string gives the path as UTF-8 in char8_t units. A std::string cannot be made from
        // that directly, so the units are copied through the iterators below.
        const std::u8string folder = std::filesystem::absolute(dir.path()).u8string();
        EXPECT_NE(std::string(error.what())
                      .find("探した場所は「" + std::string(folder.begin(), folder.end()) + "」"),
                  std::string::npos)
            << error.what();
      }
    }
    // A failed load must leave the file as it was too; a removed one has no bytes to compare.
    if (!row.removeFile) {
      EXPECT_EQ(testing::ReadBytes(path), bytes);
    }
  }
}

}  // namespace
}  // namespace hakohige

namespace hakohige {
namespace {

// Workbooks held in memory are read by the path they are held under, as files are, and may
// come and go between openings; any other path is a file.
TEST(LoadSheetWorkbookTest, AWorkbookInMemoryLoadsByItsPath) {
  TempDir dir;
  // The header cells alone are enough here, since the title shows that the workbook was read.
  const std::filesystem::path file = Workbook(dir, HeaderRows(""));
  // An .xlsx file is a zip archive, so the bytes must arrive unchanged: binary mode keeps out
  // line-end translation, and istreambuf_iterator does not skip white space.
  std::ifstream in(file, std::ios::binary);
  auto bytes = std::make_shared<const std::vector<unsigned char>>(
      (std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto workbooks = std::make_shared<WorkbooksInMemory>();
  // The test writes no file at this path, so the load below has to take the bytes from memory.
  const std::filesystem::path held = std::filesystem::path(u8"/どこにもない") / u8"自分の.xlsx";
  (*workbooks)[held] = bytes;
  // The factory captures the shared pointer and not a copy of the map, so what is added to or
  // erased from workbooks counts at the next opening.
  const ApplicationFactory factory = [workbooks] { return CreateApplicationOver(workbooks); };

  SeriesTable table;
  LoadSheet(held, "データ１", table, factory);
  EXPECT_EQ(CellText(table.title), "記録");
  LoadSheet(file, "データ１", table, factory);  // a file, by its own path
  // Once erased, the path stands for a file like any other path, and the load reports that file as
  // missing.
  workbooks->erase(held);
  try {
    LoadSheet(held, "データ１", table, factory);
    ADD_FAILURE() << "no failure";
  } catch (const WorkbookError& error) {
    EXPECT_EQ(error.kind(), WorkbookErrorKind::WorkbookMissing);
  }
}

}  // namespace
}  // namespace hakohige
