#pragma once

// What a drawing surface shows, kept as drawn, with no toolkit: whether it is shown, the texts
// drawn since the last clearing with their place and size, and each line and rectangle object
// with its geometry, pen and visibility, in stacking order. A face paints it (a widget, a
// canvas); the tests read it.

#include <functional>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "form/layout.h"
#include "form/surface.h"

namespace hakohige {

// The width of a line of text in twips at a size in points.
using TextMeasure = std::function<float(const std::string& text, float points)>;

// A face's font, guessed where no face measures: full-width characters one em wide, digits
// and letters about two thirds of one, full-width ones too (as the proportional designed face
// draws them), a blank or a point under a third, a parenthesis or a minus sign two fifths; a
// little wider than IPA P Gothic draws most texts.
float EstimatedTextWidth(const std::string& text, float points);

// A rectangle object on whole pixels, as every face paints it: its top left and its size
// rounded, the size never below one pixel, so that a box of no width shows as a line.
struct PixelBox {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};
PixelBox BoxPixels(const RectangleBox& box);

class KeptPicture : public Surface {
 public:
  // One text: the top left of its line box and the font size it was drawn at.
  struct Text {
    float x = 0;
    float y = 0;
    float points = 0;
    std::string text;

    friend bool operator==(const Text&, const Text&) = default;
  };
  // An object where it stands now. Lines and outlines are drawn in the window text colour,
  // rectangles filled with the window background colour.
  struct Object {
    ObjectId id;
    std::variant<LineEnds, RectangleBox> geometry;
    int penWidth = 1;  // pixels
    bool visible = true;

    friend bool operator==(const Object&, const Object&) = default;
  };
  // Everything the picture holds, to be put back as it was when an action fails.
  struct State {
    bool shown = false;
    float fontPoints = 0;
    float textX = 0;
    float textY = 0;
    std::vector<Text> texts;
    std::vector<std::string> shortenedTexts;  // whole, each drawn ended in 「…」
    std::vector<Object> objects;

    friend bool operator==(const State&, const State&) = default;
  };

  // The surface of a layout control, hidden, with its objects where the layout puts them.
  KeptPicture(const layout::Control& control, std::span<const layout::SurfaceObject> objects);
  // One of the layout's two surfaces, the table's or the plot's.
  explicit KeptPicture(const layout::SurfaceRole& surface)
      : KeptPicture(layout::ControlOf(surface), surface.objects) {}
  // A surface of any inner size, in twips.
  KeptPicture(std::span<const layout::SurfaceObject> objects, float innerWidth, float innerHeight,
              float fontPoints);
  ~KeptPicture() override = default;

  bool shown() const { return state_.shown; }
  float fontPoints() const { return state_.fontPoints; }
  const std::vector<Text>& texts() const { return state_.texts; }
  const std::vector<std::string>& shortenedTexts() const { return state_.shortenedTexts; }
  const std::vector<Object>& objects() const { return state_.objects; }
  // Throws std::out_of_range for an object the surface does not hold.
  const Object& Find(ObjectId id) const;
  // For tests: how many elements an object array has (Line4 gains its copies at start-up).
  int ElementCount(ObjectArray array) const;

  const State& state() const { return state_; }
  void Restore(State state);

  // For tests: another inner size, as a surface of another size would have.
  void Resize(float innerWidth, float innerHeight);
  // The face's own measure of its font, in place of the estimate.
  void SetTextMeasure(TextMeasure measure) { measure_ = std::move(measure); }

  void Show() override;
  void Hide() override;
  void Clear() override;
  float InnerWidth() const override { return innerWidth_; }
  float InnerHeight() const override { return innerHeight_; }
  void SetTextPosition(float x, float y) override;
  void SetFontSize(float points) override;
  float FontSize() const override { return state_.fontPoints; }
  void DrawText(const std::string& text) override;
  void KeepShortenedText(const std::string& whole) override;
  float TextWidth(const std::string& text, float points) const override;
  LineEnds Line(ObjectId id) const override;
  void MoveLine(ObjectId id, const LineEnds& ends) override;
  RectangleBox Rectangle(ObjectId id) const override;
  void MoveRectangle(ObjectId id, const RectangleBox& box) override;
  void SetObjectVisible(ObjectId id, bool visible) override;
  void AddCopy(ObjectArray array, int index) override;

 protected:
  // After every change of what the picture shows: a face repaints.
  virtual void Changed() {}

 private:
  Object& FindToChange(ObjectId id);

  float innerWidth_;
  float innerHeight_;
  State state_;
  TextMeasure measure_ = EstimatedTextWidth;
};

}  // namespace hakohige
