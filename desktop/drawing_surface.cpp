#include "desktop/drawing_surface.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontMetricsF>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QPen>
#include <QStyle>
#include <algorithm>
#include <functional>

#include "desktop/japanese_font.h"
#include "desktop/qt_text.h"
#include "desktop/window_scale.h"
#include "form/units.h"

namespace hakohige {

namespace {

// The layout's white background and the black of its text and lines, whatever the palette.
const QColor kPaper(255, 255, 255);
const QColor kInk(0, 0, 0);

QPoint PixelPoint(float x, float y) { return {TwipsToWholePixels(x), TwipsToWholePixels(y)}; }

QPoint Scaled(const QPoint& point, double factor) {
  return {ScaledCoordinate(point.x(), factor), ScaledCoordinate(point.y(), factor)};
}

// One pixel-wide strip from (x1, y1) to (x2, y2), both included, filled rather than stroked:
// a stroke of one unit on whole units would lie half outside a page or an SVG's view box.
void FillStrip(QPainter& painter, int x1, int y1, int x2, int y2, const QColor& colour) {
  painter.fillRect(QRect(QPoint(x1, y1), QPoint(x2, y2)), colour);
}

// What a screen reader is told of a surface: a picture (the plot a chart) by its name, and as
// its description the numbers it shows, which the window sets; none while it shows nothing.
// The tooltip, a hint for the mouse, does not stand in for a description, as it would for a
// plain widget.
class AccessibleSurface : public QAccessibleWidget {
 public:
  explicit AccessibleSurface(DrawingSurface* surface)
      : QAccessibleWidget(surface, surface->content() == layout::SurfaceContent::Plot
                                       ? QAccessible::Chart
                                       : QAccessible::Graphic) {}

  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Description) return widget()->accessibleDescription();
    return QAccessibleWidget::text(kind);
  }
};

QAccessibleInterface* SurfaceAccessible(const QString& className, QObject* object) {
  if (className != QLatin1String(DrawingSurface::staticMetaObject.className())) return nullptr;
  return new AccessibleSurface(static_cast<DrawingSurface*>(object));
}

}  // namespace

DrawingSurface::DrawingSurface(const layout::SurfaceRole& surface, QWidget* parent)
    : QFrame(parent),
      KeptPicture(surface),
      content_(surface.content),
      border_(layout::ControlOf(surface).border),
      designedSize_(TwipsToWholePixels(layout::ControlOf(surface).rect.width),
                    TwipsToWholePixels(layout::ControlOf(surface).rect.height)) {
  static const bool accessibleInstalled = [] {
    QAccessible::installFactory(SurfaceAccessible);
    return true;
  }();
  (void)accessibleInstalled;
  const layout::Control& control = layout::ControlOf(surface);
  // The frame's width sets the inner area; the border itself is painted with the picture.
  if (control.border == layout::Border::Sunken) {
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
  } else {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
  }
  SetTextMeasure([this](const std::string& text, float points) {
    const QFontMetricsF metrics(FontOfSize(points).first);
    return static_cast<float>(PixelsToTwips(metrics.horizontalAdvance(Utf8(text))));
  });
  setToolTip(QStringLiteral("右クリックのメニューで、コピー、保存、印刷ができます。"));
  // Takes the focus by the tab key and by a click, so that the keys of its menu reach it.
  setFocusPolicy(Qt::StrongFocus);
  setContextMenuPolicy(Qt::ActionsContextMenu);
  const auto addItem = [this](const QString& caption, QKeySequence::StandardKey key,
                              const std::function<void()>& run) {
    auto* action = new QAction(caption, this);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WidgetShortcut);
    connect(action, &QAction::triggered, this, run);
    addAction(action);
  };
  const auto report = [this](const QString& failure) {
    if (!failure.isEmpty()) emit failed(failure);
  };
  addItem(Utf8(surface.copyItem), QKeySequence::Copy, [this] { CopyToClipboard(); });
  if (!surface.copyPictureItem.empty()) {
    // The table's copy pastes as cells; spreadsheets take a picture beside it in preference
    // to the cells, so the picture has an item of its own.
    auto* picture = new QAction(Utf8(surface.copyPictureItem), this);
    connect(picture, &QAction::triggered, this, [this] { CopyPictureToClipboard(); });
    addAction(picture);
  }
  addItem(Utf8(layout::kSavePictureItem), QKeySequence::Save, [this, report] {
    report(AskAndSavePicture(this, Taken(), QStringLiteral("画像として保存")));
  });
  addItem(Utf8(layout::kPrintItem), QKeySequence::Print,
          [this, report] { report(AskAndPrintPicture(this, Taken())); });
}

void DrawingSurface::Changed() {
  setVisible(shown());
  update();
}

void DrawingSurface::SetViewScale(double factor) {
  if (factor == viewScale_) return;
  viewScale_ = factor;
  update();
}

const std::pair<QFont, qreal>& DrawingSurface::FontOfSize(float points) const {
  auto found = fonts_.find(points);
  if (found == fonts_.end()) {
    QFont font = LayoutFont(points);
    const qreal ascent = QFontMetricsF(font).ascent();
    found = fonts_.emplace(points, std::make_pair(std::move(font), ascent)).first;
  }
  return found->second;
}

void DrawingSurface::RenderInner(QPainter& painter, double factor) const {
  painter.save();
  // Texts at the scale, drawn by the painter at that size.
  painter.save();
  painter.scale(factor, factor);
  painter.setPen(kInk);
  for (const Text& drawn : texts()) {
    const auto& [font, ascent] = FontOfSize(drawn.points);
    painter.setFont(font);
    // The point given is the top left of the text's line box.
    const QPoint topLeft = PixelPoint(drawn.x, drawn.y);
    painter.drawText(QPointF(topLeft.x(), topLeft.y() + ascent), Utf8(drawn.text));
  }
  painter.restore();

  // Objects lie above all text, on whole pixels of the scaled picture, without anti-aliasing,
  // so that every line is as sharp at every scale as at the designed one.
  painter.setRenderHint(QPainter::Antialiasing, false);
  for (const Object& object : objects()) {
    if (!object.visible) continue;
    QPen pen(kInk, ScaledPixels(object.penWidth, factor));
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    if (const auto* line = std::get_if<LineEnds>(&object.geometry)) {
      painter.drawLine(Scaled(PixelPoint(line->x1, line->y1), factor),
                       Scaled(PixelPoint(line->x2, line->y2), factor));
    } else {
      // The outline lies inside the box: a box w pixels wide covers w pixels.
      const PixelBox box = BoxPixels(std::get<RectangleBox>(object.geometry));
      const QPoint topLeft(box.left, box.top);
      const QPoint scaledTopLeft = Scaled(topLeft, factor);
      const QPoint scaledEnd = Scaled(topLeft + QPoint(box.width, box.height), factor);
      painter.setBrush(kPaper);
      painter.drawRect(
          QRect(scaledTopLeft, QSize(std::max(scaledEnd.x() - scaledTopLeft.x(), 1) - 1,
                                     std::max(scaledEnd.y() - scaledTopLeft.y(), 1) - 1)));
      painter.setBrush(Qt::NoBrush);
    }
  }
  painter.restore();
}

void DrawingSurface::RenderBorder(QPainter& painter, const QRect& outer) const {
  const int x = outer.left();
  const int y = outer.top();
  const int r = outer.right();
  const int b = outer.bottom();
  if (border_ != layout::Border::Sunken) {
    // A flat one-pixel line in black.
    FillStrip(painter, x, y, r, y, kInk);
    FillStrip(painter, x, b, r, b, kInk);
    FillStrip(painter, x, y, x, b, kInk);
    FillStrip(painter, r, y, r, b, kInk);
    return;
  }
  // The sunken frame of two pixels: shadow above and left, light below and right, in the
  // greys of the style's own light palette, so that a dark theme does not change it.
  const QPalette shades = style()->standardPalette();
  const QColor dark = shades.color(QPalette::Dark);
  const QColor light = shades.color(QPalette::Light);
  const QColor shadow = shades.color(QPalette::Shadow);
  const QColor midlight = shades.color(QPalette::Midlight);
  FillStrip(painter, x, y, x, b - 1, dark);
  FillStrip(painter, x, y, r - 1, y, dark);
  FillStrip(painter, x, b, r, b, light);
  FillStrip(painter, r, y, r, b, light);
  FillStrip(painter, x + 1, y + 1, x + 1, b - 2, shadow);
  FillStrip(painter, x + 1, y + 1, r - 2, y + 1, shadow);
  FillStrip(painter, x + 1, b - 1, r - 1, b - 1, midlight);
  FillStrip(painter, r - 1, y + 1, r - 1, b - 1, midlight);
}

void DrawingSurface::RenderWhole(QPainter& painter, const QRect& outer, double factor) const {
  RenderBorder(painter, outer);
  const int width = layout::BorderPixels(border_);
  const QRect inner = outer.adjusted(width, width, -width, -width);
  painter.save();
  painter.setClipRect(inner);
  painter.fillRect(inner, kPaper);
  painter.translate(inner.topLeft());
  RenderInner(painter, factor);
  painter.restore();
}

void DrawingSurface::RenderAsDesigned(QPainter& painter) const {
  RenderWhole(painter, QRect(QPoint(0, 0), designedSize_), 1);
}

TakenPicture DrawingSurface::Taken() const {
  return {accessibleName(), designedSize_, false,
          [this](QPainter& painter) { RenderAsDesigned(painter); }};
}

QImage DrawingSurface::Picture(qreal scale) const { return PictureImage(Taken(), scale); }

void DrawingSurface::CopyToClipboard() const {
  const TableCells cells = copiedCells_ ? copiedCells_() : TableCells();
  if (cells.empty()) {
    CopyPictureToClipboard();
    return;
  }
  auto* data = new QMimeData;
  data->setText(Utf8(TabSeparatedText(cells)));
  data->setHtml(Utf8(TableHtml(cells)));
  QApplication::clipboard()->setMimeData(data);
}

void DrawingSurface::CopyPictureToClipboard() const {
  auto* data = new QMimeData;
  data->setImageData(Picture(devicePixelRatioF()));
  QApplication::clipboard()->setMimeData(data);
}

QString DrawingSurface::SaveAs(const QString& path) const { return SavePicture(Taken(), path); }

QString DrawingSurface::Print(QPrinter& printer) const { return PrintPicture(Taken(), printer); }

void DrawingSurface::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  RenderWhole(painter, rect(), viewScale_);
}

}  // namespace hakohige
