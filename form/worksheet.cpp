/*
 * Builds the two handout pages with one routine, so that the worksheet and its answer key share
 * their headings, table and number line and differ where the answers flag is tested. Drawing runs
 * from top to bottom along y, in twips: the table, the plot and the wrapped texts each return the
 * y where the next block starts, so a longer text pushes down what follows. The page's height is
 * therefore set last.
 */
#include "form/worksheet.h"

#include <array>
#include <string>

#include "form/layout.h"
#include "form/lesson_figures.h"
#include "form/surface_outputs.h"

namespace hakohige {

namespace {

// The printable area of the handout's page, in twips.
constexpr double kTwipsPerMillimetre = 1440 / 25.4;
// The paper's margin comes off both sides before the conversion, at about 56.7 twips to a
// millimetre.
constexpr double kPageWidth = (kHandoutPage.width - 2 * kHandoutPage.margin) * kTwipsPerMillimetre;
constexpr double kPageHeight =
    (kHandoutPage.height - 2 * kHandoutPage.margin) * kTwipsPerMillimetre;

// A further inset inside the printable area, whose paper margin is already taken off.
constexpr double kMargin = 150;
constexpr float kTitlePoints = 16;
constexpr float kTextPoints = 10.5f;
constexpr float kWorkingPoints = 9;

// The table: the series' names down, the five numbers and the measures beside them across.
constexpr double kNameColumn = 1800;
// Eight such columns put the table's right edge at 150 + 1800 + 8 * 1700 = 15550 twips; a change
// here moves that edge eight times as far.
constexpr double kNumberColumn = 1700;
constexpr double kRow = 480;

// Row 0 holds the headings and series k stands in row k + 1. Returns the y of the bottom line.
double Table(Figure& page, const Lesson& lesson, bool answers, double y) {
  const double right = kMargin + kNameColumn + kLessonHeadings.size() * kNumberColumn;
  // Centres a text in its row by halving the spare height: a text 300 twips high would start 90
  // below the row's upper line.
  const auto top = [&](int row) { return y + row * kRow + (kRow - TextHeight(kTextPoints)) / 2; };
  // The heading row and kSeriesCount rows need one line more than there are rows, hence the
  // inclusive bound.
  for (int row = 0; row <= kSeriesCount + 1; ++row) {
    page.AddLine(kMargin, y + row * kRow, right, y + row * kRow);
  }
  const double bottom = y + (kSeriesCount + 1) * kRow;
  page.AddLine(kMargin, y, kMargin, bottom);
  // The last pass draws only the closing line at the right, as no heading belongs to it.
  for (size_t c = 0; c <= kLessonHeadings.size(); ++c) {
    const double x = kMargin + kNameColumn + static_cast<double>(c) * kNumberColumn;
    page.AddLine(x, y, x, bottom);
    if (c < kLessonHeadings.size()) {
      page.Write(x + kNumberColumn / 2, top(0), kTextPoints, kLessonHeadings[c], Align::Centre,
                 kNumberColumn - 90);
    }
  }
  for (int k = 0; k < kSeriesCount; ++k) {
    const SeriesLesson& series = lesson.series[static_cast<size_t>(k)];
    page.Write(kMargin + 90, top(k + 1), kTextPoints, SeriesNameText(series), Align::Left,
               kNameColumn - 180);
    // The name is already written here, so the worksheet, and a series without values on the key,
    // keep a named row of empty cells.
    if (!answers || !series.hasData()) continue;
    // Numbers meet their headings by position alone, so LessonNumbers and kLessonHeadings must
    // keep the same order and count.
    const std::array<std::string, 8> numbers = LessonNumbers(series);
    for (size_t c = 0; c < numbers.size(); ++c) {
      // The half column centres the number under its heading: the first stands at 150 + 1800 + 850
      // = 2800.
      page.Write(kMargin + kNameColumn + (static_cast<double>(c) + 0.5) * kNumberColumn, top(k + 1),
                 kTextPoints, numbers[c], Align::Centre, kNumberColumn - 90);
    }
  }
  return y + (kSeriesCount + 1) * kRow;
}

// ③'s number line and lanes as ③ lays them out, from its first box's top down; the box plots
// only on the answer key.
double Plot(Figure& page, const Lesson& lesson, bool answers, double y) {
  // Without a scale there is nothing to place a value on, so a sentence takes the plot's place and
  // the page goes on below it.
  if (!lesson.scale) {
    return page.WriteLines(kMargin, y, kTextPoints,
                           "（このデータは、範囲が広すぎるか値がないため、数直線をかけません。）",
                           kPageWidth - 2 * kMargin);
  }
  const layout::Control& plot = layout::ControlOf(layout::kPlotSurface);
  // dx and dy carry the surface's own coordinates onto the page, so every part drawn below must
  // get the same pair. dx centres the surface across the page.
  const double dx = (kPageWidth - layout::InnerWidth(plot)) / 2;
  // Brings the first box's top to 120 twips below y: with a top of 900 and y at 5000, dy is 4220
  // and the box starts at 5120.
  const double dy = y + 120 - PlotBoxOf(0).top;
  for (int k = 0; k < kSeriesCount; ++k) {
    const SeriesLesson& series = lesson.series[static_cast<size_t>(k)];
    const RectangleBox lane = PlotBoxOf(k);
    AddLaneName(page, SeriesNameText(series), dx, lane.top + lane.height / 2 + dy);
    // The lane's name is drawn either way, so pupils see which lane belongs to which series.
    if (answers && series.hasData()) {
      AddBoxPlot(page, *lesson.scale, series.summary, series.summary.minimum,
                 series.summary.maximum, k, dx, dy);
    }
  }
  return AddNumberLine(page, *lesson.scale, dx, dy);
}

}  // namespace

Figure WorksheetPage(const Lesson& lesson, bool answers, const TextMeasure& measure) {
  Figure page;
  page.measure = measure;
  page.width = static_cast<float>(kPageWidth);
  page.name = std::string(kWorksheetName) + (answers ? "（解答）" : "");
  const double width = kPageWidth - 2 * kMargin;
  double y = 90;
  const std::string heading = page.name + (lesson.title.empty() ? "" : "　" + lesson.title);
  if (!answers) {
    // The difference of the two text heights lowers this smaller text until its bottom is level
    // with the title's.
    page.Write(kPageWidth - kMargin, y + TextHeight(kTitlePoints) - TextHeight(kTextPoints),
               kTextPoints, "　　年　　組　　番　名前　　　　　　　　　　　", Align::Right);
  }
  // On the worksheet the title gets 0.6 of the width, which leaves the rest of the line to the
  // blanks for class and name.
  page.Write(kMargin, y, kTitlePoints, heading, Align::Left, answers ? width : width * 0.6);
  y += LineAdvance(kTitlePoints) + 60;

  page.Write(kMargin, y, kTextPoints,
             "データ（小さい順）" + (lesson.unit.empty() ? "" : "　単位：" + lesson.unit));
  y += LineAdvance(kTextPoints);
  for (const SeriesLesson& series : lesson.series) {
    std::string values;
    for (const double value : series.sorted)
      values += (values.empty() ? "" : "　") + LessonNumber(value);
    // A series without values is still listed, with a count of 0 and a sentence in place of the
    // numbers.
    const std::string line = SeriesNameText(series) + "（" + std::to_string(series.sorted.size()) +
                             "個）：" + (series.hasData() ? values : "データがありません");
    y = page.WriteLines(kMargin + 150, y, kTextPoints, line, width - 150);
  }
  y = Table(page, lesson, answers, y + 150) + 90;

  page.Write(kMargin, y, kTextPoints, "箱ひげ図");
  y = Plot(page, lesson, answers, y) + 90;

  page.Write(kMargin, y, kTextPoints, answers ? "四分位数と平均値の求め方" : "求め方のメモ");
  y += LineAdvance(kTextPoints);
  if (answers) {
    for (const SeriesLesson& series : lesson.series) {
      if (!series.hasData()) continue;
      // A single value has no upper and lower half, so the sentence on the third quartile is left
      // out for it.
      const std::string working = SeriesNameText(series) + "　" + MedianSentence(series) +
                                  FirstQuartileSentence(series) +
                                  (series.sorted.size() > 1 ? ThirdQuartileSentence(series) : "") +
                                  "平均値は " + MeanWorking(series) + "。";
      y = page.WriteLines(kMargin + 150, y, kWorkingPoints, working, width - 150);
    }
  } else {
    page.AddBox(kMargin, y, width, std::max(kPageHeight - y - 90, 600.0), 1);
    y = kPageHeight - 90;
  }
  // Working that runs past the printable height makes the page taller, with 90 twips kept below
  // the last line; a shorter text leaves the height as it is.
  page.height = static_cast<float>(std::max(kPageHeight, y + 90));
  page.description = page.name;
  return page;
}

std::vector<Figure> WorksheetPages(const Lesson& lesson, const TextMeasure& measure) {
  return {WorksheetPage(lesson, false, measure), WorksheetPage(lesson, true, measure)};
}

}  // namespace hakohige
