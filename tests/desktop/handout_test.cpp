// What the window hands out: the table's copy as an HTML table on the clipboard, the title, table
// and plot on one page, and a workbook dropped onto the window.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QUrl>
#include <QXmlStreamReader>
#include <algorithm>
#include <vector>

#include "desktop/picture_output.h"
#include "tests/desktop/window_fixture.h"
#include "tests/support/xlsx_fixture.h"

namespace hakohige {
namespace {

using testing::FixtureFolder;
using testing::WindowUnderTest;

const std::filesystem::path kShipped(std::u8string(HAKOHIGE_SHIPPED_WORKBOOK_PATH));

using Cells = std::vector<std::vector<QString>>;

// The cells of the one table of an HTML text, read as XML, so that every tag must be closed
// and every text escaped.
Cells ParsedTable(const QString& html, QString* error) {
  Cells rows;
  QXmlStreamReader reader(html);
  QString cell;
  bool inCell = false;
  while (!reader.atEnd()) {
    reader.readNext();
    if (reader.isStartElement() && reader.name() == QLatin1String("tr")) rows.emplace_back();
    if (reader.isStartElement() && reader.name() == QLatin1String("td")) {
      inCell = true;
      cell.clear();
    }
    if (reader.isCharacters() && inCell) cell += reader.text();
    if (reader.isEndElement() && reader.name() == QLatin1String("td")) {
      inCell = false;
      rows.back().push_back(cell);
    }
  }
  if (reader.hasError()) *error = reader.errorString();
  return rows;
}

TEST(HandoutTest, TheTablesCopyIsAlsoAnHtmlTable) {
  WindowUnderTest window(kShipped);
  for (const char* button : {"Command2", "Command3"}) window.Click(window.Button(button));
  QApplication::clipboard()->clear();
  window.Picture("Picture2")->actions().at(0)->trigger();
  const QMimeData* data = QApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  ASSERT_TRUE(data->hasHtml());
  EXPECT_FALSE(data->hasImage());
  EXPECT_TRUE(data->hasText());
  QString error;
  const Cells expected = {
      {"", "最小値", "第１四分位数", "第２四分位数", "第３四分位数", "最大値"},
      {"１組", "34", "64", "70", "83", "100"},
      {"２組", "14", "52", "64", "73.5", "89"},
      {"(点)"},
  };
  EXPECT_EQ(ParsedTable(data->html(), &error), expected);
  EXPECT_TRUE(error.isEmpty()) << error.toStdString();
}

class HandoutFiles : public ::testing::Test {
 protected:
  HandoutFiles() : window_(kShipped) {
    for (const char* button : {"Command2", "Command3", "Command4"}) {
      window_.Click(window_.Button(button));
    }
  }
  QString Path(const char* name) const { return PathText(dir_.path() / name); }
  // What one page of a PDF must hold: the title, the table's numbers and the tick values.
  static void ExpectTheWholeHandout(const QString& text) {
    for (const char* expected : {"数学の小テストの得点", "第１四分位数", "73.5", "100", "89",
                                 "１組", "２組", "(点)", "4", "14", "24", "94", "104"}) {
      EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    }
  }

  testing::TempDir dir_;
  WindowUnderTest window_;
};

TEST_F(HandoutFiles, BothMenusEndInTheHandout) {
  for (const char* name : {"Picture2", "Picture3"}) {
    SCOPED_TRACE(name);
    QStringList captions;
    for (const QAction* action : window_.Picture(name)->actions()) {
      if (!action->isSeparator()) captions << action->text();
    }
    ASSERT_GE(captions.size(), 5);
    EXPECT_EQ(captions[captions.size() - 2], QStringLiteral("表と図をまとめて保存…"));
    EXPECT_EQ(captions.back(), QStringLiteral("表と図をまとめて印刷…"));
  }
}

TEST_F(HandoutFiles, OneLandscapeA4PageHoldsTheTitleTheTableAndThePlot) {
  const TakenPicture handout = window_.window().Handout();
  ASSERT_EQ(SavePicture(handout, Path("まとめ.pdf")), QString());
  const QString info = testing::RunTool(QStringLiteral("pdfinfo"), {Path("まとめ.pdf")});
  EXPECT_TRUE(info.contains(QRegularExpression("Pages:\\s+1\\n"))) << info.toStdString();
  EXPECT_TRUE(info.contains(QStringLiteral("842 x 595 pts (A4)"))) << info.toStdString();
  ExpectTheWholeHandout(testing::RunTool(QStringLiteral("pdftotext"), {Path("まとめ.pdf"), "-"}));

  // The page drawn again at 96 dots per inch, a pixel for a pixel of the window: the table's
  // frame is one black pixel wide, inside the page, its corners where the window has them.
  testing::RunTool(QStringLiteral("pdftoppm"), {"-r", "96", "-png", "-aa", "no", "-aaVector", "no",
                                                "-singlefile", Path("まとめ.pdf"), Path("まとめ")});
  const QImage page(Path("まとめ.png"));
  ASSERT_FALSE(page.isNull());
  const QImage picture = PictureImage(handout, 1);
  // The handout lies centred on the page, on whole pixels.
  const QPoint at((page.width() - picture.width()) / 2, (page.height() - picture.height()) / 2);
  const auto black = [&](int x, int y) {
    return page.pixelColor(at + QPoint(x, y)).lightness() < 80;
  };
  // Picture2 is the handout's left column from y 56 (Label1 above it) for 170 pixels.
  for (int y = 57; y < 56 + 169; y += 4) {
    ASSERT_TRUE(black(0, y)) << y;
    ASSERT_FALSE(black(1, y + 1) && black(2, y + 1)) << y;  // one pixel, not two
    ASSERT_TRUE(black(1040, y)) << y;
  }
  EXPECT_GT(at.x(), 0);
  EXPECT_GT(at.y(), 0);

  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(Path("印刷.pdf"));
  SetUpPrinter(printer, handout);
  ASSERT_EQ(PrintPicture(handout, printer), QString());
  const QString printed = testing::RunTool(QStringLiteral("pdfinfo"), {Path("印刷.pdf")});
  EXPECT_TRUE(printed.contains(QRegularExpression("Pages:\\s+1\\n"))) << printed.toStdString();
  EXPECT_TRUE(printed.contains(QStringLiteral("842 x 595 pts"))) << printed.toStdString();
  ExpectTheWholeHandout(testing::RunTool(QStringLiteral("pdftotext"), {Path("印刷.pdf"), "-"}));
  // Printed, it fills the printable width as the saved page does: at 96 dots per inch its
  // frames stand as far apart as the window's, 1041 pixels, not a small box in the middle.
  testing::RunTool(QStringLiteral("pdftoppm"), {"-r", "96", "-png", "-aa", "no", "-aaVector", "no",
                                                "-singlefile", Path("印刷.pdf"), Path("印刷")});
  const QImage printedPage(Path("印刷.png"));
  ASSERT_FALSE(printedPage.isNull());
  int left = printedPage.width(), right = -1;
  for (int y = 0; y < printedPage.height(); ++y) {
    for (int x = 0; x < printedPage.width(); ++x) {
      if (printedPage.pixelColor(x, y).lightness() >= 80) continue;
      left = std::min(left, x);
      right = std::max(right, x);
    }
  }
  EXPECT_NEAR(right - left + 1, picture.width(), 1) << left << " to " << right;
}

TEST_F(HandoutFiles, APictureOfTheHandoutHasItsFramesInside) {
  const TakenPicture handout = window_.window().Handout();
  ASSERT_EQ(SavePicture(handout, Path("まとめ.svg")), QString());
  QSvgRenderer svg(Path("まとめ.svg"));
  ASSERT_TRUE(svg.isValid());
  QImage drawn(handout.size, QImage::Format_RGB32);
  drawn.fill(Qt::white);
  QPainter painter(&drawn);
  svg.render(&painter);
  painter.end();
  // The frames of both surfaces are whole black pixels at the picture's edges, as on screen.
  const QImage screen = PictureImage(handout, 1);
  for (int y = 60; y < 220; y += 10) {
    for (int x : {0, handout.size.width() - 1}) {
      EXPECT_EQ(drawn.pixelColor(x, y), QColor(Qt::black)) << x << "," << y;
      EXPECT_EQ(screen.pixelColor(x, y), QColor(Qt::black)) << x << "," << y;
    }
  }
  ASSERT_EQ(SavePicture(handout, Path("まとめ.png")), QString());
  EXPECT_EQ(QImage(Path("まとめ.png")).size(), handout.size * 2);
}

// A workbook dropped onto the window is read in place of the shipped one; anything else is
// refused with a sentence saying why, whether it is read (a file that is no workbook, a folder)
// or not (a file of another kind, a web address, two files).
TEST(HandoutTest, AWorkbookDroppedOntoTheWindow) {
  FixtureFolder shipped({{"サンプル", "いつもの表題", {1, 2, 3}, {4, 5, 6}}});
  FixtureFolder other({{"サンプル", "落とした表題", {7, 8, 9}, {4, 5, 6}}});
  const std::filesystem::path dropped = other.workbook().parent_path() / u8"３年 の データ.xlsx";
  std::filesystem::rename(other.workbook(), dropped);
  const std::filesystem::path notAWorkbook = other.workbook().parent_path() / u8"メモ.xlsx";
  QFile(PathText(notAWorkbook)).open(QIODevice::WriteOnly);
  // A workbook under another ending is refused by its name, before it is read.
  const std::filesystem::path text = other.workbook().parent_path() / u8"メモ.txt";
  std::filesystem::copy_file(dropped, text);
  const std::filesystem::path folder = other.workbook().parent_path() / u8"フォルダー.xlsx";
  std::filesystem::create_directory(folder);
  struct Row {
    const char* name;
    QList<QUrl> urls;
    QString caption;  // after the drop; empty: as before
    QString title;    // after ①
    QString refusal;  // the start of the box's sentence; empty: none
  };
  const QString designed = QStringLiteral("１７．データの分析　　　by Quellor");
  const Row rows[] = {
      {"a workbook",
       {QUrl::fromLocalFile(PathText(dropped))},
       designed + QStringLiteral("　－　３年 の データ.xlsx"),
       QStringLiteral("落とした表題"),
       ""},
      {"not a workbook",
       {QUrl::fromLocalFile(PathText(notAWorkbook))},
       designed,
       QStringLiteral("いつもの表題"),
       QStringLiteral("「メモ.xlsx」を開けませんでした。")},
      {"a folder under a workbook's name",
       {QUrl::fromLocalFile(PathText(folder))},
       designed,
       QStringLiteral("いつもの表題"),
       QStringLiteral("「フォルダー.xlsx」はフォルダーのため、ブックとして読み込めませんでした。")},
      {"a file of another kind",
       {QUrl::fromLocalFile(PathText(text))},
       designed,
       QStringLiteral("いつもの表題"),
       QStringLiteral("「メモ.txt」は .xlsx のブックではないため開けません。")},
      {"a web address",
       {QUrl("https://example.org/データ.xlsx")},
       designed,
       QStringLiteral("いつもの表題"),
       QStringLiteral("落としたものはファイルではないため開けません。")},
      {"two files",
       {QUrl::fromLocalFile(PathText(dropped)), QUrl::fromLocalFile(PathText(notAWorkbook))},
       designed,
       QStringLiteral("いつもの表題"),
       QStringLiteral("ファイルは一度に１つしか開けません。")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    WindowUnderTest window(shipped.workbook());
    window.window().show();
    QMimeData data;
    data.setUrls(row.urls);
    const QPoint centre = window.window().rect().center();
    QDragEnterEvent enter(centre, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window.window(), &enter);
    ASSERT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(centre), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&window.window(), &drop);
    EXPECT_EQ(window.window().windowTitle(), row.caption);
    if (row.refusal.isEmpty()) {
      EXPECT_TRUE(window.failures.empty());
    } else {
      ASSERT_EQ(window.failures.size(), 1u);
      EXPECT_TRUE(window.failures[0].startsWith(row.refusal)) << window.failures[0].toStdString();
    }
    window.Click(window.Button("Command2"));
    EXPECT_EQ(window.Label("Label1")->text(), row.title);
  }
  // A text dragged from another program is no drop of files: left to the control under it.
  WindowUnderTest window(shipped.workbook());
  window.window().show();
  QMimeData words;
  words.setText(QStringLiteral("データ"));
  QDragEnterEvent enter(window.window().rect().center(), Qt::CopyAction, &words, Qt::LeftButton,
                        Qt::NoModifier);
  QApplication::sendEvent(&window.window(), &enter);
  EXPECT_FALSE(enter.isAccepted());
}

}  // namespace
}  // namespace hakohige
