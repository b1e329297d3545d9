#pragma once

// The Windows face of Form1 (Win32): the window built from the designed layout with Windows'
// own buttons, option buttons and labels, the two drawing surfaces (surface_window.h), the
// clicks handed to Form1, its controls and messages shown, and what the surfaces' menus take
// out (clipboard.h, dialogs.h, gdi_picture.h). The designed window is scaled as one picture to
// the window's size (form/window_fit.h).

#include "windows/win32.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "form/form1.h"
#include "form/layout.h"
#include "form/surface_outputs.h"
#include "form/window_fit.h"
#include "windows/dialogs.h"
#include "windows/focus_ring.h"
#include "windows/gdi_picture.h"
#include "windows/services.h"

namespace hakohige {

class LessonWindow;
class SurfaceWindow;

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
  // For tests: the window of a control of the layout by its name ("Command2", "Picture3").
  HWND ControlWindow(std::string_view name) const;

  // Beyond the designed window: the view 「くわしく見る」 while it has been opened once.
  LessonWindow* lessonWindow() const { return lessonWindow_.get(); }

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
  // it, the keys of the focused surface's menu, and the dialog keys (Tab in the designed
  // order, the arrows in the option group). True when it was handled.
  bool PreTranslate(MSG& message);

  // Says, once the window is shown, that its texts cannot be drawn where the system has no
  // face that writes Japanese.
  void WarnWithoutJapaneseFace();

 private:
  // Label1's caption fitted into the label at the window's scale.
  void ShowTitle();
  // A control of the layout as the window made it, and what a click on it runs.
  struct Placed {
    const layout::Control* control;
    HWND window;
    Form1::Handler click;  // none: a label, or 終了
  };

  // A box or dialog of the window, up while this lives (BoxUp in form1_window.cpp).
  class BoxUp;

  template <class T>
  friend LRESULT CALLBACK WindowProcedure(HWND, UINT, WPARAM, LPARAM);
  LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void BuildControls();
  // After a handler: shows Form1's controls, then its message, if any.
  void Show(const std::optional<Message>& message);
  // Shows or hides the view 「くわしく見る」 as Form1 holds it, after every handler.
  void ShowLessonView();
  // Places every control and its font at the fit of the window's client area.
  void Rescale();
  void Clicked(const Placed& placed);
  void Run(const layout::SurfaceRole& surface, SurfaceAction action);
  // Shows a message in its box; and, when not empty, a failure's sentence.
  void Tell(const Message& message);
  // Runs a dialog (a file or printer to ask for) with the folder pictures are saved in; its
  // failure's sentence, if any.
  std::string Asked(const PictureDialog& dialog);
  void ReportFailure(const std::string& message);
  // Opens the files of a drop, unless a box or dialog is up.
  void Dropped(HDROP drop);
  const Placed* PlacedOf(HWND window) const;
  COLORREF Shown(const layout::Colour& colour) const;

  WindowServices services_;
  HWND hwnd_ = nullptr;
  std::optional<FocusRing> ring_;
  std::vector<Placed> placed_;
  HWND label1_ = nullptr;  // the title
  std::string title_;      // its caption, whole
  std::unique_ptr<SurfaceWindow> Picture2_;
  std::unique_ptr<SurfaceWindow> Picture3_;
  std::unique_ptr<Form1> form_;
  std::unique_ptr<LessonWindow> lessonWindow_;  // goes before the form it shows
  WindowFit fit_{0, 0, 0};
  FontCache fonts_;
  OwnedAccelerators menuKeys_;
  int boxesUp_ = 0;                      // the boxes and dialogs up now (BoxUp)
  std::filesystem::path pictureFolder_;  // where the save dialog opens: the last one saved in
};

// Runs the window's messages until it is closed; the program's exit code.
int RunMessageLoop(Form1Window& window);

}  // namespace hakohige
