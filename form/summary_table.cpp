#include "form/summary_table.h"

#include "form/drawing_steps.h"
#include "stats/number_form.h"

namespace hakohige {

namespace {

// The table is six column units wide and the surface 6.5: the strip right of the sixth unit
// holds the unit text.
constexpr double kColumnUnits = 6.5;
constexpr int kRuleCount = 6;

// x of the series name and of the unit text, in column units.
constexpr double kNameX = 0.1;
constexpr double kUnitX = 6.03;
// A text too wide for its cell is fitted so as to end this far left of the rule or the edge,
// two pixels, and its lines this far from the rules above and below, four pixels, as an
// ideograph may reach a pixel past its em box in some faces.
constexpr double kRoomBeforeRule = 30;
constexpr double kRoomBesideRule = 60;

// Columns 1 to 5, left to right: the title and where it starts, and where the number starts,
// in column units.
struct NumberColumn {
  const char* title;
  double titleX;
  double numberX;
};
constexpr std::array<NumberColumn, 5> kNumberColumns = {{
    {"最小値", 1.25, 1.4},
    {"第１四分位数", 2.03, 2.4},
    {"第２四分位数", 3.03, 3.4},
    {"第３四分位数", 4.03, 4.4},
    {"最大値", 5.23, 5.4},
}};

// The size is read again for every position, so each follows the surface as it stands then.
double ColumnUnit(const Surface& picture2) {
  return static_cast<double>(picture2.InnerWidth()) / kColumnUnits;
}
double Height(const Surface& picture2) { return picture2.InnerHeight(); }

// The room of a text in a cell: up to the rule rightRule units from the left, in band 0 (the
// header) to 2.
TextRoom CellRoom(const Surface& picture2, int rightRule, int band) {
  return {ColumnUnit(picture2) * rightRule - kRoomBeforeRule,
          Height(picture2) / 3 * band + kRoomBesideRule,
          Height(picture2) / 3 * (band + 1) - kRoomBesideRule};
}

std::string UnitText(const SeriesTable& table) { return "(" + CellText(table.unit) + ")"; }

// In the drawn number form, left to right; the maximum is single precision and so gets at
// most 7 digits.
std::array<std::string, 5> NumberTexts(const SeriesSummary& summary) {
  return {DisplayNumber(summary.minimum), DisplayNumber(summary.firstQuartile),
          DisplayNumber(summary.median), DisplayNumber(summary.thirdQuartile),
          DisplayNumber(summary.maximum)};
}

}  // namespace

void DrawTableFrame(Surface& picture2, const SeriesTable& table) {
  picture2.Show();
  picture2.Clear();

  // The vertical rules keep the layout's y extent.
  for (int i = 0; i < kRuleCount; ++i) {
    MoveVerticalLine(picture2, {ObjectArray::Line1, i}, ColumnUnit(picture2) * (i + 1));
  }
  // The horizontal rules end at the last vertical rule; their left ends keep the layout's x.
  // The second lies at H/3 doubled.
  const float tableRight = picture2.Line({ObjectArray::Line1, kRuleCount - 1}).x1;
  for (int k = 0; k < kSeriesCount; ++k) {
    const ObjectId id{ObjectArray::Line2, k};
    LineEnds rule = picture2.Line(id);
    rule.x2 = tableRight;
    rule.y1 = rule.y2 = static_cast<float>(Height(picture2) / 3 * (k + 1));
    picture2.MoveLine(id, rule);
  }

  // A title ends before its column's right rule, as a number does: in a face whose digits
  // are full width, 「第１四分位数」 is wider than its place at 2.03 units leaves.
  for (size_t c = 0; c < kNumberColumns.size(); ++c) {
    DrawTextWithin(picture2, ColumnUnit(picture2) * kNumberColumns[c].titleX,
                   Height(picture2) / 4 - 350, kNumberColumns[c].title,
                   CellRoom(picture2, static_cast<int>(c) + 2, 0));
  }
  // The strip right of the table holds the unit alone, from top to bottom.
  DrawTextWithin(picture2, ColumnUnit(picture2) * kUnitX, Height(picture2) / 2 + 550,
                 UnitText(table),
                 {picture2.InnerWidth() - kRoomBeforeRule, kRoomBesideRule,
                  Height(picture2) - kRoomBesideRule});
}

void DrawTableRow(Surface& picture2, const SeriesTable& table, const SeriesSummary& summary,
                  int k) {
  const auto rowY = [&] { return Height(picture2) / 4 + 500 + 750 * k; };
  DrawTextWithin(picture2, ColumnUnit(picture2) * kNameX, rowY(), DrawnText(table.seriesName[k]),
                 CellRoom(picture2, 1, k + 1));
  // A series of no values has no numbers to show; its name alone says which it is.
  if (!summary.hasData) return;
  const std::array<std::string, 5> numbers = NumberTexts(summary);
  for (size_t c = 0; c < kNumberColumns.size(); ++c) {
    // Column c + 1 ends at the rule c + 2 units from the left.
    DrawTextWithin(picture2, ColumnUnit(picture2) * kNumberColumns[c].numberX, rowY(), numbers[c],
                   CellRoom(picture2, static_cast<int>(c) + 2, k + 1));
  }
}

TableCells SummaryTableCells(const SeriesTable& table, const SeriesSummaries& summaries) {
  TableCells cells(kSeriesCount + 2);
  cells.front().emplace_back();
  for (const NumberColumn& column : kNumberColumns) cells.front().emplace_back(column.title);
  for (int k = 0; k < kSeriesCount; ++k) {
    std::vector<std::string>& row = cells[static_cast<size_t>(k) + 1];
    row.push_back(CellText(table.seriesName[k]));
    if (!summaries[k].hasData) continue;
    for (std::string number : NumberTexts(summaries[k])) {
      if (number.front() == ' ') number.erase(0, 1);  // the blank in the sign's place
      row.push_back(std::move(number));
    }
  }
  cells.back().push_back(UnitText(table));
  return cells;
}

}  // namespace hakohige
