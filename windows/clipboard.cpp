#include "windows/clipboard.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "form/output_messages.h"
#include "windows/gdi_picture.h"
#include "windows/win32_text.h"

namespace hakohige {

namespace {

// The clipboard, open for its owner while this lives.
class OpenedClipboard {
 public:
  explicit OpenedClipboard(HWND owner) : open_(OpenClipboard(owner) != 0) {}
  ~OpenedClipboard() {
    if (open_) CloseClipboard();
  }
  OpenedClipboard(const OpenedClipboard&) = delete;
  OpenedClipboard& operator=(const OpenedClipboard&) = delete;
  bool open() const { return open_; }

 private:
  bool open_;
};

// One block of bytes in one of the clipboard's formats.
struct Block {
  UINT format;
  const void* bytes;
  size_t size;
};

// Puts the blocks on the clipboard in place of what it held.
std::string PutOnClipboard(HWND owner, std::initializer_list<Block> blocks) {
  const OpenedClipboard clipboard(owner);
  if (!clipboard.open() || !EmptyClipboard()) return ClipboardFailedMessage();
  for (const Block& block : blocks) {
    OwnedGlobal memory(GlobalAlloc(GMEM_MOVEABLE, block.size));
    void* target = memory ? GlobalLock(memory.get()) : nullptr;
    if (!target) return ClipboardFailedMessage();
    std::memcpy(target, block.bytes, block.size);
    GlobalUnlock(memory.get());
    if (!SetClipboardData(block.format, memory.get())) return ClipboardFailedMessage();
    memory.release();  // the clipboard's now
  }
  return {};
}

// The HTML Format: a header of the document's and the fragment's byte offsets, then the
// document with its fragment, the table, between the two comments that mark it.
constexpr std::string_view kTableStart = "<table";
constexpr std::string_view kTableEnd = "</table>";
constexpr std::string_view kFragmentStart = "<!--StartFragment-->";
constexpr std::string_view kFragmentEnd = "<!--EndFragment-->";
constexpr std::string_view kVersion = "Version:0.9\r\n";
constexpr std::array<std::string_view, 4> kOffsetNames = {
    "StartHTML:", "EndHTML:", "StartFragment:", "EndFragment:"};
// Each offset is written in ten digits, so that the header's length does not depend on them.
constexpr size_t kOffsetDigits = 10;
constexpr std::string_view kLineEnd = "\r\n";
constexpr size_t HeaderLength() {
  size_t length = kVersion.size();
  for (const std::string_view name : kOffsetNames)
    length += name.size() + kOffsetDigits + kLineEnd.size();
  return length;
}

std::string ClipboardHtml(std::string_view document) {
  std::string html(document);
  const size_t start = html.find(kTableStart);
  const size_t end = html.rfind(kTableEnd);
  size_t from = 0, to = html.size();
  if (start != std::string::npos && end != std::string::npos && start < end) {
    html.insert(end + kTableEnd.size(), kFragmentEnd);
    html.insert(start, kFragmentStart);
    from = start + kFragmentStart.size();
    to = end + kFragmentStart.size() + kTableEnd.size();
  }
  const size_t header = HeaderLength();
  const std::array<size_t, 4> offsets = {header, header + html.size(), header + from, header + to};
  std::string text(kVersion);
  for (size_t i = 0; i < offsets.size(); ++i) {
    char digits[kOffsetDigits + 1];
    std::snprintf(digits, sizeof digits, "%010zu", offsets[i]);
    text.append(kOffsetNames[i]).append(digits).append(kLineEnd);
  }
  return text + html;
}

}  // namespace

std::string CopyTable(HWND owner, std::string_view text, std::string_view html) {
  const std::wstring wide = Wide(text);
  const std::string clipboardHtml = ClipboardHtml(html);
  // Both with their terminating zero, as readers of the two formats expect it.
  return PutOnClipboard(owner, {{CF_UNICODETEXT, wide.c_str(), (wide.size() + 1) * sizeof(wchar_t)},
                                {RegisterClipboardFormatW(L"HTML Format"), clipboardHtml.c_str(),
                                 clipboardHtml.size() + 1}});
}

std::string CopyPicture(HWND owner, const MarkedPicture& picture) {
  FontCache fonts;
  const PictureBitmap painted = PaintedBitmap(picture, fonts);
  if (!painted.bitmap) return ClipboardFailedMessage();
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = picture.width;
  header.biHeight = picture.height;  // bottom-up, as every reader of CF_DIB takes it
  header.biPlanes = 1;
  header.biBitCount = 32;
  header.biCompression = BI_RGB;
  const size_t stride = static_cast<size_t>(picture.width) * 4;
  const size_t rows = static_cast<size_t>(picture.height);
  std::vector<unsigned char> dib(sizeof header + stride * rows);
  std::memcpy(dib.data(), &header, sizeof header);
  for (size_t row = 0; row < rows; ++row) {
    unsigned char* target = dib.data() + sizeof header + stride * (rows - 1 - row);
    std::memcpy(target, painted.bits + stride * row, stride);
    // GDI leaves the fourth byte 0, which a program that honours it reads as transparent: the
    // picture is opaque.
    for (size_t alpha = 3; alpha < stride; alpha += 4) target[alpha] = 255;
  }
  return PutOnClipboard(owner, {{CF_DIB, dib.data(), dib.size()}});
}

}  // namespace hakohige
