/*
 * Checks the positions that QuartilePlacesOf gives for a count, first against a fixed table, then
 * against the numbers SummarizeSeries computes. Positions count from 1, and a pair names the two
 * values whose mean is taken, so a single middle value appears as the same position twice. With an
 * odd count the middle value belongs to neither half.
 */
#include "stats/quartile_places.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "stats/five_number_summary.h"

namespace hakohige {
namespace {

// The positions of the school rule by count, as the rule's own table lists them.
TEST(QuartilePlacesTest, ThePositionsOfEachCount) {
  struct Row {
    int count;
    ValuePlaces median;
    int lowerHalfEnd;
    int upperHalfStart;
    ValuePlaces firstQuartile;
    ValuePlaces thirdQuartile;
  };
  // With 11 values the median is the 6th, the halves are 1 to 5 and 7 to 11, and their middles are
  // 3 and 9. A single value leaves both halves empty (end 0, start 2), yet both quartiles point at
  // value 1.
  const Row rows[] = {
      {1, {1, 1}, 0, 2, {1, 1}, {1, 1}},  {2, {1, 2}, 1, 2, {1, 1}, {2, 2}},
      {3, {2, 2}, 1, 3, {1, 1}, {3, 3}},  {4, {2, 3}, 2, 3, {1, 2}, {3, 4}},
      {5, {3, 3}, 2, 4, {1, 2}, {4, 5}},  {6, {3, 4}, 3, 4, {2, 2}, {5, 5}},
      {7, {4, 4}, 3, 5, {2, 2}, {6, 6}},  {8, {4, 5}, 4, 5, {2, 3}, {6, 7}},
      {9, {5, 5}, 4, 6, {2, 3}, {7, 8}},  {10, {5, 6}, 5, 6, {3, 3}, {8, 8}},
      {11, {6, 6}, 5, 7, {3, 3}, {9, 9}}, {50, {25, 26}, 25, 26, {13, 13}, {38, 38}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.count);
    const QuartilePlaces places = QuartilePlacesOf(row.count);
    EXPECT_EQ(places.median, row.median);
    EXPECT_EQ(places.lowerHalfEnd, row.lowerHalfEnd);
    EXPECT_EQ(places.upperHalfStart, row.upperHalfStart);
    EXPECT_EQ(places.firstQuartile, row.firstQuartile);
    EXPECT_EQ(places.thirdQuartile, row.thirdQuartile);
  }
}

double At(const SeriesValues& sorted, const ValuePlaces& places) {
  return (sorted[places.first] + sorted[places.second]) / 2;
}

// For every count, random data (repeated values among them) give the numbers SummarizeSeries
// gives from the same positions.
TEST(QuartilePlacesTest, TheyGiveTheNumbersOfTheSummaryForRandomData) {
  std::mt19937 random(20240607);
  std::uniform_int_distribution<int> value(-40, 120);
  for (int round = 0; round < 20; ++round) {
    for (int count = 1; count <= kMaxSeriesCount; ++count) {
      SCOPED_TRACE("count " + std::to_string(count) + ", round " + std::to_string(round));
      SeriesValues values{};
      // Quarters are exact in binary, so the sums and halves carry no rounding and EXPECT_EQ can
      // compare doubles.
      for (int p = 1; p <= count; ++p) values[p] = value(random) / 4.0;
      // Nothing here sorts values, so the checks below rely on SummarizeSeries leaving them in
      // ascending order.
      const SeriesSummary summary = SummarizeSeries(values, count);
      const QuartilePlaces places = QuartilePlacesOf(count);
      EXPECT_EQ(At(values, places.median), summary.median);
      EXPECT_EQ(At(values, places.firstQuartile), summary.firstQuartile);
      EXPECT_EQ(At(values, places.thirdQuartile), summary.thirdQuartile);
      EXPECT_EQ(places.lowerHalfEnd, summary.halfCount);
      EXPECT_EQ(count - places.upperHalfStart + 1, summary.halfCount);
    }
  }
}

}  // namespace
}  // namespace hakohige
