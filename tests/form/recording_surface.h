#pragma once

// A drawing surface for the tests of the drawings and of Form1: a kept picture, as every face
// paints it, that also records every call that shows, hides, clears, draws, moves or copies,
// in order, with its arguments.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <ostream>
#include <span>
#include <sstream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "form/kept_picture.h"
#include "form/layout.h"

namespace hakohige {

inline void PrintTo(const KeptPicture::Text& t, std::ostream* out) {
  *out << "\"" << t.text << "\" at (" << t.x << ", " << t.y << ") size " << t.points;
}

}  // namespace hakohige

namespace hakohige::testing {

// A coordinate or a font size as a message shows it: "1640", "20.25".
inline std::string ShortText(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

class RecordingSurface final : public KeptPicture {
 public:
  // One call, with the arguments that its kind takes; the others stay at their defaults.
  struct Call {
    enum class Kind {
      Show,
      Hide,
      Clear,
      SetTextPosition,
      SetFontSize,
      DrawText,
      MoveLine,
      MoveRectangle,
      SetObjectVisible,
      AddCopy
    };
    Kind kind;
    float x = 0;  // SetTextPosition
    float y = 0;
    float points = 0;    // SetFontSize
    std::string text{};  // DrawText
    ObjectId id{};       // MoveLine, MoveRectangle, SetObjectVisible, AddCopy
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
        case Kind::Hide:
          return "hide";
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
        case Kind::AddCopy:
          return "copy " + ObjectName(id);
      }
      return "";
    }
  };

  using DrawnText = KeptPicture::Text;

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
        hakohige::PrintTo(text, out);
        *out << "\n";
      }
      for (const Object& o : p.objects) {
        *out << ObjectName(o.id) << (o.visible ? " shown " : " hidden ");
        if (const LineEnds* ends = std::get_if<LineEnds>(&o.geometry)) {
          *out << "(" << ends->x1 << ", " << ends->y1 << ")-(" << ends->x2 << ", " << ends->y2
               << ")";
        } else {
          const RectangleBox& box = std::get<RectangleBox>(o.geometry);
          *out << box.left << ", " << box.top << ", " << box.width << " by " << box.height;
        }
        *out << "\n";
      }
    }
  };

  // The surface starts hidden, with the objects where the layout puts them and the layout's
  // font size.
  RecordingSurface(std::span<const layout::SurfaceObject> objects, float innerWidth,
                   float innerHeight, float fontPoints = 20.25f)
      : KeptPicture(objects, innerWidth, innerHeight, fontPoints) {}
  // The surface of a layout control, as a face makes it.
  RecordingSurface(const layout::Control& control, std::span<const layout::SurfaceObject> objects)
      : KeptPicture(control, objects) {}
  explicit RecordingSurface(const layout::SurfaceRole& surface) : KeptPicture(surface) {}

  const std::vector<Call>& calls() const { return calls_; }
  // Makes the call that many calls from now run failure (which throws) before it is done.
  void FailAtCall(size_t index, std::function<void()> failure) {
    failAt_ = calls_.size() + index;
    failure_ = std::move(failure);
  }
  void ForgetCalls() { calls_.clear(); }
  Picture picture() const { return {shown(), fontPoints(), texts(), objects()}; }
  // An object the picture does not hold fails the test.
  bool IsVisible(ObjectId id) const {
    for (const Object& object : objects()) {
      if (object.id == id) return object.visible;
    }
    ADD_FAILURE() << "no object " << ObjectName(id) << " on this surface";
    return false;
  }

  void Show() override {
    Record({Call::Kind::Show});
    KeptPicture::Show();
  }
  void Hide() override {
    Record({Call::Kind::Hide});
    KeptPicture::Hide();
  }
  void Clear() override {
    Record({Call::Kind::Clear});
    KeptPicture::Clear();
  }
  void SetTextPosition(float x, float y) override {
    Record({.kind = Call::Kind::SetTextPosition, .x = x, .y = y});
    KeptPicture::SetTextPosition(x, y);
  }
  void SetFontSize(float points) override {
    Record({.kind = Call::Kind::SetFontSize, .points = points});
    KeptPicture::SetFontSize(points);
  }
  void DrawText(const std::string& text) override {
    Record({.kind = Call::Kind::DrawText, .text = text});
    KeptPicture::DrawText(text);
  }
  void MoveLine(ObjectId id, const LineEnds& ends) override {
    Record({.kind = Call::Kind::MoveLine, .id = id, .ends = ends});
    KeptPicture::MoveLine(id, ends);
  }
  void MoveRectangle(ObjectId id, const RectangleBox& box) override {
    Record({.kind = Call::Kind::MoveRectangle, .id = id, .box = box});
    KeptPicture::MoveRectangle(id, box);
  }
  void SetObjectVisible(ObjectId id, bool visible) override {
    Record({.kind = Call::Kind::SetObjectVisible, .id = id, .visible = visible});
    KeptPicture::SetObjectVisible(id, visible);
  }
  void AddCopy(ObjectArray array, int index) override {
    Record({.kind = Call::Kind::AddCopy, .id = {array, index}});
    KeptPicture::AddCopy(array, index);
  }

 private:
  void Record(Call call) {
    if (failure_ && calls_.size() == failAt_) std::exchange(failure_, nullptr)();
    calls_.push_back(std::move(call));
  }

  std::vector<Call> calls_;
  size_t failAt_ = 0;
  std::function<void()> failure_;
};

}  // namespace hakohige::testing
