#pragma once

// Picture2 and Picture3 in the Windows face: child windows of their own class that paint
// their kept pictures with GDI.

#include "windows/win32.h"

#include "form/kept_picture.h"
#include "form/layout.h"
#include "windows/gdi_picture.h"

namespace hakohige {

class Form1Window;

inline constexpr wchar_t kSurfaceClass[] = L"HakohigeSurface";

// Picture2 and Picture3: a window of its own class that paints its kept picture, its text
// under the line and rectangle objects in their stacking order, at the window's scale.
class SurfaceWindow : public KeptPicture {
 public:
  SurfaceWindow(Form1Window& form, const layout::Control& control, HWND parent, int id);
  ~SurfaceWindow() override = default;

  HWND hwnd() const { return hwnd_; }
  const layout::SurfaceRole& role() const { return role_; }
  void SetFactor(double factor) {
    factor_ = factor;
    InvalidateRect(hwnd_, nullptr, FALSE);
  }

  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

 protected:
  void Changed() override;

 private:
  Form1Window& form_;
  const layout::Control& control_;
  const layout::SurfaceRole& role_;
  HWND hwnd_ = nullptr;
  double factor_ = 1;
  FontCache fonts_;
};

}  // namespace hakohige
