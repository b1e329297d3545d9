#pragma once

// Windows' own dialogs the surfaces' menus open: the file to save a picture in, the printer
// to print it on.

#include "windows/win32.h"

#include <filesystem>
#include <string>

namespace hakohige {

// Asks for a file to save in, in Windows' own dialog; empty when the user gives up.
std::filesystem::path AskForFile(HWND owner, const std::wstring& title, const std::string& name);

// Asks for a printer in Windows' own dialog, set up for a landscape A4 page where the picture
// asks for one; the printer's device context, nullptr when the user gives up, or the message
// when there is no printer to ask for.
HDC AskForPrinter(HWND owner, bool landscapeA4, std::string& failure);

}  // namespace hakohige
