#include "desktop/drawing_surface.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QSvgGenerator>
#include <algorithm>
#include <functional>

#include "desktop/japanese_font.h"
#include "desktop/qt_text.h"
#include "desktop/system_colour.h"
#include "form/units.h"

namespace hakohige {

namespace {

QPoint PixelPoint(float x, float y) { return {TwipsToWholePixels(x), TwipsToWholePixels(y)}; }

}  // namespace

DrawingSurface::DrawingSurface(const layout::Control& control,
                               std::span<const layout::SurfaceObject> objects,
                               const QString& copyCaption, QWidget* parent)
    : QFrame(parent),
      KeptPicture(control, objects),
      background_(SystemColour(control.background, palette())),
      foreground_(SystemColour(control.foreground, palette())) {
  if (control.border == layout::Border::Sunken) {
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
  } else {
    // A flat one-pixel line in the window text colour.
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    QPalette framed = palette();
    framed.setColor(QPalette::WindowText, SystemColour(layout::kWindowText, palette()));
    setPalette(framed);
  }
  SetTextMeasure([this](const std::string& text, float points) {
    const QFontMetricsF metrics(FontOfSize(points).first);
    return static_cast<float>(PixelsToTwips(metrics.horizontalAdvance(Utf8(text))));
  });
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
  addItem(copyCaption, QKeySequence::Copy, [this] { CopyToClipboard(); });
  addItem(QStringLiteral("画像として保存…"), QKeySequence::Save, [this] { AskAndSave(); });
  addItem(QStringLiteral("印刷…"), QKeySequence::Print, [this] { AskAndPrint(); });
}

void DrawingSurface::Changed() {
  setVisible(shown());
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

void DrawingSurface::Render(QPainter& painter) const {
  painter.save();
  painter.fillRect(QRect(QPoint(0, 0), contentsRect().size()), background_);

  painter.setPen(foreground_);
  for (const Text& drawn : texts()) {
    const auto& [font, ascent] = FontOfSize(drawn.points);
    painter.setFont(font);
    // The point given is the top left of the text's line box.
    const QPoint topLeft = PixelPoint(drawn.x, drawn.y);
    painter.drawText(QPointF(topLeft.x(), topLeft.y() + ascent), Utf8(drawn.text));
  }

  // Objects lie above all text, on whole pixels, without anti-aliasing.
  painter.setRenderHint(QPainter::Antialiasing, false);
  const QColor lineColour = SystemColour(layout::kWindowText, palette());
  const QColor fillColour = SystemColour(layout::kWindowBackground, palette());
  for (const Object& object : objects()) {
    if (!object.visible) continue;
    QPen pen(lineColour, object.penWidth);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    if (const auto* line = std::get_if<LineEnds>(&object.geometry)) {
      painter.drawLine(PixelPoint(line->x1, line->y1), PixelPoint(line->x2, line->y2));
    } else {
      const auto& box = std::get<RectangleBox>(object.geometry);
      // The outline lies inside the box: a box w pixels wide covers w pixels.
      const QPoint topLeft = PixelPoint(box.left, box.top);
      const int width = std::max(TwipsToWholePixels(box.width), 1);
      const int height = std::max(TwipsToWholePixels(box.height), 1);
      painter.setBrush(fillColour);
      painter.drawRect(QRect(topLeft, QSize(width - 1, height - 1)));
      painter.setBrush(Qt::NoBrush);
    }
  }
  painter.restore();
}

void DrawingSurface::RenderWhole(QPainter& painter) const {
  const_cast<DrawingSurface*>(this)->drawFrame(&painter);
  painter.save();
  const QRect inner = contentsRect();
  painter.setClipRect(inner);
  painter.translate(inner.topLeft());
  Render(painter);
  painter.restore();
}

QImage DrawingSurface::Picture(qreal scale) const {
  QImage image((QSizeF(size()) * scale).toSize(), QImage::Format_RGB32);
  image.setDevicePixelRatio(scale);
  image.fill(background_);
  QPainter painter(&image);
  RenderWhole(painter);
  return image;
}

void DrawingSurface::CopyToClipboard() const {
  auto* data = new QMimeData;
  data->setImageData(Picture(devicePixelRatioF()));
  if (!copyText_.isEmpty()) data->setText(copyText_);
  QApplication::clipboard()->setMimeData(data);
}

QString DrawingSurface::SaveAs(const QString& path) const {
  const QString ending = QFileInfo(path).suffix().toLower();
  const QString name = QFileInfo(path).fileName();
  const QString unwritable =
      QStringLiteral(
          "「%1」に保存できませんでした。保存する場所に書き込めるか、"
          "ディスクに空きがあるかを確かめて、別の場所か名前で保存してください。")
          .arg(name);
  if (ending == QLatin1String("png")) {
    // Drawn at twice the screen's size, so that it stays sharp in a printed document.
    return Picture(std::max<qreal>(devicePixelRatioF(), 2)).save(path, "PNG") ? QString()
                                                                              : unwritable;
  }
  if (ending == QLatin1String("svg")) {
    QSvgGenerator generator;
    generator.setFileName(path);
    generator.setSize(size());
    generator.setViewBox(rect());
    generator.setTitle(accessibleName());
    QPainter painter;
    if (!painter.begin(&generator)) return unwritable;
    RenderWhole(painter);
    return painter.end() && QFileInfo(path).size() > 0 ? QString() : unwritable;
  }
  if (ending == QLatin1String("pdf")) {
    QPdfWriter writer(path);
    writer.setTitle(accessibleName());
    // One unit a logical pixel, on a page of exactly the surface's size.
    writer.setResolution(96);
    writer.setPageSize(QPageSize(QSizeF(size()) * 72.0 / 96.0, QPageSize::Point));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&writer)) return unwritable;
    RenderWhole(painter);
    return painter.end() ? QString() : unwritable;
  }
  return QStringLiteral(
             "「%1」には保存できません。ファイル名の終わりを .png、.svg、.pdf "
             "のどれかにしてください。")
      .arg(name);
}

QString DrawingSurface::Print(QPrinter& printer) const {
  QPainter painter;
  if (!painter.begin(&printer)) {
    return QStringLiteral("印刷を始められませんでした。プリンターの電源と接続を確かめてください。");
  }
  // Scaled to fit the page, keeping its proportions.
  const QRectF page = printer.pageRect(QPrinter::DevicePixel);
  const qreal scale = std::min(page.width() / width(), page.height() / height());
  painter.scale(scale, scale);
  RenderWhole(painter);
  painter.end();
  return QString();
}

void DrawingSurface::AskAndSave() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  QString selected;
  QString path = QFileDialog::getSaveFileName(
      this, QStringLiteral("画像として保存"), folder + QLatin1Char('/') + accessibleName() + ".png",
      QStringLiteral("PNG 画像 (*.png);;SVG 画像 (*.svg);;PDF (*.pdf)"), &selected);
  if (path.isEmpty()) return;
  // A name without a known ending takes the ending of the chosen kind.
  const QString ending = QFileInfo(path).suffix().toLower();
  if (ending != "png" && ending != "svg" && ending != "pdf") {
    path += selected.contains("svg") ? ".svg" : selected.contains("pdf") ? ".pdf" : ".png";
  }
  const QString failure = SaveAs(path);
  if (!failure.isEmpty()) emit failed(failure);
}

void DrawingSurface::AskAndPrint() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setDocName(accessibleName());
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() != QDialog::Accepted) return;
  const QString failure = Print(printer);
  if (!failure.isEmpty()) emit failed(failure);
}

void DrawingSurface::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  RenderWhole(painter);
}

}  // namespace hakohige
