#pragma once

#include <QFont>
#include <QString>

namespace hakohige {

// The face the layout asks for where it is installed, else IPA P Gothic, else any face that
// writes Japanese, else the platform's default.
QString JapaneseFace();

// The designed font at a point size, as a pixel size (see PointsToPixels).
QFont LayoutFont(double points);

}  // namespace hakohige
