/*
 * Builds the spoken sentences for both drawings from the same cells, whose first row holds the
 * headings, whose last row holds the unit, and whose rows between hold one series each. The table
 * and the plot share the unit and series sentences, so they read alike; the plot puts its number
 * line first. The notice and the tip work from plain strings instead.
 */
#include "form/descriptions.h"

#include "stats/number_form.h"

namespace hakohige {

namespace {

// Each series' row: its name, then each heading with its number, or that it has no values.
std::string SeriesSentences(const TableCells& cells) {
  std::string text;
  const std::vector<std::string>& headings = cells.front();
  // Leaves out the heading row and the unit row: of four rows, rows 1 and 2 are read.
  for (size_t row = 1; row + 1 < cells.size(); ++row) {
    const std::vector<std::string>& series = cells[row];
    text += series.front().empty() ? "名前のない組" : series.front();
    // A row holding nothing but its name is a series without values.
    if (series.size() == 1) {
      text += "は、データがありません。";
      continue;
    }
    text += "は、";
    for (size_t column = 1; column < series.size() && column < headings.size(); ++column) {
      if (column > 1) text += "、";
      text += headings[column] + " " + series[column];
    }
    text += "。";
  }
  return text;
}

// The unit row's text is "(" unit ")".
std::string UnitSentence(const TableCells& cells) {
  const std::string& unitText = cells.back().front();
  // Cuts one byte off each end: "(点)" is five bytes in UTF-8 and leaves the three of 点, while "()"
  // leaves nothing and so gives no sentence.
  const std::string unit = unitText.size() >= 2 ? unitText.substr(1, unitText.size() - 2) : "";
  return unit.empty() ? "" : "単位は" + unit + "。";
}

}  // namespace

std::string TableDescription(const TableCells& cells) {
  // The helpers take the first row as headings and the last as unit, which needs two rows.
  if (cells.size() < 2) return "";
  return UnitSentence(cells) + SeriesSentences(cells);
}

std::string PlotDescription(const AxisScale& scale, const TableCells& cells) {
  if (cells.size() < 2) return "";
  // The last tick is one step past intervalCount: from 0 with 4 intervals of 10 it is 50.
  const double last = scale.lowerBound + (scale.intervalCount + 1) * scale.step;
  return "数直線は " + GeneralNumber(scale.lowerBound, kDoubleDigits) + " から " +
         GeneralNumber(last, kDoubleDigits) + " まで、目盛りは " +
         GeneralNumber(scale.step, kDoubleDigits) + " ごと。" + UnitSentence(cells) +
         SeriesSentences(cells);
}

std::string DrawnNotice(std::string_view surfaceName) {
  return std::string(surfaceName) + "を表示しました。";
}

std::string ShortenedTextsTip(const std::vector<std::string>& wholeTexts) {
  if (wholeTexts.empty()) return {};
  std::string tip = "「…」で省略した文字：";
  for (const std::string& whole : wholeTexts) tip += "\n" + whole;
  return tip;
}

}  // namespace hakohige
