#pragma once

// A picture taken out of the window: its marks made again at the output's resolution for a
// file (PNG, SVG or PDF, by the file name's ending) or a printer's page, black on white
// whatever the desktop's theme, with the dialogs that ask for the file and the printer.

#include <QSize>
#include <QString>
#include <functional>
#include <span>
#include <vector>

#include "form/surface_marks.h"

class QImage;
class QPrinter;
class QWidget;

namespace hakohige {

struct TakenPicture {
  QString name;  // the document's title, and the file name offered
  QSize size;    // at factor 1, in logical pixels
  // The handout: a PDF and a print on one landscape A4 page, no larger than designed; else a
  // PDF page of the picture's own size, and a print as large as the page allows.
  bool onLandscapeA4 = false;
  std::function<MarkedPicture(double factor)> marks;
};

// The picture made at scale times its size.
QImage PictureImage(const TakenPicture& picture, qreal scale);
// The picture on the clipboard at the saved PNG's scale, whatever the screen's, so that a
// pasted picture is as sharp in a printed document as a saved one.
void CopyPicture(const TakenPicture& picture);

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

// Pictures as the pages of one document (the worksheet and its answer key): one PDF of their
// pages, or printed one page each; the save dialog offers PDF alone.
QString SavePages(const std::vector<TakenPicture>& pages, const QString& path);
QString PrintPages(const std::vector<TakenPicture>& pages, QPrinter& printer);
QString AskAndSavePages(QWidget* parent, const std::vector<TakenPicture>& pages,
                        const QString& caption);
QString AskAndPrintPages(QWidget* parent, const std::vector<TakenPicture>& pages);

}  // namespace hakohige
