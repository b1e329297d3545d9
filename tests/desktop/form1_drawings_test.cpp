// ② and ③ in the window: what they leave when no plot can be drawn, the menus, and long use.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QTest>
#include <string>
#include <vector>

#include "form/layout.h"
#include "tests/desktop/window_fixture.h"

namespace hakohige {
namespace {

using testing::FixtureFolder;
using testing::FixtureSheet;
using testing::ReplaceWorkbook;
using testing::StateOf;
using testing::WindowState;
using testing::WindowUnderTest;

const std::filesystem::path kShipped(std::u8string(HAKOHIGE_SHIPPED_WORKBOOK_PATH));

void ClickThrough(WindowUnderTest& window, std::initializer_list<const char*> buttons) {
  for (const char* button : buttons) window.Click(window.Button(button));
}

TEST(Form1DrawingsTest, WithoutAScaleThePlotStaysAsItWas) {
  struct Row {
    const char* name;
    FixtureSheet sheet;
    QString message;
  };
  const Row rows[] = {
      {"both series empty",
       {"サンプル", "空", {}, {}},
       QStringLiteral("どちらの組にもデータがないため、箱ひげ図をかけません。")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FixtureFolder folder({{"サンプル", "表題", {1, 2, 3}, {4, 5, 6}}});
    WindowUnderTest window(folder.workbook());
    ClickThrough(window, {"Command2", "Command3", "Command4"});
    ReplaceWorkbook(folder.workbook(), {row.sheet});
    ClickThrough(window, {"Command2", "Command3"});
    ASSERT_TRUE(window.failures.empty());
    const QImage before = window.Picture("Picture3")->Picture(1);
    const WindowState state = StateOf(window);

    window.Click(window.Button("Command4"));
    ASSERT_EQ(window.failures.size(), 1u);
    EXPECT_TRUE(window.failures[0].startsWith(row.message)) << window.failures[0].toStdString();
    EXPECT_EQ(window.Picture("Picture3")->Picture(1), before);
    EXPECT_EQ(StateOf(window), state);
  }
}

TEST(Form1DrawingsTest, TheKeysOfTheTableCopyItAsText) {
  WindowUnderTest window(kShipped);
  ASSERT_TRUE(testing::ShowActive(window.window()));
  ClickThrough(window, {"Command2", "Command3"});
  DrawingSurface* picture2 = window.Picture("Picture2");
  picture2->setFocus();
  QApplication::clipboard()->clear();
  QTest::keyClick(picture2, Qt::Key_C, Qt::ControlModifier);
  const QMimeData* data = QApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->text(),
            QStringLiteral("\t最小値\t第１四分位数\t第２四分位数\t第３四分位数\t最大値\n"
                           "１組\t34\t64\t70\t83\t100\n"
                           "２組\t14\t52\t64\t73.5\t89\n"
                           "(点)\n"));
  // Cells only: a spreadsheet would paste a picture beside them in their place.
  EXPECT_TRUE(data->hasHtml());
  EXPECT_FALSE(data->hasImage());
}

TEST(Form1DrawingsTest, TheMenusChangeNothingInTheWindow) {
  WindowUnderTest window(kShipped);
  ClickThrough(window, {"Command2", "Command3", "Command4"});
  const WindowState state = StateOf(window);
  for (const char* name : {"Picture2", "Picture3"}) {
    SCOPED_TRACE(name);
    DrawingSurface* picture = window.Picture(name);
    const QImage before = picture->Picture(1);
    for (QAction* action : picture->actions()) {
      if (action->text().contains(QStringLiteral("コピー"))) action->trigger();
    }
    EXPECT_TRUE(QApplication::clipboard()->mimeData()->hasImage());
    EXPECT_EQ(picture->Picture(1), before);
    EXPECT_EQ(StateOf(window), state);
  }
  EXPECT_TRUE(window.failures.empty());
}

// Many rounds over every sheet, with a failing load in each, leave the surfaces holding the
// same objects and showing the same pictures as the first rounds did.
TEST(Form1DrawingsTest, FiveHundredRoundsLeaveTheSurfacesAsTheFirstDid) {
  testing::TempDir dir;
  const std::filesystem::path workbook = dir.path() / u8"データＢ.xlsx";
  const std::filesystem::path away = dir.path() / "away.xlsx";
  std::filesystem::copy_file(kShipped, workbook);
  WindowUnderTest window(workbook);
  std::vector<std::pair<QImage, QImage>> firstPictures;
  for (int round = 0; round < 500; ++round) {
    const int sheet = round % 6;
    window.Click(window.Option(sheet));
    ClickThrough(window, {"Command2", "Command3", "Command4"});
    std::filesystem::rename(workbook, away);
    window.Click(window.Button("Command2"));
    std::filesystem::rename(away, workbook);
    ASSERT_EQ(window.failures.size(), static_cast<size_t>(round + 1));

    DrawingSurface* picture2 = window.Picture("Picture2");
    DrawingSurface* picture3 = window.Picture("Picture3");
    ASSERT_EQ(picture3->ElementCount(ObjectArray::Line4), 21);
    ASSERT_EQ(picture2->ElementCount(ObjectArray::Line1), 6);
    std::pair pictures{picture2->Picture(1), picture3->Picture(1)};
    // The first drawing of a plot writes its tick values at the layout's font size, every
    // later one at 20 points, so the plots are compared with each sheet's second round.
    if (round < 6) {
      firstPictures.push_back(std::move(pictures));
      continue;
    }
    ASSERT_EQ(pictures.first, firstPictures[sheet].first) << round;
    if (round < 12) {
      firstPictures[sheet].second = pictures.second;
    } else {
      ASSERT_EQ(pictures.second, firstPictures[sheet].second) << round;
    }
  }
}

}  // namespace
}  // namespace hakohige
