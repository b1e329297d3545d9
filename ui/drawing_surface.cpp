/*
 * A framed widget that remembers what was drawn on it and paints it afresh from that record.
 * Callers add texts and move, show or copy lines and rectangles; these calls only change the
 * stored lists, and those that alter the picture ask for a repaint with update(). paintEvent then
 * draws the frame and hands a painter moved to the inner area to Render, which lays down the
 * background, the texts and the objects, in that order. Positions are kept in twips and turned
 * into whole pixels only while painting.
 */
#include "ui/drawing_surface.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPen>
#include <algorithm>
#include <stdexcept>

#include "ui/japanese_font.h"
#include "ui/system_colour.h"
#include "ui/units.h"

namespace hakohige {

namespace {

QPoint PixelPoint(float x, float y) { return {TwipsToWholePixels(x), TwipsToWholePixels(y)}; }

}  // namespace

// The background and text colours are looked up once here, whereas Render looks up the colours of
// the objects at each painting.
DrawingSurface::DrawingSurface(const layout::Control& control,
                               std::span<const layout::SurfaceObject> objects, QWidget* parent)
    : QFrame(parent),
      background_(SystemColour(control.background, palette())),
      foreground_(SystemColour(control.foreground, palette())),
      face_(JapaneseFace()),
      fontPoints_(static_cast<float>(control.fontPoints)) {
  if (control.border == layout::Border::Sunken) {
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
  } else {
    // A flat one-pixel line in the window text colour.
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    // A plain frame is drawn in the palette's WindowText colour, so the widget gets its own
    // palette with that entry replaced.
    QPalette framed = palette();
    framed.setColor(QPalette::WindowText, SystemColour(layout::kWindowText, palette()));
    setPalette(framed);
  }
  // The order of this list is the painting order: a later object covers an earlier one.
  for (const layout::SurfaceObject& object : objects) {
    objects_.push_back({object.id, object.geometry, object.penWidth, true});
  }
  // Takes the focus by the tab key and by a click, so that the keys of its menu reach it.
  setFocusPolicy(Qt::StrongFocus);
}

void DrawingSurface::Show() { show(); }

// Removes the texts alone. The objects, the text position and the font size stay as they are.
void DrawingSurface::Clear() {
  texts_.clear();
  update();
}

// Measured inside the frame, so the border style chosen in the constructor changes the result.
float DrawingSurface::InnerWidth() const {
  return static_cast<float>(PixelsToTwips(contentsRect().width()));
}

float DrawingSurface::InnerHeight() const {
  return static_cast<float>(PixelsToTwips(contentsRect().height()));
}

void DrawingSurface::SetTextPosition(float x, float y) {
  textX_ = x;
  textY_ = y;
}

// Applies to later texts only, since DrawText stores the pixel size with each text.
void DrawingSurface::SetFontSize(float points) { fontPoints_ = points; }

// Leaves the text position where it was: a second call without SetTextPosition in between draws
// over the first text.
void DrawingSurface::DrawText(const std::string& text) {
  texts_.push_back({textX_, textY_, PointsToPixels(fontPoints_), Utf8(text)});
  update();
}

// Throws for an unknown id. The reference points into objects_, so it must not be kept across
// AddCopy, which may move the elements.
DrawingSurface::PlacedObject& DrawingSurface::Find(ObjectId id) {
  const auto found = std::find_if(objects_.begin(), objects_.end(),
                                  [&](const PlacedObject& object) { return object.id == id; });
  if (found == objects_.end()) throw std::out_of_range("no such object on the surface");
  return *found;
}

// Casting const away is sound because the other overload changes nothing itself, and the result is
// const again.
const DrawingSurface::PlacedObject& DrawingSurface::Find(ObjectId id) const {
  return const_cast<DrawingSurface*>(this)->Find(id);
}

// Asking for the line of an object that holds a rectangle throws std::bad_variant_access, and so
// do the other typed accessors on a mismatch.
LineEnds DrawingSurface::Line(ObjectId id) const { return std::get<LineEnds>(Find(id).geometry); }

void DrawingSurface::MoveLine(ObjectId id, const LineEnds& ends) {
  std::get<LineEnds>(Find(id).geometry) = ends;
  update();
}

RectangleBox DrawingSurface::Rectangle(ObjectId id) const {
  return std::get<RectangleBox>(Find(id).geometry);
}

void DrawingSurface::MoveRectangle(ObjectId id, const RectangleBox& box) {
  std::get<RectangleBox>(Find(id).geometry) = box;
  update();
}

void DrawingSurface::SetObjectVisible(ObjectId id, bool visible) {
  Find(id).visible = visible;
  update();
}

// Element 0 must exist; the new element takes its present geometry and pen width and stays hidden
// until SetObjectVisible. The copy is held by value because push_back may reallocate the list.
void DrawingSurface::AddCopy(ObjectArray array, int index) {
  PlacedObject copy = Find({array, 0});
  copy.id.index = index;
  copy.visible = false;
  objects_.push_back(copy);
}

// Hidden elements count too.
int DrawingSurface::ElementCount(ObjectArray array) const {
  return static_cast<int>(
      std::count_if(objects_.begin(), objects_.end(),
                    [&](const PlacedObject& o) { return o.id.array == array; }));
}

bool DrawingSurface::IsObjectVisible(ObjectId id) const { return Find(id).visible; }

// Draws with its origin at the inner area's top left and without the frame, so the caller has to
// place the painter and set any clipping.
void DrawingSurface::Render(QPainter& painter) const {
  painter.save();
  painter.fillRect(QRect(QPoint(0, 0), InnerSize()), background_);

  painter.setPen(foreground_);
  for (const DrawnText& drawn : texts_) {
    QFont font = LayoutFont(0);
    font.setPixelSize(drawn.pixelSize);
    painter.setFont(font);
    // The point given is the top left of the text's line box.
    const QPoint topLeft = PixelPoint(drawn.x, drawn.y);
    // drawText takes the baseline, hence the added ascent: a top at 10 with an ascent of 12 puts
    // the baseline at 22.
    painter.drawText(QPointF(topLeft.x(), topLeft.y() + QFontMetricsF(font).ascent()), drawn.text);
  }

  // Objects lie above all text, on whole pixels, without anti-aliasing.
  painter.setRenderHint(QPainter::Antialiasing, false);
  const QColor lineColour = SystemColour(layout::kWindowText, palette());
  const QColor fillColour = SystemColour(layout::kWindowBackground, palette());
  for (const PlacedObject& object : objects_) {
    if (!object.visible) continue;
    QPen pen(lineColour, object.penWidth);
    // A flat cap keeps a thick line from reaching past its end points by half the pen width.
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    if (const auto* line = std::get_if<LineEnds>(&object.geometry)) {
      painter.drawLine(PixelPoint(line->x1, line->y1), PixelPoint(line->x2, line->y2));
    } else {
      const auto& box = std::get<RectangleBox>(object.geometry);
      // The outline lies inside the box: a box w pixels wide covers w pixels.
      const QPoint topLeft = PixelPoint(box.left, box.top);
      // At least 1, so that the size less 1 passed to drawRect is never negative. With a one-pixel
      // pen a width of 10 is passed as 9, and the outline covers 10 pixels.
      const int width = std::max(TwipsToWholePixels(box.width), 1);
      const int height = std::max(TwipsToWholePixels(box.height), 1);
      painter.setBrush(fillColour);
      painter.drawRect(QRect(topLeft, QSize(width - 1, height - 1)));
      painter.setBrush(Qt::NoBrush);
    }
  }
  painter.restore();
}

void DrawingSurface::paintEvent(QPaintEvent* event) {
  QFrame::paintEvent(event);
  QPainter painter(this);
  const QRect inner = contentsRect();
  // The clip is in widget coordinates and so must come before the translation: with a frame 2
  // pixels wide it would otherwise start at 4 instead of 2.
  painter.setClipRect(inner);
  painter.translate(inner.topLeft());
  Render(painter);
}

}  // namespace hakohige
