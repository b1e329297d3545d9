#include "desktop/window_scale.h"

#include <algorithm>
#include <cmath>

#include "form/units.h"

namespace hakohige {

namespace {

int ScaledEdge(int twips, double factor) {
  return static_cast<int>(std::lround(twips * factor / kTwipsPerPixel));
}

}  // namespace

QSize DesignedSize() {
  return {TwipsToWholePixels(layout::kInnerWidth), TwipsToWholePixels(layout::kInnerHeight)};
}

ViewScale FitToWindow(const QSize& window) {
  const QSize designed = DesignedSize();
  const double factor = std::max(std::min(double(window.width()) / designed.width(),
                                          double(window.height()) / designed.height()),
                                 0.01);
  const int width = ScaledEdge(layout::kInnerWidth, factor);
  const int height = ScaledEdge(layout::kInnerHeight, factor);
  return {factor, QPoint((window.width() - width) / 2, (window.height() - height) / 2)};
}

QRect ScaledRect(const layout::TwipRect& rect, const ViewScale& scale) {
  const int left = ScaledEdge(rect.left, scale.factor);
  const int top = ScaledEdge(rect.top, scale.factor);
  const int right = ScaledEdge(rect.left + rect.width, scale.factor);
  const int bottom = ScaledEdge(rect.top + rect.height, scale.factor);
  return QRect(scale.origin + QPoint(left, top), QSize(right - left, bottom - top));
}

int ScaledCoordinate(int pixels, double factor) {
  return static_cast<int>(std::lround(pixels * factor));
}

int ScaledPixels(int pixels, double factor) {
  return std::max(1, ScaledCoordinate(pixels, factor));
}

int ScaledFontPixels(int pixels, double factor) {
  // The small allowance keeps a size whose product is whole, as at the designed size.
  return std::max(1, static_cast<int>(std::floor(pixels * factor + 1e-6)));
}

}  // namespace hakohige
