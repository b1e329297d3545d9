/*
 * Puts texts and upright lines on a surface. A text that fits its width goes straight to the
 * surface; another is measured, broken or shrunk first, then drawn line by line at the fitted
 * size. The surface's font size is shared state: it is changed for the fitted lines and must be
 * set back before the next text.
 */
#include "form/drawing_steps.h"

#include "form/fitted_text.h"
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

// Tries each size downwards and takes the first that fits. From 9, it measures 8 and 7, then gives
// 6 unmeasured, so the caption may still be too wide there. A size of 6 or less comes back
// unchanged.
int SmallerFittingPixels(int pixels, double room, const std::function<double(int)>& widthAt) {
  constexpr int kSmallestPixels = 6;
  if (pixels <= kSmallestPixels) return pixels;
  for (int smaller = pixels - 1; smaller > kSmallestPixels; --smaller) {
    if (widthAt(smaller) <= room) return smaller;
  }
  return kSmallestPixels;
}

void DrawTextWithin(Surface& surface, double x, double y, const std::string& text,
                    const TextRoom& room) {
  const float points = surface.FontSize();
  const double width = room.right - x;
  // A text with a line break is fitted even when narrow, as it needs more than one line.
  if (text.find_first_of("\r\n") == std::string::npos && surface.TextWidth(text, points) <= width) {
    DrawTextAt(surface, x, y, text);
    return;
  }
  // The sizes a face draws are whole pixels; the surface's own size is measured as it is.
  const int designed = PointsToPixels(points);
  // Measuring and drawing both turn pixels into points through this, so a line is drawn at the
  // size it was measured at.
  const auto pointsOf = [&](int pixels) { return FittedPoints(pixels, points); };
  const FittedText fitted =
      FitText(text, designed, width, room.bottom - room.top, kTwipsPerPixel,
              [&](const std::string& line, int pixels) {
                return static_cast<double>(surface.TextWidth(line, pointsOf(pixels)));
              });
  const double advance = LineAdvancePixels(fitted.pixels) * kTwipsPerPixel;
  // Needs the designed size as well as y, as the fitted lines are centred on where the one
  // designed line would stand.
  const double top = FittedTop(fitted, designed, y, room.top, room.bottom, kTwipsPerPixel);
  surface.SetFontSize(pointsOf(fitted.pixels));
  for (size_t i = 0; i < fitted.lines.size(); ++i) {
    DrawTextAt(surface, x, top + static_cast<double>(i) * advance, fitted.lines[i]);
  }
  surface.SetFontSize(points);
  // Keeps the whole text, not the fitted lines, so that what was cut off can still be told.
  if (fitted.ended) surface.KeepShortenedText(text);
}

void MoveVerticalLine(Surface& surface, ObjectId id, double x) {
  LineEnds ends = surface.Line(id);
  ends.x1 = ends.x2 = static_cast<float>(x);
  surface.MoveLine(id, ends);
}

}  // namespace hakohige
