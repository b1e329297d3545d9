#pragma once

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QString>
#include <span>
#include <vector>

#include "ui/layout.h"
#include "ui/surface.h"

class QImage;
class QPainter;
class QPrinter;

namespace hakohige {

// Picture2 and Picture3: a framed surface that keeps the text drawn on it until it is cleared,
// with line and rectangle objects painted above the text in their stacking order. The text is
// kept as what was drawn, not as pixels, so that the surface can be drawn again at any
// resolution (a picture saved as SVG or PDF keeps its text and lines as vectors).
class DrawingSurface : public QFrame, public Surface {
  Q_OBJECT

 public:
  // copyCaption names the first item of the surface's menu, which copies what it shows.
  DrawingSurface(const layout::Control& control, std::span<const layout::SurfaceObject> objects,
                 const QString& copyCaption, QWidget* parent);

  void Show() override;
  void Clear() override;
  float InnerWidth() const override;
  float InnerHeight() const override;
  void SetTextPosition(float x, float y) override;
  void SetFontSize(float points) override;
  void DrawText(const std::string& text) override;
  LineEnds Line(ObjectId id) const override;
  void MoveLine(ObjectId id, const LineEnds& ends) override;
  RectangleBox Rectangle(ObjectId id) const override;
  void MoveRectangle(ObjectId id, const RectangleBox& box) override;
  void SetObjectVisible(ObjectId id, bool visible) override;

  // Makes element index of array a hidden copy of element 0, stacked above every object.
  void AddCopy(ObjectArray array, int index);
  int ElementCount(ObjectArray array) const;
  bool IsObjectVisible(ObjectId id) const;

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

 private:
  // A text as drawn: its place, and its font and the font's ascent, made once when drawn
  // rather than at every paint.
  struct DrawnText {
    float x;
    float y;
    QFont font;
    qreal ascent;
    QString text;
  };
  // An object where it stands now, and whether it shows.
  struct PlacedObject : layout::SurfaceObject {
    bool visible;
  };

  // What the surface shows, with the painter's origin at its top left and one unit a logical
  // pixel: the inner area alone, or with the border.
  void Render(QPainter& painter) const;
  void RenderWhole(QPainter& painter) const;
  void AskAndSave();
  void AskAndPrint();
  PlacedObject& Find(ObjectId id);
  const PlacedObject& Find(ObjectId id) const;

  QColor background_;
  QColor foreground_;
  std::vector<DrawnText> texts_;
  std::vector<PlacedObject> objects_;
  float textX_ = 0;
  float textY_ = 0;
  float fontPoints_;
  QString copyText_;
};

}  // namespace hakohige
