#include "desktop/marks_painter.h"

#include <QColor>
#include <QFontMetricsF>
#include <QPainter>
#include <map>
#include <utility>

#include "desktop/japanese_font.h"
#include "desktop/qt_text.h"

namespace hakohige {

namespace {

// A font and its ascent by pixel size, made at its first text rather than at every paint (a
// picture uses three sizes at a scale).
const std::pair<QFont, qreal>& FontOfPixels(int pixels) {
  // Kept for the program's life: fonts outlive no application.
  static auto& fonts = *new std::map<int, std::pair<QFont, qreal>>;
  auto found = fonts.find(pixels);
  if (found == fonts.end()) {
    QFont font = LayoutPixelFont(pixels);
    const qreal ascent = QFontMetricsF(font).ascent();
    found = fonts.emplace(pixels, std::make_pair(std::move(font), ascent)).first;
  }
  return found->second;
}

QColor Colour(const layout::Rgb& rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

QRect Rect(const PixelRect& box) { return QRect(box.left, box.top, box.width(), box.height()); }

}  // namespace

double MarkBaseline(int fontPixels) { return FontOfPixels(fontPixels).second; }

void PaintMarks(QPainter& painter, const MarkedPicture& picture) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (const Mark& mark : picture.marks) {
    if (mark.kind == Mark::Kind::Fill) {
      painter.fillRect(Rect(mark.box), Colour(mark.colour));
      continue;
    }
    const auto& [font, ascent] = FontOfPixels(mark.fontPixels);
    painter.save();
    if (!mark.clip.empty()) painter.setClipRect(Rect(mark.clip), Qt::IntersectClip);
    painter.setFont(font);
    painter.setPen(Colour(mark.colour));
    painter.drawText(QPointF(mark.box.left, mark.box.top + ascent), QtText(mark.text));
    painter.restore();
  }
  painter.restore();
}

}  // namespace hakohige
