#include "stats/axis_scale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace hakohige {
namespace {

SeriesSummary Series(double minimum, double maximum) {
  SeriesSummary summary;
  summary.hasData = true;
  summary.minimum = minimum;
  summary.maximum = static_cast<float>(maximum);
  return summary;
}

StepTable Steps() {
  StepTable steps{};
  FillStepTable(steps);
  return steps;
}

TEST(AxisScaleTest, StepTableHoldsTheElevenSteps) {
  const StepTable expected = {0, 1, 2, 3, 4, 5, 10, 20, 30, 40, 50, 100};
  EXPECT_EQ(Steps(), expected);
}

TEST(AxisScaleTest, WorkedExamples) {
  struct Row {
    double minimum0, minimum1, maximum0, maximum1;
    double lowerBound;
    int step, intervalCount;
  };
  const Row rows[] = {
      {35, 41, 92, 88, 24, 10, 6},
      {0, 2, 10, 7, 0, 1, 10},
      {-3.5, -1, 4.2, 3, -4, 1, 9},
      {155.5, 160, 178.2, 183.4, 146, 4, 9},
      {120, 150, 980, 700, 20, 100, 9},
      {-1234, -800, -500, -900, -1300, 100, 8},
      {3, 4, 100, 90, -7, 10, 10},
      {5, 5, 5, 5, 4, 1, 0},
      {0, 5, 1009, 800, 0, 100, 10},
      // The 0.9 counts a remainder of a tenth of a step as a whole interval.
      {0, 0, 10.5, 1, 0, 2, 6},
      // The single-precision maximum of 30.3 is 30.2999992370605: step 3 still fits.
      {0, 0, 30.3, 1, 0, 3, 10},
  };
  const StepTable steps = Steps();
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.minimum0 << " " << row.maximum0);
    const auto scale = ComputeAxisScale(steps, Series(row.minimum0, row.maximum0),
                                        Series(row.minimum1, row.maximum1))
                           .scale;
    ASSERT_TRUE(scale.has_value());
    EXPECT_EQ(scale->lowerBound, row.lowerBound);
    EXPECT_EQ(scale->step, row.step);
    EXPECT_EQ(scale->intervalCount, row.intervalCount);
  }
}

// The rounding of the minimum at each threshold, read before the shift: a positive bound is
// then lowered by one step.
TEST(AxisScaleTest, ThresholdsBelongToTheRangeOnTheirFarSideFromZero) {
  struct Row {
    double minimum, rounded;
  };
  const Row rows[] = {
      {-1000, -1000}, {-1000.5, -1100}, {-100, -100}, {-99.5, -100}, {-50, -50},
      {-49, -50},     {-10, -10},       {-9.5, -10},  {-0.5, -1},    {0, 0},
      {0.5, 0},       {9.9, 9},         {10, 10},     {49.9, 48},    {50, 50},
      {99.9, 95},     {100, 100},       {999.9, 990}, {1000, 1000},  {1234, 1200},
  };
  const StepTable steps = Steps();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.minimum);
    const SeriesSummary series = Series(row.minimum, row.minimum + 0.25);
    const auto scale = ComputeAxisScale(steps, series, series).scale;
    ASSERT_TRUE(scale.has_value());
    EXPECT_EQ(scale->lowerBound, row.rounded > 0 ? row.rounded - scale->step : row.rounded);
  }
}

// From a span of 1010 on, no step of the table fits, and the steps go on in its pattern
// times ten; a step whose tick values would touch is passed over for the next, in the table
// as past it; a step other than the designed one starts on one of its multiples.
TEST(AxisScaleTest, PastTheTableTheStepsGoOnInItsPattern) {
  struct Row {
    double minimum, maximum;
    bool upToFiveIntervalsFit;  // the tick values of more than five intervals touch
    AxisScale expected;
  };
  const Row rows[] = {
      {0, 1009, false, {0, 100, 10}},      // the table's last step
      {0, 1009, true, {0, 200, 5}},        // the table's steps touch: its pattern times ten
      {1450, 1720, false, {1360, 40, 8}},  // four-digit values: 40 apart where they fit
      {1450, 1720, true, {1300, 100, 4}},
      {0, 1010, false, {0, 200, 5}},
      {-600, 500, false, {-600, 200, 6}},
      {0, 4999, false, {0, 500, 10}},
      {0, 4999, true, {0, 1000, 5}},
      {1234, 50000, false, {0, 5000, 10}},
      {0, 250000, false, {0, 30000, 9}},
      {0, 1e12, false, {0, 1e11, 10}},
      {0, 1e12, true, {0, 2e11, 5}},
      // A step other than the designed one starts on a multiple of itself, so that 0 is a
      // tick wherever the data span it: not -199, 1, 201, ... nor -9900, 100, 10100, ...
      {1, 2000, false, {0, 200, 10}},
      {100, 100000, false, {0, 10000, 10}},
      {-1000.5, 5, false, {-1200, 200, 6}},
      // ... also where the designed step is passed over: 0, 20, ..., 100, not 14, 34, ..., 94.
      {35, 92, true, {0, 20, 4}},
  };
  const StepTable steps = Steps();
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.minimum << " to " << row.maximum);
    const TickValuesCheck fit = [&](const AxisScale& scale) {
      return !row.upToFiveIntervalsFit || scale.intervalCount <= 5;
    };
    const auto scale = ComputeAxisScale(steps, Series(row.minimum, row.maximum),
                                        Series(row.minimum, row.maximum), fit)
                           .scale;
    ASSERT_TRUE(scale.has_value());
    EXPECT_EQ(*scale, row.expected);
  }
  // Tick values that never fit leave no scale.
  const TickValuesCheck never = [](const AxisScale&) { return false; };
  const AxisScaleResult none = ComputeAxisScale(steps, Series(0, 2000), Series(0, 5), never);
  EXPECT_FALSE(none.scale.has_value());
  EXPECT_EQ(none.missing, MissingScale::SpanTooWide);
}

// Each pair that has no scale says why, for the message shown instead of a drawing.
TEST(AxisScaleTest, SaysWhyThereIsNoScale) {
  struct Row {
    const char* what;
    SeriesSummary series0, series1;
    MissingScale expected;
  };
  const Row rows[] = {
      {"both without values", SeriesSummary{}, SeriesSummary{}, MissingScale::NoData},
      {"a maximum beyond single precision", Series(0, std::numeric_limits<double>::infinity()),
       Series(0, 5), MissingScale::SpanTooWide},
  };
  const StepTable steps = Steps();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const AxisScaleResult result = ComputeAxisScale(steps, row.series0, row.series1);
    ASSERT_FALSE(result.scale.has_value());
    EXPECT_EQ(result.missing, row.expected);
  }
}

TEST(AxisScaleTest, WorksFromTheSeriesThatHaveData) {
  const StepTable steps = Steps();
  const SeriesSummary none;
  const auto first = ComputeAxisScale(steps, Series(35, 92), none).scale;
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(*first, (AxisScale{24, 10, 6}));
  const auto second = ComputeAxisScale(steps, none, Series(35, 92)).scale;
  EXPECT_EQ(second, first);
  EXPECT_FALSE(ComputeAxisScale(steps, none, none).scale.has_value());
}

TEST(AxisScaleTest, NonFiniteSpanHasNoScale) {
  const StepTable steps = Steps();
  SeriesSummary infinite = Series(0, 1);
  infinite.maximum = std::numeric_limits<float>::infinity();
  EXPECT_FALSE(ComputeAxisScale(steps, infinite, Series(0, 1)).scale.has_value());
  // The widest finite span is drawn on a step of its own size, every tick value a number.
  const auto widest = ComputeAxisScale(steps, Series(-1e308, 1), Series(0, 1)).scale;
  ASSERT_TRUE(widest.has_value());
  EXPECT_TRUE(std::isfinite(widest->lowerBound + (widest->intervalCount + 1) * widest->step));
}

}  // namespace
}  // namespace hakohige
