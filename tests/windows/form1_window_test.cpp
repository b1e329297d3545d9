// The Windows face under Wine on a virtual display: the window against the designed layout,
// the lesson on every sheet as a user clicks it, a failure that changes nothing, the
// clipboard read back by a second process, a saved PNG, a workbook named on the command line.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "form/layout.h"
#include "form/units.h"
#include "tests/support/fixture_sheet.h"
#include "tests/support/xlsx_fixture.h"
#include "windows/form1_window.h"
#include "windows/win32_text.h"

namespace hakohige {
namespace {

const std::filesystem::path kShipped =
    std::filesystem::path(std::u8string(HAKOHIGE_SHIPPED_WORKBOOK_PATH));

// A window with the test's messages recorded and no viewer, at its designed size.
struct WindowUnderTest {
  std::vector<Message> shown;
  std::unique_ptr<Form1Window> window;

  explicit WindowUnderTest(const std::filesystem::path& workbook = kShipped) {
    WindowServices services = WindowsServices();
    services.form.workbookPath = workbook;
    services.form.viewer = [](const std::filesystem::path&, const std::string&) {};
    services.showMessage = [this](HWND, const Message& message) { shown.push_back(message); };
    window = std::make_unique<Form1Window>(std::move(services));
    ShowWindow(window->hwnd(), SW_SHOWNORMAL);
    Pump();
  }
  void Pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  void Click(const char* name) {
    SendMessageW(window->ControlWindow(name), BM_CLICK, 0, 0);
    Pump();
  }
  std::wstring Text(const char* name) const {
    wchar_t text[512] = {};
    GetWindowTextW(window->ControlWindow(name), text, 512);
    return text;
  }
  RECT Placed(const char* name) const {
    RECT rect;
    GetWindowRect(window->ControlWindow(name), &rect);
    MapWindowPoints(nullptr, window->hwnd(), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
  }
  // The window's client area as painted on the screen, one COLORREF a pixel.
  std::vector<COLORREF> Pixels(SIZE& size) const {
    RECT client;
    GetClientRect(window->hwnd(), &client);
    size = {client.right, client.bottom};
    // From the screen, as the user sees it, children and all.
    POINT origin{0, 0};
    ClientToScreen(window->hwnd(), &origin);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, size.cx, size.cy);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, size.cx, size.cy, screen, origin.x, origin.y, SRCCOPY);
    std::vector<COLORREF> pixels(static_cast<size_t>(size.cx * size.cy));
    for (int y = 0; y < size.cy; ++y)
      for (int x = 0; x < size.cx; ++x)
        pixels[static_cast<size_t>(y * size.cx + x)] = GetPixel(memory, x, y);
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return pixels;
  }
};

// At its designed size every control stands where the layout puts it: twips / 15 = pixels.
TEST(WindowsFaceTest, ControlsStandWhereTheLayoutPutsThem) {
  WindowUnderTest t;
  EXPECT_EQ(t.window->fit().factor, 1);
  for (const layout::Control& control : layout::kControls) {
    SCOPED_TRACE(std::string(control.name));
    const HWND window = t.window->ControlWindow(control.name);
    RECT placed;
    GetWindowRect(window, &placed);
    MapWindowPoints(nullptr, t.window->hwnd(), reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_EQ(placed.left, TwipsToWholePixels(control.rect.left));
    EXPECT_EQ(placed.top, TwipsToWholePixels(control.rect.top));
    EXPECT_EQ(placed.right - placed.left, TwipsToWholePixels(control.rect.width));
    EXPECT_EQ(placed.bottom - placed.top, TwipsToWholePixels(control.rect.height));
    if (!control.caption.empty()) {
      EXPECT_EQ(t.Text(std::string(control.name).c_str()), Wide(control.caption));
    }
  }
  // The green, the focus ring on ①, Label2's colours.
  SIZE size;
  const std::vector<COLORREF> pixels = t.Pixels(size);
  const auto at = [&](int x, int y) { return pixels[static_cast<size_t>(y * size.cx + x)]; };
  EXPECT_EQ(at(1000, 650), RGB(0, 128, 0));
  const RECT command2 = t.Placed("Command2");
  const int ring = layout::kFocusRingGap + layout::kFocusRingWidth;
  EXPECT_EQ(at(command2.left - ring, (command2.top + command2.bottom) / 2), RGB(255, 255, 0));
  EXPECT_EQ(at(command2.left - ring + 2, (command2.top + command2.bottom) / 2), RGB(0, 128, 0));
  const RECT label2 = t.Placed("Label2");
  EXPECT_EQ(at(label2.left + 1, label2.top + 1), RGB(255, 255, 192));
}

// The whole lesson on every sheet: ① shows the title, ② the table, ③ the plot, each surface
// painted as its kept picture: the table's rules and the plot's boxes where the drawings put them.
TEST(WindowsFaceTest, TheLessonOnEverySheet) {
  WindowUnderTest t;
  for (int sheet = 0; sheet < 6; ++sheet) {
    const std::string option = "Option1(" + std::to_string(sheet) + ")";
    SCOPED_TRACE(option);
    t.Click(option.c_str());
    EXPECT_FALSE(IsWindowEnabled(t.window->ControlWindow("Command3")));
    EXPECT_FALSE(IsWindowVisible(t.window->ControlWindow("Picture2")));
    t.Click("Command2");
    EXPECT_EQ(t.Text("Label1"), Wide(t.window->form().controls().label1Caption));
    EXPECT_FALSE(t.Text("Label1").empty());
    t.Click("Command3");
    t.Click("Command4");
    EXPECT_TRUE(t.shown.empty()) << t.shown.front().text;
    EXPECT_TRUE(IsWindowVisible(t.window->ControlWindow("Picture2")));
    EXPECT_TRUE(IsWindowVisible(t.window->ControlWindow("Picture3")));
    UpdateWindow(t.window->hwnd());
    SIZE size;
    const std::vector<COLORREF> pixels = t.Pixels(size);
    const auto at = [&](LONG x, LONG y) { return pixels[static_cast<size_t>(y * size.cx + x)]; };
    // Each rule of the table and each whisker and box of the plot, black where its kept
    // picture puts it, and the boxes white inside, hiding their whiskers.
    for (const layout::SurfaceRole* role : layout::kSurfaces) {
      const layout::Control& control = layout::ControlOf(*role);
      const RECT placed = t.Placed(std::string(control.name).c_str());
      const int border = layout::BorderPixels(control.border);
      const LONG left = placed.left + border, top = placed.top + border;
      for (const KeptPicture::Object& object : t.window->Picture(*role).objects()) {
        if (!object.visible) continue;
        SCOPED_TRACE(ObjectName(object.id));
        if (const auto* line = std::get_if<LineEnds>(&object.geometry)) {
          const LONG x = left + TwipsToWholePixels((line->x1 + line->x2) / 2);
          const LONG y = top + TwipsToWholePixels((line->y1 + line->y2) / 2);
          // A whisker's middle may lie under its box.
          if (object.id.array != ObjectArray::Line5) {
            EXPECT_EQ(at(x, y), RGB(0, 0, 0));
          }
        } else {
          const PixelBox box = BoxPixels(std::get<RectangleBox>(object.geometry));
          const LONG middle = top + box.top + box.height / 2;
          EXPECT_EQ(at(left + box.left, middle), RGB(0, 0, 0));
          EXPECT_EQ(at(left + box.left + box.width - 1, middle), RGB(0, 0, 0));
          if (box.width > 8) {
            EXPECT_EQ(at(left + box.left + 2, middle), RGB(255, 255, 255));
          }
        }
      }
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
  EXPECT_FALSE(IsWindowEnabled(missing.window->ControlWindow("Command3")));

  WindowUnderTest t;
  t.Click("Command2");
  t.Click("Command3");
  t.Click("Command4");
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
  EXPECT_TRUE(IsWindowVisible(t.window->ControlWindow("Picture2")));
  EXPECT_TRUE(IsWindowVisible(t.window->ControlWindow("Picture3")));
  EXPECT_TRUE(IsWindowEnabled(t.window->ControlWindow("Command4")));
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
  t.Click("Command2");
  t.Click("Command3");
  EXPECT_EQ(t.window->Copy(layout::kTableSurface), "");
  testing::TempDir dir;
  const std::filesystem::path out = dir.path() / u8"クリップボード";
  EXPECT_EQ(RunProgram(L"\"" + ThisProgram().wstring() + L"\" --print-clipboard \"" +
                       out.wstring() + L"\""),
            0u);
  EXPECT_EQ(ReadAll(std::filesystem::path(out.wstring() + L".txt")), t.window->form().tableText());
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

// Saved as PNG into a folder of a Japanese name: a PNG of twice the surface's designed size.
TEST(WindowsFaceTest, ASavedPng) {
  WindowUnderTest t;
  t.Click("Command2");
  t.Click("Command3");
  t.Click("Command4");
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

}  // namespace
}  // namespace hakohige

// The second process of the clipboard test: writes the clipboard's text (UTF-8) and its HTML
// Format beside the name it is given; else the tests.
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
    CloseClipboard();
    std::ofstream(std::filesystem::path(std::wstring(argv[2]) + L".txt"), std::ios::binary) << text;
    std::ofstream(std::filesystem::path(std::wstring(argv[2]) + L".html"), std::ios::binary)
        << html;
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
