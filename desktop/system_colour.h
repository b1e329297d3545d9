#pragma once

// The layout's colours on the desktop: a fixed triple as it is, a system colour from Qt's
// palette.

#include <QColor>
#include <QPalette>

#include "form/layout.h"

namespace hakohige {

// A layout colour on this platform. The window's background and text are the palette's base
// and text roles (white and black on ordinary palettes), not the grey of its window role.
inline QColor SystemColour(const layout::Colour& colour, const QPalette& palette) {
  switch (colour.source) {
    case layout::Colour::Source::ButtonFace:
      return palette.color(QPalette::Button);
    case layout::Colour::Source::ButtonText:
      return palette.color(QPalette::ButtonText);
    case layout::Colour::Source::WindowBackground:
      return palette.color(QPalette::Base);
    case layout::Colour::Source::WindowText:
      return palette.color(QPalette::Text);
    case layout::Colour::Source::Fixed:
      break;
  }
  return QColor(colour.rgb.red, colour.rgb.green, colour.rgb.blue);
}

}  // namespace hakohige
