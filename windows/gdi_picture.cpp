/*
 * Turns a picture given as a list of marks, filled boxes and clipped lines of text, into pixels,
 * files and printed pages. PaintMarks draws for bitmaps and printers alike; PaintedBitmap runs it
 * on a memory bitmap, which WritePng encodes, while WriteSvg works from the marks without
 * painting. Each output asks for the marks at its own factor, so text is laid out for that size
 * instead of being stretched. Fonts, text measuring and SVG share the one face that JapaneseFace
 * settles on. Saving and printing return an empty string when done, else the sentence to show.
 */
#include "windows/gdi_picture.h"

#include <wincodec.h>

#include <algorithm>
#include <cwchar>
#include <fstream>
#include <optional>

#include "form/output_messages.h"
#include "form/units.h"
#include "windows/win32_text.h"

namespace hakohige {

namespace {

COLORREF Ref(const layout::Rgb& rgb) { return RGB(rgb.red, rgb.green, rgb.blue); }

// A memory device context like the screen's.
OwnedDc MemoryDc() { return OwnedDc(CreateCompatibleDC(nullptr)); }

// What a font's line box puts above its baseline, for SVG's texts, which stand on it.
int Ascent(HFONT font) {
  const OwnedDc dc = MemoryDc();
  const Selection selected(dc.get(), font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc.get(), &metrics);
  return metrics.tmAscent;
}

bool WriteSvg(const std::filesystem::path& path, const TakenPicture& taken) {
  FontCache fonts;
  const std::string svg =
      SvgOfMarks(taken.marks(1), taken.name, FaceList(Utf8(JapaneseFace())),
                 [&fonts](int fontPixels) { return Ascent(fonts.Font(fontPixels)); });
  // Binary, so that line ends are written as they are. The flush comes before the test because a
  // full disk may show only when the buffer is written out; a file that could not be opened fails
  // the same test.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << svg;
  return static_cast<bool>(out.flush());
}

// A COM pointer released when it goes.
template <typename T>
struct Com {
  T* p = nullptr;
  Com() = default;
  Com(const Com&) = delete;
  Com& operator=(const Com&) = delete;
  ~Com() {
    if (p) p->Release();
  }
  T* operator->() const { return p; }
  // Hands out the address for a call to fill in. It releases nothing, so it is for a pointer that
  // is still empty.
  T** operator&() { return &p; }
};

// COM on this thread while it lives, where it was not yet.
class ComApartment {
 public:
  // Success includes the case where COM was already up on this thread, which still has to be
  // balanced by CoUninitialize. When the thread has another threading model the call fails, and
  // then nothing may be undone.
  ComApartment() : initialised_(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED))) {}
  ~ComApartment() {
    if (initialised_) CoUninitialize();
  }
  ComApartment(const ComApartment&) = delete;
  ComApartment& operator=(const ComApartment&) = delete;

 private:
  bool initialised_;
};

bool WritePng(const std::filesystem::path& path, const MarkedPicture& picture) {
  FontCache fonts;
  const PictureBitmap painted = PaintedBitmap(picture, fonts);
  if (!painted.bitmap) return false;
  // Declared before the COM pointers, so that it is destroyed after them and they are released
  // while COM is still up.
  const ComApartment apartment;
  Com<IWICImagingFactory> factory;
  Com<IWICStream> stream;
  Com<IWICBitmapEncoder> encoder;
  Com<IWICBitmapFrameEncode> frame;
  const UINT width = static_cast<UINT>(picture.width);
  const UINT height = static_cast<UINT>(picture.height);
  // SetPixelFormat may put another format in this variable if the encoder does not take this one.
  // The chain compares it afterwards, since the painted rows would be misread as anything else.
  // Each pixel has four bytes, the last unused: 640 by 480 gives rows of 2560 bytes and 1228800 in
  // all.
  WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGR;
  return SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                    IID_IWICImagingFactory, reinterpret_cast<void**>(&factory))) &&
         SUCCEEDED(factory->CreateStream(&stream)) &&
         SUCCEEDED(stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE)) &&
         SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder)) &&
         SUCCEEDED(encoder->Initialize(stream.p, WICBitmapEncoderNoCache)) &&
         SUCCEEDED(encoder->CreateNewFrame(&frame, nullptr)) &&
         SUCCEEDED(frame->Initialize(nullptr)) && SUCCEEDED(frame->SetSize(width, height)) &&
         SUCCEEDED(frame->SetPixelFormat(&format)) && format == GUID_WICPixelFormat32bppBGR &&
         SUCCEEDED(frame->WritePixels(height, width * 4, width * height * 4,
                                      const_cast<BYTE*>(painted.bits))) &&
         SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
}

}  // namespace

namespace {

// Whether the system has a face of that name, or with no name, any face of that character set.
bool HasFace(HDC dc, const wchar_t* name, BYTE charSet) {
  LOGFONTW query{};
  query.lfCharSet = charSet;
  // The structure is zeroed and at most LF_FACESIZE - 1 characters are copied, so the name always
  // ends in a null.
  wcsncpy(query.lfFaceName, name, LF_FACESIZE - 1);
  bool exists = false;
  EnumFontFamiliesExW(
      dc, &query,
      [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM seen) -> int {
        *reinterpret_cast<bool*>(seen) = true;
        // Being called at all means that a face matched, so 0 stops the enumeration at the first.
        return 0;
      },
      reinterpret_cast<LPARAM>(&exists), 0);
  return exists;
}

}  // namespace

bool HasJapaneseFace() {
  static const bool has = [] {
    const WindowDc screen(nullptr);
    // JapaneseFace can return its last resort without having looked for it, so the face is checked
    // here too. Failing that, any face of the Japanese character set will do. The answer is kept
    // for the whole run.
    return HasFace(screen.get(), JapaneseFace().c_str(), DEFAULT_CHARSET) ||
           HasFace(screen.get(), L"", SHIFTJIS_CHARSET);
  }();
  return has;
}

const std::wstring& JapaneseFace() {
  static const std::wstring face = [] {
    const WindowDc screen(nullptr);
    // The first face found wins, so the order is the preference.
    for (const wchar_t* wanted : {L"ＭＳ Ｐゴシック", L"MS PGothic", L"メイリオ", L"Meiryo",
                                  L"游ゴシック", L"Yu Gothic", L"IPAPGothic", L"IPA Pゴシック"}) {
      if (HasFace(screen.get(), wanted, DEFAULT_CHARSET)) return std::wstring(wanted);
    }
    return std::wstring(L"MS UI Gothic");
  }();
  return face;
}

// The cache owns the fonts, so a handle is good only while the cache lives. Sizes below 1 are
// raised to 1, because a height of 0 would let Windows pick a size of its own.
HFONT FontCache::Font(int pixels) {
  auto found = fonts_.find(pixels);
  if (found != fonts_.end()) return found->second.get();
  LOGFONTW font{};
  font.lfHeight = -std::max(pixels, 1);  // the em, as the layout's point sizes give it
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = SHIFTJIS_CHARSET;
  font.lfQuality = CLEARTYPE_QUALITY;
  wcsncpy(font.lfFaceName, JapaneseFace().c_str(), LF_FACESIZE - 1);
  return fonts_.emplace(pixels, CreateFontIndirectW(&font)).first->second.get();
}

float MeasuredTextWidth(const std::string& text, float points) {
  // Kept between calls, so that measuring many strings at one size makes the font once.
  static FontCache fonts;
  const OwnedDc dc = MemoryDc();
  const Selection selected(dc.get(), fonts.Font(PointsToPixels(points)));
  const std::wstring wide = Wide(text);
  SIZE size{};
  GetTextExtentPoint32W(dc.get(), wide.c_str(), static_cast<int>(wide.size()), &size);
  return static_cast<float>(PixelsToTwips(size.cx));
}

void PaintMarks(HDC dc, const MarkedPicture& picture, POINT origin, FontCache& fonts) {
  // Every fill with the device context's own brush in its colour, which makes no brush.
  const auto brush = static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
  const auto fill = [&](const PixelRect& box, const layout::Rgb& colour) {
    const RECT placed{origin.x + box.left, origin.y + box.top, origin.x + box.right,
                      origin.y + box.bottom};
    SetDCBrushColor(dc, Ref(colour));
    FillRect(dc, &placed, brush);
  };
  // White goes down first and the marks follow in their order, later ones over earlier ones. Text
  // is drawn transparent, so a fill beneath it stays visible between the letters.
  fill({0, 0, picture.width, picture.height}, {255, 255, 255});
  SetBkMode(dc, TRANSPARENT);
  SetTextAlign(dc, TA_TOP | TA_LEFT | TA_NOUPDATECP);
  for (const Mark& mark : picture.marks) {
    if (mark.kind == Mark::Kind::Fill) {
      fill(mark.box, mark.colour);
      continue;
    }
    // IntersectClipRect can only narrow the clip, so without saving and restoring, each text would
    // be cut by the clips of those before it.
    const int saved = SaveDC(dc);
    if (!mark.clip.empty()) {
      IntersectClipRect(dc, origin.x + mark.clip.left, origin.y + mark.clip.top,
                        origin.x + mark.clip.right, origin.y + mark.clip.bottom);
    }
    SelectObject(dc, fonts.Font(mark.fontPixels));
    SetTextColor(dc, Ref(mark.colour));
    const std::wstring wide = Wide(mark.text);
    TextOutW(dc, origin.x + mark.box.left, origin.y + mark.box.top, wide.c_str(),
             static_cast<int>(wide.size()));
    // Puts back the clip and the font with the rest.
    RestoreDC(dc, saved);
  }
}

PictureBitmap PaintedBitmap(const MarkedPicture& picture, FontCache& fonts) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = picture.width;
  info.bmiHeader.biHeight = -picture.height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  const OwnedDc dc = MemoryDc();
  void* bits = nullptr;
  PictureBitmap painted{
      GdiObject<HBITMAP>(CreateDIBSection(dc.get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0)),
      nullptr};
  if (!painted.bitmap) return painted;
  {
    const Selection selected(dc.get(), painted.bitmap.get());
    PaintMarks(dc.get(), picture, POINT{0, 0}, fonts);
    // GDI may hold drawing back in a batch; the flush makes sure that the pixels are in memory
    // before they are read through bits.
    GdiFlush();
  }
  // Points into the bitmap's own memory, so it is valid only as long as the bitmap is. It stays
  // null when no bitmap could be made.
  painted.bits = static_cast<const unsigned char*>(bits);
  return painted;
}

std::string SavePicture(const std::filesystem::path& path, const TakenPicture& picture) {
  const std::string name = FileNameText(path);
  // The file name's ending alone picks the format; an ending that is not among those written gives
  // a message and no file.
  const std::optional<PictureFormat> format = FormatOf(name, kWrittenFormats);
  if (format == PictureFormat::Png) {
    return WritePng(path, picture.marks(kPngScale)) ? std::string() : SaveFailedMessage(name);
  }
  if (format == PictureFormat::Svg) {
    return WriteSvg(path, picture) ? std::string() : SaveFailedMessage(name);
  }
  return UnknownEndingMessage(name, EndingsText(kWrittenFormats));
}

std::string PrintPicture(HDC printer, const TakenPicture& picture) {
  return PrintPages(printer, std::span(&picture, 1));
}

std::string PrintPages(HDC printer, std::span<const TakenPicture> pages) {
  // Tested before anything else, as the document takes its name from the first page.
  if (pages.empty()) return PrintFailedMessage();
  const std::wstring name = Wide(pages.front().name);
  DOCINFOW document{};
  document.cbSize = sizeof document;
  document.lpszDocName = name.c_str();
  if (StartDocW(printer, &document) <= 0) return PrintFailedMessage();
  FontCache fonts;
  for (const TakenPicture& picture : pages) {
    if (StartPage(printer) <= 0) {
      // Once StartDocW has succeeded, a failure has to abandon the job; returning alone would
      // leave the document open on the printer's context.
      AbortDoc(printer);
      return PrintFailedMessage();
    }
    // A logical pixel is 1/96 inch.
    const double pageWidth = GetDeviceCaps(printer, HORZRES);
    const double pageHeight = GetDeviceCaps(printer, VERTRES);
    // The last argument is the printer's pixels for one logical pixel: at 600 dpi, 600 / 96 =
    // 6.25.
    const MarkedPicture marked =
        picture.marks(PrintFactor(pageWidth, pageHeight, picture.designed.cx, picture.designed.cy,
                                  picture.handout, GetDeviceCaps(printer, LOGPIXELSX) / 96.0));
    // Centred on the printable area: a picture 4000 wide on a page of 4800 starts at 400.
    PaintMarks(printer, marked,
               POINT{static_cast<LONG>((pageWidth - marked.width) / 2),
                     static_cast<LONG>((pageHeight - marked.height) / 2)},
               fonts);
    if (EndPage(printer) <= 0) {
      AbortDoc(printer);
      return PrintFailedMessage();
    }
  }
  return EndDoc(printer) > 0 ? std::string() : PrintFailedMessage();
}

}  // namespace hakohige
