#include "windows/scale.h"

namespace hakohige {

namespace {

// user32's function of that name; none where this Windows lacks it.
template <class Function>
Function User32Function(const char* name) {
  const FARPROC found = GetProcAddress(GetModuleHandleW(L"user32.dll"), name);
  return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(found));
}

}  // namespace

UINT SystemDpi() {
  static const auto function = User32Function<UINT(WINAPI*)()>("GetDpiForSystem");
  if (function) return function();
  const WindowDc screen(nullptr);
  return static_cast<UINT>(GetDeviceCaps(screen.get(), LOGPIXELSX));
}

UINT WindowDpi(HWND window) {
  static const auto function = User32Function<UINT(WINAPI*)(HWND)>("GetDpiForWindow");
  const UINT dpi = function ? function(window) : 0;
  return dpi != 0 ? dpi : SystemDpi();
}

void AddFrame(RECT& area, DWORD style, UINT dpi) {
  static const auto function =
      User32Function<BOOL(WINAPI*)(RECT*, DWORD, BOOL, DWORD, UINT)>("AdjustWindowRectExForDpi");
  // Without it, at the system's scale, the only one such a Windows has.
  if (!function || !function(&area, style, FALSE, 0, dpi))
    AdjustWindowRectEx(&area, style, FALSE, 0);
}

}  // namespace hakohige
