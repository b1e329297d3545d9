/*
 * Builds the main window out of the layout's table of controls and keeps it in step with the form
 * object behind it. Input enters through PreTranslate and Handle; a click runs the control's
 * handler on the form, and Show then copies the form's captions, enabled states and descriptions
 * back into the native windows and puts up the handler's message. The drawing surfaces' menus come
 * in through Run, whose outputs give back an empty string or a failure's sentence to show. The
 * constructor's order matters: the ring is handed to the surfaces, the surfaces to the form, and
 * Rescale and Show need all of them.
 */
#include "windows/form1_window.h"

#include <algorithm>
#include <stdexcept>

#include "form/fitted_text.h"
#include "form/font_notice.h"
#include "form/table_copies.h"
#include "form/units.h"
#include "windows/clipboard.h"
#include "windows/dialogs.h"
#include "windows/lesson_window.h"
#include "windows/scale.h"
#include "windows/surface_window.h"
#include "windows/win32_text.h"

namespace hakohige {

namespace {

constexpr wchar_t kWindowClass[] = L"HakohigeForm1";
constexpr int kFirstControlId = 100;

// A layout font's pixel size at a factor: the window's default where the control sets none.
int ControlFontPixels(const layout::Control& control, double factor) {
  const double points = control.fontPoints > 0 ? control.fontPoints : layout::kDefaultFontPoints;
  return ScaledFontPixels(PointsToPixels(points), factor);
}

// The window's own background brush: the device context's, in the colour set on it.
LRESULT DcBrush(HDC dc, COLORREF colour) {
  // The colour is kept in the device context, not in the brush, so it must be set on the very
  // context that will paint. A stock brush is not deleted by whoever receives it.
  SetDCBrushColor(dc, colour);
  return reinterpret_cast<LRESULT>(GetStockObject(DC_BRUSH));
}

}  // namespace

// While a box or a dialog of the window is up, the window takes no drop: the shell shows that
// nothing can be dropped, and a drop that comes all the same is left unread (Dropped), so that
// the window behind the box does not change under it.
class Form1Window::BoxUp {
 public:
  explicit BoxUp(Form1Window& window) : window_(window) {
    // Counted, so that boxes may nest: going 0 to 1 turns drops off, 1 to 2 and back to 1 changes
    // nothing, and 1 to 0 turns them on again.
    if (window_.boxesUp_++ == 0) DragAcceptFiles(window_.hwnd_, FALSE);
  }
  ~BoxUp() {
    // A box runs its own message loop, in which the window can be destroyed; WM_DESTROY then has
    // cleared hwnd_ and there is nothing left to take drops.
    if (--window_.boxesUp_ == 0 && window_.hwnd_) DragAcceptFiles(window_.hwnd_, TRUE);
  }
  BoxUp(const BoxUp&) = delete;
  BoxUp& operator=(const BoxUp&) = delete;

 private:
  Form1Window& window_;
};

Form1Window::Form1Window(WindowServices services) : services_(std::move(services)) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  // A static local, so the class is registered once for the process however many windows are made.
  // A failure is remembered too, and later constructions throw as well.
  static const bool registered = [instance] {
    WNDCLASSEXW window{};
    window.cbSize = sizeof window;
    window.lpfnWndProc = &WindowProcedure<Form1Window>;
    window.hInstance = instance;
    window.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    window.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(1));
    window.hIconSm = static_cast<HICON>(LoadImageW(instance, MAKEINTRESOURCEW(1), IMAGE_ICON,
                                                   GetSystemMetrics(SM_CXSMICON),
                                                   GetSystemMetrics(SM_CYSMICON), 0));
    window.lpszClassName = kWindowClass;
    return RegisterClassExW(&window) != 0;
  }();
  if (!registered) throw std::runtime_error("the window class cannot be registered");

  // The designed inner area at the screen's scale; the window opens at that size.
  const UINT dpi = SystemDpi();
  // Twips become pixels at 96 to the inch, then grow with the screen: an inner width of 600 pixels
  // opens at 900 on a 144 dpi screen.
  RECT frame{0, 0, MulDiv(TwipsToWholePixels(layout::kInnerWidth), static_cast<int>(dpi), 96),
             MulDiv(TwipsToWholePixels(layout::kInnerHeight), static_cast<int>(dpi), 96)};
  // WS_CLIPCHILDREN keeps the background fill of WM_ERASEBKGND, which covers the whole client
  // area, from painting over the controls.
  const DWORD style = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
  AddFrame(frame, style, dpi);
  hwnd_ = CreateWindowExW(WS_EX_CONTROLPARENT, kWindowClass, Wide(layout::kCaption).c_str(), style,
                          CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
                          frame.bottom - frame.top, nullptr, nullptr, instance, this);
  if (!hwnd_) throw std::runtime_error("the window cannot be made");
  ring_.emplace(hwnd_);
  pictureFolder_ = PicturesFolder();
  menuKeys_ = SurfaceWindow::MenuKeys();
  BuildControls();
  DragAcceptFiles(hwnd_, TRUE);
  // BuildControls must have filled both surface pointers by now, as they are dereferenced here.
  // From this line on Handle answers messages itself instead of leaving them to Windows.
  form_ = std::make_unique<Form1>(services_.form, *Picture2_, *Picture3_);
  // The controls were made one pixel in size at the corner; fit_ still holds zeros, so this first
  // call finds a new fit and gives them their places.
  Rescale();
  Show(std::nullopt);
  // The focus starts on the first control of the tab order, ①.
  SetFocus(placed_.front().window);
}

Form1Window::~Form1Window() {
  // Null when the user has closed the window already. DestroyWindow sends messages before it
  // returns, so the user data is cleared first and none of them can reach this object through it.
  if (hwnd_) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
}

// Fills placed_, through which the other methods go from a window handle to its layout entry and
// handler. Positions, sizes and fonts are left to Rescale.
void Form1Window::BuildControls() {
  // Made in the tab order, which is the order the dialog keys walk; labels take no focus.
  // The designed controls, then the one beyond them that opens the view 「くわしく見る」.
  std::vector<const layout::Control*> order;
  for (const layout::Control& control : layout::kControls) order.push_back(&control);
  order.push_back(&layout::kLessonViewButton);
  // Pointers are sorted, not the controls, so that a control's index in kControls can still be had
  // by subtraction below.
  std::sort(order.begin(), order.end(),
            [](const auto* a, const auto* b) { return a->tabIndex < b->tabIndex; });
  const auto run = [this](const layout::SurfaceRole& surface, SurfaceAction action) {
    Run(surface, action);
  };
  bool firstOption = true;
  for (const layout::Control* control : order) {
    // The id is the index in kControls plus 100: the third control gets 102. The view's button is
    // not an element of that array, so subtracting would be undefined; it takes the array's size
    // as its index, the next id after the last.
    const int id = kFirstControlId + static_cast<int>(control == &layout::kLessonViewButton
                                                          ? layout::kControls.size()
                                                          : control - layout::kControls.data());
    const auto make = [&](const wchar_t* windowClass, DWORD style) {
      return CreateWindowExW(
          0, windowClass, Wide(control->caption).c_str(), WS_CHILD | WS_VISIBLE | style, 0, 0, 1, 1,
          hwnd_, reinterpret_cast<HMENU>(INT_PTR{id}), GetModuleHandleW(nullptr), nullptr);
    };
    HWND window = nullptr;
    switch (control->kind) {
      case layout::ControlKind::Label:
        window = make(L"STATIC", SS_NOPREFIX | (control->centred ? SS_CENTER : SS_LEFT));
        break;
      // WS_GROUP on each push button also ends the option group before it, so that the arrow keys
      // stay among the options.
      case layout::ControlKind::PushButton:
        // BS_NOTIFY: the buttons say when they gain and lose the focus, which the ring follows.
        window = make(L"BUTTON", WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON | BS_NOTIFY);
        break;
      case layout::ControlKind::OptionButton:
        // One group: the first starts it; only the selected one is a tab stop.
        window = make(L"BUTTON",
                      BS_AUTORADIOBUTTON | BS_NOTIFY | (firstOption ? WS_GROUP | WS_TABSTOP : 0));
        // BM_SETCHECK marks the button without sending BN_CLICKED, so no handler runs while form_
        // is still null.
        if (firstOption) SendMessageW(window, BM_SETCHECK, BST_CHECKED, 0);
        firstOption = false;
        break;
      case layout::ControlKind::DrawingSurface: {
        auto surface = std::make_unique<SurfaceWindow>(*control, hwnd_, id, *ring_, run);
        // The handle is read before the surface is moved into the member that owns it.
        window = surface->hwnd();
        (surface->role().content == layout::SurfaceContent::Table ? Picture2_ : Picture3_) =
            std::move(surface);
        break;
      }
    }
    if (!window) throw std::runtime_error("a control of the window cannot be made");
    if (control == &layout::kTitleLabel) label1_ = window;
    placed_.push_back({control, window, Form1::HandlerOf(*control)});
  }
  // The item's action looks at form_ only when it is chosen, by which time the constructor has set
  // it.
  for (SurfaceWindow* surface : {Picture2_.get(), Picture3_.get()})
    surface->AddViewItem([this] { Show(form_->LessonViewClick()); });
}

const KeptPicture& Form1Window::Picture(const layout::SurfaceRole& surface) const {
  return surface.content == layout::SurfaceContent::Table ? *Picture2_ : *Picture3_;
}

HWND Form1Window::ControlWindow(std::string_view name) const {
  for (const Placed& placed : placed_) {
    if (placed.control->name == name) return placed.window;
  }
  throw std::invalid_argument("no control of that name in the window");
}

// Null for a handle that is not one of the layout's controls, a null handle included; the callers
// then leave the message to its usual handling.
const Form1Window::Placed* Form1Window::PlacedOf(HWND window) const {
  for (const Placed& placed : placed_) {
    if (placed.window == window) return &placed;
  }
  return nullptr;
}

// System colours are asked for at each call instead of being stored, so a change of theme shows
// with the next painting.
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

void Form1Window::Rescale() {
  RECT client;
  GetClientRect(hwnd_, &client);
  const WindowFit fit = FitDesignedWindow(client.right, client.bottom);
  // A size message that leaves the fit as it was ends here, without moving windows or setting
  // fonts.
  if (fit == fit_) return;
  fit_ = fit;
  for (const Placed& placed : placed_) {
    const PixelRect at = ScaledRect(placed.control->rect, fit.factor);
    MoveWindow(placed.window, fit.left + at.left, fit.top + at.top, at.width(), at.height(), TRUE);
    const HFONT font = fonts_.Font(ControlFontPixels(*placed.control, fit.factor));
    SendMessageW(placed.window, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  }
  // Must follow the loop, which has just given the title the plain font of its layout entry, and
  // the setting of fit_, whose factor ShowTitle reads.
  ShowTitle();
  Picture2_->SetFactor(fit.factor);
  Picture3_->SetFactor(fit.factor);
  InvalidateRect(hwnd_, nullptr, TRUE);
}

void Form1Window::ShowTitle() {
  // The fitting is done at the designed size and only the resulting font is scaled, so the title's
  // line breaks do not change as the window is resized. MeasuredTextWidth takes points and returns
  // twips, hence the conversion on both sides: at 96 pixels to the inch, a font of 16 pixels is
  // one of 12 points.
  const FittedText fitted = FittedTitle(title_, [](const std::string& line, int pixels) {
    return MeasuredTextWidth(line, PixelsToPoints(pixels)) / kTwipsPerPixel;
  });
  std::string lines;
  // The break goes between lines and not before the first: "A" and "B" give "A", CR LF, "B".
  for (const std::string& line : fitted.lines) lines += (lines.empty() ? "" : "\r\n") + line;
  SetWindowTextW(label1_, Wide(lines).c_str());
  const HFONT font = fonts_.Font(ScaledFontPixels(fitted.pixels, fit_.factor));
  SendMessageW(label1_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  InvalidateRect(label1_, nullptr, TRUE);
}

void Form1Window::WarnWithoutJapaneseFace() {
  if (!HasJapaneseFace()) {
    services_.showMessage(hwnd_, {Message::Kind::Failure, NoJapaneseFontMessage()});
  }
}

// The one way from the form's state to the screen, run after each handler. The message comes last
// because its box holds up this call until it is closed, and the window behind it should already
// show the new state.
void Form1Window::Show(const std::optional<Message>& message) {
  const ControlStates& controls = form_->controls();
  SetWindowTextW(hwnd_, Wide(controls.caption).c_str());
  // Fitting measures text, so it is repeated only when the caption differs from the one last
  // shown.
  if (controls.label1Caption != title_) {
    title_ = controls.label1Caption;
    ShowTitle();
  }
  for (const Placed& placed : placed_) {
    if (placed.control->kind == layout::ControlKind::PushButton)
      EnableWindow(placed.window, controls.Enabled(placed.control->name));
  }
  // What a screen reader says of each surface: its name, and what it shows.
  for (const SurfaceWindow* surface : {Picture2_.get(), Picture3_.get()}) {
    const std::string description = surface->role().content == layout::SurfaceContent::Table
                                        ? form_->tableDescription()
                                        : form_->plotDescription();
    const std::string name(layout::AccessibleName(layout::ControlOf(surface->role())));
    // A surface paints its own picture, so its window text is free to carry the description. With
    // none yet, the name stands alone, without the full stop.
    SetWindowTextW(surface->hwnd(),
                   Wide(description.empty() ? name : name + "。" + description).c_str());
  }
  ShowLessonView();
  if (message) Tell(*message);
}

void Form1Window::Tell(const Message& message) {
  const BoxUp box(*this);
  services_.showMessage(hwnd_, message);
}

// The view's window is made at its first opening and afterwards only hidden and shown again. While
// it stays open, each handler refreshes it through Follow, but the foreground and the focus are
// taken only when it goes from hidden to visible, so a click in the main window does not lose the
// focus to it.
void Form1Window::ShowLessonView() {
  if (!form_->lessonView().open) {
    if (lessonWindow_ && IsWindowVisible(lessonWindow_->hwnd())) {
      // Hidden while active, it would leave no window of the program active.
      if (GetActiveWindow() == lessonWindow_->hwnd()) SetActiveWindow(hwnd_);
      ShowWindow(lessonWindow_->hwnd(), SW_HIDE);
    }
    return;
  }
  if (!lessonWindow_) {
    // Handlers started in the view go through Show as well, so both windows follow the form
    // whichever one was clicked.
    lessonWindow_ = std::make_unique<LessonWindow>(
        *form_,
        LessonWindow::Actions{[this](const Form1::Handler& handler) { Show(handler(*form_)); },
                              [this](const std::string& message) { ReportFailure(message); },
                              [this](const PictureDialog& dialog) { return Asked(dialog); }},
        hwnd_);
  }
  lessonWindow_->Follow();
  if (IsWindowVisible(lessonWindow_->hwnd())) return;
  ShowWindow(lessonWindow_->hwnd(), SW_SHOW);
  SetForegroundWindow(lessonWindow_->hwnd());
  lessonWindow_->FocusFirstFigure();
}

void Form1Window::Clicked(const Placed& placed) {
  if (placed.control->kind == layout::ControlKind::OptionButton) {
    // The selected button is the group's tab stop.
    for (const Placed& other : placed_) {
      if (other.control->kind != layout::ControlKind::OptionButton) continue;
      LONG_PTR style = GetWindowLongPtrW(other.window, GWL_STYLE);
      // Comparing addresses is enough, since placed refers to an element of placed_ itself. Tab
      // then enters the group at the selected button and nowhere else.
      style = &other == &placed ? style | WS_TABSTOP : style & ~WS_TABSTOP;
      SetWindowLongPtrW(other.window, GWL_STYLE, style);
    }
  }
  if (placed.click) {
    Show(placed.click(*form_));
  } else if (placed.control->kind == layout::ControlKind::PushButton) {
    // 終了 ends the program, as closing the window does.
    PostMessageW(hwnd_, WM_CLOSE, 0, 0);
  }
}

void Form1Window::OpenWorkbook(const std::filesystem::path& path) {
  Show(form_->OpenWorkbook(path));
}

TakenPicture Form1Window::Taken(const layout::SurfaceRole& surface) const {
  // The returned function holds references to the surface and its layout entry, so it must not
  // outlive this window. It reads the picture when it is called, not now.
  const KeptPicture& picture = Picture(surface);
  const layout::Control& control = layout::ControlOf(surface);
  return {std::string(layout::AccessibleName(control)),
          SIZE{TwipsToWholePixels(control.rect.width), TwipsToWholePixels(control.rect.height)},
          false,
          [&picture, &control](double factor) { return SurfaceMarks(picture, control, factor); }};
}

TakenPicture Form1Window::Handout() const {
  const std::string heading = form_->handoutTitle();
  const auto marks = [this, heading](double factor) {
    return HandoutMarks(heading, *Picture2_, *Picture3_, factor, MeasuredTextWidth);
  };
  // The handout has no layout entry to take a size from, so its marks are laid out once at factor
  // 1 to learn it. The heading is a copy taken now, while the table and the plot are read at each
  // call.
  const MarkedPicture designed = marks(1);
  return {std::string(layout::kHandoutName), SIZE{designed.width, designed.height}, true, marks};
}

std::string Form1Window::CopyPicture(const layout::SurfaceRole& surface) const {
  // At the saved PNG's scale, whatever the screen's, so that a pasted picture is as sharp in a
  // printed document as a saved one.
  return hakohige::CopyPicture(hwnd_, Taken(surface).marks(kPngScale));
}

std::string Form1Window::Copy(const layout::SurfaceRole& surface) const {
  if (surface.content != layout::SurfaceContent::Table || form_->state().tableCells.empty())
    return CopyPicture(surface);
  // Windows' programs end a row of pasted text with CR LF.
  return CopyTable(hwnd_, TabSeparatedText(form_->state().tableCells, "\r\n"), form_->tableHtml());
}

void Form1Window::ReportFailure(const std::string& message) {
  if (!message.empty()) Tell({Message::Kind::Failure, message});
}

std::string Form1Window::Asked(const PictureDialog& dialog) {
  // Ends with this call, before the caller shows a failure, which then puts up its own BoxUp in
  // Tell. The folder goes in by reference, so one chosen in a dialog is where the next one opens.
  const BoxUp up(*this);
  return dialog(pictureFolder_);
}

void Form1Window::Run(const layout::SurfaceRole& surface, SurfaceAction action) {
  switch (action) {
    case SurfaceAction::Copy:
      return ReportFailure(Copy(surface));
    case SurfaceAction::CopyPicture:
      return ReportFailure(CopyPicture(surface));
    case SurfaceAction::SavePicture:
      // Capturing by reference is sound because Asked runs the dialog before it returns.
      return ReportFailure(Asked([&](std::filesystem::path& folder) {
        return AskAndSavePicture(hwnd_, Taken(surface), layout::kSavePictureItem, folder);
      }));
    case SurfaceAction::Print:
      return ReportFailure(
          Asked([&](std::filesystem::path&) { return AskAndPrintPicture(hwnd_, Taken(surface)); }));
    case SurfaceAction::SaveHandout:
      return ReportFailure(Asked([&](std::filesystem::path& folder) {
        return AskAndSavePicture(hwnd_, Handout(), layout::kSaveHandoutItem, folder);
      }));
    case SurfaceAction::PrintHandout:
      return ReportFailure(
          Asked([&](std::filesystem::path&) { return AskAndPrintPicture(hwnd_, Handout()); }));
  }
}

void Form1Window::Dropped(HDROP drop) {
  // A modal dialog disables its owner, so a disabled window counts as one with a box up even when
  // boxesUp_ is zero.
  const bool boxUp = boxesUp_ > 0 || !IsWindowEnabled(hwnd_);
  const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
  std::filesystem::path first;
  if (count > 0) {
    // Without a buffer the call gives the length less the closing null. For "C:\a.xls" that is 8:
    // the buffer gets 9, the second call copies the name and returns 8, and the resize cuts the
    // null off.
    std::wstring file(DragQueryFileW(drop, 0, nullptr, 0) + 1, L'\0');
    file.resize(DragQueryFileW(drop, 0, file.data(), static_cast<UINT>(file.size())));
    first = std::filesystem::path(file);
  }
  // The drop's memory has to be released on every path, an ignored drop included, so this stands
  // before the first return.
  DragFinish(drop);
  if (boxUp) return;
  // The one file of a drop, only ever read as a workbook; anything else is told why it is not
  // read (RefusedDrop).
  if (const std::optional<Message> refused = RefusedDrop(count, WorkbookFileName(first))) {
    Tell(*refused);
  } else {
    OpenWorkbook(first);
  }
}

// The order counts: IsDialogMessageW would take Enter and the arrow keys for itself, so the view,
// the focused button and the surface's menu keys are asked first. Bit 30 of lParam is set on a
// key's automatic repeats, so holding Enter presses once; GetKeyState is negative while a key is
// down. Enter on a disabled button is used up without effect.
bool Form1Window::PreTranslate(MSG& message) {
  if (lessonWindow_ && lessonWindow_->PreTranslate(message)) return true;
  if (message.message == WM_KEYDOWN) {
    const Placed* placed = PlacedOf(message.hwnd);
    // Enter and the keypad's Enter press the focused button, as on the designed platform.
    if (message.wParam == VK_RETURN && placed &&
        placed->control->kind == layout::ControlKind::PushButton &&
        (message.lParam & (1 << 30)) == 0 && GetKeyState(VK_CONTROL) >= 0 &&
        GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_MENU) >= 0) {
      if (IsWindowEnabled(message.hwnd)) SendMessageW(message.hwnd, BM_CLICK, 0, 0);
      return true;
    }
    // The keys of a surface's menu, while it has the focus.
    if (placed && placed->control->kind == layout::ControlKind::DrawingSurface &&
        TranslateAcceleratorW(message.hwnd, menuKeys_.get(), &message)) {
      return true;
    }
  }
  // IsDialogMessageW dispatches what it handles, so the loop must not dispatch that message again.
  return IsDialogMessageW(hwnd_, &message) != 0;
}

LRESULT Form1Window::Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Until the window is made, and after it is destroyed, Windows answers.
  if (!form_ || !hwnd_) return DefWindowProcW(window, message, wParam, lParam);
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
    // The window class has no background brush, so nothing else would fill this area; the 1 tells
    // Windows that it is done.
    case WM_ERASEBKGND: {
      RECT client;
      GetClientRect(hwnd_, &client);
      const auto dc = reinterpret_cast<HDC>(wParam);
      FillRect(dc, &client, reinterpret_cast<HBRUSH>(DcBrush(dc, Shown(layout::kFormBackground))));
      return 1;
    }
    case WM_PAINT: {
      const Painting painting(hwnd_);
      ring_->Paint(painting.get(), Shown(layout::kFocusRingColour));
      return 0;
    }
    // The focused control is noted when the window goes inactive and given the focus again when it
    // returns. Returning 0 then matters, because the default answer to an activation moves the
    // focus to the window itself.
    case WM_ACTIVATE:
      ring_->Repaint();
      if (LOWORD(wParam) == WA_INACTIVE) {
        ring_->Keep(GetFocus());
      } else if (HIWORD(wParam) == 0 && ring_->GiveBack()) {
        return 0;  // not minimised: the control has the focus, not the window
      }
      break;
    case WM_SETFOCUS:
      // Given the focus itself (restored from minimised), the window hands it on.
      if (ring_->GiveBack()) return 0;
      break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      const Placed* placed = PlacedOf(reinterpret_cast<HWND>(lParam));
      if (placed == nullptr) break;
      const ControlStates& controls = form_->controls();
      const bool title = placed->window == label1_;
      // The title's colours come from the form's state, the other controls' from the layout. The
      // same background goes to the text and to the brush, so that no box shows behind the
      // letters.
      const COLORREF background =
          Shown(title ? controls.label1Background : placed->control->background);
      const auto dc = reinterpret_cast<HDC>(wParam);
      SetTextColor(dc, Shown(title ? controls.label1Text : placed->control->foreground));
      SetBkColor(dc, background);
      return DcBrush(dc, background);
    }
    case WM_COMMAND: {
      // Commands that come from no control carry a null lParam and so end in the default handling.
      const Placed* placed = PlacedOf(reinterpret_cast<HWND>(lParam));
      if (placed == nullptr) break;
      switch (HIWORD(wParam)) {
        case BN_CLICKED:
          Clicked(*placed);
          return 0;
        case BN_SETFOCUS:
          ring_->Gained(placed->window);
          return 0;
        case BN_KILLFOCUS:
          ring_->Lost(placed->window);
          return 0;
        default:
          break;
      }
      break;
    }
    case WM_DROPFILES:
      Dropped(reinterpret_cast<HDROP>(wParam));
      return 0;
    case WM_CLOSE:
      DestroyWindow(hwnd_);
      return 0;
    case WM_DESTROY:
      // Cleared at once, since the object outlives its window: the destructor, BoxUp, Handle and
      // the message loop each test it.
      hwnd_ = nullptr;
      PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

int RunMessageLoop(Form1Window& window) {
  MSG message;
  // GetMessageW returns 0 for WM_QUIT and -1 for an error, and both end the loop. On WM_QUIT,
  // wParam is the code given to PostQuitMessage.
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (!window.hwnd() || !window.PreTranslate(message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  return static_cast<int>(message.wParam);
}

}  // namespace hakohige
