#include "workbook/sheet_loader.h"

#include <array>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "workbook/cell_name.h"
#include "workbook/leading_number.h"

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

// A cell the load reads, or a WorkbookError when it holds a formula whose result the
// workbook does not hold: its text would read as empty, and a series would end there.
CellValue ReadCell(Worksheet& sheet, const std::string& sheetName, int row, int column) {
  CellValue cell = sheet.Cell(row, column);
  if (cell.kind() == CellValue::Kind::FormulaWithoutValue) {
    throw WorkbookError(WorkbookErrorKind::CellInvalid,
                        "シート「" + sheetName + "」のセル " + CellName(row, column) +
                            " の数式は、計算した結果がブックに保存されていないため読み込めません"
                            "でした。表計算ソフトでブックを開いて保存し直してください。");
  }
  return cell;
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

// What a load reads, put into the table only when the whole load has succeeded, so that a
// failure leaves the table as it was without the table being copied whole; each value is
// then moved to its place.
struct LoadedSeries {
  std::vector<CellValue> rawValue;  // positions 1 on
  std::vector<double> value;        // positions 1 to the count
};

LoadedSeries ReadSeries(Worksheet& sheet, const std::string& sheetName, int k) {
  const int column = kFirstSeriesColumn + k;
  LoadedSeries series;
  for (int p = 1; p <= kMaxSeriesCount; ++p) {
    const int row = kFirstSeriesRow + p - 1;
    const CellValue& cell = series.rawValue.emplace_back(ReadCell(sheet, sheetName, row, column));
    const std::string text = CellText(cell);
    if (text.empty()) break;
    series.value.push_back(SeriesNumber(cell, text, sheetName, row, column));
  }
  return series;
}

// A value that a pupil means as a number: a number, a date, or a text that begins with one.
bool HoldsNumber(const CellValue& cell) {
  switch (cell.kind()) {
    case CellValue::Kind::Number:
    case CellValue::Kind::Currency:
    case CellValue::Kind::Date:
      return true;
    case CellValue::Kind::Text:
      return LeadingNumber(cell.text()).found;
    default:
      return false;
  }
}

// Notes on series k as read, and a look below its end: the first value under the empty
// cell that ended it, or the cell after its 50th value.
void NoteSeries(Worksheet& sheet, const LoadedSeries& series, int k, LoadNotes& notes) {
  const int column = kFirstSeriesColumn + k;
  const int count = static_cast<int>(series.value.size());
  for (int p = 1; p <= count; ++p) {
    const CellValue& cell = series.rawValue[static_cast<size_t>(p - 1)];
    const int row = kFirstSeriesRow + p - 1;
    const LeadingNumberResult number =
        cell.kind() == CellValue::Kind::Text ? LeadingNumber(cell.text()) : LeadingNumberResult{};
    if (!number.found) {
      notes.textsReadAsZero.push_back({row, column, cell});
    } else if (number.stoppedAtComma) {
      notes.textsCutAtComma.push_back({row, column, cell});
    } else if (cell.kind() == CellValue::Kind::Date || cell.kind() == CellValue::Kind::Boolean) {
      notes.datesAndTruthValues.push_back({row, column, cell});
    }
  }
  if (count == 0) notes.emptySeries.push_back({kFirstSeriesRow, column, series.rawValue.front()});
  const int lastRow = kFirstSeriesRow + kMaxSeriesCount - 1;
  if (count == kMaxSeriesCount) {
    CellValue next = sheet.Cell(lastRow + 1, column);
    if (!CellText(next).empty()) notes.valuesPastTheLast.push_back({lastRow + 1, column, next});
    return;
  }
  for (int row = kFirstSeriesRow + count + 1; row <= lastRow; ++row) {
    CellValue below = sheet.Cell(row, column);
    if (HoldsNumber(below)) {
      notes.valuesBelowTheEnd.push_back({row, column, std::move(below)});
      return;
    }
  }
}

void PutInPlace(LoadedSeries& series, int k, SeriesTable& table) {
  for (std::size_t i = 0; i < series.rawValue.size(); ++i) {
    table.rawValue[k][i + 1] = std::move(series.rawValue[i]);
  }
  for (std::size_t i = 0; i < series.value.size(); ++i) table.value[k][i + 1] = series.value[i];
  table.count[k] = static_cast<int>(series.value.size());
}

}  // namespace

LoadNotes LoadSheet(const std::filesystem::path& workbookPath, const std::string& sheetName,
                    SeriesTable& table, const ApplicationFactory& createApplication) {
  SheetSession session(createApplication, workbookPath, sheetName);
  Worksheet& sheet = session.worksheet();
  CellValue title = ReadCell(sheet, sheetName, kTitleRow, 1);
  CellValue unit = ReadCell(sheet, sheetName, kUnitRow, 1);
  std::array<CellValue, kSeriesCount> seriesName = {
      ReadCell(sheet, sheetName, kTitleRow, kFirstSeriesColumn),
      ReadCell(sheet, sheetName, kTitleRow, kFirstSeriesColumn + 1)};
  std::array<LoadedSeries, kSeriesCount> series = {ReadSeries(sheet, sheetName, 0),
                                                   ReadSeries(sheet, sheetName, 1)};
  LoadNotes notes;
  for (int k = 0; k < kSeriesCount; ++k) NoteSeries(sheet, series[k], k, notes);
  // The close asks to save, as the workbook's program expects after a read; the embedded
  // engine changes nothing and writes nothing.
  session.Finish(true);
  table.title = std::move(title);
  table.unit = std::move(unit);
  table.seriesName = std::move(seriesName);
  for (int k = 0; k < kSeriesCount; ++k) PutInPlace(series[k], k, table);
  return notes;
}

}  // namespace hakohige
