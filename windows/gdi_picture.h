#pragma once

// The form's marks (form/surface_marks.h) with GDI: the designed font's face on this system,
// its fonts by size and a text's measure in it, the marks painted on a device context (the
// screen, a bitmap, a printer's page), and a picture taken out of the window saved as PNG
// (through WIC) or SVG, or printed. What differs by toolkit only; which pixels the marks
// cover is the form's.

#include "windows/win32.h"

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <span>
#include <string>

#include "form/surface_marks.h"
#include "form/surface_outputs.h"

namespace hakohige {

// The designed font's face on this system: ＭＳ Ｐゴシック, or where it is missing Meiryo,
// Yu Gothic, then IPA P Gothic (which Wine has).
const std::wstring& JapaneseFace();

// Whether the system has any face that writes Japanese; where it has none, every text of the
// window draws as empty boxes.
bool HasJapaneseFace();

// GDI fonts of the designed face by pixel size (the em), made once each.
class FontCache {
 public:
  HFONT Font(int pixels);

 private:
  std::map<int, GdiObject<HFONT>> fonts_;
};

// The width of a text at a size in points in the designed font, in twips.
float MeasuredTextWidth(const std::string& text, float points);

// Paints the marks with their top left at origin, on white.
void PaintMarks(HDC dc, const MarkedPicture& picture, POINT origin, FontCache& fonts);

// The marks painted on a 32-bit top-down bitmap of their size, for the clipboard and PNG;
// none when it cannot be made.
struct PictureBitmap {
  GdiObject<HBITMAP> bitmap;
  const unsigned char* bits = nullptr;  // 4 bytes a pixel (blue, green, red, unused), row by row
};
PictureBitmap PaintedBitmap(const MarkedPicture& picture, FontCache& fonts);

// A picture taken out of the window, which can be marked at any factor: a surface or the
// handout.
struct TakenPicture {
  std::string name;      // the document's title, and the file name offered
  SIZE designed{};       // its size at factor 1, in pixels
  bool handout = false;  // printed on a landscape A4 page, no larger than designed
  std::function<MarkedPicture(double factor)> marks;
};

// The formats a picture is saved in. GDI writes no PDF; a PDF comes from printing to
// Microsoft Print to PDF.
inline constexpr std::array<PictureFormat, 2> kWrittenFormats = {PictureFormat::Png,
                                                                 PictureFormat::Svg};

// Each empty when done, else the Japanese message saying why not: a PNG (at kPngScale, through
// WIC) or an SVG, by the file name's ending; a print on a printer's device context, fitted to
// its printable area.
std::string SavePicture(const std::filesystem::path& path, const TakenPicture& picture);
std::string PrintPicture(HDC printer, const TakenPicture& picture);
// Pictures as the pages of one document, one a page, each fitted as PrintPicture fits one.
std::string PrintPages(HDC printer, std::span<const TakenPicture> pages);

}  // namespace hakohige
