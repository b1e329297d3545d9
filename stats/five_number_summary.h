#pragma once

// The five-number summary of a series by the school rule, and the table of positions a series
// stands in.

#include <array>

namespace hakohige {

// A series stands at positions 1 to count (at most 50) of a table of 53 positions; position 0
// is never filled, and positions up to 52 may hold what an earlier, longer series left.
inline constexpr int kSeriesPositions = 53;
inline constexpr int kMaxSeriesCount = 50;
using SeriesValues = std::array<double, kSeriesPositions>;

// The five-number summary of one series by the school rule: the sorted series is split into
// a lower and an upper half (the middle value of an odd count belongs to neither) and the
// quartiles are the medians of the halves.
struct SeriesSummary {
  bool hasData = false;  // false for a series of no values: then no number is meaningful
  double minimum = 0;
  double firstQuartile = 0;
  double median = 0;
  double thirdQuartile = 0;
  float maximum = 0;  // the largest value rounded to single precision; +-infinity beyond it
  int halfCount = 0;

  friend bool operator==(const SeriesSummary&, const SeriesSummary&) = default;
};

// Sorts positions 1 to count of values in place (exchange sort: every pair compared once,
// exchanged only when strictly out of order, so equal values keep their order) and returns
// their summary. No other position is read or written.
SeriesSummary SummarizeSeries(SeriesValues& values, int count);

}  // namespace hakohige
