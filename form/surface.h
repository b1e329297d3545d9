#pragma once

// What the drawings and Form1 ask of a drawing surface (Picture2, Picture3), and the names of
// the objects placed on one. No toolkit: a face paints what a surface keeps.

#include <string>

namespace hakohige {

// The line and rectangle objects placed on the two drawing surfaces, addressed as the layout
// names them: an array and an index into it (Line4(7) is {Line4, 7}).
enum class ObjectArray { Line1, Line2, Line3, Line4, Line5, Line6, Line7, Line8, Shape1 };

struct ObjectId {
  ObjectArray array;
  int index = 0;

  friend bool operator==(const ObjectId&, const ObjectId&) = default;
};

// An object's name as the layout writes it: "Line4(7)", "Shape1(0)".
inline std::string ObjectName(ObjectId id) {
  static constexpr const char* kArrays[] = {"Line1", "Line2", "Line3", "Line4", "Line5",
                                            "Line6", "Line7", "Line8", "Shape1"};
  return std::string(kArrays[static_cast<int>(id.array)]) + "(" + std::to_string(id.index) + ")";
}

// A line object's end points, in twips from the top left of the surface's inner area.
struct LineEnds {
  float x1 = 0;
  float y1 = 0;
  float x2 = 0;
  float y2 = 0;

  friend bool operator==(const LineEnds&, const LineEnds&) = default;
};

// A rectangle object's left and top edges and its size, in twips.
struct RectangleBox {
  float left = 0;
  float top = 0;
  float width = 0;
  float height = 0;

  friend bool operator==(const RectangleBox&, const RectangleBox&) = default;
};

// What the drawings ask of a drawing surface. Coordinates are twips in single precision. Text
// goes into the surface's kept picture, under every object; objects keep their place and
// visibility until moved or hidden, whatever is cleared.
class Surface {
 public:
  virtual ~Surface() = default;

  virtual void Show() = 0;
  virtual void Hide() = 0;
  // Empties the kept picture; the objects stay where they are.
  virtual void Clear() = 0;
  virtual float InnerWidth() const = 0;
  virtual float InnerHeight() const = 0;

  // Where the next text starts: the top left of its line box.
  virtual void SetTextPosition(float x, float y) = 0;
  virtual void SetFontSize(float points) = 0;
  virtual float FontSize() const = 0;
  // Draws one line of text at the text position, in the surface's font at its current size
  // and in its drawing colour. The text position does not move.
  virtual void DrawText(const std::string& text) = 0;
  // Told of a text that was drawn shortened to 「…」 for want of room, whole, so that a face
  // can show it whole beside the picture (a tooltip). Texts are told again after each Clear.
  virtual void KeepShortenedText(const std::string& whole) { (void)whole; }
  // The width of one line of text in the surface's font at a size, in twips.
  virtual float TextWidth(const std::string& text, float points) const = 0;

  virtual LineEnds Line(ObjectId id) const = 0;
  virtual void MoveLine(ObjectId id, const LineEnds& ends) = 0;
  virtual RectangleBox Rectangle(ObjectId id) const = 0;
  virtual void MoveRectangle(ObjectId id, const RectangleBox& box) = 0;
  virtual void SetObjectVisible(ObjectId id, bool visible) = 0;
  // Makes element index of an array a hidden copy of its element 0, stacked above every
  // object (the start-up's tick marks Line4(1) to Line4(20)).
  virtual void AddCopy(ObjectArray array, int index) = 0;
};

}  // namespace hakohige
