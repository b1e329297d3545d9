#pragma once

// Picture2 and Picture3 in the Windows face: child windows of their own class that paint
// their kept pictures with GDI as the form's marks, at the window's factor, and offer the
// surface's menu (form/surface_outputs.h) by the mouse's right button, the menu key and the
// menu's keys.

#include "windows/win32.h"

#include <functional>
#include <optional>
#include <string_view>

#include "form/kept_picture.h"
#include "form/layout.h"
#include "form/surface_outputs.h"
#include "windows/focus_ring.h"
#include "windows/gdi_picture.h"

namespace hakohige {

// An item of a picture's menu (a surface's, a figure's of the view): its caption, with its
// key after a tab where it has one, sending its command; a separator before it where asked.
void AppendMenuItem(HMENU menu, bool separatorBefore, std::string_view caption, char key,
                    WORD command);

// What a painted pane that takes the focus and has a menu (a surface, a figure of the view)
// does with the messages every such pane has: painting, taking the focus at a click, the ring,
// its menu at a right click or the menu key, the keys it wants. The result where it handled
// the message; none for the pane's own handling or the default.
std::optional<LRESULT> HandlePaneMessage(HWND window, UINT message, LPARAM lParam, FocusRing& ring,
                                         const std::function<void()>& paint,
                                         const std::function<OwnedMenu()>& menu);

class SurfaceWindow : public KeptPicture {
 public:
  // What the window does for an item of the surface's menu.
  using Action = std::function<void(const layout::SurfaceRole& surface, SurfaceAction action)>;

  // The surface of the layout's control, a child of parent, which rings it when it has the
  // focus and runs its menu's items.
  SurfaceWindow(const layout::Control& control, HWND parent, int id, FocusRing& ring, Action run);
  SurfaceWindow(const SurfaceWindow&) = delete;
  SurfaceWindow& operator=(const SurfaceWindow&) = delete;
  ~SurfaceWindow() override = default;

  HWND hwnd() const { return hwnd_; }
  const layout::SurfaceRole& role() const { return role_; }
  void SetFactor(double factor);
  // Beyond the designed window: the item that opens the view 「くわしく見る」, after the
  // surface's own items and before the handout's, and its key.
  void AddViewItem(std::function<void()> open) { openView_ = std::move(open); }

  // The keys of the surfaces' menus, each sending its item's command to the surface it is
  // translated for: the one that has the focus.
  static OwnedAccelerators MenuKeys();
  // The surface's menu as it is shown, each item sending its command to the surface.
  OwnedMenu Menu() const;

 protected:
  void Changed() override;

 private:
  template <class T>
  friend LRESULT CALLBACK WindowProcedure(HWND, UINT, WPARAM, LPARAM);
  LRESULT Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Paint();

  const layout::Control& control_;
  const layout::SurfaceRole& role_;
  FocusRing& ring_;
  Action run_;
  std::function<void()> openView_;
  HWND hwnd_ = nullptr;
  double factor_ = 1;
  FontCache fonts_;
};

}  // namespace hakohige
