#include "desktop/picture_output.h"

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
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>

#include "form/output_messages.h"

namespace hakohige {

namespace {

// Draws the picture into a page's area, scaled down where it does not fit, centred on whole
// units, so that a one-pixel line on it stays one line.
void RenderFitted(const TakenPicture& picture, QPainter& painter, const QRectF& area) {
  const qreal scale =
      std::min(area.width() / picture.size.width(), area.height() / picture.size.height());
  const qreal fitted = picture.onLandscapeA4 ? std::min<qreal>(scale, 1) : scale;
  const QSizeF drawn = QSizeF(picture.size) * fitted;
  painter.translate(std::floor(area.left() + (area.width() - drawn.width()) / 2),
                    std::floor(area.top() + (area.height() - drawn.height()) / 2));
  painter.scale(fitted, fitted);
  painter.fillRect(QRect(QPoint(0, 0), picture.size), Qt::white);
  picture.render(painter);
}

// A landscape A4 page, with margins that keep every line off the paper's edge.
QPageLayout LandscapeA4() {
  return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(10, 10, 10, 10),
                     QPageLayout::Millimeter);
}

}  // namespace

QImage PictureImage(const TakenPicture& picture, qreal scale) {
  QImage image((QSizeF(picture.size) * scale).toSize(), QImage::Format_RGB32);
  image.setDevicePixelRatio(scale);
  image.fill(Qt::white);
  QPainter painter(&image);
  picture.render(painter);
  return image;
}

QString SavePicture(const TakenPicture& picture, const QString& path) {
  const QString ending = QFileInfo(path).suffix().toLower();
  const QString name = QFileInfo(path).fileName();
  const QString unwritable = QString::fromStdString(SaveFailedMessage(name.toStdString()));
  if (ending == QLatin1String("png")) {
    // Drawn at twice the screen's size, so that it stays sharp in a printed document.
    return PictureImage(picture, 2).save(path, "PNG") ? QString() : unwritable;
  }
  if (ending == QLatin1String("svg")) {
    QSvgGenerator generator;
    generator.setFileName(path);
    generator.setSize(picture.size);
    generator.setViewBox(QRect(QPoint(0, 0), picture.size));
    generator.setTitle(picture.name);
    QPainter painter;
    if (!painter.begin(&generator)) return unwritable;
    painter.fillRect(QRect(QPoint(0, 0), picture.size), Qt::white);
    picture.render(painter);
    return painter.end() && QFileInfo(path).size() > 0 ? QString() : unwritable;
  }
  if (ending == QLatin1String("pdf")) {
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
    if (!painter.begin(&writer)) return unwritable;
    RenderFitted(picture, painter, QRectF(QPointF(0, 0), QSizeF(writer.width(), writer.height())));
    return painter.end() ? QString() : unwritable;
  }
  return QString::fromStdString(UnknownEndingMessage(name.toStdString(), ".png、.svg、.pdf"));
}

QString PrintPicture(const TakenPicture& picture, QPrinter& printer) {
  QPainter painter;
  if (!painter.begin(&printer)) {
    return QString::fromStdString(PrintFailedMessage());
  }
  // Scaled to fit the page, keeping its proportions; the painter starts at the top left of
  // the page's printable area.
  RenderFitted(picture, painter,
               QRectF(QPointF(0, 0), printer.pageRect(QPrinter::DevicePixel).size()));
  painter.end();
  return QString();
}

QString AskAndSavePicture(QWidget* parent, const TakenPicture& picture, const QString& caption) {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  QString selected;
  // The program's own dialog, which speaks Japanese whatever the desktop's language.
  QString path = QFileDialog::getSaveFileName(
      parent, caption, folder + QLatin1Char('/') + picture.name + ".png",
      QStringLiteral("PNG 画像 (*.png);;SVG 画像 (*.svg);;PDF (*.pdf)"), &selected,
      QFileDialog::DontUseNativeDialog);
  if (path.isEmpty()) return QString();
  // A name without a known ending takes the ending of the chosen kind.
  const QString ending = QFileInfo(path).suffix().toLower();
  if (ending != "png" && ending != "svg" && ending != "pdf") {
    path += selected.contains("svg") ? ".svg" : selected.contains("pdf") ? ".pdf" : ".png";
  }
  return SavePicture(picture, path);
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
