#pragma once

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QString>
#include <map>
#include <span>
#include <utility>

#include "form/kept_picture.h"
#include "form/layout.h"

class QImage;
class QPainter;
class QPrinter;

namespace hakohige {

// Picture2 and Picture3 on the desktop: a framed widget that paints its kept picture, the
// text drawn on it under the line and rectangle objects in their stacking order. The picture
// is kept as what was drawn, not as pixels, so that the surface can be drawn again at any
// resolution (a picture saved as SVG or PDF keeps its text and lines as vectors).
class DrawingSurface : public QFrame, public KeptPicture {
  Q_OBJECT

 public:
  // copyCaption names the first item of the surface's menu, which copies what it shows.
  DrawingSurface(const layout::Control& control, std::span<const layout::SurfaceObject> objects,
                 const QString& copyCaption, QWidget* parent);

  bool IsObjectVisible(ObjectId id) const { return Find(id).visible; }

  // Taking out what the surface shows, border and all, drawn again for the output: text put
  // beside the picture on the clipboard (the table as tab-separated text), the clipboard, a
  // file whose name ends in .png, .svg or .pdf, a printer's page.
  void SetCopyText(const QString& text) { copyText_ = text; }
  QImage Picture(qreal scale) const;
  void CopyToClipboard() const;
  // Each empty when it was done, else the message saying why not.
  QString SaveAs(const QString& path) const;
  QString Print(QPrinter& printer) const;

 signals:
  // An item of the menu failed; the window shows the message.
  void failed(const QString& message);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void Changed() override;

 private:
  // What the surface shows, with the painter's origin at its top left and one unit a logical
  // pixel: the inner area alone, or with the border.
  void Render(QPainter& painter) const;
  void RenderWhole(QPainter& painter) const;
  void AskAndSave();
  void AskAndPrint();
  // The font of a size and its ascent, made at the first text of that size rather than at
  // every paint (a drawing uses three sizes).
  const std::pair<QFont, qreal>& FontOfSize(float points) const;

  QColor background_;
  QColor foreground_;
  mutable std::map<float, std::pair<QFont, qreal>> fonts_;
  QString copyText_;
};

}  // namespace hakohige
