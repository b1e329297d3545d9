#pragma once

// A figure of the view 「くわしく見る」 on the desktop (form/lesson_figures.h): a widget that
// paints the figure's marks at the factor the view shows it at, takes the focus, gives a screen
// reader its name and its numbers, and has the figure's menu with its keys
// (form/surface_outputs.h).

#include <QWidget>

#include "desktop/picture_output.h"
#include "form/figure.h"
#include "form/surface_outputs.h"

namespace hakohige {

class FigureView : public QWidget {
  Q_OBJECT

 public:
  explicit FigureView(QWidget* parent);

  void SetFigure(Figure figure);
  const Figure& figure() const { return figure_; }
  // The factor of its designed size it is shown at; its size follows.
  void SetFactor(double factor);
  double factor() const { return factor_; }
  // Its designed size, in logical pixels.
  QSize DesignedSize() const;

  TakenPicture Taken() const;

 signals:
  // An item of the menu failed; the window shows the message.
  void failed(const QString& message);
  // The worksheet's items, which the view takes out (it has the pages).
  void worksheetAsked(ViewAction action);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Run(ViewAction action);

  Figure figure_;
  double factor_ = 1;
};

}  // namespace hakohige
