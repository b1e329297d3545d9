#include "windows/services.h"

#include <shellapi.h>

#include <string>

#include "windows/win32_text.h"
#include "workbook/sample_sheet_viewer.h"
#include "workbook/xlsx/embedded_application.h"

namespace hakohige {

namespace {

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

// Opens a file or a folder in the program Windows has for it; false where none opened. The path
// is the one thing named, never a command line.
bool OpenInWindowsProgram(const std::filesystem::path& path) {
  const auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteW(nullptr, L"open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  return result > 32;
}

void ShowMessageBox(HWND window, const Message& message) {
  std::wstring caption(static_cast<size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  caption.resize(static_cast<size_t>(
      GetWindowTextW(window, caption.data(), static_cast<int>(caption.size()))));
  MessageBoxW(
      window, Wide(message.text).c_str(), caption.c_str(),
      MB_OK | (message.kind == Message::Kind::Failure ? MB_ICONWARNING : MB_ICONINFORMATION));
}

}  // namespace

WorkbookViewer WindowsWorkbookViewer(PathOpener open) {
  return [open = std::move(open)](const std::filesystem::path& workbookPath, const std::string&) {
    // Explorer is there for the folder.
    OpenWorkbookOrItsFolder(workbookPath, true, true, open);
  };
}

WindowServices WindowsServices() {
  // The workbook lies beside the program, wherever the program was started from.
  return {{ProgramFolder() / kShippedWorkbookName, CreateApplication,
           WindowsWorkbookViewer(OpenInWindowsProgram)},
          ShowMessageBox};
}

}  // namespace hakohige
