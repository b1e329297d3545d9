#pragma once

// The figures of the view 「くわしく見る」, each with what a screen reader hears of it (its
// numbers in the order shown): how the quartiles are found, the data as dots over both box
// plots on ③'s own number line, both histograms on that line with their frequency table, and
// the measures of 数学Ⅰ. Every face shows these same figures (form/figure.h) and takes them out
// as it takes out the surfaces.

#include <string>
#include <vector>

#include "form/figure.h"
#include "form/lesson.h"

namespace hakohige {

// 四分位数の求め方: each series sorted in numbered cells, ten to a row, its halves bracketed
// (an odd count's middle value outside both), its median shaded and its quartiles framed, and
// the sentences that work out each of them and the mean.
Figure DerivationFigure(const Lesson& lesson, const TextMeasure& measure);

// ドットプロットと箱ひげ図: every value a dot above its series' box plot, equal values stacked,
// on ③'s number line (its ticks, values and x of every value); under each plot the brackets of
// the interquartile range and of the range with their values. With the measures of 数学Ⅰ, a ＋
// at the mean, the fences dotted, each outlier a ○ and the whisker ending at the last value
// inside. None without a number line.
Figure DotsFigure(const Lesson& lesson, bool measures, const TextMeasure& measure);

// ヒストグラムと度数分布表: each series' histogram over its own baseline on ③'s number line, the
// classes holding its quartiles and median shaded and named, then the frequency table of both
// (階級, 度数, 相対度数, 累積相対度数). None without a number line.
Figure HistogramFigure(const Lesson& lesson, const TextMeasure& measure);

// 数学Ⅰの値: each series' mean, variance, standard deviation, interquartile range, fences and
// outliers, each with its arithmetic.
Figure MeasuresFigure(const Lesson& lesson, const TextMeasure& measure);

// The figures in the order the view shows them: the dots and the histogram where there is a
// number line, and the measures of 数学Ⅰ (on the dots too) where they are asked for.
std::vector<Figure> LessonFigures(const Lesson& lesson, bool measures, const TextMeasure& measure);

// Shared with the worksheet: ③'s number line translated by (dx, dy), its ticks and their
// values; gives the y below the values. And one series' box plot as ③ draws it, translated by
// (dx, dy), its whisker from low to high.
double AddNumberLine(Figure& figure, const AxisScale& scale, double dx, double dy);
void AddBoxPlot(Figure& figure, const AxisScale& scale, const SeriesSummary& summary, double low,
                double high, int k, double dx, double dy);
// ③'s box of series k as the layout places it, by which a figure lays out its lanes.
RectangleBox PlotBoxOf(int k);
// A series' name in the strip left of that number line, its middle at y.
void AddLaneName(Figure& figure, const std::string& name, double dx, double middle);
// A series' name as the view writes it: its own, or that it has none.
std::string SeriesNameText(const SeriesLesson& series);

}  // namespace hakohige
