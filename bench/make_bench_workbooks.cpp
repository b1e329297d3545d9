// make_bench_workbooks DIR
//
// Writes the two large workbooks the load benchmarks read, into DIR:
//   large_strings.xlsx  a first sheet of 200,000 rows of numbers and unique texts, so that
//                       the shared strings are large and the data sheet's strings come last;
//   long_sheet.xlsx     a data sheet that goes on to row 300,000 in ten columns;
//   million_strings.xlsx  a first sheet of 1,000,000 rows of short unique texts, so that the
//                       shared strings hold a million entries, those of "データ１" last.
// Both have the sheet "データ１" laid out as the loader expects, with texts in A1, A2, B1, C1
// and 40 and 35 values in columns B and C.
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "tools/package_writer.h"

namespace hakohige {
namespace {

constexpr const char* kSheetStart =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData>";
constexpr const char* kSheetEnd = "</sheetData></worksheet>";

std::string Ref(char column, int row) { return column + std::to_string(row); }

std::string NumberCell(const std::string& ref, double value) {
  return "<c r=\"" + ref + "\"><v>" + std::to_string(value) + "</v></c>";
}

std::string StringCell(const std::string& ref, size_t index) {
  return "<c r=\"" + ref + "\" t=\"s\"><v>" + std::to_string(index) + "</v></c>";
}

class SharedStrings {
 public:
  size_t Add(const std::string& text) {
    xml_ += "<si><t>" + XmlEscape(text) + "</t></si>";
    return count_++;
  }
  std::string Part() const {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" count=\"" +
           std::to_string(count_) + "\" uniqueCount=\"" + std::to_string(count_) + "\">" + xml_ +
           "</sst>";
  }

 private:
  std::string xml_;
  size_t count_ = 0;
};

// The rows of the data sheet up to row 51; extraColumns adds columns D onwards to every row
// so the sheet can go on below with the same shape.
std::string DataRows(SharedStrings& strings, int lastRow, int extraColumns) {
  std::string rows;
  const size_t title = strings.Add("ベンチマーク用の記録");
  const size_t unit = strings.Add("点");
  const size_t name0 = strings.Add("１組");
  const size_t name1 = strings.Add("２組");
  for (int row = 1; row <= lastRow; ++row) {
    rows += "<row r=\"" + std::to_string(row) + "\">";
    if (row == 1) {
      rows += StringCell(Ref('A', 1), title) + StringCell(Ref('B', 1), name0) +
              StringCell(Ref('C', 1), name1);
    } else {
      if (row == 2) rows += StringCell(Ref('A', 2), unit);
      if (row <= 41 || row > 51) rows += NumberCell(Ref('B', row), 40 + (row * 37) % 55);
      if (row <= 36 || row > 51) rows += NumberCell(Ref('C', row), 35 + (row * 53) % 60);
    }
    for (int c = 0; c < extraColumns; ++c) {
      rows += NumberCell(Ref(static_cast<char>('D' + c), row), row * 0.5 + c);
    }
    rows += "</row>";
  }
  return rows;
}

// Writes a workbook of the sheet "記録" with its shared strings, then the data sheet, whose
// strings come last.
void WriteBeforeTheData(const std::filesystem::path& path, SharedStrings& strings,
                        const std::string& sheet) {
  const std::string data = kSheetStart + DataRows(strings, 51, 0) + kSheetEnd;
  WorkbookParts parts;
  parts.sheets = {{"記録", sheet}, {"データ１", data}};
  parts.sharedStrings = strings.Part();
  WriteZip(path, BuildPackage(parts));
}

void WriteLargeStrings(const std::filesystem::path& path) {
  SharedStrings strings;
  std::string big = kSheetStart;
  for (int row = 1; row <= 200000; ++row) {
    const size_t text = strings.Add("記録番号 " + std::to_string(row) + " の備考テキスト");
    big += "<row r=\"" + std::to_string(row) + "\">" + NumberCell(Ref('A', row), row * 1.25) +
           StringCell(Ref('B', row), text) + "</row>";
  }
  WriteBeforeTheData(path, strings, big + kSheetEnd);
}

void WriteMillionStrings(const std::filesystem::path& path) {
  SharedStrings strings;
  std::string big = kSheetStart;
  for (int row = 1; row <= 1000000; ++row) {
    const size_t text = strings.Add("記録 " + std::to_string(row));
    big += "<row r=\"" + std::to_string(row) + "\">" + StringCell(Ref('A', row), text) + "</row>";
  }
  WriteBeforeTheData(path, strings, big + kSheetEnd);
}

void WriteLongSheet(const std::filesystem::path& path) {
  SharedStrings strings;
  const std::string data = kSheetStart + DataRows(strings, 300000, 8) + kSheetEnd;
  WorkbookParts parts;
  parts.sheets = {{"データ１", data}};
  parts.sharedStrings = strings.Part();
  WriteZip(path, BuildPackage(parts));
}

}  // namespace
}  // namespace hakohige

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_bench_workbooks DIR\n";
    return 1;
  }
  try {
    const std::filesystem::path dir(argv[1]);
    std::filesystem::create_directories(dir);
    hakohige::WriteLargeStrings(dir / "large_strings.xlsx");
    hakohige::WriteLongSheet(dir / "long_sheet.xlsx");
    hakohige::WriteMillionStrings(dir / "million_strings.xlsx");
  } catch (const std::exception& error) {
    std::cerr << "make_bench_workbooks: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
