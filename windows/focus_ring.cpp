/*
 * Keeps a ring around one control and draws it on the parent window's own surface. Move changes
 * the ringed control, Repaint invalidates the ring's area and Paint fills it; both take the
 * rectangle from Place, so the area invalidated matches the area drawn.
 */
#include "windows/focus_ring.h"

#include "form/layout.h"

namespace hakohige {

void FocusRing::Move(HWND control) {
  if (control == ringed_) return;
  // Invalidates the old place while ringed_ still names the old control; without this the old ring
  // would stay on screen.
  Repaint();
  ringed_ = control;
  Repaint();
}

void FocusRing::Repaint() const {
  const RECT place = Place();
  if (!IsRectEmpty(&place)) InvalidateRect(window_, &place, TRUE);
}

RECT FocusRing::Place() const {
  RECT ring{};
  if (!ringed_ || !IsWindowVisible(ringed_)) return ring;
  GetWindowRect(ringed_, &ring);
  // GetWindowRect answers in screen coordinates, while painting and invalidating need the window's
  // client ones.
  MapWindowPoints(nullptr, window_, reinterpret_cast<POINT*>(&ring), 2);
  const int margin = layout::kFocusRingGap + layout::kFocusRingWidth;
  InflateRect(&ring, margin, margin);
  return ring;
}

void FocusRing::Paint(HDC dc, COLORREF colour) const {
  const RECT ring = Place();
  // The window may be a pane of a window of its own (the view's figures), which is what is
  // active.
  if (IsRectEmpty(&ring) || GetActiveWindow() != GetAncestor(window_, GA_ROOT)) return;
  const int width = layout::kFocusRingWidth;
  const RECT strips[] = {{ring.left, ring.top, ring.right, ring.top + width},
                         {ring.left, ring.bottom - width, ring.right, ring.bottom},
                         {ring.left, ring.top, ring.left + width, ring.bottom},
                         {ring.right - width, ring.top, ring.right, ring.bottom}};
  SetDCBrushColor(dc, colour);
  for (const RECT& strip : strips)
    FillRect(dc, &strip, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
}

}  // namespace hakohige
