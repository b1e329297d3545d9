// The embedded engine on workbooks written by real spreadsheet programs (the corpus beside
// the project; its MANIFEST.md says what each file holds).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/workbook/xlsx/engine_test_util.h"
#include "workbook/cell_name.h"

namespace hakohige {
namespace {

using testing::OpenSheet;

// The root is compiled in through HAKOHIGE_CORPUS_DIR, so moving the corpus means building again
// with another value. Nothing here checks that the directory exists; the tests do that first.
std::filesystem::path Corpus() { return std::filesystem::path(HAKOHIGE_CORPUS_DIR); }

// This has to be a macro: GTEST_SKIP returns from the function it stands in, so inside a helper it
// would leave only the helper and the test would run on without its files. Put it first in a test,
// before anything opens a corpus file.
#define SKIP_WITHOUT_CORPUS()                               \
  if (!std::filesystem::exists(Corpus())) {                 \
    GTEST_SKIP() << "no corpus at " << HAKOHIGE_CORPUS_DIR; \
  }

// The files that are not workbooks the engine can read, and how it answers each.
const std::map<std::string, WorkbookErrorKind>& BrokenFiles() {
  // Keys must have the exact form that Relative returns, a path below the corpus root with forward
  // slashes, or the lookup misses and the file is expected to open. The map is a function-local
  // static, so find() and end() taken from separate calls belong to the same container and may be
  // compared.
  static const std::map<std::string, WorkbookErrorKind> files = {
      {"calamine/issue252.xlsx", WorkbookErrorKind::WorkbookUnreadable},
      {"poi/clusterfuzz-testcase-minimized-XLSX2CSVFuzzer-5542865479270400.xlsx",
       WorkbookErrorKind::WorkbookUnreadable},
      {"xlnt/4_not-package.xlsx", WorkbookErrorKind::WorkbookUnreadable},
      {"calamine/pass_protected.xlsx", WorkbookErrorKind::PasswordProtected},
      {"xlnt/6_encrypted_libre.xlsx", WorkbookErrorKind::PasswordProtected},
      {"calamine/any_sheets.xls", WorkbookErrorKind::LegacyFormat},
  };
  return files;
}

std::string Relative(const std::filesystem::path& file) {
  // The generic form uses forward slashes on every platform, which the keys of BrokenFiles rely
  // on. It comes back as char8_t, which does not convert to std::string, hence the copy unit by
  // unit that keeps the UTF-8 bytes as they are.
  const std::u8string name = file.lexically_relative(Corpus()).generic_u8string();
  return std::string(name.begin(), name.end());
}

// For each file the test keeps its bytes, runs it through the engine while noting the kind of any
// error, then compares that kind with BrokenFiles and the bytes with those on disk.
TEST(XlsxCorpus, EveryFileOpensOrGivesItsError) {
  SKIP_WITHOUT_CORPUS();
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(Corpus())) {
    // A prefix match takes .xlsx, .xlsm and .xls alike and passes over files such as the manifest.
    // It is case-sensitive, so a file ending in .XLSX would not be tried.
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || extension.rfind(".xl", 0) != 0) continue;
    const std::string name = Relative(entry.path());
    SCOPED_TRACE(name);
    ++files;
    // Read before the engine touches the file, as the reference for the comparison at the end of
    // the loop.
    const std::string before = testing::ReadBytes(entry.path());
    const auto broken = BrokenFiles().find(name);
    // Stays empty when the whole round of opening, reading and closing throws no WorkbookError.
    std::optional<WorkbookErrorKind> failure;
    try {
      std::unique_ptr<Application> application = CreateApplication();
      application->OpenWorkbook(entry.path());
      std::unique_ptr<Workbook> workbook =
          application->WorkbookByName(WorkbookFileName(entry.path()));
      // Every worksheet the workbook names reads as far as the loader reads, and further.
      int sheets = 0;
      // The same list is tried on every workbook, so most names may miss. A readable file needs at
      // least one of its worksheets named here; when adding a file to the corpus whose sheets have
      // other names, extend the list or the count below stays 0 and the test fails.
      for (const std::string& sheetName : std::vector<std::string>{
               "Sheet1", "Feuil1", "Visible", "Hidden", "1", "Sheet 1", "Tests", "Implied",
               "Features", "Prices", "iris", "Tabelle1", "for_testing", "smorgasbord", "µ",
               "whitespace", "日本語のみ", "Sheet Number 2"}) {
        std::unique_ptr<Worksheet> worksheet;
        try {
          worksheet = workbook->WorksheetByName(sheetName);
        } catch (const WorkbookError& error) {
          // A missing sheet is the one error expected here. Any other kind is fatal: ASSERT
          // returns from the whole test, so the files after this one are not tried.
          ASSERT_EQ(error.kind(), WorkbookErrorKind::SheetMissing) << error.what();
          continue;
        }
        ++sheets;
        // The values are dropped; what counts is that none of these 6000 reads, A1 to AD200,
        // throws. An error from Cell goes to the outer catch and is reported as the file's
        // failure.
        for (int row = 1; row <= 200; ++row) {
          for (int column = 1; column <= 30; ++column) worksheet->Cell(row, column);
        }
      }
      EXPECT_GT(sheets, 0) << "no worksheet of the names tried";
      workbook->Close(true);
      application->Quit();
    } catch (const WorkbookError& error) {
      failure = error.kind();
    }
    // The comparison is between an optional and a kind, so a file listed as broken also fails the
    // test if it opens without an error, since an empty optional equals no kind.
    if (broken != BrokenFiles().end()) {
      EXPECT_EQ(failure, broken->second) << "got " << testing::KindLabel(failure);
    } else {
      EXPECT_EQ(failure, std::nullopt) << "got " << testing::KindLabel(failure);
    }
    // Checked for broken files too, and after Close and Quit, so that a write made by either of
    // them would show.
    EXPECT_EQ(testing::ReadBytes(entry.path()), before) << "the file changed";
  }
  // A lower bound, so new files may be added freely, while an empty or half-copied corpus
  // directory does not pass unnoticed.
  EXPECT_GE(files, 49);
}

// One expectation: the file is relative to the corpus root, and the cell is a name that
// ParseCellName turns into row and column.
struct CorpusCell {
  const char* file;
  const char* sheet;
  const char* cell;  // "B2"
  CellValue expected;
};

TEST(XlsxCorpus, CellsReadAsTheManifestSays) {
  SKIP_WITHOUT_CORPUS();
  // Takes a C string, which ends at its first NUL. The row that expects a single NUL character
  // therefore calls CellValue::Text with a std::string of length 1 instead.
  const auto text = [](const char* value) { return CellValue::Text(value); };
  const auto error = [](const char* code) { return CellValue::Error(code); };
  // Dates are given as serials of the 1900 system whatever the workbook uses: A1 of date.xlsx and
  // of date_1904.xlsx both expect 44197.
  const std::vector<CorpusCell> cells = {
      {"calamine/errors.xlsx", "Feuil1", "A1", error("#DIV/0!")},
      {"calamine/errors.xlsx", "Feuil1", "A2", error("#NAME?")},
      {"calamine/errors.xlsx", "Feuil1", "A3", error("#VALUE!")},
      {"calamine/errors.xlsx", "Feuil1", "A4", error("#NULL!")},
      {"calamine/errors.xlsx", "Feuil1", "A5", error("#REF!")},
      {"calamine/errors.xlsx", "Feuil1", "A6", error("#NUM!")},
      {"calamine/errors.xlsx", "Feuil1", "A7", error("#N/A")},
      {"calamine/errors.xlsx", "Feuil1", "A20", CellValue()},
      {"calamine/has_x000D_.xlsx", "Sheet1", "A1", text("ABC\r\nDEF")},
      {"calamine/rph.xlsx", "Sheet1", "A1", text("課きく　毛こ")},
      {"xlnt/15_phonetics.xlsx", "1", "A1", text("秀")},
      {"poi/51519.xlsx", "Sheet1", "B2", text("豊田")},
      {"poi/51519.xlsx", "Sheet1", "C2", text("豊田車会社")},
      {"poi/51519.xlsx", "Sheet1", "A2", CellValue::Number(1)},
      {"sheetjs/phonetic_text.xlsx", "Sheet1", "A1", text("漢字")},
      {"sheetjs/phonetic_text.xlsx", "Sheet1", "A2", text("漢字withColor")},
      {"calamine/richtext-namespaced.xlsx", "Sheet1", "A1", text("inline string\nLine 2\nLine 3")},
      {"sheetjs/crlf.xlsx", "Sheet1", "B1", text("abc\ndef")},
      {"sheetjs/crlf.xlsx", "Sheet1", "B2", text("abc\r\ndef")},
      {"poi/SimpleStrict.xlsx", "Sheet Number 2", "A1", text("This is sheet 2")},
      {"poi/SimpleStrict.xlsx", "Sheet Number 2", "A4", CellValue::Date(32874)},
      {"poi/SimpleStrict.xlsx", "Sheet1", "C6", CellValue::Number(6)},
      {"exceldatareader/roo_1904_base.xlsx", "Prices", "A1", CellValue::Date(39979)},
      {"poi/59746_NoRowNums.xlsx", "Features", "A1", text("Checked")},
      {"poi/59746_NoRowNums.xlsx", "Features", "A2", CellValue::Boolean(true)},
      {"poi/59746_NoRowNums.xlsx", "Features", "C2", CellValue::Number(1)},
      {"poi/59746_NoRowNums.xlsx", "Features", "B3", text("Checked")},
      {"exceldatareader/Test_Issue_NoStyles_NoRAttribute.xlsx", "Sheet1", "C1", text("Age")},
      {"exceldatareader/Test_Issue_NoStyles_NoRAttribute.xlsx", "Sheet1", "A2", CellValue()},
      {"exceldatareader/Test_Issue_NoStyles_NoRAttribute.xlsx", "Sheet1", "E5",
       text("ROW NUMBER 5")},
      {"exceldatareader/Test_Issue_NoStyles_NoRAttribute.xlsx", "Sheet1", "A5", text("")},
      {"exceldatareader/Test_Issue_NoStyles_NoRAttribute.xlsx", "Sheet1", "E6", text("0")},
      {"calamine/issue446.xlsx", "Sheet1", "J5", CellValue::Number(10.199999999999999)},
      {"calamine/issue446.xlsx", "Sheet1", "O5", CellValue::Number(-1)},
      {"calamine/issue446.xlsx", "Sheet1", "E5", text("")},
      {"poi/GeneralFormatTests.xlsx", "Tests", "C11", CellValue::Number(1.2345678899999999)},
      {"poi/GeneralFormatTests.xlsx", "Tests", "C27", CellValue::Number(1.0000000000000001E-9)},
      {"poi/GeneralFormatTests.xlsx", "Tests", "C28", CellValue::Number(1E-10)},
      {"poi/GeneralFormatTests.xlsx", "Tests", "A2", text("1")},
      {"poi/57236.xlsx", "Sheet1", "A1", CellValue::Number(3.0000000000000002E-104)},
      {"poi/57236.xlsx", "Sheet1", "A3", CellValue::Number(4.9999999999999998E-106)},
      {"poi/57236.xlsx", "Sheet1", "A4", CellValue()},
      {"calamine/date.xlsx", "Sheet1", "A1", CellValue::Date(44197)},
      {"calamine/date.xlsx", "Sheet1", "A3", CellValue::Date(10.6320601851852)},
      {"calamine/date.xlsx", "Sheet1", "B1", CellValue::Number(15)},
      {"calamine/date_1904.xlsx", "Sheet1", "A1", CellValue::Date(44197)},
      {"calamine/temperature.xlsx", "Sheet1", "B3", CellValue::Number(72)},
      {"calamine/empty_s_attribute.xlsx", "Sheet1", "A1", text("Name")},
      // A formula (A2 + B2) written without its result.
      {"readxl/missing-v-node-xlsx.xlsx", "Sheet1", "C2", CellValue::FormulaWithoutValue()},
      {"readxl/currency-formats-xlsx.xlsx", "Tabelle1", "B2", CellValue::Currency(5000)},
      {"readxl/currency-formats-xlsx.xlsx", "Tabelle1", "C3", CellValue::Currency(100000000)},
      {"sheetjs/number_format.xlsm", "2011", "K16", CellValue::Currency(-123456789)},
      {"sheetjs/number_format.xlsm", "2011", "K23", CellValue::Currency(-123456789)},
      {"sheetjs/number_format.xlsm", "2011", "K10", CellValue::Number(-12345.67891)},
      {"readxl/whitespace-xlsx.xlsx", "whitespace", "A1", text(" <-space, space-> ")},
      {"readxl/iris-google-doc.xlsx", "iris", "A2", CellValue::Number(5.1)},
      {"sheetjs/LONumbers.xlsx", "Sheet1", "C38", text("")},
      {"sheetjs/write.xlsx", "Sheet1", "A2", CellValue::Boolean(true)},
      {"sheetjs/write.xlsx", "Sheet1", "C3", CellValue::Date(41689)},
      {"sheetjs/write.xlsx", "Sheet1", "D3", CellValue::Number(0.3)},
      {"sheetjs/fn.xlsx", "Sheet1", "C3", error("#VALUE!")},
      {"xlsxwriter/formula_results01.xlsx", "Sheet1", "A1", CellValue::Number(2)},
      {"xlsxwriter/formula_results01.xlsx", "Sheet1", "A2", text("Foo")},
      {"xlsxwriter/formula_results01.xlsx", "Sheet1", "A3", CellValue::Boolean(true)},
      {"xlsxwriter/formula_results01.xlsx", "Sheet1", "A4", CellValue::Boolean(false)},
      {"xlsxwriter/formula_results01.xlsx", "Sheet1", "A6", error("#N/A")},
      {"xlsxwriter/rich_string12.xlsx", "Sheet1", "A3", text("This is\nbold\nand this is\nitalic")},
      {"xlsxwriter/shared_strings01.xlsx", "Sheet1", "A1", CellValue::Text(std::string(1, '\0'))},
      {"xlsxwriter/shared_strings01.xlsx", "Sheet1", "A10", text("\t")},
      {"xlsxwriter/shared_strings01.xlsx", "Sheet1", "A11", text("\n")},
      {"xlsxwriter/shared_strings01.xlsx", "Sheet1", "A14", text("\r")},
      {"readxl/utf8-sheet-names.xlsx", "∂", "A1", text("x")},
      // Zipped again by hand after an edit: its local headers give the inflated sizes but no
      // checksums or compressed sizes, before data descriptors.
      {"poi/MalformedSSTCount.xlsx", "Sheet1", "B2", text("sadc")},
      {"poi/MalformedSSTCount.xlsx", "Sheet1", "A3", CellValue::Number(23)},
  };
  // Keeps each sheet open for the rest of the test, keyed by file and sheet as in
  // "calamine/errors.xlsx|Feuil1", so that rows sharing a sheet open it once.
  std::map<std::string, std::unique_ptr<OpenSheet>> open;
  for (const CorpusCell& cell : cells) {
    SCOPED_TRACE(std::string(cell.file) + " " + cell.sheet + "!" + cell.cell);
    int row = 0, column = 0;
    ParseCellName(cell.cell, row, column);
    try {
      std::unique_ptr<OpenSheet>& sheet = open[std::string(cell.file) + "|" + cell.sheet];
      // If opening throws, the entry stays null, so the next row for the same sheet tries again
      // and reports its own failure.
      if (!sheet) sheet = std::make_unique<OpenSheet>(Corpus() / cell.file, cell.sheet);
      const CellValue value = sheet->Cell(row, column);
      // Times of day are fractions that the table holds rounded, such as 10.6320601851852, so two
      // dates may differ by 1e-9 of a day, under a tenth of a millisecond. Everything else,
      // including a date read as another kind, goes to the exact comparison.
      if (cell.expected.kind() == CellValue::Kind::Date && value.kind() == CellValue::Kind::Date) {
        EXPECT_NEAR(value.number(), cell.expected.number(), 1e-9);
      } else {
        EXPECT_EQ(value, cell.expected);
      }
    } catch (const WorkbookError& error) {
      // Caught per row, so one unreadable file does not hide the results of the rows after it.
      ADD_FAILURE() << error.what();
    }
  }
}

// "YYYY-MM-DD" of a serial of the 1900 date system, counting its fictitious 1900-02-29.
std::string IsoDate(double serial) {
  // Drops the time of day: 39979.5 counts as day 39979.
  int days = static_cast<int>(std::floor(serial));
  // Must come before the conversion, which knows only real dates and would give 1900-02-28 for 60,
  // the same as for 59.
  if (days == 60) return "1900-02-29";
  if (days < 60) ++days;  // count from 1899-12-30 as the later serials do
  // Days from 1899-12-30 to a civil date, the other way round.
  const int z = days - 25569 + 719468;
  // Here z counts days from 0000-03-01, and an era is 400 years, or 146097 days. Integer division
  // truncates toward zero, so negative values are shifted first to round down: z = -1 gives era
  // -1. For serial 44197, z is 738096, era 5 and dayOfEra 7611.
  const int era = (z >= 0 ? z : z - 146096) / 146097;
  const int dayOfEra = z - era * 146097;
  // Takes out the leap days before dividing by 365. With 7611 this is (7611 - 5) / 365 = 20; on
  // the last day of an era, 146096, the last term keeps the result at 399 instead of 400.
  const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // Years start in March here, which puts the leap day at the very end, and five months from March
  // on always make 153 days. Day 306 of the year gives mp 10, which is January, and day 1.
  const int mp = (5 * dayOfYear + 2) / 153;
  const int day = dayOfYear - (153 * mp + 2) / 5 + 1;
  const int month = mp < 10 ? mp + 3 : mp - 9;
  // January and February close a year that began the March before, so they belong to the next
  // civil year: 20 + 5 * 400 + 1 = 2021, making serial 44197 "2021-01-01".
  const int year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
  return text;
}

// IsoDate knows only the 1900 system, so the 1904 workbook passes only if the engine has already
// converted its serials to that system.
TEST(XlsxCorpus, DateSerialsAgreeWithTheSpreadsheetsOwnText) {
  SKIP_WITHOUT_CORPUS();
  // Column B holds dates; column C the spreadsheet's TEXT(B, "YYYY-MM-DD") of them.
  for (const char* file : {"sheetjs/1900.xlsx", "sheetjs/1904.xlsx"}) {
    OpenSheet sheet(Corpus() / file, "Sheet1");
    for (int row = 1; row <= 5; ++row) {
      SCOPED_TRACE(std::string(file) + " row " + std::to_string(row));
      const CellValue date = sheet.Cell(row, 2);
      const CellValue shown = sheet.Cell(row, 3);
      // Fatal, because number() and text() below are meaningful only for these kinds.
      ASSERT_EQ(date.kind(), CellValue::Kind::Date);
      ASSERT_EQ(shown.kind(), CellValue::Kind::Text);
      EXPECT_EQ(IsoDate(date.number()), shown.text());
    }
  }
}

TEST(XlsxCorpus, BuiltInFormatsShowDatesByTheirIds) {
  SKIP_WITHOUT_CORPUS();
  // Each row of "Implied" applies the built-in format of column A to column B's number.
  const std::set<int> dateIds = {14, 15, 16, 17, 18, 19, 20, 21, 22, 45, 46, 47};
  OpenSheet sheet(Corpus() / "sheetjs/number_format.xlsm", "Implied");
  int rows = 0;
  for (int row = 2; row <= 60; ++row) {
    const CellValue id = sheet.Cell(row, 1);
    // Rows without a number in column A are passed over, which is why the rows are counted and
    // checked after the loop.
    if (id.kind() != CellValue::Kind::Number) continue;
    SCOPED_TRACE("format id " + std::to_string(static_cast<int>(id.number())));
    ++rows;
    const CellValue value = sheet.Cell(row, 2);
    // Column B holds the same number in every row checked, so only the format id can decide
    // between Date and Number; the value itself has to come through unchanged either way.
    EXPECT_EQ(value.kind(), dateIds.count(static_cast<int>(id.number())) ? CellValue::Kind::Date
                                                                         : CellValue::Kind::Number);
    EXPECT_DOUBLE_EQ(value.number(), 12345.6789);
  }
  // Without this the test would pass even if column A read as something other than numbers and no
  // row was compared.
  EXPECT_EQ(rows, 28);
}

// Both calls use the same workbook: that "VeryHidden" reads without an error shows that the file
// opens, so SheetMissing for "Chart" is about that sheet and not the file.
TEST(XlsxCorpus, ChartsheetsAreNoWorksheets) {
  SKIP_WITHOUT_CORPUS();
  EXPECT_EQ(testing::ReadingFailure(Corpus() / "calamine/any_sheets.xlsx", "Chart"),
            WorkbookErrorKind::SheetMissing);
  EXPECT_EQ(testing::ReadingFailure(Corpus() / "calamine/any_sheets.xlsx", "VeryHidden"),
            std::nullopt);
}

}  // namespace
}  // namespace hakohige
