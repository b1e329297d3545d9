#pragma once

// Windows' own dialogs that the surfaces' menus open, the file to save a picture in and the
// printer to print it on, and the saving and printing they lead to.

#include "windows/win32.h"

#include <span>
#include <string>
#include <string_view>

#include "windows/gdi_picture.h"

namespace hakohige {

// Ask for a file or a printer, then save or print. Empty when done or given up by the user,
// else the message saying why not. The file's dialog offers the formats this face writes, is
// titled after the menu item's caption, and a name that ends in none of their endings takes
// the chosen kind's. The printer is set up for a landscape A4 page where the picture asks for
// one.
std::string AskAndSavePicture(HWND owner, const TakenPicture& picture, std::string_view caption);
std::string AskAndPrintPicture(HWND owner, const TakenPicture& picture);
// Pictures as the pages of one document (the worksheet and its answer key), printed one a
// page. GDI writes no PDF: for one, the dialog starts on Microsoft Print to PDF, where Windows
// has it, which writes the pages as one PDF file.
std::string AskAndPrintPages(HWND owner, std::span<const TakenPicture> pages, bool toPdf);

}  // namespace hakohige
