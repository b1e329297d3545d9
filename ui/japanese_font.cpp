/*
 * Picks one installed face that can write Japanese and builds the layout's fonts from it, sized in
 * pixels and at normal weight.
 */
#include "ui/japanese_font.h"

#include <QFontDatabase>
#include <QStringList>

#include "ui/layout.h"
#include "ui/units.h"

namespace hakohige {

QString JapaneseFace() {
  // Worked out once, at the first call, and then kept, so fonts added later are not seen; the
  // application object must exist by then.
  static const QString face = [] {
    const QStringList families = QFontDatabase::families();
    const QString designed = QString::fromUtf8(layout::kFontFace.data(),
                                               static_cast<qsizetype>(layout::kFontFace.size()));
    for (const QString& wanted : {designed, QStringLiteral("IPAPGothic")}) {
      if (families.contains(wanted)) return wanted;
    }
    for (const QString& family : families) {
      if (QFontDatabase::writingSystems(family).contains(QFontDatabase::Japanese)) return family;
    }
    return QString();
  }();
  return face;
}

QFont LayoutFontOfPixels(int pixelSize) {
  QFont font;
  const QString face = JapaneseFace();
  // An empty face leaves QFont's default family in place.
  if (!face.isEmpty()) font.setFamily(face);
  font.setPixelSize(pixelSize);
  font.setWeight(QFont::Normal);
  return font;
}

QFont LayoutFont(double points) { return LayoutFontOfPixels(PointsToPixels(points)); }

}  // namespace hakohige
