/*
 * Puts a bar of controls above a scrolling pane of figures and keeps both in step with the view
 * state held by Form1. A control's change goes out through actions_ as a handler on Form1;
 * Follow() then reads the state back and renews the figures, the check box and the list of widths.
 * Sizes pass down one way: Layout() places the bar and the pane, Refit() scales the figures to the
 * pane's width and adds up their height, and ScrollTo() clamps the position and places the
 * figures' windows. The window's and the pane's procedures share the scroll position and the last
 * focused control.
 */
#include "windows/lesson_window.h"

#include <windowsx.h>

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "form/layout.h"
#include "form/lesson.h"
#include "form/units.h"
#include "form/window_fit.h"
#include "form/worksheet.h"
#include "windows/clipboard.h"
#include "windows/dialogs.h"
#include "windows/scale.h"
#include "windows/win32_text.h"

namespace hakohige {

namespace {

constexpr wchar_t kLessonClass[] = L"HakohigeLesson";
constexpr wchar_t kPaneClass[] = L"HakohigeLessonFigures";
// Around each figure, room for the focus ring on the green (at 96 dots to the inch).
constexpr int kSpacing = 12;
// Each control at least as high as a finger needs on a touch screen.
constexpr int kControlHeight = 32;
// At 96 dots to the inch as well; Layout() scales them, so 96 becomes 144 at 144 dots.
constexpr int kCloseWidth = 96;
constexpr int kWidthsWidth = 96;
// What a line of the scroll bar and the mouse's wheel move the figures by.
constexpr int kScrollLine = 40;

const COLORREF kGreen = [] {
  const layout::Rgb rgb = layout::DesignedRgb(layout::kFormBackground);
  return RGB(rgb.red, rgb.green, rgb.blue);
}();
const COLORREF kRing = [] {
  const layout::Rgb rgb = layout::DesignedRgb(layout::kFocusRingColour);
  return RGB(rgb.red, rgb.green, rgb.blue);
}();

// The stock brush takes its colour from the device context when it paints, so nothing is created
// or deleted for each message. It comes back as an LRESULT because that is how the WM_CTLCOLOR
// messages return a brush.
LRESULT Brush(HDC dc, COLORREF colour) {
  SetDCBrushColor(dc, colour);
  return reinterpret_cast<LRESULT>(GetStockObject(DC_BRUSH));
}

void FillGreen(HWND window, HDC dc) {
  RECT client;
  GetClientRect(window, &client);
  FillRect(dc, &client, reinterpret_cast<HBRUSH>(Brush(dc, kGreen)));
}

// T is the type whose Handle gets the messages. The class names no background brush, so each
// window fills its own at WM_ERASEBKGND. A class already registered under the name is accepted.
template <class T>
void Register(const wchar_t* name, bool withIcon) {
  WNDCLASSEXW window{};
  window.cbSize = sizeof window;
  window.lpfnWndProc = &WindowProcedure<T>;
  window.hInstance = GetModuleHandleW(nullptr);
  window.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window.hIcon = withIcon ? LoadIconW(window.hInstance, MAKEINTRESOURCEW(1)) : nullptr;
  window.lpszClassName = name;
  if (!RegisterClassExW(&window) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
    throw std::runtime_error("the view's window class cannot be registered");
}

// A text's width in pixels in a font.
int TextPixels(HFONT font, const std::wstring& text) {
  // A memory device context is enough for measuring. The selection is declared after it and so
  // ends before it; the size stays 0 if the measuring fails.
  const OwnedDc dc(CreateCompatibleDC(nullptr));
  const Selection selected(dc.get(), font);
  SIZE size{};
  GetTextExtentPoint32W(dc.get(), text.c_str(), static_cast<int>(text.size()), &size);
  return size.cx;
}

// IsChild finds descendants at any depth but not the window itself, hence the first comparison.
bool Within(HWND window, HWND ancestor) { return window == ancestor || IsChild(ancestor, window); }

}  // namespace

// The order of the steps matters: the bar's ring and controls need hwnd_, and Layout() needs every
// control and the pane. Throws std::runtime_error when a class or a window cannot be made.
LessonWindow::LessonWindow(const Form1& form, Actions actions, HWND owner)
    : form_(form), actions_(std::move(actions)) {
  // A static local, so the classes are registered once, when the first view is made.
  static const bool registered = [] {
    Register<LessonWindow>(kLessonClass, true);
    Register<Pane>(kPaneClass, false);
    return true;
  }();
  (void)registered;
  // The window does not exist yet, so its scale is taken from the owner, or from the system where
  // there is none. At 144 dots to the inch 1100 by 760 becomes 1650 by 1140.
  const UINT dpi = owner ? WindowDpi(owner) : SystemDpi();
  // Made without WS_VISIBLE, so it stays hidden until it is shown from outside. Creation already
  // sends messages, before hwnd_ and pane_ are set; Handle() leaves those to the default
  // procedure.
  hwnd_ = CreateWindowExW(
      WS_EX_CONTROLPARENT, kLessonClass, Wide(layout::kLessonViewCaption).c_str(),
      WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT,
      MulDiv(1100, static_cast<int>(dpi), 96), MulDiv(760, static_cast<int>(dpi), 96), owner,
      nullptr, GetModuleHandleW(nullptr), this);
  if (!hwnd_) throw std::runtime_error("the view's window cannot be made");
  barRing_.emplace(hwnd_);
  menuKeys_ = FigureWindow::MenuKeys();
  BuildBar();
  Layout();
}

LessonWindow::~LessonWindow() {
  // The figures go first, while the pane that is their parent still stands. The user data is
  // cleared before DestroyWindow, which sends messages while this object is being taken apart.
  figures_.clear();
  if (pane_) SetWindowLongPtrW(pane_, GWLP_USERDATA, 0);
  if (hwnd_) {
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, 0);
    DestroyWindow(hwnd_);
  }
}

// A factor, not a count of dots: 1.0 at 96 dots to the inch, 1.5 at 144.
double LessonWindow::Dpi() const { return WindowDpi(hwnd_) / 96.0; }

void LessonWindow::BuildBar() {
  const auto make = [this](DWORD extended, const wchar_t* windowClass, const std::string& caption,
                           DWORD style) {
    // One pixel in size for now; Layout() gives each control its place.
    HWND window =
        CreateWindowExW(extended, windowClass, Wide(caption).c_str(), WS_CHILD | WS_VISIBLE | style,
                        0, 0, 1, 1, hwnd_, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (!window) throw std::runtime_error("a control of the view cannot be made");
    return window;
  };
  // Made in the tab order; BS_NOTIFY: the buttons say when they gain and lose the focus,
  // which the ring follows.
  measures_ = make(0, L"BUTTON", "数学Ⅰの値（分散・標準偏差・外れ値）も表示する",
                   WS_TABSTOP | WS_GROUP | BS_AUTOCHECKBOX | BS_NOTIFY);
  widthLabel_ = make(0, L"STATIC", "ヒストグラムの階級の幅", SS_NOPREFIX | SS_CENTERIMAGE);
  widths_ = make(0, L"COMBOBOX", "ヒストグラムの階級の幅",
                 WS_TABSTOP | WS_GROUP | WS_VSCROLL | CBS_DROPDOWNLIST);
  close_ = make(0, L"BUTTON", "閉じる", WS_TABSTOP | WS_GROUP | BS_PUSHBUTTON | BS_NOTIFY);
  // The figures, which scroll; the scroll bar always stands, so that the width they fit does
  // not change with their height.
  pane_ = CreateWindowExW(WS_EX_CONTROLPARENT, kPaneClass, L"",
                          WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_CLIPCHILDREN, 0, 0, 1, 1, hwnd_,
                          nullptr, GetModuleHandleW(nullptr), &paneOwner_);
  if (!pane_) throw std::runtime_error("the view's pane cannot be made");
  paneRing_.emplace(pane_);
}

// Runs once at construction and again at each WM_SIZE. Controls are placed from left to right, x
// being the left edge of the next one.
void LessonWindow::Layout() {
  const double dpi = Dpi();
  // Rounds to the nearest pixel: half of kSpacing, 6, at a factor of 1.25 is 7.5 and becomes 8.
  const auto at = [dpi](int pixels) { return static_cast<int>(pixels * dpi + 0.5); };
  // The cache keeps the font, and it outlives the controls: the destructor's body destroys the
  // windows before the members go.
  const HFONT font = fonts_.Font(ScaledFontPixels(PointsToPixels(layout::kDefaultFontPoints), dpi));
  for (HWND control : {measures_, widthLabel_, widths_, close_})
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
  RECT client;
  GetClientRect(hwnd_, &client);
  const int top = at(kSpacing / 2);
  const int height = at(kControlHeight);
  int x = at(kSpacing);
  const auto caption = [](HWND control) {
    wchar_t text[128] = {};
    GetWindowTextW(control, text, 128);
    return std::wstring(text);
  };
  // The check box's own box and its gap before the caption.
  const int measuresWidth = TextPixels(font, caption(measures_)) + at(24);
  MoveWindow(measures_, x, top, measuresWidth, height, TRUE);
  x += measuresWidth + at(2 * kSpacing);
  const int labelWidth = TextPixels(font, caption(widthLabel_)) + at(8);
  MoveWindow(widthLabel_, x, top, labelWidth, height, TRUE);
  x += labelWidth + at(kSpacing);
  // A drop-down list's height is that of its list too.
  MoveWindow(widths_, x, top, at(kWidthsWidth), at(240), TRUE);
  // The index -1 means the closed control's own field rather than the list's items; the height
  // given to MoveWindow covers the open list and does not set this one.
  SendMessageW(widths_, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), height - 6);
  // At the right edge, but never over the list of widths: at 96 dots a client 1000 wide puts it at
  // 892, while in a narrow window it stops 108 pixels after the list's left edge and may run out
  // of sight.
  MoveWindow(
      close_,
      std::max<LONG>(x + at(kWidthsWidth + kSpacing), client.right - at(kSpacing + kCloseWidth)),
      top, at(kCloseWidth), height, TRUE);
  // The same margin above and below the controls: 32 + 2 × 6 = 44 pixels at 96 dots. A window
  // lower than that gives the pane a height of 0, not a negative one.
  const int bar = height + 2 * top;
  MoveWindow(pane_, 0, bar, client.right, std::max(0L, client.bottom - bar), TRUE);
  // The pane refits itself when its size changes; this call also covers a layout that leaves its
  // size as it was.
  Refit();
  InvalidateRect(hwnd_, nullptr, TRUE);
}

void LessonWindow::Refit() {
  RECT client;
  GetClientRect(pane_, &client);
  const int spacing = static_cast<int>(kSpacing * Dpi() + 0.5);
  // One gap stands above the first figure and one below each: two figures 300 high with gaps of 12
  // make 12 + 312 + 312 = 636.
  columnHeight_ = spacing;
  if (!figures_.empty()) {
    // Every figure is as wide as the others: all at the factor that fits the pane's width.
    const int room = client.right - 2 * spacing;
    // The first figure's designed width sets the factor for all. With a pane 824 wide, gaps of 12
    // and a figure designed 1000 wide, it is 800 / 1000 = 0.8. The 1 keeps the division from a
    // width of 0, and the factor never falls below 0.25, however narrow the pane.
    const double factor = std::max(
        0.25, room / static_cast<double>(std::max(figures_.front()->DesignedSize().cx, 1L)));
    for (const auto& figure : figures_) {
      figure->SetFactor(factor);
      columnHeight_ += figure->ShownSize().cy + spacing;
    }
  }
  // The column may have become shorter, so the old position is clamped again and the figures are
  // placed at their new sizes.
  ScrollTo(scrolled_);
}

// Any position may be passed, since it is clamped here: a column of 636 in a pane 400 high scrolls
// from 0 to 236, and one that fits stays at 0.
void LessonWindow::ScrollTo(int position) {
  RECT client;
  GetClientRect(pane_, &client);
  scrolled_ = std::clamp(position, 0, std::max(0, columnHeight_ - static_cast<int>(client.bottom)));
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
  info.nMin = 0;
  // The range includes its last value. With 635 and a page of 400 the thumb stops at 635 - 400 + 1
  // = 236, the same end as the clamp above.
  info.nMax = std::max(columnHeight_ - 1, 0);
  info.nPage = static_cast<UINT>(client.bottom);
  info.nPos = scrolled_;
  SetScrollInfo(pane_, SB_VERT, &info, TRUE);
  const int spacing = static_cast<int>(kSpacing * Dpi() + 0.5);
  int y = spacing - scrolled_;
  for (const auto& figure : figures_) {
    const SIZE shown = figure->ShownSize();
    // Centred across the pane, but at least one gap from the left where the figure is too wide.
    // Only the position changes here; the size came from SetFactor.
    SetWindowPos(figure->hwnd(), nullptr, std::max<LONG>(spacing, (client.right - shown.cx) / 2), y,
                 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    y += shown.cy + spacing;
  }
  // The ring moves with its figure.
  InvalidateRect(pane_, nullptr, TRUE);
}

void LessonWindow::ScrollIntoSight(HWND figure) {
  RECT pane, placed;
  GetClientRect(pane_, &pane);
  GetWindowRect(figure, &placed);
  // From the screen's coordinates to the pane's; the rectangle is passed as its two corner points.
  MapWindowPoints(nullptr, pane_, reinterpret_cast<POINT*>(&placed), 2);
  const int margin = layout::kFocusRingGap + layout::kFocusRingWidth;
  // The margin keeps the focus ring in sight with the figure. A top edge out of sight is dealt
  // with first, even if the bottom is out of sight too.
  if (placed.top - margin < 0) {
    ScrollTo(scrolled_ + placed.top - margin);
  } else if (placed.bottom + margin > pane.bottom) {
    // The figure's top stays in sight where the figure is taller than the pane.
    ScrollTo(scrolled_ + std::min(placed.bottom + margin - pane.bottom, placed.top - margin));
  }
}

void LessonWindow::Follow() {
  const LessonViewState& view = form_.lessonView();
  // shown_ is empty before the first call, so that call always goes through; later ones stop here
  // while the state is the same.
  if (shown_ == view) return;
  shown_ = view;
  const HWND focus = GetFocus();
  // The focused figure's place is noted before any window is removed. If that place no longer
  // exists the last figure gets the focus; if no figure had it, the focus is left alone.
  int focused = -1;
  for (size_t i = 0; i < figures_.size(); ++i) {
    if (figures_[i]->hwnd() == focus) focused = static_cast<int>(i);
  }
  std::vector<Figure> figures = form_.lessonFigures(MeasuredTextWidth);
  // As many windows as figures, each showing its own; the focus stays at its place.
  if (figures_.size() > figures.size()) figures_.resize(figures.size());
  while (figures_.size() < figures.size()) {
    figures_.push_back(std::make_unique<FigureWindow>(
        pane_, *paneRing_,
        [this](const FigureWindow& figure, ViewAction action) { Run(figure, action); }));
  }
  for (size_t i = 0; i < figures.size(); ++i) figures_[i]->SetFigure(std::move(figures[i]));
  if (focused >= 0 && !figures_.empty())
    SetFocus(figures_[std::min(static_cast<size_t>(focused), figures_.size() - 1)]->hwnd());

  // Setting the check or the list's selection by message sends no click or selection notice back,
  // so this does not start another change of Form1.
  SendMessageW(measures_, BM_SETCHECK, view.measuresShown ? BST_CHECKED : BST_UNCHECKED, 0);
  SendMessageW(widths_, CB_RESETCONTENT, 0, 0);
  const bool histogram = view.lesson && view.lesson->scale;
  ShowWindow(widthLabel_, histogram ? SW_SHOWNA : SW_HIDE);
  ShowWindow(widths_, histogram ? SW_SHOWNA : SW_HIDE);
  if (histogram) {
    const std::vector<double>& widths = view.lesson->classWidths;
    for (size_t i = 0; i < widths.size(); ++i) {
      SendMessageW(widths_, CB_ADDSTRING, 0,
                   reinterpret_cast<LPARAM>(Wide(LessonNumber(widths[i])).c_str()));
      // An exact comparison: only an identical width is selected, and where none is, the list
      // stays without a selection.
      if (widths[i] == view.lesson->classes.width)
        SendMessageW(widths_, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
    }
  }
  const std::string title =
      std::string(layout::kLessonViewCaption) +
      (view.lesson && !view.lesson->title.empty() ? "　－　" + view.lesson->title : std::string());
  SetWindowTextW(hwnd_, Wide(title).c_str());
  Refit();
}

void LessonWindow::FocusFirstFigure() {
  if (!figures_.empty()) SetFocus(figures_.front()->hwnd());
}

std::vector<TakenPicture> LessonWindow::Worksheet() const {
  std::vector<TakenPicture> pages;
  for (const Figure& page : form_.worksheetPages(MeasuredTextWidth))
    pages.push_back(TakenFigure(page, std::string(kWorksheetName), true));
  return pages;
}

// Each action leaves an empty text when there is nothing to tell. Those that open a dialog go
// through actions_.ask; copying needs none.
void LessonWindow::Run(const FigureWindow& figure, ViewAction action) {
  std::string failure;
  switch (action) {
    case ViewAction::Copy:
      // At the saved PNG's scale, as the surfaces' pictures are copied.
      failure = CopyPicture(hwnd_, figure.Taken().marks(kPngScale));
      break;
    case ViewAction::SavePicture:
      failure = actions_.ask([&](std::filesystem::path& folder) {
        return AskAndSavePicture(hwnd_, figure.Taken(), layout::kSavePictureItem, folder);
      });
      break;
    case ViewAction::Print:
      failure = actions_.ask(
          [&](std::filesystem::path&) { return AskAndPrintPicture(hwnd_, figure.Taken()); });
      break;
    // The last argument is what separates the two worksheet actions: false here, true for saving.
    case ViewAction::PrintWorksheet:
      failure = actions_.ask(
          [&](std::filesystem::path&) { return AskAndPrintPages(hwnd_, Worksheet(), false); });
      break;
    case ViewAction::SaveWorksheet:
      failure = actions_.ask(
          [&](std::filesystem::path&) { return AskAndPrintPages(hwnd_, Worksheet(), true); });
      break;
    case ViewAction::Open:
      break;
  }
  if (!failure.empty()) actions_.report(failure);
}

// Shared by the close control, Escape and WM_CLOSE. Nothing is destroyed here; only Form1's state
// changes.
void LessonWindow::Close() {
  // The designed window hides this one as Form1 then holds the view: closed.
  actions_.run([](Form1& form) {
    form.CloseLessonView();
    return std::optional<Message>();
  });
}

// False leaves the message to the loop. The window's own keys are looked at before
// IsDialogMessageW, which would otherwise take Escape and Enter for itself.
bool LessonWindow::PreTranslate(MSG& message) {
  if (!hwnd_ || !message.hwnd || !Within(message.hwnd, hwnd_)) return false;
  if (message.message == WM_KEYDOWN) {
    // Escape closes the window wherever its focus is, as its close control does; an open
    // list of class widths closes first.
    if (message.wParam == VK_ESCAPE && !SendMessageW(widths_, CB_GETDROPPEDSTATE, 0, 0)) {
      Close();
      return true;
    }
    // Enter and the keypad's Enter press the focused button, as in the designed window.
    if (message.wParam == VK_RETURN && message.hwnd == close_ &&
        (message.lParam & (1 << 30)) == 0) {
      SendMessageW(close_, BM_CLICK, 0, 0);
      return true;
    }
    // The keys of a figure's menu, while it has the focus.
    if (GetParent(message.hwnd) == pane_ &&
        TranslateAcceleratorW(message.hwnd, menuKeys_.get(), &message)) {
      return true;
    }
  }
  return IsDialogMessageW(hwnd_, &message) != 0;
}

LRESULT LessonWindow::Handle(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // While the window is being made, and once the pane is gone, Layout() and the rings would have
  // no windows to work on.
  if (!hwnd_ || !pane_) return DefWindowProcW(window, message, wParam, lParam);
  switch (message) {
    case WM_SIZE:
      Layout();
      return 0;
    case WM_ERASEBKGND:
      FillGreen(hwnd_, reinterpret_cast<HDC>(wParam));
      return 1;
    case WM_PAINT: {
      const Painting painting(hwnd_);
      barRing_->Paint(painting.get(), kRing);
      return 0;
    }
    case WM_ACTIVATE:
      // Remembered while the control still has the focus. Both rings are repainted on gaining and
      // on losing activation, and the default procedure then moves the focus on activation.
      if (LOWORD(wParam) == WA_INACTIVE) {
        if (HWND focus = GetFocus(); focus && IsChild(hwnd_, focus)) lastFocus_ = focus;
      }
      barRing_->Repaint();
      paneRing_->Repaint();
      break;
    case WM_SETFOCUS:
      // The window itself gets the focus when it becomes active again: its control gets it
      // back, as in a dialog.
      if (lastFocus_ && IsWindow(lastFocus_) && IsWindowVisible(lastFocus_)) {
        SetFocus(lastFocus_);
        return 0;
      }
      if (!figures_.empty()) {
        FocusFirstFigure();
        return 0;
      }
      break;
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      // A caption on the green stands on the button face, as the designed option buttons do.
      const auto dc = reinterpret_cast<HDC>(wParam);
      SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
      SetBkColor(dc, GetSysColor(COLOR_BTNFACE));
      return Brush(dc, GetSysColor(COLOR_BTNFACE));
    }
    case WM_COMMAND: {
      const auto control = reinterpret_cast<HWND>(lParam);
      const WORD code = HIWORD(wParam);
      // A command from no control, such as the one the dialog keys make of Escape.
      if (control == nullptr && LOWORD(wParam) == IDCANCEL) {
        Close();
        return 0;
      }
      // The control is checked along with the code because buttons and combo boxes number their
      // notices separately: 7 is BN_KILLFOCUS for one and CBN_DROPDOWN for the other.
      if ((control == measures_ || control == close_) && code == BN_SETFOCUS) {
        barRing_->Gained(control);
        lastFocus_ = control;
        return 0;
      }
      if ((control == measures_ || control == close_) && code == BN_KILLFOCUS) {
        barRing_->Lost(control);
        return 0;
      }
      if (control == widths_ && code == CBN_SETFOCUS) {
        barRing_->Gained(control);
        lastFocus_ = control;
        return 0;
      }
      if (control == widths_ && code == CBN_KILLFOCUS) {
        barRing_->Lost(control);
        return 0;
      }
      if (control == measures_ && code == BN_CLICKED) {
        // The check box has already changed itself when the click is reported, so this reads the
        // new state.
        const bool shown = SendMessageW(measures_, BM_GETCHECK, 0, 0) == BST_CHECKED;
        actions_.run([shown](Form1& form) {
          form.ShowLessonMeasures(shown);
          return std::optional<Message>();
        });
        return 0;
      }
      if (control == close_ && code == BN_CLICKED) {
        Close();
        return 0;
      }
      // A width chosen from the open list, or by the arrow keys on the closed one.
      if (control == widths_ &&
          (code == CBN_SELENDOK ||
           (code == CBN_SELCHANGE && !SendMessageW(widths_, CB_GETDROPPEDSTATE, 0, 0)))) {
        const LRESULT index = SendMessageW(widths_, CB_GETCURSEL, 0, 0);
        const LessonViewState& view = form_.lessonView();
        // The list was filled in the order of classWidths, so its index serves for both; it is
        // negative when nothing is selected. The width is copied before the handler runs, as that
        // may change the lesson it came from.
        if (index >= 0 && view.lesson &&
            static_cast<size_t>(index) < view.lesson->classWidths.size()) {
          const double width = view.lesson->classWidths[static_cast<size_t>(index)];
          actions_.run([width](Form1& form) { return form.ChooseLessonClassWidth(width); });
        }
        return 0;
      }
      break;
    }
    // Returning 0 keeps the default procedure from destroying the window.
    case WM_CLOSE:
      Close();
      return 0;
    case WM_NCDESTROY:
      // With the designed window, which owns it.
      hwnd_ = nullptr;
      break;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

LRESULT LessonWindow::HandlePane(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (!pane_) return DefWindowProcW(window, message, wParam, lParam);
  switch (message) {
    case WM_SIZE:
      Refit();
      return 0;
    case WM_ERASEBKGND:
      FillGreen(pane_, reinterpret_cast<HDC>(wParam));
      return 1;
    case WM_PAINT: {
      const Painting painting(pane_);
      paneRing_->Paint(painting.get(), kRing);
      return 0;
    }
    case WM_COMMAND:
      // A figure that gained the focus.
      if (HIWORD(wParam) == BN_SETFOCUS && lParam != 0) {
        lastFocus_ = reinterpret_cast<HWND>(lParam);
        ScrollIntoSight(lastFocus_);
        return 0;
      }
      break;
    case WM_VSCROLL: {
      RECT client;
      GetClientRect(pane_, &client);
      const int line = static_cast<int>(kScrollLine * Dpi() + 0.5);
      SCROLLINFO info{};
      info.cbSize = sizeof info;
      // The thumb's position is read from the scroll bar because the message itself carries only
      // 16 bits of it, too few for a very tall column.
      info.fMask = SIF_TRACKPOS;
      GetScrollInfo(pane_, SB_VERT, &info);
      switch (LOWORD(wParam)) {
        case SB_LINEUP:
          ScrollTo(scrolled_ - line);
          break;
        case SB_LINEDOWN:
          ScrollTo(scrolled_ + line);
          break;
        case SB_PAGEUP:
          ScrollTo(scrolled_ - client.bottom);
          break;
        case SB_PAGEDOWN:
          ScrollTo(scrolled_ + client.bottom);
          break;
        case SB_TOP:
          ScrollTo(0);
          break;
        case SB_BOTTOM:
          // Past the end on purpose; ScrollTo() brings it back to the last position.
          ScrollTo(columnHeight_);
          break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
          ScrollTo(info.nTrackPos);
          break;
        default:
          break;
      }
      return 0;
    }
    case WM_NCDESTROY:
      pane_ = nullptr;
      break;
    case WM_MOUSEWHEEL:
      // One notch is 120 and moves three lines: 120 × 3 × 40 / 120 = 120 pixels at 96 dots,
      // upwards when the wheel turns forward. Multiplying before dividing keeps the small steps of
      // a fine wheel: 30 moves 30 pixels rather than 0.
      ScrollTo(scrolled_ - GET_WHEEL_DELTA_WPARAM(wParam) * 3 *
                               static_cast<int>(kScrollLine * Dpi() + 0.5) / WHEEL_DELTA);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace hakohige
