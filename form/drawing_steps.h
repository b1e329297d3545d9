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

// Where a text must stay, in twips: its right end (a rule, a neighbour, an edge) and the top
// and bottom of the band it may take up.
struct TextRoom {
  double right = 0;
  double top = 0;
  double bottom = 0;
};

// DrawTextAt for a text that must stay in its room: one that has no line break and ends
// before the room's right at the surface's font size is drawn as it is; any other is fitted
// (form/fitted_text.h), its lines' middle where the middle of its line would be as far as the
// room allows, and the size is set back.
void DrawTextWithin(Surface& surface, double x, double y, const std::string& text,
                    const TextRoom& room);

// The whole-pixel size at which a caption too wide for its room at pixels is drawn instead:
// the largest below pixels at which widthAt (its width at a pixel size) is at most room, never
// below 6 pixels. The page fits its captions by it; the drawings fit their texts by
// form/fitted_text.h.
int SmallerFittingPixels(int pixels, double room, const std::function<double(int)>& widthAt);

// Puts both ends of a vertical line object at x; its y extent stays as it is.
void MoveVerticalLine(Surface& surface, ObjectId id, double x);

}  // namespace hakohige
