#pragma once

// The kept pictures painted with GDI: what a surface shows as marks on whole pixels (filled
// strips and boxes, texts at the top left of their line box) at a factor of its designed size,
// and those marks painted on a device context (the screen, a bitmap, a printer's page) or
// written as SVG. Black on white, as the layout fixes the surfaces, whatever the system's
// colours. The same marks make the window, a copied or saved picture and a print.

#include "windows/win32.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "form/kept_picture.h"
#include "form/layout.h"

namespace hakohige {

// The designed font's face on this system: ＭＳ Ｐゴシック, or where it is missing Meiryo,
// Yu Gothic, then IPA P Gothic (which Wine has).
const std::wstring& JapaneseFace();

// GDI fonts of the designed face by pixel size (the em), made once each.
class FontCache {
 public:
  FontCache() = default;
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;
  ~FontCache();
  HFONT Font(int pixels);

 private:
  std::map<int, HFONT> fonts_;
};

// The width of a text at a size in points in the designed font, in twips.
float MeasuredTextWidth(const std::string& text, float points);

struct Mark {
  enum class Kind { Fill, Text };
  Kind kind = Kind::Fill;
  RECT box{};  // Fill: the pixels it covers; Text: its top left in left and top
  layout::Rgb colour{};
  int fontPixels = 0;
  std::string text;
  RECT clip{};  // Text: the area it is cut to (a surface's inner area); empty: none
};

struct MarkedPicture {
  SIZE size{};              // in pixels
  std::vector<Mark> marks;  // from bottom to top, on white
};

// A surface as designed, border and all, at factor times its size (the border keeps its
// designed pixels); hidden objects are left out.
MarkedPicture SurfaceMarks(const KeptPicture& picture, const layout::Control& control,
                           double factor);

// The handout at a factor: the heading where the window shows Label1, and each shown surface
// where the window shows it, in the part of the window that holds Label1 and both surfaces.
MarkedPicture HandoutMarks(const std::string& heading, const KeptPicture& picture2,
                           const KeptPicture& picture3, double factor);

// Paints the marks with their top left at origin, on white.
void PaintMarks(HDC dc, const MarkedPicture& picture, POINT origin, FontCache& fonts);

// The picture as a 32-bit top-down bitmap (for the clipboard and PNG); its bits in bits.
HBITMAP PictureBitmap(const MarkedPicture& picture, void** bits, FontCache& fonts);

// A picture taken out of the window, which can be marked at any factor: a surface or the
// handout.
struct TakenPicture {
  std::string name;      // the document's title, and the file name offered
  SIZE designed{};       // its size at factor 1, in pixels
  bool handout = false;  // printed on a landscape A4 page, no larger than designed
  std::function<MarkedPicture(double factor)> marks;
};

// Each empty when done, else the Japanese message saying why not: a .png (drawn at twice its
// size, through WIC) or an .svg, by the file name's ending; a print on a printer's device
// context, fitted to its page.
std::string SavePicture(const std::filesystem::path& path, const TakenPicture& picture);
std::string PrintPicture(HDC printer, const TakenPicture& picture);

}  // namespace hakohige
