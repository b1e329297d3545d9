#pragma once

// The shared number line of the two plots: the table of candidate tick steps, and the scale
// (lower bound, step, interval count) chosen for two summaries, or why there is none.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "stats/five_number_summary.h"

namespace hakohige {

// The candidate tick steps of the number line at positions 1 to 11; position 0 is unused.
using StepTable = std::array<std::int16_t, 12>;

void FillStepTable(StepTable& table);

// The shared number line: ticks at lowerBound + i * step for i = 0 to intervalCount + 1.
struct AxisScale {
  double lowerBound = 0;  // a whole number
  double step = 0;        // one of the table's steps, or of its pattern beyond the table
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

// Whether the tick values of a scale can be written between their ticks without touching.
using TickValuesCheck = std::function<bool(const AxisScale&)>;

// The number line for the two series, worked out from the series that have data: the first
// step of the table that needs at most 10 intervals. Where even the table's largest step
// needs more (a span of 1010 or more), the steps go on in the table's pattern times ten
// (200, 300, 400, 500, 1000, 2000, ...), and the first that needs at most 10 intervals and
// whose tick values fit is taken. No scale when neither series has data, or when the span is
// not finite or no step of the pattern can be labelled. Without fit, every step's tick
// values count as fitting.
AxisScaleResult ComputeAxisScale(const StepTable& steps, const SeriesSummary& series0,
                                 const SeriesSummary& series1,
                                 const TickValuesCheck& fit = nullptr);

}  // namespace hakohige
