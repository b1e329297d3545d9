#pragma once

// The ring around the control that has the keyboard's focus, on the window's green.

#include "windows/win32.h"

namespace hakohige {

// Where the ring around a child of window stands in window's client area; empty when it rings
// nothing or a hidden control.
RECT FocusRing(HWND window, HWND ringed);

void PaintFocusRing(HDC dc, const RECT& ring, HBRUSH yellow);

}  // namespace hakohige
