#pragma once

// <windows.h> for the Windows face, and the two things its windows and GDI objects are written
// with: one window procedure for every window class of the face, and owners that free each
// handle when it goes, so that no path (an early return, an exception) leaks one.
// <windows.h> names some functions after their wide forms by macro; DrawText would rename the
// surface's own DrawText, so it goes.

#include <windows.h>

#undef DrawText

#include <memory>
#include <type_traits>

namespace hakohige {

// The procedure of a window class whose windows each belong to a T: the T handed to
// CreateWindowExW is kept in the window's user data at its first message, and every message
// after that goes to its Handle(window, message, wParam, lParam). A T that goes before its
// window clears the user data, and the rest go to Windows.
template <class T>
LRESULT CALLBACK WindowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* owner = reinterpret_cast<T*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  return owner != nullptr ? owner->Handle(window, message, wParam, lParam)
                          : DefWindowProcW(window, message, wParam, lParam);
}

// A handle that Close frees when its owner goes.
template <auto Close>
struct HandleCloser {
  template <class H>
  void operator()(H handle) const {
    Close(handle);
  }
};
template <class H, auto Close>
using Owned = std::unique_ptr<std::remove_pointer_t<H>, HandleCloser<Close>>;

template <class H>
using GdiObject = Owned<H, &DeleteObject>;  // a font, a bitmap
using OwnedDc = Owned<HDC, &DeleteDC>;      // a memory device context, a printer's
using OwnedMenu = Owned<HMENU, &DestroyMenu>;
using OwnedAccelerators = Owned<HACCEL, &DestroyAcceleratorTable>;
using OwnedGlobal = Owned<HGLOBAL, &GlobalFree>;

// A file's handle, closed when it goes; CreateFileW's INVALID_HANDLE_VALUE is held as none.
class OwnedFile {
 public:
  explicit OwnedFile(HANDLE file) : file_(file == INVALID_HANDLE_VALUE ? nullptr : file) {}
  explicit operator bool() const { return static_cast<bool>(file_); }
  HANDLE get() const { return file_.get(); }

 private:
  Owned<HANDLE, &CloseHandle> file_;
};

// A window's device context (the screen's for none), released when it goes.
class WindowDc {
 public:
  explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
  ~WindowDc() {
    if (dc_) ReleaseDC(window_, dc_);
  }
  WindowDc(const WindowDc&) = delete;
  WindowDc& operator=(const WindowDc&) = delete;
  HDC get() const { return dc_; }

 private:
  HWND window_;
  HDC dc_;
};

// A window's painting, from BeginPaint to EndPaint.
class Painting {
 public:
  explicit Painting(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {}
  ~Painting() { EndPaint(window_, &paint_); }
  Painting(const Painting&) = delete;
  Painting& operator=(const Painting&) = delete;
  HDC get() const { return dc_; }

 private:
  HWND window_;
  PAINTSTRUCT paint_{};
  HDC dc_;
};

// A GDI object selected into a device context while this lives; what was selected before is
// selected again after.
class Selection {
 public:
  Selection(HDC dc, HGDIOBJ object) : dc_(dc), previous_(SelectObject(dc, object)) {}
  ~Selection() { SelectObject(dc_, previous_); }
  Selection(const Selection&) = delete;
  Selection& operator=(const Selection&) = delete;

 private:
  HDC dc_;
  HGDIOBJ previous_;
};

}  // namespace hakohige
