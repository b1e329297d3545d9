#include "windows/dialogs.h"

#include <commdlg.h>
#include <knownfolders.h>
#include <shlobj.h>
#include <winspool.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "form/output_messages.h"
#include "form/surface_outputs.h"
#include "windows/win32_text.h"

namespace hakohige {

namespace {

// The file to save in, the dialog opening in folder; empty when the user gives up.
std::filesystem::path AskForFile(HWND owner, std::string_view title, std::string_view name,
                                 const std::filesystem::path& folder) {
  // The kinds as the dialog lists them: each its name and its pattern, each ended by a zero,
  // and one more zero after the last.
  std::wstring filter;
  for (const PictureFormat format : kWrittenFormats) {
    const PictureFormatRow& row = FormatRow(format);
    const std::wstring pattern = L"*" + Wide(row.ending);
    filter += Wide(row.kind) + L" (" + pattern + L")" + L'\0' + pattern + L'\0';
  }
  const std::string_view firstEnding = FormatRow(kWrittenFormats.front()).ending;
  std::wstring file = Wide(std::string(name) + std::string(firstEnding));
  file.resize(32768, L'\0');
  const std::wstring wideTitle = Wide(title);
  const std::wstring defaultEnding = Wide(firstEnding.substr(1));
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = filter.c_str();
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrTitle = wideTitle.c_str();
  dialog.lpstrDefExt = defaultEnding.c_str();
  if (!folder.empty()) dialog.lpstrInitialDir = folder.c_str();
  dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
  if (!GetSaveFileNameW(&dialog)) return {};
  const size_t chosen = dialog.nFilterIndex >= 1 && dialog.nFilterIndex <= kWrittenFormats.size()
                            ? dialog.nFilterIndex - 1
                            : 0;
  const std::filesystem::path path(file.c_str());
  return path.parent_path() / std::filesystem::path(Wide(WithEnding(
                                  FileNameText(path), kWrittenFormats[chosen], kWrittenFormats)));
}

// The printer that writes PDF files, which every Windows since Windows 10 has.
constexpr wchar_t kPdfPrinter[] = L"Microsoft Print to PDF";

// The dialog's settings in place of the default printer's: the named printer's own, where
// Windows has that printer.
void StartOnPrinter(PRINTDLGW& dialog, const wchar_t* name) {
  HANDLE printer = nullptr;
  std::wstring device(name);
  if (!OpenPrinterW(device.data(), &printer, nullptr)) return;
  const LONG size = DocumentPropertiesW(nullptr, printer, device.data(), nullptr, nullptr, 0);
  OwnedGlobal mode(size > 0 ? GlobalAlloc(GHND, static_cast<SIZE_T>(size)) : nullptr);
  bool read = false;
  if (auto* settings = mode ? static_cast<DEVMODEW*>(GlobalLock(mode.get())) : nullptr) {
    read = DocumentPropertiesW(nullptr, printer, device.data(), settings, nullptr, DM_OUT_BUFFER) ==
           IDOK;
    GlobalUnlock(mode.get());
  }
  ClosePrinter(printer);
  // The names after the block, by their offsets in characters: the driver's, the printer's,
  // and an empty port, which the spooler fills in.
  const std::wstring driver = L"winspool";
  const size_t start = sizeof(DEVNAMES) / sizeof(wchar_t);
  OwnedGlobal names(
      GlobalAlloc(GHND, sizeof(DEVNAMES) + (driver.size() + device.size() + 3) * sizeof(wchar_t)));
  auto* block = names && read ? static_cast<DEVNAMES*>(GlobalLock(names.get())) : nullptr;
  if (!block) return;
  block->wDriverOffset = static_cast<WORD>(start);
  block->wDeviceOffset = static_cast<WORD>(start + driver.size() + 1);
  block->wOutputOffset = static_cast<WORD>(block->wDeviceOffset + device.size() + 1);
  auto* text = reinterpret_cast<wchar_t*>(block);
  std::copy(driver.begin(), driver.end(), text + block->wDriverOffset);
  std::copy(device.begin(), device.end(), text + block->wDeviceOffset);
  GlobalUnlock(names.get());
  if (dialog.hDevMode) GlobalFree(dialog.hDevMode);
  if (dialog.hDevNames) GlobalFree(dialog.hDevNames);
  dialog.hDevMode = mode.release();
  dialog.hDevNames = names.release();
}

// The printer's device context; none when the user gives up, or the message in failure when
// there is no printer to ask for. The dialog starts on the named printer where Windows has it,
// else on the default one.
OwnedDc AskForPrinter(HWND owner, bool landscapeA4, std::string& failure,
                      const wchar_t* printer = nullptr) {
  PRINTDLGW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.Flags = PD_RETURNDEFAULT;
  if ((landscapeA4 || printer) && PrintDlgW(&dialog) && printer) StartOnPrinter(dialog, printer);
  if (landscapeA4 && dialog.hDevMode) {
    if (auto* mode = static_cast<DEVMODEW*>(GlobalLock(dialog.hDevMode))) {
      mode->dmFields |= DM_ORIENTATION | DM_PAPERSIZE;
      mode->dmOrientation = DMORIENT_LANDSCAPE;
      mode->dmPaperSize = DMPAPER_A4;
      GlobalUnlock(dialog.hDevMode);
    }
  }
  dialog.Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION | PD_USEDEVMODECOPIESANDCOLLATE;
  const BOOL chosen = PrintDlgW(&dialog);
  // The dialog's settings are the caller's to free, whatever it answered.
  const OwnedGlobal mode(dialog.hDevMode), names(dialog.hDevNames);
  if (!chosen) {
    if (CommDlgExtendedError() != 0) failure = PrintFailedMessage();
    return nullptr;
  }
  return OwnedDc(dialog.hDC);
}

}  // namespace

std::string AskAndSavePicture(HWND owner, const TakenPicture& picture, std::string_view caption,
                              std::filesystem::path& folder) {
  const std::filesystem::path path = AskForFile(owner, DialogTitle(caption), picture.name, folder);
  if (path.empty()) return {};
  folder = path.parent_path();
  return SavePicture(path, picture);
}

std::filesystem::path PicturesFolder() {
  for (const KNOWNFOLDERID& known : {FOLDERID_Pictures, FOLDERID_Documents}) {
    PWSTR found = nullptr;
    const HRESULT result = SHGetKnownFolderPath(known, 0, nullptr, &found);
    const Owned<PWSTR, &CoTaskMemFree> owned(found);  // freed whatever the answer
    if (SUCCEEDED(result) && found) return std::filesystem::path(found);
  }
  return {};
}

std::string AskAndPrintPicture(HWND owner, const TakenPicture& picture) {
  return AskAndPrintPages(owner, std::span(&picture, 1), false);
}

std::string AskAndPrintPages(HWND owner, std::span<const TakenPicture> pages, bool toPdf) {
  std::string failure;
  if (pages.empty()) return failure;
  if (const OwnedDc printer =
          AskForPrinter(owner, pages.front().handout, failure, toPdf ? kPdfPrinter : nullptr))
    failure = PrintPages(printer.get(), pages);
  return failure;
}

}  // namespace hakohige
