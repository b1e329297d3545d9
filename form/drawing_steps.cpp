#include "form/drawing_steps.h"

#include "stats/number_form.h"

namespace hakohige {

std::string DrawnText(const CellValue& value) {
  if (value.kind() == CellValue::Kind::Number) return DisplayNumber(value.number());
  return CellText(value);
}

void DrawTextAt(Surface& surface, double x, double y, const std::string& text) {
  surface.SetTextPosition(static_cast<float>(x), static_cast<float>(y));
  surface.DrawText(text);
}

void MoveVerticalLine(Surface& surface, ObjectId id, double x) {
  LineEnds ends = surface.Line(id);
  ends.x1 = ends.x2 = static_cast<float>(x);
  surface.MoveLine(id, ends);
}

}  // namespace hakohige
