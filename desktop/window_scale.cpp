/*
 * Converts the layout's twips to window pixels; the factor and origin that FitToWindow gives are
 * what ScaledRect applies.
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
  const int left = ScaledTwips(rect.left, scale.factor);
  const int top = ScaledTwips(rect.top, scale.factor);
  const int right = ScaledTwips(rect.left + rect.width, scale.factor);
  const int bottom = ScaledTwips(rect.top + rect.height, scale.factor);
  // The size is the difference of the converted edges, so equal designed widths may differ by a
  // pixel; the origin shifts both edges alike.
  return QRect(scale.origin + QPoint(left, top), QSize(right - left, bottom - top));
}

}  // namespace hakohige
