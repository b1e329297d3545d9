/*
 * Turns kept pictures and designed controls into flat lists of marks, filled boxes and texts in
 * pixels, and sends those lists to a GDI device context, a PNG, an SVG or a printer. The marks are
 * built at the factor their target asks for, so a picture is laid out afresh at each size and not
 * stretched as a bitmap. List order is paint order, with later marks covering earlier ones.
 * Screen, bitmap and printer output share one painter, while SVG writes the same marks as
 * elements. Fonts come from caches that own the handles, so a cache must outlive the drawing done
 * with it.
 */
#include "windows/gdi_picture.h"

#include <wincodec.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string_view>
#include <variant>

#include "form/output_messages.h"
#include "form/units.h"
#include "form/window_fit.h"
#include "windows/win32_text.h"

namespace hakohige {

namespace {

// Texts, lines, box outlines and the flat border all use this ink; the pictures keep no colours of
// their own here.
constexpr layout::Rgb kInk{0, 0, 0};
constexpr layout::Rgb kPaper{255, 255, 255};
// The sunken frame's greys, those of Windows' own three-dimensional edge: shadow and dark
// shadow above and left, highlight and light below and right.
constexpr layout::Rgb kShadow{160, 160, 160};
constexpr layout::Rgb kDarkShadow{105, 105, 105};
constexpr layout::Rgb kHighlight{255, 255, 255};
constexpr layout::Rgb kLight{227, 227, 227};

COLORREF Ref(const layout::Rgb& rgb) { return RGB(rgb.red, rgb.green, rgb.blue); }

// Boxes are half open, as FillRect takes them: right and bottom are the first pixels not covered.
// Empty or inverted boxes are dropped, so callers may clamp edges without checking the outcome.
void Fill(std::vector<Mark>& marks, int left, int top, int right, int bottom,
          const layout::Rgb& colour) {
  if (right <= left || bottom <= top) return;
  marks.push_back({Mark::Kind::Fill, RECT{left, top, right, bottom}, colour, 0, {}});
}

// Rounds to a whole pixel at the designed size before scaling. Two positions that share a pixel in
// the design therefore share one at every factor too.
int Scaled(float twips, double factor) {
  return ScaledCoordinate(TwipsToWholePixels(twips), factor);
}

// The inner area's marks with its top left at (left, top).
void InnerMarks(std::vector<Mark>& marks, const KeptPicture& picture, double factor, int left,
                int top) {
  // A text mark holds only its top left corner; the right and bottom of its box stay 0 and are not
  // used when it is drawn.
  for (const KeptPicture::Text& text : picture.texts()) {
    marks.push_back(
        {Mark::Kind::Text, RECT{left + Scaled(text.x, factor), top + Scaled(text.y, factor), 0, 0},
         kInk, static_cast<int>(std::lround(PointsToPixels(text.points) * factor)), text.text});
  }
  // Objects above all text. Every line of the layout is upright or level: a strip of its pen's
  // width, centred on it.
  for (const KeptPicture::Object& object : picture.objects()) {
    if (!object.visible) continue;
    const int pen = ScaledPixels(object.penWidth, factor);
    if (const auto* line = std::get_if<LineEnds>(&object.geometry)) {
      const int x1 = left + Scaled(line->x1, factor), y1 = top + Scaled(line->y1, factor);
      const int x2 = left + Scaled(line->x2, factor), y2 = top + Scaled(line->y2, factor);
      // With a pen of 3 at y 50 the strip runs from 49 to 52, rows 49 to 51; with a pen of 2 it
      // covers rows 49 and 50. The 1 added to the larger end keeps the line's last pixel, since
      // the box leaves out its right and bottom edge.
      if (x1 == x2) {
        Fill(marks, x1 - pen / 2, std::min(y1, y2), x1 - pen / 2 + pen, std::max(y1, y2) + 1, kInk);
      } else {
        Fill(marks, std::min(x1, x2), y1 - pen / 2, std::max(x1, x2) + 1, y1 - pen / 2 + pen, kInk);
      }
    } else {
      // Opaque, its outline inside it: a box w pixels wide covers w pixels.
      const PixelBox box = BoxPixels(std::get<RectangleBox>(object.geometry));
      // Each edge is scaled from its own position and not from a scaled width, so boxes that touch
      // in the design still touch after scaling. The far edges are held at least one pixel on,
      // which keeps a tiny box visible at small factors.
      const int l = left + ScaledCoordinate(box.left, factor);
      const int t = top + ScaledCoordinate(box.top, factor);
      const int r = std::max(left + ScaledCoordinate(box.left + box.width, factor), l + 1);
      const int b = std::max(top + ScaledCoordinate(box.top + box.height, factor), t + 1);
      // The paper goes down first to hide what lies beneath, then four strips of ink form the
      // outline. Each strip is clamped to the box: with l 10, r 20 and a pen of 2 the sides are 10
      // to 12 and 18 to 20, but with r 11 both shrink to 10 to 11.
      Fill(marks, l, t, r, b, kPaper);
      Fill(marks, l, t, r, std::min(t + pen, b), kInk);
      Fill(marks, l, std::max(b - pen, t), r, b, kInk);
      Fill(marks, l, t, std::min(l + pen, r), b, kInk);
      Fill(marks, std::max(r - pen, l), t, r, b, kInk);
    }
  }
}

// Draws inside the outer rectangle, one pixel deep for Flat and two for Sunken. Another border
// value adds no marks.
void BorderMarks(std::vector<Mark>& marks, layout::Border border, const RECT& outer) {
  const int x = outer.left, y = outer.top, r = outer.right, b = outer.bottom;
  if (border == layout::Border::Flat) {
    Fill(marks, x, y, r, y + 1, kInk);
    Fill(marks, x, b - 1, r, b, kInk);
    Fill(marks, x, y, x + 1, b, kInk);
    Fill(marks, r - 1, y, r, b, kInk);
  } else if (border == layout::Border::Sunken) {
    // The shadow strips stop one pixel short so that the highlight owns the lower left, lower
    // right and upper right corners. In a frame from 0 to 10 the top shadow covers x 0 to 8 and
    // the right highlight column 9 over its full height. The second ring repeats this one pixel
    // further in.
    Fill(marks, x, y, r - 1, y + 1, kShadow);
    Fill(marks, x, y, x + 1, b - 1, kShadow);
    Fill(marks, x, b - 1, r, b, kHighlight);
    Fill(marks, r - 1, y, r, b, kHighlight);
    Fill(marks, x + 1, y + 1, r - 2, y + 2, kDarkShadow);
    Fill(marks, x + 1, y + 1, x + 2, b - 2, kDarkShadow);
    Fill(marks, x + 1, b - 2, r - 1, b - 1, kLight);
    Fill(marks, r - 2, y + 1, r - 1, b - 1, kLight);
  }
}

// Right and bottom are scaled as positions, not as left plus a scaled width, so controls that
// share an edge in twips share it in pixels as well.
RECT Designed(const layout::TwipRect& rect, double factor) {
  return {ScaledTwips(rect.left, factor), ScaledTwips(rect.top, factor),
          ScaledTwips(rect.left + rect.width, factor), ScaledTwips(rect.top + rect.height, factor)};
}
RECT Designed(const layout::Control& control, double factor) {
  return Designed(control.rect, factor);
}

// A surface's marks with its outer top left at (left, top).
void SurfaceMarksAt(std::vector<Mark>& marks, const KeptPicture& picture,
                    const layout::Control& control, double factor, int left, int top, SIZE* size) {
  // The size the window gives the surface at the factor; the border keeps its pixels.
  const int border = layout::BorderPixels(control.border);
  // Only the width and height of the place are used; the caller decides where the surface lands.
  // Taking them from the placed edges gives the same rounding as in the window.
  const RECT place = Designed(control, factor);
  const RECT outer{left, top, left + place.right - place.left, top + place.bottom - place.top};
  BorderMarks(marks, control.border, outer);
  Fill(marks, left + border, top + border, outer.right - border, outer.bottom - border, kPaper);
  // Remembers where this surface's contents begin, because the list may already hold a heading,
  // another surface and this border, which must not be cut to this inner area.
  const size_t first = marks.size();
  InnerMarks(marks, picture, factor, left + border, top + border);
  // Nothing reaches past the inner area.
  const RECT inner{left + border, top + border, outer.right - border, outer.bottom - border};
  for (size_t i = first; i < marks.size(); ++i) {
    Mark& mark = marks[i];
    // A text has no extent to cut here, so it carries the inner area as a clip for the painter,
    // while filled boxes are trimmed directly.
    if (mark.kind == Mark::Kind::Text) {
      mark.clip = inner;
      continue;
    }
    mark.box.left = std::max<LONG>(mark.box.left, left + border);
    mark.box.top = std::max<LONG>(mark.box.top, top + border);
    mark.box.right = std::min<LONG>(mark.box.right, outer.right - border);
    mark.box.bottom = std::min<LONG>(mark.box.bottom, outer.bottom - border);
  }
  if (size) *size = {outer.right - outer.left, outer.bottom - outer.top};
}

// What a font's line box puts above its baseline, for SVG's texts, which stand on it.
int Ascent(HFONT font) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  DeleteDC(dc);
  return metrics.tmAscent;
}

// Serves both element text and attribute values, which are written in double quotes here, so the
// apostrophe needs no escape. Working byte by byte is sound for UTF-8, since bytes of a multibyte
// character never equal these ASCII signs.
std::string XmlText(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string Hex(const layout::Rgb& rgb) {
  // Exactly room for the sign, six digits and the terminator: the shadow grey 160, 160, 160
  // becomes #a0a0a0.
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb.red, rgb.green, rgb.blue);
  return text;
}

// Writes the marks at factor 1 in their list order, which SVG also paints from first to last. The
// whole text is built in memory before the file is opened.
bool WriteSvg(const std::filesystem::path& path, const TakenPicture& taken) {
  const MarkedPicture picture = taken.marks(1);
  FontCache fonts;
  const std::string face = Utf8(JapaneseFace());
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(picture.size.cx) +
         "\" height=\"" + std::to_string(picture.size.cy) + "\" viewBox=\"0 0 " +
         std::to_string(picture.size.cx) + " " + std::to_string(picture.size.cy) + "\">\n";
  svg += "<title>" + XmlText(taken.name) + "</title>\n";
  svg += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
  for (const Mark& mark : picture.marks) {
    if (mark.kind == Mark::Kind::Fill) {
      svg += "<rect x=\"" + std::to_string(mark.box.left) + "\" y=\"" +
             std::to_string(mark.box.top) + "\" width=\"" +
             std::to_string(mark.box.right - mark.box.left) + "\" height=\"" +
             std::to_string(mark.box.bottom - mark.box.top) + "\" fill=\"" + Hex(mark.colour) +
             "\"/>\n";
    } else {
      // Marks place a text by the top of its line box, SVG by its baseline, so the ascent is
      // added: a top of 10 and an ascent of 12 give y 22. Without xml:space, runs of spaces would
      // collapse and shift the text.
      svg += "<text x=\"" + std::to_string(mark.box.left) + "\" y=\"" +
             std::to_string(mark.box.top + Ascent(fonts.Font(mark.fontPixels))) +
             "\" font-family=\"" + XmlText(face) + ", sans-serif\" font-size=\"" +
             std::to_string(mark.fontPixels) + "\" fill=\"" + Hex(mark.colour) +
             "\" xml:space=\"preserve\">" + XmlText(mark.text) + "</text>\n";
    }
  }
  svg += "</svg>\n";
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << svg;
  // A stream that failed to open or write stays failed, so this one test after the flush covers
  // the earlier steps too.
  return static_cast<bool>(out.flush());
}

// A COM pointer released when it goes.
template <typename T>
struct Com {
  T* p = nullptr;
  ~Com() {
    if (p) p->Release();
  }
  T* operator->() const { return p; }
  // Hands out the bare slot without releasing what it holds, so a pointer may be filled only once.
  T** operator&() { return &p; }
};

bool WritePng(const std::filesystem::path& path, const MarkedPicture& picture) {
  FontCache fonts;
  void* bits = nullptr;
  HBITMAP bitmap = PictureBitmap(picture, &bits, fonts);
  if (!bitmap) return false;
  // A repeated initialisation on this thread also counts as success and must be balanced, whereas
  // a failed one must not be, hence the flag.
  const bool initialised = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
  bool written = false;
  {
    Com<IWICImagingFactory> factory;
    Com<IWICStream> stream;
    Com<IWICBitmapEncoder> encoder;
    Com<IWICBitmapFrameEncode> frame;
    const UINT width = static_cast<UINT>(picture.size.cx);
    const UINT height = static_cast<UINT>(picture.size.cy);
    WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGR;
    // The chain stops at the first failure, so no later call meets a pointer that was not filled.
    written =
        SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_IWICImagingFactory, reinterpret_cast<void**>(&factory))) &&
        SUCCEEDED(factory->CreateStream(&stream)) &&
        SUCCEEDED(stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE)) &&
        SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder)) &&
        SUCCEEDED(encoder->Initialize(stream.p, WICBitmapEncoderNoCache)) &&
        SUCCEEDED(encoder->CreateNewFrame(&frame, nullptr)) &&
        SUCCEEDED(frame->Initialize(nullptr)) && SUCCEEDED(frame->SetSize(width, height)) &&
        SUCCEEDED(frame->SetPixelFormat(&format)) && format == GUID_WICPixelFormat32bppBGR &&
        SUCCEEDED(
            frame->WritePixels(height, width * 4, width * height * 4, static_cast<BYTE*>(bits))) &&
        SUCCEEDED(frame->Commit()) && SUCCEEDED(encoder->Commit());
  }
  if (initialised) CoUninitialize();
  DeleteObject(bitmap);
  return written;
}

}  // namespace

// Takes the first installed face of the list, in order of preference, and keeps the choice for the
// rest of the run.
const std::wstring& JapaneseFace() {
  static const std::wstring face = [] {
    HDC dc = GetDC(nullptr);
    std::wstring found;
    for (const wchar_t* wanted : {L"ＭＳ Ｐゴシック", L"MS PGothic", L"メイリオ", L"Meiryo",
                                  L"游ゴシック", L"Yu Gothic", L"IPAPGothic", L"IPA Pゴシック"}) {
      LOGFONTW query{};
      query.lfCharSet = DEFAULT_CHARSET;
      // The structure is zeroed and one character is held back, so the name stays terminated even
      // when cut.
      wcsncpy(query.lfFaceName, wanted, LF_FACESIZE - 1);
      bool exists = false;
      // The callback runs only if the face exists; it notes that through the pointer passed along
      // and returns 0 to stop after the first match.
      EnumFontFamiliesExW(
          dc, &query,
          [](const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM seen) -> int {
            *reinterpret_cast<bool*>(seen) = true;
            return 0;
          },
          reinterpret_cast<LPARAM>(&exists), 0);
      if (exists) {
        found = wanted;
        break;
      }
    }
    ReleaseDC(nullptr, dc);
    return found.empty() ? std::wstring(L"MS UI Gothic") : found;
  }();
  return face;
}

FontCache::~FontCache() {
  for (const auto& [pixels, font] : fonts_) DeleteObject(font);
}

// Creates a font on first request for a pixel size and returns the same handle afterwards. The
// cache owns it, so callers must not delete it.
HFONT FontCache::Font(int pixels) {
  auto found = fonts_.find(pixels);
  if (found != fonts_.end()) return found->second;
  LOGFONTW font{};
  // A negative height asks for the em size rather than the line height, and the minimum of 1
  // avoids 0, which would make Windows pick a default height.
  font.lfHeight = -std::max(pixels, 1);  // the em, as the layout's point sizes give it
  font.lfWeight = FW_NORMAL;
  font.lfCharSet = SHIFTJIS_CHARSET;
  font.lfQuality = CLEARTYPE_QUALITY;
  wcsncpy(font.lfFaceName, JapaneseFace().c_str(), LF_FACESIZE - 1);
  return fonts_.emplace(pixels, CreateFontIndirectW(&font)).first->second;
}

// Measures at the designed pixel size and returns twips, so the result does not depend on the
// window's factor. The static cache spares creating a font for each call.
float MeasuredTextWidth(const std::string& text, float points) {
  static FontCache fonts;
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, fonts.Font(PointsToPixels(points)));
  const std::wstring wide = Wide(text);
  SIZE size{};
  GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
  SelectObject(dc, old);
  DeleteDC(dc);
  return static_cast<float>(PixelsToTwips(size.cx));
}

MarkedPicture SurfaceMarks(const KeptPicture& picture, const layout::Control& control,
                           double factor) {
  MarkedPicture marked;
  SurfaceMarksAt(marked.marks, picture, control, factor, 0, 0, &marked.size);
  return marked;
}

MarkedPicture HandoutMarks(const std::string& heading, const KeptPicture& picture2,
                           const KeptPicture& picture3, double factor) {
  const layout::Control& label1 = layout::ControlNamed("Label1");
  const layout::Control& table = layout::ControlOf(layout::kTableSurface);
  const layout::Control& plot = layout::ControlOf(layout::kPlotSurface);
  // The area gives the handout its size and its origin: window positions are moved by its top left
  // corner.
  const RECT area = Designed(layout::HandoutArea(), factor);
  MarkedPicture marked;
  marked.size = {area.right - area.left, area.bottom - area.top};
  // The heading centred where the window shows Label1, black.
  const RECT title = Designed(label1, factor);
  const int fontPixels = ScaledFontPixels(PointsToPixels(label1.fontPoints), factor);
  const float width = MeasuredTextWidth(heading, static_cast<float>(label1.fontPoints));
  // The width is measured unscaled and then scaled, so the heading keeps its proportions. In a
  // label 200 wide a text of 150 starts 25 in, and one of 260 starts at the left edge instead of
  // before it.
  const int textWidth = ScaledCoordinate(TwipsToWholePixels(width), factor);
  marked.marks.push_back(
      {Mark::Kind::Text,
       RECT{title.left - area.left + std::max<LONG>(0, (title.right - title.left - textWidth) / 2),
            title.top - area.top, 0, 0},
       kInk, fontPixels, heading});
  for (const auto& [control, picture] :
       {std::pair{&table, &picture2}, std::pair{&plot, &picture3}}) {
    // A surface not shown leaves its place white; the handout keeps its size.
    if (!picture->shown()) continue;
    const RECT place = Designed(*control, factor);
    SurfaceMarksAt(marked.marks, *picture, *control, factor, place.left - area.left,
                   place.top - area.top, nullptr);
  }
  return marked;
}

// Paints the white ground and then the marks in order, moved by origin. The background mode and
// text alignment stay changed in the caller's context.
void PaintMarks(HDC dc, const MarkedPicture& picture, POINT origin, FontCache& fonts) {
  const RECT whole{origin.x, origin.y, origin.x + picture.size.cx, origin.y + picture.size.cy};
  HBRUSH white = CreateSolidBrush(Ref(kPaper));
  FillRect(dc, &whole, white);
  DeleteObject(white);
  SetBkMode(dc, TRANSPARENT);
  SetTextAlign(dc, TA_TOP | TA_LEFT | TA_NOUPDATECP);
  for (const Mark& mark : picture.marks) {
    if (mark.kind == Mark::Kind::Fill) {
      RECT box = mark.box;
      OffsetRect(&box, origin.x, origin.y);
      HBRUSH brush = CreateSolidBrush(Ref(mark.colour));
      FillRect(dc, &box, brush);
      DeleteObject(brush);
    } else {
      // Saving and restoring around each text undoes its clip, which would otherwise keep
      // narrowing for the next one, and deselects the cached font. An empty clip means the text is
      // not clipped.
      const int saved = SaveDC(dc);
      if (!IsRectEmpty(&mark.clip)) {
        IntersectClipRect(dc, origin.x + mark.clip.left, origin.y + mark.clip.top,
                          origin.x + mark.clip.right, origin.y + mark.clip.bottom);
      }
      SelectObject(dc, fonts.Font(mark.fontPixels));
      SetTextColor(dc, Ref(mark.colour));
      const std::wstring wide = Wide(mark.text);
      TextOutW(dc, origin.x + mark.box.left, origin.y + mark.box.top, wide.c_str(),
               static_cast<int>(wide.size()));
      RestoreDC(dc, saved);
    }
  }
}

// Returns a bitmap the caller must delete, or null on failure. The bits belong to the bitmap and
// are valid only until then.
HBITMAP PictureBitmap(const MarkedPicture& picture, void** bits, FontCache& fonts) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = picture.size.cx;
  // The negative height puts the top row first in memory, the order in which the PNG encoder reads
  // the rows.
  info.bmiHeader.biHeight = -picture.size.cy;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  HDC dc = CreateCompatibleDC(nullptr);
  HBITMAP bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, bits, nullptr, 0);
  if (bitmap) {
    HGDIOBJ old = SelectObject(dc, bitmap);
    PaintMarks(dc, picture, POINT{0, 0}, fonts);
    // GDI may batch its drawing, so it is flushed before the caller reads the bits directly.
    GdiFlush();
    SelectObject(dc, old);
  }
  DeleteDC(dc);
  return bitmap;
}

// The ending alone chooses the format, in either case of letters; a path without one gets the
// message for unknown endings. An empty string means success.
std::string SavePicture(const std::filesystem::path& path, const TakenPicture& picture) {
  std::wstring ending = path.extension().wstring();
  CharLowerBuffW(ending.data(), static_cast<DWORD>(ending.size()));
  const std::string name = FileNameText(path);
  if (ending == L".png") {
    // Drawn at twice the screen's size, so that it stays sharp in a printed document.
    return WritePng(path, picture.marks(2)) ? std::string() : SaveFailedMessage(name);
  }
  if (ending == L".svg") return WriteSvg(path, picture) ? std::string() : SaveFailedMessage(name);
  return UnknownEndingMessage(name, ".png、.svg");
}

std::string PrintPicture(HDC printer, const TakenPicture& picture) {
  // The document structure only points at this text, so it has to live until StartDocW has been
  // called.
  const std::wstring name = Wide(picture.name);
  DOCINFOW document{};
  document.cbSize = sizeof document;
  document.lpszDocName = name.c_str();
  if (StartDocW(printer, &document) <= 0) return PrintFailedMessage();
  // The job is already open at this point, so it is aborted rather than left behind.
  if (StartPage(printer) <= 0) {
    AbortDoc(printer);
    return PrintFailedMessage();
  }
  // Fitted to the printable area, keeping its proportions; the handout no larger than it is
  // designed at the printer's resolution (a logical pixel is 1/96 inch).
  const double pageWidth = GetDeviceCaps(printer, HORZRES);
  const double pageHeight = GetDeviceCaps(printer, VERTRES);
  // On a page of 4960 by 7016 dots a picture of 400 by 500 gets the smaller ratio, 12.4. As a
  // handout at 600 dots per inch it is held to 600 / 96 = 6.25, about 2500 dots wide, and starts
  // 1230 dots in.
  double factor = std::min(pageWidth / picture.designed.cx, pageHeight / picture.designed.cy);
  if (picture.handout) factor = std::min(factor, GetDeviceCaps(printer, LOGPIXELSX) / 96.0);
  const MarkedPicture marked = picture.marks(factor);
  FontCache fonts;
  PaintMarks(printer, marked,
             POINT{static_cast<LONG>((pageWidth - marked.size.cx) / 2),
                   static_cast<LONG>((pageHeight - marked.size.cy) / 2)},
             fonts);
  const bool done = EndPage(printer) > 0 && EndDoc(printer) > 0;
  return done ? std::string() : PrintFailedMessage();
}

}  // namespace hakohige
