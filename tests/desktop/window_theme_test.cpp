// The window under a dark desktop theme: where the layout fixes white, the text and lines on
// it are black; what is taken out of the window is black on white.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPalette>

#include "tests/desktop/window_fixture.h"

namespace hakohige {
namespace {

using testing::WindowUnderTest;

const std::filesystem::path kShipped(std::u8string(HAKOHIGE_SHIPPED_WORKBOOK_PATH));

// A dark palette for as long as it lives, as a dark desktop theme gives the program.
class DarkPalette {
 public:
  DarkPalette() : saved_(QApplication::palette()) {
    QPalette dark;
    for (const auto role : {QPalette::Window, QPalette::Base, QPalette::Button,
                            QPalette::AlternateBase, QPalette::ToolTipBase}) {
      dark.setColor(role, QColor(40, 40, 48));
    }
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                            QPalette::BrightText, QPalette::ToolTipText}) {
      dark.setColor(role, QColor(230, 230, 230));
    }
    dark.setColor(QPalette::Light, QColor(70, 70, 80));
    dark.setColor(QPalette::Midlight, QColor(60, 60, 70));
    dark.setColor(QPalette::Dark, QColor(20, 20, 24));
    dark.setColor(QPalette::Shadow, QColor(0, 0, 0));
    QApplication::setPalette(dark);
  }
  ~DarkPalette() { QApplication::setPalette(saved_); }

 private:
  QPalette saved_;
};

// Every pixel of an area is white or a grey of black ink on it (anti-aliased text), and some
// are black: no light text, no dark background.
void ExpectBlackOnWhite(const QImage& image, const QRect& area, const char* what) {
  SCOPED_TRACE(what);
  int white = 0;
  int ink = 0;
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor colour = image.pixelColor(x, y);
      ASSERT_TRUE(colour.red() == colour.green() && colour.green() == colour.blue())
          << x << "," << y << " " << colour.name().toStdString();
      white += colour == QColor(Qt::white);
      ink += colour.lightness() < 60;
    }
  }
  EXPECT_GT(white, area.width() * area.height() / 2);
  EXPECT_GT(ink, 100);
}

QImage Drawn(WindowUnderTest& window, const char* surface) {
  return window.Picture(surface)->Picture(1);
}

void ClickThrough(WindowUnderTest& window) {
  window.window().show();
  for (const char* button : {"Command2", "Command3", "Command4"}) {
    window.Click(window.Button(button));
  }
}

TEST(WindowThemeTest, BlackOnWhiteUnderADarkPalette) {
  QImage darkTable;
  QImage darkPlot;
  {
    DarkPalette dark;
    WindowUnderTest window(kShipped);
    ClickThrough(window);
    const QImage screen = window.window().grab().toImage();
    ExpectBlackOnWhite(screen, window.Label("Label1")->geometry(), "Label1 under a title");
    for (const char* name : {"Picture2", "Picture3"}) {
      DrawingSurface* picture = window.Picture(name);
      ExpectBlackOnWhite(screen, picture->contentsRect().translated(picture->pos()), name);
    }
    darkTable = Drawn(window, "Picture2");
    darkPlot = Drawn(window, "Picture3");
    ExpectBlackOnWhite(darkTable, darkTable.rect().adjusted(1, 1, -1, -1), "the table's copy");
    ExpectBlackOnWhite(darkPlot, darkPlot.rect().adjusted(2, 2, -2, -2), "the plot's copy");
  }
  // The copies are those of the light palette, pixel for pixel, frames and all.
  WindowUnderTest light(kShipped);
  ClickThrough(light);
  EXPECT_EQ(Drawn(light, "Picture2"), darkTable);
  EXPECT_EQ(Drawn(light, "Picture3"), darkPlot);
}

}  // namespace
}  // namespace hakohige
