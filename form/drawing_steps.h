#pragma once

// The small steps that both drawings are made of. Positions are worked out in double
// precision and handed to the surface in single precision.

#include <functional>
#include <string>

#include "form/surface.h"
#include "workbook/cell_value.h"

namespace hakohige {

// A cell value as the drawings write it (a series name): a number in the drawn number form,
// with the blank in the sign's place, like every other number on the surfaces; anything else
// as its cell text.
std::string DrawnText(const CellValue& value);

// Writes text with the top left of its first character at (x, y).
void DrawTextAt(Surface& surface, double x, double y, const std::string& text);

// DrawTextAt for a text that must end before right (a rule, a neighbour): where it would run
// past it at the surface's font size, it is drawn at the largest whole-pixel size at which it
// ends there, its middle where the middle of its line would be, and the size is set back.
void DrawTextWithin(Surface& surface, double x, double y, const std::string& text, double right);

// The whole-pixel size at which a text too wide for its room at pixels is drawn instead: the
// largest below pixels at which widthAt (its width at a pixel size) is at most room, never
// below 6 pixels, where a text can still be read. The drawings fit their texts by it, and the
// page its captions.
int SmallerFittingPixels(int pixels, double room, const std::function<double(int)>& widthAt);

// Puts both ends of a vertical line object at x; its y extent stays as it is.
void MoveVerticalLine(Surface& surface, ObjectId id, double x);

}  // namespace hakohige
