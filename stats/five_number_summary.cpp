#include "stats/five_number_summary.h"

#include <cmath>
#include <limits>
#include <utility>

namespace hakohige {

namespace {

// Rounds to the nearest single-precision number as IEEE arithmetic does, with no undefined
// conversion: beyond the largest float plus half a unit in its last place the value rounds
// to infinity.
float NearestSingle(double value) {
  constexpr double largest = std::numeric_limits<float>::max();
  if (std::fabs(value) <= largest) return static_cast<float>(value);
  const double halfUnit = std::ldexp(1.0, 127 - 24);
  const float magnitude = std::fabs(value) < largest + halfUnit
                              ? std::numeric_limits<float>::max()
                              : std::numeric_limits<float>::infinity();
  return value < 0 ? -magnitude : magnitude;
}

double MeanOf(const SeriesValues& v, int lower, int higher) { return (v[lower] + v[higher]) / 2; }

}  // namespace

SeriesSummary SummarizeSeries(SeriesValues& v, int count) {
  SeriesSummary summary;
  const int n = count;
  if (n < 1 || n > kMaxSeriesCount) return summary;

  for (int i = 1; i <= n - 1; ++i) {
    for (int j = i + 1; j <= n; ++j) {
      if (v[i] > v[j]) std::swap(v[i], v[j]);
    }
  }

  summary.hasData = true;
  summary.minimum = v[1];
  summary.maximum = NearestSingle(v[n]);
  if (n == 1) {
    // One value is its own median and its own quartiles; the half formulas would reach
    // positions outside the series.
    summary.firstQuartile = summary.median = summary.thirdQuartile = v[1];
    summary.halfCount = 0;
    return summary;
  }

  if (n % 2 == 0) {
    summary.median = MeanOf(v, n / 2, n / 2 + 1);
    summary.halfCount = n / 2;
  } else {
    summary.median = v[(n + 1) / 2];
    summary.halfCount = (n - 1) / 2;
  }

  const int h = summary.halfCount;
  if (h % 2 == 0) {
    summary.firstQuartile = MeanOf(v, h / 2, h / 2 + 1);
    summary.thirdQuartile = MeanOf(v, n - h / 2, n - h / 2 + 1);
  } else {
    summary.firstQuartile = v[(h + 1) / 2];
    summary.thirdQuartile = v[n - (h + 1) / 2 + 1];
  }
  return summary;
}

}  // namespace hakohige
