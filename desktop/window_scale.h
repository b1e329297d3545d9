#pragma once

// The designed window as one picture scaled to the window's size: the factor that keeps its
// proportions, the place of the scaled picture centred on the window's green, and a layout
// rectangle or size on the scaled picture. At the designed size the factor is 1 and every
// control stands exactly where the layout puts it.

#include <QPoint>
#include <QRect>
#include <QSize>

#include "form/layout.h"
#include "form/window_fit.h"

namespace hakohige {

struct ViewScale {
  double factor = 1;
  QPoint origin;  // the top left of the scaled picture in the window

  friend bool operator==(const ViewScale&, const ViewScale&) = default;
};

// The designed inner area in logical pixels: 1351 by 694.
QSize DesignedSize();

// The largest factor at which the designed picture fits the window, centred on it
// (form/window_fit.h).
ViewScale FitToWindow(const QSize& window);

// A layout rectangle on the scaled picture, in the window's logical pixels. Each edge is
// rounded by itself, so that controls that meet as designed still meet.
QRect ScaledRect(const layout::TwipRect& rect, const ViewScale& scale);

}  // namespace hakohige
