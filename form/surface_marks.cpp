#include "form/surface_marks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <variant>

#include "form/fitted_text.h"
#include "form/units.h"
#include "form/window_fit.h"
#include "workbook/xml_escape.h"

namespace hakohige {

namespace {

void Fill(std::vector<Mark>& marks, const PixelRect& box, const layout::Rgb& colour) {
  if (box.empty()) return;
  marks.push_back({Mark::Kind::Fill, box, colour, 0, {}, {}, 0});
}

int Scaled(float twips, double factor) {
  return ScaledCoordinate(TwipsToWholePixels(twips), factor);
}

// A text's width at a whole-pixel size, in pixels, by a face's measure.
double MeasuredPixels(const std::string& text, int pixels, const TextMeasure& measure) {
  return measure(text, PixelsToPoints(pixels)) / kTwipsPerPixel;
}

// The pixels along a line from one designed pixel to another at the factor: from the lower
// end, the higher left out, never none.
std::pair<int, int> Extent(int from, int to, double factor) {
  const int low = ScaledCoordinate(std::min(from, to), factor);
  const int high = ScaledCoordinate(std::min(from, to) + std::max(std::abs(to - from), 1), factor);
  return {low, std::max(high, low + 1)};
}

// A line between designed pixels, its pen at the factor centred on it, offset by (left, top).
void LineMarks(std::vector<Mark>& marks, int x1, int y1, int x2, int y2, int pen, double factor,
               int left, int top, const layout::Rgb& ink) {
  const auto across = [&](int at) { return ScaledCoordinate(at, factor) - pen / 2; };
  if (y1 == y2) {
    const auto [from, to] = Extent(x1, x2, factor);
    Fill(marks, {left + from, top + across(y1), left + to, top + across(y1) + pen}, ink);
  } else if (x1 == x2) {
    const auto [from, to] = Extent(y1, y2, factor);
    Fill(marks, {left + across(x1), top + from, left + across(x1) + pen, top + to}, ink);
  } else {
    // The layout and the drawings make no slanted line; should one come, it is a staircase of
    // its pen along its longer direction, on whole pixels like every other mark.
    const int steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
    for (int i = 0; i < steps; ++i) {
      const int x = x1 + static_cast<int>(std::lround(double(x2 - x1) * i / steps));
      const int y = y1 + static_cast<int>(std::lround(double(y2 - y1) * i / steps));
      const int px = left + across(x), py = top + across(y);
      Fill(marks,
           {px, py, px + std::max(pen, ScaledPixels(1, factor)),
            py + std::max(pen, ScaledPixels(1, factor))},
           ink);
    }
  }
}

// A box of designed pixels at the factor, offset by (left, top): filled, its outline of pen
// pixels inside it (none for a pen of 0).
void BoxMarks(std::vector<Mark>& marks, const PixelBox& box, int pen, double factor, int left,
              int top, const layout::Rgb& paper, const layout::Rgb& ink) {
  const auto [l, r] = Extent(box.left, box.left + box.width, factor);
  const auto [t, b] = Extent(box.top, box.top + box.height, factor);
  const PixelRect whole{left + l, top + t, left + r, top + b};
  Fill(marks, whole, paper);
  if (pen <= 0) return;
  Fill(marks, {whole.left, whole.top, whole.right, std::min(whole.top + pen, whole.bottom)}, ink);
  Fill(marks, {whole.left, std::max(whole.bottom - pen, whole.top), whole.right, whole.bottom},
       ink);
  Fill(marks, {whole.left, whole.top, std::min(whole.left + pen, whole.right), whole.bottom}, ink);
  Fill(marks, {std::max(whole.right - pen, whole.left), whole.top, whole.right, whole.bottom}, ink);
}

// The inner area's marks with its top left at (left, top): the texts, then the objects above
// them in their stacking order.
void InnerMarks(std::vector<Mark>& marks, const KeptPicture& picture, double factor, int left,
                int top, const layout::Rgb& paper, const layout::Rgb& ink, bool textWidths) {
  for (const KeptPicture::Text& text : picture.texts()) {
    const int pixels = ScaledFontPixels(PointsToPixels(text.points), factor);
    marks.push_back({Mark::Kind::Text,
                     {left + Scaled(text.x, factor), top + Scaled(text.y, factor), 0, 0},
                     ink,
                     pixels,
                     text.text,
                     {},
                     textWidths ? MeasuredPixels(text.text, pixels,
                                                 [&](const std::string& t, float points) {
                                                   return picture.TextWidth(t, points);
                                                 })
                                : 0});
  }
  for (const KeptPicture::Object& object : picture.objects()) {
    if (!object.visible) continue;
    const int pen = ScaledPixels(object.penWidth, factor);
    if (const auto* line = std::get_if<LineEnds>(&object.geometry)) {
      LineMarks(marks, TwipsToWholePixels(line->x1), TwipsToWholePixels(line->y1),
                TwipsToWholePixels(line->x2), TwipsToWholePixels(line->y2), pen, factor, left, top,
                ink);
      continue;
    }
    BoxMarks(marks, BoxPixels(std::get<RectangleBox>(object.geometry)), pen, factor, left, top,
             paper, ink);
  }
}

// The border inside outer, each of its lines line pixels wide; gives its width.
int BorderMarks(std::vector<Mark>& marks, layout::Border border, const PixelRect& outer, int line,
                const layout::Rgb& ink) {
  const auto frame = [&](int at, const layout::Rgb& aboveLeft, const layout::Rgb& belowRight) {
    const int x = outer.left + at, y = outer.top + at;
    const int r = outer.right - at, b = outer.bottom - at;
    Fill(marks, {x, y, r, y + line}, aboveLeft);
    Fill(marks, {x, y, x + line, b}, aboveLeft);
    Fill(marks, {x, b - line, r, b}, belowRight);
    Fill(marks, {r - line, y, r, b}, belowRight);
  };
  switch (border) {
    case layout::Border::None:
      return 0;
    case layout::Border::Flat:
      frame(0, ink, ink);
      return line;
    case layout::Border::Sunken:
      frame(0, kSunkenShades[0], kSunkenShades[2]);
      frame(line, kSunkenShades[1], kSunkenShades[3]);
      return 2 * line;
  }
  return 0;
}

// A surface's marks in outer.
void SurfaceMarksIn(std::vector<Mark>& marks, const KeptPicture& picture,
                    const layout::Control& control, double factor, const PixelRect& outer,
                    bool textWidths) {
  const layout::Rgb paper = layout::DesignedRgb(control.background);
  const layout::Rgb ink = layout::DesignedRgb(control.foreground);
  const int border = BorderMarks(marks, control.border, outer, ScaledPixels(1, factor), ink);
  const PixelRect inner{outer.left + border, outer.top + border, outer.right - border,
                        outer.bottom - border};
  Fill(marks, inner, paper);
  const size_t first = marks.size();
  InnerMarks(marks, picture, factor, inner.left, inner.top, paper, ink, textWidths);
  // Nothing reaches past the inner area.
  for (size_t i = first; i < marks.size(); ++i) {
    Mark& mark = marks[i];
    if (mark.kind == Mark::Kind::Text) {
      mark.clip = inner;
      continue;
    }
    mark.box = {std::max(mark.box.left, inner.left), std::max(mark.box.top, inner.top),
                std::min(mark.box.right, inner.right), std::min(mark.box.bottom, inner.bottom)};
  }
  std::erase_if(marks,
                [](const Mark& mark) { return mark.kind == Mark::Kind::Fill && mark.box.empty(); });
}

// A dotted level or upright line between designed pixels: dashes of two pixels, two apart, each
// covering its pixels at the factor as a line does; a slanted one is drawn whole.
void DottedLineMarks(std::vector<Mark>& marks, int x1, int y1, int x2, int y2, int pen,
                     double factor, const layout::Rgb& ink) {
  constexpr int kDash = 2;
  if (x1 != x2 && y1 != y2) return LineMarks(marks, x1, y1, x2, y2, pen, factor, 0, 0, ink);
  const bool level = y1 == y2;
  const int from = level ? std::min(x1, x2) : std::min(y1, y2);
  const int to = from + std::max(level ? std::abs(x2 - x1) : std::abs(y2 - y1), 1);
  const int across = ScaledCoordinate(level ? y1 : x1, factor) - pen / 2;
  for (int at = from; at < to; at += 2 * kDash) {
    const auto [low, high] = Extent(at, std::min(at + kDash, to), factor);
    Fill(marks,
         level ? PixelRect{low, across, high, across + pen}
               : PixelRect{across, low, across + pen, high},
         ink);
  }
}

// A dot centred where a line of one pixel at x (or y) is centred: the pixels whose middles lie
// within the circle of its diameter at the factor (one pixel more where that and the line's pen
// differ in parity), one fill a row; a ring keeps those outside the circle a pen of one pixel at
// the factor smaller.
void DotMarks(std::vector<Mark>& marks, int x, int y, int diameter, bool ring, double factor,
              const layout::Rgb& ink) {
  const int pen = ScaledPixels(1, factor);
  // Of the pen's parity, so that the dot is as wide either side of the line's middle.
  const int size = ScaledPixels(diameter, factor);
  const double radius = (size + (size - pen) % 2) / 2.0;
  const double hole = ring ? radius - pen : 0;
  const double centreX = ScaledCoordinate(x, factor) - pen / 2 + pen / 2.0;
  const double centreY = ScaledCoordinate(y, factor) - pen / 2 + pen / 2.0;
  // The pixels of a row whose middles lie within r of the centre, the right one left out.
  const auto run = [&](double dy, double r) -> std::pair<int, int> {
    if (r <= 0 || std::abs(dy) > r) return {0, 0};
    const double half = std::sqrt(r * r - dy * dy);
    return {static_cast<int>(std::ceil(centreX - half - 0.5)),
            static_cast<int>(std::floor(centreX + half - 0.5)) + 1};
  };
  const int bottom = static_cast<int>(std::ceil(centreY + radius));
  for (int row = static_cast<int>(std::floor(centreY - radius)); row < bottom; ++row) {
    const double dy = row + 0.5 - centreY;
    const auto [left, right] = run(dy, radius);
    if (right <= left) continue;
    const auto [holeLeft, holeRight] = run(dy, hole);
    if (holeRight <= holeLeft) {
      Fill(marks, {left, row, right, row + 1}, ink);
      continue;
    }
    Fill(marks, {left, row, holeLeft, row + 1}, ink);
    Fill(marks, {holeRight, row, right, row + 1}, ink);
  }
}

// A length for SVG: whole where it is, else to a hundredth.
std::string SvgNumber(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  std::string written = text;
  while (written.back() == '0') written.pop_back();
  if (written.back() == '.') written.pop_back();
  return written == "-0" ? "0" : written;
}

// A text held to the width it was fitted to, its glyphs and their spacing stretched or
// squeezed to it, whatever face the SVG is opened with.
std::string FittedLength(const Mark& mark) {
  if (mark.width <= 0) return "";
  return " textLength=\"" + SvgNumber(mark.width) + "\" lengthAdjust=\"spacingAndGlyphs\"";
}

}  // namespace

MarkedPicture SurfaceMarks(const KeptPicture& picture, const layout::Control& control,
                           double factor, const MarkPlacement& placement) {
  const PixelRect place = ScaledRect(control.rect, factor);
  const PixelRect outer = placement.outer.value_or(PixelRect{0, 0, place.width(), place.height()});
  MarkedPicture marked{outer.width(), outer.height(), {}};
  SurfaceMarksIn(marked.marks, picture, control, factor, {0, 0, outer.width(), outer.height()},
                 placement.textWidths);
  return marked;
}

MarkedPicture HandoutMarks(std::string_view heading, const KeptPicture& table,
                           const KeptPicture& plot, double factor, const TextMeasure& measure) {
  const layout::Control& label1 = layout::kTitleLabel;
  const PixelRect area = ScaledRect(layout::HandoutArea(), factor);
  MarkedPicture marked{area.width(), area.height(), {}};
  // The heading centred where the window shows Label1, in Label1's text colour on white.
  const PixelRect title = ScaledRect(label1.rect, factor);
  const layout::Rgb ink = layout::DesignedRgb(label1.foreground);
  const std::string text(heading);
  const auto points = static_cast<float>(label1.fontPoints);
  const float designedWidth = measure(text, points);
  if (text.find_first_of("\r\n") == std::string::npos &&
      designedWidth <= static_cast<float>(label1.rect.width)) {
    const int textWidth = ScaledCoordinate(TwipsToWholePixels(designedWidth), factor);
    const int pixels = ScaledFontPixels(PointsToPixels(label1.fontPoints), factor);
    marked.marks.push_back({Mark::Kind::Text,
                            {title.left - area.left + std::max(0, (title.width() - textWidth) / 2),
                             title.top - area.top, 0, 0},
                            ink,
                            pixels,
                            text,
                            {},
                            MeasuredPixels(text, pixels, measure)});
  } else {
    // The handout's page has room the window's label has not: its whole width, and the height
    // down to the table.
    const layout::TwipRect whole = layout::HandoutArea();
    const double roomHeight =
        layout::ControlOf(layout::kTableSurface).rect.top - label1.rect.top - kTwipsPerPixel * 2;
    const int designed = PointsToPixels(label1.fontPoints);
    const auto pointsOf = [&](int size) { return FittedPoints(size, points); };
    const FittedText fitted =
        FitText(text, designed, whole.width, roomHeight, kTwipsPerPixel,
                [&](const std::string& line, int size) { return measure(line, pointsOf(size)); });
    const int pixels = ScaledFontPixels(fitted.pixels, factor);
    const double top = FittedTop(fitted, designed, label1.rect.top, label1.rect.top,
                                 label1.rect.top + roomHeight, kTwipsPerPixel);
    for (size_t i = 0; i < fitted.lines.size(); ++i) {
      const std::string& line = fitted.lines[i];
      const int lineWidth =
          ScaledCoordinate(TwipsToWholePixels(measure(line, pointsOf(fitted.pixels))), factor);
      const double lineTop =
          top + static_cast<double>(i) * LineAdvancePixels(fitted.pixels) * kTwipsPerPixel;
      marked.marks.push_back({Mark::Kind::Text,
                              {std::max(0, (area.width() - lineWidth) / 2),
                               Scaled(static_cast<float>(lineTop), factor) - area.top, 0, 0},
                              ink,
                              pixels,
                              line,
                              {},
                              MeasuredPixels(line, pixels, measure)});
    }
  }
  for (const auto& [role, picture] :
       {std::pair{&layout::kTableSurface, &table}, std::pair{&layout::kPlotSurface, &plot}}) {
    if (!picture->shown()) continue;
    const layout::Control& control = layout::ControlOf(*role);
    const PixelRect place = ScaledRect(control.rect, factor);
    SurfaceMarksIn(marked.marks, *picture, control, factor,
                   {place.left - area.left, place.top - area.top, place.right - area.left,
                    place.bottom - area.top},
                   true);
  }
  return marked;
}

MarkedPicture FigureMarks(const Figure& figure, double factor, bool textWidths) {
  MarkedPicture marked{Scaled(figure.width, factor), Scaled(figure.height, factor), {}};
  std::vector<Mark>& marks = marked.marks;
  const auto pixel = [](float twips) { return TwipsToWholePixels(twips); };
  for (const Figure::Item& item : figure.items) {
    if (const auto* text = std::get_if<Figure::Text>(&item)) {
      const int pixels = ScaledFontPixels(PointsToPixels(text->points), factor);
      marks.push_back({Mark::Kind::Text,
                       {Scaled(text->x, factor), Scaled(text->y, factor), 0, 0},
                       kFigureInk,
                       pixels,
                       text->text,
                       {},
                       textWidths ? MeasuredPixels(text->text, pixels, figure.measure) : 0});
    } else if (const auto* line = std::get_if<Figure::Line>(&item)) {
      const LineEnds& e = line->ends;
      const int pen = ScaledPixels(line->pen, factor);
      if (line->dotted) {
        DottedLineMarks(marks, pixel(e.x1), pixel(e.y1), pixel(e.x2), pixel(e.y2), pen, factor,
                        kFigureInk);
      } else {
        LineMarks(marks, pixel(e.x1), pixel(e.y1), pixel(e.x2), pixel(e.y2), pen, factor, 0, 0,
                  kFigureInk);
      }
    } else if (const auto* box = std::get_if<Figure::Box>(&item)) {
      BoxMarks(marks, BoxPixels(box->box), box->pen > 0 ? ScaledPixels(box->pen, factor) : 0,
               factor, 0, 0, box->fill, kFigureInk);
    } else if (const auto* dot = std::get_if<Figure::Dot>(&item)) {
      DotMarks(marks, pixel(dot->x), pixel(dot->y), dot->diameter, dot->ring, factor, kFigureInk);
    }
  }
  return marked;
}

std::string FaceList(std::string_view measuredIn) {
  std::string list;
  std::vector<std::string_view> named;
  const auto name = [&](std::string_view face) {
    if (face.empty() || std::find(named.begin(), named.end(), face) != named.end()) return;
    named.push_back(face);
    if (!list.empty()) list += ", ";
    // A generic family is a keyword; a face's name is quoted, as it may hold blanks.
    list += face == "sans-serif" ? std::string(face) : "\"" + std::string(face) + "\"";
  };
  name(measuredIn);
  name(layout::kFontFace);
  for (const std::string_view face : layout::kFallbackFaces) name(face);
  return list;
}

std::string SvgOfMarks(const MarkedPicture& picture, std::string_view title,
                       std::string_view fontFamily,
                       const std::function<double(int fontPixels)>& baseline) {
  const std::string width = std::to_string(picture.width);
  const std::string height = std::to_string(picture.height);
  std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width + "\" height=\"" + height +
         "\" viewBox=\"0 0 " + width + " " + height +
         "\" shape-rendering=\"crispEdges\" font-family=\"" + XmlEscape(fontFamily) +
         "\" role=\"img\" aria-label=\"" + XmlEscape(title) + "\">\n";
  svg += "<title>" + XmlEscape(title) + "</title>\n";
  svg += "<rect width=\"" + width + "\" height=\"" + height + "\" fill=\"#ffffff\"/>\n";
  int clips = 0;
  for (const Mark& mark : picture.marks) {
    const PixelRect& box = mark.box;
    if (mark.kind == Mark::Kind::Fill) {
      svg += "<rect x=\"" + std::to_string(box.left) + "\" y=\"" + std::to_string(box.top) +
             "\" width=\"" + std::to_string(box.width()) + "\" height=\"" +
             std::to_string(box.height()) + "\" fill=\"" + layout::RgbHex(mark.colour) + "\"/>\n";
      continue;
    }
    std::string clip;
    if (!mark.clip.empty()) {
      const std::string id = "c" + std::to_string(++clips);
      svg += "<clipPath id=\"" + id + "\"><rect x=\"" + std::to_string(mark.clip.left) + "\" y=\"" +
             std::to_string(mark.clip.top) + "\" width=\"" + std::to_string(mark.clip.width()) +
             "\" height=\"" + std::to_string(mark.clip.height()) + "\"/></clipPath>\n";
      clip = " clip-path=\"url(#" + id + ")\"";
    }
    svg += "<text x=\"" + std::to_string(box.left) + "\" y=\"" +
           SvgNumber(box.top + baseline(mark.fontPixels)) + "\" font-size=\"" +
           std::to_string(mark.fontPixels) + "\" fill=\"" + layout::RgbHex(mark.colour) + "\"" +
           clip + FittedLength(mark) + " xml:space=\"preserve\">" + XmlEscape(mark.text) +
           "</text>\n";
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace hakohige
