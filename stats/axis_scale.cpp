#include "stats/axis_scale.h"

#include <cmath>

namespace hakohige {

void FillStepTable(StepTable& table) { table = {0, 1, 2, 3, 4, 5, 10, 20, 30, 40, 50, 100}; }

namespace {

// The lower bound is rounded down to a multiple chosen by the magnitude of the minimum;
// each threshold belongs to the range on its far side from zero.
double RoundingMultiple(double minimum) {
  const double magnitude = std::fabs(minimum);
  if (magnitude >= 1000) return 100;
  if (magnitude >= 100) return 10;
  if (magnitude >= 50) return 5;
  if (magnitude >= 10) return 2;
  return 1;
}

}  // namespace

AxisScaleResult ComputeAxisScale(const StepTable& steps, const SeriesSummary& series0,
                                 const SeriesSummary& series1) {
  double overallMinimum;
  float overallMaximum;
  if (series0.hasData && series1.hasData) {
    overallMinimum = series0.minimum < series1.minimum ? series0.minimum : series1.minimum;
    overallMaximum = series0.maximum >= series1.maximum ? series0.maximum : series1.maximum;
  } else if (series0.hasData || series1.hasData) {
    const SeriesSummary& only = series0.hasData ? series0 : series1;
    overallMinimum = only.minimum;
    overallMaximum = only.maximum;
  } else {
    return {std::nullopt, MissingScale::NoData};
  }

  const double multiple = RoundingMultiple(overallMinimum);
  AxisScale scale;
  scale.lowerBound = multiple * std::floor(overallMinimum / multiple);
  // The maximum widens to double exactly; it is not rounded back to a decimal.
  const double span = static_cast<double>(overallMaximum) - scale.lowerBound;
  if (!std::isfinite(scale.lowerBound) || !std::isfinite(span)) {
    return {std::nullopt, MissingScale::SpanTooWide};
  }

  for (int p = 1; p <= 11; ++p) {
    const double intervals = std::floor(span / steps[p] + 0.9);
    if (intervals <= 10) {
      scale.step = steps[p];
      scale.intervalCount = static_cast<int>(intervals);
      // A positive axis gets its spare interval at the low end.
      if (scale.lowerBound > 0) scale.lowerBound -= scale.step;
      return {scale};
    }
  }
  return {std::nullopt, MissingScale::SpanTooWide};
}

}  // namespace hakohige
