#include "desktop/picture_output.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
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

bool WritePdf(const TakenPicture& picture, const QString& path) {
  QPdfWriter writer(path);
  writer.setTitle(picture.name);
  // One unit a logical pixel.
  writer.setResolution(96);
  if (picture.onLandscapeA4) {
    writer.setPageLayout(LandscapeA4());
  } else {
    // A page of exactly the picture's size.
    writer.setPageSize(QPageSize(QSizeF(picture.size) * 72.0 / 96.0, QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
  }
  QPainter painter;
  if (!painter.begin(&writer)) return false;
  PaintFitted(picture, painter, QSizeF(writer.width(), writer.height()), 1);
  return painter.end();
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
      return WritePdf(picture, path) ? QString() : unwritable;
  }
  return unwritable;
}

QString PrintPicture(const TakenPicture& picture, QPrinter& printer) {
  QPainter painter;
  if (!painter.begin(&printer)) return QtText(PrintFailedMessage());
  // The painter starts at the top left of the page's printable area, in the printer's dots.
  PaintFitted(picture, painter, printer.pageRect(QPrinter::DevicePixel).size(),
              printer.resolution() / 96.0);
  painter.end();
  return QString();
}

QString AskAndSavePicture(QWidget* parent, const TakenPicture& picture, const QString& caption) {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  QStringList kinds;
  for (const PictureFormat format : kWritten) {
    const PictureFormatRow& row = FormatRow(format);
    kinds << QtText(row.kind) + QStringLiteral(" (*") + QtText(row.ending) + QLatin1Char(')');
  }
  QString selected;
  // The program's own dialog, which speaks Japanese whatever the desktop's language.
  const QString path = QFileDialog::getSaveFileName(
      parent, caption,
      folder + QLatin1Char('/') + picture.name + QtText(FormatRow(kWritten[0]).ending),
      kinds.join(QStringLiteral(";;")), &selected, QFileDialog::DontUseNativeDialog);
  if (path.isEmpty()) return QString();
  const qsizetype chosen = std::max<qsizetype>(kinds.indexOf(selected), 0);
  return SavePicture(picture, QtText(WithEnding(path.toStdString(),
                                                kWritten[static_cast<size_t>(chosen)], kWritten)));
}

void SetUpPrinter(QPrinter& printer, const TakenPicture& picture) {
  printer.setDocName(picture.name);
  if (picture.onLandscapeA4) printer.setPageLayout(LandscapeA4());
}

QString AskAndPrintPicture(QWidget* parent, const TakenPicture& picture) {
  QPrinter printer(QPrinter::HighResolution);
  SetUpPrinter(printer, picture);
  QPrintDialog dialog(&printer, parent);
  if (dialog.exec() != QDialog::Accepted) return QString();
  return PrintPicture(picture, printer);
}

}  // namespace hakohige
