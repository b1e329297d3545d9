#include "desktop/japanese_font.h"

#include <QFontDatabase>
#include <QStringList>
#include <algorithm>

#include "desktop/qt_text.h"
#include "form/layout.h"
#include "form/units.h"

namespace hakohige {

QString JapaneseFace() {
  static const QString face = [] {
    const QStringList families = QFontDatabase::families();
    for (const QString& wanted : {QtText(layout::kFontFace), QStringLiteral("IPAPGothic")}) {
      if (families.contains(wanted)) return wanted;
    }
    for (const QString& family : families) {
      if (QFontDatabase::writingSystems(family).contains(QFontDatabase::Japanese)) return family;
    }
    return QString();
  }();
  return face;
}

QFont LayoutFont(double points) { return LayoutPixelFont(PointsToPixels(points)); }

QFont LayoutPixelFont(int pixels) {
  QFont font;
  const QString face = JapaneseFace();
  if (!face.isEmpty()) font.setFamily(face);
  font.setPixelSize(std::max(pixels, 1));
  font.setWeight(QFont::Normal);
  return font;
}

QFont CaptionFont(double points) {
  QFont font = LayoutFont(points);
  // The captions are kana, kanji, digits and Latin letters, which this face draws straight
  // from its character map exactly as shaping would (a test holds every caption to that), so
  // the first paint of the window builds no shaper for each of its sizes.
  font.setStyleStrategy(QFont::PreferNoShaping);
  return font;
}

QFont ControlFont(const layout::Control& control) {
  const double points = control.fontPoints > 0 ? control.fontPoints : layout::kDefaultFontPoints;
  return control.caption.empty() ? LayoutFont(points) : CaptionFont(points);
}

}  // namespace hakohige
