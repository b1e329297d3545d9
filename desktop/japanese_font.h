#pragma once

// The desktop's Japanese fonts: the designed face or the one that stands in for it, at the
// layout's sizes.

#include <QFont>
#include <QString>

#include "form/layout.h"

namespace hakohige {

// The face the layout asks for where it is installed, else IPA P Gothic, else any face that
// writes Japanese, else the platform's default.
QString JapaneseFace();

// The designed font at a point size, as a pixel size (see PointsToPixels), and at a pixel
// size (a text's em at a scale).
QFont LayoutFont(double points);
QFont LayoutPixelFont(int pixels);

// LayoutFont for the window's own captions, which are fixed: drawn without shaping. Texts from
// a workbook keep LayoutFont, since what a pupil types may hold combining marks, which only
// shaping places.
QFont CaptionFont(double points);

// A control's font: its own size, else the window's default size; CaptionFont where its
// caption is fixed (one in the layout's table), LayoutFont where a workbook fills it in.
QFont ControlFont(const layout::Control& control);

}  // namespace hakohige
