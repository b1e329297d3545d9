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

// The scale of one step, if at most 10 intervals of it cover the span. A positive axis gets
// its spare interval at the low end.
std::optional<AxisScale> ScaleOfStep(double lowerBound, double span, double step) {
  const double intervals = std::floor(span / step + 0.9);
  if (intervals > 10) return std::nullopt;
  // Every tick value a number: beyond the largest double there is none to write.
  if (!std::isfinite(lowerBound - step) || !std::isfinite(lowerBound + (intervals + 1) * step)) {
    return std::nullopt;
  }
  AxisScale scale{lowerBound, step, static_cast<int>(intervals)};
  if (scale.lowerBound > 0) scale.lowerBound -= scale.step;
  return scale;
}

}  // namespace

AxisScaleResult ComputeAxisScale(const StepTable& steps, const SeriesSummary& series0,
                                 const SeriesSummary& series1, const TickValuesCheck& fit) {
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
  const double lowerBound = multiple * std::floor(overallMinimum / multiple);
  // The maximum widens to double exactly; it is not rounded back to a decimal.
  const double span = static_cast<double>(overallMaximum) - lowerBound;
  if (!std::isfinite(lowerBound) || !std::isfinite(span)) {
    return {std::nullopt, MissingScale::SpanTooWide};
  }

  // A step that would need more than 10 intervals is passed over, and so is one whose tick
  // values would touch (four-digit values 10 apart on ten intervals, in any face), so that
  // the span is drawn on fewer, wider intervals. The designed step, the table's first of at
  // most 10 intervals, starts from the rounded minimum; any other step starts from the largest
  // multiple of itself at or below it, so that every tick is a multiple of the step drawn and
  // 0 is a tick wherever the data span it (not -199, 1, 201, ... on a step of 200).
  bool designedSeen = false;
  const auto scaleOf = [&](double step, bool inTable) -> std::optional<AxisScale> {
    if (inTable && !designedSeen) {
      if (auto designed = ScaleOfStep(lowerBound, span, step)) {
        designedSeen = true;
        return designed;
      }
    }
    const double aligned = step * std::floor(lowerBound / step);
    return ScaleOfStep(aligned, static_cast<double>(overallMaximum) - aligned, step);
  };
  const auto fits = [&](const std::optional<AxisScale>& scale) {
    return scale && (!fit || fit(*scale));
  };
  for (int p = 1; p <= 11; ++p) {
    if (const auto scale = scaleOf(steps[p], true); fits(scale)) return {scale};
  }
  // Past the table, its last five steps (20, 30, 40, 50, 100) times ten, a hundred, ...
  for (double power = 10; std::isfinite(power * steps[11]); power *= 10) {
    for (int p = 7; p <= 11; ++p) {
      if (const auto scale = scaleOf(power * steps[p], false); fits(scale)) return {scale};
    }
  }
  return {std::nullopt, MissingScale::SpanTooWide};
}

}  // namespace hakohige
