// The view 「くわしく見る」 against numbers worked out by hand: how the quartiles are found, the
// dots and brackets on ③'s number line, the histogram's classes, the measures of 数学Ⅰ and the
// worksheet's two pages.
#include "form/lesson.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "form/box_plot.h"
#include "form/kept_picture.h"
#include "form/lesson_figures.h"
#include "form/summary_table.h"
#include "form/surface_marks.h"
#include "form/units.h"
#include "form/worksheet.h"
#include "tests/form/series_table_fixture.h"
#include "tests/support/value_range.h"

namespace hakohige {
namespace {

using testing::ValuesFromTo;

// What ② and ③ leave for the view: the series sorted and summarised, ③'s number line.
struct Summarised {
  Summarised(const std::vector<double>& series0, const std::vector<double>& series1)
      : table(testing::MakeSeriesTable(CellValue::Text("点"),
                                       {CellValue::Text("１組"), CellValue::Text("２組")},
                                       {series0, series1})) {
    FillStepTable(steps);
    for (int k = 0; k < kSeriesCount; ++k) {
      summaries[k] = SummarizeSeries(table.value[k], table.count[k]);
    }
    scale = ComputeAxisScale(steps, summaries[0], summaries[1]).scale;
  }
  Lesson Of(double classWidth = 0) const {
    return LessonOf(table, summaries, scale, steps, classWidth);
  }

  SeriesTable table;
  SeriesSummaries summaries{};
  StepTable steps{};
  std::optional<AxisScale> scale;
};

std::vector<std::string> Texts(const Figure& figure) {
  std::vector<std::string> texts;
  for (const Figure::Item& item : figure.items) {
    if (const auto* text = std::get_if<Figure::Text>(&item)) texts.push_back(text->text);
  }
  return texts;
}
bool Holds(const std::vector<std::string>& texts, const std::string& text) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}
template <typename T>
std::vector<T> ItemsOf(const Figure& figure) {
  std::vector<T> items;
  for (const Figure::Item& item : figure.items) {
    if (const auto* found = std::get_if<T>(&item)) items.push_back(*found);
  }
  return items;
}

std::string Joined(const std::vector<double>& values) {
  std::string text;
  for (const double v : values) text += (text.empty() ? "" : " ") + LessonNumber(v);
  return text;
}

// Sort, the median (left out of both halves when the count is odd), the halves, each half's
// median; for every count modulo 4 and the textbook's own examples.
TEST(LessonTest, HowTheQuartilesAreFound) {
  struct Row {
    const char* name;
    std::vector<double> read;
    std::string sorted;
    ValuePlaces median;
    int lowerHalfEnd;
    int upperHalfStart;
    std::string medianWorking, firstWorking, thirdWorking;
  };
  const Row rows[] = {
      {"12, 5, 9, 5, 20, 1, 14 (4n+3)",
       {12, 5, 9, 5, 20, 1, 14},
       "1 5 5 9 12 14 20",
       {4, 4},
       3,
       5,
       "9",
       "5",
       "14"},
      {"1 to 8 (4n)",
       ValuesFromTo(1, 8),
       "1 2 3 4 5 6 7 8",
       {4, 5},
       4,
       5,
       "(4＋5)÷2＝4.5",
       "(2＋3)÷2＝2.5",
       "(6＋7)÷2＝6.5"},
      {"1 to 9 (4n+1)",
       ValuesFromTo(1, 9),
       "1 2 3 4 5 6 7 8 9",
       {5, 5},
       4,
       6,
       "5",
       "(2＋3)÷2＝2.5",
       "(7＋8)÷2＝7.5"},
      {"54 to 91 (4n+2)",
       {62, 75, 88, 54, 91, 70, 66, 79, 83, 58},
       "54 58 62 66 70 75 79 83 88 91",
       {5, 6},
       5,
       6,
       "(70＋75)÷2＝72.5",
       "62",
       "83"},
      {"1 to 11 (4n+3)",
       ValuesFromTo(1, 11),
       "1 2 3 4 5 6 7 8 9 10 11",
       {6, 6},
       5,
       7,
       "6",
       "3",
       "9"},
      {"negative and halves (4n)",
       {3.5, -2, 7, 0, 7, 10, -4, 1},
       "-4 -2 0 1 3.5 7 7 10",
       {4, 5},
       4,
       5,
       "(1＋3.5)÷2＝2.25",
       "(-2＋0)÷2＝-1",
       "(7＋7)÷2＝7"},
      {"a negative second value", {-6, -2, 5}, "-6 -2 5", {2, 2}, 1, 3, "-2", "-6", "5"},
      {"two values", {4, -3}, "-3 4", {1, 2}, 1, 2, "(-3＋4)÷2＝0.5", "-3", "4"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Lesson lesson = Summarised(row.read, {}).Of();
    const SeriesLesson& series = lesson.series[0];
    EXPECT_EQ(Joined(series.sorted), row.sorted);
    EXPECT_EQ(series.places.median, row.median);
    EXPECT_EQ(series.places.lowerHalfEnd, row.lowerHalfEnd);
    EXPECT_EQ(series.places.upperHalfStart, row.upperHalfStart);
    EXPECT_EQ(PlacesWorking(series, series.places.median), row.medianWorking);
    EXPECT_EQ(PlacesWorking(series, series.places.firstQuartile), row.firstWorking);
    EXPECT_EQ(PlacesWorking(series, series.places.thirdQuartile), row.thirdWorking);

    // The figure: the cells in order, the median shaded, each sentence with its working.
    const Figure figure = DerivationFigure(lesson, EstimatedTextWidth);
    const std::vector<std::string> texts = Texts(figure);
    std::string cells;  // the values in the cells, written larger than their positions
    for (const Figure::Text& text : ItemsOf<Figure::Text>(figure)) {
      for (const double v : series.sorted) {
        if (text.text == LessonNumber(v) && text.points == 10.5f) {
          cells += (cells.empty() ? "" : " ") + text.text;
          break;
        }
      }
    }
    EXPECT_EQ(cells, row.sorted);
    EXPECT_NE(figure.description.find(row.medianWorking), std::string::npos);
    EXPECT_NE(figure.description.find(row.firstWorking), std::string::npos);
    EXPECT_NE(figure.description.find(row.thirdWorking), std::string::npos);
    EXPECT_TRUE(Holds(texts, "中央値"));
    EXPECT_TRUE(Holds(texts, "第１四分位数"));
    EXPECT_TRUE(Holds(texts, "第３四分位数"));
    // The median's cells are shaded; an odd count's lies under neither half's bracket.
    std::vector<Figure::Box> shaded;
    for (const Figure::Box& box : ItemsOf<Figure::Box>(figure)) {
      if (box.fill == kFigureShade) shaded.push_back(box);
    }
    ASSERT_EQ(shaded.size(), row.median.pair() ? 2u : 1u);
    for (const Figure::Box& cell : shaded) {
      const double middle = cell.box.left + cell.box.width / 2;
      int under = 0;
      for (const Figure::Line& line : ItemsOf<Figure::Line>(figure)) {
        const LineEnds& e = line.ends;
        if (e.y1 == e.y2 && e.y1 > cell.box.top && e.x1 < middle && e.x2 > middle) ++under;
      }
      EXPECT_EQ(under, row.median.pair() ? 1 : 0);
    }
    EXPECT_EQ(figure.description.find("この値は前半にも後半にも入れない") != std::string::npos,
              !row.median.pair());
  }
}

// For every count, random data: the view's five numbers are the ones ② shows, and each
// working ends in the number it works out.
TEST(LessonTest, TheNumbersAreThoseTheTableShows) {
  std::mt19937 random(35);
  std::uniform_int_distribution<int> value(-200, 900);
  for (int count = 1; count <= kMaxSeriesCount; ++count) {
    SCOPED_TRACE(count);
    std::vector<double> series0, series1;
    for (int i = 0; i < count; ++i) {
      series0.push_back(value(random) / 8.0);
      series1.push_back(value(random) / 10.0);
    }
    const Summarised summarised(series0, series1);
    const Lesson lesson = summarised.Of();
    const TableCells cells = SummaryTableCells(summarised.table, summarised.summaries);
    for (int k = 0; k < kSeriesCount; ++k) {
      const SeriesLesson& series = lesson.series[static_cast<size_t>(k)];
      const std::array<std::string, 8> numbers = LessonNumbers(series);
      for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(numbers[static_cast<size_t>(c)], cells[static_cast<size_t>(k) + 1][c + 1]);
      }
      for (const auto& [places, number] : {std::pair{series.places.firstQuartile, numbers[1]},
                                           std::pair{series.places.median, numbers[2]},
                                           std::pair{series.places.thirdQuartile, numbers[3]}}) {
        EXPECT_TRUE(PlacesWorking(series, places).ends_with(number))
            << PlacesWorking(series, places) << " " << number;
      }
    }
  }
}

// The pixels of the dots at a factor, from a figure of its dots alone: each dot's middle.
std::vector<double> DotMiddles(const Figure& figure, double factor) {
  Figure dots = figure;
  dots.items.clear();
  for (const Figure::Dot& dot : ItemsOf<Figure::Dot>(figure)) dots.items.emplace_back(dot);
  const MarkedPicture marked = FigureMarks(dots, factor);
  const int size = ScaledPixels(7, factor);
  const size_t rows = static_cast<size_t>(size + (size - ScaledPixels(1, factor)) % 2);
  std::vector<double> middles;
  for (size_t i = 0; i + rows <= marked.marks.size(); i += rows) {
    const PixelRect& widest = marked.marks[i + rows / 2].box;
    middles.push_back((widest.left + widest.right) / 2.0);
  }
  return middles;
}

// The middles of ③'s tick marks at a factor, in its inner area's pixels, from its marks.
std::vector<double> TickMiddles(const Summarised& summarised, double factor) {
  KeptPicture picture3(layout::kPlotSurface);
  for (int i = 1; i < layout::kTickMarkCount; ++i) picture3.AddCopy(ObjectArray::Line4, i);
  DrawBoxPlot(picture3, *summarised.scale, summarised.table, summarised.summaries);
  const layout::Control& control = layout::ControlOf(layout::kPlotSurface);
  const MarkedPicture marked = SurfaceMarks(picture3, control, factor);
  const int border = 2 * ScaledPixels(1, factor);
  const int tickTop = border + ScaledCoordinate(TwipsToWholePixels(4080), factor);
  std::vector<double> middles;
  for (const Mark& mark : marked.marks) {
    if (mark.kind == Mark::Kind::Fill && mark.box.top == tickTop && mark.colour == kFigureInk) {
      middles.push_back((mark.box.left + mark.box.right) / 2.0 - border);
    }
  }
  return middles;
}

// 1 to 10: the brackets of the interquartile range (3 to 8, 5) and of the range (9); every dot
// within a pixel of ③'s own tick for its value, at the sizes the window is seen at.
TEST(LessonTest, TheDotsStandOnThePlotsOwnNumberLine) {
  const Summarised summarised(ValuesFromTo(1, 10), {});
  const Lesson lesson = summarised.Of();
  ASSERT_TRUE(lesson.scale);
  EXPECT_EQ(*lesson.scale, (AxisScale{0, 1, 9}));  // ticks 0 to 10, one for each value
  const Figure figure = DotsFigure(lesson, false, EstimatedTextWidth);
  const std::vector<std::string> texts = Texts(figure);
  EXPECT_TRUE(Holds(texts, "四分位範囲 5"));
  EXPECT_TRUE(Holds(texts, "範囲 9"));
  const auto x = [&](double v) { return AxisX(v, *lesson.scale); };
  const auto hasLevelLine = [&](double from, double to) {
    const std::vector<Figure::Line> lines = ItemsOf<Figure::Line>(figure);
    return std::any_of(lines.begin(), lines.end(), [&](const Figure::Line& l) {
      return l.ends.y1 == l.ends.y2 && l.ends.x1 == from && l.ends.x2 == to && !l.dotted;
    });
  };
  EXPECT_TRUE(hasLevelLine(x(3), x(8)));
  EXPECT_TRUE(hasLevelLine(x(1), x(10)));
  // ③'s tick values, in order, under the view's number line.
  std::vector<std::string> ticks;
  for (const AxisTick& tick : AxisTicks(*lesson.scale)) ticks.push_back(tick.text);
  EXPECT_NE(std::search(texts.begin(), texts.end(), ticks.begin(), ticks.end()), texts.end());

  const std::vector<Figure::Dot> dots = ItemsOf<Figure::Dot>(figure);
  ASSERT_EQ(dots.size(), 10u);
  for (const double factor : {1.0, 1.5, 2.0, 1.42}) {
    SCOPED_TRACE(factor);
    const std::vector<double> dotMiddles = DotMiddles(figure, factor);
    const std::vector<double> tickMiddles = TickMiddles(summarised, factor);
    ASSERT_EQ(dotMiddles.size(), 10u);
    ASSERT_EQ(tickMiddles.size(), 11u);
    for (size_t i = 0; i < dotMiddles.size(); ++i) {
      EXPECT_LE(std::abs(dotMiddles[i] - tickMiddles[i + 1]), 1) << "value " << i + 1;
    }
  }
  // Equal values stand one above the other.
  const Figure stacked = DotsFigure(Summarised({5, 5, 5, 9}, {}).Of(), false, EstimatedTextWidth);
  const std::vector<Figure::Dot> stack = ItemsOf<Figure::Dot>(stacked);
  ASSERT_EQ(stack.size(), 4u);
  EXPECT_EQ(stack[0].x, stack[2].x);
  EXPECT_GT(stack[0].y, stack[1].y);
  EXPECT_GT(stack[1].y, stack[2].y);
  EXPECT_EQ(stack[3].y, stack[0].y);
}

// 54 … 91 in classes of 10 from 50: 2, 2, 3, 2, 1, 70 counted in 70 以上 80 未満, which holds
// the median and is marked; each bar's left edge on its tick.
TEST(LessonTest, TheHistogramsClassesOnTheNumberLine) {
  const Summarised summarised({62, 75, 88, 54, 91, 70, 66, 79, 83, 58}, {});
  const Lesson byStep = summarised.Of();
  ASSERT_TRUE(byStep.scale);
  EXPECT_EQ(byStep.scale->step, 5);
  EXPECT_EQ(byStep.classWidths, (std::vector<double>{5, 10}));
  EXPECT_EQ(byStep.classes.width, 5);  // the step, by default
  const Lesson lesson = summarised.Of(10);
  EXPECT_EQ(lesson.classes, (FrequencyClasses{50, 10, 5}));
  EXPECT_EQ(lesson.series[0].frequencies, (std::vector<int>{2, 2, 3, 2, 1}));
  EXPECT_EQ(ClassText(lesson, 2), "70以上80未満");
  EXPECT_EQ(ClassText(lesson, 4), "90以上100未満");
  const Figure figure = HistogramFigure(lesson, EstimatedTextWidth);
  EXPECT_NE(figure.description.find(
                "70以上80未満 度数 3、相対度数 0.30、累積相対度数 0.70、中央値をふくむ。"),
            std::string::npos)
      << figure.description;
  std::vector<double> tickXs;
  for (const AxisTick& tick : AxisTicks(*lesson.scale)) tickXs.push_back(tick.x);
  int bars = 0;
  for (const Figure::Box& box : ItemsOf<Figure::Box>(figure)) {
    if (box.box.height == 0 || box.pen == 0) continue;
    ++bars;
    const bool onTick = std::any_of(tickXs.begin(), tickXs.end(), [&](double x) {
      return std::abs(box.box.left - x) < kTwipsPerPixel;
    });
    EXPECT_TRUE(onTick) << box.box.left;
    // Shaded where it holds a quartile or the median: 60–70 (Q1 62), 70–80, 80–90 (Q3 83).
    EXPECT_EQ(box.fill == kFigureShade, bars >= 2 && bars <= 4) << bars;
  }
  EXPECT_EQ(bars, 5);
  // A width not offered leaves the classes as they were.
  Lesson unchanged = lesson;
  EXPECT_FALSE(ChooseClassWidth(unchanged, 20));
  EXPECT_EQ(unchanged, lesson);
  // A maximum on the last class's upper boundary is in the last class, which says so.
  const Lesson hundred = Summarised({50, 60, 70, 100}, {}).Of(10);
  EXPECT_EQ(ClassText(hundred, hundred.classes.count - 1), "90以上100以下");
  EXPECT_EQ(hundred.series[0].frequencies.back(), 1);
}

TEST(LessonTest, TheMeasuresOfMathematicsOne) {
  struct Row {
    const char* name;
    std::vector<double> read;
    std::vector<std::string> sentences;
  };
  const Row rows[] = {
      {"1 to 10",
       ValuesFromTo(1, 10),
       {"平均値＝55÷10＝5.5", "分散＝{(1－5.5)²＋(2－5.5)²＋…＋(10－5.5)²}÷10＝82.5÷10＝8.25",
        "標準偏差＝√8.25＝2.87228132326901", "四分位範囲＝8－3＝5",
        "外れ値の境界：3－1.5×5＝-4.5 より小さい値と、8＋1.5×5＝15.5 より大きい値",
        "外れ値はない。ひげは 1 から 10 まで。"}},
      {"an outlier below",
       {75, 79, 54, 67, 12, 58, 98, 77, 63},
       {"四分位範囲＝78－56＝22",
        "外れ値の境界：56－1.5×22＝23 より小さい値と、78＋1.5×22＝111 より大きい値",
        "外れ値は 12（23 より小さい）。ひげは 54 から 98 まで。"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Figure figure = MeasuresFigure(Summarised(row.read, {}).Of(), EstimatedTextWidth);
    for (const std::string& sentence : row.sentences) {
      EXPECT_NE(figure.description.find(sentence), std::string::npos) << sentence;
    }
  }
  // On the dots: the whisker ends at 54, 12 is a ring, the lower fence 23 is dotted, the upper
  // one 111 lies past the number line; without the measures the plot is ③'s.
  const Lesson lesson = Summarised({75, 79, 54, 67, 12, 58, 98, 77, 63}, {}).Of();
  const auto x = [&](double v) { return AxisX(v, *lesson.scale); };
  for (const bool measures : {false, true}) {
    SCOPED_TRACE(measures);
    const Figure figure = DotsFigure(lesson, measures, EstimatedTextWidth);
    const std::vector<Figure::Line> lines = ItemsOf<Figure::Line>(figure);
    const auto whisker = std::find_if(lines.begin(), lines.end(), [&](const Figure::Line& l) {
      return l.ends.y1 == l.ends.y2 && l.ends.x2 == x(98);
    });
    ASSERT_NE(whisker, lines.end());
    EXPECT_EQ(whisker->ends.x1, measures ? x(54) : x(12));
    const std::vector<Figure::Dot> dots = ItemsOf<Figure::Dot>(figure);
    const auto rings =
        std::count_if(dots.begin(), dots.end(), [](const Figure::Dot& d) { return d.ring; });
    EXPECT_EQ(rings, measures ? 1 : 0);
    std::vector<float> dotted;
    for (const Figure::Line& line : lines) {
      if (line.dotted) dotted.push_back(line.ends.x1);
    }
    EXPECT_EQ(dotted, measures ? std::vector<float>{x(23)} : std::vector<float>{});
    EXPECT_EQ(Holds(Texts(figure), "下の境界 23"), measures);
  }
  EXPECT_EQ(LessonFigures(lesson, false, EstimatedTextWidth).size(), 3u);
  EXPECT_EQ(LessonFigures(lesson, true, EstimatedTextWidth).size(), 4u);
}

// Two landscape A4 pages: the worksheet with empty cells and an empty number line, ③'s tick
// values in order under it; the key with every number, both plots and the working, black on
// white.
TEST(LessonTest, TheWorksheetAndItsAnswerKey) {
  const Lesson lesson =
      Summarised({62, 75, 88, 54, 91, 70, 66, 79, 83, 58}, {75, 79, 54, 67, 12, 58, 98, 77, 63, 77})
          .Of();
  const std::vector<Figure> pages = WorksheetPages(lesson, EstimatedTextWidth);
  ASSERT_EQ(pages.size(), 2u);
  std::vector<std::string> ticks;
  for (const AxisTick& tick : AxisTicks(*lesson.scale)) ticks.push_back(tick.text);
  for (size_t p = 0; p < pages.size(); ++p) {
    SCOPED_TRACE(p == 0 ? "worksheet" : "key");
    const Figure& page = pages[p];
    const bool key = p == 1;
    // 277 by 190 millimetres, the printable area of the handout's page, at 96 dots an inch.
    const MarkedPicture marked = FigureMarks(page, 1);
    EXPECT_EQ(marked.width, 1047);
    EXPECT_EQ(marked.height, 718);
    for (const Mark& mark : marked.marks) {
      EXPECT_TRUE(mark.colour == kFigureInk || mark.colour == kFigurePaper);
    }
    const std::vector<std::string> texts = Texts(page);
    EXPECT_NE(std::search(texts.begin(), texts.end(), ticks.begin(), ticks.end()), texts.end());
    for (const char* heading : kLessonHeadings) EXPECT_TRUE(Holds(texts, heading)) << heading;
    EXPECT_TRUE(Holds(texts, "１組（10個）：54　58　62　66　70　75　79　83　88　91"));
    // The boxes of the plots on the key; the worksheet's one box is the space for the working.
    EXPECT_EQ(ItemsOf<Figure::Box>(page).size(), key ? 2u : 1u);
    for (const SeriesLesson& series : lesson.series) {
      for (const std::string& number : LessonNumbers(series)) {
        EXPECT_EQ(Holds(texts, number), key) << number;
      }
    }
    std::string all;
    for (const std::string& text : texts) all += text;
    EXPECT_EQ(all.find("(70＋75)÷2＝72.5") != std::string::npos, key);
  }
}

}  // namespace
}  // namespace hakohige
