/*
 * Computes the spread, outlier fences and histogram counts of a series, keeping no state between
 * calls. FencesOf's result feeds FencedSeriesOf, which relies on sorted input. ClassesReaching's
 * result feeds Frequencies, which counts through ClassOf.
 */
#include "stats/measures.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace hakohige {

Dispersion DispersionOf(std::span<const double> values) {
  Dispersion dispersion;
  // Leaves every measure at 0 rather than dividing by a count of 0.
  if (values.empty()) return dispersion;
  const auto n = static_cast<double>(values.size());
  for (const double value : values) dispersion.sum += value;
  dispersion.mean = dispersion.sum / n;
  // From the deviations, not from the mean of the squares, which loses the digits of data
  // far from 0.
  for (const double value : values) {
    dispersion.squares += (value - dispersion.mean) * (value - dispersion.mean);
  }
  dispersion.variance = dispersion.squares / n;
  dispersion.standardDeviation = std::sqrt(dispersion.variance);
  return dispersion;
}

Fences FencesOf(const SeriesSummary& summary) {
  // Quartiles 64 and 83 give a range of 19 and fences at 35.5 and 111.5.
  const double range = summary.thirdQuartile - summary.firstQuartile;
  return {summary.firstQuartile - 1.5 * range, summary.thirdQuartile + 1.5 * range};
}

FencedSeries FencedSeriesOf(std::span<const double> sorted, const Fences& fences) {
  FencedSeries fenced;
  bool inside = false;
  for (const double value : sorted) {
    if (value < fences.lower || value > fences.upper) {
      fenced.outliers.push_back(value);
      continue;
    }
    // In ascending order the first value inside is the least, and the last one assigned is the
    // greatest.
    if (!inside) fenced.lowest = value;
    fenced.highest = value;
    inside = true;
  }
  // The fences hold the quartiles, and so at least one value of any series.
  return fenced;
}

int FrequencyClasses::ClassOf(double value) const {
  const double at = std::floor((value - start) / width);
  // With start 0, width 10 and 10 classes, 100 gives 10 and is clamped to class 9.
  return std::clamp(static_cast<int>(std::max(at, 0.0)), 0, count - 1);
}

FrequencyClasses ClassesReaching(double start, double width, double maximum) {
  const double reach = std::ceil((maximum - start) / width);
  // A maximum equal to start gives a reach of 0, yet one class must hold it.
  return {start, width, std::max(1, static_cast<int>(reach))};
}

std::vector<int> Frequencies(const FrequencyClasses& classes, std::span<const double> values) {
  std::vector<int> counts(static_cast<size_t>(classes.count), 0);
  for (const double value : values) ++counts[static_cast<size_t>(classes.ClassOf(value))];
  return counts;
}

std::string HundredthsText(int part, int whole) {
  // Rounds in integers: 1 of 8 is 208 / 16 = 13, so "0.13".
  const int hundredths = whole > 0 ? (200 * part + whole) / (2 * whole) : 0;
  const std::string fraction = std::to_string(hundredths % 100);
  return std::to_string(hundredths / 100) + "." + (fraction.size() < 2 ? "0" : "") + fraction;
}

}  // namespace hakohige
