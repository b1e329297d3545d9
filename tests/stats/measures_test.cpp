/*
 * Checks the statistics in stats/measures.h against tables of values with known answers: mean and
 * spread, outlier fences, frequency classes and shares written as text. The tests are independent,
 * each looping over its own rows with the row named in any failure. The fence test is the longest
 * chain: SummarizeSeries gives the quartiles, FencesOf turns them into limits, and FencedSeriesOf
 * splits the values by those limits.
 */
#include "stats/measures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stats/number_form.h"
#include "tests/support/value_range.h"

namespace hakohige {
namespace {

using testing::ValuesFromTo;

// Shared by the variance and the class tests, so a changed score alters the expected numbers of
// both.
const std::vector<double> kScores = {54, 58, 62, 66, 70, 75, 79, 83, 88, 91};

// Against the numbers worked by hand, as the view writes them (15 significant digits).
TEST(MeasuresTest, TheMeanVarianceAndStandardDeviationDivideByTheCount) {
  struct Row {
    const char* name;
    std::vector<double> values;
    std::string sum, mean, variance, standardDeviation;
  };
  // The row far from 0 has variance 2/3, where dividing by one less than the count would give 1.
  // Its squares are near 1e18, where doubles lie 128 apart, so a mean of squares less the squared
  // mean would lose the answer.
  const Row rows[] = {
      {"1 to 10", ValuesFromTo(1, 10), "55", "5.5", "8.25", "2.87228132326901"},
      {"54 to 91", kScores, "726", "72.6", "145.24", "12.0515559161463"},
      {"one value", {7}, "7", "7", "0", "0"},
      {"all equal", {3.5, 3.5, 3.5}, "10.5", "3.5", "0", "0"},
      {"far from 0",
       {1e9 + 1, 1e9 + 2, 1e9 + 3},
       "3000000006",
       "1000000002",
       "0.666666666666667",
       "0.816496580927726"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const Dispersion d = DispersionOf(row.values);
    EXPECT_EQ(GeneralNumber(d.sum, kDoubleDigits), row.sum);
    EXPECT_EQ(GeneralNumber(d.mean, kDoubleDigits), row.mean);
    EXPECT_EQ(GeneralNumber(d.variance, kDoubleDigits), row.variance);
    EXPECT_EQ(GeneralNumber(d.standardDeviation, kDoubleDigits), row.standardDeviation);
  }
}

TEST(MeasuresTest, TheFencesStandAOneAndAHalfIqrFromTheQuartiles) {
  struct Row {
    const char* name;
    std::vector<double> read;
    double firstQuartile, thirdQuartile, lower, upper, lowest, highest;
    std::vector<double> outliers;
  };
  // The median of an odd count belongs to neither half. In the first row the sorted halves around
  // 67 are 12, 54, 58, 63 and 75, 77, 79, 98, so the quartiles are 56 and 78, the IQR is 22 and
  // the fences are 56 - 33 = 23 and 78 + 33 = 111.
  const Row rows[] = {
      {"12 an outlier, 98 not",
       {75, 79, 54, 67, 12, 58, 98, 77, 63},
       56,
       78,
       23,
       111,
       54,
       98,
       {12}},
      {"none", ValuesFromTo(1, 10), 3, 8, -4.5, 15.5, 1, 10, {}},
      {"both sides", {-50, 1, 2, 3, 4, 5, 6, 7, 80}, 1.5, 6.5, -6, 14, 1, 7, {-50, 80}},
      {"on a fence is inside", {0, 4, 4, 4, 6, 6, 6, 10}, 4, 6, 1, 9, 4, 6, {0, 10}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    SeriesValues values{};
    // A series starts at index 1, so the span passed to FencedSeriesOf below skips element 0.
    for (size_t i = 0; i < row.read.size(); ++i) values[i + 1] = row.read[i];
    const int count = static_cast<int>(row.read.size());
    const SeriesSummary summary = SummarizeSeries(values, count);
    EXPECT_EQ(summary.firstQuartile, row.firstQuartile);
    EXPECT_EQ(summary.thirdQuartile, row.thirdQuartile);
    const Fences fences = FencesOf(summary);
    EXPECT_EQ(fences, (Fences{row.lower, row.upper}));
    const FencedSeries fenced = FencedSeriesOf(
        std::span<const double>(values.data() + 1, static_cast<size_t>(count)), fences);
    EXPECT_EQ(fenced.lowest, row.lowest);
    EXPECT_EQ(fenced.highest, row.highest);
    EXPECT_EQ(fenced.outliers, row.outliers);
  }
  // A value on a fence is no outlier.
  const FencedSeries onFence = FencedSeriesOf(std::vector<double>{1, 5, 9}, Fences{1, 9});
  EXPECT_TRUE(onFence.outliers.empty());
  EXPECT_EQ(onFence.lowest, 1);
  EXPECT_EQ(onFence.highest, 9);
}

TEST(MeasuresTest, EachValueFallsInItsClassFromItsLowerBoundary) {
  struct Row {
    const char* name;
    std::vector<double> values;
    double start, width;
    int count;
    std::vector<int> frequencies;
  };
  // A maximum on the last boundary joins the class below it: 100 is counted with 99.5 and opens no
  // sixth class. Equal values still get one class, though their span is 0.
  const Row rows[] = {
      {"54 to 91 at 10 from 50", kScores, 50, 10, 5, {2, 2, 3, 2, 1}},
      {"at 5 from 50", kScores, 50, 5, 9, {1, 1, 1, 1, 1, 2, 1, 1, 1}},
      {"the maximum on the last boundary", {50, 60, 99.5, 100}, 50, 10, 5, {1, 1, 0, 0, 2}},
      {"one class for equal values", {7, 7, 7}, 7, 1, 1, {3}},
      {"below 0", {-7, -5, -0.5, 0, 3}, -10, 5, 3, {1, 2, 2}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Starting from the first value, not 0, also suits a row of negative values only; a row must
    // not be empty.
    double maximum = row.values.front();
    for (const double v : row.values) maximum = std::max(maximum, v);
    const FrequencyClasses classes = ClassesReaching(row.start, row.width, maximum);
    EXPECT_EQ(classes.count, row.count);
    EXPECT_EQ(Frequencies(classes, row.values), row.frequencies);
  }
  // 70 is counted in 70 以上 80 未満, not in 60 以上 70 未満.
  EXPECT_EQ(ClassesReaching(50, 10, 91).ClassOf(70), 2);
  EXPECT_EQ(ClassesReaching(50, 10, 91).LowerBoundary(2), 70);
}

TEST(MeasuresTest, SharesAreWrittenToTwoDecimals) {
  struct Row {
    int part, whole;
    const char* text;
  };
  // Halves go up: 1/8 is exactly 0.125 and gives 0.13, where printf's rounding to even would give
  // 0.12.
  const Row rows[] = {{2, 10, "0.20"}, {1, 3, "0.33"}, {2, 3, "0.67"},  {1, 8, "0.13"},
                      {0, 7, "0.00"},  {7, 7, "1.00"}, {1, 40, "0.03"}, {1, 200, "0.01"}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.text);
    EXPECT_EQ(HundredthsText(row.part, row.whole), row.text);
  }
}

}  // namespace
}  // namespace hakohige
