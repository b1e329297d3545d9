/*
 * Shows one figure in a child window and turns its menu and keys into actions for the view.
 * SetFigure and SetFactor store what is shown, resize the window and invalidate it; Paint then
 * draws the marks afresh from figure_ and factor_. A menu item and its key share one command
 * number, which Handle maps back to a ViewAction and passes to run_. The focus ring is held by
 * reference and is used even in the destructor, so it must outlive this object.
 */
#include "windows/figure_window.h"

#include <oleacc.h>

#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "form/surface_marks.h"
#include "form/units.h"
#include "form/window_fit.h"
#include "windows/surface_window.h"
#include "windows/win32_text.h"

namespace hakohige {

namespace {

constexpr wchar_t kFigureClass[] = L"HakohigeFigure";

// A menu item's command: the same from the menu and from its key.
constexpr ViewAction kActions[] = {ViewAction::Copy, ViewAction::SavePicture, ViewAction::Print,
                                   ViewAction::SaveWorksheet, ViewAction::PrintWorksheet};
constexpr WORD kFirstCommand = 1;
// Shifted by one, so that an action of value 0 still gets a nonzero command: value 2 becomes
// command 3.
WORD CommandOf(ViewAction action) { return kFirstCommand + static_cast<WORD>(action); }
std::optional<ViewAction> ActionOf(WORD command) {
  // Looked up rather than cast back, so a number that belongs to no action gives nullopt. An
  // action left out of kActions would have its command ignored.
  for (const ViewAction action : kActions) {
    if (CommandOf(action) == command) return action;
  }
  return std::nullopt;
}

void RegisterFigureClass() {
  // Runs once, on the first figure made; later figures reuse the result, so a failure is not
  // retried but throws each time.
  static const bool registered = [] {
    WNDCLASSEXW figure{};
    figure.cbSize = sizeof figure;
    figure.lpfnWndProc = &WindowProcedure<FigureWindow>;
    figure.hInstance = GetModuleHandleW(nullptr);
    figure.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    figure.lpszClassName = kFigureClass;
    return RegisterClassExW(&figure) != 0;
  }();
  if (!registered) throw std::runtime_error("the figures' window class cannot be registered");
}

// What a screen reader is told of a window beside its name (its text): Windows' annotation of
// the window's accessible object, where it offers one.
void SetAccessibleDescription(HWND window, const std::string& description) {
  // Succeeds also where COM is already initialised on this thread, and each success needs its own
  // CoUninitialize. Where the thread has another threading model it fails and must not be
  // balanced.
  const bool initialised = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  IAccPropServices* services = nullptr;
  if (SUCCEEDED(CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                 IID_IAccPropServices, reinterpret_cast<void**>(&services)))) {
    services->SetHwndPropStr(window, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                             PROPID_ACC_DESCRIPTION, Wide(description).c_str());
    services->Release();
  }
  if (initialised) CoUninitialize();
}

}  // namespace

FigureWindow::FigureWindow(HWND parent, FocusRing& ring, Action run)
    : ring_(ring), run_(std::move(run)) {
  RegisterFigureClass();
  // One pixel square until SetFigure gives the window its real size.
  hwnd_ = CreateWindowExW(0, kFigureClass, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 0, 1, 1,
                          parent, nullptr, GetModuleHandleW(nullptr), this);
  if (!hwnd_) throw std::runtime_error("a figure's window cannot be made");
}

FigureWindow::~FigureWindow() {
  if (hwnd_) {
    // Cleared before DestroyWindow, which still sends messages to the window while this object is
    // going away.
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    ring_.Lost(hwnd_);
    DestroyWindow(hwnd_);
  }
}

void FigureWindow::SetFigure(Figure figure) {
  figure_ = std::move(figure);
  SetWindowTextW(hwnd_, Wide(figure_.name).c_str());
  SetAccessibleDescription(hwnd_, figure_.description);
  // The factor is unchanged, but the new figure may have another designed size; this resizes and
  // repaints.
  SetFactor(factor_);
}

SIZE FigureWindow::DesignedSize() const {
  return {TwipsToWholePixels(figure_.width), TwipsToWholePixels(figure_.height)};
}

SIZE FigureWindow::ShownSize() const {
  const SIZE designed = DesignedSize();
  // The factor is applied to the designed size already rounded to whole pixels, not to the twips.
  return {ScaledCoordinate(designed.cx, factor_), ScaledCoordinate(designed.cy, factor_)};
}

void FigureWindow::SetFactor(double factor) {
  factor_ = factor;
  const SIZE shown = ShownSize();
  SetWindowPos(hwnd_, nullptr, 0, 0, shown.cx, shown.cy,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Needed even when the size stays the same, as with a new figure of equal size, since
  // SetWindowPos alone would then repaint nothing.
  InvalidateRect(hwnd_, nullptr, FALSE);
}

// The returned function holds its own copy of the figure, so the picture stays usable after the
// window shows another figure or is gone.
TakenPicture TakenFigure(const Figure& figure, std::string name, bool page) {
  return {std::move(name),
          SIZE{TwipsToWholePixels(figure.width), TwipsToWholePixels(figure.height)}, page,
          [figure](double factor) { return FigureMarks(figure, factor); }};
}

TakenPicture FigureWindow::Taken() const { return TakenFigure(figure_, figure_.name, false); }

OwnedAccelerators FigureWindow::MenuKeys() {
  std::vector<ACCEL> keys;
  for (const ViewMenuItem& item : ViewMenu()) {
    if (item.key != 0)
      keys.push_back({FCONTROL | FVIRTKEY, static_cast<WORD>(item.key), CommandOf(item.action)});
  }
  return OwnedAccelerators(CreateAcceleratorTableW(keys.data(), static_cast<int>(keys.size())));
}

void FigureWindow::Paint() {
  const Painting painting(hwnd_);
  RECT client;
  GetClientRect(hwnd_, &client);
  // Painted on a bitmap first, so that a repaint does not flicker.
  const OwnedDc memory(CreateCompatibleDC(painting.get()));
  // Made from the window's DC: a new memory DC holds a monochrome bitmap, and one compatible with
  // it would lose the colours.
  const GdiObject<HBITMAP> bitmap(
      CreateCompatibleBitmap(painting.get(), client.right, client.bottom));
  if (!memory || !bitmap) return;
  // Declared last so that it ends first: GDI does not delete a bitmap that is still selected into
  // a DC.
  const Selection selected(memory.get(), bitmap.get());
  PaintMarks(memory.get(), FigureMarks(figure_, factor_, false), POINT{0, 0}, fonts_);
  BitBlt(painting.get(), 0, 0, client.right, client.bottom, memory.get(), 0, 0, SRCCOPY);
}

OwnedMenu FigureWindow::Menu() const {
  OwnedMenu menu(CreatePopupMenu());
  if (!menu) return menu;
  for (const ViewMenuItem& item : ViewMenu())
    AppendMenuItem(menu.get(), item.separatorBefore, item.caption, item.key,
                   CommandOf(item.action));
  return menu;
}

LRESULT FigureWindow::Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETFOCUS) {
    // The ring moves before the parent is told, so it is already on this figure when the view
    // scrolls.
    ring_.Gained(window);
    // The view scrolls the focused figure into sight.
    SendMessageW(GetParent(window), WM_COMMAND, MAKEWPARAM(0, BN_SETFOCUS),
                 reinterpret_cast<LPARAM>(window));
    return 0;
  }
  if (const std::optional<LRESULT> handled = HandlePaneMessage(
          window, message, lParam, ring_, [this] { Paint(); }, [this] { return Menu(); })) {
    return *handled;
  }
  switch (message) {
    case WM_COMMAND:
      if (const std::optional<ViewAction> action = ActionOf(LOWORD(wParam))) {
        run_(*this, *action);
        return 0;
      }
      break;
    // Forgetting the handle here keeps the destructor from destroying the window a second time.
    case WM_NCDESTROY:
      // With the view's window, which holds it.
      hwnd_ = nullptr;
      break;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace hakohige
