/*
 * Lets every pixel metric come from the base style and passes three radio-button ones through the
 * factor.
 */
#include "desktop/scaled_style.h"

#include <QApplication>
#include <QStyleFactory>

#include "desktop/window_scale.h"

namespace hakohige {

// The proxy owns its base, so it gets a new instance made by name, not the application's own style
// object.
ScaledStyle::ScaledStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

int ScaledStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                             const QWidget* widget) const {
  const int designed = QProxyStyle::pixelMetric(metric, option, widget);
  switch (metric) {
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
    case PM_RadioButtonLabelSpacing:
      return factor_ == 1 ? designed : ScaledPixels(designed, factor_);
    default:
      return designed;
  }
}

}  // namespace hakohige
