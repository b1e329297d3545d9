/*
 * Gives each surface a child window that paints its picture and turns menu choices and shortcut
 * keys into calls of the owner's function. Messages arrive through WindowProcedure at Handle,
 * which offers them first to HandlePaneMessage for painting, focus and the context menu, then
 * looks for a command, and leaves the rest to Windows. Menu and MenuKeys number their items by the
 * same CommandOf, so a click and a key take one path. A change of picture or factor only
 * invalidates the window; the drawing waits for WM_PAINT.
 */
#include "windows/surface_window.h"

#include <windowsx.h>

#include <iterator>
#include <optional>
#include <stdexcept>
#include <vector>

#include "windows/win32_text.h"

namespace hakohige {

namespace {

constexpr wchar_t kSurfaceClass[] = L"HakohigeSurface";

// A menu item's command: the same from the menu and from its key.
constexpr SurfaceAction kActions[] = {SurfaceAction::Copy,        SurfaceAction::CopyPicture,
                                      SurfaceAction::SavePicture, SurfaceAction::Print,
                                      SurfaceAction::SaveHandout, SurfaceAction::PrintHandout};
constexpr WORD kFirstCommand = 1;
// The numbers follow the enumerators' values: the six actions must keep values below 6, since 1 +
// 6 = 7 is kOpenViewCommand.
WORD CommandOf(SurfaceAction action) { return kFirstCommand + static_cast<WORD>(action); }
std::optional<SurfaceAction> ActionOf(WORD command) {
  for (const SurfaceAction action : kActions) {
    // Searching the list instead of casting back keeps a foreign command from becoming an action
    // that does not exist.
    if (CommandOf(action) == command) return action;
  }
  return std::nullopt;
}
// The view's item, after every action's command.
constexpr WORD kOpenViewCommand = kFirstCommand + std::size(kActions);

void RegisterSurfaceClass() {
  // Runs once for the process; a failure is remembered too, so every later surface throws without
  // another try.
  static const bool registered = [] {
    WNDCLASSEXW surface{};
    surface.cbSize = sizeof surface;
    surface.lpfnWndProc = &WindowProcedure<SurfaceWindow>;
    surface.hInstance = GetModuleHandleW(nullptr);
    surface.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    surface.lpszClassName = kSurfaceClass;
    return RegisterClassExW(&surface) != 0;
  }();
  if (!registered) throw std::runtime_error("the surfaces' window class cannot be registered");
}

}  // namespace

void AppendMenuItem(HMENU menu, bool separatorBefore, std::string_view caption, char key,
                    WORD command) {
  if (separatorBefore) AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  std::string text(caption);
  if (key != 0) text += "\t" + ShortcutText(key);
  AppendMenuW(menu, MF_STRING, command, Wide(text).c_str());
}

SurfaceWindow::SurfaceWindow(const layout::Control& control, HWND parent, int id, FocusRing& ring,
                             Action run)
    : KeptPicture(control, layout::SurfaceOf(control).objects),
      control_(control),
      role_(layout::SurfaceOf(control)),
      ring_(ring),
      run_(std::move(run)) {
  RegisterSurfaceClass();
  // The window starts hidden, one pixel in size. Messages already reach Handle during this call,
  // before hwnd_ is set, so handlers must use the window they are given.
  hwnd_ = CreateWindowExW(0, kSurfaceClass, Wide(layout::AccessibleName(control)).c_str(),
                          WS_CHILD | WS_TABSTOP | WS_GROUP, 0, 0, 1, 1, parent,
                          reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                          GetModuleHandleW(nullptr), this);
  if (!hwnd_) throw std::runtime_error("a surface's window cannot be made");
  SetTextMeasure(MeasuredTextWidth);
}

void SurfaceWindow::SetFactor(double factor) {
  factor_ = factor;
  InvalidateRect(hwnd_, nullptr, FALSE);
}

OwnedAccelerators SurfaceWindow::MenuKeys() {
  std::vector<ACCEL> keys;
  for (const layout::SurfaceRole* surface : layout::kSurfaces) {
    for (const SurfaceMenuItem& item : SurfaceMenu(*surface)) {
      if (item.key == 0) continue;
      // With FVIRTKEY the key is a virtual-key code, which equals the character only for digits
      // and capital letters: 'C' is the C key, but 'c' would be 3 on the number pad.
      const ACCEL key{FCONTROL | FVIRTKEY, static_cast<WORD>(item.key), CommandOf(item.action)};
      bool known = false;
      // Surfaces share one table, so the first item with a key decides its command; a key must
      // mean the same action in every menu.
      for (const ACCEL& other : keys) known = known || other.key == key.key;
      if (!known) keys.push_back(key);
    }
  }
  keys.push_back({FCONTROL | FVIRTKEY, static_cast<WORD>(kOpenViewItem.key), kOpenViewCommand});
  return OwnedAccelerators(CreateAcceleratorTableW(keys.data(), static_cast<int>(keys.size())));
}

void SurfaceWindow::Changed() {
  // The ring around a surface comes and goes with it.
  ring_.Repaint();
  ShowWindow(hwnd_, shown() ? SW_SHOWNA : SW_HIDE);
  InvalidateRect(hwnd_, nullptr, FALSE);
  ring_.Repaint();
}

void SurfaceWindow::Paint() {
  const Painting painting(hwnd_);
  RECT client;
  GetClientRect(hwnd_, &client);
  // Painted on a bitmap first, so that a repaint does not flicker.
  const OwnedDc memory(CreateCompatibleDC(painting.get()));
  const GdiObject<HBITMAP> bitmap(
      CreateCompatibleBitmap(painting.get(), client.right, client.bottom));
  // Leaving here still ends the painting through its owner, so Windows does not ask again
  // endlessly.
  if (!memory || !bitmap) return;
  // Declared last so that it goes first: a bitmap cannot be deleted while it is selected.
  const Selection selected(memory.get(), bitmap.get());
  PaintMarks(memory.get(),
             SurfaceMarks(*this, control_, factor_, MarkPlacement{std::nullopt, false}),
             POINT{0, 0}, fonts_);
  BitBlt(painting.get(), 0, 0, client.right, client.bottom, memory.get(), 0, 0, SRCCOPY);
}

OwnedMenu SurfaceWindow::Menu() const {
  OwnedMenu menu(CreatePopupMenu());
  if (!menu) return menu;
  for (const SurfaceMenuItem& item : SurfaceMenu(role_)) {
    // A surface whose menu has no SaveHandout item gets no view item, even with an opener set.
    if (item.action == SurfaceAction::SaveHandout && openView_) {
      AppendMenuItem(menu.get(), kOpenViewItem.separatorBefore, kOpenViewItem.caption,
                     kOpenViewItem.key, kOpenViewCommand);
    }
    AppendMenuItem(menu.get(), item.separatorBefore, item.caption, item.key,
                   CommandOf(item.action));
  }
  return menu;
}

LRESULT SurfaceWindow::Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (const std::optional<LRESULT> handled = HandlePaneMessage(
          window, message, lParam, ring_, [this] { Paint(); }, [this] { return Menu(); })) {
    return *handled;
  }
  if (message == WM_COMMAND) {
    if (LOWORD(wParam) == kOpenViewCommand) {
      // The key table holds this command regardless of AddViewItem, so without an opener it is
      // swallowed here.
      if (openView_) openView_();
      return 0;
    }
    if (const std::optional<SurfaceAction> action = ActionOf(LOWORD(wParam))) {
      run_(role_, *action);
      return 0;
    }
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

std::optional<LRESULT> HandlePaneMessage(HWND window, UINT message, LPARAM lParam, FocusRing& ring,
                                         const std::function<void()>& paint,
                                         const std::function<OwnedMenu()>& menu) {
  switch (message) {
    case WM_ERASEBKGND:
      // Claims the background as erased, since Paint covers the whole client area.
      return 1;
    case WM_PAINT:
      paint();
      return 0;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      SetFocus(window);
      return 0;
    case WM_SETFOCUS:
      ring.Gained(window);
      return 0;
    case WM_KILLFOCUS:
      ring.Lost(window);
      return 0;
    case WM_CONTEXTMENU: {
      // The coordinates are signed: on a monitor left of the primary one, x may be -200, which
      // LOWORD would read as 65336.
      POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (at.x == -1 && at.y == -1) {  // the menu key or Shift+F10
        at = {0, 0};
        ClientToScreen(window, &at);
      }
      // The chosen item comes back as a command to the pane, as its key's does.
      if (const OwnedMenu shown = menu()) {
        TrackPopupMenu(shown.get(), TPM_RIGHTBUTTON, at.x, at.y, 0, window, nullptr);
      }
      return 0;
    }
    case WM_GETDLGCODE:
      // Asks for characters only, leaving Tab and the arrows to dialog navigation.
      return DLGC_WANTCHARS;
    default:
      return std::nullopt;
  }
}

}  // namespace hakohige
