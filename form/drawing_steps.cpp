/*
 * Writes text and moves lines on a surface, using the font size it has at the call. DrawTextWithin
 * measures first, asks SmallerFittingPixels for a size when the text is too wide, and draws
 * through DrawTextAt.
 */
#include "form/drawing_steps.h"

#include "form/units.h"
#include "stats/number_form.h"

namespace hakohige {

std::string DrawnText(const CellValue& value) {
  if (value.kind() == CellValue::Kind::Number) return DisplayNumber(value.number());
  return CellText(value);
}

void DrawTextAt(Surface& surface, double x, double y, const std::string& text) {
  surface.SetTextPosition(static_cast<float>(x), static_cast<float>(y));
  surface.DrawText(text);
}

int SmallerFittingPixels(int pixels, double room, const std::function<double(int)>& widthAt) {
  constexpr int kSmallestPixels = 6;
  // A size already at or below the floor comes back as it is, so the result is never larger than
  // pixels.
  if (pixels <= kSmallestPixels) return pixels;
  // Goes downwards, so the first fit is the largest. The floor itself is not measured: from 8,
  // just 7 is tried, and at 6 the text may still overrun.
  for (int smaller = pixels - 1; smaller > kSmallestPixels; --smaller) {
    if (widthAt(smaller) <= room) return smaller;
  }
  return kSmallestPixels;
}

void DrawTextWithin(Surface& surface, double x, double y, const std::string& text, double right) {
  const float points = surface.FontSize();
  const double room = right - x;
  if (surface.TextWidth(text, points) <= room) {
    DrawTextAt(surface, x, y, text);
    return;
  }
  // The sizes a face draws are whole pixels.
  const auto pointsOf = [](int pixels) { return static_cast<float>(pixels * 72.0 / 96); };
  const int pixels = SmallerFittingPixels(PointsToPixels(points), room, [&](int size) {
    return static_cast<double>(surface.TextWidth(text, pointsOf(size)));
  });
  const float fitted = pixels < PointsToPixels(points) ? pointsOf(pixels) : points;
  surface.SetFontSize(fitted);
  // Half the lost height moves the text down: from 20 to 16 pixels, by two pixels' worth of twips.
  const double lower = (PointsToPixels(points) - pixels) * kTwipsPerPixel / 2;
  DrawTextAt(surface, x, y + lower, text);
  surface.SetFontSize(points);
}

void MoveVerticalLine(Surface& surface, ObjectId id, double x) {
  LineEnds ends = surface.Line(id);
  ends.x1 = ends.x2 = static_cast<float>(x);
  surface.MoveLine(id, ends);
}

}  // namespace hakohige
