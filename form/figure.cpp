/*
 * Collects a figure's texts, lines, boxes and dots as items, without painting them. Positions are
 * worked out in double precision and stored in single precision. Texts are measured with the
 * figure's own measure and fitted before they are stored, so an item holds its final size and
 * place. Items are kept in the order they are added, and later ones lie over earlier ones, so a
 * box must be added before the text on it.
 */
#include "form/figure.h"

#include <utility>

#include "form/fitted_text.h"
#include "form/units.h"

namespace hakohige {

double TextHeight(float points) { return PointsToPixels(points) * kTwipsPerPixel; }

double LineAdvance(float points) {
  return LineAdvancePixels(PointsToPixels(points)) * kTwipsPerPixel;
}

void Figure::Write(double x, double y, float points, const std::string& text, Align align,
                   double room) {
  const int designed = PointsToPixels(points);
  FittedText fitted{designed, {text}, false};
  // A room of 0, the default, means no limit: the text stays whole at its designed size.
  if (room > 0 && TextWidth(text, points) > room) {
    // The height allowed is that of one line at the designed size, as the text is to stay on a
    // single line.
    fitted = FitText(text, designed, room, TextHeight(points), kTwipsPerPixel,
                     [&](const std::string& line, int pixels) {
                       return TextWidth(line, FittedPoints(pixels, points));
                     });
  }
  const float drawn = FittedPoints(fitted.pixels, points);
  const std::string& line = fitted.lines.front();
  // Measured again at the size drawn, as the alignment depends on it: at x 1000 a width of 400
  // starts at 800 when centred and at 600 when right-aligned.
  const double width = TextWidth(line, drawn);
  const double left = align == Align::Left ? x : align == Align::Centre ? x - width / 2 : x - width;
  // Moves a smaller text down by half the height it lost: from 20 pixels to 16, that is 2 pixels.
  const double top = y + (designed - fitted.pixels) * kTwipsPerPixel / 2;
  items.emplace_back(Text{static_cast<float>(left), static_cast<float>(top), drawn, line});
}

double Figure::WriteLines(double x, double y, float points, const std::string& text, double room) {
  const int pixels = PointsToPixels(points);
  // As many lines as the text needs, at its own size: the room's height is never what limits.
  const FittedText fitted =
      FitText(text, pixels, room, 1e9, kTwipsPerPixel, [&](const std::string& line, int size) {
        return TextWidth(line, FittedPoints(size, points));
      });
  const float drawn = FittedPoints(fitted.pixels, points);
  double top = y;
  for (const std::string& line : fitted.lines) {
    items.emplace_back(Text{static_cast<float>(x), static_cast<float>(top), drawn, line});
    // Also advances after the last line, so the returned y is where a following text can start.
    top += LineAdvance(drawn);
  }
  return top;
}

void Figure::AddLine(double x1, double y1, double x2, double y2, int pen, bool dotted) {
  items.emplace_back(Line{{static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                           static_cast<float>(y2)},
                          pen,
                          dotted});
}

void Figure::AddBox(double left, double top, double width, double height, int pen,
                    layout::Rgb fill) {
  items.emplace_back(Box{{static_cast<float>(left), static_cast<float>(top),
                          static_cast<float>(width), static_cast<float>(height)},
                         pen,
                         fill});
}

void Figure::AddDot(double x, double y, int diameter, bool ring) {
  items.emplace_back(Dot{static_cast<float>(x), static_cast<float>(y), diameter, ring});
}

}  // namespace hakohige
