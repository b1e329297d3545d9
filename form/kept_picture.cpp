/*
 * Records drawing calls in a single State instead of painting them. Texts are appended at the
 * current position and font size, so both must be set before DrawText; lines and rectangles are
 * looked up by id and changed in place. A call that alters what is seen ends in Changed(), where a
 * derived face can repaint. Because all of this sits in one value, a caller can copy state()
 * before an action and hand it to Restore afterwards.
 */
#include "form/kept_picture.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "form/units.h"
#include "workbook/utf8.h"

namespace hakohige {

// Adds up a width in ems per character, then scales it. "A." at 10 points is 0.65 + 0.3 = 0.95 em,
// which gives 0.95 × 10 × 20 = 190 twips. Bytes that decode to kNoCharacter count as a letter,
// 0.65.
float EstimatedTextWidth(const std::string& text, float points) {
  double ems = 0;
  for (std::string_view rest = text; !rest.empty();) {
    const Utf8Character character = DecodeUtf8(rest);
    rest.remove_prefix(character.length);
    const char32_t code = character.code;
    if (code == U' ' || code == U'.' || code == U',') {
      ems += 0.3;
    } else if (code == U'(' || code == U')' || code == U'-') {
      ems += 0.4;
    } else if ((code >= U'\uFF10' && code <= U'\uFF19') ||
               (code >= U'\uFF21' && code <= U'\uFF3A') ||
               (code >= U'\uFF41' && code <= U'\uFF5A')) {
      ems += 0.65;  // full-width digits and letters, which a proportional face draws narrow
    } else if (code >= 0x800 && code != Utf8Character::kNoCharacter &&
               !(code >= U'\uFF61' && code <= U'\uFF9F')) {
      ems += 1.0;  // CJK, kana and full-width forms; not the half-width katakana
    } else {
      ems += 0.65;
    }
  }
  return static_cast<float>(ems * points * 20);  // a point is 20 twips
}

PixelBox BoxPixels(const RectangleBox& box) {
  return {TwipsToWholePixels(box.left), TwipsToWholePixels(box.top),
          std::max(TwipsToWholePixels(box.width), 1), std::max(TwipsToWholePixels(box.height), 1)};
}

KeptPicture::KeptPicture(const layout::Control& control,
                         std::span<const layout::SurfaceObject> objects)
    : KeptPicture(objects, static_cast<float>(layout::InnerWidth(control)),
                  static_cast<float>(layout::InnerHeight(control)),
                  static_cast<float>(control.fontPoints)) {}

// Keeps the objects in the order given, which is their stacking order, all visible. Changed() is
// not called here, since a virtual call in a constructor would not reach a derived face.
KeptPicture::KeptPicture(std::span<const layout::SurfaceObject> objects, float innerWidth,
                         float innerHeight, float fontPoints)
    : innerWidth_(innerWidth), innerHeight_(innerHeight) {
  state_.fontPoints = fontPoints;
  for (const layout::SurfaceObject& object : objects) {
    state_.objects.push_back({object.id, object.geometry, object.penWidth, true});
  }
}

// Scans for the first object with the id. The reference points into the vector, so it must not be
// held across AddCopy or Restore.
KeptPicture::Object& KeptPicture::FindToChange(ObjectId id) {
  const auto found = std::find_if(state_.objects.begin(), state_.objects.end(),
                                  [&](const Object& object) { return object.id == id; });
  if (found == state_.objects.end()) throw std::out_of_range("no such object on the surface");
  return *found;
}

const KeptPicture::Object& KeptPicture::Find(ObjectId id) const {
  // Casting const away is harmless here: the search writes nothing, and the result goes out as
  // const again.
  return const_cast<KeptPicture*>(this)->FindToChange(id);
}

int KeptPicture::ElementCount(ObjectArray array) const {
  return static_cast<int>(std::count_if(state_.objects.begin(), state_.objects.end(),
                                        [&](const Object& o) { return o.id.array == array; }));
}

// Replaces font size and text position too, but the inner size and the text measure lie outside
// State and stay as they are.
void KeptPicture::Restore(State state) {
  state_ = std::move(state);
  Changed();
}

void KeptPicture::Resize(float innerWidth, float innerHeight) {
  innerWidth_ = innerWidth;
  innerHeight_ = innerHeight;
}

void KeptPicture::Show() {
  state_.shown = true;
  Changed();
}

void KeptPicture::Hide() {
  state_.shown = false;
  Changed();
}

// The objects, the font size and the text position survive; only what was written goes.
void KeptPicture::Clear() {
  state_.texts.clear();
  state_.shortenedTexts.clear();
  Changed();
}

void KeptPicture::KeepShortenedText(const std::string& whole) {
  state_.shortenedTexts.push_back(whole);
  Changed();
}

void KeptPicture::SetTextPosition(float x, float y) {
  state_.textX = x;
  state_.textY = y;
}

void KeptPicture::SetFontSize(float points) { state_.fontPoints = points; }

// Copies the position and size into the text, so later settings leave it alone. The position does
// not advance: a second call without SetTextPosition draws over the first.
void KeptPicture::DrawText(const std::string& text) {
  state_.texts.push_back({state_.textX, state_.textY, state_.fontPoints, text});
  Changed();
}

float KeptPicture::TextWidth(const std::string& text, float points) const {
  return measure_(text, points);
}

LineEnds KeptPicture::Line(ObjectId id) const { return std::get<LineEnds>(Find(id).geometry); }

// An unknown id throws std::out_of_range and a rectangle's id std::bad_variant_access, both before
// anything is assigned or Changed() runs.
void KeptPicture::MoveLine(ObjectId id, const LineEnds& ends) {
  std::get<LineEnds>(FindToChange(id).geometry) = ends;
  Changed();
}

RectangleBox KeptPicture::Rectangle(ObjectId id) const {
  return std::get<RectangleBox>(Find(id).geometry);
}

void KeptPicture::MoveRectangle(ObjectId id, const RectangleBox& box) {
  std::get<RectangleBox>(FindToChange(id).geometry) = box;
  Changed();
}

void KeptPicture::SetObjectVisible(ObjectId id, bool visible) {
  FindToChange(id).visible = visible;
  Changed();
}

// Element 0 must exist; the copy takes its present geometry, not the layout's. It is appended, so
// it lies on top of the earlier objects, and stays hidden until SetObjectVisible.
void KeptPicture::AddCopy(ObjectArray array, int index) {
  Object copy = Find({array, 0});
  copy.id.index = index;
  copy.visible = false;
  state_.objects.push_back(std::move(copy));
  Changed();
}

}  // namespace hakohige
