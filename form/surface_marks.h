#pragma once

// What a surface shows as marks on whole pixels: its kept picture turned once, at a factor of
// its designed size, into filled rectangles (its border, its background, every line and box)
// and texts with their size and place. Every face paints this one list on its screen, its
// pictures, its files and its printer pages, so that a line, a box and a border cover the same
// pixels in every face and every output; which pixels they cover is decided here alone.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "form/figure.h"
#include "form/kept_picture.h"
#include "form/layout.h"
#include "form/window_fit.h"

namespace hakohige {

struct Mark {
  enum class Kind { Fill, Text };
  Kind kind = Kind::Fill;
  // Fill: the pixels it covers. Text: the top left of its line box in left and top, where the
  // face's font puts the top of its ascent.
  PixelRect box;
  layout::Rgb colour;
  int fontPixels = 0;  // Text: the em, in the layout's face
  std::string text;    // Text: one line, in UTF-8
  PixelRect clip;      // Text: the area it is cut to (a surface's inner area); empty: none
  // Text: its width in pixels at its size, as the face that fitted it measures it, so that
  // another face (an SVG opened elsewhere) can hold it to the room it was fitted to.
  double width = 0;
};

struct MarkedPicture {
  int width = 0;  // in pixels, on white
  int height = 0;
  std::vector<Mark> marks;  // from bottom to top
};

// The sunken frame's four greys, those of the designed platform's three-dimensional edge:
// shadow and dark shadow on the outer and inner line above and left, highlight and light on
// the outer and inner line below and right.
inline constexpr std::array<layout::Rgb, 4> kSunkenShades = {
    layout::Rgb{160, 160, 160}, layout::Rgb{105, 105, 105}, layout::Rgb{255, 255, 255},
    layout::Rgb{227, 227, 227}};

// Where a face places a surface: its size in the face's window (the page puts its edges on
// whole device pixels of the window); none: the designed rectangle at the factor, each edge
// rounded.
struct MarkPlacement {
  std::optional<PixelRect> outer;
  // Whether each text carries its measured width (Mark::width), which only an SVG holds it to:
  // a screen, painted again at every change, measures nothing it does not paint.
  bool textWidths = true;
};

// A surface as designed, border and all, at factor times its designed size: its objects, its
// texts and its border's lines at the factor (each line of a frame as wide as a pen of one
// pixel, so that a picture made at twice the size or at a printer's resolution keeps its
// frame), hidden objects left out, nothing past its inner area.
//   A line covers the pixels from its lower end to its higher end, the higher end left out (a
//   line of no length covers one pixel), its pen's width centred on it (the extra pixel of an
//   even pen above or left). A box covers its width and height, filled with the surface's
//   background, its outline of its pen's width inside it.
MarkedPicture SurfaceMarks(const KeptPicture& picture, const layout::Control& control,
                           double factor, const MarkPlacement& placement = {});

// The handout at a factor: the heading centred where the window shows Label1 (measured by the
// face's font), and each shown surface where the window shows it, in the part of the window
// that holds Label1 and both surfaces (layout::HandoutArea). A heading too wide for Label1,
// or one with a line break, is fitted (form/fitted_text.h) to the handout's whole width and
// the height down to the table, each line centred on the handout.
MarkedPicture HandoutMarks(std::string_view heading, const KeptPicture& table,
                           const KeptPicture& plot, double factor, const TextMeasure& measure);

// A figure at factor times its designed size, by the rule of the surfaces' lines and boxes;
// a dot covers the pixels whose middles lie within its circle at the factor, centred on the
// middle of a line at its x and y (its diameter a pixel more where it and the line's pen differ
// in parity), a ring those of them outside a circle one pixel (at the factor) smaller, a
// dotted line every other two pixels of its line. Texts carry their measured widths where
// textWidths asks for them.
MarkedPicture FigureMarks(const Figure& figure, double factor, bool textWidths = true);

// The marks as an SVG document of their pixels: every fill a rectangle, every text a text in
// the face's families (a list, as CSS writes it), standing on its baseline (baseline: from the
// top of a text's line box to its baseline at a pixel size, as the face's font puts it) and
// held to the width it was fitted to, so that it keeps to its room in whichever face draws it.
// A face's list for an SVG's font-family, as CSS writes it: the face the marks were measured
// in, then the designed face and those that stand in for it (layout::kFallbackFaces), each
// once.
std::string FaceList(std::string_view measuredIn);

std::string SvgOfMarks(const MarkedPicture& picture, std::string_view title,
                       std::string_view fontFamily,
                       const std::function<double(int fontPixels)>& baseline);

}  // namespace hakohige
