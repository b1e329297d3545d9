/*
 * Turns the summaries of the series into worked calculations and Japanese sentences, and groups
 * the values into frequency classes. LessonOf gathers the sorted values, quartile places,
 * dispersion and fences of each series that has data, then offers class widths that fit the number
 * line. ChooseClassWidth can regroup the same values later without rebuilding the rest. The text
 * functions compute little themselves: they format what LessonOf stored, and those that read the
 * sorted values need a series with data.
 */
#include "form/lesson.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "form/box_plot.h"
#include "form/layout.h"
#include "stats/number_form.h"

namespace hakohige {

namespace {

std::string Position(int place) { return std::to_string(place) + "番目"; }

// Places count from one, and the last alone carries 番目: a lowerHalfEnd of 4 gives 前半（1〜4番目）.
std::string HalfText(bool lower, const SeriesLesson& series) {
  const int from = lower ? 1 : series.places.upperHalfStart;
  const int to = lower ? series.places.lowerHalfEnd : static_cast<int>(series.sorted.size());
  return std::string(lower ? "前半" : "後半") + "（" + std::to_string(from) + "〜" + Position(to) +
         "）";
}

// The flag picks the name, the places and the half together. A single value has no halves to take
// a median of, so it gets a sentence of its own.
std::string QuartileSentence(const SeriesLesson& series, bool first) {
  const char* name = first ? "第１四分位数" : "第３四分位数";
  const ValuePlaces& places = first ? series.places.firstQuartile : series.places.thirdQuartile;
  if (series.sorted.size() == 1) {
    return std::string("値が１個なので、") + name + "も " + PlacesWorking(series, places) + "。";
  }
  return std::string(name) + "は、" + HalfText(first, series) + "の中央値で、" +
         PlacesText(places) + " " + PlacesWorking(series, places) + "。";
}

// The candidate widths in the step table's order and then its pattern times ten, a hundred...,
// as ComputeAxisScale goes through them, up to a width.
std::vector<double> CandidateWidths(const StepTable& steps, double most) {
  // Slot 0 of the table is skipped, and from ten upwards the entries from index 7 on repeat. The
  // limit is tested once per power, so some widths may exceed it; LessonOf filters them. With
  // steps[7] at 10 and a limit of 250, the pass for ten runs (100) and the one for a hundred does
  // not (1000). The isfinite test ends the loop even if the limit is infinite.
  std::vector<double> widths;
  for (int p = 1; p < static_cast<int>(steps.size()); ++p) widths.push_back(steps[p]);
  for (double power = 10; power * steps[7] <= most && std::isfinite(power); power *= 10) {
    for (int p = 7; p < static_cast<int>(steps.size()); ++p) widths.push_back(power * steps[p]);
  }
  return widths;
}

}  // namespace

std::string LessonNumber(double value) { return GeneralNumber(value, kDoubleDigits); }

// Puts a negative number in parentheses so that it can follow an operator: -3 becomes (-3). The
// sign is read from the written text, not from the value.
std::string Operand(double value) {
  const std::string text = LessonNumber(value);
  return text.front() == '-' ? "(" + text + ")" : text;
}

// Places count from one, hence the subtraction. A single place gives just its value; a pair
// holding -4 and -2 gives (-4＋(-2))÷2＝-3, the first operand bare because no operator precedes it.
std::string PlacesWorking(const SeriesLesson& series, const ValuePlaces& places) {
  const double first = series.sorted[static_cast<size_t>(places.first - 1)];
  if (!places.pair()) return LessonNumber(first);
  const double second = series.sorted[static_cast<size_t>(places.second - 1)];
  return "(" + LessonNumber(first) + "＋" + Operand(second) + ")÷2＝" +
         LessonNumber((first + second) / 2);
}

std::string PlacesText(const ValuePlaces& places) {
  if (!places.pair()) return Position(places.first) + "の値";
  return Position(places.first) + "と" + Position(places.second) + "の値の平均";
}

// The closing remark, that this value belongs to neither half, fits only when the median is itself
// one of several values. A pair's median is an average, and a lone value has no halves.
std::string MedianSentence(const SeriesLesson& series) {
  const ValuePlaces& median = series.places.median;
  const std::string sentence = "中央値（第２四分位数）は、" + PlacesText(median) + " " +
                               PlacesWorking(series, median) + "。";
  if (series.sorted.size() == 1 || median.pair()) return sentence;
  return sentence + "この値は前半にも後半にも入れない。";
}

std::string FirstQuartileSentence(const SeriesLesson& series) {
  return QuartileSentence(series, true);
}

std::string ThirdQuartileSentence(const SeriesLesson& series) {
  return QuartileSentence(series, false);
}

std::string MeanWorking(const SeriesLesson& series) {
  return LessonNumber(series.dispersion.sum) + "÷" + std::to_string(series.sorted.size()) + "＝" +
         LessonNumber(series.dispersion.mean);
}

// Relies on the ascending order of the sorted values, and on there being at least one.
double Range(const SeriesLesson& series) { return series.sorted.back() - series.sorted.front(); }

// Uses the quartiles of the summary, whereas QuartileSentence works them out from the sorted
// values, so the two sources must agree for the lesson to be consistent.
double InterquartileRange(const SeriesLesson& series) {
  return series.summary.thirdQuartile - series.summary.firstQuartile;
}

std::string RangeWorking(const SeriesLesson& series) {
  return LessonNumber(series.sorted.back()) + "－" + Operand(series.sorted.front()) + "＝" +
         LessonNumber(Range(series));
}

std::string InterquartileWorking(const SeriesLesson& series) {
  return LessonNumber(series.summary.thirdQuartile) + "－" + Operand(series.summary.firstQuartile) +
         "＝" + LessonNumber(InterquartileRange(series));
}

// Divides by the number of values, not by one less. Values 1 and 3 with mean 2 give
// {(1－2)²＋(3－2)²}÷2＝2÷2＝1. The sum of squares and the result come from the stored dispersion, not
// from the terms written here.
std::string VarianceWorking(const SeriesLesson& series) {
  const std::vector<double>& values = series.sorted;
  const std::string mean = Operand(series.dispersion.mean);
  const auto term = [&](double value) { return "(" + LessonNumber(value) + "－" + mean + ")²"; };
  std::string terms;
  const size_t n = values.size();
  for (size_t i = 0; i < n; ++i) {
    // Of many terms, the first two and the last stand for all.
    if (n > 4 && i == 2) {
      terms += "＋…";
      // One short of the last index, because continue still runs the increment: with ten values i
      // goes from 2 to 8 and then 9. Up to four values are written in full.
      i = n - 2;
      continue;
    }
    if (i > 0) terms += "＋";
    terms += term(values[i]);
  }
  return "{" + terms + "}÷" + std::to_string(n) + "＝" + LessonNumber(series.dispersion.squares) +
         "÷" + std::to_string(n) + "＝" + LessonNumber(series.dispersion.variance);
}

std::string StandardDeviationWorking(const SeriesLesson& series) {
  return "√" + LessonNumber(series.dispersion.variance) + "＝" +
         LessonNumber(series.dispersion.standardDeviation);
}

// The factor 1.5 here is only text; the result is the stored fence, so the two must match. A first
// quartile of 10 and an interquartile range of 4 read 10－1.5×4＝4.
std::string LowerFenceWorking(const SeriesLesson& series) {
  return LessonNumber(series.summary.firstQuartile) + "－1.5×" +
         LessonNumber(InterquartileRange(series)) + "＝" + LessonNumber(series.fences.lower);
}

std::string UpperFenceWorking(const SeriesLesson& series) {
  return LessonNumber(series.summary.thirdQuartile) + "＋1.5×" +
         LessonNumber(InterquartileRange(series)) + "＝" + LessonNumber(series.fences.upper);
}

// Names each outlier with the fence it lies beyond: 1 and 30 against fences 4 and 20 give 外れ値は 1（4
// より小さい）、30（20 より大きい）。 The sentence being still empty marks the first outlier, and after the loop
// that there was none.
std::string OutlierSentence(const SeriesLesson& series) {
  std::string sentence;
  for (const double outlier : series.fenced.outliers) {
    sentence += sentence.empty() ? "外れ値は " : "、";
    const bool low = outlier < series.fences.lower;
    sentence += LessonNumber(outlier) + "（" +
                LessonNumber(low ? series.fences.lower : series.fences.upper) +
                (low ? " より小さい）" : " より大きい）");
  }
  sentence += sentence.empty() ? "外れ値はない。" : "。";
  return sentence + "ひげは " + LessonNumber(series.fenced.lowest) + " から " +
         LessonNumber(series.fenced.highest) + " まで。";
}

// Takes i from 0 to count - 1. A class normally excludes its upper boundary, but the last one
// includes it when the maximum of some series falls exactly there: 20以上30以下 for a maximum of 30,
// otherwise 20以上30未満. The classes are shared, so one such series decides the wording for all.
std::string ClassText(const Lesson& lesson, int i) {
  const FrequencyClasses& classes = lesson.classes;
  const double upper = classes.LowerBoundary(i + 1);
  bool maximumOnUpper = false;
  for (const SeriesLesson& series : lesson.series) {
    maximumOnUpper = maximumOnUpper || (series.hasData() && series.sorted.back() == upper);
  }
  const bool closed = i == classes.count - 1 && maximumOnUpper;
  return LessonNumber(classes.LowerBoundary(i)) + "以上" + LessonNumber(upper) +
         (closed ? "以下" : "未満");
}

// The maximum is written with kSingleDigits, the other seven with kDoubleDigits.
std::array<std::string, 8> LessonNumbers(const SeriesLesson& series) {
  const SeriesSummary& s = series.summary;
  return {LessonNumber(s.minimum),
          LessonNumber(s.firstQuartile),
          LessonNumber(s.median),
          LessonNumber(s.thirdQuartile),
          GeneralNumber(static_cast<double>(s.maximum), kSingleDigits),
          LessonNumber(Range(series)),
          LessonNumber(InterquartileRange(series)),
          LessonNumber(series.dispersion.mean)};
}

Lesson LessonOf(const SeriesTable& table, const SeriesSummaries& summaries,
                const std::optional<AxisScale>& scale, const StepTable& steps, double classWidth) {
  Lesson lesson;
  lesson.title = CellText(table.title);
  lesson.unit = CellText(table.unit);
  lesson.scale = scale;
  double least = 0;
  double greatest = 0;
  // Until a series with data has been met, least and greatest are mere placeholders. Taking the
  // minimum with that 0 would drag values from 5 to 9 down to a least of 0.
  bool any = false;
  for (int k = 0; k < kSeriesCount; ++k) {
    SeriesLesson& series = lesson.series[static_cast<size_t>(k)];
    series.name = CellText(table.seriesName[static_cast<size_t>(k)]);
    series.summary = summaries[static_cast<size_t>(k)];
    if (!series.summary.hasData) continue;
    const int count = table.count[static_cast<size_t>(k)];
    const SeriesValues& values = table.value[static_cast<size_t>(k)];
    // Slot 0 of the table is not used. The values are copied without sorting, so they must already
    // ascend: the steps below take front() and back() as minimum and maximum.
    series.sorted.assign(values.begin() + 1, values.begin() + 1 + count);
    series.places = QuartilePlacesOf(count);
    series.dispersion = DispersionOf(series.sorted);
    series.fences = FencesOf(series.summary);
    series.fenced = FencedSeriesOf(series.sorted, series.fences);
    least = any ? std::min(least, series.sorted.front()) : series.sorted.front();
    greatest = any ? std::max(greatest, series.sorted.back()) : series.sorted.back();
    any = true;
  }
  // Without a scale or any data there are no ticks to align to, so the class widths stay empty and
  // ChooseClassWidth will refuse every width.
  if (!scale || !any) return lesson;

  // The classes start on the tick at or below the least value, so that their boundaries are
  // ticks of the number line.
  const double step = scale->step;
  // With a lower bound of -20, a step of 10 and a least value of -7, floor(1.3) is 1 and the
  // classes start at -10.
  const double start = scale->lowerBound + step * std::floor((least - scale->lowerBound) / step);
  // A wider class may end past the last tick, as far as ③'s inner area has room for it
  // (20 pixels before its edge).
  const double room = layout::InnerWidth(layout::ControlOf(layout::kPlotSurface)) - 300;
  // The step itself is offered without any test, which guarantees that the fallback below finds a
  // width.
  lesson.classWidths.push_back(step);
  for (const double width : CandidateWidths(steps, greatest - start)) {
    // Only whole multiples of the step keep the boundaries on ticks: for a step of 5, 10 passes
    // and 12 does not.
    if (width <= step || std::fmod(width, step) != 0) continue;
    const FrequencyClasses classes = ClassesReaching(start, width, greatest);
    // Drops a width that would put everything into one class, or whose last boundary would be
    // drawn beyond the room.
    if (classes.count < 2 || AxisX(classes.LowerBoundary(classes.count), *scale) > room) continue;
    lesson.classWidths.push_back(width);
  }
  // Must come before ChooseClassWidth, which reads the start from the lesson. A requested width
  // that is not on offer gives way to the step.
  lesson.classes.start = start;
  if (!ChooseClassWidth(lesson, classWidth)) ChooseClassWidth(lesson, step);
  return lesson;
}

// The width is matched exactly, so pass a value taken from classWidths. On false the lesson is
// untouched; on true the classes are rebuilt from the same start and each series with data is
// counted again, so the frequencies always match the shared classes.
bool ChooseClassWidth(Lesson& lesson, double width) {
  const std::vector<double>& widths = lesson.classWidths;
  if (std::find(widths.begin(), widths.end(), width) == widths.end()) return false;
  double greatest = lesson.classes.start;
  for (const SeriesLesson& series : lesson.series) {
    if (series.hasData()) greatest = std::max(greatest, series.sorted.back());
  }
  lesson.classes = ClassesReaching(lesson.classes.start, width, greatest);
  for (SeriesLesson& series : lesson.series) {
    if (series.hasData()) series.frequencies = Frequencies(lesson.classes, series.sorted);
  }
  return true;
}

}  // namespace hakohige
