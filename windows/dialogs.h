#pragma once

// Windows' own dialogs that the surfaces' menus open, the file to save a picture in and the
// printer to print it on, and the saving and printing they lead to.

#include "windows/win32.h"

#include <filesystem>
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

// Where pictures are saved until the user chooses another folder: the user's Pictures folder,
// else Documents; none where the system names neither. Never the program's own folder, which
// is often a shared folder or a USB stick that pupils may not write to.
std::filesystem::path PicturesFolder();

}  // namespace hakohige
