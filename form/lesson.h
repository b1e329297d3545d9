#pragma once

// The view 「くわしく見る」 beside the designed window, as numbers and the sentences that work
// them out, for the sheet that ② last summarised: each series sorted, where its median and its
// quartiles come from, its mean, its ranges, the measures of 数学Ⅰ and its outliers, and the
// classes of both histograms on ③'s number line. Every number is written as ② writes it (the
// number form without the blank in the sign's place), so that each equals what ② shows. The
// faces draw it through the figures of form/lesson_figures.h.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "stats/axis_scale.h"
#include "stats/five_number_summary.h"
#include "stats/measures.h"
#include "stats/quartile_places.h"
#include "workbook/series_table.h"

namespace hakohige {

struct SeriesLesson {
  std::string name;            // as ② writes it
  std::vector<double> sorted;  // as ② sorted it; empty for a series of no values
  SeriesSummary summary;
  QuartilePlaces places;
  Dispersion dispersion;
  Fences fences;
  FencedSeries fenced;
  std::vector<int> frequencies;  // in each class of the lesson's histogram

  bool hasData() const { return !sorted.empty(); }
  friend bool operator==(const SeriesLesson&, const SeriesLesson&) = default;
};

struct Lesson {
  std::string title;  // the sheet's
  std::string unit;   // the unit's text, whole
  std::array<SeriesLesson, kSeriesCount> series;
  // ③'s number line for these summaries; none where ③ would have none, and then no histogram.
  std::optional<AxisScale> scale;
  FrequencyClasses classes;
  // The class widths the histogram offers, the number line's step first: the step table's
  // widths and their pattern that are whole multiples of the step, of two classes or more from
  // the tick at or below the least value, that end within ③'s inner area.
  std::vector<double> classWidths;

  friend bool operator==(const Lesson&, const Lesson&) = default;
};

// The lesson of the series ② sorted and summarised, on the number line ③ draws them on, its
// classes of classWidth where that is offered, else of the step.
Lesson LessonOf(const SeriesTable& table, const SeriesSummaries& summaries,
                const std::optional<AxisScale>& scale, const StepTable& steps,
                double classWidth = 0);

// The histogram's classes of another width, where the lesson offers it; false, and the lesson
// as it was, where it does not.
bool ChooseClassWidth(Lesson& lesson, double width);

// A number as ② writes it, without the blank in the sign's place; a negative one after an
// operator in parentheses: "(-2)".
std::string LessonNumber(double value);
std::string Operand(double value);

// A number of the summary from its places: "(62＋64)÷2＝63", or the value itself: "62".
std::string PlacesWorking(const SeriesLesson& series, const ValuePlaces& places);
// Where it is: "5番目と6番目の値の平均", "3番目の値".
std::string PlacesText(const ValuePlaces& places);

// The sentences that work out each number, as the view writes them.
std::string MedianSentence(const SeriesLesson& series);
std::string FirstQuartileSentence(const SeriesLesson& series);
std::string ThirdQuartileSentence(const SeriesLesson& series);
std::string MeanWorking(const SeriesLesson& series);  // "726÷10＝72.6"
// The greatest value less the least, "91－54＝37", and the third quartile less the first.
std::string RangeWorking(const SeriesLesson& series);
std::string InterquartileWorking(const SeriesLesson& series);
double Range(const SeriesLesson& series);
double InterquartileRange(const SeriesLesson& series);
std::string VarianceWorking(const SeriesLesson& series);
std::string StandardDeviationWorking(const SeriesLesson& series);
// "62－1.5×21＝30.5" and "83＋1.5×21＝114.5".
std::string LowerFenceWorking(const SeriesLesson& series);
std::string UpperFenceWorking(const SeriesLesson& series);
// The outliers and where the whisker ends: "外れ値は 12（23 より小さい）。ひげは 54 から 98 まで。"
std::string OutlierSentence(const SeriesLesson& series);

// A class as the table names it: "50以上60未満", the last "90以上100以下" where the maximum
// lies on its upper boundary.
std::string ClassText(const Lesson& lesson, int i);

// The names of the five numbers and the measures beside them, as the table's columns and the
// worksheet's headings write them.
inline constexpr std::array<const char*, 8> kLessonHeadings = {
    "最小値", "第１四分位数", "中央値", "第３四分位数", "最大値", "範囲", "四分位範囲", "平均値"};
// A series' numbers under those headings, as the view writes them.
std::array<std::string, 8> LessonNumbers(const SeriesLesson& series);

}  // namespace hakohige
