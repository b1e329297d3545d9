/*
 * Runs the workbook maker as a separate program and checks its exit code, its error text and the
 * files it leaves. Each test writes small sheet files into its own folder, passes them to
 * MakeWorkbook, and then looks into the package through PackageEntry or compares raw bytes. The
 * paths of the maker, the scratch folder and the shipped sheet files come from macros that the
 * build must define. Commands go through a POSIX shell, as the quoting and the wait-status macros
 * require.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/xlsx_fixture.h"
#include "workbook/xlsx/zip_package.h"

namespace {

namespace fs = std::filesystem;

const fs::path kScratch = HAKOHIGE_SCRATCH_DIR;

// A file that cannot be opened reads as an empty string, so callers that need the file must check
// for content themselves.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& path, const std::string& content) {
  std::ofstream(path, std::ios::binary) << content;
}

struct RunResult {
  int exitCode;
  std::string standardError;
};

// Runs the maker; its standard error goes through a file in the same folder as the output.
RunResult MakeWorkbook(const fs::path& output, const std::vector<fs::path>& inputs) {
  const fs::path errors = output.parent_path() / "stderr.txt";
  // The single quotes keep spaces and other shell characters in a path literal; a path that itself
  // holds a single quote would end the quoting early.
  std::string command = "'" + std::string(HAKOHIGE_MAKE_WORKBOOK) + "' '" + output.string() + "'";
  for (const fs::path& input : inputs) command += " '" + input.string() + "'";
  command += " 2>'" + errors.string() + "'";
  const int status = std::system(command.c_str());
  // system() returns a wait status, not the exit code. Anything but a normal exit becomes -1,
  // which matches neither the 0 nor the 1 that the tests expect.
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(errors)};
}

std::vector<fs::path> ShippedSheetFiles() {
  std::vector<fs::path> files;
  std::istringstream list(HAKOHIGE_SHEET_FILES);
  // The macro holds the paths in one string, parted by '|'.
  for (std::string file; std::getline(list, file, '|');) files.push_back(file);
  return files;
}

// An entry of the package as the engine reads it, checksum and size checked; empty when the
// package or the entry does not read.
std::string PackageEntry(const fs::path& package, const char* name) {
  try {
    return hakohige::testing::PartContent(hakohige::xlsx::ZipPackage(package), name).value_or("");
  } catch (const std::exception&) {
    return "";
  }
}

// Each test works in a folder of its own, since the tests may run side by side.
class MakeWorkbookTest : public testing::Test {
 protected:
  // Clearing the folder first removes what an earlier run left. There is no TearDown, so the files
  // of the last run stay for inspection.
  void SetUp() override {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }

  // The folder bears only the test's name, without its suite, so a second suite using kScratch
  // must not reuse a test name.
  const fs::path dir_ = kScratch / testing::UnitTest::GetInstance()->current_test_info()->name();
};

TEST_F(MakeWorkbookTest, SameBytesOnEveryRun) {
  const RunResult first = MakeWorkbook(dir_ / "first.xlsx", ShippedSheetFiles());
  const RunResult second = MakeWorkbook(dir_ / "second.xlsx", ShippedSheetFiles());
  ASSERT_EQ(first.exitCode, 0) << first.standardError;
  ASSERT_EQ(second.exitCode, 0) << second.standardError;
  const std::string bytes = ReadFile(dir_ / "first.xlsx");
  // Two missing files would both read as empty and compare equal, so the first must have content.
  EXPECT_FALSE(bytes.empty());
  // A plain comparison under EXPECT_TRUE keeps a failure from printing two binary files.
  EXPECT_TRUE(bytes == ReadFile(dir_ / "second.xlsx"));
}

// The cells the program reads: the title in A1, the unit in A2, the names in B1 and C1 and
// the series from row 2 down, numbers as numbers and texts as shared strings.
TEST_F(MakeWorkbookTest, SheetFileBecomesTheLoaderLayout) {
  // This file covers the lenient side of the format: a comment, a blank line, spaces around a
  // name, an empty unit, values parted by a tab or by several spaces, a number without a leading
  // zero, and '-' for no value. The '&' in the title must come out escaped in the XML.
  WriteFile(dir_ / "first.txt",
            "# a comment\n"
            "sheet: 身長\n"
            "title: R&D の記録\n"
            "unit:\n"
            "name1:  １組 \n"
            "name2: ２組\n"
            "\n"
            "150.5\t-3\n"
            "  .5   -\n"
            "-0.25 -\n");
  // The second file has CRLF line ends and no values. It repeats the first file's title and first
  // name, so the two sheets must share those strings.
  WriteFile(dir_ / "second.txt",
            "sheet: 次\r\ntitle: R&D の記録\r\nunit: cm\r\nname1: １組\r\nname2: ３組\r\n");
  const fs::path output = dir_ / "out.xlsx";
  const RunResult run = MakeWorkbook(output, {dir_ / "first.txt", dir_ / "second.txt"});
  ASSERT_EQ(run.exitCode, 0) << run.standardError;

  struct Row {
    const char* entry;
    std::string fragment;
    bool present;
  };
  // Shared strings are numbered at first use, row by row: title 0, １組 1 and ２組 2 from the first
  // sheet, then ３組 3 and cm 4 from the second. The sheets use 3 + 4 = 7 strings, 5 of them
  // different. The first sheet has no A2 because its unit is empty, and its three value lines end
  // at row 4. The second ends at row 2 through its unit alone.
  const std::vector<Row> rows = {
      {"xl/workbook.xml", "<sheet name=\"身長\" sheetId=\"1\" r:id=\"rId1\"/>", true},
      {"xl/workbook.xml", "<sheet name=\"次\" sheetId=\"2\" r:id=\"rId2\"/>", true},
      {"xl/worksheets/sheet1.xml", "<dimension ref=\"A1:C4\"/>", true},
      {"xl/worksheets/sheet1.xml", "<sheetView tabSelected=\"1\" workbookViewId=\"0\"/>", true},
      {"xl/worksheets/sheet1.xml",
       "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c>"
       "<c r=\"C1\" t=\"s\"><v>2</v></c></row>",
       true},
      {"xl/worksheets/sheet1.xml",
       "<row r=\"2\"><c r=\"B2\"><v>150.5</v></c><c r=\"C2\"><v>-3</v></c></row>", true},
      {"xl/worksheets/sheet1.xml", "<row r=\"4\"><c r=\"B4\"><v>-0.25</v></c></row>", true},
      {"xl/worksheets/sheet1.xml", "r=\"A2\"", false},
      {"xl/worksheets/sheet2.xml", "<sheetView workbookViewId=\"0\"/>", true},
      {"xl/worksheets/sheet2.xml", "<dimension ref=\"A1:C2\"/>", true},
      {"xl/worksheets/sheet2.xml",
       "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>4</v></c></row></sheetData>", true},
      {"xl/sharedStrings.xml",
       "count=\"7\" uniqueCount=\"5\"><si><t>R&amp;D の記録</t></si><si><t>１組</t></si>"
       "<si><t>２組</t></si><si><t>３組</t></si><si><t>cm</t></si></sst>",
       true},
      {"xl/styles.xml", "<name val=\"ＭＳ Ｐゴシック\"/>", true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.entry) + " " + row.fragment);
    const std::string content = PackageEntry(output, row.entry);
    // PackageEntry gives an empty string for an entry that does not read, which would let the row
    // expecting no A2 pass unnoticed.
    ASSERT_FALSE(content.empty());
    EXPECT_EQ(content.find(row.fragment) != std::string::npos, row.present);
  }
}

// A bad sheet file names its line and what is wrong there, and nothing is written: a
// workbook from an earlier run stays as it was, and no temporary file is left behind.
TEST_F(MakeWorkbookTest, BadSheetFileIsRefused) {
  const std::string header = "sheet: データ１\ntitle: 身長\nunit: cm\nname1: 男子\nname2: 女子\n";
  struct Row {
    const char* name;
    std::string content;
    std::string message;
  };
  std::string fiftyOne = header;
  for (int i = 0; i < 51; ++i) fiftyOne += "1 -\n";
  // Each message is matched as a part of the error text, so the folder before bad.txt and any
  // words after the fragment do not matter. Faults of the file as a whole, such as a missing key,
  // carry no line number. The bad byte stands in a comment, which shows that comments must be
  // UTF-8 too.
  const std::vector<Row> rows = {
      {"text instead of a number", header + "150 151\nabc 152\n",
       "bad.txt:7: 'abc' in column B is not a decimal number"},
      {"exponent form", header + "1e3 2\n", "bad.txt:6: '1e3' in column B"},
      {"one value only", header + "150\n", "bad.txt:6: a value line holds two values"},
      {"three values", header + "150 151 152\n", "bad.txt:6: a value line holds two values"},
      {"a value below the end of its column", header + "150 -\n151 152\n152 153\n",
       "bad.txt:7: column C has a value in row 3 below its empty cell in row 2"},
      {"more than 50 values", fiftyOne, "bad.txt:56: column B holds more than 50 values"},
      {"unknown key", "sheet: a\ncolour: red\n", "bad.txt:2: unknown key 'colour'"},
      {"key twice", header + "unit: kg\n", "bad.txt:6: 'unit' is given twice"},
      {"key after the values", "sheet: a\n1 2\ntitle: x\n", "bad.txt:3: 'title' stands after"},
      {"missing key", "sheet: a\ntitle: b\nunit: c\nname1: d\n", "bad.txt: no 'name2' line"},
      {"bad sheet name", "sheet: a/b\ntitle:\nunit:\nname1:\nname2:\n",
       "bad.txt: the sheet name 'a/b' cannot name a worksheet"},
      {"not UTF-8", header + "# \xff\n", "bad.txt:6: not UTF-8 text"},
  };
  const fs::path output = dir_ / "out.xlsx";
  const std::string earlier = "a workbook from an earlier run";
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    WriteFile(dir_ / "bad.txt", row.content);
    // The output is put back before each row, so every refusal is tested against an existing file.
    WriteFile(output, earlier);
    const RunResult run = MakeWorkbook(output, {dir_ / "bad.txt"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.standardError.find(row.message), std::string::npos) << run.standardError;
    EXPECT_EQ(ReadFile(output), earlier);
    // The shell creates stderr.txt on every run, even when nothing is written to it; a fourth
    // entry would be a leftover of the maker.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 3)
        << "only bad.txt, out.xlsx and stderr.txt";
  }
}

// Names that differ only in case count as the same, beyond ASCII too: Cyrillic, the final sigma
// and Roman numerals. Full-width and half-width forms stay different.
TEST_F(MakeWorkbookTest, SheetNamesAreUniqueAsTheEngineComparesThem) {
  struct Row {
    const char* first;
    const char* second;
    bool same;
  };
  const std::vector<Row> rows = {
      {"Data", "DATA", true}, {"Дата", "дата", true},         {"Σ", "ς", true},
      {"Ⅰ組", "ⅰ組", true},   {"データ１", "データ1", false}, {"ア", "ｱ", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.first) + " / " + row.second);
    // Without this, the file from a row that succeeded would satisfy the existence check of the
    // next one.
    fs::remove(dir_ / "out.xlsx");
    WriteFile(dir_ / "a.txt",
              std::string("sheet: ") + row.first + "\ntitle:\nunit:\nname1:\nname2:\n");
    WriteFile(dir_ / "b.txt",
              std::string("sheet: ") + row.second + "\ntitle:\nunit:\nname1:\nname2:\n");
    const RunResult run = MakeWorkbook(dir_ / "out.xlsx", {dir_ / "a.txt", dir_ / "b.txt"});
    // The clash is reported against b.txt, the later of the two inputs, with the name as that file
    // spells it.
    if (row.same) {
      EXPECT_EQ(run.exitCode, 1);
      EXPECT_NE(run.standardError.find(std::string("b.txt: the sheet name '") + row.second +
                                       "' is already taken"),
                std::string::npos)
          << run.standardError;
      EXPECT_FALSE(fs::exists(dir_ / "out.xlsx"));
    } else {
      EXPECT_EQ(run.exitCode, 0) << run.standardError;
      EXPECT_TRUE(fs::exists(dir_ / "out.xlsx"));
    }
  }
}

}  // namespace
