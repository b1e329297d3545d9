#include "windows/clipboard.h"

#include <cstdio>
#include <cstring>

namespace hakohige {

// Puts one block of bytes on the open clipboard in a format.
bool PutOnClipboard(UINT format, const void* bytes, size_t size) {
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, size);
  if (!memory) return false;
  void* target = GlobalLock(memory);
  std::memcpy(target, bytes, size);
  GlobalUnlock(memory);
  if (!SetClipboardData(format, memory)) {
    GlobalFree(memory);
    return false;
  }
  return true;
}

// The clipboard's HTML Format: a header of byte offsets, then the document with the fragment
// to paste marked, which is the table.
std::string ClipboardHtml(const std::string& document) {
  std::string html = document;
  const size_t start = html.find("<table");
  const size_t end = html.rfind("</table>");
  if (start != std::string::npos && end != std::string::npos) {
    html.insert(end + 8, "<!--EndFragment-->");
    html.insert(start, "<!--StartFragment-->");
  }
  const char* header =
      "Version:0.9\r\nStartHTML:%010zu\r\nEndHTML:%010zu\r\n"
      "StartFragment:%010zu\r\nEndFragment:%010zu\r\n";
  char probe[160];
  const size_t headerLength = static_cast<size_t>(
      std::snprintf(probe, sizeof probe, header, size_t{0}, size_t{0}, size_t{0}, size_t{0}));
  const size_t fragmentStart = html.find("<!--StartFragment-->");
  const size_t fragmentEnd = html.find("<!--EndFragment-->");
  const size_t from = fragmentStart == std::string::npos ? 0 : fragmentStart + 20;
  const size_t to = fragmentEnd == std::string::npos ? html.size() : fragmentEnd;
  char filled[160];
  std::snprintf(filled, sizeof filled, header, headerLength, headerLength + html.size(),
                headerLength + from, headerLength + to);
  return filled + html;
}

}  // namespace hakohige
