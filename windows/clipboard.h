#pragma once

// The window's copies on the clipboard: blocks of bytes in a format, and the HTML Format that
// office programs paste a table from.

#include "windows/win32.h"

#include <string>

namespace hakohige {

// Puts one block of bytes on the open clipboard in a format.
bool PutOnClipboard(UINT format, const void* bytes, size_t size);

// The clipboard's HTML Format: a header of byte offsets, then the document with the fragment
// to paste marked, which is the table.
std::string ClipboardHtml(const std::string& document);

}  // namespace hakohige
