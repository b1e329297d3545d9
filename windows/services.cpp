#include "windows/services.h"

#include <shellapi.h>

#include <string>
#include <string_view>

#include "form/file_trouble.h"
#include "windows/win32_text.h"
#include "workbook/path_text.h"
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

// The root of a network path (\\server\share\ or \\?\UNC\server\share\); empty for any
// other path.
std::wstring NetworkRoot(const std::wstring& path) {
  constexpr std::wstring_view kLongNetwork = L"\\\\?\\UNC\\";
  size_t server = 0;
  if (path.starts_with(kLongNetwork)) {
    server = kLongNetwork.size();
  } else if (path.size() > 2 && (path[0] == L'\\' || path[0] == L'/') &&
             (path[1] == L'\\' || path[1] == L'/') && path[2] != L'?' && path[2] != L'.') {
    server = 2;
  } else {
    return {};
  }
  const size_t share = path.find_first_of(L"\\/", server);
  if (share == std::wstring::npos) return {};
  const size_t end = path.find_first_of(L"\\/", share + 1);
  return end == std::wstring::npos ? path + L"\\" : path.substr(0, end + 1);
}

// Why Windows cannot open the file, by the error it gives a read that shares the file with
// every other reader and writer, as Excel's own opening of it would have to.
FileTrouble WindowsFileTrouble(const std::filesystem::path& path) {
  const std::wstring& name = path.native();
  const OwnedFile file(CreateFileW(name.c_str(), GENERIC_READ,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
  const DWORD error = GetLastError();
  if (file) {
    BY_HANDLE_FILE_INFORMATION information{};
    const bool folder = GetFileInformationByHandle(file.get(), &information) &&
                        (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    return folder ? FileTrouble::Folder : FileTrouble::None;
  }
  switch (error) {
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
      return FileTrouble::Locked;
    case ERROR_ACCESS_DENIED: {
      const DWORD attributes = GetFileAttributesW(name.c_str());
      return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0
                 ? FileTrouble::Folder
                 : FileTrouble::NoPermission;
    }
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
      return FileTrouble::UnusableName;
    case ERROR_FILENAME_EXCED_RANGE:
      return FileTrouble::TooLong;
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_NETNAME_DELETED:
    case ERROR_NETWORK_UNREACHABLE:
    case ERROR_HOST_UNREACHABLE:
    case ERROR_UNEXP_NET_ERR:
    case ERROR_BAD_NET_RESP:
    case ERROR_NETWORK_BUSY:
    case ERROR_REM_NOT_LIST:
    case ERROR_DEV_NOT_EXIST:
    case ERROR_NETWORK_ACCESS_DENIED:
    case ERROR_SEM_TIMEOUT:
    case ERROR_NOT_READY:  // a drive with no disk in it, a card reader without its card
      return FileTrouble::Unreachable;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND: {
      // Wine, and a share that is gone for good, say only that there is no such path: the
      // share's own root tells.
      const std::wstring root = NetworkRoot(name);
      if (!root.empty() && GetFileAttributesW(root.c_str()) == INVALID_FILE_ATTRIBUTES)
        return FileTrouble::Unreachable;
      // Where the system takes no path past MAX_PATH (LongPathsEnabled is off by default,
      // whatever the manifest says), a long one that is there is not found; its long form
      // (\\?\C:\…) finds it.
      const std::wstring whole = WholePath(path).native();
      if (whole.size() >= MAX_PATH && !whole.starts_with(L"\\\\") &&
          GetFileAttributesW((L"\\\\?\\" + whole).c_str()) != INVALID_FILE_ATTRIBUTES)
        return FileTrouble::TooLong;
      return LibraryFileTrouble(path);
    }
    default:
      return FileTrouble::None;
  }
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
           WindowsWorkbookViewer(OpenInWindowsProgram), WindowsFileTrouble},
          ShowMessageBox};
}

}  // namespace hakohige
