#pragma once

// The desktop's drawing surface: Picture2 or Picture3 as a Qt widget that paints its kept
// picture at the window's scale, with the surface's menu of copying, saving and printing.

#include <QFrame>
#include <QString>
#include <functional>
#include <string_view>
#include <utility>

#include "desktop/picture_output.h"
#include "form/kept_picture.h"
#include "form/layout.h"
#include "form/surface_outputs.h"
#include "form/table_copies.h"

class QAction;
class QImage;
class QPrinter;

namespace hakohige {

// An item of a menu of a surface or a figure, with its key while the widget has the focus, and
// a separator of such a menu; each to be added to the widget.
QAction* MenuAction(QWidget* widget, std::string_view caption, char key);
QAction* MenuSeparator(QWidget* widget);

// Picture2 and Picture3 on the desktop: a framed widget that paints its kept picture as the
// marks every face paints (form/surface_marks.h), the text drawn on it under the line and
// rectangle objects in their stacking order. The picture is kept as what was drawn, not as
// pixels, so that its marks are made again at any resolution (a picture saved as SVG or PDF
// keeps its texts as text) and at any scale of the window. The surface is black on white
// whatever the desktop's theme, as the layout fixes it.
class DrawingSurface : public QFrame, public KeptPicture {
  Q_OBJECT

 public:
  // One of the layout's two surfaces, its menu's items as its role gives them.
  DrawingSurface(const layout::SurfaceRole& surface, QWidget* parent);

  // Which of the layout's two surfaces it is.
  layout::SurfaceContent content() const { return content_; }

  // For tests: whether an object is shown.
  bool IsObjectVisible(ObjectId id) const { return Find(id).visible; }

  // The factor of the window's scale: the surface paints its kept picture, which stays in the
  // layout's twips, that much larger or smaller. Its border keeps its designed pixels.
  void SetViewScale(double factor);
  double viewScale() const { return viewScale_; }

  // The surface as designed, border and all, in logical pixels.
  QSize DesignedSize() const { return designedSize_; }

  // Taking out what the surface shows as designed, drawn again for the output: the clipboard
  // (the table, once drawn, as tab-separated text and as an HTML table, so that it pastes
  // as cells; else the picture), a file whose name ends in .png, .svg or .pdf, a printer's
  // page. The table's cells are asked for at the copy, from Form1, which keeps them.
  void SetCopiedCells(std::function<TableCells()> cells) { copiedCells_ = std::move(cells); }
  // The handout of the title, the table and the plot, which the menu's last items take out;
  // the window makes it.
  void SetHandout(std::function<TakenPicture()> handout) { handout_ = std::move(handout); }
  // Beyond the designed window: the item that opens the view 「くわしく見る」, after the items of
  // the surface's own picture and before the handout's.
  void AddViewItem(const std::function<void()>& open);

  TakenPicture Taken() const;
  QImage Picture(qreal scale) const;
  void CopyToClipboard() const;
  void CopyPictureToClipboard() const;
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
  // The menu's items from the table of every face's surface menu, with their keys.
  void AddMenu(const layout::SurfaceRole& surface);
  void Run(SurfaceAction action);

  layout::SurfaceContent content_;
  const layout::Control& control_;
  QSize designedSize_;
  double viewScale_ = 1;
  std::function<TableCells()> copiedCells_;
  std::function<TakenPicture()> handout_;
  QAction* handoutSeparator_ = nullptr;
};

}  // namespace hakohige
