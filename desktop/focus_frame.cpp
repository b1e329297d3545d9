/*
 * Draws a ring around the focused control and keeps it in place. Follow does all the placing: it
 * runs on each change of focus in the application and on the events that eventFilter sees from the
 * window and the ringed control. paintEvent then fills only the border, so the control stays
 * visible inside.
 */
#include "desktop/focus_frame.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>

namespace hakohige {

FocusFrame::FocusFrame(QWidget* window) : QFocusFrame(window) {
  setObjectName(QStringLiteral("FocusFrame"));
  // A workbook dropped on the ring goes to the window under it.
  setAcceptDrops(false);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setAttribute(Qt::WA_NoSystemBackground);
  setFocusPolicy(Qt::NoFocus);
  hide();
  connect(qApp, &QApplication::focusChanged, this, [this] { Follow(); });
  window->installEventFilter(this);
}

QColor FocusFrame::Colour() {
  const layout::Rgb rgb = layout::kFocusRingColour.rgb;
  return QColor(rgb.red, rgb.green, rgb.blue);
}

void FocusFrame::Follow() {
  QWidget* window = parentWidget();
  QWidget* focused = QApplication::focusWidget();
  // The filter moves with the ring, so only the window and the current control are watched; a
  // control destroyed meanwhile has left the pointer null.
  if (ringed_) ringed_->removeEventFilter(this);
  ringed_ = nullptr;
  // Only a direct child is ringed, since its geometry is in the window's coordinates, as the
  // ring's is.
  if (focused == nullptr || focused->parentWidget() != window || !window->isActiveWindow() ||
      !focused->isVisible()) {
    hide();
    return;
  }
  ringed_ = focused;
  // Hiding or moving the control moves the ring with it.
  focused->installEventFilter(this);
  const int margin = kGap + kWidth;
  // With a gap of 1 and a width of 2, a 100 by 30 control at (10, 10) gets a 106 by 36 ring at (7,
  // 7).
  setGeometry(focused->geometry().adjusted(-margin, -margin, margin, margin));
  raise();
  show();
  update();
}

bool FocusFrame::eventFilter(QObject*, QEvent* event) {
  switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Hide:
    case QEvent::Show:
    case QEvent::WindowActivate:
    case QEvent::WindowDeactivate:
      Follow();
      break;
    default:
      break;
  }
  // The events are only observed; false lets them reach their widget.
  return false;
}

void FocusFrame::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QRect outer = rect();
  const QRect inner = outer.adjusted(kWidth, kWidth, -kWidth, -kWidth);
  const QColor colour = Colour();
  painter.fillRect(QRect(outer.topLeft(), QSize(outer.width(), kWidth)), colour);
  painter.fillRect(QRect(QPoint(outer.left(), inner.bottom() + 1), QSize(outer.width(), kWidth)),
                   colour);
  painter.fillRect(QRect(QPoint(outer.left(), inner.top()), QSize(kWidth, inner.height())), colour);
  painter.fillRect(QRect(QPoint(inner.right() + 1, inner.top()), QSize(kWidth, inner.height())),
                   colour);
}

}  // namespace hakohige
