#include "workbook/sheet_loader.h"

#include <cmath>
#include <limits>

#include "workbook/cell_name.h"

namespace hakohige {

namespace {

constexpr int kTitleRow = 1;
constexpr int kUnitRow = 2;
constexpr int kFirstSeriesRow = 2;
constexpr int kFirstSeriesColumn = 2;  // B

[[noreturn]] void RejectCell(const std::string& sheetName, int row, int column,
                             const std::string& problem, const std::string& advice) {
  throw WorkbookError(WorkbookErrorKind::CellInvalid, "シート「" + sheetName + "」のセル " +
                                                          CellName(row, column) + problem + "。" +
                                                          advice + "を入れてください。");
}

// The number of one series cell, or a WorkbookError for a cell the summary cannot use: an
// error value, or a number beyond what the single-precision maximum can hold.
double SeriesNumber(const CellValue& cell, const std::string& text, const std::string& sheetName,
                    int row, int column) {
  if (cell.kind() == CellValue::Kind::Error) {
    RejectCell(sheetName, row, column, " はエラー値 " + text + " です", "数値");
  }
  const LeadingNumberResult number = LeadingNumber(text);
  if (!number.representable || std::fabs(number.value) > std::numeric_limits<float>::max()) {
    const std::string shown = text.size() <= 40 ? " " + text : "";
    RejectCell(sheetName, row, column, " の数値" + shown + " は大きすぎて扱えません",
               "絶対値が 3.4E+38 より小さい数値");
  }
  return number.value;
}

void ReadSeries(Worksheet& sheet, const std::string& sheetName, int k, SeriesTable& table) {
  const int column = kFirstSeriesColumn + k;
  int p = 1;
  for (; p <= kMaxSeriesCount; ++p) {
    const int row = kFirstSeriesRow + p - 1;
    table.rawValue[k][p] = sheet.Cell(row, column);
    const std::string text = CellText(table.rawValue[k][p]);
    if (text.empty()) break;
    table.value[k][p] = SeriesNumber(table.rawValue[k][p], text, sheetName, row, column);
  }
  table.count[k] = p - 1;
}

}  // namespace

void LoadSheet(const std::filesystem::path& workbookPath, const std::string& sheetName,
               SeriesTable& table, const ApplicationFactory& createApplication) {
  // The load fills a copy, so that a failure half way leaves the caller's table as it was.
  SeriesTable loaded = table;
  SheetSession session(createApplication, workbookPath, sheetName);
  Worksheet& sheet = session.worksheet();
  loaded.title = sheet.Cell(kTitleRow, 1);
  loaded.unit = sheet.Cell(kUnitRow, 1);
  loaded.seriesName[0] = sheet.Cell(kTitleRow, kFirstSeriesColumn);
  loaded.seriesName[1] = sheet.Cell(kTitleRow, kFirstSeriesColumn + 1);
  ReadSeries(sheet, sheetName, 0, loaded);
  ReadSeries(sheet, sheetName, 1, loaded);
  // The close asks to save, as the workbook's program expects after a read; the embedded
  // engine changes nothing and writes nothing.
  session.Finish(true);
  table = loaded;
}

}  // namespace hakohige
