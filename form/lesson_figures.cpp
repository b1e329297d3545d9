/*
 * Turns a finished Lesson into figures of lines, boxes, dots and text, each with a description
 * that says in words what it draws. LessonFigures picks the figures, and each builder starts with
 * Begun, works downward by moving y on, and sets the height and the description last. In the dots
 * figure and the histogram, x comes from a value through AxisX and the lesson's scale, while the
 * box plots and the number line take their heights from ③'s layout objects, shifted by dy. Those
 * two builders dereference lesson.scale, so they may run only where it is set.
 */
#include "form/lesson_figures.h"

#include <algorithm>
#include <array>
#include <string>
#include <tuple>
#include <utility>

#include "form/box_plot.h"
#include "form/layout.h"

namespace hakohige {

namespace {

// Every figure of the view is as wide as ③'s inner area, so that its number line stands where
// ③'s does, value for value.
const float kWidth =
    static_cast<float>(layout::InnerWidth(layout::ControlOf(layout::kPlotSurface)));
constexpr double kMargin = 300;
constexpr float kHeadingPoints = 12;
constexpr float kTextPoints = 10.5f;
constexpr float kSmallPoints = 9;
// The size ③ writes its names and, from its second drawing, its tick values at.
constexpr float kPlotPoints = 20;

// A figure of the view, its heading written.
Figure Begun(const std::string& name, const TextMeasure& measure, double& y) {
  // y is purely an output here: whatever the caller had in it is overwritten, and it comes back as
  // the top of the free space under the heading. The height is still unset, because a builder
  // knows it only when its last line is placed.
  Figure figure;
  figure.name = name;
  figure.width = kWidth;
  figure.measure = measure;
  y = 150;
  figure.Write(kMargin, y, kHeadingPoints, name, Align::Left, kWidth - 2 * kMargin);
  y += LineAdvance(kHeadingPoints) + 60;
  return figure;
}

std::string UnitNote(const Lesson& lesson) {
  return lesson.unit.empty() ? "" : "（単位：" + lesson.unit + "）";
}

std::string ValuesText(const SeriesLesson& series, const char* between) {
  std::string text;
  for (const double value : series.sorted) {
    if (!text.empty()) text += between;
    text += LessonNumber(value);
  }
  return text;
}

// ③'s objects as the layout places them.
const layout::SurfaceObject& PlotObject(ObjectArray array, int index) {
  // The array and index must name an object that the layout table holds, since the result of the
  // search is dereferenced as it comes. The reference points into that table, so nothing is
  // copied.
  return *std::find_if(layout::kPicture3Objects.begin(), layout::kPicture3Objects.end(),
                       [&](const layout::SurfaceObject& o) {
                         return o.id == ObjectId{array, index};
                       });
}
LineEnds PlotLine(ObjectArray array, int index) {
  // Only for objects whose geometry is a pair of line ends; boxes are read through PlotBoxOf
  // instead.
  return std::get<LineEnds>(PlotObject(array, index).geometry);
}

// A bracket under a stretch of a number line, its ends turned up, its label centred below it;
// gives the y below the label.
double Bracket(Figure& figure, double left, double right, double y, const std::string& label) {
  figure.AddLine(left, y, right, y);
  figure.AddLine(left, y - 120, left, y);
  figure.AddLine(right, y - 120, right, y);
  figure.Write((left + right) / 2, y + 30, kSmallPoints, label, Align::Centre);
  return y + 30 + TextHeight(kSmallPoints);
}

// --- 四分位数の求め方 ---------------------------------------------------------------------

constexpr int kCellsInRow = 10;
// A full row of ten cells spans 10×1350＝13500 and so ends at 600＋13500＝14100 from the figure's
// left. A change to the width, the left edge or the number of cells in a row has to keep that sum
// inside kWidth.
constexpr double kCellWidth = 1350;
constexpr double kCellHeight = 420;
constexpr double kCellGap = 60;  // between neighbouring cells, so that each shows its own frame
constexpr double kCellsLeft = kMargin + 300;

struct CellLabel {
  double middle;
  std::string text;
};

// One row of cells from position first (1-based) to last, with its brackets and labels; gives
// the y below it.
double CellRow(Figure& figure, const SeriesLesson& series, int first, int last, double y) {
  // The places are 1-based positions in the whole sorted series, not in this row, so each test
  // below compares them with p, first and last, and only the look-up in sorted subtracts 1.
  const QuartilePlaces& places = series.places;
  const int n = static_cast<int>(series.sorted.size());
  // The left edge of position p, counted from the row's first cell: in the row that starts at 11,
  // position 11 stands at 600 and position 12 at 1950.
  const auto left = [&](int p) { return kCellsLeft + (p - first) * kCellWidth; };
  const double cellTop = y + TextHeight(kSmallPoints) + 45;
  const double cellBottom = cellTop + kCellHeight;
  const auto is = [](const ValuePlaces& v, int p) { return p == v.first || p == v.second; };
  for (int p = first; p <= last; ++p) {
    figure.Write(left(p) + kCellWidth / 2, y, kSmallPoints, std::to_string(p), Align::Centre);
    const bool median = is(places.median, p);
    const bool quartile = is(places.firstQuartile, p) || is(places.thirdQuartile, p);
    // A quartile's cell gets the thicker frame, and the median's gets the frame and the shade. A
    // cell that is both, as in a series of one value, is therefore shaded. Half the gap is taken
    // off at each side, so the frame is 1290 wide in a pitch of 1350.
    figure.AddBox(left(p) + kCellGap / 2, cellTop, kCellWidth - kCellGap, kCellHeight,
                  median || quartile ? 2 : 1, median ? kFigureShade : kFigurePaper);
    figure.Write(left(p) + kCellWidth / 2, cellTop + (kCellHeight - TextHeight(kTextPoints)) / 2,
                 kTextPoints, LessonNumber(series.sorted[static_cast<size_t>(p - 1)]),
                 Align::Centre, kCellWidth - 90);
  }
  // Each half's bracket under its cells of this row, its ends turned up where the half starts
  // and ends, its name on it where it starts.
  const double bracketY = cellBottom + 150;
  for (const auto& [from, to, name] :
       {std::tuple{1, places.lowerHalfEnd, "前半"}, std::tuple{places.upperHalfStart, n, "後半"}}) {
    // The half is clipped to this row. If the first half ends at 12, the row 11 to 20 gives a＝11
    // and b＝12: a line under two cells, turned up at the right only, and without the name, which
    // stood in the row where the half began. A half with no cell in the row gives a > b and is
    // skipped.
    const int a = std::max(from, first);
    const int b = std::min(to, last);
    if (a > b) continue;
    const double x1 = left(a) + 60;
    const double x2 = left(b) + kCellWidth - 60;
    figure.AddLine(x1, bracketY, x2, bracketY);
    if (a == from) figure.AddLine(x1, bracketY - 120, x1, bracketY);
    if (b == to) figure.AddLine(x2, bracketY - 120, x2, bracketY);
    if (a == from) {
      const std::string label = std::string(name) + "（" + std::to_string(to - from + 1) + "個）";
      const double width = figure.TextWidth(label, kSmallPoints);
      const double middle = (x1 + x2) / 2;
      // The frameless box goes in after the bracket's line and before the name, 45 wider than the
      // name at each side, so that the name stands on the box and not directly on the line. The
      // order of these calls matters.
      figure.AddBox(middle - width / 2 - 45, bracketY - TextHeight(kSmallPoints) / 2, width + 90,
                    TextHeight(kSmallPoints), 0);
      figure.Write(middle, bracketY - TextHeight(kSmallPoints) / 2, kSmallPoints, label,
                   Align::Centre);
    }
  }
  // The quartiles' and the median's names under their cells (a pair's under the two, where they
  // share the row), on a second line where they would meet.
  std::vector<CellLabel> labels;
  const auto label = [&](const ValuePlaces& v, const char* text) {
    const bool firstHere = v.first >= first && v.first <= last;
    const bool secondHere = v.second >= first && v.second <= last;
    // For places 5 and 6 in the first row the middle is (6000＋7350＋1350)÷2＝7350, the border
    // between the two cells. If both places are the same cell, the same sum gives that cell's
    // centre.
    if (firstHere && secondHere) {
      labels.push_back({(left(v.first) + left(v.second) + kCellWidth) / 2, text});
    } else if (firstHere || secondHere) {
      // A pair divided by the end of a row, such as 10 and 11, has one place in each row. Each row
      // then writes the name under its own cell, so the name appears twice.
      labels.push_back({left(firstHere ? v.first : v.second) + kCellWidth / 2, text});
    }
  };
  // With one value all three names would fall under the same cell, so a single joint name replaces
  // them.
  if (n == 1) {
    label(places.median, "中央値・四分位数");
  } else {
    label(places.firstQuartile, "第１四分位数");
    label(places.median, "中央値");
    label(places.thirdQuartile, "第３四分位数");
  }
  const double labelTop = bracketY + TextHeight(kSmallPoints) / 2 + 60;
  std::vector<std::pair<double, double>> firstLine;
  bool second = false;
  for (const CellLabel& l : labels) {
    const double half = figure.TextWidth(l.text, kSmallPoints) / 2 + 45;
    // Two stretches overlap when each starts before the other ends; stretches that merely touch do
    // not count. Only names kept on the first line are recorded, so a name moved down does not
    // push later ones down with it.
    const bool meets = std::any_of(firstLine.begin(), firstLine.end(), [&](const auto& taken) {
      return l.middle - half < taken.second && l.middle + half > taken.first;
    });
    const double top = meets ? labelTop + LineAdvance(kSmallPoints) : labelTop;
    second = second || meets;
    if (!meets) firstLine.emplace_back(l.middle - half, l.middle + half);
    figure.Write(l.middle, top, kSmallPoints, l.text, Align::Centre);
  }
  // The space for a second line is added only if a name went there, so the next row or the
  // sentences start close under the names actually written.
  return labelTop + LineAdvance(kSmallPoints) * (second ? 2 : 1) + 90;
}

// --- ドットプロットと箱ひげ図 ---------------------------------------------------------------

constexpr int kDotPixels = 7;
constexpr int kRingPixels = 9;
// The rest of this document counts two pixels as 30, so a dot of 7 pixels is 105 across and a
// pitch of 120 leaves one pixel between stacked dots.
constexpr double kDotPitch = 120;

// The most values of the series that are equal.
int TallestStack(const SeriesLesson& series) {
  // Starts at 1, so a series of no values still reserves the height of one dot and its lane keeps
  // its place in the figure.
  int tallest = 1;
  int run = 0;
  for (size_t i = 0; i < series.sorted.size(); ++i) {
    // Counting runs of neighbours is enough only because the values are sorted. For 3, 3, 5, 5, 5
    // the run goes 1, 2, 1, 2, 3 and the tallest is 3.
    run = i > 0 && series.sorted[i] == series.sorted[i - 1] ? run + 1 : 1;
    tallest = std::max(tallest, run);
  }
  return tallest;
}

// How far ③'s number line is moved down for the tops of its ticks to stand at y.
double TicksAt(double y) { return y - PlotLine(ObjectArray::Line4, 0).y2; }

// The x extent of the number line: a dotted fence beyond it is not drawn.
bool OnTheLine(double x) {
  const LineEnds line = PlotLine(ObjectArray::Line3, 0);
  return x >= line.x1 && x <= line.x2;
}

// The return for an empty series must come first, since front() and back() below need at least one
// value. Both fences are always given with the measures, including one that DotsFigure leaves out
// because it lies beyond the number line.
std::string DotsDescription(const SeriesLesson& series, bool measures) {
  std::string text = SeriesNameText(series) + "は、";
  if (!series.hasData()) return text + "データがありません。";
  text += "ドット " + ValuesText(series, "、") + "。四分位範囲は " +
          LessonNumber(series.summary.firstQuartile) + " から " +
          LessonNumber(series.summary.thirdQuartile) + " まで " +
          LessonNumber(InterquartileRange(series)) + "、範囲は " +
          LessonNumber(series.sorted.front()) + " から " + LessonNumber(series.sorted.back()) +
          " まで " + LessonNumber(Range(series)) + "。";
  if (measures) {
    text += "平均値 " + LessonNumber(series.dispersion.mean) + "。外れ値の境界は " +
            LessonNumber(series.fences.lower) + " と " + LessonNumber(series.fences.upper) + "。" +
            OutlierSentence(series);
  }
  return text;
}

std::string NumberLineDescription(const AxisScale& scale) {
  // The line ends intervalCount＋1 steps above its lower bound: from 50 with a step of 10 and an
  // intervalCount of 4, the last is 50＋5×10＝100.
  const double last = scale.lowerBound + (scale.intervalCount + 1) * scale.step;
  return "数直線は " + LessonNumber(scale.lowerBound) + " から " + LessonNumber(last) +
         " まで、目盛りは " + LessonNumber(scale.step) + " ごと。";
}

// --- ヒストグラムと度数分布表 --------------------------------------------------------------

// The names of the summary's numbers that fall in class i, in the order of the summary.
std::vector<std::string> ClassMarks(const Lesson& lesson, const SeriesLesson& series, int i) {
  std::vector<std::string> marks;
  if (!series.hasData()) return marks;
  const SeriesSummary& s = series.summary;
  for (const auto& [value, name] :
       {std::pair{s.firstQuartile, "第１四分位数"}, std::pair{s.median, "中央値"},
        std::pair{s.thirdQuartile, "第３四分位数"}}) {
    // A number on a class boundary goes where ClassOf puts it, so the shading, the names over the
    // bars and the table's last column agree because they all ask this function.
    if (lesson.classes.ClassOf(value) == i) marks.emplace_back(name);
  }
  return marks;
}

std::string Joined(const std::vector<std::string>& parts, const char* between) {
  std::string text;
  // The separator is put before a part only when something is already written. No parts give an
  // empty text, which the table's description tests to leave out its last phrase.
  for (const std::string& part : parts) text += (text.empty() ? "" : between) + part;
  return text;
}

}  // namespace

// Gives the box where the layout places it. The callers here use only its top, height and pen; the
// left edge and the width of a drawn box come from the quartiles.
RectangleBox PlotBoxOf(int k) {
  return std::get<RectangleBox>(PlotObject(ObjectArray::Shape1, k).geometry);
}

std::string SeriesNameText(const SeriesLesson& series) {
  return series.name.empty() ? "名前のない組" : series.name;
}

// middle is the height the name is centred on, and dx shifts where it starts. The room is a width,
// so it stays the same whatever dx is.
void AddLaneName(Figure& figure, const std::string& name, double dx, double middle) {
  // Where ③ writes its names, up to two pixels before the number line.
  const double room = PlotLine(ObjectArray::Line3, 0).x1 - 30 - 100;
  figure.Write(dx + 100, middle - TextHeight(kHeadingPoints) / 2, kHeadingPoints, name, Align::Left,
               room);
}

// dx and dy are shifts from ③'s own position, not coordinates. The result is the bottom of the
// last tick's text, or the height of the line itself if there are no ticks, and callers place what
// follows below it.
double AddNumberLine(Figure& figure, const AxisScale& scale, double dx, double dy) {
  const LineEnds line = PlotLine(ObjectArray::Line3, 0);
  figure.AddLine(line.x1 + dx, line.y1 + dy, line.x2 + dx, line.y2 + dy);
  const LineEnds tick = PlotLine(ObjectArray::Line4, 0);
  double bottom = line.y1 + dy;
  for (const AxisTick& t : AxisTicks(scale)) {
    figure.AddLine(t.x + dx, tick.y1 + dy, t.x + dx, tick.y2 + dy);
    figure.Write(t.textLeft + dx, t.textTop + dy, kPlotPoints, t.text);
    bottom = t.textTop + dy + TextHeight(kPlotPoints);
  }
  return bottom;
}

// low and high are where the whisker ends, which the caller decides: the extremes of the data, or
// the last values inside the fences. The summary supplies only the box and the median. The series
// must have values.
void AddBoxPlot(Figure& figure, const AxisScale& scale, const SeriesSummary& summary, double low,
                double high, int k, double dx, double dy) {
  using enum ObjectArray;
  const auto x = [&](double value) { return AxisX(value, scale) + dx; };
  const LineEnds whisker = PlotLine(Line5, k);
  // The whisker runs as one line from low to high and is added before the box, so the box comes on
  // top of its middle part, and the median line comes after the box.
  figure.AddLine(x(low), whisker.y1 + dy, x(high), whisker.y2 + dy);
  for (const auto& [mark, value] : {std::pair{Line6, low}, std::pair{Line8, high}}) {
    const LineEnds end = PlotLine(mark, k);
    figure.AddLine(x(value), end.y1 + dy, x(value), end.y2 + dy, PlotObject(mark, k).penWidth);
  }
  const RectangleBox box = PlotBoxOf(k);
  figure.AddBox(x(summary.firstQuartile), box.top + dy,
                x(summary.thirdQuartile) - x(summary.firstQuartile), box.height,
                PlotObject(Shape1, k).penWidth);
  const LineEnds median = PlotLine(Line7, k);
  figure.AddLine(x(summary.median), median.y1 + dy, x(summary.median), median.y2 + dy,
                 PlotObject(Line7, k).penWidth);
}

// Needs no number line, so it can be drawn for any lesson. Each sentence is both written and
// appended to the description, which keeps the two the same.
Figure DerivationFigure(const Lesson& lesson, const TextMeasure& measure) {
  double y = 0;
  Figure figure = Begun("四分位数の求め方", measure, y);
  std::string description = figure.name + "。";
  for (const SeriesLesson& series : lesson.series) {
    const int n = static_cast<int>(series.sorted.size());
    const std::string heading =
        SeriesNameText(series) +
        (series.hasData() ? "（" + std::to_string(n) + "個、小さい順）" : "：データがありません。");
    figure.Write(kMargin, y, kTextPoints, heading, Align::Left, kWidth - 2 * kMargin);
    y += LineAdvance(kTextPoints) + 60;
    description += heading;
    if (!series.hasData()) continue;
    description += ValuesText(series, "、") + "。";
    for (int first = 1; first <= n; first += kCellsInRow) {
      // A series of 24 values gives the rows 1 to 10, 11 to 20 and 21 to 24. CellRow hands back
      // the y for the next row, since its height depends on whether the names needed a second
      // line.
      y = CellRow(figure, series, first, std::min(n, first + kCellsInRow - 1), y);
    }
    std::vector<std::string> sentences = {MedianSentence(series)};
    if (n > 1) {
      sentences.push_back(FirstQuartileSentence(series));
      sentences.push_back(ThirdQuartileSentence(series));
    } else {
      // For a single value both quartile sentences share one paragraph, as their names share one
      // label in CellRow.
      sentences.push_back(FirstQuartileSentence(series) + ThirdQuartileSentence(series));
    }
    sentences.push_back("平均値は、データの合計÷個数＝" + MeanWorking(series) + "。");
    for (const std::string& sentence : sentences) {
      y = figure.WriteLines(kCellsLeft, y, kTextPoints, sentence, kWidth - kCellsLeft - kMargin);
      description += sentence;
    }
    y += 240;
  }
  figure.height = static_cast<float>(y);
  figure.description = description;
  return figure;
}

Figure DotsFigure(const Lesson& lesson, bool measures, const TextMeasure& measure) {
  double y = 0;
  Figure figure = Begun("ドットプロットと箱ひげ図" + UnitNote(lesson), measure, y);
  // The lesson must have a scale here; LessonFigures checks that before calling.
  const AxisScale& scale = *lesson.scale;
  std::string description = figure.name + "。" + NumberLineDescription(scale);
  const auto x = [&](double value) { return static_cast<double>(AxisX(value, scale)); };
  for (int k = 0; k < kSeriesCount; ++k) {
    const SeriesLesson& series = lesson.series[static_cast<size_t>(k)];
    description += DotsDescription(series, measures);
    const double fenceLabels = measures ? LineAdvance(kSmallPoints) : 0;
    // Room is kept from the top down for the fences' labels, the tallest stack and a gap of 120.
    // Without the measures and with a stack of 3, the box starts 3×120＋120＝480 below y.
    const double boxTop = y + fenceLabels + TallestStack(series) * kDotPitch + 120;
    const RectangleBox box = PlotBoxOf(k);
    // The shift that brings ③'s box to boxTop. The whisker, the median and the end marks take the
    // same shift and so keep their positions relative to the box.
    const double dy = boxTop - box.top;
    const double whiskerY = PlotLine(ObjectArray::Line5, k).y1 + dy;
    AddLaneName(figure, SeriesNameText(series), 0, whiskerY);
    // The lane's name is already written, and y still moves past the empty lane so that the next
    // series does not land on it.
    if (!series.hasData()) {
      y = boxTop + box.height + 240;
      continue;
    }
    // Each value a dot above the box, an equal one above the one before it.
    for (size_t i = 0, run = 0; i < series.sorted.size(); ++i) {
      // Here run counts the equal values before this one, so it starts at 0, unlike in
      // TallestStack. The third of three equal values has its centre at
      // boxTop－120－60－240＝boxTop－420, and its upper edge stays below the lane's top.
      run = i > 0 && series.sorted[i] == series.sorted[i - 1] ? run + 1 : 0;
      figure.AddDot(x(series.sorted[i]),
                    boxTop - 120 - kDotPitch / 2 - static_cast<double>(run) * kDotPitch,
                    kDotPixels);
    }
    // With the measures, the whisker ends at the last value inside the fences.
    AddBoxPlot(figure, scale, series.summary,
               measures ? series.fenced.lowest : series.sorted.front(),
               measures ? series.fenced.highest : series.sorted.back(), k, 0, dy);
    if (measures) {
      // An outlier is marked at the whisker's height in addition to its dot above the box, because
      // the dots cover every sorted value.
      for (const double outlier : series.fenced.outliers) {
        figure.AddDot(x(outlier), whiskerY, kRingPixels, true);
      }
      for (const auto& [fence, name] : {std::pair{series.fences.lower, "下の境界 "},
                                        std::pair{series.fences.upper, "上の境界 "}}) {
        // The fences are calculated, not observed, so they can fall outside the number line. The
        // check keeps such a line and its label out of the drawing.
        if (!OnTheLine(x(fence))) continue;
        figure.AddLine(x(fence), y + fenceLabels, x(fence), boxTop + box.height, 1, true);
        figure.Write(x(fence), y, kSmallPoints, name + LessonNumber(fence), Align::Centre);
      }
      // The mean is a cross of two strokes, 300 long each way, centred on the whisker's height.
      const double mean = x(series.dispersion.mean);
      figure.AddLine(mean - 150, whiskerY, mean + 150, whiskerY, 2);
      figure.AddLine(mean, whiskerY - 150, mean, whiskerY + 150, 2);
    }
    // The bracket's ends rise 120 above the y it is given, so a step of 210 leaves 90 clear under
    // the box, and again under the first bracket's label.
    double below = boxTop + box.height + 210;
    below = Bracket(figure, x(series.summary.firstQuartile), x(series.summary.thirdQuartile), below,
                    "四分位範囲 " + LessonNumber(InterquartileRange(series)));
    below = Bracket(figure, x(series.sorted.front()), x(series.sorted.back()), below + 210,
                    "範囲 " + LessonNumber(Range(series)));
    y = below + 240;
  }
  // The number line comes last because its position depends on the height of all lanes. It is
  // shared, so both the height and the figure's end follow from it.
  figure.height = static_cast<float>(AddNumberLine(figure, scale, 0, TicksAt(y)) + 150);
  figure.description = description;
  return figure;
}

Figure HistogramFigure(const Lesson& lesson, const TextMeasure& measure) {
  const FrequencyClasses& classes = lesson.classes;
  double y = 0;
  std::string unit = lesson.unit.empty() ? "" : "、単位：" + lesson.unit;
  Figure figure =
      Begun("ヒストグラムと度数分布表（階級の幅 " + LessonNumber(classes.width) + unit + "）",
            measure, y);
  const AxisScale& scale = *lesson.scale;
  const auto x = [&](double value) { return static_cast<double>(AxisX(value, scale)); };
  std::string description = figure.name + "。" + NumberLineDescription(scale);

  // Starting at 1 keeps the division below valid when no series has values. Both maxima are taken
  // over all series, so that bars of equal frequency are equally tall in each histogram.
  int most = 1;
  size_t marksAbove = 0;
  for (const SeriesLesson& series : lesson.series) {
    for (int i = 0; i < classes.count && series.hasData(); ++i) {
      most = std::max(most, series.frequencies[static_cast<size_t>(i)]);
      marksAbove = std::max(marksAbove, ClassMarks(lesson, series, i).size());
    }
  }
  // The bars together with their scale never exceed 1800. With a greatest frequency of 4 each
  // value is 300 high and the tallest bar 1200; with 9 each is 200 and the tallest 1800.
  const double unitHeight = std::min(300.0, 1800.0 / most);
  // One line more than the greatest number of names over a bar, for the frequency that stands
  // between the bar and the names.
  const double headroom = LineAdvance(kSmallPoints) * static_cast<double>(marksAbove + 1) + 60;
  for (const SeriesLesson& series : lesson.series) {
    const double baseline = y + headroom + most * unitHeight;
    AddLaneName(figure, SeriesNameText(series), 0, y + (baseline - y) / 2);
    if (series.hasData()) {
      figure.AddLine(x(classes.LowerBoundary(0)), baseline, x(classes.LowerBoundary(classes.count)),
                     baseline);
    }
    // The test for data in the loop's condition keeps the frequencies of an empty series from
    // being read.
    for (int i = 0; i < classes.count && series.hasData(); ++i) {
      const int frequency = series.frequencies[static_cast<size_t>(i)];
      const std::vector<std::string> marks = ClassMarks(lesson, series, i);
      const double left = x(classes.LowerBoundary(i));
      const double right = x(classes.LowerBoundary(i + 1));
      const double top = baseline - frequency * unitHeight;
      if (frequency > 0) {
        figure.AddBox(left, top, right - left, frequency * unitHeight, 1,
                      marks.empty() ? kFigurePaper : kFigureShade);
      }
      // An empty class is a gap in the histogram; the table gives its 0.
      double labelTop = top - 45 - TextHeight(kSmallPoints);
      if (frequency > 0) {
        figure.Write((left + right) / 2, labelTop, kSmallPoints, std::to_string(frequency),
                     Align::Centre);
      }
      // Written from the bar upward in reverse, so the names read downward in the summary's order.
      // They are written for an empty class too: a median of 64.5 between 58 and 71 may fall in a
      // class from 60 to 70 that holds no value.
      for (auto mark = marks.rbegin(); mark != marks.rend(); ++mark) {
        labelTop -= LineAdvance(kSmallPoints);
        figure.Write((left + right) / 2, labelTop, kSmallPoints, *mark, Align::Centre,
                     right - left - 30);
      }
    }
    y = baseline + 240;
  }
  y = AddNumberLine(figure, scale, 0, TicksAt(y)) + 300;

  // The table: the classes down, each series' four columns across.
  constexpr double kClassColumn = 2700;
  constexpr std::array<double, 4> kColumns = {900, 1200, 1650, 2400};
  constexpr std::array<const char*, 4> kTitles = {"度数", "相対度数", "累積相対度数", "ふくむ値"};
  constexpr double kRow = 360;
  double seriesWidth = 0;
  for (const double w : kColumns) seriesWidth += w;
  const double tableRight = kMargin + kClassColumn + kSeriesCount * seriesWidth;
  // Two heading rows, the classes and the total: 5 classes make 8 rows, with class i in row i＋2
  // and the total in row 7, which is rows－1.
  const int rows = classes.count + 3;
  const auto cellTop = [&](int row) {
    return y + row * kRow + (kRow - TextHeight(kTextPoints)) / 2;
  };
  // The class column's heading stands across both heading rows.
  figure.Write(kMargin + kClassColumn / 2, y + kRow - TextHeight(kTextPoints) / 2, kTextPoints,
               "階級" + (lesson.unit.empty() ? "" : "（" + lesson.unit + "）"), Align::Centre,
               kClassColumn - 90);
  for (int row = 0; row <= rows; ++row) {
    // The line under the first heading row starts to the right of the class column, whose heading
    // would otherwise be cut through.
    figure.AddLine(row == 1 ? kMargin + kClassColumn : kMargin, y + row * kRow, tableRight,
                   y + row * kRow);
  }
  figure.AddLine(kMargin, y, kMargin, y + rows * kRow);
  for (int k = 0; k < kSeriesCount; ++k) {
    const SeriesLesson& series = lesson.series[static_cast<size_t>(k)];
    const double seriesLeft = kMargin + kClassColumn + k * seriesWidth;
    figure.AddLine(seriesLeft, y, seriesLeft, y + rows * kRow);
    figure.Write(seriesLeft + seriesWidth / 2, cellTop(0), kTextPoints, SeriesNameText(series),
                 Align::Centre, seriesWidth - 90);
    description += SeriesNameText(series) + "は、";
    if (!series.hasData()) description += "データがありません。";
    double columnLeft = seriesLeft;
    for (size_t c = 0; c < kColumns.size(); ++c) {
      // The inner column lines start one row down, so that the series' name has the whole width of
      // the first row.
      if (c > 0) figure.AddLine(columnLeft, y + kRow, columnLeft, y + rows * kRow);
      figure.Write(columnLeft + kColumns[c] / 2, cellTop(1), kSmallPoints, kTitles[c],
                   Align::Centre, kColumns[c] - 60);
      columnLeft += kColumns[c];
    }
    const int n = static_cast<int>(series.sorted.size());
    int cumulative = 0;
    for (int i = 0; i < classes.count && series.hasData(); ++i) {
      const int frequency = series.frequencies[static_cast<size_t>(i)];
      // Counts are summed, not the rounded shares. For three classes of one value each, the last
      // cumulative share is worked out from 3 of 3 and not by adding up three rounded thirds.
      cumulative += frequency;
      const std::string marks = Joined(ClassMarks(lesson, series, i), "・");
      const std::array<std::string, 4> cells = {std::to_string(frequency),
                                                HundredthsText(frequency, n),
                                                HundredthsText(cumulative, n), marks};
      double left = seriesLeft;
      for (size_t c = 0; c < cells.size(); ++c) {
        if (c < 3) {
          figure.Write(left + kColumns[c] - 90, cellTop(i + 2), kTextPoints, cells[c], Align::Right,
                       kColumns[c] - 150);
        } else {
          figure.Write(left + 60, cellTop(i + 2), kSmallPoints, cells[c], Align::Left,
                       kColumns[c] - 120);
        }
        left += kColumns[c];
      }
      description += ClassText(lesson, i) + " 度数 " + cells[0] + "、相対度数 " + cells[1] +
                     "、累積相対度数 " + cells[2] +
                     (marks.empty() ? "" : "、" + marks + "をふくむ") + "。";
    }
    // Only the first two columns have a total; a sum of cumulative shares would mean nothing.
    if (series.hasData()) {
      figure.Write(seriesLeft + kColumns[0] - 90, cellTop(rows - 1), kTextPoints, std::to_string(n),
                   Align::Right);
      figure.Write(seriesLeft + kColumns[0] + kColumns[1] - 90, cellTop(rows - 1), kTextPoints,
                   HundredthsText(n, n), Align::Right);
    }
  }
  figure.AddLine(tableRight, y, tableRight, y + rows * kRow);
  // The class names are written once, outside the loop over the series, so they stand even if a
  // series has no data.
  for (int i = 0; i < classes.count; ++i) {
    figure.Write(kMargin + kClassColumn / 2, cellTop(i + 2), kTextPoints, ClassText(lesson, i),
                 Align::Centre, kClassColumn - 90);
  }
  figure.Write(kMargin + kClassColumn / 2, cellTop(rows - 1), kTextPoints, "合計", Align::Centre);
  figure.height = static_cast<float>(y + rows * kRow + 240);
  figure.description = description;
  return figure;
}

Figure MeasuresFigure(const Lesson& lesson, const TextMeasure& measure) {
  double y = 0;
  Figure figure = Begun("数学Ⅰの値（分散と標準偏差はデータの個数で割る）", measure, y);
  std::string description = figure.name + "。";
  for (const SeriesLesson& series : lesson.series) {
    figure.Write(kMargin, y, kTextPoints, SeriesNameText(series), Align::Left,
                 kWidth - 2 * kMargin);
    y += LineAdvance(kTextPoints);
    description += SeriesNameText(series) + "は、";
    std::vector<std::string> sentences;
    if (!series.hasData()) {
      sentences = {"データがありません。"};
    } else {
      sentences = {"平均値＝" + MeanWorking(series),
                   "分散＝" + VarianceWorking(series),
                   "標準偏差＝" + StandardDeviationWorking(series),
                   "四分位範囲＝" + InterquartileWorking(series),
                   "外れ値の境界：" + LowerFenceWorking(series) + " より小さい値と、" +
                       UpperFenceWorking(series) + " より大きい値",
                   OutlierSentence(series)};
    }
    for (const std::string& sentence : sentences) {
      y = figure.WriteLines(kCellsLeft, y, kTextPoints, sentence, kWidth - kCellsLeft - kMargin);
      // The drawn sentence stays as it is, but the description runs them together, so a full stop
      // is added where one is lacking: after 平均値＝726÷10＝72.6, but not after the outliers'
      // sentence, which brings its own.
      description += sentence + (sentence.ends_with("。") ? "" : "。");
    }
    y += 240;
  }
  figure.height = static_cast<float>(y);
  figure.description = description;
  return figure;
}

// The order here is the order of the result. Without a scale the dots and the histogram are left
// out, while the measures, which need no number line, remain; so the result has one to four
// figures.
std::vector<Figure> LessonFigures(const Lesson& lesson, bool measures, const TextMeasure& measure) {
  std::vector<Figure> figures = {DerivationFigure(lesson, measure)};
  if (lesson.scale) {
    figures.push_back(DotsFigure(lesson, measures, measure));
    figures.push_back(HistogramFigure(lesson, measure));
  }
  if (measures) figures.push_back(MeasuresFigure(lesson, measure));
  return figures;
}

}  // namespace hakohige
