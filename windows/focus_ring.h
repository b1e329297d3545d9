#pragma once

// The ring that shows which control of the window has the keyboard's focus: a yellow line
// around it, a gap outside its edge, on the window's green, while the window is active. The
// keys Enter and Space press the control it rings, and a surface takes its copy, save and
// print keys only then, so the user must see where the focus is. It moves when a control says
// that it has gained or lost the focus.

#include "windows/win32.h"

namespace hakohige {

class FocusRing {
 public:
  explicit FocusRing(HWND window) : window_(window) {}

  // A control of the window has gained the focus.
  void Gained(HWND control) {
    last_ = control;
    Move(control);
  }
  // A control has lost it; the ring goes with it, unless another has gained it first.
  void Lost(HWND control) {
    if (control == ringed_) Move(nullptr);
  }
  // The control that gained the focus last, which gets it back when the window gets it (after
  // the window was inactive or minimised), as in a dialog.
  HWND last() const { return last_; }
  // Paints the ring again where it stands now: after the window became active or inactive, or
  // the ringed control was shown or hidden.
  void Repaint() const;
  // Paints it on the window's device context in its colour, while the window is active.
  void Paint(HDC dc, COLORREF colour) const;

 private:
  void Move(HWND control);
  // Where the ring stands in the window's client area; empty when it rings nothing or a hidden
  // control.
  RECT Place() const;

  HWND window_;
  HWND ringed_ = nullptr;
  HWND last_ = nullptr;
};

}  // namespace hakohige
