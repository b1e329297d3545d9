#pragma once

// A picture taken out of the window: drawn again for a file (PNG, SVG or PDF, by the file
// name's ending) or for a printer, always black on white whatever the desktop's theme, with
// the dialogs that ask for the file and the printer.

#include <QColor>
#include <QSize>
#include <QString>
#include <functional>

class QImage;
class QPainter;
class QPrinter;
class QWidget;

namespace hakohige {

struct TakenPicture {
  QString name;  // the document's title, and the file name offered
  QSize size;    // in logical pixels
  // A PDF and a print on one landscape A4 page; else a PDF page of the picture's own size.
  bool onLandscapeA4 = false;
  // Draws the picture with one unit a logical pixel, from its top left.
  std::function<void(QPainter&)> render;
};

// The picture at scale times its size.
QImage PictureImage(const TakenPicture& picture, qreal scale);

// A printer set up for the picture before its dialog: a landscape A4 page where it asks for
// one.
void SetUpPrinter(QPrinter& printer, const TakenPicture& picture);

// Each empty when it was done, else the message saying why not.
QString SavePicture(const TakenPicture& picture, const QString& path);
QString PrintPicture(const TakenPicture& picture, QPrinter& printer);

// Ask for a file or a printer in the program's own Japanese dialogs, then save or print. Empty
// when done or given up by the user, else the message saying why not.
QString AskAndSavePicture(QWidget* parent, const TakenPicture& picture, const QString& caption);
QString AskAndPrintPicture(QWidget* parent, const TakenPicture& picture);

}  // namespace hakohige
