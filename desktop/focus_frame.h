#pragma once

// The ring that shows which control of the window has the keyboard's focus: a yellow line of
// two pixels, one pixel outside the control's edge, drawn over the window's green. The keys
// Enter and Space press the control it rings, and a surface takes its copy, save and print
// keys only then, so the user must see where the focus is. A QFocusFrame, which a screen reader
// is never shown (Qt leaves it out of the window's accessible tree), though it rings the
// control by itself: it is a line to see, and the control it rings is what the reader says.

#include <QFocusFrame>
#include <QPointer>

#include "form/layout.h"

namespace hakohige {

class FocusFrame : public QFocusFrame {
  Q_OBJECT

 public:
  // Rings whichever child of the window has the focus while the window is active.
  explicit FocusFrame(QWidget* window);

  static constexpr int kGap = layout::kFocusRingGap;
  static constexpr int kWidth = layout::kFocusRingWidth;
  static QColor Colour();

  // Places the ring again, after the window's controls have moved.
  void Follow();

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWidget> ringed_;
};

}  // namespace hakohige
