#pragma once

// Step ③'s drawing: the shared number line and both box-and-whisker plots on Picture3.

#include <array>
#include <string>
#include <vector>

#include "form/surface.h"
#include "stats/axis_scale.h"
#include "stats/five_number_summary.h"
#include "workbook/series_table.h"

namespace hakohige {

// The number line on Picture3, in twips: the first tick mark stands at kPlotLeft and the last,
// intervalCount + 1 steps on, kPlotWidth to its right.
inline constexpr double kPlotLeft = 2000;
inline constexpr double kPlotWidth = 12000;

// The x of a value on the number line, worked out in double precision.
float AxisX(double value, const AxisScale& scale);

// A tick of the number line as step ③ places it on Picture3: its x, its value, and the text of
// the value with the top left ③ writes it at (left of the tick by its characters), in twips.
struct AxisTick {
  double x = 0;
  double value = 0;
  std::string text;
  double textLeft = 0;
  double textTop = 0;
};
// The scale's intervalCount + 2 ticks, from the first.
std::vector<AxisTick> AxisTicks(const AxisScale& scale);

// Whether the tick values of a scale, each written from 180 twips a character left of its
// tick at Picture3's present font size, stand at least half an em apart, measured by the
// surface's own font (the face's, where it measures), so that each value reads as one number.
bool TickValuesFit(const AxisScale& scale, const Surface& picture3);

// Whether the last tick value of a scale ends half an em of the unit before the unit's text
// where the unit is designed to start, measured as TickValuesFit measures.
bool UnitClearOfTickValues(const AxisScale& scale, const Surface& picture3);

// Step ③ after the scale: shows and clears Picture3, shows and labels the scale's tick marks
// (hiding every other one), writes the unit and both series names, and moves each series'
// whisker, end marks, box and median mark into place. The unit stands right of the number
// line's end, beside the tick values or, where the last one would reach it, above the line. A
// series with no values gets its name and has those five objects hidden until a drawing where it
// has values again. The scale is one that ComputeAxisScale gave: its intervalCount + 2 tick marks
// must be among Line4(0) to Line4(20).
void DrawBoxPlot(Surface& picture3, const AxisScale& scale, const SeriesTable& table,
                 const SeriesSummaries& summaries);

}  // namespace hakohige
