// The view 「くわしく見る」 on the desktop: its control in the window's green, the second window it
// opens (from the control, from both surfaces' menus and by their key), what it shows and
// what a screen reader hears of it, its measures, its keys and focus ring, how it closes, and
// the pictures and the worksheet it takes out.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QMimeData>
#include <QRegularExpression>
#include <QTest>

#include "desktop/figure_view.h"
#include "desktop/focus_frame.h"
#include "desktop/lesson_window.h"
#include "desktop/picture_output.h"
#include "form/layout.h"
#include "tests/desktop/window_fixture.h"
#include "tests/support/xlsx_fixture.h"

namespace hakohige {
namespace {

using testing::WindowUnderTest;

const std::filesystem::path kShipped(std::u8string(HAKOHIGE_SHIPPED_WORKBOOK_PATH));

class LessonWindowTest : public ::testing::Test {
 protected:
  LessonWindowTest() : window_(kShipped) {}

  QPushButton* Control() { return window_.Button("LessonView"); }
  void Summarise() {
    for (const char* button : {"Command2", "Command3"}) window_.Click(window_.Button(button));
  }
  LessonWindow* View() { return window_.window().lessonWindow(); }
  bool ViewShown() { return View() != nullptr && View()->isVisible(); }
  // The view's window active, as the window system makes it once it opens (Qt's offscreen
  // platform counts a window active with its parent's, so it is asked for here).
  bool ViewActive() {
    View()->activateWindow();
    return QTest::qWaitFor([&] { return QApplication::activeWindow() == View(); });
  }
  QStringList FigureNames() {
    QStringList names;
    for (const FigureView* figure : View()->figures()) names << figure->accessibleName();
    return names;
  }
  QString Path(const char* name) const { return PathText(dir_.path() / name); }

  testing::TempDir dir_;
  WindowUnderTest window_;
};

// In the green below ③, covering no designed control, its caption its accessible name; off
// until ② has summarised, as ③ is.
TEST_F(LessonWindowTest, TheControlStandsBelowThePlotsButton) {
  ASSERT_TRUE(testing::ShowActive(window_.window()));
  QPushButton* control = Control();
  ASSERT_NE(control, nullptr);
  EXPECT_EQ(control->text(), QStringLiteral("くわしく見る"));
  EXPECT_EQ(control->accessibleName(), QStringLiteral("くわしく見る"));
  const ViewScale scale = window_.window().viewScale();
  EXPECT_EQ(control->geometry(), ScaledRect(layout::kLessonViewButton.rect, scale));
  for (const layout::Control& designed : layout::kControls) {
    QWidget* widget = window_.Find<QWidget>(std::string(designed.name).c_str());
    ASSERT_NE(widget, nullptr);
    EXPECT_FALSE(widget->geometry().intersects(control->geometry())) << designed.name;
  }
  EXPECT_FALSE(control->isEnabled());
  window_.Click(window_.Button("Command2"));
  EXPECT_FALSE(control->isEnabled());
  window_.Click(window_.Button("Command3"));
  EXPECT_TRUE(control->isEnabled());
  EXPECT_EQ(control->isEnabled(), window_.Button("Command4")->isEnabled());
  EXPECT_FALSE(ViewShown());
}

// The view's figures, named and described for a screen reader with their numbers; the measures
// of 数学Ⅰ added by the check box; Escape closes the window, and so does its close control.
TEST_F(LessonWindowTest, TheControlOpensTheViewOfWhatTheTableSummarised) {
  ASSERT_TRUE(testing::ShowActive(window_.window()));
  Summarise();
  window_.Click(Control());
  ASSERT_TRUE(ViewShown());
  EXPECT_TRUE(window_.form().lessonView().open);
  EXPECT_TRUE(window_.failures.empty());
  EXPECT_EQ(FigureNames(),
            (QStringList{QStringLiteral("四分位数の求め方"),
                         QStringLiteral("ドットプロットと箱ひげ図（単位：点）"),
                         QStringLiteral("ヒストグラムと度数分布表（階級の幅 10、単位：点）")}));
  const QString derivation = View()->figures().front()->accessibleDescription();
  // The sample sheet's numbers, as the table shows them.
  for (const char* number : {"(73＋74)÷2＝73.5", "64", "70"}) {
    EXPECT_TRUE(derivation.contains(QString::fromUtf8(number))) << number;
  }
  EXPECT_TRUE(View()->windowTitle().startsWith(QStringLiteral("くわしく見る")));

  auto* measures = View()->findChild<QCheckBox*>(QStringLiteral("Measures"));
  ASSERT_NE(measures, nullptr);
  QTest::mouseClick(measures, Qt::LeftButton, {}, QPoint(8, measures->height() / 2));
  ASSERT_EQ(View()->figures().size(), 4u);
  EXPECT_TRUE(
      View()->figures().back()->accessibleDescription().contains(QStringLiteral("標準偏差")));
  EXPECT_TRUE(window_.form().lessonView().measuresShown);

  ASSERT_TRUE(ViewActive());
  QTest::keyClick(View()->figures().front(), Qt::Key_Escape);
  EXPECT_FALSE(ViewShown());
  EXPECT_FALSE(window_.form().lessonView().open);
  window_.Click(Control());
  ASSERT_TRUE(ViewShown());
  window_.Click(View()->findChild<QPushButton*>(QStringLiteral("Close")));
  EXPECT_FALSE(ViewShown());
}

// Both surfaces' menus hold the item between their pictures' items and the handout's, with its
// key; the view follows each new ②, and a sheet choice closes it.
TEST_F(LessonWindowTest, TheSurfacesMenusOpenItAndItFollowsEachSummary) {
  ASSERT_TRUE(testing::ShowActive(window_.window()));
  Summarise();
  window_.Click(window_.Button("Command4"));
  for (const char* name : {"Picture2", "Picture3"}) {
    SCOPED_TRACE(name);
    QAction* item = nullptr;
    for (QAction* action : window_.Picture(name)->actions()) {
      if (action->text() == QStringLiteral("くわしく見る")) item = action;
    }
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->shortcut(), QKeySequence(QStringLiteral("Ctrl+K")));
    item->trigger();
    EXPECT_TRUE(ViewShown());
    View()->close();
    EXPECT_FALSE(ViewShown());
  }
  DrawingSurface* plot = window_.Picture("Picture3");
  plot->setFocus();
  QTest::keyClick(plot, Qt::Key_K, Qt::ControlModifier);
  ASSERT_TRUE(ViewShown());
  const QString before = View()->figures().front()->accessibleDescription();
  window_.Click(window_.Option(1));
  EXPECT_FALSE(ViewShown());
  Summarise();
  window_.Click(Control());
  ASSERT_TRUE(ViewShown());
  EXPECT_NE(View()->figures().front()->accessibleDescription(), before);
}

// A figure takes the focus by the tab key, shows the yellow ring, and copies itself by its key
// as a picture at the PNG's scale.
TEST_F(LessonWindowTest, AFigureByTheKeyboard) {
  ASSERT_TRUE(testing::ShowActive(window_.window()));
  Summarise();
  window_.Click(Control());
  ASSERT_TRUE(ViewShown());
  ASSERT_TRUE(ViewActive());
  FigureView* first = View()->figures().front();
  EXPECT_EQ(QApplication::focusWidget(), first);
  QTest::keyClick(first, Qt::Key_Tab);
  FigureView* second = View()->figures().at(1);
  ASSERT_EQ(QApplication::focusWidget(), second);
  QApplication::processEvents();
  const QImage image = View()->grab().toImage();
  const QRect r(second->mapTo(View(), QPoint(0, 0)), second->size());
  const QColor yellow = FocusFrame::Colour();
  const int midY = std::min(r.top() + 20, image.height() - 1);
  EXPECT_EQ(image.pixelColor(r.left() - 2, midY), yellow);
  EXPECT_EQ(image.pixelColor(r.right() + 2, midY), yellow);
  EXPECT_EQ(image.pixelColor(r.left() - 1, midY), QColor(0, 128, 0));

  QApplication::clipboard()->clear();
  QTest::keyClick(second, Qt::Key_C, Qt::ControlModifier);
  const QMimeData* data = QApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  ASSERT_TRUE(data->hasImage());
  const QImage copied = qvariant_cast<QImage>(data->imageData());
  EXPECT_EQ(copied.width(), static_cast<int>(second->DesignedSize().width() * kPngScale));
}

// A figure saved in every format the desktop writes; the worksheet and its key as one PDF of
// two landscape A4 pages, the first with no number of the summary, the second with them all.
TEST_F(LessonWindowTest, ItTakesOutItsFiguresAndTheWorksheet) {
  Summarise();
  window_.Click(Control());
  ASSERT_TRUE(ViewShown());
  const FigureView* dots = View()->figures().at(1);
  for (const char* name : {"ドット.png", "ドット.svg", "ドット.pdf"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(SavePicture(dots->Taken(), Path(name)), QString());
    EXPECT_TRUE(QFileInfo(Path(name)).size() > 0);
  }
  const QImage png(Path("ドット.png"));
  EXPECT_EQ(png.width(), static_cast<int>(dots->DesignedSize().width() * kPngScale));

  const std::vector<TakenPicture> pages = View()->Worksheet();
  ASSERT_EQ(pages.size(), 2u);
  ASSERT_EQ(SavePages(pages, Path("ワークシート.pdf")), QString());
  EXPECT_NE(SavePages(pages, Path("ワークシート.png")), QString());
  const QString info = testing::RunTool(QStringLiteral("pdfinfo"), {Path("ワークシート.pdf")});
  EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+2\\n"))) << info.toStdString();
  EXPECT_TRUE(info.contains(QStringLiteral("842 x 595 pts (A4)"))) << info.toStdString();
  for (const int page : {1, 2}) {
    SCOPED_TRACE(page);
    const QString number = QString::number(page);
    const QString text = testing::RunTool(
        QStringLiteral("pdftotext"), {"-f", number, "-l", number, Path("ワークシート.pdf"), "-"});
    for (const char* always : {"ワークシート", "第１四分位数", "四分位範囲", "１組", "104"}) {
      EXPECT_TRUE(text.contains(QString::fromUtf8(always))) << always;
    }
    // The summary's numbers that are no value of the data: the key's alone.
    EXPECT_EQ(text.contains(QStringLiteral("73.5")), page == 2) << text.toStdString();
    EXPECT_EQ(text.contains(QStringLiteral("解答")), page == 2);
  }
}

}  // namespace
}  // namespace hakohige
