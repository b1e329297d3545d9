// Taking a drawing out of the window: the clipboard, files and the printer.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QMimeData>
#include <QPrinter>
#include <QTest>
#include <QXmlStreamReader>

#include "desktop/drawing_surface.h"
#include "desktop/qt_text.h"
#include "form/layout.h"
#include "form/table_copies.h"
#include "tests/desktop/window_fixture.h"
#include "tests/support/xlsx_fixture.h"

namespace hakohige {
namespace {

// A surface without a parent, so that it can be shown and activated as a window of its own. The
// sizes expected of the copied picture, the PDF page and the PNG all derive from its 1041 by 170
// pixels.
class TableSurface : public ::testing::Test {
 protected:
  TableSurface() : surface_(layout::kTableSurface, nullptr) {
    surface_.setGeometry(0, 0, 1041, 170);
    surface_.setAccessibleName(QStringLiteral("四分位数の表"));
    surface_.SetTextPosition(2997, 280);
    surface_.DrawText("最小値");
    surface_.SetTextPosition(3356, 1130);
    surface_.DrawText(" 12.5");
  }
  QString Path(const char* name) const { return PathText(dir_.path() / name); }
  // The "-" makes pdftotext write to its standard output, which RunTool returns. Should the tool
  // fail to start, the text is empty and the checks for a text in it fail.
  static QString PdfText(const QString& path) {
    return testing::RunTool(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
  }

  testing::TempDir dir_;
  DrawingSurface surface_;
};

TEST_F(TableSurface, TheMenuHoldsCopySaveAndPrint) {
  QStringList captions;
  for (const QAction* action : surface_.actions()) captions << action->text();
  EXPECT_EQ(captions,
            (QStringList{QStringLiteral("表をコピー"), QStringLiteral("表を画像としてコピー"),
                         QStringLiteral("画像として保存…"), QStringLiteral("印刷…"), QString(),
                         QStringLiteral("表と図をまとめて保存…"),
                         QStringLiteral("表と図をまとめて印刷…")}));
  EXPECT_EQ(surface_.contextMenuPolicy(), Qt::ActionsContextMenu);
}

// The table's copy pastes as cells: its text and an HTML table, with no picture beside them,
// which a spreadsheet would paste in their place; the picture has an item of its own.
TEST_F(TableSurface, CopyPutsTheTableAndThePictureItemThePicture) {
  surface_.SetCopiedCells([] { return TableCells{{"", "最小値"}}; });
  ASSERT_TRUE(testing::ShowActive(surface_));
  surface_.setFocus();
  QApplication::clipboard()->clear();
  QTest::keyClick(&surface_, Qt::Key_C, Qt::ControlModifier);
  const QMimeData* data = QApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->text(), QStringLiteral("\t最小値\n"));
  EXPECT_TRUE(data->hasHtml());
  EXPECT_FALSE(data->hasImage());

  surface_.actions().at(1)->trigger();
  data = QApplication::clipboard()->mimeData();
  ASSERT_NE(data, nullptr);
  ASSERT_TRUE(data->hasImage());
  EXPECT_FALSE(data->hasText());
  const QImage image = qvariant_cast<QImage>(data->imageData());
  // At the saved PNG's scale, whatever the screen's: the saved PNG's pixels.
  EXPECT_EQ(image.size(), QSize(1041, 170) * kPngScale);
  ASSERT_EQ(surface_.SaveAs(Path("表.png")), QString());
  EXPECT_EQ(image.convertToFormat(QImage::Format_RGB32),
            QImage(Path("表.png")).convertToFormat(QImage::Format_RGB32));
  // The border and the rules as on the screen, at twice their size.
  EXPECT_EQ(image.pixelColor(0, 100), QColor(Qt::black));
  EXPECT_EQ(image.pixelColor(2 * (1 + 152), 100), QColor(Qt::black));  // Line1(0) at 2280 twips
  EXPECT_EQ(image.pixelColor(2 * (1 + 100), 200), QColor(Qt::white));
}

TEST_F(TableSurface, SavedFilesHoldTheDrawnTexts) {
  ASSERT_EQ(surface_.SaveAs(Path("表.svg")), QString());
  QFile svg(Path("表.svg"));
  ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
  // Read as XML to the end, so a tag left open or a character left unescaped shows as a reader
  // error.
  QXmlStreamReader reader(&svg);
  QString texts;
  while (!reader.atEnd()) {
    if (reader.readNext() == QXmlStreamReader::Characters) texts += reader.text();
  }
  EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
  EXPECT_TRUE(texts.contains(QStringLiteral("最小値"))) << texts.toStdString();
  EXPECT_TRUE(texts.contains(QStringLiteral("12.5")));

  ASSERT_EQ(surface_.SaveAs(Path("表.pdf")), QString());
  const QString pdf = PdfText(Path("表.pdf"));
  EXPECT_TRUE(pdf.contains(QStringLiteral("最小値"))) << pdf.toStdString();
  EXPECT_TRUE(pdf.contains(QStringLiteral("12.5")));
  // One page of the surface's size: 1041 by 170 pixels at 96 to the inch, in whole points.
  const QString info = testing::RunTool(QStringLiteral("pdfinfo"), {Path("表.pdf")});
  // A point is 1/72 inch: 1041 × 72 / 96 = 780.75 and 170 × 72 / 96 = 127.5, rounded to 781 and
  // 128.
  EXPECT_TRUE(info.contains(QStringLiteral("781 x 128 pts"))) << info.toStdString();

  // The ending in capitals must choose the format just as small letters do.
  ASSERT_EQ(surface_.SaveAs(Path("表.PNG")), QString());
  const QImage png(Path("表.PNG"));
  EXPECT_EQ(png.size(), QSize(2082, 340));  // drawn again at twice the size, not scaled up
}

TEST_F(TableSurface, AFileThatCannotBeWrittenIsSaid) {
  struct Row {
    const char* name;
    QString path;
    QString message;
  };
  // The first three rows fail on the folder, once for each format, and must give the same words.
  // The last has a folder that exists, so only its ending can be refused, in words of its own.
  const Row rows[] = {
      {"no such folder", Path("ない/表.png"), QStringLiteral("「表.png」に保存できませんでした。")},
      {"no such folder, svg", Path("ない/表.svg"),
       QStringLiteral("「表.svg」に保存できませんでした。")},
      {"no such folder, pdf", Path("ない/表.pdf"),
       QStringLiteral("「表.pdf」に保存できませんでした。")},
      {"unknown ending", Path("表.bmpx"), QStringLiteral("「表.bmpx」には保存できません。")},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Only the beginning is compared, which leaves room for a reason after it.
    EXPECT_TRUE(surface_.SaveAs(row.path).startsWith(row.message));
  }
}

TEST_F(TableSurface, PrintingFitsThePage) {
  QPrinter printer(QPrinter::HighResolution);
  // Output to a PDF file needs no real printer and leaves a page whose text can be read back.
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(Path("印刷.pdf"));
  surface_.Print(printer);
  const QString text = PdfText(Path("印刷.pdf"));
  EXPECT_TRUE(text.contains(QStringLiteral("最小値"))) << text.toStdString();
}

}  // namespace
}  // namespace hakohige
