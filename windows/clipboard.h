#pragma once

// The surfaces' copies on the clipboard: the table's cells as text and as the HTML Format that
// office programs paste a table from, and a picture as a device-independent bitmap, which every
// program that takes a picture reads, opaque.

#include "windows/win32.h"

#include <string>
#include <string_view>

#include "form/surface_marks.h"

namespace hakohige {

// Each empty when done, else the message saying why not. html: a whole document holding the
// one table that is pasted.
std::string CopyTable(HWND owner, std::string_view text, std::string_view html);
std::string CopyPicture(HWND owner, const MarkedPicture& picture);

}  // namespace hakohige
