// The program started again and again under a window manager that maximises every new window
// (under_window_manager.sh: Xvfb at 1024 × 768 and openbox): at every start the content
// fits the maximised window, as the screen shows it. The window manager answers the window's
// own size with the maximised one while the program is still busy starting, and the program
// meets the two sizes in either order from one start to the next.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <optional>
#include <string>

#include "desktop/window_scale.h"
#include "form/layout.h"

namespace hakohige {
namespace {

// One start in three to six met the fault on the development machine; twenty starts all but
// surely meet it (0.7 to the 20th power: one run in 1200 would miss it).
constexpr int kStarts = 20;

const QColor kGreen(0, 128, 0);
const QColor kLabel2Yellow(255, 255, 192);

QImage Screen() { return QGuiApplication::primaryScreen()->grabWindow(0).toImage(); }

// The top of the maximised window's inner area, once the window fills the screen below the
// title bar and shows its green: the first green row at the right edge.
std::optional<int> MaximisedTop(const QImage& screen) {
  const int x = screen.width() - 3;
  if (screen.pixelColor(x, screen.height() - 3) != kGreen) return std::nullopt;
  for (int y = 0; y < screen.height() / 4; ++y) {
    if (screen.pixelColor(x, y) == kGreen) return y;
  }
  return std::nullopt;
}

TEST(MaximisedStartTest, TheContentFitsTheMaximisedWindowAtEveryStart) {
  for (int start = 1; start <= kStarts; ++start) {
    SCOPED_TRACE("start " + std::to_string(start));
    QProcess program;
    program.start(QString::fromUtf8(HAKOHIGE_PROGRAM), {});
    ASSERT_TRUE(program.waitForStarted());
    std::optional<int> top;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (top = MaximisedTop(Screen())).has_value(); }, 10000));
    // Whatever the window is told after it fills the screen comes within a moment.
    QTest::qWait(400);
    const QImage screen = Screen();
    top = MaximisedTop(screen);
    ASSERT_TRUE(top.has_value());
    const ViewScale scale = FitToWindow(QSize(screen.width(), screen.height() - *top));
    const auto placed = [&](const char* name) {
      return ScaledRect(layout::ControlNamed(name).rect, scale).translated(0, *top);
    };
    // Label2's right edge where the scale puts it, yellow inside and green beside it (at the
    // designed scale the label runs on a quarter further); 終了 inside the window.
    const QRect label2 = placed("Label2");
    const QPoint command1 = placed("Command1").center();
    const bool fits = screen.pixelColor(label2.right() - 2, label2.top() + 2) == kLabel2Yellow &&
                      screen.pixelColor(label2.right() + 3, label2.top() + 2) == kGreen &&
                      screen.pixelColor(command1) != kGreen;
    const QString shot = QString("maximised-start-%1.png").arg(start);
    if (!fits) screen.save(shot);
    EXPECT_TRUE(fits) << "the screen, in " << shot.toStdString() << ", shows the content at "
                      << "another scale than " << scale.factor << " for the window's "
                      << screen.width() << " x " << screen.height() - *top;
    program.kill();
    program.waitForFinished();
  }
}

}  // namespace
}  // namespace hakohige
