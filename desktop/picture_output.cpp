#include "desktop/picture_output.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QMimeData>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <array>
#include <cmath>

#include "desktop/japanese_font.h"
#include "desktop/marks_painter.h"
#include "desktop/qt_text.h"
#include "form/output_messages.h"
#include "form/surface_outputs.h"

namespace hakohige {

namespace {

// What the desktop writes: every format of the table.
constexpr std::array<PictureFormat, 3> kWritten = {PictureFormat::Png, PictureFormat::Svg,
                                                   PictureFormat::Pdf};

// Paints the picture at the factor that fits a page's printable area of that size (in the
// page's dots), centred on whole dots, so that a one-pixel line on it stays one line.
void PaintFitted(const TakenPicture& picture, QPainter& painter, const QSizeF& area,
                 double dotsPerPixel) {
  const double factor = PrintFactor(area.width(), area.height(), picture.size.width(),
                                    picture.size.height(), picture.onLandscapeA4, dotsPerPixel);
  const MarkedPicture marked = picture.marks(factor);
  painter.translate(std::floor((area.width() - marked.width) / 2),
                    std::floor((area.height() - marked.height) / 2));
  painter.fillRect(QRect(0, 0, marked.width, marked.height), Qt::white);
  PaintMarks(painter, marked);
}

QPageLayout LandscapeA4() {
  const double margin = kHandoutPage.margin;
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape,
                     QMarginsF(margin, margin, margin, margin), QPageLayout::Millimeter);
}

bool WriteSvg(const TakenPicture& picture, const QString& path) {
  const std::string svg = SvgOfMarks(picture.marks(1), picture.name.toStdString(),
                                     FaceList(JapaneseFace().toStdString()), MarkBaseline);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  const qint64 size = static_cast<qint64>(svg.size());
  return file.write(svg.data(), size) == size && file.flush();
}

// The page a picture is written on: a landscape A4 page where it asks for one, else a page of
// exactly its size.
void SetPdfPage(QPdfWriter& writer, const TakenPicture& picture) {
  if (picture.onLandscapeA4) {
    writer.setPageLayout(LandscapeA4());
  } else {
    writer.setPageSize(QPageSize(QSizeF(picture.size) * 72.0 / 96.0, QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  }
}

bool WritePdf(std::span<const TakenPicture> pages, const QString& path) {
  QPdfWriter writer(path);
  writer.setTitle(pages.front().name);
  // One unit a logical pixel.
  writer.setResolution(96);
  SetPdfPage(writer, pages.front());
  QPainter painter;
  if (!painter.begin(&writer)) return false;
  for (size_t i = 0; i < pages.size(); ++i) {
    if (i > 0) {
      SetPdfPage(writer, pages[i]);
      if (!writer.newPage()) return false;
    }
    painter.save();
    PaintFitted(pages[i], painter, QSizeF(writer.width(), writer.height()), 1);
    painter.restore();
  }
  return painter.end();
}

// The program's own save dialog, offering the formats written; the path chosen with the ending
// of the format chosen where it names none, or empty where the user gave up.
QString AskForFile(QWidget* parent, const QString& name, const QString& caption,
                   std::span<const PictureFormat> written) {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  QStringList kinds;
  for (const PictureFormat format : written) {
    const PictureFormatRow& row = FormatRow(format);
    kinds << QtText(row.kind) + QStringLiteral(" (*") + QtText(row.ending) + QLatin1Char(')');
  }
  QString selected;
  // The program's own dialog, which speaks Japanese whatever the desktop's language.
  const QString path = QFileDialog::getSaveFileName(
      parent, caption, folder + QLatin1Char('/') + name + QtText(FormatRow(written[0]).ending),
      kinds.join(QStringLiteral(";;")), &selected, QFileDialog::DontUseNativeDialog);
  if (path.isEmpty()) return QString();
  const qsizetype chosen = std::max<qsizetype>(kinds.indexOf(selected), 0);
  return QtText(WithEnding(path.toStdString(), written[static_cast<size_t>(chosen)], written));
}

}  // namespace

QImage PictureImage(const TakenPicture& picture, qreal scale) {
  const MarkedPicture marked = picture.marks(scale);
  QImage image(marked.width, marked.height, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    PaintMarks(painter, marked);
  }
  // Made at the scale, so that it is shown at the size of the picture it is.
  image.setDevicePixelRatio(scale);
  return image;
}

void CopyPicture(const TakenPicture& picture) {
  auto* data = new QMimeData;
  data->setImageData(PictureImage(picture, kPngScale));
  QApplication::clipboard()->setMimeData(data);
}

QString SavePicture(const TakenPicture& picture, const QString& path) {
  const QString name = QFileInfo(path).fileName();
  const QString unwritable = QtText(SaveFailedMessage(name.toStdString()));
  const std::optional<PictureFormat> format = FormatOf(name.toStdString(), kWritten);
  if (!format) return QtText(UnknownEndingMessage(name.toStdString(), EndingsText(kWritten)));
  switch (*format) {
    case PictureFormat::Png:
      return PictureImage(picture, kPngScale).save(path, "PNG") ? QString() : unwritable;
    case PictureFormat::Svg:
      return WriteSvg(picture, path) ? QString() : unwritable;
    case PictureFormat::Pdf:
      return WritePdf(std::span(&picture, 1), path) ? QString() : unwritable;
  }
  return unwritable;
}

QString PrintPicture(const TakenPicture& picture, QPrinter& printer) {
  return PrintPages({picture}, printer);
}

QString PrintPages(const std::vector<TakenPicture>& pages, QPrinter& printer) {
  QPainter painter;
  if (!painter.begin(&printer)) return QtText(PrintFailedMessage());
  for (size_t i = 0; i < pages.size(); ++i) {
    if (i > 0 && !printer.newPage()) return QtText(PrintFailedMessage());
    // The painter starts at the top left of the page's printable area, in the printer's dots.
    painter.save();
    PaintFitted(pages[i], painter, printer.pageRect(QPrinter::DevicePixel).size(),
                printer.resolution() / 96.0);
    painter.restore();
  }
  painter.end();
  return QString();
}

QString SavePages(const std::vector<TakenPicture>& pages, const QString& path) {
  const QString name = QFileInfo(path).fileName();
  constexpr std::array<PictureFormat, 1> kPdf = {PictureFormat::Pdf};
  if (!FormatOf(name.toStdString(), kPdf)) {
    return QtText(UnknownEndingMessage(name.toStdString(), EndingsText(kPdf)));
  }
  return WritePdf(pages, path) ? QString() : QtText(SaveFailedMessage(name.toStdString()));
}

QString AskAndSavePicture(QWidget* parent, const TakenPicture& picture, const QString& caption) {
  const QString path = AskForFile(parent, picture.name, caption, kWritten);
  return path.isEmpty() ? QString() : SavePicture(picture, path);
}

QString AskAndSavePages(QWidget* parent, const std::vector<TakenPicture>& pages,
                        const QString& caption) {
  constexpr std::array<PictureFormat, 1> kPdf = {PictureFormat::Pdf};
  const QString path = AskForFile(parent, pages.front().name, caption, kPdf);
  return path.isEmpty() ? QString() : SavePages(pages, path);
}

QString AskAndPrintPages(QWidget* parent, const std::vector<TakenPicture>& pages) {
  QPrinter printer(QPrinter::HighResolution);
  SetUpPrinter(printer, pages.front());
  QPrintDialog dialog(&printer, parent);
  if (dialog.exec() != QDialog::Accepted) return QString();
  return PrintPages(pages, printer);
}

void SetUpPrinter(QPrinter& printer, const TakenPicture& picture) {
  printer.setDocName(picture.name);
  if (picture.onLandscapeA4) printer.setPageLayout(LandscapeA4());
}

QString AskAndPrintPicture(QWidget* parent, const TakenPicture& picture) {
  return AskAndPrintPages(parent, {picture});
}

}  // namespace hakohige
