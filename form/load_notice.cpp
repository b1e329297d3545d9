#include "form/load_notice.h"

#include <vector>

#include "stats/number_form.h"
#include "workbook/cell_name.h"
#include "workbook/leading_number.h"

namespace hakohige {

namespace {

// At most this many cells are named on one line; the rest are counted.
constexpr size_t kCellsNamed = 5;

// A cell as the pupil sees it in the sheet: B3「欠席」, B5（空白）, C5「TRUE」.
std::string CellAsSeen(const NotedCell& cell) {
  std::string seen;
  switch (cell.value.kind()) {
    case CellValue::Kind::Boolean:
      seen = cell.value.boolean() ? "TRUE" : "FALSE";
      break;
    default:
      seen = CellText(cell.value);
  }
  if (seen.find_first_not_of(" \t\r\n") == std::string::npos) {
    return CellName(cell.row, cell.column) + "（空白）";
  }
  return CellName(cell.row, cell.column) + "「" + seen + "」";
}

std::string CellList(const std::vector<NotedCell>& cells, bool withNumber) {
  std::string list;
  for (size_t i = 0; i < cells.size() && i < kCellsNamed; ++i) {
    if (i > 0) list += "、";
    list += CellAsSeen(cells[i]);
    if (withNumber) {
      list += "→" + GeneralNumber(LeadingNumber(CellText(cells[i].value)).value, kDoubleDigits);
    }
  }
  if (cells.size() > kCellsNamed) {
    list += " ほか " + std::to_string(cells.size() - kCellsNamed) + " か所";
  }
  return list;
}

// Series k's name as the table shows it, in 「」, or its column where it has none.
std::string SeriesCalled(const SeriesTable& table, int column) {
  const std::string name = CellText(table.seriesName[static_cast<size_t>(column - 2)]);
  return name.empty() ? CellName(1, column).substr(0, 1) + "列" : "「" + name + "」";
}

}  // namespace

std::optional<std::string> LoadNotice(const LoadNotes& notes, const SeriesTable& table) {
  if (notes.empty()) return std::nullopt;
  std::string text =
      "読み込みました。ただし、次のセルは思いどおりに読めていないかもしれません。"
      "シートを確かめてください。\n";
  if (!notes.textsReadAsZero.empty()) {
    text += "\n・数字で始まらない文字は 0 として読みました：" +
            CellList(notes.textsReadAsZero, false) + "\n";
  }
  if (!notes.textsCutAtComma.empty()) {
    text += "\n・カンマ（,）の前までを数値として読みました：" +
            CellList(notes.textsCutAtComma, true) + "\n";
  }
  if (!notes.datesAndTruthValues.empty()) {
    text += "\n・日付や TRUE／FALSE は、数値として読みました：" +
            CellList(notes.datesAndTruthValues, true) + "\n";
  }
  // A series of no values, and the values below the empty cell that ended a series, one line
  // a column.
  const auto below = [&](int column) -> std::string {
    for (const NotedCell& cell : notes.valuesBelowTheEnd) {
      if (cell.column == column) {
        return CellName(cell.row, cell.column) + " などの下の数値は読み込んでいません。";
      }
    }
    return "";
  };
  for (const NotedCell& cell : notes.emptySeries) {
    text += "\n・" + CellName(cell.row, cell.column) + " が空なので、" +
            SeriesCalled(table, cell.column) + "のデータは１つもありません。" + below(cell.column) +
            "\n";
  }
  for (const NotedCell& cell : notes.valuesBelowTheEnd) {
    const int count = table.count[static_cast<size_t>(cell.column - 2)];
    if (count == 0) continue;  // said with the series of no values
    text += "\n・" + CellName(count + 2, cell.column) + " が空なので、" +
            SeriesCalled(table, cell.column) + "のデータはその上までとしました。" +
            below(cell.column) + "\n";
  }
  for (const NotedCell& cell : notes.valuesPastTheLast) {
    text += "\n・" + SeriesCalled(table, cell.column) + "のデータは 50 個（" +
            CellName(cell.row - 1, cell.column) + " まで）しか読み込めません。" +
            CellName(cell.row, cell.column) + " から下は読み込んでいません。\n";
  }
  text.pop_back();
  return text;
}

}  // namespace hakohige
