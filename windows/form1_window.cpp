#include "windows/form1_window.h"

#include <commdlg.h>
#include <shellapi.h>
#include <windowsx.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <span>
#include <stdexcept>

#include "form/output_messages.h"
#include "form/units.h"
#include "windows/clipboard.h"
#include "windows/dialogs.h"
#include "windows/focus_ring.h"
#include "windows/surface_window.h"
#include "windows/win32_text.h"
#include "workbook/sample_sheet_viewer.h"
#include "workbook/xlsx/embedded_application.h"

namespace hakohige {

namespace {

constexpr wchar_t kWindowClass[] = L"HakohigeForm1";
constexpr int kFirstControlId = 100;
enum MenuItem { kCopy = 1, kCopyPicture, kSave, kPrint, kSaveHandout, kPrintHandout };

std::filesystem::path ProgramFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  return std::filesystem::path(path).parent_path();
}

// The program Windows has for .xlsx files. It cannot be told which sheet to show; the
// shipped workbook opens at its sample sheet.
void ShowInWindowsProgram(const std::filesystem::path& workbookPath, const std::string&) {
  const auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteW(nullptr, L"open", workbookPath.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  if (result <= 32) throw NoProgramForWorkbook(workbookPath);
}

void ShowMessageBox(HWND window, const Message& message) {
  std::wstring caption(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  caption.resize(static_cast<size_t>(
      GetWindowTextW(window, caption.data(), static_cast<int>(caption.size()))));
  MessageBoxW(
      window, Wide(message.text).c_str(), caption.c_str(),
      MB_OK | (message.kind == Message::Kind::Failure ? MB_ICONWARNING : MB_ICONINFORMATION));
}

// A layout font's pixel size at a factor: the window's default where the control sets none.
int ControlFontPixels(const layout::Control& control, double factor) {
  const double points = control.fontPoints > 0 ? control.fontPoints : layout::kDefaultFontPoints;
  return ScaledFontPixels(PointsToPixels(points), factor);
}

HFONT MakeFont(int pixels) {
  LOGFONTW font{};
  font.lfHeight = -pixels;
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = SHIFTJIS_CHARSET;
  font.lfQuality = CLEARTYPE_QUALITY;
  wcsncpy(font.lfFaceName, JapaneseFace().c_str(), LF_FACESIZE - 1);
  return CreateFontIndirectW(&font);
}

// A menu item's words as the title of its dialog: without the closing "…".
std::wstring DialogTitle(std::string_view item) {
  constexpr std::string_view kEllipsis = "…";
  if (item.size() >= kEllipsis.size() && item.substr(item.size() - kEllipsis.size()) == kEllipsis)
    item.remove_suffix(kEllipsis.size());
  return Wide(item);
}

}  // namespace

WindowServices WindowsServices() {
  // The workbook lies beside the program, wherever the program was started from.
  return {{ProgramFolder() / kShippedWorkbookName, CreateApplication, ShowInWindowsProgram},
          ShowMessageBox};
}

Form1Window::Form1Window(WindowServices services) : services_(std::move(services)) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  static const bool registered = [instance] {
    WNDCLASSEXW window{};
    window.cbSize = sizeof window;
    window.lpfnWndProc = &Form1Window::Procedure;
    window.hInstance = instance;
    window.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    window.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                   GetSystemMetrics(SM_CXSMICON),
                                                   GetSystemMetrics(SM_CYSMICON), 0));
    window.lpszClassName = kWindowClass;
    WNDCLASSEXW surface{};
    surface.cbSize = sizeof surface;
    surface.lpfnWndProc = &SurfaceWindow::Procedure;
    surface.hInstance = instance;
    surface.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    surface.lpszClassName = kSurfaceClass;
    return RegisterClassExW(&window) != 0 && RegisterClassExW(&surface) != 0;
  }();
  if (!registered) throw std::runtime_error("the window classes cannot be registered");

  // The designed inner area at the screen's scale; the window opens at that size.
  const UINT dpi = GetDpiForSystem();
  RECT frame{0, 0, MulDiv(TwipsToWholePixels(layout::kInnerWidth), static_cast<int>(dpi), 96),
             MulDiv(TwipsToWholePixels(layout::kInnerHeight), static_cast<int>(dpi), 96)};
  const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  AdjustWindowRectExForDpi(&frame, style, FALSE, 0, dpi);
  hwnd_ = CreateWindowExW(WS_EX_CONTROLPARENT, kWindowClass, Wide(layout::kCaption).c_str(), style,
                          CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                          frame.bottom - frame.top, nullptr, nullptr, instance, this);
  if (!hwnd_) throw std::runtime_error("the window cannot be made");
  BuildControls();
  DragAcceptFiles(hwnd_, TRUE);
  form_ = std::make_unique<Form1>(services_.form, *Picture2_, *Picture3_);
  Rescale();
  Show(std::nullopt);
  // The focus starts on the first control of the tab order, ①.
  SetFocus(placed_.front().second);
  FollowFocus();
}

Form1Window::~Form1Window() {
  if (hwnd_) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
  for (HFONT font : fonts_) DeleteObject(font);
  for (const auto& [colour, brush] : brushes_) DeleteObject(brush);
}

void Form1Window::BuildControls() {
  // Made in the tab order, which is the order the dialog keys walk; labels take no focus.
  std::vector<const layout::Control*> order;
  for (const layout::Control& control : layout::kControls) order.push_back(&control);
  std::sort(order.begin(), order.end(),
            [](const auto* a, const auto* b) { return a->tabIndex < b->tabIndex; });
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  bool firstOption = true;
  for (const layout::Control* control : order) {
    const int id = kFirstControlId + static_cast<int>(control - layout::kControls.data());
    const std::wstring caption = Wide(control->caption);
    HWND window = nullptr;
    switch (control->kind) {
      case layout::ControlKind::Label:
        window = CreateWindowExW(
            0, L"STATIC", caption.c_str(),
            WS_CHILD | WS_VISIBLE | SS_NOPREFIX | (control->centred ? SS_CENTER : SS_LEFT), 0, 0, 1,
            1, hwnd_, reinterpret_cast<HMENU>(INT_PTR{id}), instance, nullptr);
        break;
      case layout::ControlKind::PushButton:
        window = CreateWindowExW(
            0, L"BUTTON", caption.c_str(),
            WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON | BS_NOTIFY, 0, 0, 1, 1,
            hwnd_, reinterpret_cast<HMENU>(INT_PTR{id}), instance, nullptr);
        break;
      case layout::ControlKind::OptionButton:
        // One group: the first starts it; only the selected one is a tab stop.
        window = CreateWindowExW(0, L"BUTTON", caption.c_str(),
                                 WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | BS_NOTIFY |
                                     (firstOption ? WS_GROUP | WS_TABSTOP : 0),
                                 0, 0, 1, 1, hwnd_, reinterpret_cast<HMENU>(INT_PTR{id}), instance,
                                 nullptr);
        if (firstOption) SendMessageW(window, BM_SETCHECK, BST_CHECKED, 0);
        firstOption = false;
        break;
      case layout::ControlKind::DrawingSurface: {
        auto surface = std::make_unique<SurfaceWindow>(*this, *control, hwnd_, id);
        window = surface->hwnd();
        (surface->role().content == layout::SurfaceContent::Table ? Picture2_ : Picture3_) =
            std::move(surface);
        break;
      }
    }
    if (!window) throw std::runtime_error("a control of the window cannot be made");
    placed_.emplace_back(control, window);
  }
}

const KeptPicture& Form1Window::Picture(const layout::SurfaceRole& surface) const {
  return surface.content == layout::SurfaceContent::Table ? *Picture2_ : *Picture3_;
}

HWND Form1Window::ControlWindow(std::string_view name) const {
  for (const auto& [control, window] : placed_) {
    if (control->name == name) return window;
  }
  throw std::invalid_argument("no control of that name in the window");
}

const layout::Control* Form1Window::ControlOf(HWND window) const {
  for (const auto& [control, placed] : placed_) {
    if (placed == window) return control;
  }
  return nullptr;
}

COLORREF Form1Window::Shown(const layout::Colour& colour) const {
  switch (colour.source) {
    case layout::Colour::Source::ButtonFace:
      return GetSysColor(COLOR_BTNFACE);
    case layout::Colour::Source::ButtonText:
      return GetSysColor(COLOR_BTNTEXT);
    case layout::Colour::Source::WindowBackground:
      return GetSysColor(COLOR_WINDOW);
    case layout::Colour::Source::WindowText:
      return GetSysColor(COLOR_WINDOWTEXT);
    case layout::Colour::Source::Fixed:
      break;
  }
  return RGB(colour.rgb.red, colour.rgb.green, colour.rgb.blue);
}

HBRUSH Form1Window::Brush(COLORREF colour) {
  for (const auto& [made, brush] : brushes_) {
    if (made == colour) return brush;
  }
  brushes_.emplace_back(colour, CreateSolidBrush(colour));
  return brushes_.back().second;
}

void Form1Window::Rescale() {
  RECT client;
  GetClientRect(hwnd_, &client);
  const WindowFit fit = FitDesignedWindow(client.right, client.bottom);
  if (fit == fit_) return;
  fit_ = fit;
  std::vector<HFONT> previous;
  previous.swap(fonts_);
  std::map<int, HFONT> bySize;
  for (const auto& [control, window] : placed_) {
    const layout::TwipRect& rect = control->rect;
    const int left = fit.left + ScaledTwips(rect.left, fit.factor);
    const int top = fit.top + ScaledTwips(rect.top, fit.factor);
    const int right = fit.left + ScaledTwips(rect.left + rect.width, fit.factor);
    const int bottom = fit.top + ScaledTwips(rect.top + rect.height, fit.factor);
    MoveWindow(window, left, top, right - left, bottom - top, TRUE);
    const int pixels = ControlFontPixels(*control, fit.factor);
    auto font = bySize.find(pixels);
    if (font == bySize.end()) {
      font = bySize.emplace(pixels, MakeFont(pixels)).first;
      fonts_.push_back(font->second);
    }
    SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(font->second), TRUE);
  }
  for (HFONT font : previous) DeleteObject(font);
  Picture2_->SetFactor(fit.factor);
  Picture3_->SetFactor(fit.factor);
  InvalidateRect(hwnd_, nullptr, TRUE);
}

void Form1Window::Show(const std::optional<Message>& message) {
  const ControlStates& controls = form_->controls();
  SetWindowTextW(hwnd_, Wide(controls.caption).c_str());
  SetWindowTextW(ControlWindow("Label1"), Wide(controls.label1Caption).c_str());
  InvalidateRect(ControlWindow("Label1"), nullptr, TRUE);
  for (const auto& [control, window] : placed_) {
    if (control->kind == layout::ControlKind::PushButton)
      EnableWindow(window, controls.Enabled(control->name));
  }
  // What a screen reader says of each surface: its name, and what it shows.
  for (const SurfaceWindow* surface : {Picture2_.get(), Picture3_.get()}) {
    const std::string description = surface->role().content == layout::SurfaceContent::Table
                                        ? form_->tableDescription()
                                        : form_->plotDescription();
    const std::string name(layout::AccessibleName(layout::ControlOf(surface->role())));
    SetWindowTextW(surface->hwnd(),
                   Wide(description.empty() ? name : name + "。" + description).c_str());
  }
  if (message) services_.showMessage(hwnd_, *message);
}

void Form1Window::Clicked(const layout::Control& control) {
  if (control.kind == layout::ControlKind::OptionButton) {
    // The selected button is the group's tab stop.
    for (const auto& [other, window] : placed_) {
      if (other->kind != layout::ControlKind::OptionButton) continue;
      LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
      style = &control == other ? style | WS_TABSTOP : style & ~WS_TABSTOP;
      SetWindowLongPtrW(window, GWL_STYLE, style);
    }
  }
  if (Form1::HasHandler(control.name)) {
    Show(form_->Click(control.name));
  } else if (control.kind == layout::ControlKind::PushButton) {
    // 終了 ends the program, as closing the window does.
    PostMessageW(hwnd_, WM_CLOSE, 0, 0);
  }
}

void Form1Window::OpenWorkbook(const std::filesystem::path& path) {
  Show(form_->OpenWorkbook(path));
}

TakenPicture Form1Window::Taken(const layout::SurfaceRole& surface) const {
  const KeptPicture& picture = Picture(surface);
  const layout::Control& control = layout::ControlOf(surface);
  return {std::string(layout::AccessibleName(control)),
          SIZE{TwipsToWholePixels(control.rect.width), TwipsToWholePixels(control.rect.height)},
          false,
          [&picture, &control](double factor) { return SurfaceMarks(picture, control, factor); }};
}

TakenPicture Form1Window::Handout() const {
  const std::string heading = form_->handoutTitle();
  const MarkedPicture designed = HandoutMarks(heading, *Picture2_, *Picture3_, 1);
  return {std::string(layout::kHandoutName), designed.size, true, [this, heading](double factor) {
            return HandoutMarks(heading, *Picture2_, *Picture3_, factor);
          }};
}

std::string Form1Window::CopyPicture(const layout::SurfaceRole& surface) const {
  FontCache fonts;
  void* bits = nullptr;
  const MarkedPicture picture = Taken(surface).marks(GetDpiForWindow(hwnd_) / 96.0);
  HBITMAP bitmap = PictureBitmap(picture, &bits, fonts);
  if (!bitmap) return "図をコピーできませんでした。もう一度操作してください。";
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = picture.size.cx;
  header.biHeight = picture.size.cy;  // bottom-up, as every reader of CF_DIB takes it
  header.biPlanes = 1;
  header.biBitCount = 32;
  header.biCompression = BI_RGB;
  const size_t stride = static_cast<size_t>(picture.size.cx) * 4;
  std::vector<unsigned char> dib(sizeof header + stride * static_cast<size_t>(picture.size.cy));
  std::memcpy(dib.data(), &header, sizeof header);
  for (LONG row = 0; row < picture.size.cy; ++row) {
    std::memcpy(
        dib.data() + sizeof header + stride * static_cast<size_t>(picture.size.cy - 1 - row),
        static_cast<unsigned char*>(bits) + stride * static_cast<size_t>(row), stride);
  }
  DeleteObject(bitmap);
  if (!OpenClipboard(hwnd_)) return "クリップボードを使えませんでした。もう一度操作してください。";
  EmptyClipboard();
  const bool put = PutOnClipboard(CF_DIB, dib.data(), dib.size());
  CloseClipboard();
  return put ? std::string() : "クリップボードを使えませんでした。もう一度操作してください。";
}

std::string Form1Window::Copy(const layout::SurfaceRole& surface) const {
  const TableCells& cells = form_->state().tableCells;
  if (surface.content != layout::SurfaceContent::Table || cells.empty())
    return CopyPicture(surface);
  const std::wstring text = Wide(form_->tableText());
  const std::string html = ClipboardHtml(form_->tableHtml());
  if (!OpenClipboard(hwnd_)) return "クリップボードを使えませんでした。もう一度操作してください。";
  EmptyClipboard();
  const std::wstring terminated = text + L'\0';
  const bool put =
      PutOnClipboard(CF_UNICODETEXT, terminated.c_str(), terminated.size() * sizeof(wchar_t)) &&
      PutOnClipboard(RegisterClipboardFormatW(L"HTML Format"), html.c_str(), html.size() + 1);
  CloseClipboard();
  return put ? std::string() : "クリップボードを使えませんでした。もう一度操作してください。";
}

void Form1Window::ReportFailure(const std::string& message) {
  if (!message.empty()) services_.showMessage(hwnd_, {Message::Kind::Failure, message});
}

void Form1Window::ShowMenu(const layout::SurfaceRole& surface, POINT at) {
  HMENU menu = CreatePopupMenu();
  AppendMenuW(menu, MF_STRING, kCopy, (Wide(surface.copyItem) + L"\tCtrl+C").c_str());
  if (!surface.copyPictureItem.empty())
    AppendMenuW(menu, MF_STRING, kCopyPicture, Wide(surface.copyPictureItem).c_str());
  AppendMenuW(menu, MF_STRING, kSave, (Wide(layout::kSavePictureItem) + L"\tCtrl+S").c_str());
  AppendMenuW(menu, MF_STRING, kPrint, (Wide(layout::kPrintItem) + L"\tCtrl+P").c_str());
  // Both menus end in the handout of the title, the table and the plot together.
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(menu, MF_STRING, kSaveHandout, Wide(layout::kSaveHandoutItem).c_str());
  AppendMenuW(menu, MF_STRING, kPrintHandout, Wide(layout::kPrintHandoutItem).c_str());
  const int item =
      TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, hwnd_, nullptr);
  DestroyMenu(menu);
  if (item != 0) RunItem(surface, item);
}

void Form1Window::RunItem(const layout::SurfaceRole& surface, int item) {
  switch (item) {
    case kCopy:
      ReportFailure(Copy(surface));
      break;
    case kCopyPicture:
      ReportFailure(CopyPicture(surface));
      break;
    case kSave:
    case kSaveHandout: {
      const TakenPicture taken = item == kSave ? Taken(surface) : Handout();
      const std::filesystem::path path = AskForFile(
          hwnd_, DialogTitle(item == kSave ? layout::kSavePictureItem : layout::kSaveHandoutItem),
          taken.name);
      if (!path.empty()) ReportFailure(SavePicture(path, taken));
      break;
    }
    case kPrint:
    case kPrintHandout: {
      const TakenPicture taken = item == kPrint ? Taken(surface) : Handout();
      std::string failure;
      if (HDC printer = AskForPrinter(hwnd_, taken.handout, failure)) {
        failure = PrintPicture(printer, taken);
        DeleteDC(printer);
      }
      ReportFailure(failure);
      break;
    }
    default:
      break;
  }
}

void Form1Window::FollowFocus() {
  HWND focused = GetFocus();
  if (focused != nullptr && ControlOf(focused) == nullptr) focused = nullptr;
  if (focused == ringed_ && focused != nullptr) return;
  RECT old = FocusRing(hwnd_, ringed_);
  InvalidateRect(hwnd_, &old, TRUE);
  ringed_ = focused;
  RECT ring = FocusRing(hwnd_, ringed_);
  InvalidateRect(hwnd_, &ring, TRUE);
}

bool Form1Window::PreTranslate(MSG& message) {
  if (message.message == WM_KEYDOWN) {
    const layout::Control* control = ControlOf(message.hwnd);
    // Enter and the keypad's Enter press the focused button, as on the designed platform.
    if (message.wParam == VK_RETURN && control &&
        control->kind == layout::ControlKind::PushButton && (message.lParam & (1 << 30)) == 0 &&
        GetKeyState(VK_CONTROL) >= 0 && GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_MENU) >= 0) {
      if (IsWindowEnabled(message.hwnd)) SendMessageW(message.hwnd, BM_CLICK, 0, 0);
      return true;
    }
    // A surface's keys, while it has the focus.
    if (control && control->kind == layout::ControlKind::DrawingSurface &&
        GetKeyState(VK_CONTROL) < 0) {
      const layout::SurfaceRole& surface = layout::SurfaceOf(*control);
      const int item = message.wParam == 'C'   ? kCopy
                       : message.wParam == 'S' ? kSave
                       : message.wParam == 'P' ? kPrint
                                               : 0;
      if (item != 0) {
        RunItem(surface, item);
        return true;
      }
    }
  }
  return IsDialogMessageW(hwnd_, &message) != 0;
}

LRESULT CALLBACK Form1Window::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  auto* form = reinterpret_cast<Form1Window*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (form == nullptr || form->hwnd_ == nullptr || form->form_ == nullptr)
    return DefWindowProcW(window, message, wParam, lParam);
  return form->Handle(message, wParam, lParam);
}

LRESULT Form1Window::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      Rescale();
      return 0;
    case WM_DPICHANGED: {
      // On another monitor's scale: the size Windows suggests, and the fit follows.
      const auto* suggested = reinterpret_cast<const RECT*>(lParam);
      SetWindowPos(hwnd_, nullptr, suggested->left, suggested->top,
                   suggested->right - suggested->left, suggested->bottom - suggested->top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
      return 0;
    }
    case WM_ERASEBKGND: {
      RECT client;
      GetClientRect(hwnd_, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, Brush(Shown(layout::kFormBackground)));
      return 1;
    }
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(hwnd_, &paint);
      // The ring around the focused control, while the window is active.
      const RECT ring = FocusRing(hwnd_, ringed_);
      if (!IsRectEmpty(&ring) && GetActiveWindow() == hwnd_) {
        PaintFocusRing(dc, ring, Brush(Shown(layout::kFocusRingColour)));
      }
      EndPaint(hwnd_, &paint);
      return 0;
    }
    case WM_ACTIVATE: {
      RECT ring = FocusRing(hwnd_, ringed_);
      InvalidateRect(hwnd_, &ring, TRUE);
      break;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      const layout::Control* control = ControlOf(reinterpret_cast<HWND>(lParam));
      if (control == nullptr) break;
      const ControlStates& controls = form_->controls();
      const bool label1 = control->name == "Label1";
      const COLORREF background = Shown(label1 ? controls.label1Background : control->background);
      const COLORREF text = Shown(label1 ? controls.label1Text : control->foreground);
      HDC dc = reinterpret_cast<HDC>(wParam);
      SetTextColor(dc, text);
      SetBkColor(dc, background);
      return reinterpret_cast<LRESULT>(Brush(background));
    }
    case WM_COMMAND: {
      const int code = HIWORD(wParam);
      if (code != BN_CLICKED) break;
      const int index = LOWORD(wParam) - kFirstControlId;
      if (index < 0 || index >= static_cast<int>(layout::kControls.size())) break;
      Clicked(layout::kControls[static_cast<size_t>(index)]);
      return 0;
    }
    case WM_DROPFILES: {
      // The one file of a drop, only ever read as a workbook.
      auto* drop = reinterpret_cast<HDROP>(wParam);
      if (DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0) == 1) {
        std::wstring file(DragQueryFileW(drop, 0, nullptr, 0) + 1, L'\0');
        file.resize(DragQueryFileW(drop, 0, file.data(), static_cast<UINT>(file.size())));
        DragFinish(drop);
        OpenWorkbook(std::filesystem::path(file));
      } else {
        DragFinish(drop);
      }
      return 0;
    }
    case WM_CLOSE:
      DestroyWindow(hwnd_);
      return 0;
    case WM_DESTROY:
      hwnd_ = nullptr;
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(hwnd_, message, wParam, lParam);
}

int RunMessageLoop(Form1Window& window) {
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (!window.hwnd() || !window.PreTranslate(message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    if (window.hwnd()) window.FollowFocus();
  }
  return static_cast<int>(message.wParam);
}

}  // namespace hakohige
