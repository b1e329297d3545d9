#pragma once

// The marks of a surface or of the handout painted with a QPainter whose unit is one of their
// pixels: on the screen, on a picture, on a PDF's or a printer's page. Fills land on whole
// units without anti-aliasing; texts stand on their baselines in the designed face at their
// em, cut to their clip.

#include <string>

#include "form/surface_marks.h"

class QPainter;

namespace hakohige {

// Paints the marks with their top left at the painter's origin, over what is there (the
// caller lays the white).
void PaintMarks(QPainter& painter, const MarkedPicture& picture);

// From the top of a line box to its baseline in the designed face at a pixel size, and the
// width of a line of text there, in pixels: the fonts the marks are painted in measure them.
double MarkBaseline(int fontPixels);
double MarkTextWidth(const std::string& text, int fontPixels);
// The width of a text in twips at a point size, as the drawings measure (a TextMeasure), in the
// fonts the marks are painted in.
float MarkTextTwips(const std::string& text, float points);

}  // namespace hakohige
