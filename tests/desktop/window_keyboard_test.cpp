// The window by the keyboard: Enter presses the focused button, the focus ring shows which
// control has the focus, and a surface takes its keys only with the focus.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QTest>

#include "desktop/focus_frame.h"
#include "tests/desktop/window_fixture.h"

namespace hakohige {
namespace {

using testing::WindowUnderTest;

const std::filesystem::path kShipped(std::u8string(HAKOHIGE_SHIPPED_WORKBOOK_PATH));
const QColor kGreen(0, 128, 0);

TEST(WindowKeyboardTest, EnterPressesTheFocusedButton) {
  struct Row {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    bool presses;
  };
  const Row rows[] = {
      {"Return", Qt::Key_Return, Qt::NoModifier, true},
      {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, true},
      {"Ctrl+Return", Qt::Key_Return, Qt::ControlModifier, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    WindowUnderTest window(kShipped);
    ASSERT_TRUE(testing::ShowActive(window.window()));
    // ① has the focus at start; then ② and ③ in turn.
    for (const char* name : {"Command2", "Command3", "Command4"}) {
      QPushButton* button = window.Button(name);
      if (!row.presses && !button->isEnabled()) break;
      button->setFocus();
      QTest::keyClick(button, row.key, row.modifiers);
    }
    EXPECT_EQ(window.Button("Command3")->isEnabled(), row.presses);
    EXPECT_EQ(window.Picture("Picture3")->isVisible(), row.presses);
    EXPECT_TRUE(window.failures.empty());
  }
  // Enter on 終了 ends the program, as its click does.
  WindowUnderTest window(kShipped);
  ASSERT_TRUE(testing::ShowActive(window.window()));
  window.Button("Command1")->setFocus();
  QTest::keyClick(window.Button("Command1"), Qt::Key_Return);
  EXPECT_FALSE(window.window().isVisible());
}

// The ring: yellow, two pixels wide, one pixel of green between it and the control, following
// the focus by the tab key onto buttons, option buttons and surfaces.
TEST(WindowKeyboardTest, TheFocusRingShowsWhereTheFocusIs) {
  WindowUnderTest window(kShipped);
  ASSERT_TRUE(testing::ShowActive(window.window()));
  for (const char* button : {"Command2", "Command3", "Command4"}) {
    window.Click(window.Button(button));
  }
  const QColor yellow = FocusFrame::Colour();
  for (const char* name : {"Command2", "Command1", "Picture2", "Picture3", "Option1(0)"}) {
    SCOPED_TRACE(name);
    QWidget* control = window.Find<QWidget>(name);
    control->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), control);
    const QImage image = window.window().grab().toImage();
    const QRect r = control->geometry();
    const int midX = r.left() + r.width() / 2;
    const int midY = r.top() + r.height() / 2;
    for (const QPoint& gap : {QPoint(r.left() - 1, midY), QPoint(r.right() + 1, midY),
                              QPoint(midX, r.top() - 1), QPoint(midX, r.bottom() + 1)}) {
      EXPECT_EQ(image.pixelColor(gap), kGreen) << gap.x() << "," << gap.y();
    }
    for (int out : {2, 3}) {
      for (const QPoint& ring :
           {QPoint(r.left() - out, midY), QPoint(r.right() + out, midY),
            QPoint(midX, r.top() - out), QPoint(midX, r.bottom() + out),
            QPoint(r.left() - out, r.top() - out), QPoint(r.right() + out, r.bottom() + out)}) {
        EXPECT_EQ(image.pixelColor(ring), yellow) << ring.x() << "," << ring.y();
      }
    }
    EXPECT_EQ(image.pixelColor(r.left() - 4, midY), kGreen);
  }
  // Choosing a sheet hides the surfaces; a hidden surface's ring goes with it.
  window.Picture("Picture3")->setFocus();
  window.Click(window.Option(2));
  const QImage image = window.window().grab().toImage();
  const QRect r = window.Picture("Picture3")->geometry();
  EXPECT_EQ(image.pixelColor(r.left() - 2, r.top() + 50), kGreen);
}

TEST(WindowKeyboardTest, ASurfaceTakesItsKeysOnlyWithTheFocus) {
  WindowUnderTest window(kShipped);
  ASSERT_TRUE(testing::ShowActive(window.window()));
  for (const char* button : {"Command2", "Command3"}) window.Click(window.Button(button));
  QApplication::clipboard()->clear();
  window.Button("Command2")->setFocus();
  QTest::keyClick(window.Button("Command2"), Qt::Key_C, Qt::ControlModifier);
  const QMimeData* data = QApplication::clipboard()->mimeData();
  EXPECT_TRUE(data == nullptr || !data->hasHtml());
  window.Picture("Picture2")->setFocus();
  QTest::keyClick(window.Picture("Picture2"), Qt::Key_C, Qt::ControlModifier);
  data = QApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_TRUE(data->hasHtml());
}

}  // namespace
}  // namespace hakohige
