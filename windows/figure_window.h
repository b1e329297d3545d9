#pragma once

// A figure of the view 「くわしく見る」 in the Windows face (form/lesson_figures.h): a child
// window that paints the figure's marks at the factor the view shows it at, takes the focus
// (the view's ring shows it), gives a screen reader its name and its numbers, and offers the
// figure's menu (form/surface_outputs.h) by the mouse's right button, the menu key and the
// menu's keys.

#include "windows/win32.h"

#include <functional>
#include <string>

#include "form/figure.h"
#include "form/surface_outputs.h"
#include "windows/focus_ring.h"
#include "windows/gdi_picture.h"

namespace hakohige {

// A figure as a picture taken out of the window, under a name (its own, or the worksheet's),
// on a landscape A4 page no larger than designed where it is a page of the worksheet.
TakenPicture TakenFigure(const Figure& figure, std::string name, bool page);

class FigureWindow {
 public:
  // What the view does for an item of a figure's menu.
  using Action = std::function<void(const FigureWindow& figure, ViewAction action)>;

  FigureWindow(HWND parent, FocusRing& ring, Action run);
  ~FigureWindow();
  FigureWindow(const FigureWindow&) = delete;
  FigureWindow& operator=(const FigureWindow&) = delete;

  HWND hwnd() const { return hwnd_; }
  void SetFigure(Figure figure);
  const Figure& figure() const { return figure_; }
  // The factor of its designed size it is shown at; its size follows.
  void SetFactor(double factor);
  double factor() const { return factor_; }
  // Its designed size, and its size at its factor, in pixels.
  SIZE DesignedSize() const;
  SIZE ShownSize() const;

  // What its menu takes out: the figure as designed.
  TakenPicture Taken() const;

  // The keys of a figure's menu, each sending its item's command to the figure it is
  // translated for: the one that has the focus.
  static OwnedAccelerators MenuKeys();
  // The figure's menu as it is shown, each item sending its command to the figure.
  OwnedMenu Menu() const;

 private:
  template <class T>
  friend LRESULT CALLBACK WindowProcedure(HWND, UINT, WPARAM, LPARAM);
  LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Paint();

  FocusRing& ring_;
  Action run_;
  HWND hwnd_ = nullptr;
  Figure figure_;
  double factor_ = 1;
  FontCache fonts_;
};

}  // namespace hakohige
