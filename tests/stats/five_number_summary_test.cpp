/*
 * Checks how SummarizeSeries sorts a series in place and takes its five numbers and half count
 * from the sorted values. Positions lays the input in a table, the call gets that table with the
 * number of values that count, and the tests compare the summary, the table or both. The series
 * starts at position 1, so position 0 and those past the count must keep what they held.
 * Comparisons are exact, which works because the expected means come out without rounding.
 */
#include "stats/five_number_summary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <limits>
#include <vector>

namespace hakohige {
namespace {

// A table of 53 positions with the series at 1 to n and a marker everywhere else, so that a
// read or write outside the series shows.
constexpr double kUntouched = -999999;

// The entry at index i lands at position i + 1, so {8, 3} fills positions 1 and 2. The length is
// not checked: a series must fit in the positions after 0.
SeriesValues Positions(const std::vector<double>& series) {
  SeriesValues values;
  values.fill(kUntouched);
  for (size_t i = 0; i < series.size(); ++i) values[i + 1] = series[i];
  return values;
}

std::vector<double> Range(int first, int last) {
  std::vector<double> values;
  for (int v = first; v <= last; ++v) values.push_back(v);
  return values;
}

// Each quartile is the median of one half, and an odd count leaves the middle value out of both.
// For 1 to 7 the halves are 1 to 3 and 5 to 7, giving 2 and 6; for 1 to 8 they are 1 to 4 and 5 to
// 8, giving 2.5 and 6.5.
TEST(SummarizeSeriesTest, WorkedExamples) {
  struct Row {
    std::vector<double> read;
    std::vector<double> sorted;
    double minimum, firstQuartile, median, thirdQuartile;
    // Single precision, unlike the other four: 123.456789 is expected back as 123.456787109375
    // here but unchanged as the third quartile.
    float maximum;
    int halfCount;
  };
  const Row rows[] = {
      {Range(1, 7), Range(1, 7), 1, 2, 4, 6, 7, 3},
      {Range(1, 8), Range(1, 8), 1, 2.5, 4.5, 6.5, 8, 4},
      {Range(1, 9), Range(1, 9), 1, 2.5, 5, 7.5, 9, 4},
      {Range(1, 10), Range(1, 10), 1, 3, 5.5, 8, 10, 5},
      {{12, 5, 9, 5, 20, 1, 14}, {1, 5, 5, 9, 12, 14, 20}, 1, 5, 9, 14, 20, 3},
      {{3.5, -2, 7, 0, 7, 10, -4, 1}, {-4, -2, 0, 1, 3.5, 7, 7, 10}, -4, -1, 2.25, 7, 10, 4},
      {{62, 75, 88, 54, 91, 70, 66, 79, 83, 58},
       {54, 58, 62, 66, 70, 75, 79, 83, 88, 91},
       54,
       62,
       72.5,
       83,
       91,
       5},
      {{123.456789, 100.25, 99},
       {99, 100.25, 123.456789},
       99,
       99,
       100.25,
       123.456789,
       123.456787109375f,
       1},
      {{2, 1}, {1, 2}, 1, 1, 1.5, 2, 2, 1},
      {Range(1, 50), Range(1, 50), 1, 13, 25.5, 38, 50, 25},
      {{9, 8, 7, 6, 5}, {5, 6, 7, 8, 9}, 5, 5.5, 7, 8.5, 9, 2},
      {{5, 5, 5, 5}, {5, 5, 5, 5}, 5, 5, 5, 5, 5, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::PrintToString(row.read));
    SeriesValues values = Positions(row.read);
    const int n = static_cast<int>(row.read.size());
    const SeriesSummary summary = SummarizeSeries(values, n);
    EXPECT_TRUE(summary.hasData);
    EXPECT_EQ(summary.minimum, row.minimum);
    EXPECT_EQ(summary.firstQuartile, row.firstQuartile);
    EXPECT_EQ(summary.median, row.median);
    EXPECT_EQ(summary.thirdQuartile, row.thirdQuartile);
    EXPECT_EQ(summary.maximum, row.maximum);
    EXPECT_EQ(summary.halfCount, row.halfCount);
    // The caller's own table is left in ascending order, so each row needs a fresh one.
    EXPECT_EQ(std::vector<double>(values.begin() + 1, values.begin() + 1 + n), row.sorted);
    EXPECT_EQ(values[0], kUntouched);
    for (int p = n + 1; p < kSeriesPositions; ++p) EXPECT_EQ(values[p], kUntouched) << p;
  }
}

// Positions of the median and the quartiles by count: each series is 10, 20, 30, ... so
// the value at position p is 10 p and a mean of positions p and q is 5 (p + q).
TEST(SummarizeSeriesTest, PositionsUsedByCount) {
  struct Row {
    int n, halfCount;
    double median, firstQuartile, thirdQuartile;  // in positions, halves for means
  };
  const Row rows[] = {
      {2, 1, 1.5, 1, 2},  {3, 1, 2, 1, 3},  {4, 2, 2.5, 1.5, 3.5},  {5, 2, 3, 1.5, 4.5},
      {6, 3, 3.5, 2, 5},  {7, 3, 4, 2, 6},  {8, 4, 4.5, 2.5, 6.5},  {9, 4, 5, 2.5, 7.5},
      {10, 5, 5.5, 3, 8}, {11, 5, 6, 3, 9}, {50, 25, 25.5, 13, 38},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.n);
    std::vector<double> series;
    for (int p = 1; p <= row.n; ++p) series.push_back(10.0 * p);
    SeriesValues values = Positions(series);
    const SeriesSummary summary = SummarizeSeries(values, row.n);
    EXPECT_EQ(summary.halfCount, row.halfCount);
    // For n = 4 the median position 2.5 stands for 25, the mean of 20 and 30.
    EXPECT_EQ(summary.median, 10 * row.median);
    EXPECT_EQ(summary.firstQuartile, 10 * row.firstQuartile);
    EXPECT_EQ(summary.thirdQuartile, 10 * row.thirdQuartile);
  }
}

// The half count is 1 / 2 = 0, so there are no halves to take quartiles from and the value itself
// stands in for them.
TEST(SummarizeSeriesTest, OneValueIsAllFiveNumbers) {
  SeriesValues values = Positions({42.5});
  values[2] = 17;  // left by an earlier, longer load: never read
  const SeriesSummary summary = SummarizeSeries(values, 1);
  EXPECT_TRUE(summary.hasData);
  EXPECT_EQ(summary.minimum, 42.5);
  EXPECT_EQ(summary.firstQuartile, 42.5);
  EXPECT_EQ(summary.median, 42.5);
  EXPECT_EQ(summary.thirdQuartile, 42.5);
  EXPECT_EQ(summary.maximum, 42.5f);
  EXPECT_EQ(summary.halfCount, 0);
  EXPECT_EQ(values[2], 17);
}

TEST(SummarizeSeriesTest, NoValuesMeansNoData) {
  SeriesValues values = Positions({8, 3});  // stale numbers at 1 and 2 stay unread
  const SeriesSummary summary = SummarizeSeries(values, 0);
  EXPECT_EQ(summary, SeriesSummary{});
  EXPECT_FALSE(summary.hasData);
  EXPECT_EQ(values[1], 8);
  EXPECT_EQ(values[2], 3);
}

TEST(SummarizeSeriesTest, EqualValuesAreNeverExchanged) {
  // 0 and -0 compare equal; an exchange of equals would show as a moved sign. The second
  // row is traced by hand: only the exchange of 0 and -1 at positions 1 and 4 happens.
  struct Row {
    std::vector<double> read;
    std::vector<bool> negativeSign;
  };
  const Row rows[] = {
      {{0.0, -0.0, -0.0, 0.0}, {false, true, true, false}},
      {{0.0, -0.0, 0.0, -1, -0.0}, {true, true, false, false, true}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.read.size());
    SeriesValues values = Positions(row.read);
    SummarizeSeries(values, static_cast<int>(row.read.size()));
    for (size_t p = 1; p <= row.read.size(); ++p) {
      // The sign bit is compared because 0 == -0 would hide a move. The second row ends as -1, -0,
      // 0, 0, -0.
      EXPECT_EQ(std::signbit(values[p]), row.negativeSign[p - 1]) << p;
    }
  }
}

TEST(SummarizeSeriesTest, SecondRunGivesTheSameSummary) {
  SeriesValues values = Positions({12, 5, 9, 5, 20, 1, 14, 3.25, -8});
  const SeriesSummary first = SummarizeSeries(values, 9);
  // Copied before the second call, which gets sorted input and must leave it as it is.
  const SeriesValues sorted = values;
  const SeriesSummary second = SummarizeSeries(values, 9);
  EXPECT_EQ(first, second);
  EXPECT_EQ(values, sorted);
}

TEST(SummarizeSeriesTest, MaximumBeyondSinglePrecision) {
  const double largestSingle = std::numeric_limits<float>::max();
  struct Row {
    double largest;
    float maximum;
  };
  // 1e39 lies beyond the single range and becomes infinity. The middle row exceeds the largest
  // single by far less than half a step, so it rounds back to that largest value.
  const Row rows[] = {
      {1e39, std::numeric_limits<float>::infinity()},
      {largestSingle * 1.0000000001, std::numeric_limits<float>::max()},
      {1e300, std::numeric_limits<float>::infinity()},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.largest);
    SeriesValues values = Positions({1, row.largest});
    EXPECT_EQ(SummarizeSeries(values, 2).maximum, row.maximum);
    // Alone in its series, the negative value is also the maximum and so goes through the
    // conversion to single.
    SeriesValues negative = Positions({-row.largest});
    EXPECT_EQ(SummarizeSeries(negative, 1).maximum, -row.maximum);
  }
}

}  // namespace
}  // namespace hakohige
