#pragma once

// The view 「くわしく見る」 in the Windows face: a second window owned by the designed one,
// showing the view's figures one under the other at the window's width (the measures of 数学Ⅰ
// once its check box asks for them), the histogram's class width to choose, and a close
// control; Escape closes it too. Each figure has its menu (copy, save, print, the worksheet
// and its key), its keys, the focus ring and what a screen reader hears, as the designed
// window's surfaces have (figure_window.h).

#include "windows/win32.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "form/form1.h"
#include "windows/dialogs.h"
#include "windows/figure_window.h"
#include "windows/focus_ring.h"
#include "windows/gdi_picture.h"

namespace hakohige {

class LessonWindow {
 public:
  // What the window's controls ask of Form1, through the designed window, which owns both and
  // shows what the handler did; a failure of a figure's menu to be shown; and a dialog of a
  // figure's menu, run by the designed window.
  struct Actions {
    std::function<void(const Form1::Handler&)> run;
    std::function<void(const std::string& message)> report;
    std::function<std::string(const PictureDialog& dialog)> ask;
  };
  LessonWindow(const Form1& form, Actions actions, HWND owner);
  ~LessonWindow();
  LessonWindow(const LessonWindow&) = delete;
  LessonWindow& operator=(const LessonWindow&) = delete;

  HWND hwnd() const { return hwnd_; }
  // Shows the view as Form1 holds it now: its figures made again where it changed.
  void Follow();
  // The focus on the first figure, as the window opens.
  void FocusFirstFigure();
  const std::vector<std::unique_ptr<FigureWindow>>& figures() const { return figures_; }
  // The worksheet and its key, as printed.
  std::vector<TakenPicture> Worksheet() const;

  // Handles a message of the loop for this window before it is dispatched: Escape closes it,
  // Enter presses the close control, the keys of the focused figure's menu, and the dialog
  // keys. True when it was handled.
  bool PreTranslate(MSG& message);

  // For tests: the bar's controls and the pane the figures scroll in.
  HWND measures() const { return measures_; }
  HWND widths() const { return widths_; }
  HWND closeButton() const { return close_; }
  HWND pane() const { return pane_; }

 private:
  // The pane's own window procedure, which comes back to the view.
  struct Pane {
    LessonWindow* view;
    LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
      return view->HandlePane(window, message, wParam, lParam);
    }
  };
  template <class T>
  friend LRESULT CALLBACK WindowProcedure(HWND, UINT, WPARAM, LPARAM);
  LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandlePane(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void BuildBar();
  // Places the bar's controls and the pane at the window's size, then the figures.
  void Layout();
  // Every figure at the factor that fits the pane's width, one under the other from the
  // scrolled-to height.
  void Refit();
  void ScrollTo(int position);
  void ScrollIntoSight(HWND figure);
  void Run(const FigureWindow& figure, ViewAction action);
  void Close();
  double Dpi() const;

  const Form1& form_;
  Actions actions_;
  Pane paneOwner_{this};
  HWND hwnd_ = nullptr;
  HWND measures_ = nullptr;
  HWND widthLabel_ = nullptr;
  HWND widths_ = nullptr;
  HWND close_ = nullptr;
  HWND pane_ = nullptr;
  HWND lastFocus_ = nullptr;  // given the focus back when the window is active again
  std::optional<FocusRing> barRing_;
  std::optional<FocusRing> paneRing_;
  std::optional<LessonViewState> shown_;
  std::vector<std::unique_ptr<FigureWindow>> figures_;
  int scrolled_ = 0;  // pixels of the figures' column above the pane's top
  int columnHeight_ = 0;
  FontCache fonts_;
  OwnedAccelerators menuKeys_;
};

}  // namespace hakohige
