#pragma once

// The measures of a series that the lesson adds to its five-number summary: the mean (a
// representative value from 中学), the variance and the standard deviation divided by the count
// (as 数学Ⅰ defines them), the fences of outliers at 1.5 times the interquartile range from
// the school rule's quartiles, and the frequency classes of a histogram.

#include <span>
#include <string>
#include <vector>

#include "stats/five_number_summary.h"

namespace hakohige {

struct Dispersion {
  double sum = 0;
  double mean = 0;
  double squares = 0;   // the sum of the squared deviations from the mean
  double variance = 0;  // their mean
  double standardDeviation = 0;

  friend bool operator==(const Dispersion&, const Dispersion&) = default;
};

// Of at least one value.
Dispersion DispersionOf(std::span<const double> values);

// The fences Q1 − 1.5 × IQR and Q3 + 1.5 × IQR: a value below the lower or above the upper one
// is an outlier.
struct Fences {
  double lower = 0;
  double upper = 0;

  friend bool operator==(const Fences&, const Fences&) = default;
};
Fences FencesOf(const SeriesSummary& summary);

// Where a whisker ends once the outliers stand apart: the least and the greatest value inside
// the fences (fences included), and the outliers in order.
struct FencedSeries {
  double lowest = 0;
  double highest = 0;
  std::vector<double> outliers;

  friend bool operator==(const FencedSeries&, const FencedSeries&) = default;
};
// Of a sorted series of at least one value.
FencedSeries FencedSeriesOf(std::span<const double> sorted, const Fences& fences);

// Classes of one width from start, each from its lower boundary (included) to the next (left
// out): 以上・未満. There are as many as reach the maximum, and the last holds the maximum
// also where it lies on its upper boundary, so that no class stands beyond the data.
struct FrequencyClasses {
  double start = 0;
  double width = 1;
  int count = 1;

  double LowerBoundary(int i) const { return start + i * width; }
  // The class of a value from start up to the maximum.
  int ClassOf(double value) const;

  friend bool operator==(const FrequencyClasses&, const FrequencyClasses&) = default;
};
// The classes from start (at most the minimum) that reach maximum; width above 0.
FrequencyClasses ClassesReaching(double start, double width, double maximum);

// How many values of a series fall in each class.
std::vector<int> Frequencies(const FrequencyClasses& classes, std::span<const double> values);

// A share of a whole as a histogram's table writes it, to two decimals ("0.25", "1.00"), half
// a hundredth rounded up, in the same digits whatever the C locale.
std::string HundredthsText(int part, int whole);

}  // namespace hakohige
