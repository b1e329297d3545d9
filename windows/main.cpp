// hakohige on Windows: the one window, maximised, reading the workbook beside the program or
// the one named on the command line (a double click on a workbook given to the program, a
// drop onto its icon), which is only ever read as a workbook.
#include "windows/win32.h"

#include <shellapi.h>

#include <filesystem>
#include <optional>

#include "windows/form1_window.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
  // The wide command line: the ANSI one cannot name every file.
  std::optional<std::filesystem::path> workbook;
  int count = 0;
  const hakohige::Owned<LPWSTR*, &LocalFree> arguments(
      CommandLineToArgvW(GetCommandLineW(), &count));
  if (arguments && count >= 2) workbook = std::filesystem::path(arguments.get()[1]);
  try {
    hakohige::Form1Window window;
    // Opened maximised, unless it was asked to start minimised.
    ShowWindow(window.hwnd(),
               show == SW_SHOWMINNOACTIVE || show == SW_SHOWMINIMIZED || show == SW_MINIMIZE
                   ? show
                   : SW_SHOWMAXIMIZED);
    UpdateWindow(window.hwnd());
    window.WarnWithoutJapaneseFace();
    // After the window is shown, so that a refusal's box stands over it.
    if (workbook) window.OpenWorkbook(*workbook);
    return hakohige::RunMessageLoop(window);
  } catch (const std::exception&) {
    MessageBoxW(nullptr, L"ウィンドウを作れなかったため、プログラムを始められませんでした。",
                L"hakohige", MB_OK | MB_ICONERROR);
    return 1;
  }
}
