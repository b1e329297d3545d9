#pragma once

// How a text too wide for its room is made to fit, the same in every face (each measures with
// its own font): first broken into lines at its own size, as many as the room's height holds;
// then drawn smaller, never below a size that can still be read; only past that ended with
// 「…」. A line break in the text (Excel keeps Alt+Enter as "\n") is a line break where the
// room holds it, else a blank.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace hakohige {

// The smallest size a fitted text is drawn at: 8 points at the designed 96 pixels to the inch,
// on whole pixels.
inline constexpr int kReadablePixels = 11;

// The distance from one line's top to the next one's, in pixels: 1.4 em, as Japanese is
// set, so that a Latin descender of one line (0.29 em below the baseline in the tallest
// faces) stays clear of the next line's brackets and ideographs in every face.
double LineAdvancePixels(int pixels);

// The width of a line of text at a whole pixel size, in the unit of the room it must fit.
using WidthAtPixels = std::function<double(const std::string& line, int pixels)>;

struct FittedText {
  int pixels = 0;
  std::vector<std::string> lines;  // at least one
  bool ended = false;              // the last line ends in 「…」 in place of what did not fit

  friend bool operator==(const FittedText&, const FittedText&) = default;
};

// The text at pixels, or fitted into a room of that width and height (in the measure's unit;
// unitsPerPixel converts a line's advance to it) by the rule above.
FittedText FitText(const std::string& text, int pixels, double roomWidth, double roomHeight,
                   double unitsPerPixel, const WidthAtPixels& widthAt);

// Label1's caption, a workbook's title of any length, fitted into the label by the rule above
// at the designed scale, a pixel clear of each side; widthAt measures in pixels there. A face
// draws the lines at its scale, centred in the label, and keeps the whole caption for what a
// screen reader hears and a tooltip.
FittedText FittedTitle(const std::string& caption, const WidthAtPixels& widthAt);

// The top of a fitted text's first line, for a text designed with the top of its one line at
// y at designedPixels: the lines' middle where that line's middle would be, moved as little
// as keeps them between the room's top and bottom (in the measure's unit).
double FittedTop(const FittedText& fitted, int designedPixels, double y, double roomTop,
                 double roomBottom, double unitsPerPixel);

// Where a line may break in text (UTF-8): between any two ideographs or kana, never before a
// closing bracket, 、。 or a small kana nor after an opening bracket, as Japanese is set; after
// a run of blanks in other scripts. The byte offsets of the breaks, none at either end.
std::vector<size_t> LineBreaks(std::string_view text);

}  // namespace hakohige
