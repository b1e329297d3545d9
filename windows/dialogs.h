#pragma once

// Windows' own dialogs that the surfaces' menus open, the file to save a picture in and the
// printer to print it on, and the saving and printing they lead to.

#include "windows/win32.h"

#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "windows/gdi_picture.h"

namespace hakohige {

// Ask for a file or a printer, then save or print. Empty when done or given up by the user,
// else the message saying why not. The file's dialog offers the formats this face writes, is
// titled after the menu item's caption, opens in folder (where none, where Windows chooses)
// and, once a file is chosen, leaves its folder there, so that the next save starts where the
// last one went; a name that ends in none of the formats' endings takes the chosen kind's. The
// printer is set up for a landscape A4 page where the picture asks for one.
std::string AskAndSavePicture(HWND owner, const TakenPicture& picture, std::string_view caption,
                              std::filesystem::path& folder);
std::string AskAndPrintPicture(HWND owner, const TakenPicture& picture);
// Pictures as the pages of one document (the worksheet and its answer key), printed one a
// page. GDI writes no PDF: for one, the dialog starts on Microsoft Print to PDF, where Windows
// has it, which writes the pages as one PDF file.
std::string AskAndPrintPages(HWND owner, std::span<const TakenPicture> pages, bool toPdf);

// A dialog of one of the program's windows, run as the designed window runs its own (no drop
// taken while it is up), with the folder pictures are saved in, which a save leaves where it
// went; its failure's sentence, if any.
using PictureDialog = std::function<std::string(std::filesystem::path& pictureFolder)>;

// Where pictures are saved until the user chooses another folder: the user's Pictures folder,
// else Documents; none where the system names neither. Never the program's own folder, which
// is often a shared folder or a USB stick that pupils may not write to.
std::filesystem::path PicturesFolder();

}  // namespace hakohige
