#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "stats/five_number_summary.h"

namespace hakohige {

// The candidate tick steps of the number line at positions 1 to 11; position 0 is unused.
using StepTable = std::array<std::int16_t, 12>;

void FillStepTable(StepTable& table);

// The shared number line: ticks at lowerBound + i * step for i = 0 to intervalCount + 1.
struct AxisScale {
  double lowerBound = 0;  // a whole number
  std::int16_t step = 0;  // one of the table's steps
  int intervalCount = 0;  // 0 to 10

  friend bool operator==(const AxisScale&, const AxisScale&) = default;
};

// Why two summaries have no number line: neither series has values, or the values span more
// than the line can hold (1010 or more, or beyond single precision).
enum class MissingScale { NoData, SpanTooWide };

// The number line, or, when there is none, why.
struct AxisScaleResult {
  std::optional<AxisScale> scale;
  MissingScale missing = MissingScale::NoData;  // meaningful only without a scale
};

// The number line for the two series, worked out from the series that have data. No scale
// when neither has data, when the span is not finite, or when even the largest step needs
// more than 10 intervals (a span of 1010 or more).
AxisScaleResult ComputeAxisScale(const StepTable& steps, const SeriesSummary& series0,
                                 const SeriesSummary& series1);

}  // namespace hakohige
