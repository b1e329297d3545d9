#pragma once

// The Windows face of Form1 (Win32): the window built from the designed layout with Windows'
// own buttons, option buttons and labels, the two drawing surfaces painted with GDI from
// their kept pictures, the clicks handed to Form1, its controls and messages shown. The
// designed window is scaled as one picture to the window's size (form/window_fit.h).

#include "windows/win32.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "form/form1.h"
#include "form/layout.h"
#include "form/window_fit.h"
#include "windows/gdi_picture.h"

namespace hakohige {

class SurfaceWindow;

// Shows a message to the user in a box over the window.
using MessageReporter = std::function<void(HWND window, const Message& message)>;

// What the window works with beyond itself, so that a test can stand in for each.
struct WindowServices {
  Form1Services form;
  MessageReporter showMessage;
};

// The workbook beside the program, the embedded engine, the program Windows has for .xlsx
// files, and Windows' message box.
WindowServices WindowsServices();

class Form1Window {
 public:
  explicit Form1Window(WindowServices services = WindowsServices());
  ~Form1Window();
  Form1Window(const Form1Window&) = delete;
  Form1Window& operator=(const Form1Window&) = delete;

  HWND hwnd() const { return hwnd_; }
  const Form1& form() const { return *form_; }
  const WindowFit& fit() const { return fit_; }
  // A surface's kept picture: what its window paints.
  const KeptPicture& Picture(const layout::SurfaceRole& surface) const;
  // The window of a control of the layout by its name ("Command2", "Picture3").
  HWND ControlWindow(std::string_view name) const;
  // The control whose window that is; nullptr for any other.
  const layout::Control* ControlOf(HWND window) const;

  // Reads the workbook at path from now on, as Form1 does; shows its message when refused.
  void OpenWorkbook(const std::filesystem::path& path);

  // What a surface's menu takes out: the surface as designed, and the handout of the title,
  // the table and the plot together.
  TakenPicture Taken(const layout::SurfaceRole& surface) const;
  TakenPicture Handout() const;
  // The surface's copy item: the table as tab-separated text and as HTML once ② has drawn it,
  // else (and for the plot) its picture. Each empty when done, else the message.
  std::string Copy(const layout::SurfaceRole& surface) const;
  std::string CopyPicture(const layout::SurfaceRole& surface) const;

  // Handles a message of the loop before it is dispatched: Enter on a focused button presses
  // it, the surfaces' keys, and the dialog keys (Tab in the designed order, the arrows in the
  // option group). True when it was handled.
  bool PreTranslate(MSG& message);
  // Moves the focus ring after the focus has moved.
  void FollowFocus();

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
  void BuildControls();
  // After a handler: shows Form1's controls, then its message, if any.
  void Show(const std::optional<Message>& message);
  // Places every control and its font at the fit of the window's client area.
  void Rescale();
  void Clicked(const layout::Control& control);
  void ShowMenu(const layout::SurfaceRole& surface, POINT at);
  void RunItem(const layout::SurfaceRole& surface, int item);
  void ReportFailure(const std::string& message);
  COLORREF Shown(const layout::Colour& colour) const;
  HBRUSH Brush(COLORREF colour);

  friend class SurfaceWindow;

  WindowServices services_;
  HWND hwnd_ = nullptr;
  std::vector<std::pair<const layout::Control*, HWND>> placed_;
  std::unique_ptr<SurfaceWindow> Picture2_;
  std::unique_ptr<SurfaceWindow> Picture3_;
  std::unique_ptr<Form1> form_;
  WindowFit fit_{0, 0, 0};
  std::vector<HFONT> fonts_;
  std::vector<std::pair<COLORREF, HBRUSH>> brushes_;
  HWND ringed_ = nullptr;
};

// Runs the window's messages until it is closed; the program's exit code.
int RunMessageLoop(Form1Window& window);

}  // namespace hakohige
