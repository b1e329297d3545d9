#pragma once

// A drawing surface for the tests of the drawings: it holds the objects of one picture as the
// window lays them out, keeps their geometry and visibility and the texts drawn since the last
// clearing as a real surface keeps them, and records every call that shows, clears, draws,
// moves or hides, in order, with its arguments.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <span>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "ui/layout.h"
#include "ui/surface.h"

namespace hakohige::testing {

// "Line4(7)", for messages.
inline std::string ObjectName(ObjectId id) {
  static constexpr std::array<const char*, 9> kArrays = {
      "Line1", "Line2", "Line3", "Line4", "Line5", "Line6", "Line7", "Line8", "Shape1"};
  return std::string(kArrays[static_cast<size_t>(id.array)]) + "(" + std::to_string(id.index) + ")";
}

// A coordinate or a font size as a message shows it: "1640", "20.25".
inline std::string ShortText(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

class RecordingSurface final : public Surface {
 public:
  // One call, with the arguments that its kind takes; the others stay at their defaults.
  struct Call {
    enum class Kind {
      Show,
      Clear,
      SetTextPosition,
      SetFontSize,
      DrawText,
      MoveLine,
      MoveRectangle,
      SetObjectVisible
    };
    Kind kind;
    float x = 0;  // SetTextPosition
    float y = 0;
    float points = 0;    // SetFontSize
    std::string text{};  // DrawText
    ObjectId id{};       // MoveLine, MoveRectangle, SetObjectVisible
    LineEnds ends{};
    RectangleBox box{};
    bool visible = false;

    friend bool operator==(const Call&, const Call&) = default;

    // The call in a few words, for comparing the order of a drawing's steps: "show",
    // "clear", "position 100 1070", "font 16", "text １組", "move Line4(0)", "hide Line4(3)".
    std::string Step() const {
      switch (kind) {
        case Kind::Show:
          return "show";
        case Kind::Clear:
          return "clear";
        case Kind::SetTextPosition:
          return "position " + ShortText(x) + " " + ShortText(y);
        case Kind::SetFontSize:
          return "font " + ShortText(points);
        case Kind::DrawText:
          return "text " + text;
        case Kind::MoveLine:
        case Kind::MoveRectangle:
          return "move " + ObjectName(id);
        case Kind::SetObjectVisible:
          return (visible ? "show " : "hide ") + ObjectName(id);
      }
      return "";
    }
  };

  // One text of the kept picture: where it starts and the font size it was drawn at.
  struct DrawnText {
    float x = 0;
    float y = 0;
    float points = 0;
    std::string text;

    friend bool operator==(const DrawnText&, const DrawnText&) = default;
    friend void PrintTo(const DrawnText& t, std::ostream* out) {
      *out << "\"" << t.text << "\" at (" << t.x << ", " << t.y << ") size " << t.points;
    }
  };

  struct Object {
    ObjectId id;
    std::variant<LineEnds, RectangleBox> geometry;
    bool visible = true;

    friend bool operator==(const Object&, const Object&) = default;
    friend void PrintTo(const Object& o, std::ostream* out) {
      *out << ObjectName(o.id) << (o.visible ? " shown " : " hidden ");
      if (const LineEnds* ends = std::get_if<LineEnds>(&o.geometry)) {
        *out << "(" << ends->x1 << ", " << ends->y1 << ")-(" << ends->x2 << ", " << ends->y2 << ")";
      } else {
        const RectangleBox& box = std::get<RectangleBox>(o.geometry);
        *out << box.left << ", " << box.top << ", " << box.width << " by " << box.height;
      }
    }
  };

  // What the surface holds, compared as the user sees it to tell whether two drawings look
  // the same: where a hidden object stands does not show.
  struct Picture {
    bool shown = false;
    float fontPoints = 0;
    std::vector<DrawnText> texts;
    std::vector<Object> objects;

    friend bool operator==(const Picture& a, const Picture& b) {
      const auto seenAlike = [](const Object& x, const Object& y) {
        return x.id == y.id && x.visible == y.visible && (!x.visible || x.geometry == y.geometry);
      };
      return a.shown == b.shown && a.fontPoints == b.fontPoints && a.texts == b.texts &&
             std::equal(a.objects.begin(), a.objects.end(), b.objects.begin(), b.objects.end(),
                        seenAlike);
    }
    friend void PrintTo(const Picture& p, std::ostream* out) {
      *out << (p.shown ? "shown" : "hidden") << ", font " << p.fontPoints << "\n";
      for (const DrawnText& text : p.texts) {
        PrintTo(text, out);
        *out << "\n";
      }
      for (const Object& object : p.objects) {
        PrintTo(object, out);
        *out << "\n";
      }
    }
  };

  // The surface starts hidden, with the objects where the layout puts them and the layout's
  // font size. The tick marks Line4(1) to Line4(20) are hidden copies of Line4(0), as the
  // window makes them at start.
  RecordingSurface(std::span<const layout::SurfaceObject> objects, float innerWidth,
                   float innerHeight, float fontPoints = 20.25f)
      : innerWidth_(innerWidth), innerHeight_(innerHeight) {
    picture_.fontPoints = fontPoints;
    for (const layout::SurfaceObject& object : objects) {
      picture_.objects.push_back({object.id, object.geometry, true});
    }
    const auto firstTick = std::find_if(picture_.objects.begin(), picture_.objects.end(),
                                        [](const Object& o) { return o.id == kFirstTick; });
    if (firstTick != picture_.objects.end()) {
      const Object tick = *firstTick;
      for (int i = 1; i < layout::kTickMarkCount; ++i) {
        picture_.objects.push_back({{ObjectArray::Line4, i}, tick.geometry, false});
      }
    }
  }

  void Resize(float innerWidth, float innerHeight) {
    innerWidth_ = innerWidth;
    innerHeight_ = innerHeight;
  }

  const std::vector<Call>& calls() const { return calls_; }
  void ForgetCalls() { calls_.clear(); }
  const Picture& picture() const { return picture_; }
  const std::vector<DrawnText>& texts() const { return picture_.texts; }
  bool shown() const { return picture_.shown; }
  float fontPoints() const { return picture_.fontPoints; }
  bool IsVisible(ObjectId id) const { return Find(id).visible; }

  void Show() override {
    calls_.push_back({Call::Kind::Show});
    picture_.shown = true;
  }
  void Clear() override {
    calls_.push_back({Call::Kind::Clear});
    picture_.texts.clear();
  }
  float InnerWidth() const override { return innerWidth_; }
  float InnerHeight() const override { return innerHeight_; }

  void SetTextPosition(float x, float y) override {
    calls_.push_back({.kind = Call::Kind::SetTextPosition, .x = x, .y = y});
    textX_ = x;
    textY_ = y;
  }
  void SetFontSize(float points) override {
    calls_.push_back({.kind = Call::Kind::SetFontSize, .points = points});
    picture_.fontPoints = points;
  }
  void DrawText(const std::string& text) override {
    calls_.push_back({.kind = Call::Kind::DrawText, .text = text});
    picture_.texts.push_back({textX_, textY_, picture_.fontPoints, text});
  }

  LineEnds Line(ObjectId id) const override { return Geometry<LineEnds>(id); }
  void MoveLine(ObjectId id, const LineEnds& ends) override {
    calls_.push_back({.kind = Call::Kind::MoveLine, .id = id, .ends = ends});
    SetGeometry(id, ends);
  }
  RectangleBox Rectangle(ObjectId id) const override { return Geometry<RectangleBox>(id); }
  void MoveRectangle(ObjectId id, const RectangleBox& box) override {
    calls_.push_back({.kind = Call::Kind::MoveRectangle, .id = id, .box = box});
    SetGeometry(id, box);
  }
  void SetObjectVisible(ObjectId id, bool visible) override {
    calls_.push_back({.kind = Call::Kind::SetObjectVisible, .id = id, .visible = visible});
    Find(id).visible = visible;
  }

 private:
  static constexpr ObjectId kFirstTick{ObjectArray::Line4, 0};

  // An object the picture does not hold fails the test; the drawing then works on a stand-in.
  size_t IndexOf(ObjectId id) const {
    for (size_t i = 0; i < picture_.objects.size(); ++i) {
      if (picture_.objects[i].id == id) return i;
    }
    ADD_FAILURE() << "no object " << ObjectName(id) << " on this surface";
    return picture_.objects.size();
  }
  Object& Find(ObjectId id) {
    const size_t i = IndexOf(id);
    return i < picture_.objects.size() ? picture_.objects[i] : missing_;
  }
  const Object& Find(ObjectId id) const {
    const size_t i = IndexOf(id);
    return i < picture_.objects.size() ? picture_.objects[i] : missing_;
  }

  template <typename Shape>
  Shape Geometry(ObjectId id) const {
    const Object& object = Find(id);
    if (const Shape* shape = std::get_if<Shape>(&object.geometry)) return *shape;
    ADD_FAILURE() << ObjectName(id) << " is read as the wrong kind of object";
    return Shape{};
  }
  template <typename Shape>
  void SetGeometry(ObjectId id, const Shape& shape) {
    Object& object = Find(id);
    if (!std::holds_alternative<Shape>(object.geometry)) {
      ADD_FAILURE() << ObjectName(id) << " is moved as the wrong kind of object";
    }
    object.geometry = shape;
  }

  float innerWidth_;
  float innerHeight_;
  float textX_ = 0;
  float textY_ = 0;
  Picture picture_;
  std::vector<Call> calls_;
  Object missing_{};
};

}  // namespace hakohige::testing
