// The embedded engine on snippet workbooks: each kind of cell, shared strings, dates,
// positions, namespaces, relationship targets and sheet lookup.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/workbook/xlsx/engine_test_util.h"

namespace hakohige {
namespace {

using testing::OpenSheet;
using testing::SharedStringsXml;
using testing::SheetXml;
using testing::StylesXml;
using testing::TempDir;
using testing::WriteWorkbook;

// The last character is the full-width digit １, not the ASCII 1. Sheet names are compared exactly,
// and a later test looks for the same name with a half-width digit and expects no sheet.
const std::string kSheet = "データ１";

// The cases fill this by position, as in {rows, "", "", true}, so the order of the fields is part
// of how the tables are written. A new field belongs at the end with a default value; otherwise
// the existing tables would change their meaning or stop compiling.
struct Book {
  std::string rows;
  std::string sharedStrings = {};  // the <si> items, or empty for no shared-strings part
  std::string styles = {};         // a whole styles part, or empty
  bool date1904 = false;
};

// An empty sheet stands before the one under test, so a reader that took the first sheet instead
// of looking for the name would find no cells. The test of the list of worksheet names relies on
// these two names in this order. The shared strings are wrapped just when there are some, so that
// an empty field stays an empty part text.
std::filesystem::path Write(const TempDir& dir, const Book& book) {
  WorkbookParts parts;
  parts.sheets = {{"サンプル", SheetXml("")}, {kSheet, SheetXml(book.rows)}};
  if (!book.sharedStrings.empty()) parts.sharedStrings = SharedStringsXml(book.sharedStrings);
  parts.styles = book.styles;
  parts.date1904 = book.date1904;
  return WriteWorkbook(dir.path() / u8"データＢ.xlsx", parts);
}

// Each call writes a new workbook and opens it, so no case sees anything kept from another. The
// directory is declared before the sheet and is therefore destroyed after it, once the sheet has
// let go of the file. A WorkbookError from opening or reading passes through to the caller, which
// the test of signs relies on.
CellValue ReadA1(const Book& book) {
  TempDir dir;
  OpenSheet sheet(Write(dir, book), kSheet);
  return sheet.Cell(1, 1);
}

// A styles part whose style 1 has the number format id, and whose custom formats are
// numFmts.
std::string StyleWithFormat(int numFmtId, const std::string& numFmts = "") {
  // Style indexes count from 0 in the order of the xf elements. Index 0 is the general format, for
  // cells without an s attribute, and index 1 is the one with numFmtId, so a cell opts in with
  // s="1". An id that is not built in needs its numFmt element in numFmts.
  return StylesXml(numFmts, "<xf numFmtId=\"0\"/><xf numFmtId=\"" + std::to_string(numFmtId) +
                                "\" applyNumberFormat=\"1\"/>");
}

// Each case is a whole workbook with the value of its cell A1; a default CellValue stands for an
// empty cell.
struct CellRow {
  const char* name;
  Book book;
  CellValue expected;
};

// One table covers the t attribute, the style and the date system together, because the kind of a
// value depends on all three. Number 1 in style 14, for instance, is a date in a 1904 workbook,
// and without a date style it stays the number 1 there.
TEST(XlsxCells, EachKindOfCellReadsAsItsValue) {
  // Date serials count in the 1900 system whatever the workbook uses. In a 1904 workbook 1462 is
  // added: 1 becomes 1463, and 2957004 would become 2958466, one past 9999-12-31, so it stays a
  // number. An ISO date is not shifted, as it names its day itself: 1990-01-01 is 32874 in both
  // systems. 1900-02-28 is 59, from the days before the 29 February 1900 that the serials count
  // though it never was. Hour 24 belongs to the next day, so 2024-01-01T24:00:00 is 45292 + 1 =
  // 45293, and 06:00:00 is a quarter of a day, 0.25.
  const std::vector<CellRow> rows = {
      {"number", {"<row r=\"1\"><c r=\"A1\"><v>72</v></c></row>"}, CellValue::Number(72)},
      {"number written 72.0",
       {"<row r=\"1\"><c r=\"A1\" t=\"n\"><v>72.0</v></c></row>"},
       CellValue::Number(72)},
      {"exponent form",
       {"<row r=\"1\"><c r=\"A1\"><v>1E-10</v></c></row>"},
       CellValue::Number(1e-10)},
      {"negative", {"<row r=\"1\"><c r=\"A1\"><v>-1</v></c></row>"}, CellValue::Number(-1)},
      {"17 digits",
       {"<row r=\"1\"><c r=\"A1\"><v>10.199999999999999</v></c></row>"},
       CellValue::Number(10.199999999999999)},
      {"shared string",
       {"<row r=\"1\"><c r=\"A1\" t=\"s\"><v>1</v></c></row>",
        "<si><t>a</t></si><si><t>身長</t></si>"},
       CellValue::Text("身長")},
      {"inline string with runs",
       {"<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><r><t>１</t></r><r><rPr><b/></rPr><t>組</t>"
        "</r></is></c></row>"},
       CellValue::Text("１組")},
      {"inline string with a phonetic run and an element of an ignorable namespace",
       {"<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><r><t>豊田</t></r><rPh sb=\"0\" eb=\"2\">"
        "<r><t>トヨタ</t></r></rPh><y:x xmlns:y=\"urn:y\" xmlns:mc=\"http://schemas.openxmlformats."
        "org/markup-compatibility/2006\" mc:Ignorable=\"y\"><t>no</t></y:x></is></c></row>"},
       CellValue::Text("豊田")},
      {"empty inline string",
       {"<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t></t></is></c></row>"},
       CellValue::Text("")},
      {"formula text result",
       {"<row r=\"1\"><c r=\"A1\" t=\"str\"><f>B1</f><v>cm</v></c></row>"},
       CellValue::Text("cm")},
      {"formula empty text",
       {"<row r=\"1\"><c r=\"A1\" t=\"str\"><f>\"\"</f><v></v></c></row>"},
       CellValue::Text("")},
      {"formula empty text as an inline string (LibreOffice)",
       {"<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><f>\"\"</f><is><t></t></is></c></row>"},
       CellValue::Text("")},
      {"formula text with an escape",
       {"<row r=\"1\"><c r=\"A1\" t=\"str\"><v>abc_x000D_\ndef</v></c></row>"},
       CellValue::Text("abc\r\ndef")},
      {"true", {"<row r=\"1\"><c r=\"A1\" t=\"b\"><v>1</v></c></row>"}, CellValue::Boolean(true)},
      {"false", {"<row r=\"1\"><c r=\"A1\" t=\"b\"><v>0</v></c></row>"}, CellValue::Boolean(false)},
      {"error value",
       {"<row r=\"1\"><c r=\"A1\" t=\"e\"><f>1/0</f><v>#DIV/0!</v></c></row>"},
       CellValue::Error("#DIV/0!")},
      {"ISO date",
       {"<row r=\"1\"><c r=\"A1\" t=\"d\"><v>1990-01-01</v></c></row>"},
       CellValue::Date(32874)},
      {"ISO date and time",
       {"<row r=\"1\"><c r=\"A1\" t=\"d\"><v>2009-06-15T12:00:00Z</v></c></row>"},
       CellValue::Date(39979.5)},
      {"ISO date before March 1900",
       {"<row r=\"1\"><c r=\"A1\" t=\"d\"><v>1900-02-28</v></c></row>"},
       CellValue::Date(59)},
      {"ISO date in a 1904 workbook",
       {"<row r=\"1\"><c r=\"A1\" t=\"d\"><v>1990-01-01</v></c></row>", "", "", true},
       CellValue::Date(32874)},
      {"ISO date at the end of its day",
       {"<row r=\"1\"><c r=\"A1\" t=\"d\"><v>2024-01-01T24:00:00</v></c></row>"},
       CellValue::Date(45293)},
      {"ISO time of day",
       {"<row r=\"1\"><c r=\"A1\" t=\"d\"><v>06:00:00</v></c></row>"},
       CellValue::Date(0.25)},
      {"ISO date before 1900 stays text",
       {"<row r=\"1\"><c r=\"A1\" t=\"d\"><v>1899-12-31</v></c></row>"},
       CellValue::Text("1899-12-31")},
      {"number in a date style",
       {"<row r=\"1\"><c r=\"A1\" s=\"1\"><v>45306</v></c></row>", "", StyleWithFormat(14)},
       CellValue::Date(45306)},
      {"number in a date style, 1904 workbook",
       {"<row r=\"1\"><c r=\"A1\" s=\"1\"><v>1</v></c></row>", "", StyleWithFormat(14), true},
       CellValue::Date(1463)},
      {"number in a 1904 workbook without a date style",
       {"<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>", "", StyleWithFormat(14), true},
       CellValue::Number(1)},
      {"empty s attribute",
       {"<row r=\"1\"><c r=\"A1\" s=\"\"><v>3</v></c></row>"},
       CellValue::Number(3)},
      {"negative number in a date style",
       {"<row r=\"1\"><c r=\"A1\" s=\"1\"><v>-1</v></c></row>", "", StyleWithFormat(14)},
       CellValue::Number(-1)},
      {"number beyond 9999-12-31 in a date style",
       {"<row r=\"1\"><c r=\"A1\" s=\"1\"><v>2958466</v></c></row>", "", StyleWithFormat(14)},
       CellValue::Number(2958466)},
      {"the last second of 9999-12-31 in a date style",
       {"<row r=\"1\"><c r=\"A1\" s=\"1\"><v>2958465.99999</v></c></row>", "", StyleWithFormat(22)},
       CellValue::Date(2958465.99999)},
      {"a time of day in a date style",
       {"<row r=\"1\"><c r=\"A1\" s=\"1\"><v>0.5</v></c></row>", "", StyleWithFormat(20)},
       CellValue::Date(0.5)},
      {"negative number in a date style, 1904 workbook",
       {"<row r=\"1\"><c r=\"A1\" s=\"1\"><v>-1</v></c></row>", "", StyleWithFormat(14), true},
       CellValue::Number(-1)},
      {"number beyond 9999-12-31 in a date style, 1904 workbook",
       {"<row r=\"1\"><c r=\"A1\" s=\"1\"><v>2957004</v></c></row>", "", StyleWithFormat(14), true},
       CellValue::Number(2957004)},
      {"number in a Japanese era style",
       {"<row r=\"1\"><c r=\"A1\" s=\"1\"><v>45306</v></c></row>", "",
        StyleWithFormat(164, "<numFmt numFmtId=\"164\" formatCode=\"ggge&quot;年&quot;\"/>")},
       CellValue::Date(45306)},
      {"cell with a style only",
       {"<row r=\"1\"><c r=\"A1\" s=\"1\"/></row>", "", StyleWithFormat(14)},
       CellValue()},
      {"no such cell", {"<row r=\"1\"><c r=\"B1\"><v>3</v></c></row>"}, CellValue()},
      {"shared string with an empty value",
       {"<row r=\"1\"><c r=\"A1\" t=\"s\"><v></v></c></row>", "<si><t>a</t></si>"},
       CellValue()},
      {"shared string with an empty value element",
       {"<row r=\"1\"><c r=\"A1\" t=\"s\"><v/></c></row>", "<si><t>a</t></si>"},
       CellValue()},
      {"truth value with an empty value",
       {"<row r=\"1\"><c r=\"A1\" t=\"b\"><v></v></c></row>"},
       CellValue()},
      {"truth value with an empty value element",
       {"<row r=\"1\"><c r=\"A1\" t=\"b\"><v/></c></row>"},
       CellValue()},
      {"truth value among blanks",
       {"<row r=\"1\"><c r=\"A1\" t=\"b\"><v> true </v></c></row>"},
       CellValue::Boolean(true)},
      {"shared-string index among blanks",
       {"<row r=\"1\"><c r=\"A1\" t=\"s\"><v> 1 </v></c></row>",
        "<si><t>a</t></si><si><t>b</t></si>"},
       CellValue::Text("b")},
      {"format id among blanks",
       {"<row r=\"1\"><c r=\"A1\" s=\"1\"><v>45306</v></c></row>", "",
        StylesXml("", "<xf numFmtId=\"0\"/><xf numFmtId=\" 14 \"/>")},
       CellValue::Date(45306)},
      {"custom format id among blanks",
       {"<row r=\"1\"><c r=\"A1\" s=\"1\"><v>45306</v></c></row>", "",
        StylesXml("<numFmt numFmtId=\" 164\" formatCode=\"yyyy/m/d\"/>",
                  "<xf numFmtId=\"0\"/><xf numFmtId=\"164 \"/>")},
       CellValue::Date(45306)},
      {"format id with a plus sign",
       {"<row r=\"1\"><c r=\"A1\" s=\"1\"><v>45306</v></c></row>", "",
        StylesXml("", "<xf numFmtId=\"0\"/><xf numFmtId=\"+14\"/>")},
       CellValue::Date(45306)},
      {"style index among blanks",
       {"<row r=\"1\"><c r=\"A1\" s=\" 1 \"><v>45306</v></c></row>", "", StyleWithFormat(14)},
       CellValue::Date(45306)},
      {"row number among blanks",
       {"<row r=\" 1 \"><c r=\"A1\"><v>5</v></c></row>"},
       CellValue::Number(5)},
      {"no rows", {""}, CellValue()},
  };
  for (const CellRow& row : rows) {
    SCOPED_TRACE(row.name);
    // The whole value is compared, its kind included, so Date(45306) and Number(45306) do not pass
    // for each other, nor does an empty text for an empty cell.
    EXPECT_EQ(ReadA1(row.book), row.expected);
  }
}

// Three outcomes must be kept apart: a formula whose result was never stored, a formula whose
// result is the empty text, and a cell with nothing in it. A caller can then tell a workbook that
// was never calculated from one with blank cells.
TEST(XlsxCells, AFormulaWithoutItsResultIsAFormulaWithoutAValue) {
  const CellValue none = CellValue::FormulaWithoutValue();
  struct Row {
    const char* name;
    // The text starts inside the start tag, right after r="A1", so a row without attributes has to
    // begin with the ">" that closes the tag.
    std::string cell;  // A1's attributes and content
    CellValue expected;
  };
  // The t attribute decides what an empty v element means beside a formula. With t="str" it is the
  // empty text, a real result; with no type or with t="e" it is a missing one. Without a formula
  // the same empty v is an empty cell.
  const std::vector<Row> rows = {
      {"a formula alone (xlsx-populate, write-excel-file)", "><f>SUM(B1:B3)</f>", none},
      {"a formula with an empty value (openpyxl)", "><f>SUM(B1:B3)</f><v></v>", none},
      {"a formula with an empty value element", "><f>SUM(B1:B3)</f><v/>", none},
      {"a formula with a value of blanks", "><f>SUM(B1:B3)</f><v> </v>", none},
      {"a number formula", " t=\"n\"><f>B1*2</f>", none},
      {"a text formula (LibreOffice)", " t=\"str\"><f>B1 &amp; B2</f>", none},
      {"a cell of a shared formula", "><f t=\"shared\" si=\"0\"/>", none},
      {"a truth-value formula", " t=\"b\"><f>B1&gt;0</f>", none},
      {"an error formula", " t=\"e\"><f>1/0</f><v></v>", none},
      {"a date formula", " t=\"d\"><f>TODAY()</f>", none},
      {"an inline-string formula without its text", " t=\"inlineStr\"><f>B1</f>", none},
      {"a formula in a date style", " s=\"1\"><f>TODAY()</f>", none},
      // What the spreadsheet writes for a formula giving the empty text.
      {"a text formula with an empty value", " t=\"str\"><f>\"\"</f><v></v>", CellValue::Text("")},
      {"a formula with its result", "><f>1+1</f><v>2</v>", CellValue::Number(2)},
      {"an empty value without a formula", "><v></v>", CellValue()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The styles part is given for all rows, though a single one uses it with s="1". That row
    // shows that a date style does not turn a missing result into a date.
    EXPECT_EQ(
        ReadA1({"<row r=\"1\"><c r=\"A1\"" + row.cell + "</c></row>", "", StyleWithFormat(14)}),
        row.expected);
  }
}

// A sign may stand before the number and another one after the E, but not two in one place, and no
// blank may part a sign from its digits. Blanks around the whole number are allowed, as in " +3 ".
TEST(XlsxCells, ANumberHasOneSignAtMost) {
  struct Row {
    std::string written;
    // The values are compared exactly, without a tolerance. The literals are the same decimal
    // numbers as the written texts, so a correctly rounded reading gives the same double.
    std::optional<double> expected;  // nullopt: the cell is damaged
  };
  const std::vector<Row> rows = {
      {"+1", 1},
      {"-1", -1},
      {" +3 ", 3},
      {"+.5", 0.5},
      {"1E+5", 1e5},
      {"-1E-5", -1e-5},
      {"+1e+5", 1e5},
      {"+-1", std::nullopt},
      {"-+1", std::nullopt},
      {"++1", std::nullopt},
      {"--1", std::nullopt},
      {"1E+-5", std::nullopt},
      {"1E--5", std::nullopt},
      {"+", std::nullopt},
      {"-", std::nullopt},
      {"+ 1", std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.written);
    // This stays empty when reading throws, and so the comparison at the end serves both sorts of
    // row: a good number that is refused fails, and so does a damaged one that is read as some
    // number.
    std::optional<double> read;
    try {
      const CellValue value =
          ReadA1({"<row r=\"1\"><c r=\"A1\"><v>" + row.written + "</v></c></row>"});
      // This has to be an ASSERT, because number() is called right after it and has a meaning just
      // for a number. A failure leaves the test at once, and the remaining rows are not tried.
      ASSERT_EQ(value.kind(), CellValue::Kind::Number);
      read = value.number();
    } catch (const WorkbookError& error) {
      // A damaged number must be reported as an unreadable workbook. An error of another kind
      // fails here even though the row expected a failure.
      EXPECT_EQ(error.kind(), WorkbookErrorKind::WorkbookUnreadable);
    }
    EXPECT_EQ(read, row.expected);
  }
}

struct TextRow {
  const char* name;
  // The items may hold more than the one entry under test, such as a comment that looks like an
  // entry. They are placed after entry 0, and the cell refers to entry 1.
  std::string items;
  std::string expected;  // the text of the last item
};

TEST(XlsxSharedStrings, EntryTextJoinsRunsAndLeavesOutPhonetics) {
  // An escape is _x, four hexadecimal digits and a closing underscore. In _x005F_x000D_ the first
  // seven characters give an underscore and the rest, x000D_, is left as it is, so the text is
  // _x000D_ and no carriage return. The halves D83D and DE00 form one character, U+1F600, written
  // F0 9F 98 80 in UTF-8. G is not a hexadecimal digit, and _x12 ends too early, so both stay as
  // written. The entry within the comment must not be counted, or entry 1 would be that one.
  const std::vector<TextRow> rows = {
      {"plain", "<si><t>身長</t></si>", "身長"},
      {"rich runs",
       "<si><r><t>１</t></r><r><rPr><b/></rPr><t xml:space=\"preserve\">組 </t></r></si>", "１組 "},
      {"phonetic run and properties",
       "<si><t>秀</t><rPh sb=\"0\" eb=\"1\"><t xml:space=\"preserve\">シュウ </t></rPh>"
       "<phoneticPr fontId=\"1\"/></si>",
       "秀"},
      {"runs inside the phonetic run, as LibreOffice writes",
       "<si><r><t>豊田</t></r><rPh sb=\"0\" eb=\"2\"><r><t>トヨタ</t></r></rPh></si>", "豊田"},
      {"carriage return escape", "<si><t>ABC_x000D_\nDEF</t></si>", "ABC\r\nDEF"},
      {"escaped underscore", "<si><t>_x005F_x000D_</t></si>", "_x000D_"},
      {"surrogate pair escape", "<si><t>_xD83D__xDE00_</t></si>", "\xF0\x9F\x98\x80"},
      {"not an escape", "<si><t>a_x00G_b_x12</t></si>", "a_x00G_b_x12"},
      {"blanks kept with xml:space", "<si><t xml:space=\"preserve\">  5 cm  </t></si>", "  5 cm  "},
      {"blanks kept without xml:space", "<si><t> 5 </t></si>", " 5 "},
      {"empty entry", "<si><t/></si>", ""},
      {"self-closing entry", "<si/>", ""},
      {"comment and CDATA", "<!-- <si><t>no</t></si> --><si><t><![CDATA[<si>]]></t></si>", "<si>"},
      {"entity references", "<si><t>&lt;&amp;&#x4E00;</t></si>", "<&\xE4\xB8\x80"},
  };
  for (const TextRow& row : rows) {
    SCOPED_TRACE(row.name);
    // Entry 0 comes first, so the item under test is entry 1.
    EXPECT_EQ(ReadA1({"<row r=\"1\"><c r=\"A1\" t=\"s\"><v>1</v></c></row>",
                      "<si><t>first</t></si>" + row.items}),
              CellValue::Text(row.expected));
  }
}

// A UTF-8 text in UTF-16, little- or big-endian, after its byte-order mark.
std::string Utf16(std::string_view utf8, bool bigEndian) {
  // The mark is written as bytes in the chosen order, FE FF or FF FE. It is the sole sign of the
  // byte order in the case that has no declaration.
  std::string out = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
  // Writes one unit of 16 bits. U+8EAB, for example, becomes AB 8E in little-endian order and 8E
  // AB in big-endian order.
  const auto put = [&](unsigned unit) {
    const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
    out += bigEndian ? high : low;
    out += bigEndian ? low : high;
  };
  // Expects well-formed UTF-8, as the literals of these tests are; neither the lead bytes nor the
  // continuation bytes are checked. The index moves on by a whole character, not by a byte.
  for (size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The lead byte alone gives the length: below 80 one byte, below E0 two, below F0 three, and
    // otherwise four.
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // The mask drops the length bits of the lead byte. For 身, written E8 BA AB, the length is 3
    // and the mask is FF >> 4 = 0F, which leaves 8; the loop then adds six bits from each further
    // byte, giving 23A and at last 8EAB.
    unsigned c = length == 1 ? lead : lead & (0xFF >> (length + 1));
    for (size_t k = 1; k < length; ++k)
      c = c << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    i += length;
    // Characters above U+FFFF take two units. For U+1F600 the rest after subtracting 10000 is
    // F600; its upper ten bits, 3D, give D83D, and its lower ten, 200, give DE00.
    if (c >= 0x10000) {
      put(0xD800 + ((c - 0x10000) >> 10));
      put(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      put(c);
    }
  }
  return out;
}

// The encoding is taken from the byte-order mark or from the declaration, and the text of the cell
// comes out in UTF-8 either way. The expected texts are therefore the same for parts whose bytes
// have nothing in common.
TEST(XlsxSharedStrings, PartsInOtherEncodingsReadAsTheirDeclarationSays) {
  const std::string root = "<sst xmlns=\"" + std::string(testing::kMainNamespace) + "\">";
  // Entry 1 has a three-byte character and one beyond U+FFFF in separate runs, so the UTF-16 rows
  // need a pair of units and the joining of runs as well.
  const std::string items = "<si><t>first</t></si><si><r><t>身長</t></r><r><t>😀</t></r></si>";
  struct Row {
    const char* name;
    std::string part;
    std::string expected;  // the text of entry 1
  };
  // The ISO-8859-1 row holds é as the single byte E9, which is not valid UTF-8 when a t follows
  // it. A reader that ignored the declaration could not produce the expected text.
  const std::vector<Row> rows = {
      {"UTF-16, little-endian",
       Utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?>" + root + items + "</sst>", false),
       "身長😀"},
      {"UTF-16, big-endian, no declaration", Utf16(root + items + "</sst>", true), "身長😀"},
      {"ISO-8859-1",
       "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>" + root +
           "<si><t>first</t></si><si><t>\xE9t\xE9</t></si></sst>",
       "été"},
      {"US-ASCII",
       "<?xml version=\"1.0\" encoding=\"US-ASCII\"?>" + root +
           "<si><t>first</t></si><si><t>cm</t></si></sst>",
       "cm"},
      {"UTF-8 declared in small letters, and standalone",
       "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>" + root + items + "</sst>",
       "身長😀"},
      {"UTF-8 with a byte-order mark and no declaration", "\xEF\xBB\xBF" + root + items + "</sst>",
       "身長😀"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    WorkbookParts parts;
    // B1 refers back to entry 0 after A1 has asked for entry 1, so the entries are read against
    // their order in these encodings as well.
    parts.sheets = {{kSheet, SheetXml("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>1</v></c>"
                                      "<c r=\"B1\" t=\"s\"><v>0</v></c></row>")}};
    // The part is set directly instead of through Write, because SharedStringsXml would wrap it in
    // a declaration and root of its own.
    parts.sharedStrings = row.part;
    OpenSheet sheet(WriteWorkbook(dir.path() / "b.xlsx", parts), kSheet);
    EXPECT_EQ(sheet.Cell(1, 1), CellValue::Text(row.expected));
    EXPECT_EQ(sheet.Cell(1, 2), CellValue::Text("first"));
  }
}

// The text of a cell referring to shared string `index` in part, or nullopt when the
// workbook is damaged there.
std::optional<std::string> SharedStringOf(const std::string& part, int index) {
  // The index is not checked against the part: asking for an entry that is not there is one of the
  // uses, and the answer is then nullopt.
  TempDir dir;
  WorkbookParts parts;
  parts.sheets = {{kSheet, SheetXml("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>" + std::to_string(index) +
                                    "</v></c></row>")}};
  parts.sharedStrings = part;
  // The try block holds the opening as well as the reading, so it does not matter at which of the
  // two the damage is noticed.
  try {
    OpenSheet sheet(WriteWorkbook(dir.path() / "b.xlsx", parts), kSheet);
    return sheet.Cell(1, 1).text();
  } catch (const WorkbookError& error) {
    // Nullopt on its own would hide the reason. A missing sheet or file would fail here instead of
    // passing for a damaged string table.
    EXPECT_EQ(error.kind(), WorkbookErrorKind::WorkbookUnreadable);
    return std::nullopt;
  }
}

// The index in a cell counts the entries, so one si too many or too few shifts all the texts after
// it. The test therefore pins down which si elements count as well as which t elements add to a
// text.
TEST(XlsxSharedStrings, EntriesAreTheSiOfSpreadsheetMLBelowTheRootAlone) {
  const std::string main(testing::kMainNamespace);
  // The prefixes x14 and o are declared and listed as ignorable, so an element of theirs is to be
  // passed over with all its content and is no fault in the part. The rows can use x14 without
  // declaring it again.
  const std::string root =
      "<sst xmlns=\"" + main +
      "\" xmlns:mc=\"http://schemas.openxmlformats.org/"
      "markup-compatibility/2006\" xmlns:x14=\"urn:x14\" xmlns:o=\"urn:other\" "
      "mc:Ignorable=\"x14 o\">";
  struct Row {
    const char* name;
    std::string items;
    // The length of this list matters as much as the texts: it says how many entries the part has,
    // and the index equal to it must fail.
    std::vector<std::string> texts;  // of the entries, in order
  };
  // Most unwanted elements hold the text "no", so a wrong result shows which element was taken in.
  // With <x14:si> counted by mistake, the first row would have the entries a, no and b, and entry
  // 1 would read "no". The elements sib, siz and sis share their first letters with si, and siz
  // has a '>' in an attribute value, so neither a comparison of beginnings nor a search for the
  // next '>' is enough.
  const std::vector<Row> rows = {
      {"an si of another namespace between entries",
       "<si><t>a</t></si><x14:si><t>no</t></x14:si><si><t>b</t></si>",
       {"a", "b"}},
      {"an si declaring another namespace on itself",
       "<si><t>a</t></si><si xmlns=\"urn:other\"><t>no</t></si><si><t>b</t></si>",
       {"a", "b"}},
      {"an entry declaring SpreadsheetML's namespace on itself",
       "<si xmlns=\"" + main + "\"><t>a</t></si><si><t>b</t></si>",
       {"a", "b"}},
      {"an entry whose prefix it declares itself",
       "<m:si xmlns:m=\"" + main + "\"><m:t>a</m:t></m:si><si><t>b</t></si>",
       {"a", "b"}},
      {"an entry in the Strict namespace",
       "<s:si xmlns:s=\"http://purl.oclc.org/ooxml/spreadsheetml/main\"><s:t>a</s:t></s:si>"
       "<si><t>b</t></si>",
       {"a", "b"}},
      {"an si nested in an extension of an entry",
       "<si><t>a</t><x14:ext><si><t>no</t></si><si/></x14:ext></si><si><t>b</t></si>",
       {"a", "b"}},
      {"an si nested in an entry",
       "<si><si><t>no</t></si><t>a</t><si/></si><si><t>b</t><si><si>no</si></si></si>",
       {"a", "b"}},
      {"an end tag of an entry with a blank",
       "<si><t>a</t><si>no</si ></si ><si><t>b</t></si>",
       {"a", "b"}},
      {"elements whose names begin as an entry's",
       "<si><t>a</t><sib/><sib>no</sib><siz x=\">\"/></si><sis/><si><t>b</t></si>",
       {"a", "b"}},
      {"a t of another namespace", "<si><t>a</t><x14:t>no</x14:t></si>", {"a"}},
      {"a t inside an element of another namespace",
       "<si><x14:ext><t>no</t></x14:ext><t>a</t></si>",
       {"a"}},
      {"a t inside an element of no run", "<si><u><t>no</t></u><t>a</t></si>", {"a"}},
      {"a run of another namespace", "<si><x14:r><t>no</t></x14:r><r><t>a</t></r></si>", {"a"}},
      {"a t inside the run properties", "<si><r><rPr><t>no</t></rPr><t>a</t></r></si>", {"a"}},
      {"a run inside a run", "<si><r><r><t>no</t></r><t>a</t></r></si>", {"a"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    for (const bool utf16 : {false, true}) {
      // UTF-8 is read by the scanner, UTF-16 by the parser throughout.
      SCOPED_TRACE(utf16 ? "UTF-16" : "UTF-8");
      const std::string written = root + row.items + "</sst>";
      // The same characters are written in both encodings, so a difference between the two runs
      // comes from the way of reading and not from the markup.
      const std::string part = utf16 ? Utf16(written, false) : written;
      // Each entry alone, so that those before it are passed over; and one beyond the last.
      const int count = static_cast<int>(row.texts.size());
      // Every index opens its own workbook. Reading entry 1 on its own makes the reader find the
      // end of entry 0 without a cell that asks for its text.
      for (int index = 0; index < count; ++index) {
        EXPECT_EQ(SharedStringOf(part, index), row.texts[static_cast<size_t>(index)])
            << "entry " << index;
      }
      // This catches an element counted by mistake at the end of the list, which would leave all
      // the earlier entries with their right texts.
      EXPECT_EQ(SharedStringOf(part, count), std::nullopt) << "an entry beyond the last";
    }
  }
}

// Here the root and all the elements below it have a prefix, unlike the test above, where single
// entries bring their own. The prefix is declared once, on the root.
TEST(XlsxSharedStrings, PrefixedElementsResolveThroughTheRootDeclarations) {
  TempDir dir;
  WorkbookParts parts;
  parts.sheets = {{kSheet, SheetXml("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>1</v></c></row>")}};
  // The count attribute claims far more entries than the two that follow, a number too large for
  // 32 bits. Reading must still succeed, so the attribute can be neither relied on nor used as it
  // stands to reserve memory.
  parts.sharedStrings =
      "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"utf-8\"?><x:sst xmlns:x=\"" +
      std::string(testing::kMainNamespace) +
      "\" count=\"8876876876876\"><x:si><x:t>a</x:t></x:si><x:si><x:r><x:t>b</x:t></x:r>"
      "<x:r><x:t>c</x:t></x:r></x:si></x:sst>";
  OpenSheet sheet(WriteWorkbook(dir.path() / "b.xlsx", parts), kSheet);
  // Entry 1 is made of two runs, so the expected text also shows that prefixed r elements are
  // joined.
  EXPECT_EQ(sheet.Cell(1, 1), CellValue::Text("bc"));
}

TEST(XlsxSharedStrings, EntriesAreFoundInAnyOrderOfReading) {
  // A1 refers to the last entry, A2 to the first one, which the scan has passed without
  // keeping it by then; A3 to one kept on the way, B1 to one beyond.
  const Book book{
      "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>3</v></c><c r=\"B1\" t=\"s\"><v>2</v></c></row>"
      "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>0</v></c></row>"
      "<row r=\"3\"><c r=\"A3\" t=\"s\"><v>1</v></c></row>",
      "<si><t>zero</t></si><si><t>one</t></si><si><t>two</t></si><si><t>three</t></si>"};
  TempDir dir;
  OpenSheet sheet(Write(dir, book), kSheet);
  // The cells are given as row and column, so {1, 2} is B1. The entries are asked for in the order
  // 3, 0, 1, 2, 0, 3: first the far end, then back to the start, and at last two that were read
  // before and must come out the same again.
  const std::vector<std::pair<std::pair<int, int>, const char*>> reads = {
      {{1, 1}, "three"}, {{2, 1}, "zero"}, {{3, 1}, "one"},
      {{1, 2}, "two"},   {{2, 1}, "zero"}, {{1, 1}, "three"}};
  for (const auto& [cell, expected] : reads) {
    SCOPED_TRACE(std::to_string(cell.first) + "," + std::to_string(cell.second));
    EXPECT_EQ(sheet.Cell(cell.first, cell.second), CellValue::Text(expected));
  }
}

// The contents are made so that each entry has its own text. An entry that loses or repeats bytes
// at the end of a chunk, or a count that slips by one, then gives a text that differs from the
// expected one.
TEST(XlsxSharedStrings, EntriesAcrossManyReadChunksKeepEveryByte) {
  // Far more than one read chunk: short entries, each a different length, so that chunk
  // ends fall in every part of an entry; one entry longer than a chunk (as long as a cell
  // can hold, 98 KB); rich and commented entries on the way.
  std::string items;
  // The position in this list is the index of the entry, so it has to grow in step with the items.
  // Adding to both in one place, through add, keeps that true.
  std::vector<std::string> texts;
  const auto add = [&](const std::string& item, const std::string& text) {
    items += item;
    texts.push_back(text);
  };
  std::string longText;
  // 32,767 characters of three bytes each are 98,301 bytes.
  for (int i = 0; i < 32767; ++i) longText += "長";
  // The number of x letters runs from 0 to 22 and starts again, so the lengths of neighbouring
  // entries differ. Entry 25, for example, is 値xx25, since 25 % 23 is 2.
  for (int i = 0; i < 30000; ++i) {
    const std::string text =
        "値" + std::string(static_cast<size_t>(i % 23), 'x') + std::to_string(i);
    if (i == 7000) {
      add("<si><t>" + longText + "</t></si>", longText);
    } else if (i % 1000 == 500) {
      // Entries 500, 1500 and so on hold </si> twice where it ends nothing, in a comment and in a
      // CDATA section. The comment adds nothing to the text, while the CDATA section adds the five
      // characters </si>.
      add("<si><r><t>" + text + "</t></r><!-- </si> --><r><t><![CDATA[</si>]]></t></r></si>",
          text + "</si>");
    } else {
      add("<si><t>" + text + "</t></si>", text);
    }
  }
  // The last entry is asked for first, which makes the reader go through the whole part, and then
  // entry 0. 6999 to 7001 are the long entry with its neighbours, 12500 and 29500 are commented
  // ones, and 12501 shows that the count is still right after one of them.
  const std::vector<int> wanted = {29999, 0, 6999, 7000, 7001, 12500, 12501, 20000, 29500};
  std::string rows;
  // Row r + 1 refers to entry wanted[r], so the order of the rows is the order in which the
  // entries are asked for.
  for (size_t r = 0; r < wanted.size(); ++r) {
    const std::string row = std::to_string(r + 1);
    rows += "<row r=\"" + row + "\"><c r=\"A" + row + "\" t=\"s\"><v>" + std::to_string(wanted[r]) +
            "</v></c></row>";
  }
  TempDir dir;
  OpenSheet sheet(Write(dir, {rows, items}), kSheet);
  for (size_t r = 0; r < wanted.size(); ++r) {
    SCOPED_TRACE(wanted[r]);
    // EXPECT_EQ prints both values on a failure; the trace with the index of the entry tells which
    // of the nine it was.
    EXPECT_EQ(sheet.Cell(static_cast<int>(r + 1), 1), CellValue::Text(texts[wanted[r]]));
  }
}

// text repeated to count characters.
std::string Times(const std::string& text, int count) {
  // The count is of repetitions, so a text of two units repeated 16,383 times is 32,766 units
  // long.
  std::string repeated;
  for (int i = 0; i < count; ++i) repeated += text;
  return repeated;
}

// The limit is one of characters, so a reader must not apply it to bytes. The same 32,767
// characters take 32,767 bytes in one row and 98,301 in the next.
TEST(XlsxCells, TextsAsLongAsACellHoldsRead) {
  // 32,767 characters as the spreadsheet counts them (UTF-16 code units), each written
  // as long as it can be.
  const std::string emoji = "😀";  // two units
  // The emoji row needs the additional letter to reach the limit: 16,383 * 2 + 1 = 32,767 units.
  // One more emoji in place of the letter would be a unit too long.
  const std::vector<std::pair<const char*, std::string>> texts = {
      {"one-byte characters", std::string(32767, 'a')},
      {"three-byte characters", Times("長", 32767)},
      {"characters of two units", Times(emoji, 16383) + "a"},
  };
  // Each text is read in the three ways that a cell can hold one: by reference to a shared string,
  // inline, and as the stored result of a formula. They lie in different places of the package,
  // and the limit has to be the same for them all.
  for (const auto& [name, text] : texts) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ReadA1({"<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>",
                      "<si><t>" + text + "</t></si>"}),
              CellValue::Text(text));
    EXPECT_EQ(
        ReadA1({"<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>" + text + "</t></is></c></row>"}),
        CellValue::Text(text));
    EXPECT_EQ(ReadA1({"<row r=\"1\"><c r=\"A1\" t=\"str\"><v>" + text + "</v></c></row>"}),
              CellValue::Text(text));
  }
  // Escapes count as the characters they stand for.
  EXPECT_EQ(ReadA1({"<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>",
                    "<si><t>" + Times("_x000D_", 32767) + "</t></si>"}),
            CellValue::Text(std::string(32767, '\r')));
}

// How a style shows the number 2.
enum Shown { kPlain, kDate, kCurrency };

// The number 2 is written in every style case, and just the kind of the result changes. A currency
// value counts ten-thousandths, so 2 is given as 20000.
CellValue ShownAs(Shown shown) {
  return shown == kDate       ? CellValue::Date(2)
         : shown == kCurrency ? CellValue::Currency(20000)
                              : CellValue::Number(2);
}

// The code is written as it is in the format, before any XML escaping; ShownByCode does that.
struct CodeRow {
  const char* code;
  Shown shown;
};

// What A1, holding 2, reads as in a style of the custom number format code.
CellValue ShownByCode(const std::string& code) {
  // The codes contain quotes, which would end the attribute if they were written as they are.
  // Style 1 refers to the same id, 164, through the call below.
  const std::string numFmts = "<numFmt numFmtId=\"164\" formatCode=\"" + XmlEscape(code) + "\"/>";
  return ReadA1(
      {"<row r=\"1\"><c r=\"A1\" s=\"1\"><v>2</v></c></row>", "", StyleWithFormat(164, numFmts)});
}

// A letter or symbol counts by its place in the code, not by its mere presence. Each group has
// codes that look much alike and read differently, so a change to the scan of codes should be
// checked against both sides.
TEST(XlsxNumberStyles, CustomFormatCodesShowDatesAndCurrencyAmountsByWhatTheyHold) {
  // Letters that are quoted, follow a backslash, or stand after _ or * are no date parts: 0\d,
  // 0.0_d and 0*m stay plain, and so do 0_$ and *$0 with their symbol. The e in 0.0e-0 is an
  // exponent, while ee alone is a year. [$-411] names a locale without a symbol and makes no
  // amount; [$¥-411] does. In [$€-407] dd.mm.yyyy the date parts win over the symbol.
  const std::vector<CodeRow> rows = {
      {"yyyy\\-mm\\-dd", kDate},
      {"yyyy\\-mm\\-dd;@", kDate},
      {"[hh]:mm:ss", kDate},
      {"[h]", kDate},
      {"[mm]", kDate},
      {"m/d/yy", kDate},
      {"[$-411]ggge\"年\"m\"月\"d\"日\"", kDate},
      {"h:mm AM/PM", kDate},
      {"A/P", kDate},
      {"ggge\"年\"", kDate},
      {"[$-411]ggg", kDate},
      {"gge", kDate},
      {"ee", kDate},
      {"[$-411]e", kDate},
      {"aaa", kDate},
      {"aaaa", kDate},
      {"[$€-407] dd.mm.yyyy", kDate},
      {"General", kPlain},
      {"general\"点\"", kPlain},
      {"G/標準", kPlain},
      {"G/標準\"cm\"", kPlain},
      {"0.0E+00", kPlain},
      {"0.0e-0", kPlain},
      {"##0.0E+0;[Red]-##0.0E-0", kPlain},
      {"aa", kPlain},
      {"0.0\"ee\"", kPlain},
      {"0.00", kPlain},
      {"[Red]0.0", kPlain},
      {"0 \"d\"", kPlain},
      {"0\\d", kPlain},
      {"0.00_);[Red](0.00)", kPlain},
      {"0.0_d", kPlain},
      {"0*m", kPlain},
      {"0.00E+00", kPlain},
      {"@", kPlain},
      {"[$-411]#,##0", kPlain},
      {"#,##0\"円\"", kPlain},
      {"_(* #,##0_);_(* \\(#,##0\\)", kPlain},
      {"0_$", kPlain},
      {"*$0", kPlain},
      {"\"$\"#,##0.00", kCurrency},
      {"$#,##0.00", kCurrency},
      {"\\$0", kCurrency},
      {"[$¥-411]#,##0.00", kCurrency},
      {"\"¥\"#,##0;\"¥\"\\-#,##0", kCurrency},
      {"￥#,##0", kCurrency},
      {"#,##0.00\\ [$EUR]", kCurrency},
      {"[$CHF] #,##0.00", kCurrency},
      {"#,##0.00\\ \"€\"", kCurrency},
      {"#,##0.00[$₹-449]_);\\(#,##0.00[$₹-449]\\)", kCurrency},
      {"_([$ANG]\\ * #,##0.0_)", kCurrency},
      {"_(\"$\"* #,##0_);_(\"$\"* \\(#,##0\\)", kCurrency},
      {"£0.00", kCurrency},
  };
  for (const CodeRow& row : rows) {
    SCOPED_TRACE(row.code);
    // The cell holds 2 in every row, so the expected value follows from the kind alone.
    EXPECT_EQ(ShownByCode(row.code), ShownAs(row.shown));
  }
}

TEST(XlsxNumberStyles, BuiltInFormatIdsShowDatesAndCurrencyAmounts) {
  // The range goes past the last id that is listed below, and takes in the unlisted ones, such as
  // 23 to 26, which must read as plain numbers.
  for (int id = 0; id <= 60; ++id) {
    SCOPED_TRACE(id);
    // These ids have no numFmt element in the workbook, so the reader has to know their meaning by
    // itself.
    const bool isDate = (id >= 14 && id <= 22) || (id >= 27 && id <= 36) ||
                        (id >= 45 && id <= 47) || (id >= 50 && id <= 58);
    // Currency 5 to 8, accounting with a symbol 42 and 44 (41 and 43 have none).
    const bool isCurrency = (id >= 5 && id <= 8) || id == 42 || id == 44;
    // No custom format is passed, so the id alone decides. The two lists do not overlap, and the
    // order of the choices below has no effect.
    EXPECT_EQ(
        ReadA1({"<row r=\"1\"><c r=\"A1\" s=\"1\"><v>2</v></c></row>", "", StyleWithFormat(id)}),
        ShownAs(isDate       ? kDate
                : isCurrency ? kCurrency
                             : kPlain));
  }
  // A custom format under a built-in id replaces it.
  EXPECT_EQ(ReadA1({"<row r=\"1\"><c r=\"A1\" s=\"1\"><v>2</v></c></row>", "",
                    StyleWithFormat(14, "<numFmt numFmtId=\"14\" formatCode=\"0.00\"/>")}),
            CellValue::Number(2));
  // The same for a currency id: the custom code 0.00 has no symbol, so the amount that id 7 would
  // give on its own becomes a plain number.
  EXPECT_EQ(ReadA1({"<row r=\"1\"><c r=\"A1\" s=\"1\"><v>2</v></c></row>", "",
                    StyleWithFormat(7, "<numFmt numFmtId=\"7\" formatCode=\"0.00\"/>")}),
            CellValue::Number(2));
}

// The sections of a code are for positive numbers, negative numbers, zero and text, in this order.
// A symbol counts in one of the first three, even if the number in the cell is shown by another
// section, but not in a section for text.
TEST(XlsxNumberStyles, ACurrencySymbolMakesAnAmountInASectionThatShowsNumbers) {
  // The cell holds 2, which the first section shows; #,##0;"¥"-#,##0 is an amount all the same,
  // because its second section has the symbol. A section with @ is one for text wherever it
  // stands, so 0;"¥"@ is plain with just two sections. In 0;-0;0;@;"¥" the symbol is in a fifth
  // section, which shows no number.
  const std::vector<CodeRow> rows = {
      {"\"¥\"#,##0", kCurrency},
      {"#,##0;\"¥\"-#,##0", kCurrency},
      {"#,##0;-#,##0;\"¥\"0", kCurrency},
      {"#,##0;-#,##0;0;\"¥\"@", kPlain},
      {"0.00;-0.00;0;\"¥\"@", kPlain},
      {"0.00;-0.00;0;[$¥-411]@", kPlain},
      {"0.00;-0.00;0;\\¥@", kPlain},
      {"\"¥\"@", kPlain},
      {"@\" ¥\"", kPlain},
      {"0;\"¥\"@", kPlain},
      {"\"¥\"0;@", kCurrency},
      {"0;-0;0;@;\"¥\"", kPlain},
      {"[$¥-411]#,##0;-0;0;@", kCurrency},
      {"0;[Red]-0;\\$0", kCurrency},
  };
  for (const CodeRow& row : rows) {
    SCOPED_TRACE(row.code);
    EXPECT_EQ(ShownByCode(row.code), ShownAs(row.shown));
  }
}

// A workbook may name a built-in format by its id or write its code out, and the same cell must
// not change its kind between the two.
TEST(XlsxNumberStyles, ABuiltInFormatsCodeWrittenOutReadsAsItsId) {
  // The codes of the currency and accounting formats as the spreadsheet writes them out, in
  // the English and the Japanese locale.
  const std::vector<std::pair<int, std::string>> codes = {
      {5, "\"$\"#,##0_);\\(\"$\"#,##0\\)"},
      {6, "\"$\"#,##0_);[Red]\\(\"$\"#,##0\\)"},
      {7, "\"$\"#,##0.00_);\\(\"$\"#,##0.00\\)"},
      {8, "\"$\"#,##0.00_);[Red]\\(\"$\"#,##0.00\\)"},
      {5, "\"¥\"#,##0;\"¥\"\\-#,##0"},
      {8, "\"¥\"#,##0.00;[Red]\"¥\"\\-#,##0.00"},
      {41, "_(* #,##0_);_(* \\(#,##0\\);_(* \"-\"_);_(@_)"},
      {42, "_(\"$\"* #,##0_);_(\"$\"* \\(#,##0\\);_(\"$\"* \"-\"_);_(@_)"},
      {43, "_(* #,##0.00_);_(* \\(#,##0.00\\);_(* \"-\"??_);_(@_)"},
      {44, "_(\"$\"* #,##0.00_);_(\"$\"* \\(#,##0.00\\);_(\"$\"* \"-\"??_);_(@_)"},
      {41, "_ * #,##0_ ;_ * \\-#,##0_ ;_ * \"-\"_ ;_ @_ "},
      {42, "_ \"¥\"* #,##0_ ;_ \"¥\"* \\-#,##0_ ;_ \"¥\"* \"-\"_ ;_ @_ "},
  };
  for (const auto& [id, code] : codes) {
    SCOPED_TRACE(std::to_string(id) + " " + code);
    // Two readings are compared with each other and no kind is stated here. The test of the
    // built-in ids fixes what each id reads as, so the two tests together fix the codes.
    EXPECT_EQ(ShownByCode(code), ReadA1({"<row r=\"1\"><c r=\"A1\" s=\"1\"><v>2</v></c></row>", "",
                                         StyleWithFormat(id)}));
  }
}

TEST(XlsxNumberStyles, ANumberInACurrencyFormatIsAnAmountOfFourDecimals) {
  // All rows share one currency style, so the written number alone decides between an amount and a
  // plain number.
  const std::string yen = StyleWithFormat(
      164, "<numFmt numFmtId=\"164\" formatCode=\"" + XmlEscape("[$¥-411]#,##0.00") + "\"/>");
  struct Row {
    std::string written;
    CellValue expected;
    // The text that CellText gives for the value read. Zeros at the end of the decimals are left
    // out: 1500000 is "150", not "150.0000".
    std::string text;
  };
  // The number is multiplied by 10,000 and rounded to a whole one: 1.23456 gives 12345.6 and so
  // 12346, -1.23454 gives -12345.4 and so -12345, and 0.00004 gives 0.4 and so 0. 922337203685477
  // gives 9223372036854770000, still below the largest signed 64-bit integer, 9223372036854775807;
  // 1E+20 would be far above it, so it must stay a number and not overflow.
  const std::vector<Row> rows = {
      {"1.2345", CellValue::Currency(12345), "1.2345"},
      {"1.23456", CellValue::Currency(12346), "1.2346"},
      {"-1.23454", CellValue::Currency(-12345), "-1.2345"},
      {"12345.678900000001", CellValue::Currency(123456789), "12345.6789"},
      {"0.00004", CellValue::Currency(0), "0"},
      {"150", CellValue::Currency(1500000), "150"},
      {"922337203685477", CellValue::Currency(9223372036854770000), "922337203685477"},
      // Beyond what the currency type holds, the number stays as it is.
      {"1E+20", CellValue::Number(1e20), "1E+20"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.written);
    const CellValue value =
        ReadA1({"<row r=\"1\"><c r=\"A1\" s=\"1\"><v>" + row.written + "</v></c></row>", "", yen});
    // The value and its text are checked apart, so a failure shows whether the rounding or the
    // writing is at fault.
    EXPECT_EQ(value, row.expected);
    EXPECT_EQ(CellText(value), row.text);
  }
}

struct PositionRow {
  const char* name;
  std::string rows;
  // A 0 here stands for an empty cell, not for the number 0, so a row cannot state that a cell
  // holds 0.
  std::vector<std::pair<std::pair<int, int>, double>> cells;  // numbers expected there
};

// The r attributes of rows and cells may be left out. A cell then stands one column after the cell
// before it, and a row one after the row before it.
TEST(XlsxPositions, RowsAndCellsWithoutReferencesContinueFromTheLast) {
  // In the third case the second row has no number, but its first cell is B5, so the row is 5 and
  // the next one is 6. The entry for row 2 expects nothing there, which a plain count would have
  // filled. In the last case C1 is written twice with A1 between, and the second value, 4, holds.
  const std::vector<PositionRow> rows = {
      {"none",
       "<row><c><v>1</v></c><c><v>2</v></c></row><row><c><v>3</v></c></row>",
       {{{1, 1}, 1}, {{1, 2}, 2}, {{2, 1}, 3}}},
      {"cells continue after a reference",
       "<row r=\"2\"><c r=\"B2\"><v>1</v></c><c><v>2</v></c></row><row><c><v>3</v></c></row>",
       {{{2, 2}, 1}, {{2, 3}, 2}, {{3, 1}, 3}}},
      {"a row takes its number from its first cell",
       "<row><c><v>1</v></c></row><row><c r=\"B5\"><v>5</v></c></row><row><c><v>6</v></c></row>",
       {{{1, 1}, 1}, {{5, 2}, 5}, {{6, 1}, 6}, {{2, 1}, 0}}},
      {"empty rows and gaps",
       "<row r=\"1\"/><row r=\"20\" hidden=\"1\"/><row r=\"21\"><c r=\"C21\"><v>4</v></c></row>",
       {{{21, 3}, 4}, {{20, 1}, 0}, {{52, 1}, 0}}},
      {"cells out of order and written twice: the last one holds",
       "<row r=\"1\"><c r=\"C1\"><v>3</v></c><c r=\"A1\"><v>1</v></c><c r=\"C1\"><v>4</v></c>"
       "</row><row r=\"2\"><c r=\"B2\"><v>5</v></c></row>",
       {{{1, 1}, 1}, {{1, 2}, 0}, {{1, 3}, 4}, {{2, 2}, 5}}},
  };
  for (const PositionRow& row : rows) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    OpenSheet sheet(Write(dir, {row.rows}), kSheet);
    // The cells of a case are read from one open sheet, so a later one may be answered from what
    // an earlier one has left in memory.
    for (const auto& [cell, number] : row.cells) {
      SCOPED_TRACE(std::to_string(cell.first) + "," + std::to_string(cell.second));
      EXPECT_EQ(sheet.Cell(cell.first, cell.second),
                number == 0 ? CellValue() : CellValue::Number(number));
    }
  }
}

// Going down one column and then down the next makes the reader start again near the top of the
// sheet. Each value names its row, and its sign tells the column, so a cell from the wrong place
// cannot pass.
TEST(XlsxPositions, ColumnsReadOneAfterAnotherAndRowsReadAgain) {
  std::string rows;
  for (int r = 1; r <= 60; ++r) {
    rows += "<row r=\"" + std::to_string(r) + "\"><c r=\"B" + std::to_string(r) + "\"><v>" +
            std::to_string(r) + "</v></c><c r=\"C" + std::to_string(r) + "\"><v>" +
            std::to_string(-r) + "</v></c></row>";
  }
  TempDir dir;
  OpenSheet sheet(Write(dir, {rows}), kSheet);
  for (int r = 2; r <= 51; ++r) EXPECT_EQ(sheet.Cell(r, 2), CellValue::Number(r));
  // By now rows 2 to 51 have been passed once. Their third column must still be found, whether the
  // rows were kept or are read again.
  for (int r = 2; r <= 51; ++r) EXPECT_EQ(sheet.Cell(r, 3), CellValue::Number(-r));
  // Row 1 lies before and row 60 after all the rows read so far. Row 61 is beyond the end of the
  // sheet and reads as an empty cell, without an error.
  EXPECT_EQ(sheet.Cell(1, 2), CellValue::Number(1));
  EXPECT_EQ(sheet.Cell(60, 3), CellValue::Number(-60));
  EXPECT_EQ(sheet.Cell(61, 2), CellValue());
}

TEST(XlsxPositions, RowsDroppedFromMemoryAreReadAgain) {
  // Three full-width rows are more than the reader keeps at once.
  std::string rows;
  for (int r = 1; r <= 3; ++r) {
    rows += "<row r=\"" + std::to_string(r) + "\">";
    // A row has 16,384 columns, the most that the format allows. The cells carry no references, so
    // their places come from counting. The value holds both row and column: cell 5 of row 1 is
    // 100005, and the last one of row 3 is 316384.
    for (int c = 1; c <= 16384; ++c) rows += "<c><v>" + std::to_string(r * 100000 + c) + "</v></c>";
    rows += "</row>";
  }
  TempDir dir;
  OpenSheet sheet(Write(dir, {rows}), kSheet);
  // The last row is read first, so the two earlier ones have been passed by then and the reads
  // below have to go back for them.
  EXPECT_EQ(sheet.Cell(3, 16384), CellValue::Number(316384));
  EXPECT_EQ(sheet.Cell(1, 5), CellValue::Number(100005));
  EXPECT_EQ(sheet.Cell(2, 7), CellValue::Number(200007));
}

// The package of a one-sheet workbook with each text replaced as given, in every part.
std::filesystem::path WriteEdited(const TempDir& dir, const std::string& sheetXml,
                                  const std::vector<std::pair<std::string, std::string>>& edits,
                                  const std::string& sharedStrings = "") {
  WorkbookParts parts;
  parts.sheets = {{kSheet, sheetXml}};
  parts.sharedStrings = sharedStrings;
  std::vector<PackageEntry> entries = BuildPackage(parts);
  // The edits go over the content of each entry, not over the names, and in the order given, so a
  // later edit sees what an earlier one has written.
  for (PackageEntry& entry : entries) {
    for (const auto& [from, to] : edits) {
      // The search goes on after the text just put in, not within it, so a replacement that
      // contains the searched text is not replaced again without end. The searched text must not
      // be empty, since an empty one is found everywhere.
      for (size_t at = entry.content.find(from); at != std::string::npos;
           at = entry.content.find(from, at + to.size())) {
        entry.content.replace(at, from.size(), to);
      }
    }
  }
  // The name is fixed, so a directory holds one such package. A test that needs a second workbook
  // beside it has to use another name, as Write does.
  const std::filesystem::path path = dir.path() / "edited.xlsx";
  WriteZip(path, entries);
  return path;
}

// These two are texts to be searched for in the written parts, so they must be exactly the
// namespaces that the parts are written with. An edit whose text is not found changes nothing.
const std::string kTransitionalMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const std::string kTransitionalRelationships =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// The same package is read twice, the second time with the namespaces of the Strict form put in
// place of the others. Since just the namespaces differ, the results must be the same.
TEST(XlsxPackage, StrictNamespacesAndPrefixesRead) {
  // This sheet is written out by hand because its elements need a prefix. It has a shared and an
  // inline string, so prefixed names are met on the way to both sorts of text.
  const std::string prefixedSheet =
      "<x:worksheet xmlns:x=\"" + kTransitionalMain +
      "\"><x:sheetData><x:row r=\"1\"><x:c r=\"A1\" t=\"s\"><x:v>0</x:v></x:c>"
      "<x:c r=\"B1\" t=\"inlineStr\"><x:is><x:t>in</x:t></x:is></x:c></x:row></x:sheetData>"
      "</x:worksheet>";
  struct Row {
    const char* name;
    std::vector<std::pair<std::string, std::string>> edits;
  };
  // The first row makes no edits and shows that the package reads as it is. If both rows fail, the
  // cause is not the Strict form.
  const std::vector<Row> rows = {
      {"Transitional", {}},
      {"Strict",
       {{kTransitionalMain, "http://purl.oclc.org/ooxml/spreadsheetml/main"},
        {kTransitionalRelationships, "http://purl.oclc.org/ooxml/officeDocument/relationships"}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    OpenSheet sheet(
        WriteEdited(dir, prefixedSheet, row.edits, SharedStringsXml("<si><t>shared</t></si>")),
        kSheet);
    EXPECT_EQ(sheet.Cell(1, 1), CellValue::Text("shared"));
    EXPECT_EQ(sheet.Cell(1, 2), CellValue::Text("in"));
  }
}

// A target is resolved against the folder of the workbook part, xl, so "worksheets/sheet1.xml" and
// "/xl/worksheets/sheet1.xml" are one part.
TEST(XlsxPackage, RelationshipTargetsResolveWithinThePackage) {
  // Dot segments that climb above the root are dropped there: "../../xl/worksheets/sheet1.xml"
  // leaves xl with its first step, stays at the root with the second, and goes down to the same
  // sheet. The part is stored in small letters, so the last row needs a comparison that ignores
  // case.
  const std::vector<std::pair<const char*, std::string>> targets = {
      {"relative", "worksheets/sheet1.xml"},
      {"absolute", "/xl/worksheets/sheet1.xml"},
      {"with dot segments", "./worksheets/../worksheets/sheet1.xml"},
      {"climbing back in", "../xl/worksheets/sheet1.xml"},
      {"climbing above the root", "../../xl/worksheets/sheet1.xml"},
      {"climbing far above the root", "../../../../../xl/worksheets/./sheet1.xml"},
      {"differing in case", "Worksheets/Sheet1.xml"},
  };
  for (const auto& [name, target] : targets) {
    SCOPED_TRACE(name);
    TempDir dir;
    // The edit changes just the relationship and leaves the stored name of the sheet alone. The
    // searched text has its closing quote, so it cannot match the beginning of a longer target.
    OpenSheet sheet(
        WriteEdited(dir, SheetXml("<row r=\"1\"><c r=\"A1\"><v>8</v></c></row>"),
                    {{"Target=\"worksheets/sheet1.xml\"", "Target=\"" + target + "\""}}),
        kSheet);
    EXPECT_EQ(sheet.Cell(1, 1), CellValue::Number(8));
  }
}

// Targets and entry names are brought to one form before they are compared. The rows say which
// spellings are one part, which entries are no part at all, and when two entries clash.
TEST(XlsxPackage, PartNamesAreComparedAsThePackageFormatComparesThem) {
  struct Row {
    const char* name;
    std::string target;               // of the worksheet's relationship
    std::string stored;               // the name the worksheet holding 8 is stored under
    // These hold 9 and the sheet that is meant holds 8, so a look-up that lands on the wrong entry
    // shows in the value.
    std::vector<std::string> others;  // entries beside it, each a worksheet holding 9
    std::optional<double> expected;   // nullopt: the workbook is damaged
  };
  const std::string sheet = "xl/worksheets/sheet1.xml";
  const std::string japanese = "xl/worksheets/シート.xml";
  // The three characters of シート as UTF-8 bytes: E3 82 B7, E3 83 BC and E3 83 88.
  const std::string encoded = "%E3%82%B7%E3%83%BC%E3%83%88.xml";
  // %31 is the digit 1, which needs no encoding, so a target with it means sheet1.xml, while an
  // entry stored with %31 in its name is no part and does not get in the way. %20 is different,
  // since a blank has to be encoded; it stays as it is on both sides. Two entries that come to the
  // same name, by encoding or by case, damage the workbook instead of one winning over the other.
  // An encoded slash is not taken as a separator of folders.
  const std::vector<Row> rows = {
      {"percent-encoded unreserved characters decoded, beside an entry named so",
       "worksheets/sheet%31.xml",
       sheet,
       {"xl/worksheets/sheet%31.xml"},
       8},
      {"an entry named with an encoded unreserved character is no part",
       "worksheets/sheet%31.xml",
       "xl/worksheets/sheet%31.xml",
       {},
       std::nullopt},
      {"encoded dot segments", "%2E%2E/xl/worksheets/sheet1.xml", sheet, {}, 8},
      {"a target beyond ASCII, percent-encoded", "worksheets/" + encoded, japanese, {}, 8},
      {"a target beyond ASCII, percent-encoded in small letters",
       "worksheets/%e3%82%b7%e3%83%bc%e3%83%88.xml",
       japanese,
       {},
       8},
      {"a target beyond ASCII as it is, the entry percent-encoded",
       "worksheets/シート.xml",
       "xl/worksheets/" + encoded,
       {},
       8},
      {"an encoded blank", "worksheets/a%20b.xml", "xl/worksheets/a%20b.xml", {}, 8},
      {"a target in other case", "WORKSHEETS/SHEET1.XML", sheet, {}, 8},
      {"two entries of one part, one percent-encoded",
       "worksheets/" + encoded,
       japanese,
       {"xl/worksheets/" + encoded},
       std::nullopt},
      {"two entries of one part but for case",
       "worksheets/sheet1.xml",
       sheet,
       {"XL/worksheets/sheet1.xml"},
       std::nullopt},
      {"an entry whose name ends in a dot",
       "worksheets/sheet1.xml.",
       "xl/worksheets/sheet1.xml.",
       {},
       std::nullopt},
      {"an entry whose name has an empty segment",
       "worksheets//sheet1.xml",
       "xl/worksheets//sheet1.xml",
       {},
       std::nullopt},
      {"an encoded slash", "worksheets%2Fsheet1.xml", sheet, {}, std::nullopt},
      {"a fragment", "worksheets/sheet1.xml#A1", sheet, {}, std::nullopt},
      {"a scheme", "file:///xl/worksheets/sheet1.xml", sheet, {}, std::nullopt},
      {"an authority", "//host/xl/worksheets/sheet1.xml", sheet, {}, std::nullopt},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    WorkbookParts parts;
    parts.sheets = {{kSheet, SheetXml("<row r=\"1\"><c r=\"A1\"><v>8</v></c></row>")}};
    std::vector<PackageEntry> entries = BuildPackage(parts);
    for (PackageEntry& entry : entries) {
      // The loop changes two things: the name that the sheet is stored under, and the target that
      // points to it. The two are set apart from each other, so a row can make them agree or not.
      if (entry.name == sheet) entry.name = row.stored;
      const std::string from = "Target=\"worksheets/sheet1.xml\"";
      if (const size_t at = entry.content.find(from); at != std::string::npos) {
        entry.content.replace(at, from.size(), "Target=\"" + row.target + "\"");
      }
    }
    for (const std::string& other : row.others) {
      entries.push_back({other, SheetXml("<row r=\"1\"><c r=\"A1\"><v>9</v></c></row>")});
    }
    TempDir dir;
    const std::filesystem::path file = dir.path() / "names.xlsx";
    WriteZip(file, entries);
    // Gives the kind of the error met in opening and reading, or nullopt when there was none, so
    // both sorts of row go through one comparison.
    const std::optional<WorkbookErrorKind> failure = testing::ReadingFailure(file, kSheet);
    EXPECT_EQ(failure,
              row.expected ? std::nullopt : std::optional(WorkbookErrorKind::WorkbookUnreadable));
    // The value is read just after a success that was expected. Without this condition a workbook
    // that fails against the expectation would throw here and end the test before the other rows.
    if (row.expected && !failure) {
      EXPECT_EQ(OpenSheet(file, kSheet).Cell(1, 1), CellValue::Number(*row.expected));
    }
  }
}

// These edits concern the parts read before any sheet: the relationship that leads to the
// workbook, and the workbook's own properties.
TEST(XlsxPackage, TheWorkbookPartAboveTheRootAndItsDateSystemAmongBlanksRead) {
  struct Row {
    const char* name;
    std::vector<std::pair<std::string, std::string>> edits;
    CellValue expected;
  };
  // The cell holds 45306 in a date style. With the 1904 system 1462 days are added, which makes
  // 46768. A date system that was not recognised among the blanks would leave 45306, four years
  // and a day too early.
  const std::vector<Row> rows = {
      {"a workbook target climbing above the root",
       {{"Target=\"xl/workbook.xml\"", "Target=\"../xl/workbook.xml\""}},
       CellValue::Date(45306)},
      {"the 1904 date system among blanks",
       {{"<workbookPr/>", "<workbookPr date1904=\" 1 \"/>"}},
       CellValue::Date(45306 + 1462)},
      {"the 1904 date system as true among blanks",
       {{"<workbookPr/>", "<workbookPr date1904=\"\ttrue \"/>"}},
       CellValue::Date(45306 + 1462)},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    WorkbookParts parts;
    parts.sheets = {{kSheet, SheetXml("<row r=\"1\"><c r=\"A1\" s=\"1\"><v>45306</v></c></row>")}};
    parts.styles = StyleWithFormat(14);
    std::vector<PackageEntry> entries = BuildPackage(parts);
    for (PackageEntry& entry : entries) {
      // Just the first place in each entry is replaced, which is enough for texts that stand once
      // in a workbook. Entries without the text are left as they are.
      for (const auto& [from, to] : row.edits) {
        const size_t at = entry.content.find(from);
        if (at != std::string::npos) entry.content.replace(at, from.size(), to);
      }
    }
    const std::filesystem::path path = dir.path() / "edited.xlsx";
    WriteZip(path, entries);
    EXPECT_EQ(OpenSheet(path, kSheet).Cell(1, 1), row.expected);
  }
}

// Limits on the size of a part protect the reader, but they must lie above what a real workbook
// can reach. This test fails when one of them is set too low.
TEST(XlsxPackage, PartsAsLargeAsTheSpreadsheetsLimitsAllowRead) {
  // 64,000 cell formats, the spreadsheet's most, each with every attribute it can have; and
  // defined names after the sheets, of 20 MB.
  const std::string xf =
      "<xf numFmtId=\"164\" fontId=\"511\" fillId=\"255\" borderId=\"255\" xfId=\"0\" "
      "quotePrefix=\"1\" pivotButton=\"1\" applyNumberFormat=\"1\" applyFont=\"1\" "
      "applyFill=\"1\" applyBorder=\"1\" applyAlignment=\"1\" applyProtection=\"1\"><alignment "
      "horizontal=\"centerContinuous\" vertical=\"distributed\" textRotation=\"255\" "
      "wrapText=\"1\" indent=\"250\" relativeIndent=\"255\" justifyLastLine=\"1\" "
      "shrinkToFit=\"1\" readingOrder=\"2\"/><protection locked=\"0\" hidden=\"1\"/></xf>";
  std::string cellXfs = "<xf numFmtId=\"0\"/>";
  // With the plain format at index 0 the loop brings the list to 64,000, so the last index is
  // 63999. The cell below uses that one, and its date shows that the list was read to its end.
  for (int i = 1; i < 64000; ++i) cellXfs += xf;
  std::string names;
  // 20u << 20 is 20,971,520 bytes. The names are numbered, so no two of them are alike.
  for (int i = 0; names.size() < (20u << 20); ++i) {
    names += "<definedName name=\"n" + std::to_string(i) + "\">'データ１'!$B$2:$B$51</definedName>";
  }
  WorkbookParts parts;
  parts.sheets = {
      {kSheet, SheetXml("<row r=\"1\"><c r=\"A1\" s=\"63999\"><v>45306</v></c></row>")}};
  parts.styles = StylesXml("<numFmt numFmtId=\"164\" formatCode=\"yyyy/m/d\"/>", cellXfs);
  std::vector<PackageEntry> entries = BuildPackage(parts);
  for (PackageEntry& entry : entries) {
    if (entry.name == "xl/workbook.xml") {
      // The names are put in before the end tag of the workbook; 11 is the length of
      // "</workbook>", which the new text writes again after them.
      entry.content.replace(entry.content.find("</workbook>"), 11,
                            "<definedNames>" + names + "</definedNames></workbook>");
    }
  }
  TempDir dir;
  const std::filesystem::path path = dir.path() / "large.xlsx";
  WriteZip(path, entries);
  EXPECT_EQ(OpenSheet(path, kSheet).Cell(1, 1), CellValue::Date(45306));
}

// Each sheet needs its own part, and none of the targets has the exact case of its entry. A search
// through all the entries for each target would take millions of comparisons with 3,000 sheets.
TEST(XlsxPackage, ManySheetsWhoseTargetsDifferInCaseOpen) {
  // Each look-up of a part finds it at once, however many entries the package holds.
  WorkbookParts parts;
  for (int n = 1; n <= 3000; ++n) {
    // Each sheet holds its own number, so a sheet name that leads to another sheet's part is
    // noticed.
    parts.sheets.push_back(
        {"S" + std::to_string(n),
         SheetXml("<row r=\"1\"><c r=\"A1\"><v>" + std::to_string(n) + "</v></c></row>")});
  }
  std::vector<PackageEntry> entries = BuildPackage(parts);
  for (PackageEntry& entry : entries) {
    // Just the relationships of the workbook are changed. The entries keep their names in small
    // letters, so the two sides differ in case.
    if (entry.name != "xl/_rels/workbook.xml.rels") continue;
    const std::string stored = "Target=\"worksheets/sheet";
    // Going on one character further is enough here, because the text put in begins its path with
    // a capital W and is not found again.
    for (size_t at = entry.content.find(stored); at != std::string::npos;
         at = entry.content.find(stored, at + 1)) {
      entry.content.replace(at, stored.size(), "Target=\"Worksheets/Sheet");
    }
  }
  TempDir dir;
  const std::filesystem::path file = dir.path() / "many.xlsx";
  WriteZip(file, entries);
  // The first, the middle and the last sheet stand for the rest; opening all 3,000 would repeat
  // the opening of the package as many times.
  for (const int n : {1, 1500, 3000}) {
    SCOPED_TRACE(n);
    OpenSheet sheet(file, "S" + std::to_string(n));
    EXPECT_EQ(sheet.Cell(1, 1), CellValue::Number(n));
  }
}

TEST(XlsxPackage, OnlyWorksheetsOfExactlyThatNameAreFound) {
  TempDir dir;
  // The edit turns the type of the relationship from worksheet to chartsheet. The name still
  // stands in the workbook, but what it leads to is no longer a worksheet. The closing quote keeps
  // the edit to the end of the type.
  const std::filesystem::path chart =
      WriteEdited(dir, SheetXml(""), {{"relationships/worksheet\"", "relationships/chartsheet\""}});
  const std::filesystem::path book = Write(dir, {""});
  struct Row {
    const char* name;
    std::filesystem::path file;
    std::string sheetName;
  };
  // The last two names differ from kSheet in one character each, a half-width digit and a blank at
  // the end, so neither folding of widths nor trimming is allowed.
  const std::vector<Row> rows = {
      {"chartsheet", chart, kSheet},
      {"unknown name", book, "データ６"},
      {"half-width digit", book, "データ1"},
      {"trailing blank", book, kSheet + " "},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The workbook itself is sound, so the error has to be SheetMissing. A caller can tell by it
    // that the name is wrong and not the file.
    EXPECT_EQ(testing::ReadingFailure(row.file, row.sheetName), WorkbookErrorKind::SheetMissing);
  }
  // The list of worksheets leaves the chartsheet out.
  std::unique_ptr<Application> application = CreateApplication();
  for (const auto& [file, names] :
       {std::pair{chart, std::vector<std::string>{}},
        std::pair{book, std::vector<std::string>{"サンプル", kSheet}}}) {
    // Both files are opened in one application and stay open, each found by its file name, so
    // these names must differ.
    application->OpenWorkbook(file);
    // The names come in the order of the workbook. The empty first sheet is listed too; for the
    // file with the chartsheet the list is empty.
    EXPECT_EQ(application->WorkbookByName(WorkbookFileName(file))->WorksheetNames(), names);
  }
}

// Comparisons of Japanese text often treat such pairs as equal. Here both names of a pair stand in
// one workbook, so any folding would make one sheet hide the other.
TEST(XlsxPackage, SheetsWhoseNamesDifferInWidthKanaOrCompositionAreDifferentSheets) {
  // The pairs differ in the width of a digit, a letter or a kana, in hiragana against katakana, in
  // é as one character against e with a combining accent, and in ß against ss, which are equal
  // when case is folded.
  const std::vector<std::pair<std::string, std::string>> pairs = {
      {"データ１", "データ1"},
      {"データＢ", "データB"},
      {"ア", "ｱ"},
      {"あ", "ア"},
      {"é", "e\xCC\x81"},
      {"ß", "ss"},
  };
  for (const auto& [first, second] : pairs) {
    SCOPED_TRACE(first + " / " + second);
    TempDir dir;
    WorkbookParts parts;
    parts.sheets = {{first, SheetXml("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>")},
                    {second, SheetXml("<row r=\"1\"><c r=\"A1\"><v>2</v></c></row>")}};
    const std::filesystem::path file = WriteWorkbook(dir.path() / "b.xlsx", parts);
    // Both names are looked up, because a look-up that took the first sheet that is equal after
    // folding would pass for the first name and return 1 for the second.
    EXPECT_EQ(OpenSheet(file, first).Cell(1, 1), CellValue::Number(1));
    EXPECT_EQ(OpenSheet(file, second).Cell(1, 1), CellValue::Number(2));
  }
}

TEST(XlsxApplication, HandlesOutliveEachOtherAndCloseWritesNothing) {
  TempDir dir;
  const std::filesystem::path file = Write(dir, {"<row r=\"1\"><c r=\"A1\"><v>5</v></c></row>"});
  // Taken before anything is opened, to be compared with the file after all the handles are gone.
  const std::string before = testing::ReadBytes(file);
  // Declared outside the block so that it lives on after the workbook and the application that it
  // came from have been destroyed.
  std::unique_ptr<Worksheet> worksheet;
  {
    std::unique_ptr<Application> application = CreateApplication();
    application->OpenWorkbook(file);
    application->SetVisible(true);
    std::unique_ptr<Workbook> workbook = application->WorkbookByName("データＢ.xlsx");
    worksheet = workbook->WorksheetByName(kSheet);
    worksheet->Select();
    // Closing with true must not write either: the bytes are compared at the end of the test.
    workbook->Close(true);
    // The name has to be unknown as soon as the workbook is closed, while the application is still
    // running. A plain EXPECT_THROW would not let the kind and the message be checked.
    try {
      application->WorkbookByName("データＢ.xlsx");
      ADD_FAILURE() << "a closed workbook is still found";
    } catch (const WorkbookError& error) {
      EXPECT_EQ(error.kind(), WorkbookErrorKind::WorkbookMissing);
      EXPECT_NE(error.what(), std::string());
    }
    application->Quit();
  }
  // The application has quit and both other handles are destroyed by now, so the worksheet must
  // keep by itself whatever it needs to read the file. The cell was not read before, so the value
  // cannot be one that was kept.
  EXPECT_EQ(worksheet->Cell(1, 1), CellValue::Number(5));
  // The last handle is let go before the file is compared, so that a write made on its destruction
  // would be noticed as well.
  worksheet.reset();
  EXPECT_EQ(testing::ReadBytes(file), before);
}

TEST(XlsxApplication, MissingFilesAndUnopenedWorkbooksAreMissing) {
  TempDir dir;
  std::unique_ptr<Application> application = CreateApplication();
  try {
    // The directory is new and nothing has been written to it, so the file cannot exist. The name
    // is beyond ASCII, so the message below also shows that it comes through whole.
    application->OpenWorkbook(dir.path() / u8"データＢ.xlsx");
    ADD_FAILURE() << "a missing file opened";
  } catch (const WorkbookError& error) {
    EXPECT_EQ(error.kind(), WorkbookErrorKind::WorkbookMissing);
    // The message must name the file, in Japanese brackets. Just the name is searched for, so the
    // wording around it can change freely.
    EXPECT_NE(std::string(error.what()).find("「データＢ.xlsx」"), std::string::npos);
  }
  // The opening above failed, so the application must not know the workbook afterwards.
  EXPECT_THROW(application->WorkbookByName("データＢ.xlsx"), WorkbookError);
}

}  // namespace
}  // namespace hakohige
