/*
 * Shows one figure as a widget of fixed size. SetFigure stores the figure and SetFactor sizes the
 * widget from it, and both ask for a repaint, which draws the marks anew from the stored figure
 * and factor. The menu's actions all end in Run, which hands the picture from Taken to the output
 * functions or passes the worksheet's items on as a signal.
 */
#include "desktop/figure_view.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QPainter>
#include <utility>

#include "desktop/drawing_surface.h"
#include "desktop/marks_painter.h"
#include "desktop/qt_text.h"
#include "form/surface_marks.h"
#include "form/units.h"
#include "form/window_fit.h"

namespace hakohige {

namespace {

// A screen reader is told of a figure as a picture, by its name, with its numbers as its
// description, as of the window's surfaces.
class AccessibleFigure : public QAccessibleWidget {
 public:
  explicit AccessibleFigure(QWidget* figure) : QAccessibleWidget(figure, QAccessible::Graphic) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Description) return widget()->accessibleDescription();
    return QAccessibleWidget::text(kind);
  }
};

// Null for another class name leaves the object to other factories; the cast relies on the name
// having matched.
QAccessibleInterface* FigureAccessible(const QString& className, QObject* object) {
  if (className != QLatin1String(FigureView::staticMetaObject.className())) return nullptr;
  return new AccessibleFigure(static_cast<QWidget*>(object));
}

}  // namespace

FigureView::FigureView(QWidget* parent) : QWidget(parent) {
  // A static local runs its initializer once, so the first figure built installs the factory for
  // all later ones.
  static const bool accessibleInstalled = [] {
    QAccessible::installFactory(FigureAccessible);
    return true;
  }();
  (void)accessibleInstalled;
  // Qt then clears nothing behind the widget, so paintEvent must fill the whole rectangle before
  // it draws.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  setContextMenuPolicy(Qt::ActionsContextMenu);
  setToolTip(QStringLiteral("右クリックのメニューで、コピー、保存、印刷ができます。"));
  for (const ViewMenuItem& item : ViewMenu()) {
    if (item.separatorBefore) addAction(MenuSeparator(this));
    QAction* action = MenuAction(this, item.caption, item.key);
    connect(action, &QAction::triggered, this, [this, run = item.action] { Run(run); });
    addAction(action);
  }
}

void FigureView::SetFigure(Figure figure) {
  figure_ = std::move(figure);
  setObjectName(QtText(figure_.name));
  setAccessibleName(QtText(figure_.name));
  setAccessibleDescription(QtText(figure_.description));
  // The factor is unchanged, but the fixed size comes from the figure's own width and height, so a
  // new figure needs it worked out again.
  SetFactor(factor_);
  update();
}

QSize FigureView::DesignedSize() const {
  return {TwipsToWholePixels(figure_.width), TwipsToWholePixels(figure_.height)};
}

void FigureView::SetFactor(double factor) {
  factor_ = factor;
  const QSize designed = DesignedSize();
  setFixedSize(ScaledCoordinate(designed.width(), factor),
               ScaledCoordinate(designed.height(), factor));
  update();
}

TakenPicture FigureView::Taken() const {
  // The function holds its own copy of the figure, so a picture drawn after another SetFigure
  // still shows the one taken.
  return {QtText(figure_.name), DesignedSize(), false,
          [figure = figure_](double factor) { return FigureMarks(figure, factor); }};
}

void FigureView::Run(ViewAction action) {
  // Stays empty for copying and for the worksheet's items, so failed is emitted only when saving
  // or printing returned a text.
  QString failure;
  switch (action) {
    case ViewAction::Copy:
      CopyPicture(Taken());
      break;
    case ViewAction::SavePicture:
      failure = AskAndSavePicture(this, Taken(), QtText(DialogTitle(layout::kSavePictureItem)));
      break;
    case ViewAction::Print:
      failure = AskAndPrintPicture(this, Taken());
      break;
    case ViewAction::SaveWorksheet:
    case ViewAction::PrintWorksheet:
      emit worksheetAsked(action);
      break;
    case ViewAction::Open:
      break;
  }
  if (!failure.isEmpty()) emit failed(failure);
}

void FigureView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  PaintMarks(painter, FigureMarks(figure_, factor_, false));
}

}  // namespace hakohige
