// make_workbook OUTPUT.xlsx INPUT...
//
// Writes the workbook whose sheets the INPUT files describe (data/README.md gives their
// format), one sheet per file in the order given; the first sheet is the active one. The
// same inputs always give the same bytes. Every input is read before anything is written:
// a bad line is reported as FILE:LINE: what is wrong, the exit code is 1 and OUTPUT is left
// as it was.
#include <algorithm>
#include <array>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "stats/float_chars.h"
#include "stats/number_form.h"
#include "tools/package_writer.h"
#include "tools/tool_main.h"
#include "workbook/ascii.h"
#include "workbook/case_folding.h"
#include "workbook/cell_name.h"
#include "workbook/utf8.h"

namespace hakohige {
namespace {

// The program reads rows 2 to 51 of a series column and nothing below.
constexpr size_t kMaxSeriesValues = 50;
// The spreadsheet's limit on the length of a sheet name, in characters.
constexpr size_t kMaxSheetNameLength = 31;

constexpr std::string_view kXmlHeader =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
constexpr std::string_view kWorksheetRoot =
    "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">";

// One font, the Japanese default of the spreadsheet (ＭＳ Ｐゴシック 11 pt, the Shift JIS
// character set), and the two fills every styles part must start with.
constexpr std::string_view kStyles =
    "<styleSheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
    "<fonts count=\"1\"><font><sz val=\"11\"/><name val=\"ＭＳ Ｐゴシック\"/>"
    "<family val=\"3\"/><charset val=\"128\"/></font></fonts>"
    "<fills count=\"2\"><fill><patternFill patternType=\"none\"/></fill>"
    "<fill><patternFill patternType=\"gray125\"/></fill></fills>"
    "<borders count=\"1\"><border><left/><right/><top/><bottom/><diagonal/></border></borders>"
    "<cellStyleXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\"/>"
    "</cellStyleXfs>"
    "<cellXfs count=\"1\"><xf numFmtId=\"0\" fontId=\"0\" fillId=\"0\" borderId=\"0\" "
    "xfId=\"0\"/></cellXfs>"
    "<cellStyles count=\"1\"><cellStyle name=\"標準\" xfId=\"0\" builtinId=\"0\"/></cellStyles>"
    "</styleSheet>";

struct SheetSource {
  std::string name;
  std::string title;                          // A1
  std::string unit;                           // A2
  std::array<std::string, 2> seriesName;      // B1, C1
  std::array<std::vector<double>, 2> values;  // from B2 and C2 down
};

class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string_view TrimBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// True for well-formed UTF-8 without control characters other than the tab, which an XML
// part could not hold.
bool IsCleanText(std::string_view text) {
  for (size_t i = 0; i < text.size();) {
    const Utf8Character character = DecodeUtf8(text.substr(i));
    if (character.code == Utf8Character::kNoCharacter ||
        (character.code < 0x20 && character.code != '\t') || character.code == 0x7F) {
      return false;
    }
    i += character.length;
  }
  return true;
}

size_t CharacterCount(std::string_view text) {
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

// A value field: "-" for an empty cell, otherwise a plain decimal number ("72", "-3.5",
// ".5"); exponents and other spellings are refused so that the file reads the same to
// people as to the tool.
std::optional<std::optional<double>> ParseValue(std::string_view field) {
  if (field == "-") return std::optional<double>();
  const size_t start = field.starts_with('-') ? 1 : 0;
  bool digits = false, point = false;
  for (size_t i = start; i < field.size(); ++i) {
    if (IsAsciiDigit(field[i])) {
      digits = true;
    } else if (field[i] == '.' && !point) {
      point = true;
    } else {
      return std::nullopt;
    }
  }
  if (!digits) return std::nullopt;
  double value = 0;
  const auto result = DoubleFromChars(field.data(), field.data() + field.size(), value);
  if (result.ec != std::errc() || result.ptr != field.data() + field.size()) return std::nullopt;
  return std::optional<double>(value == 0 ? 0.0 : value);
}

SheetSource ReadSheetFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw DataError(Utf8FromPath(path) + ": cannot be read");
  const char* const keys[] = {"sheet", "title", "unit", "name1", "name2"};
  SheetSource sheet;
  std::string* const fields[] = {&sheet.name, &sheet.title, &sheet.unit, &sheet.seriesName[0],
                                 &sheet.seriesName[1]};
  std::array<bool, 5> seen{};
  std::array<std::optional<int>, 2> endRow;  // the row of a column's first empty cell
  bool inValues = false;
  int row = 1;
  std::string line;
  for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
    const auto fail = [&](const std::string& what) {
      throw DataError(Utf8FromPath(path) + ":" + std::to_string(lineNumber) + ": " + what);
    };
    if (lineNumber == 1 && line.starts_with("\xEF\xBB\xBF")) line.erase(0, 3);
    if (line.ends_with('\r')) line.pop_back();
    if (!IsCleanText(line)) fail("not UTF-8 text, or a control character");
    const std::string_view text = TrimBlanks(line);
    if (text.empty() || text.starts_with('#')) continue;

    const size_t colon = text.find(':');
    if (colon != std::string_view::npos) {
      const std::string_view key = TrimBlanks(text.substr(0, colon));
      const auto known = std::find(std::begin(keys), std::end(keys), key);
      if (known == std::end(keys)) {
        fail("unknown key '" + std::string(key) +
             "' (the keys are sheet, title, unit, name1, name2)");
      }
      const size_t k = static_cast<size_t>(known - std::begin(keys));
      if (inValues) fail("'" + std::string(key) + "' stands after the values");
      if (seen[k]) fail("'" + std::string(key) + "' is given twice");
      seen[k] = true;
      *fields[k] = TrimBlanks(text.substr(colon + 1));
      continue;
    }

    inValues = true;
    ++row;
    std::vector<std::string_view> cells;
    for (size_t at = 0; at < text.size();) {
      const size_t end = std::min(text.find_first_of(" \t", at), text.size());
      cells.push_back(text.substr(at, end - at));
      at = text.find_first_not_of(" \t", end);
    }
    if (cells.size() != 2) {
      fail(
          "a value line holds two values, column B and column C (a number, or - for an "
          "empty cell); this one holds " +
          std::to_string(cells.size()));
    }
    for (size_t k = 0; k < 2; ++k) {
      const char column = static_cast<char>('B' + k);
      const auto value = ParseValue(cells[k]);
      if (!value) {
        fail("'" + std::string(cells[k]) + "' in column " + column +
             " is not a decimal number (nor - for an empty cell)");
      }
      if (!*value) {
        if (!endRow[k]) endRow[k] = row;
        continue;
      }
      if (endRow[k]) {
        fail(std::string("column ") + column + " has a value in row " + std::to_string(row) +
             " below its empty cell in row " + std::to_string(*endRow[k]) +
             "; the program stops reading a series at its first empty cell");
      }
      if (sheet.values[k].size() == kMaxSeriesValues) {
        fail(std::string("column ") + column + " holds more than " +
             std::to_string(kMaxSeriesValues) + " values, which is all the program reads");
      }
      sheet.values[k].push_back(**value);
    }
  }
  for (size_t k = 0; k < seen.size(); ++k) {
    if (!seen[k]) throw DataError(Utf8FromPath(path) + ": no '" + keys[k] + "' line");
  }
  if (sheet.name.empty() || CharacterCount(sheet.name) > kMaxSheetNameLength ||
      sheet.name.find_first_of(":\\/?*[]") != std::string::npos) {
    throw DataError(Utf8FromPath(path) + ": the sheet name '" + sheet.name +
                    "' cannot name a worksheet (1 to 31 characters, none of : \\ / ? * [ ])");
  }
  return sheet;
}

// The workbook's table of texts: each text once, in the order of first use.
class SharedStrings {
 public:
  size_t Index(const std::string& text) {
    ++references_;
    const auto [entry, added] = index_.try_emplace(text, texts_.size());
    if (added) texts_.push_back(text);
    return entry->second;
  }

  std::string Xml() const {
    std::string xml(kXmlHeader);
    xml += "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"" +
           std::to_string(references_) + "\" uniqueCount=\"" + std::to_string(texts_.size()) +
           "\">";
    for (const std::string& text : texts_) {
      const bool edgeBlank =
          text.front() == ' ' || text.back() == ' ' || text.front() == '\t' || text.back() == '\t';
      xml += edgeBlank ? "<si><t xml:space=\"preserve\">" : "<si><t>";
      xml += XmlEscape(text) + "</t></si>";
    }
    return xml + "</sst>";
  }

 private:
  std::vector<std::string> texts_;
  std::map<std::string, size_t> index_;
  size_t references_ = 0;
};

std::string WorksheetXml(const SheetSource& sheet, bool active, SharedStrings& strings) {
  // Cells by row, each row's cells by column; a cell is written as its XML.
  std::map<int, std::map<int, std::string>> rows;
  const auto text = [&](int row, int column, const std::string& value) {
    if (value.empty()) return;  // an empty text leaves its cell empty
    rows[row][column] = "<c r=\"" + CellName(row, column) + "\" t=\"s\"><v>" +
                        std::to_string(strings.Index(value)) + "</v></c>";
  };
  text(1, 1, sheet.title);
  text(1, 2, sheet.seriesName[0]);
  text(1, 3, sheet.seriesName[1]);
  text(2, 1, sheet.unit);
  for (int k = 0; k < 2; ++k) {
    const std::vector<double>& values = sheet.values[static_cast<size_t>(k)];
    for (size_t p = 0; p < values.size(); ++p) {
      const int row = static_cast<int>(p) + 2;
      rows[row][k + 2] =
          "<c r=\"" + CellName(row, k + 2) + "\"><v>" + ShortestNumber(values[p]) + "</v></c>";
    }
  }

  std::string dimension = "A1";
  if (!rows.empty()) {
    int firstColumn = 3, lastColumn = 1;
    for (const auto& [row, cells] : rows) {
      firstColumn = std::min(firstColumn, cells.begin()->first);
      lastColumn = std::max(lastColumn, cells.rbegin()->first);
    }
    dimension = CellName(rows.begin()->first, firstColumn) + ":" +
                CellName(rows.rbegin()->first, lastColumn);
  }
  // Column A holds the title: wide enough for it, counting a full-width character as two
  // digit widths of the default font.
  size_t titleWidth = 0;
  for (const std::string* header : {&sheet.title, &sheet.unit}) {
    size_t width = 0;
    for (size_t i = 0; i < header->size(); ++i) {
      const auto c = static_cast<unsigned char>((*header)[i]);
      if (c < 0x80) width += 1;
      if (c >= 0xC0) width += 2;
    }
    titleWidth = std::max(titleWidth, width);
  }
  const size_t columnWidth = std::clamp<size_t>(titleWidth + 2, 9, 60);

  std::string xml(kXmlHeader);
  xml += kWorksheetRoot;
  xml += "<dimension ref=\"" + dimension + "\"/>";
  xml += active ? "<sheetViews><sheetView tabSelected=\"1\" workbookViewId=\"0\"/></sheetViews>"
                : "<sheetViews><sheetView workbookViewId=\"0\"/></sheetViews>";
  // 13.5 points is the row height of the default font.
  xml += "<sheetFormatPr defaultRowHeight=\"13.5\"/>";
  xml += "<cols><col min=\"1\" max=\"1\" width=\"" + std::to_string(columnWidth) +
         "\" customWidth=\"1\"/></cols>";
  xml += "<sheetData>";
  for (const auto& [row, cells] : rows) {
    xml += "<row r=\"" + std::to_string(row) + "\">";
    for (const auto& [column, cell] : cells) xml += cell;
    xml += "</row>";
  }
  xml += "</sheetData>";
  xml +=
      "<pageMargins left=\"0.7\" right=\"0.7\" top=\"0.75\" bottom=\"0.75\" header=\"0.3\" "
      "footer=\"0.3\"/>";
  return xml + "</worksheet>";
}

WorkbookParts BuildWorkbook(const std::vector<SheetSource>& sheets) {
  WorkbookParts parts;
  SharedStrings strings;
  for (size_t i = 0; i < sheets.size(); ++i) {
    parts.sheets.push_back({sheets[i].name, WorksheetXml(sheets[i], i == 0, strings)});
  }
  parts.sharedStrings = strings.Xml();
  parts.styles = std::string(kXmlHeader) + std::string(kStyles);
  return parts;
}

}  // namespace

int RunTool(const std::vector<std::string>& argv) {
  const int argc = static_cast<int>(argv.size());
  if (argc < 3) {
    std::cerr << "usage: make_workbook OUTPUT.xlsx INPUT...\n";
    return 2;
  }
  try {
    std::vector<SheetSource> sheets;
    for (int i = 2; i < argc; ++i) {
      SheetSource sheet = ReadSheetFile(PathFromUtf8(argv[i]));
      for (const SheetSource& earlier : sheets) {
        if (SheetNameKey(earlier.name) == SheetNameKey(sheet.name)) {
          throw DataError(argv[i] + ": the sheet name '" + sheet.name +
                          "' is already taken by an earlier file");
        }
      }
      sheets.push_back(std::move(sheet));
    }
    WriteZip(PathFromUtf8(argv[1]), BuildPackage(BuildWorkbook(sheets)));
  } catch (const std::exception& error) {
    std::cerr << "make_workbook: " << error.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace hakohige
