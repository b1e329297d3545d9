// The Windows face under Wine on a virtual display: the window against the designed layout,
// every action of the workflow in every state, the lesson on every sheet painted as the form's
// marks to their end pixels at three sizes, the focus ring and a surface's keys, the focus back
// after every box and dialog, a failure that changes nothing, each cause of a workbook that
// cannot be read (locked, a folder, a share, a name) with its sentence, the clipboard read back
// by a second process, a saved PNG and SVG, the save dialog's folder, a workbook named on the
// command line, on a share and past MAX_PATH, drops, the program's version and icon.

#include "windows/win32.h"

#include <dlgs.h>
#include <expat.h>
#include <gtest/gtest.h>
#include <shlobj.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "form/file_trouble.h"
#include "form/layout.h"
#include "form/surface_marks.h"
#include "form/table_copies.h"
#include "form/units.h"
#include "tests/support/fixture_sheet.h"
#include "tests/support/workflow_table.h"
#include "tests/support/xlsx_fixture.h"
#include "windows/dialogs.h"
#include "windows/figure_window.h"
#include "windows/form1_window.h"
#include "windows/gdi_picture.h"
#include "windows/lesson_window.h"
#include "windows/services.h"
#include "windows/surface_window.h"
#include "windows/win32_text.h"

namespace hakohige {
namespace {

using testing::FixtureFolder;
using testing::SixSheets;
using testing::Stage;

const std::filesystem::path kShipped =
    std::filesystem::path(std::u8string(HAKOHIGE_SHIPPED_WORKBOOK_PATH));

COLORREF Ref(const layout::Rgb& rgb) { return RGB(rgb.red, rgb.green, rgb.blue); }
const COLORREF kGreen = Ref(layout::DesignedRgb(layout::kFormBackground));
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kYellow = Ref(layout::DesignedRgb(layout::kFocusRingColour));

// The window's client area as the screen shows it, children and all.
class Screenshot {
 public:
  explicit Screenshot(HWND window) {
    RECT client;
    GetClientRect(window, &client);
    width_ = client.right;
    height_ = client.bottom;
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = width_;
    info.bmiHeader.biHeight = -height_;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    const WindowDc screen(nullptr);
    const OwnedDc memory(CreateCompatibleDC(screen.get()));
    void* bits = nullptr;
    const GdiObject<HBITMAP> bitmap(
        CreateDIBSection(screen.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    const Selection selected(memory.get(), bitmap.get());
    BitBlt(memory.get(), 0, 0, width_, height_, screen.get(), origin.x, origin.y, SRCCOPY);
    GdiFlush();
    const auto* pixels = static_cast<const unsigned char*>(bits);
    pixels_.reserve(static_cast<size_t>(width_) * height_);
    for (size_t i = 0; i < static_cast<size_t>(width_) * height_; ++i)
      pixels_.push_back(RGB(pixels[4 * i + 2], pixels[4 * i + 1], pixels[4 * i]));
  }
  COLORREF at(int x, int y) const {
    return x < 0 || y < 0 || x >= width_ || y >= height_
               ? CLR_INVALID
               : pixels_[static_cast<size_t>(y) * width_ + x];
  }

 private:
  int width_ = 0;
  int height_ = 0;
  std::vector<COLORREF> pixels_;
};

// A window with the test's messages recorded and no viewer, at its designed size.
struct WindowUnderTest {
  std::vector<Message> shown;
  std::function<void(HWND window)> whileShown;  // what happens while a message is up
  std::unique_ptr<Form1Window> window;

  // boxes: each message also shown in Windows' own box, as the program shows it.
  explicit WindowUnderTest(const std::filesystem::path& workbook = kShipped, bool boxes = false,
                           WorkbookViewer viewer = nullptr) {
    WindowServices services = WindowsServices();
    services.form.workbookPath = workbook;
    services.form.viewer =
        viewer ? std::move(viewer) : [](const std::filesystem::path&, const std::string&) {};
    services.showMessage = [this, boxes, box = services.showMessage](HWND window,
                                                                     const Message& message) {
      shown.push_back(message);
      if (whileShown) whileShown(window);
      if (boxes) box(window, message);
    };
    window = std::make_unique<Form1Window>(std::move(services));
    ShowWindow(window->hwnd(), SW_SHOWNORMAL);
    Pump();
  }
  // The window's messages as the program's loop runs them.
  void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (!window->PreTranslate(message)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
      }
    }
  }
  HWND Control(const std::string& name) const { return window->ControlWindow(name); }
  void Click(const std::string& name) {
    SendMessageW(Control(name), BM_CLICK, 0, 0);
    Pump();
  }
  // The clicks that reach a stage of the workflow from the start.
  void Reach(Stage stage) {
    for (int i = 0; i < static_cast<int>(stage); ++i) Click(testing::kReachingClicks[i]);
  }
  std::wstring Text(const std::string& name) const {
    wchar_t text[512] = {};
    GetWindowTextW(Control(name), text, 512);
    return text;
  }
  RECT Placed(const std::string& name) const {
    RECT rect;
    GetWindowRect(Control(name), &rect);
    MapWindowPoints(nullptr, window->hwnd(), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
  }
  // Gives the window's client area that size, its frame at the screen's top left.
  void Resize(int width, int height) {
    RECT frame{0, 0, width, height};
    AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongPtrW(window->hwnd(), GWL_STYLE)),
                       FALSE, static_cast<DWORD>(GetWindowLongPtrW(window->hwnd(), GWL_EXSTYLE)));
    SetWindowPos(window->hwnd(), nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOZORDER);
    Pump();
    UpdateWindow(window->hwnd());
  }
  Screenshot Screen() const {
    UpdateWindow(window->hwnd());
    return Screenshot(window->hwnd());
  }
};

// At its designed size every control stands where the layout puts it: twips / 15 = pixels.
TEST(WindowsFaceTest, ControlsStandWhereTheLayoutPutsThem) {
  WindowUnderTest t;
  EXPECT_EQ(t.window->fit().factor, 1);
  for (const layout::Control& control : layout::kControls) {
    const std::string name(control.name);
    SCOPED_TRACE(name);
    const RECT placed = t.Placed(name);
    EXPECT_EQ(placed.left, TwipsToWholePixels(control.rect.left));
    EXPECT_EQ(placed.top, TwipsToWholePixels(control.rect.top));
    EXPECT_EQ(placed.right - placed.left, TwipsToWholePixels(control.rect.width));
    EXPECT_EQ(placed.bottom - placed.top, TwipsToWholePixels(control.rect.height));
    if (!control.caption.empty()) {
      EXPECT_EQ(t.Text(name), Wide(control.caption));
    }
  }
  // The green, the focus ring on ①, Label2's colours.
  const Screenshot screen = t.Screen();
  EXPECT_EQ(screen.at(1000, 650), kGreen);
  const RECT command2 = t.Placed("Command2");
  const int ring = layout::kFocusRingGap + layout::kFocusRingWidth;
  EXPECT_EQ(screen.at(command2.left - ring, (command2.top + command2.bottom) / 2), kYellow);
  EXPECT_EQ(screen.at(command2.left - ring + 2, (command2.top + command2.bottom) / 2), kGreen);
  const RECT label2 = t.Placed("Label2");
  EXPECT_EQ(screen.at(label2.left + 1, label2.top + 1), RGB(255, 255, 192));
}

// What the workflow shows in this face: Label1 on its white (else hidden on the green), ② and
// ③, the two surfaces, the option button checked.
testing::WorkflowState StateOf(const WindowUnderTest& t) {
  const RECT label1 = t.Placed("Label1");
  testing::WorkflowState state;
  state.titleShown = t.Screen().at(label1.left + 1, label1.top + 1) == kWhite;
  state.command3Enabled = IsWindowEnabled(t.Control("Command3")) != 0;
  state.command4Enabled = IsWindowEnabled(t.Control("Command4")) != 0;
  state.picture2Shown = IsWindowVisible(t.Control("Picture2")) != 0;
  state.picture3Shown = IsWindowVisible(t.Control("Picture3")) != 0;
  state.sheetName.clear();
  int index = 0;
  for (const layout::Control& control : layout::kControls) {
    if (control.kind != layout::ControlKind::OptionButton) continue;
    if (SendMessageW(t.Control(std::string(control.name)), BM_GETCHECK, 0, 0) == BST_CHECKED)
      state.sheetName += std::string(layout::kSheetNames[static_cast<size_t>(index)]);
    ++index;
  }
  return state;
}

TEST(WindowsFaceTest, EveryActionInEveryState) {
  FixtureFolder folder(SixSheets());
  for (const testing::WorkflowRow& row : testing::WorkflowRows()) {
    SCOPED_TRACE(std::string(StageName(row.from)) + ", " + row.click);
    WindowUnderTest t(folder.workbook());
    t.Reach(row.from);
    t.Click(row.click);
    EXPECT_EQ(StateOf(t), row.to);
    EXPECT_EQ(t.Text("Label1"), Wide(TitleOf(row.to)));
    for (const Message& message : t.shown) {
      EXPECT_EQ(message.kind, Message::Kind::Information) << message.text;
    }
  }
}

// Where a text of the marks may have put pixels: its line box in the face's font.
std::vector<RECT> TextBoxes(const MarkedPicture& picture) {
  FontCache fonts;
  const OwnedDc dc(CreateCompatibleDC(nullptr));
  std::vector<RECT> boxes;
  for (const Mark& mark : picture.marks) {
    if (mark.kind != Mark::Kind::Text) continue;
    const Selection selected(dc.get(), fonts.Font(mark.fontPixels));
    const std::wstring wide = Wide(mark.text);
    SIZE size{};
    GetTextExtentPoint32W(dc.get(), wide.c_str(), static_cast<int>(wide.size()), &size);
    // Past the box by a pixel each way, for the edges of smoothed glyphs.
    boxes.push_back({mark.box.left - 1, mark.box.top - 1, mark.box.left + size.cx + 1,
                     mark.box.top + size.cy + 1});
  }
  return boxes;
}

// The colour the marks give a pixel: the topmost fill's over it, else the picture's white.
COLORREF MarkedColour(const MarkedPicture& picture, int x, int y) {
  COLORREF colour = kWhite;
  for (const Mark& mark : picture.marks) {
    const PixelRect& box = mark.box;
    if (mark.kind == Mark::Kind::Fill && x >= box.left && x < box.right && y >= box.top &&
        y < box.bottom)
      colour = Ref(mark.colour);
  }
  return colour;
}

// Every line and box edge of a surface's marks (the fills in its ink) as the screen shows the
// surface at origin: its first and last covered pixel, and the pixel just past its far end
// (right of a level one, below an upright one), each as the marks have it. A line one pixel
// too long or too short, or one pixel off, shows here.
// Only where the screen shows the picture (its area on the screen, all of it by default).
void ExpectTheMarksEnds(const Screenshot& screen, POINT origin, const MarkedPicture& picture,
                        COLORREF ink, std::string_view name,
                        RECT shown = {LONG_MIN, LONG_MIN, LONG_MAX, LONG_MAX}) {
  const std::vector<RECT> texts = TextBoxes(picture);
  int pinned = 0;
  for (size_t i = 0; i < picture.marks.size(); ++i) {
    const Mark& mark = picture.marks[i];
    if (mark.kind != Mark::Kind::Fill || Ref(mark.colour) != ink) continue;
    const PixelRect& box = mark.box;
    const bool level = box.width() >= box.height();
    const struct {
      const char* what;
      int x, y;
    } probes[] = {{"first", box.left, box.top},
                  {"last", box.right - 1, box.bottom - 1},
                  {"past the far end", level ? box.right : box.left, level ? box.top : box.bottom}};
    for (const auto& probe : probes) {
      if (probe.x >= picture.width || probe.y >= picture.height) continue;
      const POINT onScreen{origin.x + probe.x, origin.y + probe.y};
      if (!PtInRect(&shown, onScreen)) continue;
      const POINT at{probe.x, probe.y};
      bool underText = false;
      for (const RECT& text : texts) underText = underText || PtInRect(&text, at);
      if (underText) continue;
      EXPECT_EQ(screen.at(origin.x + probe.x, origin.y + probe.y),
                MarkedColour(picture, probe.x, probe.y))
          << name << " mark " << i << " [" << box.left << ", " << box.top << ") to [" << box.right
          << ", " << box.bottom << "): its " << probe.what << " pixel (" << probe.x << ", "
          << probe.y << ")";
      ++pinned;
    }
  }
  EXPECT_GT(pinned, 0) << name;
}
void ExpectTheMarksEnds(const Screenshot& screen, POINT origin, const MarkedPicture& picture,
                        const layout::Control& control) {
  ExpectTheMarksEnds(screen, origin, picture, Ref(layout::DesignedRgb(control.foreground)),
                     control.name);
}

// The whole lesson on every sheet of the shipped workbook, at the designed size and smaller
// and larger: each surface on the screen as the form's marks at the window's factor.
TEST(WindowsFaceTest, TheLessonOnEverySheetShowsTheFormsMarks) {
  struct Size {
    const char* what;
    int width, height;  // of the client area; 0: as the window opens
  };
  const Size sizes[] = {{"designed", 0, 0}, {"smaller", 1027, 528}, {"larger", 1554, 798}};
  for (const Size& size : sizes) {
    SCOPED_TRACE(size.what);
    WindowUnderTest t;
    if (size.width > 0) t.Resize(size.width, size.height);
    EXPECT_EQ(size.width == 0, t.window->fit().factor == 1) << t.window->fit().factor;
    for (size_t sheet = 0; sheet < layout::kSheetNames.size(); ++sheet) {
      const std::string option = "Option1(" + std::to_string(sheet) + ")";
      SCOPED_TRACE(option);
      t.Click(option);
      t.Reach(Stage::PlotShown);
      EXPECT_TRUE(t.shown.empty()) << t.shown.front().text;
      EXPECT_FALSE(t.Text("Label1").empty());
      const Screenshot screen = t.Screen();
      for (const layout::SurfaceRole* role : layout::kSurfaces) {
        const layout::Control& control = layout::ControlOf(*role);
        const RECT placed = t.Placed(std::string(control.name));
        ExpectTheMarksEnds(screen, {placed.left, placed.top},
                           SurfaceMarks(t.window->Picture(*role), control, t.window->fit().factor),
                           control);
      }
    }
  }
}

// The ring follows the focus as the controls say it moves, by Tab, by a click, by the
// program: around the focused control, gone from the one before.
TEST(WindowsFaceTest, TheFocusRingFollowsTheFocus) {
  WindowUnderTest t;
  t.Reach(Stage::PlotShown);
  const int ring = layout::kFocusRingGap + layout::kFocusRingWidth;
  const auto ringAt = [&](const Screenshot& screen, const std::string& name) {
    const RECT placed = t.Placed(name);
    return screen.at(placed.left - ring, (placed.top + placed.bottom) / 2);
  };
  std::string before = "Command4";  // ③ keeps the focus after its click
  for (const char* name : {"Command3", "Picture2", "Option1(0)", "Picture3", "Command2"}) {
    SCOPED_TRACE(name);
    SetFocus(t.Control(name));
    t.Pump();
    const Screenshot screen = t.Screen();
    EXPECT_EQ(ringAt(screen, name), kYellow);
    EXPECT_EQ(ringAt(screen, before), kGreen) << before;
    before = name;
  }
}

// Reads the clipboard's text, as another program would.
std::string ClipboardText() {
  std::string text;
  if (!OpenClipboard(nullptr)) return text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    text = Utf8(static_cast<const wchar_t*>(GlobalLock(data)));
    GlobalUnlock(data);
  }
  CloseClipboard();
  return text;
}

// The width and height of the picture on the clipboard; none (0, 0) where it holds none.
std::pair<long, long> ClipboardPictureSize() {
  std::pair<long, long> size{0, 0};
  if (!OpenClipboard(nullptr)) return size;
  if (HANDLE data = GetClipboardData(CF_DIB)) {
    const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(data));
    size = {header->biWidth, header->biHeight};
    GlobalUnlock(data);
  }
  CloseClipboard();
  return size;
}

// Presses a key, with the keys held that are given first, as the keyboard would.
void Press(std::initializer_list<WORD> held, WORD key) {
  std::vector<INPUT> inputs;
  const auto add = [&](WORD virtualKey, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    inputs.push_back(input);
  };
  for (const WORD down : held) add(down, false);
  add(key, false);
  add(key, true);
  for (auto up = std::rbegin(held); up != std::rend(held); ++up) add(*up, true);
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// Ctrl+C on the focused table takes its copy, as its menu's item does; on the plot, its
// picture; on a button, nothing.
TEST(WindowsFaceTest, ASurfacesKeyTakesItsMenusItem) {
  WindowUnderTest t;
  t.Reach(Stage::PlotShown);
  struct Row {
    const char* focused;
    bool text;  // whether the clipboard holds the table's text after Ctrl+C
  };
  for (const Row& row : {Row{"Picture2", true}, Row{"Picture3", false}, Row{"Command2", false}}) {
    SCOPED_TRACE(row.focused);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    CloseClipboard();
    SetFocus(t.Control(row.focused));
    t.Pump();
    Press({VK_CONTROL}, 'C');
    for (int i = 0; i < 20; ++i) {
      Sleep(10);
      t.Pump();
    }
    EXPECT_EQ(ClipboardText(),
              row.text ? TabSeparatedText(t.window->form().state().tableCells, "\r\n") : "");
    if (row.focused == std::string("Picture3")) {
      // At the saved PNG's scale, whatever the screen's: twice the designed 1041 by 353.
      EXPECT_EQ(ClipboardPictureSize(), (std::pair<long, long>{1041 * 2, 353 * 2}));
    }
  }
  EXPECT_TRUE(t.shown.empty());
}

// Closes with Escape, as the user would, each box and dialog of this process (window class
// #32770: a message box, the file and print dialogs) that comes to the front while it lives;
// how many it has closed.
class BoxCloser {
 public:
  BoxCloser() : thread_([this] { Run(); }) {}
  ~BoxCloser() {
    done_ = true;
    thread_.join();
  }
  BoxCloser(const BoxCloser&) = delete;
  BoxCloser& operator=(const BoxCloser&) = delete;
  int closed() const { return closed_; }

 private:
  void Run() {
    while (!done_) {
      Sleep(20);
      const HWND front = GetForegroundWindow();
      DWORD process = 0;
      GetWindowThreadProcessId(front, &process);
      wchar_t name[16] = {};
      GetClassNameW(front, name, 16);
      if (process != GetCurrentProcessId() || std::wstring(name) != L"#32770") continue;
      Sleep(200);  // until it has taken the focus
      Press({}, VK_ESCAPE);
      for (int i = 0; i < 500 && IsWindow(front); ++i) Sleep(10);
      ++closed_;
    }
  }

  std::atomic<bool> done_{false};
  std::atomic<int> closed_{0};
  std::thread thread_;
};

// The dialog of this process in front (window class #32770), once it has come; none after
// some seconds.
HWND FrontDialog() {
  for (int i = 0; i < 500; ++i) {
    const HWND front = GetForegroundWindow();
    DWORD process = 0;
    GetWindowThreadProcessId(front, &process);
    wchar_t name[16] = {};
    GetClassNameW(front, name, 16);
    if (process == GetCurrentProcessId() && std::wstring(name) == L"#32770") {
      Sleep(200);  // until it has taken the focus
      return front;
    }
    Sleep(20);
  }
  return nullptr;
}

// The save dialog opens in the user's Pictures folder, not in the program's own (often a share
// that pupils may not write to or the USB stick), and then where the last picture went.
TEST(WindowsFaceTest, TheSaveDialogOpensInPicturesThenWhereTheLastSaveWent) {
  WindowUnderTest t;
  t.Reach(Stage::PlotShown);
  testing::TempDir dir;
  const std::filesystem::path saved = dir.path() / u8"授業" / u8"図.png";
  std::filesystem::create_directory(saved.parent_path());
  std::vector<std::filesystem::path> folders;  // where the dialog opened, each time
  // The user's part, in a thread of its own while the window runs the dialog: the folder read,
  // then a file named by its whole path (the first time), or the dialog cancelled.
  std::thread user([&] {
    for (int time = 0; time < 2; ++time) {
      const HWND dialog = FrontDialog();
      if (!dialog) return;
      wchar_t folder[MAX_PATH] = {};
      SendMessageW(dialog, CDM_GETFOLDERPATH, MAX_PATH, reinterpret_cast<LPARAM>(folder));
      folders.emplace_back(folder);
      if (time == 0) {
        // The name box: a combo box (cmb13) in Windows' dialog, an edit (edt1) in Wine's.
        for (const int box : {cmb13, edt1}) {
          if (const HWND name = GetDlgItem(dialog, box)) SetWindowTextW(name, saved.c_str());
        }
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
      } else {
        PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
      }
      for (int i = 0; i < 500 && IsWindow(dialog); ++i) Sleep(10);
    }
  });
  for (int time = 0; time < 2; ++time) {
    SetFocus(t.Control("Picture3"));
    t.Pump();
    Press({VK_CONTROL}, 'S');
    for (int i = 0; i < 500 && folders.size() <= static_cast<size_t>(time); ++i) {
      Sleep(10);
      t.Pump();
    }
    for (int i = 0; i < 50; ++i) {
      Sleep(10);
      t.Pump();
    }
  }
  user.join();
  EXPECT_TRUE(t.shown.empty()) << t.shown.front().text;
  EXPECT_TRUE(std::filesystem::exists(saved));
  ASSERT_EQ(folders.size(), 2u);
  EXPECT_TRUE(std::filesystem::equivalent(folders[0], PicturesFolder())) << folders[0];
  EXPECT_TRUE(std::filesystem::equivalent(folders[1], saved.parent_path())) << folders[1];
}

// After every box and dialog the focus is back on the control that had it, ringed, and the
// next key reaches it: the hint's box, a failure's box, the save dialog, the print dialog (or
// the box that says there is no printer).
TEST(WindowsFaceTest, TheFocusComesBackAfterEveryBoxAndDialog) {
  testing::TempDir dir;
  const std::filesystem::path workbook = dir.path() / u8"データＢ.xlsx";
  std::filesystem::copy_file(kShipped, workbook);
  struct Row {
    const char* what;
    const char* focused;
    std::initializer_list<WORD> held;
    WORD key;
    bool workbookGone;  // the workbook taken away first, so that ① fails
  };
  const Row rows[] = {
      {"the hint's box", "Command6", {}, VK_SPACE, false},
      {"the save dialog", "Picture3", {VK_CONTROL}, 'S', false},
      {"the print dialog", "Picture2", {VK_CONTROL}, 'P', false},
      {"a failure's box", "Command2", {}, VK_SPACE, true},
  };
  const WorkbookViewer noProgram = [](const std::filesystem::path& shown, const std::string&) {
    throw NoProgramForWorkbook(shown);
  };
  const int ring = layout::kFocusRingGap + layout::kFocusRingWidth;
  WindowUnderTest t(workbook, true, noProgram);
  t.Reach(Stage::PlotShown);
  const BoxCloser closer;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    if (row.workbookGone) std::filesystem::remove(workbook);
    const HWND focused = t.Control(row.focused);
    SetFocus(focused);
    t.Pump();
    for (int press = 1; press <= 2; ++press) {
      SCOPED_TRACE(press == 1 ? "the first press" : "the press after the box");
      const int before = closer.closed();
      Press(row.held, row.key);
      for (int i = 0; i < 500 && closer.closed() == before; ++i) {
        Sleep(10);
        t.Pump();
      }
      // Whatever else the box brought (Wine's own box before the print dialog's failure).
      for (int i = 0; i < 30; ++i) {
        Sleep(10);
        t.Pump();
      }
      EXPECT_GT(closer.closed(), before);
      EXPECT_EQ(GetFocus(), focused);
      const RECT placed = t.Placed(row.focused);
      EXPECT_EQ(t.Screen().at(placed.left - ring, (placed.top + placed.bottom) / 2), kYellow);
    }
  }
}

// A failure is said in the box and changes nothing the window shows: a missing workbook at
// ①, and a workbook that cannot be read opened over a drawn plot.
TEST(WindowsFaceTest, AFailureBoxChangesNothing) {
  testing::TempDir dir;
  WindowUnderTest missing(dir.path() / u8"ない.xlsx");
  missing.Click("Command2");
  ASSERT_EQ(missing.shown.size(), 1u);
  EXPECT_EQ(missing.shown[0].kind, Message::Kind::Failure);
  EXPECT_NE(missing.shown[0].text.find("ない.xlsx"), std::string::npos);
  EXPECT_TRUE(missing.Text("Label1").empty());
  EXPECT_FALSE(IsWindowEnabled(missing.Control("Command3")));

  WindowUnderTest t;
  t.Reach(Stage::PlotShown);
  const std::wstring caption = [&] {
    wchar_t text[256] = {};
    GetWindowTextW(t.window->hwnd(), text, 256);
    return std::wstring(text);
  }();
  const std::wstring title = t.Text("Label1");
  const std::filesystem::path damaged =
      testing::WriteBytes(dir.path() / u8"壊れた.xlsx", "not a workbook");
  t.window->OpenWorkbook(damaged);
  t.Pump();
  ASSERT_EQ(t.shown.size(), 1u);
  EXPECT_EQ(t.shown[0].kind, Message::Kind::Failure);
  wchar_t after[256] = {};
  GetWindowTextW(t.window->hwnd(), after, 256);
  EXPECT_EQ(after, caption);
  EXPECT_EQ(t.Text("Label1"), title);
  EXPECT_TRUE(IsWindowVisible(t.Control("Picture2")));
  EXPECT_TRUE(IsWindowVisible(t.Control("Picture3")));
  EXPECT_TRUE(IsWindowEnabled(t.Control("Command4")));
}

std::filesystem::path ThisProgram() {
  wchar_t path[MAX_PATH] = {};
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  return path;
}

// Runs a program with arguments and waits for it; its exit code.
DWORD RunProgram(const std::wstring& commandLine, DWORD waitMilliseconds = 20000) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  std::wstring line = commandLine;
  if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                      &process))
    return 9999;
  WaitForSingleObject(process.hProcess, waitMilliseconds);
  DWORD code = 9999;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return code;
}

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The table's copy, as another program reads it: the cells as text and as HTML Format.
TEST(WindowsFaceTest, TheTablesCopyReadsBackInAnotherProgram) {
  WindowUnderTest t;
  t.Reach(Stage::TableShown);
  EXPECT_EQ(t.window->Copy(layout::kTableSurface), "");
  testing::TempDir dir;
  const std::filesystem::path out = dir.path() / u8"クリップボード";
  EXPECT_EQ(RunProgram(L"\"" + ThisProgram().wstring() + L"\" --print-clipboard \"" +
                       out.wstring() + L"\""),
            0u);
  // Windows' programs take CR LF for a row's end.
  const std::string text = ReadAll(std::filesystem::path(out.wstring() + L".txt"));
  EXPECT_EQ(text, TabSeparatedText(t.window->form().state().tableCells, "\r\n"));
  for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', end + 1))
    EXPECT_TRUE(end > 0 && text[end - 1] == '\r') << "a line feed alone at " << end;
  const std::string html = ReadAll(std::filesystem::path(out.wstring() + L".html"));
  // The offsets of the header point at the document and at the table in it.
  const auto offset = [&](const char* key) {
    const size_t at = html.find(key);
    return at == std::string::npos
               ? std::string::npos
               : static_cast<size_t>(std::stoul(html.substr(at + std::strlen(key), 10)));
  };
  ASSERT_NE(offset("StartFragment:"), std::string::npos);
  EXPECT_EQ(html.substr(offset("StartFragment:"), 6), "<table");
  EXPECT_EQ(html.substr(offset("EndFragment:") - 8, 8), "</table>");
  EXPECT_EQ(html.substr(offset("StartHTML:"), 6), "<html>");
  EXPECT_NE(html.find("最小値"), std::string::npos);
}

// A picture copied, as another program reads it: every pixel opaque, so that a program that
// honours the alpha of a 32-bit bitmap does not paste it transparent.
TEST(WindowsFaceTest, ACopiedPictureIsOpaqueInAnotherProgram) {
  WindowUnderTest t;
  t.Reach(Stage::PlotShown);
  testing::TempDir dir;
  for (const layout::SurfaceRole* role : layout::kSurfaces) {
    SCOPED_TRACE(std::string(layout::ControlOf(*role).name));
    EXPECT_EQ(t.window->CopyPicture(*role), "");
    const std::filesystem::path out = dir.path() / u8"クリップボード";
    EXPECT_EQ(RunProgram(L"\"" + ThisProgram().wstring() + L"\" --print-clipboard \"" +
                         out.wstring() + L"\""),
              0u);
    EXPECT_EQ(ReadAll(std::filesystem::path(out.wstring() + L".picture")), "32 opaque");
  }
}

// Saved as PNG into a folder of a Japanese name: a PNG of twice the surface's designed size.
TEST(WindowsFaceTest, ASavedPng) {
  WindowUnderTest t;
  t.Reach(Stage::PlotShown);
  testing::TempDir dir;
  std::filesystem::create_directory(dir.path() / u8"箱ひげ　教材");
  for (const layout::SurfaceRole* role : layout::kSurfaces) {
    const layout::Control& control = layout::ControlOf(*role);
    SCOPED_TRACE(std::string(control.name));
    const std::filesystem::path png = dir.path() / u8"箱ひげ　教材" / u8"図.png";
    std::filesystem::remove(png);
    EXPECT_EQ(SavePicture(png, t.window->Taken(*role)), "");
    const std::string bytes = ReadAll(png);
    ASSERT_GT(bytes.size(), 24u);
    EXPECT_EQ(bytes.substr(1, 3), "PNG");
    const auto big = [&](size_t at) {
      return (static_cast<unsigned char>(bytes[at]) << 24) |
             (static_cast<unsigned char>(bytes[at + 1]) << 16) |
             (static_cast<unsigned char>(bytes[at + 2]) << 8) |
             static_cast<unsigned char>(bytes[at + 3]);
    };
    EXPECT_EQ(big(16), 2 * TwipsToWholePixels(control.rect.width));
    EXPECT_EQ(big(20), 2 * TwipsToWholePixels(control.rect.height));
  }
  EXPECT_NE(SavePicture(dir.path() / u8"図.bmp", t.window->Handout()).find("図.bmp"),
            std::string::npos);
}

// The program started from a folder of a Japanese name with a workbook of a Japanese name on
// its command line: its caption names the workbook.
TEST(WindowsFaceTest, AJapaneseWorkbookOnTheCommandLine) {
  testing::TempDir dir;
  const std::filesystem::path folder = dir.path() / u8"箱ひげ　教材";
  std::filesystem::create_directory(folder);
  const std::filesystem::path program = folder / u8"hakohige.exe";
  std::filesystem::copy_file(std::filesystem::path(std::u8string(HAKOHIGE_PROGRAM_PATH)), program);
  std::filesystem::copy_file(kShipped, folder / u8"データＢ.xlsx");
  const std::filesystem::path workbook = folder / u8"自分のデータ（２組）.xlsx";
  std::filesystem::copy_file(kShipped, workbook);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  std::wstring line = L"\"" + program.wstring() + L"\" \"" + workbook.wstring() + L"\"";
  ASSERT_TRUE(CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                             folder.c_str(), &startup, &process));
  struct Found {
    DWORD process;
    HWND window = nullptr;
  } found{process.dwProcessId};
  std::wstring caption;
  for (int i = 0; i < 200 && caption.find(L"自分のデータ") == std::wstring::npos; ++i) {
    Sleep(50);
    EnumWindows(
        [](HWND window, LPARAM lParam) -> BOOL {
          auto* found = reinterpret_cast<Found*>(lParam);
          DWORD owner = 0;
          GetWindowThreadProcessId(window, &owner);
          wchar_t name[64] = {};
          GetClassNameW(window, name, 64);
          if (owner != found->process || std::wstring(name) != L"HakohigeForm1") return TRUE;
          found->window = window;
          return FALSE;
        },
        reinterpret_cast<LPARAM>(&found));
    if (found.window) {
      wchar_t text[256] = {};
      GetWindowTextW(found.window, text, 256);
      caption = text;
    }
  }
  EXPECT_EQ(caption, Wide(layout::kCaption) + L"　－　自分のデータ（２組）.xlsx");
  if (found.window) PostMessageW(found.window, WM_CLOSE, 0, 0);
  EXPECT_EQ(WaitForSingleObject(process.hProcess, 10000), WAIT_OBJECT_0);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
}

// The files of a drop as Explorer hands them to the window: a DROPFILES block of wide names,
// which the window frees.
HDROP DropOf(const std::vector<std::filesystem::path>& files) {
  std::wstring names;
  for (const std::filesystem::path& file : files) names += file.wstring() + L'\0';
  names += L'\0';
  const size_t size = sizeof(DROPFILES) + names.size() * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GHND, size);
  auto* drop = static_cast<DROPFILES*>(GlobalLock(memory));
  drop->pFiles = sizeof(DROPFILES);
  drop->fWide = TRUE;
  std::memcpy(reinterpret_cast<char*>(drop) + sizeof(DROPFILES), names.data(),
              names.size() * sizeof(wchar_t));
  GlobalUnlock(memory);
  return static_cast<HDROP>(memory);
}

// One workbook dropped is read in place of the shipped one; anything else is refused with the
// sentence that says what to drop, and the window stays as it was.
TEST(WindowsFaceTest, ADropOfAnythingButOneWorkbookIsRefused) {
  testing::TempDir dir;
  const std::filesystem::path workbook = dir.path() / u8"落とした.xlsx";
  const std::filesystem::path text = dir.path() / u8"メモ.txt";
  std::filesystem::copy_file(kShipped, workbook);
  std::filesystem::copy_file(kShipped, text);
  struct Row {
    const char* name;
    std::vector<std::filesystem::path> files;
    std::string refusal;  // the start of the box's sentence; empty: opened
  };
  const Row rows[] = {
      {"a workbook", {workbook}, ""},
      {"a file of another kind", {text}, "「メモ.txt」は .xlsx のブックではないため開けません。"},
      {"two files", {workbook, text}, "ファイルは一度に１つしか開けません。"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    WindowUnderTest t;
    SendMessageW(t.window->hwnd(), WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf(row.files)), 0);
    t.Pump();
    std::wstring caption(256, L'\0');
    caption.resize(static_cast<size_t>(GetWindowTextW(t.window->hwnd(), caption.data(), 256)));
    if (row.refusal.empty()) {
      EXPECT_TRUE(t.shown.empty());
      EXPECT_EQ(caption, Wide(layout::kCaption) + L"　－　落とした.xlsx");
    } else {
      ASSERT_EQ(t.shown.size(), 1u);
      EXPECT_EQ(t.shown[0].kind, Message::Kind::Failure);
      EXPECT_TRUE(t.shown[0].text.starts_with(row.refusal)) << t.shown[0].text;
      EXPECT_EQ(caption, Wide(layout::kCaption));
    }
  }
}

// A drop while a box is up is left unread, and the window takes none then (the shell shows
// that nothing can be dropped); once the box is closed, a drop opens the workbook.
TEST(WindowsFaceTest, NoDropWhileABoxIsUp) {
  testing::TempDir dir;
  const std::filesystem::path workbook = dir.path() / u8"落とした.xlsx";
  std::filesystem::copy_file(kShipped, workbook);
  WindowUnderTest t(dir.path() / u8"ない.xlsx");
  const auto caption = [&] {
    std::wstring text(256, L'\0');
    text.resize(static_cast<size_t>(GetWindowTextW(t.window->hwnd(), text.data(), 256)));
    return text;
  };
  bool tookDrops = true;
  t.whileShown = [&](HWND window) {
    tookDrops = (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_ACCEPTFILES) != 0;
    SendMessageW(window, WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf({workbook})), 0);
  };
  t.Click("Command2");
  EXPECT_FALSE(tookDrops);
  ASSERT_EQ(t.shown.size(), 1u);
  EXPECT_EQ(caption(), Wide(layout::kCaption));
  EXPECT_TRUE(t.window->form().workbookPath().filename() == u8"ない.xlsx");

  t.whileShown = nullptr;
  EXPECT_NE(GetWindowLongPtrW(t.window->hwnd(), GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
  SendMessageW(t.window->hwnd(), WM_DROPFILES, reinterpret_cast<WPARAM>(DropOf({workbook})), 0);
  t.Pump();
  EXPECT_EQ(t.shown.size(), 1u);
  EXPECT_EQ(caption(), Wide(layout::kCaption) + L"　－　落とした.xlsx");
}

// The share that tests/windows/on_display.sh gives Wine: a folder of its own.
const std::filesystem::path kShare = std::filesystem::path(u8"\\\\hakohige-server\\教材");

// Each cause that Windows names has its sentence, with no English from a library in it, and
// the window stays as it was; the place is shown as the user gave it.
TEST(WindowsFaceTest, AWorkbookThatCannotBeReadIsRefusedWithItsCause) {
  testing::TempDir dir;
  const std::filesystem::path locked = dir.path() / u8"開いている.xlsx";
  std::filesystem::copy_file(kShipped, locked);
  // Held as a program holds a file that it lets no other read.
  const OwnedFile holder(CreateFileW(locked.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                     OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
  ASSERT_TRUE(holder);
  const std::filesystem::path folder = dir.path() / u8"フォルダー.xlsx";
  std::filesystem::create_directory(folder);
  const std::filesystem::path unreachable =
      std::filesystem::path(u8"\\\\hakohige-no-server\\共有") / u8"データＢ.xlsx";
  std::wstring loneSurrogate = L"x";
  loneSurrogate += wchar_t{0xD800};
  loneSurrogate += L".xlsx";
  const std::filesystem::path surrogate = dir.path() / loneSurrogate;
  const std::filesystem::path refusedName = dir.path() / u8"何?.xlsx";
  struct Row {
    const char* what;
    std::filesystem::path path;
    FileTrouble trouble;
    std::string said;  // a part of the sentence
  };
  const Row rows[] = {
      {"locked by another program", locked, FileTrouble::Locked, "「開いている.xlsx」"},
      {"a folder", folder, FileTrouble::Folder, "「フォルダー.xlsx」"},
      {"a network path that cannot be reached", unreachable, FileTrouble::Unreachable,
       "「\\\\hakohige-no-server\\共有」"},
      {"a lone surrogate, which Wine's files cannot hold", surrogate, FileTrouble::UnusableName,
       "「x\uFFFD.xlsx」"},
      {"a name Windows refuses", refusedName, FileTrouble::UnusableName, "「何?.xlsx」"},
  };
  // Opened as a drop or the command line opens one; Form1 asks the same of ① and the hint.
  WindowUnderTest t;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const std::string expected = *FileTroubleMessage(row.trouble, row.path);
    EXPECT_NE(expected.find(row.said), std::string::npos) << expected;
    t.shown.clear();
    t.window->OpenWorkbook(row.path);
    ASSERT_EQ(t.shown.size(), 1u);
    EXPECT_EQ(t.shown[0].kind, Message::Kind::Failure);
    EXPECT_EQ(t.shown[0].text, expected);
    EXPECT_EQ(t.window->form().workbookPath(), kShipped);
  }
}

// A workbook on a share, opened by its network path, reads; one that is not there is said to be
// missing where the user looked, \\server\share as it is, not a drive letter.
TEST(WindowsFaceTest, AWorkbookOnAShare) {
  const std::filesystem::path workbook = kShare / u8"データＢ.xlsx";
  std::filesystem::remove(workbook);
  std::filesystem::copy_file(kShipped, workbook);
  WindowUnderTest t(workbook);
  t.Reach(Stage::PlotShown);
  EXPECT_TRUE(t.shown.empty()) << t.shown.front().text;
  EXPECT_FALSE(t.Text("Label1").empty());
  t.window->OpenWorkbook(kShare / u8"ない.xlsx");
  ASSERT_EQ(t.shown.size(), 1u);
  EXPECT_TRUE(t.shown[0].text.starts_with(
      "「ない.xlsx」が見つかりませんでした。探した場所は「\\\\hakohige-server\\教材」です。"))
      << t.shown[0].text;
}

// A workbook whose path is longer than MAX_PATH (260 characters) reads, as the manifest lets
// Windows read it: nothing in the program cuts a path short.
TEST(WindowsFaceTest, AWorkbookPastMaxPathReads) {
  testing::TempDir dir;
  std::filesystem::path folder = dir.path();
  while (folder.native().size() < MAX_PATH + 20) folder /= u8"授業で使うデータのフォルダー";
  std::filesystem::create_directories(folder);
  const std::filesystem::path workbook = folder / u8"自分のデータ.xlsx";
  std::filesystem::copy_file(kShipped, workbook);
  WindowUnderTest t;
  t.window->OpenWorkbook(workbook);
  t.Reach(Stage::TableShown);
  EXPECT_TRUE(t.shown.empty()) << t.shown.front().text;
  EXPECT_EQ(t.window->form().workbookPath(), workbook);
  EXPECT_FALSE(t.Text("Label1").empty());
}

// Label1 fits a title as the drawings fit a text: a line break is a blank where it holds one
// line, a long title smaller, a longer one two lines at the floor, past that ended in 「…」.
TEST(WindowsFaceTest, ATitleIsFittedIntoLabel1) {
  struct Row {
    const char* name;
    std::string title;
    std::wstring shown;  // empty: not checked
    int lines;
    bool ended;
    bool smaller;
  };
  const auto repeated = [](const char* text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
  };
  const Row rows[] = {
      {"a line break", "1組\n男子", L"1組 男子", 1, false, false},
      {"long", repeated("身", 40), L"", 1, false, true},
      {"too long", repeated("身", 300), L"", 2, true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FixtureFolder folder({{"サンプル", row.title, {1, 2, 3}, {4, 5, 6}}});
    WindowUnderTest t(folder.workbook());
    t.Click("Command2");
    const std::wstring text = t.Text("Label1");
    if (!row.shown.empty()) {
      EXPECT_EQ(text, row.shown);
    }
    EXPECT_EQ(std::count(text.begin(), text.end(), L'\n') + 1, row.lines);
    EXPECT_EQ(text.ends_with(L"…"), row.ended);
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(t.Control("Label1"), WM_GETFONT, 0, 0)),
               sizeof font, &font);
    EXPECT_EQ(-font.lfHeight < 27, row.smaller) << -font.lfHeight;
  }
}

// A title with characters XML cannot hold (_x000B_, as Excel stores a vertical tab) gives an
// SVG that an XML parser reads, its title with a stand-in.
TEST(WindowsFaceTest, AnSvgOfTextsXmlCannotHoldIsReadByAnXmlParser) {
  FixtureFolder folder({{"サンプル", "数学_x000B_テスト_x0007_", {51, 69, 66}, {77, 68, 14}}});
  WindowUnderTest t(folder.workbook());
  t.Reach(Stage::PlotShown);
  ASSERT_TRUE(t.shown.empty()) << t.shown.front().text;
  testing::TempDir dir;
  const std::filesystem::path svg = dir.path() / u8"まとめ.svg";
  ASSERT_EQ(SavePicture(svg, t.window->Handout()), "");
  const std::string document = ReadAll(svg);
  const XML_Parser parser = XML_ParserCreate("UTF-8");
  const bool wellFormed =
      XML_Parse(parser, document.data(), static_cast<int>(document.size()), 1) == XML_STATUS_OK;
  EXPECT_TRUE(wellFormed) << XML_ErrorString(XML_GetErrorCode(parser)) << " at line "
                          << XML_GetCurrentLineNumber(parser);
  XML_ParserFree(parser);
  EXPECT_NE(document.find("数学\uFFFDテスト\uFFFD"), std::string::npos);
}

// What Explorer shows under Properties › Details and SmartScreen names the program by, read
// with Windows' own functions, in Japanese and in English.
TEST(WindowsFaceTest, TheProgramSaysItsVersion) {
  const std::wstring program =
      std::filesystem::path(std::u8string(HAKOHIGE_PROGRAM_PATH)).wstring();
  DWORD ignored = 0;
  std::vector<unsigned char> block(GetFileVersionInfoSizeW(program.c_str(), &ignored));
  ASSERT_FALSE(block.empty());
  ASSERT_TRUE(
      GetFileVersionInfoW(program.c_str(), 0, static_cast<DWORD>(block.size()), block.data()));
  const auto value = [&](const std::wstring& name) {
    void* found = nullptr;
    UINT length = 0;
    return VerQueryValueW(block.data(), name.c_str(), &found, &length) && found
               ? std::wstring(static_cast<const wchar_t*>(found))
               : std::wstring();
  };
  void* fixed = nullptr;
  UINT length = 0;
  ASSERT_TRUE(VerQueryValueW(block.data(), L"\\", &fixed, &length));
  EXPECT_EQ(static_cast<const VS_FIXEDFILEINFO*>(fixed)->dwProductVersionMS, MAKELONG(1, 0));
  struct Row {
    const wchar_t* language;
    const wchar_t* product;
    const wchar_t* described;  // a part of the description
  };
  for (const Row& row : {Row{L"041104B0", L"hakohige（箱ひげ）", L"箱ひげ図"},
                         Row{L"040904B0", L"hakohige", L"box-and-whisker"}}) {
    SCOPED_TRACE(Utf8(row.language));
    const std::wstring base = std::wstring(L"\\StringFileInfo\\") + row.language + L"\\";
    EXPECT_EQ(value(base + L"ProductName"), row.product);
    EXPECT_NE(value(base + L"FileDescription").find(row.described), std::wstring::npos);
    EXPECT_EQ(value(base + L"ProductVersion"), L"0.1");
    EXPECT_EQ(value(base + L"OriginalFilename"), L"hakohige.exe");
    EXPECT_FALSE(value(base + L"LegalCopyright").empty());
  }
}

// The icon's sizes as the program holds them: the small ones as bitmaps, which every Windows
// draws, the 256-pixel one as PNG, a fraction of its bitmap's room.
TEST(WindowsFaceTest, TheLargeIconIsStoredAsPng) {
  const std::wstring program =
      std::filesystem::path(std::u8string(HAKOHIGE_PROGRAM_PATH)).wstring();
  const Owned<HMODULE, &FreeLibrary> module(
      LoadLibraryExW(program.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE));
  ASSERT_TRUE(module);
  const auto resource = [&](LPCWSTR name, LPCWSTR type) {
    const HRSRC found = FindResourceW(module.get(), name, type);
    return found ? std::string(
                       static_cast<const char*>(LockResource(LoadResource(module.get(), found))),
                       SizeofResource(module.get(), found))
                 : std::string();
  };
  // The group: a header of three words, then an entry of 14 bytes a size.
  const std::string group = resource(MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14));  // RT_GROUP_ICON
  ASSERT_GE(group.size(), 6u);
  const int count = static_cast<unsigned char>(group[4]);
  ASSERT_EQ(group.size(), 6u + 14u * count);
  std::vector<int> sizes;
  for (int i = 0; i < count; ++i) {
    const char* entry = group.data() + 6 + 14 * i;
    const int side =
        static_cast<unsigned char>(entry[0]) == 0 ? 256 : static_cast<unsigned char>(entry[0]);
    const int id =
        static_cast<unsigned char>(entry[12]) | (static_cast<unsigned char>(entry[13]) << 8);
    SCOPED_TRACE(side);
    sizes.push_back(side);
    const std::string image = resource(MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(3));  // RT_ICON
    if (side == 256) {
      EXPECT_EQ(image.substr(0, 4), "\x89PNG");
      EXPECT_LT(image.size(), 64u * 1024);
    } else {
      EXPECT_EQ(image.substr(0, 4), std::string("\x28\0\0\0", 4));  // a BITMAPINFOHEADER
    }
  }
  EXPECT_EQ(sizes, (std::vector<int>{16, 32, 48, 256}));
}

// The hint where Windows has no program for .xlsx files: the workbook's folder opens instead,
// and the box says where the workbook is.
TEST(WindowsFaceTest, WithoutAProgramForWorkbooksTheHintOpensTheFolder) {
  std::vector<std::filesystem::path> opened;
  const WorkbookViewer viewer = WindowsWorkbookViewer([&](const std::filesystem::path& path) {
    opened.push_back(path);
    return path.extension() != u8".xlsx";
  });
  const std::filesystem::path workbook = kShipped;
  try {
    viewer(workbook, "サンプル");
    ADD_FAILURE() << "no failure";
  } catch (const WorkbookError& error) {
    EXPECT_NE(std::string(error.what()).find("」を開きました。"), std::string::npos)
        << error.what();
  }
  ASSERT_EQ(opened.size(), 2u);
  EXPECT_EQ(opened[0], std::filesystem::absolute(workbook));
  EXPECT_EQ(opened[1], std::filesystem::absolute(workbook).parent_path());
}

// The view 「くわしく見る」: its control in the window's green below ③, last in the tab order,
// off until ② has summarised, as ③ is.
TEST(WindowsFaceTest, TheViewsControlStandsBelowThePlotsButton) {
  WindowUnderTest t;
  const RECT placed = t.Placed("LessonView");
  const layout::TwipRect& designed = layout::kLessonViewButton.rect;
  EXPECT_EQ(placed.left, TwipsToWholePixels(designed.left));
  EXPECT_EQ(placed.top, TwipsToWholePixels(designed.top));
  EXPECT_EQ(placed.right - placed.left, TwipsToWholePixels(designed.width));
  EXPECT_EQ(placed.bottom - placed.top, TwipsToWholePixels(designed.height));
  EXPECT_EQ(t.Text("LessonView"), L"くわしく見る");
  for (const layout::Control& control : layout::kControls) {
    const RECT other = t.Placed(std::string(control.name));
    RECT overlap;
    EXPECT_FALSE(IntersectRect(&overlap, &placed, &other)) << control.name;
  }
  struct Row {
    Stage stage;
    bool enabled;
  };
  for (const Row& row : {Row{Stage::NothingLoaded, false}, Row{Stage::Loaded, false},
                         Row{Stage::TableShown, true}, Row{Stage::PlotShown, true}}) {
    SCOPED_TRACE(StageName(row.stage));
    WindowUnderTest at;
    at.Reach(row.stage);
    EXPECT_EQ(IsWindowEnabled(at.Control("LessonView")) != 0, row.enabled);
    EXPECT_EQ(IsWindowEnabled(at.Control("LessonView")), IsWindowEnabled(at.Control("Command4")));
  }
  // Tab reaches it after every designed control, and goes on from it to ①.
  t.Reach(Stage::PlotShown);
  HWND main = t.window->hwnd();
  EXPECT_EQ(GetNextDlgTabItem(main, t.Control("LessonView"), FALSE), t.Control("Command2"));
  SetFocus(GetNextDlgTabItem(main, t.Control("LessonView"), TRUE));
  t.Pump();
  PostMessageW(GetFocus(), WM_KEYDOWN, VK_TAB, 0);
  t.Pump();
  EXPECT_EQ(GetFocus(), t.Control("LessonView"));
}

struct ViewUnderTest : WindowUnderTest {
  LessonWindow* View() const { return window->lessonWindow(); }
  bool Shown() const { return View() != nullptr && IsWindowVisible(View()->hwnd()); }
  std::vector<std::string> FigureNames() const {
    std::vector<std::string> names;
    for (const auto& figure : View()->figures()) names.push_back(figure->figure().name);
    return names;
  }
  // A key pressed on the focused window, as the loop gets it.
  void Press(WPARAM key) {
    PostMessageW(GetFocus(), WM_KEYDOWN, key, 0);
    Pump();
  }
};

// The control opens the view of what ② summarised: its figures, named for a screen reader;
// the measures of 数学Ⅰ added by the check box; Escape closes it, and so does its close
// control, the focus back on the control.
TEST(WindowsFaceTest, TheControlOpensTheView) {
  ViewUnderTest t;
  t.Reach(Stage::TableShown);
  t.Click("LessonView");
  ASSERT_TRUE(t.Shown());
  EXPECT_TRUE(t.shown.empty());
  EXPECT_TRUE(t.window->form().lessonView().open);
  const std::vector<std::string> three = {"四分位数の求め方",
                                          "ドットプロットと箱ひげ図（単位：点）",
                                          "ヒストグラムと度数分布表（階級の幅 10、単位：点）"};
  EXPECT_EQ(t.FigureNames(), three);
  for (const auto& figure : t.View()->figures()) {
    wchar_t text[256] = {};
    GetWindowTextW(figure->hwnd(), text, 256);
    EXPECT_EQ(text, Wide(figure->figure().name));
  }
  EXPECT_NE(t.View()->figures().front()->figure().description.find("(73＋74)÷2＝73.5"),
            std::string::npos);
  EXPECT_EQ(GetFocus(), t.View()->figures().front()->hwnd());

  SendMessageW(t.View()->measures(), BM_CLICK, 0, 0);
  t.Pump();
  ASSERT_EQ(t.View()->figures().size(), 4u);
  EXPECT_TRUE(t.window->form().lessonView().measuresShown);
  EXPECT_NE(t.View()->figures().back()->figure().description.find("標準偏差"), std::string::npos);

  // The class widths offered, the step's chosen; another chosen by the arrow key.
  const HWND widths = t.View()->widths();
  const std::vector<double>& offered = t.window->form().lessonView().lesson->classWidths;
  ASSERT_EQ(SendMessageW(widths, CB_GETCOUNT, 0, 0), static_cast<LRESULT>(offered.size()));
  ASSERT_GE(offered.size(), 2u);
  const LRESULT chosen = SendMessageW(widths, CB_GETCURSEL, 0, 0);
  SetFocus(widths);
  t.Press(chosen + 1 < static_cast<LRESULT>(offered.size()) ? VK_DOWN : VK_UP);
  EXPECT_NE(t.window->form().lessonView().lesson->classes.width,
            offered[static_cast<size_t>(chosen)]);
  EXPECT_NE(t.FigureNames()[2], three[2]);

  SetFocus(t.View()->figures().front()->hwnd());
  t.Press(VK_ESCAPE);
  EXPECT_FALSE(t.Shown());
  EXPECT_FALSE(t.window->form().lessonView().open);
  t.Click("LessonView");
  ASSERT_TRUE(t.Shown());
  SendMessageW(t.View()->closeButton(), BM_CLICK, 0, 0);
  t.Pump();
  EXPECT_FALSE(t.Shown());
  EXPECT_FALSE(t.window->form().lessonView().open);
  EXPECT_TRUE(t.shown.empty());
}

// The items of a menu in order, as it shows them.
std::vector<std::wstring> MenuItems(HMENU menu) {
  std::vector<std::wstring> items;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    wchar_t text[128] = {};
    GetMenuStringW(menu, static_cast<UINT>(i), text, 128, MF_BYPOSITION);
    items.push_back(text);
  }
  return items;
}

// Both surfaces' menus hold the item before the handout's, with its key, which opens the view
// too; the view follows each new ②, and a sheet choice closes it.
TEST(WindowsFaceTest, TheSurfacesMenusOpenTheViewAndItFollowsEachSummary) {
  ViewUnderTest t;
  t.Reach(Stage::PlotShown);
  const std::wstring item = L"くわしく見る\tCtrl+K";
  for (const layout::SurfaceRole* role : layout::kSurfaces) {
    const layout::Control& control = layout::ControlOf(*role);
    SCOPED_TRACE(std::string(control.name));
    const auto& surface = dynamic_cast<const SurfaceWindow&>(t.window->Picture(*role));
    const OwnedMenu menu = surface.Menu();
    const std::vector<std::wstring> items = MenuItems(menu.get());
    const auto at = std::find(items.begin(), items.end(), item);
    ASSERT_NE(at, items.end());
    // A separator on either side: after the surface's own items, before the handout's.
    ASSERT_LT(at + 2, items.end());
    EXPECT_EQ(*(at - 1), L"");
    EXPECT_EQ(*(at + 1), L"");
    EXPECT_EQ(*(at + 2), Wide(layout::kSaveHandoutItem));
    SendMessageW(surface.hwnd(), WM_COMMAND,
                 GetMenuItemID(menu.get(), static_cast<int>(at - items.begin())), 0);
    t.Pump();
    EXPECT_TRUE(t.Shown());
    SendMessageW(t.View()->hwnd(), WM_CLOSE, 0, 0);
    t.Pump();
    EXPECT_FALSE(t.Shown());
  }
  SetForegroundWindow(t.window->hwnd());
  SetFocus(t.Control("Picture3"));
  t.Pump();
  Press({VK_CONTROL}, 'K');
  for (int i = 0; i < 20 && !t.Shown(); ++i) {
    Sleep(10);
    t.Pump();
  }
  ASSERT_TRUE(t.Shown());
  const std::string before = t.View()->figures().front()->figure().description;
  t.Click("Option1(1)");
  EXPECT_FALSE(t.Shown());
  t.Click("Command2");
  t.Click("Command3");
  t.Click("LessonView");
  ASSERT_TRUE(t.Shown());
  EXPECT_NE(t.View()->figures().front()->figure().description, before);
}

// Each figure on the screen as the form's marks at the factor the view fits it at, at two
// widths of the view's window; the focused one ringed.
TEST(WindowsFaceTest, TheViewsFiguresShowTheFormsMarks) {
  ViewUnderTest t;
  t.Reach(Stage::TableShown);
  t.Click("LessonView");
  ASSERT_TRUE(t.Shown());
  SendMessageW(t.View()->measures(), BM_CLICK, 0, 0);
  t.Pump();
  for (const int width : {1100, 720}) {
    SCOPED_TRACE(width);
    const HWND view = t.View()->hwnd();
    SetWindowPos(view, nullptr, 0, 0, width, 800, SWP_NOZORDER | SWP_NOMOVE);
    t.Pump();
    double factor = 0;
    for (const auto& figure : t.View()->figures()) {
      SCOPED_TRACE(figure->figure().name);
      if (factor == 0) factor = figure->factor();
      EXPECT_EQ(figure->factor(), factor);
      SetFocus(figure->hwnd());
      t.Pump();
      UpdateWindow(view);
      const Screenshot screen(view);
      RECT pane, placed;
      GetWindowRect(t.View()->pane(), &pane);
      GetWindowRect(figure->hwnd(), &placed);
      MapWindowPoints(nullptr, view, reinterpret_cast<POINT*>(&pane), 2);
      MapWindowPoints(nullptr, view, reinterpret_cast<POINT*>(&placed), 2);
      EXPECT_EQ(placed.right - placed.left, figure->ShownSize().cx);
      EXPECT_LE(placed.right, pane.right);
      // The measures' figure is all text, which the probes leave alone.
      const auto& items = figure->figure().items;
      if (std::any_of(items.begin(), items.end(), [](const Figure::Item& item) {
            return !std::holds_alternative<Figure::Text>(item);
          }))
        ExpectTheMarksEnds(screen, {placed.left, placed.top},
                           FigureMarks(figure->figure(), figure->factor(), false), Ref(kFigureInk),
                           figure->figure().name, pane);
      const int ring = layout::kFocusRingGap + layout::kFocusRingWidth;
      const int middle = std::min<LONG>(placed.top + 20, pane.bottom - 1);
      EXPECT_EQ(screen.at(placed.left - ring, middle), kYellow);
      EXPECT_EQ(screen.at(placed.left - ring + 2, middle), kGreen);
    }
    EXPECT_LT(factor, 1.5);
  }
}

// A figure's menu and its keys: Ctrl+C copies it as a picture at the PNG's scale.
TEST(WindowsFaceTest, AFiguresMenuAndItsKey) {
  ViewUnderTest t;
  t.Reach(Stage::TableShown);
  t.Click("LessonView");
  ASSERT_TRUE(t.Shown());
  const FigureWindow& dots = *t.View()->figures().at(1);
  std::vector<std::wstring> expected;
  for (const ViewMenuItem& item : ViewMenu()) {
    if (item.separatorBefore) expected.push_back(L"");
    expected.push_back(Wide(std::string(item.caption) +
                            (item.key ? "\t" + ShortcutText(item.key) : std::string())));
  }
  EXPECT_EQ(MenuItems(dots.Menu().get()), expected);
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  CloseClipboard();
  SetForegroundWindow(t.View()->hwnd());
  SetFocus(dots.hwnd());
  t.Pump();
  Press({VK_CONTROL}, 'C');
  for (int i = 0; i < 20; ++i) {
    Sleep(10);
    t.Pump();
  }
  EXPECT_EQ(ClipboardPictureSize(),
            (std::pair<long, long>{dots.DesignedSize().cx * 2, dots.DesignedSize().cy * 2}));
  EXPECT_TRUE(t.shown.empty());
}

// The worksheet and its key: two landscape A4 pages, the first with no number of the summary
// that is no value of the data, the second with them.
TEST(WindowsFaceTest, TheWorksheetsTwoPages) {
  ViewUnderTest t;
  t.Reach(Stage::TableShown);
  t.Click("LessonView");
  ASSERT_TRUE(t.Shown());
  const std::vector<TakenPicture> pages = t.View()->Worksheet();
  ASSERT_EQ(pages.size(), 2u);
  for (size_t i = 0; i < pages.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(pages[i].handout);
    EXPECT_GT(pages[i].designed.cx, pages[i].designed.cy);
    std::string texts;
    for (const Mark& mark : pages[i].marks(1).marks) texts += mark.text + "\n";
    for (const char* always : {"ワークシート", "第１四分位数", "四分位範囲", "１組"}) {
      EXPECT_NE(texts.find(always), std::string::npos) << always;
    }
    EXPECT_EQ(texts.find("73.5") != std::string::npos, i == 1);
    EXPECT_EQ(texts.find("解答") != std::string::npos, i == 1);
  }
}

}  // namespace
}  // namespace hakohige

// The second process of the clipboard tests: writes the clipboard's text (UTF-8), its HTML
// Format and what its picture is beside the name it is given; else the tests.
int wmain(int argc, wchar_t* argv[]) {
  if (argc == 3 && std::wstring(argv[1]) == L"--print-clipboard") {
    if (!OpenClipboard(nullptr)) return 2;
    std::string text, html;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
      text = hakohige::Utf8(static_cast<const wchar_t*>(GlobalLock(data)));
      GlobalUnlock(data);
    }
    if (HANDLE data = GetClipboardData(RegisterClipboardFormatW(L"HTML Format"))) {
      html = static_cast<const char*>(GlobalLock(data));
      GlobalUnlock(data);
    }
    // The picture: its bits a pixel, and whether every pixel's alpha is 255.
    std::string picture;
    if (HANDLE data = GetClipboardData(CF_DIB)) {
      const auto* header = static_cast<const BITMAPINFOHEADER*>(GlobalLock(data));
      const auto* pixels = reinterpret_cast<const unsigned char*>(header + 1);
      const size_t count = static_cast<size_t>(header->biWidth) * std::abs(header->biHeight);
      bool opaque = header->biBitCount == 32;
      for (size_t i = 0; opaque && i < count; ++i) opaque = pixels[4 * i + 3] == 255;
      picture = std::to_string(header->biBitCount) + (opaque ? " opaque" : " not opaque");
      GlobalUnlock(data);
    }
    CloseClipboard();
    std::ofstream(std::filesystem::path(std::wstring(argv[2]) + L".txt"), std::ios::binary) << text;
    std::ofstream(std::filesystem::path(std::wstring(argv[2]) + L".html"), std::ios::binary)
        << html;
    std::ofstream(std::filesystem::path(std::wstring(argv[2]) + L".picture"), std::ios::binary)
        << picture;
    return 0;
  }
  std::vector<std::string> arguments;
  std::vector<char*> pointers;
  for (int i = 0; i < argc; ++i) arguments.push_back(hakohige::Utf8(argv[i]));
  for (std::string& argument : arguments) pointers.push_back(argument.data());
  int count = argc;
  testing::InitGoogleTest(&count, pointers.data());
  return RUN_ALL_TESTS();
}
