#include "windows/dialogs.h"

#include <commdlg.h>

#include "form/output_messages.h"
#include "windows/win32_text.h"

namespace hakohige {

// Asks for a file to save in, in Windows' own dialog; empty when the user gives up.
std::filesystem::path AskForFile(HWND owner, const std::wstring& title, const std::string& name) {
  std::wstring file = Wide(name) + L".png";
  file.resize(32768, L'\0');
  OPENFILENAMEW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.lpstrFilter = L"PNG 画像 (*.png)\0*.png\0SVG 画像 (*.svg)\0*.svg\0";
  dialog.lpstrFile = file.data();
  dialog.nMaxFile = static_cast<DWORD>(file.size());
  dialog.lpstrTitle = title.c_str();
  dialog.lpstrDefExt = L"png";
  dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR;
  if (!GetSaveFileNameW(&dialog)) return {};
  std::filesystem::path path(file.c_str());
  // A name without a known ending takes the ending of the chosen kind.
  std::wstring ending = path.extension().wstring();
  CharLowerBuffW(ending.data(), static_cast<DWORD>(ending.size()));
  if (ending != L".png" && ending != L".svg") path += dialog.nFilterIndex == 2 ? L".svg" : L".png";
  return path;
}

// Asks for a printer in Windows' own dialog, set up for a landscape A4 page where the picture
// asks for one; the printer's device context, nullptr when the user gives up, or the message
// when there is no printer to ask for.
HDC AskForPrinter(HWND owner, bool landscapeA4, std::string& failure) {
  PRINTDLGW dialog{};
  dialog.lStructSize = sizeof dialog;
  dialog.hwndOwner = owner;
  dialog.Flags = PD_RETURNDEFAULT;
  if (landscapeA4 && PrintDlgW(&dialog) && dialog.hDevMode) {
    auto* mode = static_cast<DEVMODEW*>(GlobalLock(dialog.hDevMode));
    mode->dmFields |= DM_ORIENTATION | DM_PAPERSIZE;
    mode->dmOrientation = DMORIENT_LANDSCAPE;
    mode->dmPaperSize = DMPAPER_A4;
    GlobalUnlock(dialog.hDevMode);
  }
  dialog.Flags = PD_RETURNDC | PD_NOPAGENUMS | PD_NOSELECTION | PD_USEDEVMODECOPIESANDCOLLATE;
  const BOOL chosen = PrintDlgW(&dialog);
  if (dialog.hDevMode) GlobalFree(dialog.hDevMode);
  if (dialog.hDevNames) GlobalFree(dialog.hDevNames);
  if (!chosen) {
    if (CommDlgExtendedError() != 0) failure = PrintFailedMessage();
    return nullptr;
  }
  return dialog.hDC;
}

}  // namespace hakohige
