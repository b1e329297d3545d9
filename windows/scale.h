#pragma once

// The screen's scale for the Windows face's windows, by the functions Windows 10 brought (1607)
// where the system has them: they are looked up, not imported, so that the program still
// starts on an older Windows, where the system's one scale stands in for each monitor's.

#include "windows/win32.h"

namespace hakohige {

// The system's scale in dots per inch (96 at 100 %).
UINT SystemDpi();
// The scale of the monitor a window is on; the system's on a Windows without it.
UINT WindowDpi(HWND window);
// Grows a client area to the window's frame around it (a style without a menu) at a scale.
void AddFrame(RECT& area, DWORD style, UINT dpi);

}  // namespace hakohige
