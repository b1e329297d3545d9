#include "form/box_plot.h"

#include <limits>
#include <string>

#include "form/drawing_steps.h"
#include "form/kept_picture.h"
#include "form/layout.h"
#include "form/units.h"
#include "stats/number_form.h"

namespace hakohige {

namespace {

// A tick value starts this many twips left of its tick for each character of its plain text.
constexpr double kTwipsPerLabelCharacter = 180;
// The top of the tick values and of the unit text.
constexpr float kLabelTop = 4500;
// The unit text starts this far left of the surface's inner right edge.
constexpr float kUnitFromRight = 1000;
constexpr float kUnitFontPoints = 16;
// Set after the unit and kept from then on: the names, and the next drawing's tick values.
constexpr float kTextFontPoints = 20;

struct Point {
  float x;
  float y;
};
// Per series: the top left of its name.
constexpr std::array<Point, kSeriesCount> kNameTopLeft = {{{100, 1070}, {100, 2390}}};
// A name too wide for the room left of the number line is made smaller so as to end this far
// left of it, and the unit this far left of the surface's edge: two pixels.
constexpr float kRoomBeforeLine = 30;

// Lines of a fitted text keep this far from another text's room, a box or the surface's edge
// above and below them: four pixels, as an ideograph may reach a pixel past its em box in
// some faces.
constexpr double kRoomAboveAndBelow = 60;
// The top of the unit's room: below the lower plot's box (2280 to 3015).
constexpr double kUnitRoomTop = 3015 + kRoomAboveAndBelow;

// The distance between two neighbouring tick marks.
double TickSpacing(const AxisScale& scale) { return kPlotWidth / (scale.intervalCount + 1); }

// The objects that draw one series' plot, Line5(k), Line6(k), Line8(k), Shape1(k), Line7(k).
std::array<ObjectId, 5> PlotObjects(int k) {
  using enum ObjectArray;
  return {{{Line5, k}, {Line6, k}, {Line8, k}, {Shape1, k}, {Line7, k}}};
}

// The plain text of a tick value, without the number form's blank before a value of 0 or
// more: the characters that place it left of its tick.
std::string PlainTickText(double value) { return GeneralNumber(value, kDoubleDigits); }
double TickValue(const AxisScale& scale, int i) {
  return i * static_cast<double>(scale.step) + scale.lowerBound;
}
double TickX(const AxisScale& scale, int i) { return i * TickSpacing(scale) + kPlotLeft; }

void PlaceTicks(Surface& picture3, const AxisScale& scale) {
  for (int i = 0; i < layout::kTickMarkCount; ++i) {
    picture3.SetObjectVisible({ObjectArray::Line4, i}, false);
  }
  const std::vector<AxisTick> ticks = AxisTicks(scale);
  for (size_t i = 0; i < ticks.size(); ++i) {
    const ObjectId tick{ObjectArray::Line4, static_cast<int>(i)};
    MoveVerticalLine(picture3, tick, static_cast<float>(ticks[i].x));
    picture3.SetObjectVisible(tick, true);
    DrawTextAt(picture3, ticks[i].textLeft, ticks[i].textTop, ticks[i].text);
  }
}

void PlaceSeries(Surface& picture3, const AxisScale& scale, const SeriesSummary& summary, int k) {
  const std::array<ObjectId, 5> objects = PlotObjects(k);
  // A series of no values has nothing to place; its objects would show the last drawing's.
  if (!summary.hasData) {
    for (const ObjectId& id : objects) picture3.SetObjectVisible(id, false);
    return;
  }
  const auto [whisker, minimumMark, maximumMark, box, medianMark] = objects;

  LineEnds ends = picture3.Line(whisker);
  ends.x1 = AxisX(summary.minimum, scale);
  ends.x2 = AxisX(summary.maximum, scale);  // the stored single-precision maximum
  picture3.MoveLine(whisker, ends);
  MoveVerticalLine(picture3, minimumMark, ends.x1);
  MoveVerticalLine(picture3, maximumMark, ends.x2);

  RectangleBox rectangle = picture3.Rectangle(box);
  rectangle.left = AxisX(summary.firstQuartile, scale);
  rectangle.width = static_cast<float>(
      TickSpacing(scale) * ((summary.thirdQuartile - summary.firstQuartile) / scale.step));
  picture3.MoveRectangle(box, rectangle);

  MoveVerticalLine(picture3, medianMark, AxisX(summary.median, scale));

  for (const ObjectId& id : objects) picture3.SetObjectVisible(id, true);
}

}  // namespace

namespace {

// Where tick value i's ink starts and its text ends, at the size the values are drawn at.
struct TickValueExtent {
  double inkStart;
  double end;
};
TickValueExtent TickValueAt(const AxisScale& scale, int i, const Surface& picture3, float points) {
  const double value = TickValue(scale, i);
  const std::string drawn = DisplayNumber(value);
  const double start =
      TickX(scale, i) - kTwipsPerLabelCharacter * static_cast<double>(PlainTickText(value).size());
  // The number form's blank is no ink: a value may come that close to the one before.
  const double blank = drawn.front() == ' ' ? picture3.TextWidth(" ", points) : 0;
  return {start + blank, start + picture3.TextWidth(drawn, points)};
}

// Neighbouring texts of the number line stand half an em apart, a half-width blank, to read
// as separate in any face.
double LeastGap(float points) { return points * 20 / 2; }

}  // namespace

bool TickValuesFit(const AxisScale& scale, const Surface& picture3) {
  // The values are drawn at the size the surface has when ③ starts.
  const float points = picture3.FontSize();
  double previousEnd = -std::numeric_limits<double>::infinity();
  for (int i = 0; i <= scale.intervalCount + 1; ++i) {
    const TickValueExtent extent = TickValueAt(scale, i, picture3, points);
    if (extent.inkStart < previousEnd + LeastGap(points)) return false;
    previousEnd = extent.end;
  }
  return true;
}

bool UnitClearOfTickValues(const AxisScale& scale, const Surface& picture3) {
  // Half an em of the unit's own size: a number followed by its unit reads as one quantity,
  // so the unit may stand closer to it than two values to each other.
  const double unitInk =
      picture3.InnerWidth() - kUnitFromRight + picture3.TextWidth(" ", kUnitFontPoints);
  return TickValueAt(scale, scale.intervalCount + 1, picture3, picture3.FontSize()).end +
             LeastGap(kUnitFontPoints) <=
         unitInk;
}

std::vector<AxisTick> AxisTicks(const AxisScale& scale) {
  std::vector<AxisTick> ticks;
  for (int i = 0; i <= scale.intervalCount + 1; ++i) {
    // The label's start allows for the characters of the value itself, not for the number
    // form's blank before a value of 0 or more.
    const double value = TickValue(scale, i);
    const double x = static_cast<float>(TickX(scale, i));
    const double length = static_cast<double>(PlainTickText(value).size());
    ticks.push_back(
        {x, value, DisplayNumber(value), x - kTwipsPerLabelCharacter * length, kLabelTop});
  }
  return ticks;
}

float AxisX(double value, const AxisScale& scale) {
  return static_cast<float>(kPlotLeft + TickSpacing(scale) * ((value - scale.lowerBound) /
                                                              static_cast<double>(scale.step)));
}

void DrawBoxPlot(Surface& picture3, const AxisScale& scale, const SeriesTable& table,
                 const SeriesSummaries& summaries) {
  picture3.Show();
  picture3.Clear();

  const bool unitBesideValues = UnitClearOfTickValues(scale, picture3);
  PlaceTicks(picture3, scale);

  // The unit ends before the surface's edge, where it would be cut. It starts right of the
  // number line's end, so the strip above it up to the lower plot's box is free for its lines.
  // Where the last tick value would run into it (ten-digit values), it stands in that strip,
  // its last line ending above the number line, as no wider step would shorten that value:
  // the last tick stands at the line's end whatever the step, and its value is at least the
  // data's maximum.
  picture3.SetFontSize(kUnitFontPoints);
  const double lineY = picture3.Line({ObjectArray::Line3, 0}).y1;
  const double unitRoomBottom =
      unitBesideValues ? picture3.InnerHeight() - kRoomAboveAndBelow : lineY - kRoomAboveAndBelow;
  const double unitTop = unitBesideValues
                             ? kLabelTop
                             : unitRoomBottom - PointsToPixels(kUnitFontPoints) * kTwipsPerPixel;
  DrawTextWithin(picture3, picture3.InnerWidth() - kUnitFromRight, unitTop,
                 " (" + CellText(table.unit) + ")",
                 {picture3.InnerWidth() - kRoomBeforeLine, kUnitRoomTop, unitRoomBottom});
  picture3.SetFontSize(kTextFontPoints);

  const float lineLeft = picture3.Line({ObjectArray::Line3, 0}).x1;
  for (int k = 0; k < kSeriesCount; ++k) {
    // Each name may take the strip left of the number line up to halfway between the two
    // names' middles, the upper one from the top, the lower one down to the number line.
    const double between = (kNameTopLeft[0].y + kNameTopLeft[1].y) / 2.0 +
                           PointsToPixels(kTextFontPoints) * kTwipsPerPixel / 2;
    const TextRoom room{lineLeft - kRoomBeforeLine,
                        k == 0 ? kRoomAboveAndBelow : between + kRoomAboveAndBelow,
                        k == 0 ? between - kRoomAboveAndBelow : lineY - kRoomAboveAndBelow};
    DrawTextWithin(picture3, kNameTopLeft[k].x, kNameTopLeft[k].y, DrawnText(table.seriesName[k]),
                   room);
  }

  for (int k = 0; k < kSeriesCount; ++k) PlaceSeries(picture3, scale, summaries[k], k);
}

}  // namespace hakohige
