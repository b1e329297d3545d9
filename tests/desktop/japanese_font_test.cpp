#include "desktop/japanese_font.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "desktop/qt_text.h"
#include "form/layout.h"

namespace hakohige {
namespace {

QImage Drawn(const QString& text, const QFont& font) {
  QImage image(1200, 80, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.drawText(4, 60, text);
  return image;
}

QFont Shaped(QFont font) {
  font.setStyleStrategy(QFont::PreferDefault);
  return font;
}

// The captions skip shaping; that holds only while each looks exactly as shaped: no ligature,
// kerning or substitution of the face applies to it.
TEST(JapaneseFontTest, EveryCaptionLooksAsShaped) {
  for (const layout::Control& control : layout::kControls) {
    if (control.caption.empty()) continue;
    SCOPED_TRACE(control.name);
    const QFont font = ControlFont(control);
    ASSERT_TRUE(font.styleStrategy() & QFont::PreferNoShaping);
    EXPECT_EQ(Drawn(QtText(control.caption), font), Drawn(QtText(control.caption), Shaped(font)));
  }
}

// What a workbook holds is shaped: a combining mark is placed on its letter.
TEST(JapaneseFontTest, TextsFromAWorkbookAreShaped) {
  const QFont font = LayoutFont(20);
  EXPECT_FALSE(font.styleStrategy() & QFont::PreferNoShaping);
  const QString marked = QString::fromUtf8("か\u309Aき\u309A");
  EXPECT_NE(Drawn(marked, CaptionFont(20)), Drawn(marked, font));
}

}  // namespace
}  // namespace hakohige
