/*
 * Turns the layout's twips and the fit reckoned by FitDesignedWindow into Qt's sizes, points and
 * rectangles.
 */
#include "desktop/window_scale.h"

#include <algorithm>
#include <cmath>

#include "form/units.h"
#include "form/window_fit.h"

namespace hakohige {

QSize DesignedSize() {
  return {TwipsToWholePixels(layout::kInnerWidth), TwipsToWholePixels(layout::kInnerHeight)};
}

ViewScale FitToWindow(const QSize& window) {
  const WindowFit fit = FitDesignedWindow(window.width(), window.height());
  return {fit.factor, QPoint(fit.left, fit.top)};
}

QRect ScaledRect(const layout::TwipRect& rect, const ViewScale& scale) {
  // The bare factor picks the overload that returns a PixelRect, so this does not call itself; the
  // origin is added afterwards.
  const PixelRect scaled = ScaledRect(rect, scale.factor);
  return QRect(scale.origin + QPoint(scaled.left, scaled.top),
               QSize(scaled.width(), scaled.height()));
}

}  // namespace hakohige
