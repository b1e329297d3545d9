#include "windows/focus_ring.h"

#include "form/layout.h"

namespace hakohige {

RECT FocusRing(HWND window, HWND ringed) {
  RECT ring{};
  if (!ringed || !IsWindowVisible(ringed)) return ring;
  GetWindowRect(ringed, &ring);
  MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&ring), 2);
  const int margin = layout::kFocusRingGap + layout::kFocusRingWidth;
  InflateRect(&ring, margin, margin);
  return ring;
}

void PaintFocusRing(HDC dc, const RECT& ring, HBRUSH yellow) {
  const int width = layout::kFocusRingWidth;
  const RECT strips[] = {{ring.left, ring.top, ring.right, ring.top + width},
                         {ring.left, ring.bottom - width, ring.right, ring.bottom},
                         {ring.left, ring.top, ring.left + width, ring.bottom},
                         {ring.right - width, ring.top, ring.right, ring.bottom}};
  for (const RECT& strip : strips) FillRect(dc, &strip, yellow);
}

}  // namespace hakohige
