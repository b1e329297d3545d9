// The window at other sizes than the designed one: the designed picture scaled to fit,
// centred on the green, each control and each line of the surfaces at its scaled place.
#include "desktop/window_scale.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRadioButton>
#include <QStyle>
#include <QTest>
#include <QWindow>
#include <functional>
#include <ostream>
#include <string>

#include "form/layout.h"
#include "form/units.h"
#include "tests/desktop/window_fixture.h"

void PrintTo(const QRect& rect, std::ostream* out) {
  *out << rect.x() << "," << rect.y() << " " << rect.width() << " x " << rect.height();
}

namespace hakohige {

void PrintTo(const ViewScale& scale, std::ostream* out) {
  *out << "factor " << scale.factor << " at " << scale.origin.x() << "," << scale.origin.y();
}

namespace {

using testing::WindowUnderTest;

const QColor kGreen(0, 128, 0);
const std::filesystem::path kShipped(std::u8string(HAKOHIGE_SHIPPED_WORKBOOK_PATH));

// The screens a class meets: the designed size, a 1024 × 768 projector, a 1920 × 1080 screen
// filled at 100 %, and what a maximised window leaves of 1920 × 1080 at 150 % and 200 %.
struct Screen {
  const char* name;
  QSize window;
  double factor;
  QPoint origin;
};
const Screen kScreens[] = {
    {"designed", {1351, 694}, 1, {0, 0}},
    {"1024 x 768", {1024, 768}, 1024.0 / 1351, {0, 121}},
    {"1920 x 1080", {1920, 1080}, 1920.0 / 1351, {0, 47}},
    {"150 %", {1280, 680}, 1280.0 / 1351, {0, 11}},
    {"200 %", {960, 520}, 960.0 / 1351, {0, 13}},
    {"wide", {2000, 694}, 1, {324, 0}},
};

void ClickThrough(WindowUnderTest& window) {
  for (const char* button : {"Command2", "Command3", "Command4"}) {
    window.Click(window.Button(button));
  }
}

TEST(WindowScaleTest, TheDesignedPictureFitsTheWindowCentred) {
  for (const Screen& screen : kScreens) {
    SCOPED_TRACE(screen.name);
    const ViewScale scale = FitToWindow(screen.window);
    EXPECT_DOUBLE_EQ(scale.factor, screen.factor);
    EXPECT_EQ(scale.origin, screen.origin);
  }
  // Controls that meet as designed still meet at any scale.
  const ViewScale odd{0.7777, {3, 5}};
  const QRect left = ScaledRect({0, 0, 1005, 300}, odd);
  const QRect right = ScaledRect({1005, 0, 1500, 300}, odd);
  EXPECT_EQ(left.right() + 1, right.left());
  EXPECT_EQ(ScaledFontPixels(27, 1), 27);
  EXPECT_EQ(ScaledFontPixels(12, 0.7106), 8);
  EXPECT_EQ(ScaledPixels(1, 0.4), 1);
}

TEST(WindowScaleTest, EveryControlStandsAtItsScaledPlaceWithItsFontScaled) {
  for (const Screen& screen : kScreens) {
    SCOPED_TRACE(screen.name);
    WindowUnderTest window(kShipped);
    window.window().resize(screen.window);
    window.window().show();
    const ViewScale scale{screen.factor, screen.origin};
    EXPECT_EQ(window.window().viewScale(), scale);
    for (const layout::Control& control : layout::kControls) {
      const std::string name(control.name);
      SCOPED_TRACE(name);
      QWidget* widget = window.Find<QWidget>(name.c_str());
      ASSERT_NE(widget, nullptr);
      const QRect designed(control.rect.left / 15, control.rect.top / 15, control.rect.width / 15,
                           control.rect.height / 15);
      const QRect expected = ScaledRect(control.rect, scale);
      EXPECT_EQ(widget->geometry(), expected);
      EXPECT_LE(std::abs(expected.width() - designed.width() * screen.factor), 1);
      EXPECT_LE(std::abs(expected.left() - screen.origin.x() - designed.left() * screen.factor), 1);
      const double points = control.fontPoints > 0 ? control.fontPoints : 9;
      EXPECT_EQ(widget->font().pixelSize(),
                ScaledFontPixels(PointsToPixels(points), screen.factor));
      // Nothing is cut: every caption fits its control.
      if (auto* option = qobject_cast<QRadioButton*>(widget)) {
        const QStyle* style = option->style();
        EXPECT_LE(style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, option) +
                      style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, option) +
                      option->fontMetrics().horizontalAdvance(option->text()),
                  option->width());
      } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        EXPECT_LT(button->fontMetrics().horizontalAdvance(button->text()), button->width());
      }
    }
    // The surfaces keep the designed inner size for the drawings.
    EXPECT_EQ(window.Picture("Picture2")->InnerWidth(), 15585);
    EXPECT_EQ(window.Picture("Picture3")->InnerHeight(), 5235);
  }
}

// However the window is given its size, the content fits the size it has: shown at a size set
// before, maximised at the start or later, restored. A window manager may answer the window's
// own size with a second one before the first has reached the window, as openbox does when it
// maximises a new window; Qt then hands the window the first size while the window already
// has the second, and the second never comes as an event of its own.
TEST(WindowScaleTest, TheContentFollowsEverySizeTheWindowIsGiven) {
  struct Row {
    const char* name;
    std::function<void(QWidget&)> give;
    bool endsAtDesignedSize = false;
  };
  const Row rows[] = {
      {"resized before it is shown",
       [](QWidget& w) {
         w.resize(1024, 749);
         w.show();
       }},
      {"shown maximised", [](QWidget& w) { w.showMaximized(); }},
      {"maximised after it is shown",
       [](QWidget& w) {
         w.show();
         QCoreApplication::processEvents();
         w.setWindowState(Qt::WindowMaximized);
       }},
      {"maximised, then restored",
       [](QWidget& w) {
         w.showMaximized();
         QCoreApplication::processEvents();
         w.setWindowState(Qt::WindowNoState);
       },
       true},
      {"two sizes from the window system before the first reaches the window",
       [](QWidget& w) {
         w.show();
         QCoreApplication::processEvents();
         w.windowHandle()->resize(1200, 600);
         w.windowHandle()->resize(1024, 749);
       }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    WindowUnderTest window(kShipped);
    Form1Window& form1 = window.window();
    row.give(form1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form1));
    QCoreApplication::processEvents();
    EXPECT_EQ(form1.size() == DesignedSize(), row.endsAtDesignedSize);
    const ViewScale scale = FitToWindow(form1.size());
    EXPECT_EQ(form1.viewScale(), scale) << "in " << ::testing::PrintToString(form1.rect());
    // The last control to the right, 終了, and the plot lie inside the window.
    for (const char* name : {"Command1", "Picture3"}) {
      SCOPED_TRACE(name);
      const QRect placed = window.Find<QWidget>(name)->geometry();
      EXPECT_EQ(placed, ScaledRect(layout::ControlNamed(name).rect, scale));
      EXPECT_TRUE(form1.rect().contains(placed));
    }
  }
}

// The window at each size against the designed window scaled: wherever the designed picture
// is green, or not green, all around a point, the scaled one is so at the point's scaled place;
// the green beside the scaled picture is the window's.
TEST(WindowScaleTest, TheScaledWindowShowsTheDesignedPictureScaled) {
  WindowUnderTest designedWindow(kShipped);
  designedWindow.window().show();
  ClickThrough(designedWindow);
  const QImage designed = designedWindow.window().grab().toImage();
  const auto green = [](const QImage& image, int x, int y) {
    return image.pixelColor(x, y) == kGreen;
  };
  for (const Screen& screen : kScreens) {
    SCOPED_TRACE(screen.name);
    WindowUnderTest window(kShipped);
    window.window().resize(screen.window);
    window.window().show();
    ClickThrough(window);
    const QImage image = window.window().grab().toImage();
    ASSERT_EQ(image.size(), screen.window);
    int compared = 0;
    for (int y = 3; y < designed.height() - 3; y += 3) {
      for (int x = 3; x < designed.width() - 3; x += 3) {
        const bool isGreen = green(designed, x, y);
        bool uniform = true;
        for (int dy = -3; dy <= 3 && uniform; ++dy) {
          for (int dx = -3; dx <= 3 && uniform; ++dx) {
            uniform = green(designed, x + dx, y + dy) == isGreen;
          }
        }
        if (!uniform) continue;
        const int sx = screen.origin.x() + static_cast<int>((x + 0.5) * screen.factor);
        const int sy = screen.origin.y() + static_cast<int>((y + 0.5) * screen.factor);
        ASSERT_EQ(green(image, sx, sy), isGreen) << x << "," << y << " at " << sx << "," << sy;
        ++compared;
      }
    }
    EXPECT_GT(compared, 50000);
    // Beside the scaled picture: the window's green.
    for (const QPoint& point : {QPoint(0, 0), QPoint(image.width() - 1, image.height() - 1)}) {
      EXPECT_EQ(image.pixelColor(point), kGreen);
    }
  }
}

// The lines of the drawings are drawn at the scale, one sharp line of whole pixels each: the
// table's rules and the number line, black across their scaled length, white beside them.
TEST(WindowScaleTest, TheDrawingsAreDrawnAtTheScale) {
  for (const Screen& screen : kScreens) {
    SCOPED_TRACE(screen.name);
    WindowUnderTest window(kShipped);
    window.window().resize(screen.window);
    window.window().show();
    ClickThrough(window);
    const double s = screen.factor;
    const auto scaled = [s](int pixels) { return static_cast<int>(std::lround(pixels * s)); };
    {
      DrawingSurface* picture2 = window.Picture("Picture2");
      const QImage image = picture2->grab().toImage();
      const QPoint inner = picture2->contentsRect().topLeft();
      // The first vertical rule, Line1(0), where ② put it, and the first horizontal one.
      const int x =
          inner.x() + scaled(TwipsToWholePixels(picture2->Line({ObjectArray::Line1, 0}).x1));
      const int y =
          inner.y() + scaled(TwipsToWholePixels(picture2->Line({ObjectArray::Line2, 0}).y1));
      for (int down = scaled(10); down < scaled(160); down += 7) {
        ASSERT_EQ(image.pixelColor(x, inner.y() + down), QColor(Qt::black)) << down;
      }
      EXPECT_EQ(image.pixelColor(x - 2, inner.y() + scaled(100)), QColor(Qt::white));
      EXPECT_EQ(image.pixelColor(x + 2, inner.y() + scaled(100)), QColor(Qt::white));
      EXPECT_EQ(image.pixelColor(inner.x() + scaled(20), y), QColor(Qt::black));
      EXPECT_EQ(image.pixelColor(inner.x() + scaled(20), y + 2), QColor(Qt::white));
    }
    {
      DrawingSurface* picture3 = window.Picture("Picture3");
      const QImage image = picture3->grab().toImage();
      const QPoint inner = picture3->contentsRect().topLeft();
      // Line3, the number line, at y 4440 twips (296 pixels) from 1500 to 14500 (100 to 966).
      const int y = inner.y() + scaled(296);
      for (int along = scaled(105); along < scaled(960); along += 11) {
        ASSERT_EQ(image.pixelColor(inner.x() + along, y), QColor(Qt::black)) << along;
      }
      EXPECT_EQ(image.pixelColor(inner.x() + scaled(500), y - 3), QColor(Qt::white));
      EXPECT_EQ(image.pixelColor(inner.x() + scaled(500), y + 2), QColor(Qt::white));
    }
  }
}

}  // namespace
}  // namespace hakohige
