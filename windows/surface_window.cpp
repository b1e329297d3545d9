#include "windows/surface_window.h"

#include <windowsx.h>

#include "windows/form1_window.h"
#include "windows/win32_text.h"

namespace hakohige {

SurfaceWindow::SurfaceWindow(Form1Window& form, const layout::Control& control, HWND parent, int id)
    : KeptPicture(control, layout::SurfaceOf(control).objects),
      form_(form),
      control_(control),
      role_(layout::SurfaceOf(control)) {
  hwnd_ = CreateWindowExW(0, kSurfaceClass, Wide(layout::AccessibleName(control)).c_str(),
                          WS_CHILD | WS_TABSTOP | WS_GROUP, 0, 0, 1, 1, parent,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                          GetModuleHandleW(nullptr), this);
  SetTextMeasure(MeasuredTextWidth);
}

LRESULT CALLBACK SurfaceWindow::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* surface = reinterpret_cast<SurfaceWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (surface == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  switch (message) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window, &paint);
      RECT client;
      GetClientRect(window, &client);
      // Painted on a bitmap first, so that a repaint does not flicker.
      HDC memory = CreateCompatibleDC(dc);
      HBITMAP bitmap = CreateCompatibleBitmap(dc, client.right, client.bottom);
      HGDIOBJ old = SelectObject(memory, bitmap);
      PaintMarks(memory, SurfaceMarks(*surface, surface->control_, surface->factor_), POINT{0, 0},
                 surface->fonts_);
      BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
      SelectObject(memory, old);
      DeleteObject(bitmap);
      DeleteDC(memory);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      SetFocus(window);
      return 0;
    case WM_CONTEXTMENU: {
      POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (at.x == -1 && at.y == -1) {  // the menu key or Shift+F10
        at = {0, 0};
        ClientToScreen(window, &at);
      }
      surface->form_.ShowMenu(surface->role_, at);
      return 0;
    }
    case WM_GETDLGCODE:
      return DLGC_WANTCHARS;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

void SurfaceWindow::Changed() {
  ShowWindow(hwnd_, shown() ? SW_SHOWNA : SW_HIDE);
  InvalidateRect(hwnd_, nullptr, FALSE);
}

}  // namespace hakohige
