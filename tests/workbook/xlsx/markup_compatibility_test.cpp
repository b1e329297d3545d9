// Markup compatibility in every SpreadsheetML part the engine reads: alternate content takes
// its first choice of namespaces the engine understands or else its fallback, ignorable
// namespaces are passed over with their content, and an element or attribute of any other
// namespace, none among them, makes the workbook unreadable. A worksheet reads the same by
// the scanner as by the parser, which reads whatever the scanner leaves to it.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/workbook/xlsx/engine_test_util.h"
#include "workbook/xlsx/sheet_reader.h"
#include "workbook/xlsx/workbook_package.h"
#include "workbook/xlsx/xlsx_fault.h"

namespace hakohige {
namespace {

using testing::TempDir;

const std::string kSheet = "データ１";
// ReadColumn gives the reader this path of the part, whereas the tests that go through OpenSheet
// find the sheet by its name, kSheet.
const std::string kSheetPart = "xl/worksheets/sheet1.xml";
const std::string kMain(testing::kMainNamespace);
const std::string kCompatibility = "http://schemas.openxmlformats.org/markup-compatibility/2006";
// The declarations of a root: SpreadsheetML's as the default namespace, markup
// compatibility's, an ignorable namespace i and an unknown one, u.
const std::string kDeclarations = "xmlns=\"" + kMain + "\" xmlns:mc=\"" + kCompatibility +
                                  "\" xmlns:i=\"urn:i\" xmlns:u=\"urn:u\" mc:Ignorable=\"i\"";

std::string Alternatives(const std::string& inside) {
  return "<mc:AlternateContent>" + inside + "</mc:AlternateContent>";
}

// The value of Requires is a namespace prefix, not a URI, so it means something only under a root
// or element that declares it. With kDeclarations, "mc" names a namespace the engine understands
// and "u" one that it does not.
std::string Choice(const std::string& required, const std::string& inside) {
  return "<mc:Choice Requires=\"" + required + "\">" + inside + "</mc:Choice>";
}

std::string Fallback(const std::string& inside) {
  return "<mc:Fallback>" + inside + "</mc:Fallback>";
}

// Gives a whole row element with one number in column A, not a bare cell: Cell(2, 5) is row 2 with
// A2 holding 5. It can therefore stand directly in sheetData or in alternatives there, but not
// inside another row.
std::string Cell(int row, int value) {
  const std::string r = std::to_string(row);
  return "<row r=\"" + r + "\"><c r=\"A" + r + "\"><v>" + std::to_string(value) + "</v></c></row>";
}

// A1 to A3 of the worksheet, or nullopt when the workbook is damaged there.
using Column = std::optional<std::vector<CellValue>>;

// Opens the package anew on each call, so a reading by the scanner and one by the parser share no
// state. A fault at any point gives nullopt and drops the cells already read; its kind must be
// WorkbookUnreadable, or the test fails even though nullopt was expected.
Column ReadColumn(const std::filesystem::path& file, bool scan) {
  try {
    const auto package = std::make_shared<xlsx::WorkbookPackage>(file);
    xlsx::SheetReader sheet(package, kSheetPart, scan);
    std::vector<CellValue> cells;
    for (int row = 1; row <= 3; ++row) cells.push_back(sheet.Cell(row, 1));
    return cells;
  } catch (const xlsx::XlsxFault& fault) {
    EXPECT_EQ(fault.kind, WorkbookErrorKind::WorkbookUnreadable) << fault.detail;
    return std::nullopt;
  }
}

// A 0 stands for an empty cell, so Numbers({7, 8, 0}) means A1 is 7, A2 is 8 and A3 holds nothing.
// A cell that really holds zero cannot be expected through this helper.
std::vector<CellValue> Numbers(std::vector<double> numbers) {
  std::vector<CellValue> cells;
  for (const double number : numbers) {
    cells.push_back(number == 0 ? CellValue() : CellValue::Number(number));
  }
  return cells;
}

TEST(MarkupCompatibility, AWorksheetReadsTheSameByTheScannerAndByTheParser) {
  struct Row {
    const char* name;
    std::string part;
    Column expected;
  };
  const auto sheet = [](const std::string& content) {
    return "<worksheet " + kDeclarations + ">" + content + "</worksheet>";
  };
  const auto rows = [&](const std::string& inside) {
    return sheet("<sheetData>" + inside + "</sheetData>");
  };
  // The numbers are chosen so that a wrong choice shows in the result. In the first row the choice
  // requires u, which is declared but not understood, so A2 comes from the fallback as 2; taking
  // the choice would give 5. In the second, mc is understood, so A1 and A2 are 7 and 8, and a 9
  // would betray the fallback. Rows that expect nullopt are damaged workbooks.
  const std::vector<Row> table = {
      {"a choice the engine cannot take, and a fallback",
       rows(Cell(1, 1) + Alternatives(Choice("u", Cell(2, 5)) + Fallback(Cell(2, 2))) + Cell(3, 3)),
       Numbers({1, 2, 3})},
      {"a choice of an understood namespace",
       rows(Alternatives(Choice("mc", Cell(1, 7) + Cell(2, 8)) + Fallback(Cell(1, 9)))),
       Numbers({7, 8, 0})},
      {"alternatives choosing a cell's value",
       rows("<row r=\"1\"><c r=\"A1\">" +
            Alternatives(Choice("u", "<v>5</v>") + Fallback("<v>4</v>")) + "</c></row>"),
       Numbers({4, 0, 0})},
      {"an attribute of an ignorable namespace on a row, as Excel writes",
       rows("<row r=\"1\" i:dyDescent=\"0.25\"><c r=\"A1\"><v>1</v></c></row>"),
       Numbers({1, 0, 0})},
      {"an element of an ignorable namespace in a row",
       rows("<row r=\"1\"><i:x><c r=\"A1\"><v>9</v></c></i:x><c r=\"A1\"><v>1</v></c></row>"),
       Numbers({1, 0, 0})},
      {"an extension after the cells, of any namespace",
       sheet("<sheetData>" + Cell(1, 1) +
             "</sheetData><extLst><ext uri=\"{1}\" xmlns:e=\"urn:e\"><e:x/></ext></extLst>"),
       Numbers({1, 0, 0})},
      {"an element of another namespace among the rows", rows(Cell(1, 1) + "<u:row r=\"2\"/>"),
       std::nullopt},
      {"an attribute of another namespace on a cell",
       rows("<row r=\"1\"><c r=\"A1\" u:x=\"1\"><v>1</v></c></row>"), std::nullopt},
      {"a namespace that must be understood",
       "<worksheet " + kDeclarations + " mc:MustUnderstand=\"u\"><sheetData>" + Cell(1, 1) +
           "</sheetData></worksheet>",
       std::nullopt},
      {"a worksheet in no namespace",
       "<worksheet><sheetData>" + Cell(1, 1) + "</sheetData></worksheet>", std::nullopt},
      {"cells in no namespace under a prefixed root",
       "<x:worksheet xmlns:x=\"" + kMain + "\"><x:sheetData>" + Cell(1, 1) +
           "</x:sheetData></x:worksheet>",
       std::nullopt},
      {"a worksheet in another namespace",
       "<worksheet xmlns=\"urn:u\"><sheetData>" + Cell(1, 1) + "</sheetData></worksheet>",
       std::nullopt},
      {"a fallback before a choice", rows(Alternatives(Fallback(Cell(1, 1)) + Choice("mc", ""))),
       std::nullopt},
  };
  for (const Row& row : table) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    WorkbookParts parts;
    parts.sheets = {{kSheet, row.part}};
    const std::filesystem::path file = testing::WriteWorkbook(dir.path() / "b.xlsx", parts);
    const Column scanned = ReadColumn(file, true);
    // The first comparison catches the two ways of reading drifting apart, the second catches both
    // agreeing on a wrong result.
    EXPECT_EQ(scanned, ReadColumn(file, false));
    EXPECT_EQ(scanned, row.expected);
  }
}

// What A1, holding 2 in style 1, reads as with the styles part given.
std::optional<CellValue> A1InStyle(const std::string& styles) {
  TempDir dir;
  WorkbookParts parts;
  // The style index counts from zero, so s="1" picks the second xf in the cellXfs of the styles
  // part given. A part passed in here needs at least two of them for the cell to have a format.
  parts.sheets = {
      {kSheet, testing::SheetXml("<row r=\"1\"><c r=\"A1\" s=\"1\"><v>2</v></c></row>")}};
  parts.styles = styles;
  // Opening and reading share one try block, so a damaged styles part counts as damage whether it
  // is noticed when the workbook opens or when the cell is read.
  try {
    testing::OpenSheet sheet(testing::WriteWorkbook(dir.path() / "b.xlsx", parts), kSheet);
    return sheet.Cell(1, 1);
  } catch (const WorkbookError& error) {
    EXPECT_EQ(error.kind(), WorkbookErrorKind::WorkbookUnreadable);
    return std::nullopt;
  }
}

// The cell holds 2 throughout; the kind of value it reads as tells which number format was in
// force. The code yyyy/m/d makes it Date(2) and 0.00 makes it Number(2).
TEST(MarkupCompatibility, TheStylesPartShowsNumbersByWhatItsAlternativesChoose) {
  const auto formats = [](const std::string& code) {
    return "<numFmts><numFmt numFmtId=\"164\" formatCode=\"" + code + "\"/></numFmts>";
  };
  // The second xf refers to the format by the id that formats() defines, so the result depends on
  // which numFmts element the alternatives let through.
  const std::string cellFormats = "<cellXfs><xf numFmtId=\"0\"/><xf numFmtId=\"164\"/></cellXfs>";
  const auto styles = [&](const std::string& content) {
    return "<styleSheet " + kDeclarations + ">" + content + "</styleSheet>";
  };
  struct Row {
    const char* name;
    std::string part;
    std::optional<CellValue> expected;
  };
  // In the third row an ignorable i:xf stands between the two real formats. Were it counted, index
  // 1 would land on it, with numFmtId 0, and A1 would be a plain number; passed over, index 1 is
  // the xf with the date format.
  const std::vector<Row> rows = {
      {"a choice the engine cannot take, and a fallback",
       styles(Alternatives(Choice("u", formats("yyyy/m/d")) + Fallback(formats("0.00"))) +
              cellFormats),
       CellValue::Number(2)},
      {"a choice of an understood namespace",
       styles(Alternatives(Choice("mc", formats("yyyy/m/d")) + Fallback(formats("0.00"))) +
              cellFormats),
       CellValue::Date(2)},
      {"attributes and elements of an ignorable namespace, and an extension",
       styles(formats("yyyy/m/d") +
              "<cellXfs i:x=\"1\"><xf numFmtId=\"0\"/><i:xf numFmtId=\"0\"/><xf numFmtId=\"164\"/>"
              "</cellXfs><extLst><ext uri=\"{1}\" xmlns:e=\"urn:e\"><e:x/></ext></extLst>"),
       CellValue::Date(2)},
      {"an element of another namespace", styles(formats("yyyy/m/d") + "<u:fonts/>" + cellFormats),
       std::nullopt},
      {"styles in no namespace",
       "<styleSheet>" + formats("yyyy/m/d") + cellFormats + "</styleSheet>", std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(A1InStyle(row.part), row.expected);
  }
}

TEST(MarkupCompatibility, TheWorkbookPartListsTheSheetsItsAlternativesChoose) {
  const std::string sheets =
      "<sheets><sheet name=\"" + kSheet + "\" sheetId=\"1\" r:id=\"rId1\"/></sheets>";
  struct Row {
    const char* name;
    std::string from, to;  // an edit of the workbook part as written
    std::optional<WorkbookErrorKind> failure;
  };
  // In the fallback row the choice holds an empty sheets element, so an engine that took it would
  // not find the sheet and the reading would fail. Success shows that the list came from the
  // fallback.
  const std::vector<Row> rows = {
      {"the path a choice of another namespace names, as Excel writes it", "<sheets>",
       "<mc:AlternateContent xmlns:mc=\"" + kCompatibility +
           "\"><mc:Choice xmlns:x15ac=\"urn:x15ac\" Requires=\"x15ac\"><x15ac:absPath "
           "url=\"C:\\\"/></mc:Choice></mc:AlternateContent><sheets>",
       std::nullopt},
      {"the sheets in a fallback", "<sheets>",
       "<mc:AlternateContent xmlns:mc=\"" + kCompatibility +
           "\" xmlns:u=\"urn:u\"><mc:Choice Requires=\"u\"><sheets/></mc:Choice><mc:Fallback>"
           "<sheets>",
       std::nullopt},
      {"an element of another namespace", "<sheets>", "<u:x xmlns:u=\"urn:u\"/><sheets>",
       WorkbookErrorKind::WorkbookUnreadable},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    WorkbookParts parts;
    parts.sheets = {{kSheet, testing::SheetXml(Cell(1, 1))}};
    std::vector<PackageEntry> entries = BuildPackage(parts);
    for (PackageEntry& entry : entries) {
      if (entry.name != "xl/workbook.xml") continue;
      // The edit relies on the workbook part containing the searched tag exactly as written: if
      // find gave npos, replace would throw std::out_of_range and the test would fail instead of
      // running on an unedited part.
      entry.content.replace(entry.content.find(row.from), row.from.size(), row.to);
      // The replacement for this row opens the alternate content and its fallback before the
      // sheets, so both must be closed after them to keep the part well-formed. The first row
      // closes its alternate content within the replacement and needs nothing here.
      if (row.to.find("<mc:Fallback>") != std::string::npos) {
        const std::string end = "</sheets>";
        entry.content.replace(entry.content.find(end), end.size(),
                              end + "</mc:Fallback></mc:AlternateContent>");
      }
    }
    TempDir dir;
    const std::filesystem::path file = dir.path() / "b.xlsx";
    WriteZip(file, entries);
    // The second reading serves the failure message alone, giving the kind a readable name.
    EXPECT_EQ(testing::ReadingFailure(file, kSheet), row.failure)
        << testing::KindLabel(testing::ReadingFailure(file, kSheet));
  }
}

}  // namespace
}  // namespace hakohige
