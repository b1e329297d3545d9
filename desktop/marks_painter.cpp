#include "desktop/marks_painter.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <map>
#include <utility>

#include "desktop/japanese_font.h"
#include "desktop/qt_text.h"
#include "form/units.h"

namespace hakohige {

namespace {

// A font and its metrics by pixel size, made at its first text rather than at every paint or
// measure (a picture uses three sizes at a scale).
struct PixelFont {
  QFont font;
  QFontMetricsF metrics;
};
const PixelFont& FontOfPixels(int pixels) {
  // Kept for the program's life: fonts outlive no application.
  static auto& fonts = *new std::map<int, PixelFont>;
  auto found = fonts.find(pixels);
  if (found == fonts.end()) {
    QFont font = LayoutPixelFont(pixels);
    const QFontMetricsF metrics(font);
    found = fonts.emplace(pixels, PixelFont{std::move(font), metrics}).first;
  }
  return found->second;
}

QColor Colour(const layout::Rgb& rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

QRect Rect(const PixelRect& box) { return QRect(box.left, box.top, box.width(), box.height()); }

}  // namespace

double MarkBaseline(int fontPixels) { return FontOfPixels(fontPixels).metrics.ascent(); }

double MarkTextWidth(const std::string& text, int fontPixels) {
  return FontOfPixels(fontPixels).metrics.horizontalAdvance(QtText(text));
}

float MarkTextTwips(const std::string& text, float points) {
  return static_cast<float>(PixelsToTwips(MarkTextWidth(text, PointsToPixels(points))));
}

void PaintMarks(QPainter& painter, const MarkedPicture& picture) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (const Mark& mark : picture.marks) {
    if (mark.kind == Mark::Kind::Fill) {
      painter.fillRect(Rect(mark.box), Colour(mark.colour));
      continue;
    }
    const PixelFont& font = FontOfPixels(mark.fontPixels);
    painter.save();
    if (!mark.clip.empty()) painter.setClipRect(Rect(mark.clip), Qt::IntersectClip);
    painter.setFont(font.font);
    painter.setPen(Colour(mark.colour));
    painter.drawText(QPointF(mark.box.left, mark.box.top + font.metrics.ascent()),
                     QtText(mark.text));
    painter.restore();
  }
  painter.restore();
}

}  // namespace hakohige
