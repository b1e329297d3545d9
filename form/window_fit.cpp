/*
 * Turns the designed window's twips and pixels into whole logical pixels at one factor, and finds
 * that factor for a window of a given size. All the conversions are plain functions without state,
 * so a caller must pass the same factor to each of them for one picture. Edges round to the
 * nearest pixel, while font sizes round down.
 */
#include "form/window_fit.h"

#include <algorithm>
#include <cmath>

#include "form/layout.h"
#include "form/units.h"

namespace hakohige {

int ScaledTwips(double twips, double factor) {
  return static_cast<int>(std::lround(twips * factor / kTwipsPerPixel));
}

// With edges at 0, 45 and 90 twips and a factor of 0.5, two neighbours become 0 to 2 and 2 to 3.
// Rounding their widths instead would give 2 and 2, one pixel too many.
PixelRect ScaledRect(const layout::TwipRect& rect, double factor) {
  return {ScaledTwips(rect.left, factor), ScaledTwips(rect.top, factor),
          ScaledTwips(rect.left + rect.width, factor), ScaledTwips(rect.top + rect.height, factor)};
}

int ScaledCoordinate(int pixels, double factor) {
  return static_cast<int>(std::lround(pixels * factor));
}

int ScaledPixels(int pixels, double factor) {
  return std::max(1, ScaledCoordinate(pixels, factor));
}

// 12 pixels at 0.65 give 7.8 and are drawn at 7; a product below 1 still gives 1.
int ScaledFontPixels(int pixels, double factor) {
  // The small allowance keeps a size whose product is whole, as at the designed size.
  return std::max(1, static_cast<int>(std::floor(pixels * factor + 1e-6)));
}

int SmallestCaptionPixels(double factor) {
  double points = layout::kDefaultFontPoints;
  for (const layout::Control& control : layout::kControls) {
    // A size of zero or less does not count, so the default font's size stands for that control.
    if (control.fontPoints > 0) points = std::min(points, control.fontPoints);
  }
  return ScaledFontPixels(PointsToPixels(points), factor);
}

bool DesignedCaptionsReadable(double factor) {
  return SmallestCaptionPixels(factor) >= kLeastReadableCaptionPixels;
}

WindowFit FitDesignedWindow(double width, double height) {
  const double designedWidth = TwipsToWholePixels(layout::kInnerWidth);
  const double designedHeight = TwipsToWholePixels(layout::kInnerHeight);
  // The tighter side decides: 1351 by 347 gives min(1, 0.5) = 0.5, and the spare width is split
  // left and right. The floor of 0.01 keeps the factor positive for a window of no size.
  const double factor = std::max(std::min(width / designedWidth, height / designedHeight), 0.01);
  const int scaledWidth = ScaledTwips(layout::kInnerWidth, factor);
  const int scaledHeight = ScaledTwips(layout::kInnerHeight, factor);
  return {factor, static_cast<int>((width - scaledWidth) / 2),
          static_cast<int>((height - scaledHeight) / 2)};
}

}  // namespace hakohige
