#pragma once

// A picture beyond the designed window's two surfaces (the lesson's view, its worksheet), as
// drawn: texts, lines, boxes and dots on white, in twips from its top left, from bottom to top.
// Like a kept picture it becomes marks on whole pixels at a factor by the one painting rule
// (FigureMarks, form/surface_marks.h), so that every face paints it alike.

#include <string>
#include <variant>
#include <vector>

#include "form/kept_picture.h"
#include "form/layout.h"
#include "form/surface.h"

namespace hakohige {

inline constexpr layout::Rgb kFigureInk{0, 0, 0};
inline constexpr layout::Rgb kFigurePaper{255, 255, 255};
// What a box is shaded with where it stands out from its neighbours: light enough that the ink
// on it reads, in print too.
inline constexpr layout::Rgb kFigureShade{217, 217, 217};

// Where a text stands against the x it is written at.
enum class Align { Left, Centre, Right };

struct Figure {
  // One line of text: the top left of its line box.
  struct Text {
    float x = 0;
    float y = 0;
    float points = 0;
    std::string text;
  };
  // A level or upright line between its ends, its pen centred on it (a slanted one as a
  // staircase); dotted: two pixels drawn, two left out, along it.
  struct Line {
    LineEnds ends;
    int pen = 1;  // pixels
    bool dotted = false;
  };
  // Filled, with its outline of pen pixels (none for 0) inside it.
  struct Box {
    RectangleBox box;
    int pen = 1;
    layout::Rgb fill = kFigurePaper;
  };
  // A round dot of a diameter in pixels around its centre, filled, or a ring of a pen of one
  // pixel (○).
  struct Dot {
    float x = 0;
    float y = 0;
    int diameter = 0;
    bool ring = false;
  };
  using Item = std::variant<Text, Line, Box, Dot>;

  std::string name;         // its accessible name, and the title of what is taken out of it
  std::string description;  // what a screen reader hears: its numbers in the order shown
  float width = 0;          // twips
  float height = 0;
  std::vector<Item> items;
  TextMeasure measure = EstimatedTextWidth;  // the face's, where it measures

  double TextWidth(const std::string& text, float points) const { return measure(text, points); }

  // A text on one line at (x, y), as it is where it fits the room (a width in twips, its left,
  // middle or right end at x by the alignment), else made smaller and at last shortened by the
  // drawings' rule (form/fitted_text.h), its middle where the middle of its line would be.
  void Write(double x, double y, float points, const std::string& text, Align align = Align::Left,
             double room = 0);
  // A text broken into lines within a width from x by the drawings' rule, each line a line's
  // advance below the last; gives the y below its last line.
  double WriteLines(double x, double y, float points, const std::string& text, double room);
  void AddLine(double x1, double y1, double x2, double y2, int pen = 1, bool dotted = false);
  void AddBox(double left, double top, double width, double height, int pen = 1,
              layout::Rgb fill = kFigurePaper);
  void AddDot(double x, double y, int diameter, bool ring = false);
};

// The height of a line of text at a size, and the distance from one line's top to the next
// one's, in twips.
double TextHeight(float points);
double LineAdvance(float points);

}  // namespace hakohige
