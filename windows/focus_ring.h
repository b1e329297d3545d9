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
    kept_ = control;
    Move(control);
  }
  // A control has lost it; the ring goes with it, unless another has gained it first.
  void Lost(HWND control) {
    if (control == ringed_) Move(nullptr);
  }
  // As a dialog does, the window keeps its focused control while it is inactive (behind a box,
  // a dialog or another program) and gives it the focus back when it is active again, ringed:
  // Keep as it becomes inactive, with the focus it had; GiveBack as it becomes active or is
  // given the focus, false where the control kept can take it no more (hidden, disabled).
  void Keep(HWND focus) {
    if (focus && IsChild(window_, focus)) kept_ = focus;
  }
  bool GiveBack() {
    if (!kept_ || !IsWindowVisible(kept_) || !IsWindowEnabled(kept_)) return false;
    SetFocus(kept_);
    return true;
  }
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
  HWND kept_ = nullptr;
};

}  // namespace hakohige
