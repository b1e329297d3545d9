/*
 * Paints a kept picture in a framed Qt widget and takes that picture out to the clipboard, a file
 * or a printer. A choice in the context menu arrives at Run, which calls the matching output and
 * emits failed when a message comes back. Screen and outputs both get their marks from
 * SurfaceMarks: painting passes the window's scale and the widget's pixel size, while Taken lets
 * the output choose its own factor. Changed brings visibility, tooltip and pixels in line with the
 * kept picture.
 */
#include "desktop/drawing_surface.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QPainter>

#include "desktop/marks_painter.h"
#include "desktop/qt_text.h"
#include "form/descriptions.h"
#include "form/units.h"

namespace hakohige {

namespace {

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

}  // namespace

// The widget owns the action as its parent, but the shortcut works only once the caller has also
// added the action to the widget. A key of 0 gives an item without a shortcut.
QAction* MenuAction(QWidget* widget, std::string_view caption, char key) {
  auto* action = new QAction(QtText(caption), widget);
  if (key) {
    action->setShortcut(QKeySequence(QtText(ShortcutText(key))));
    // Limits the key to the widget that has the focus, so two surfaces in one window can use the
    // same key without Qt finding it ambiguous.
    action->setShortcutContext(Qt::WidgetShortcut);
  }
  return action;
}

QAction* MenuSeparator(QWidget* widget) {
  auto* separator = new QAction(widget);
  separator->setSeparator(true);
  return separator;
}

namespace {

// Returning null leaves other classes to Qt's other factories; the name check is also what makes
// the downcast valid.
QAccessibleInterface* SurfaceAccessible(const QString& className, QObject* object) {
  if (className != QLatin1String(DrawingSurface::staticMetaObject.className())) return nullptr;
  return new AccessibleSurface(static_cast<DrawingSurface*>(object));
}

}  // namespace

// The initialisers follow the order of the members' declaration: designedSize_ reads control_, so
// control_ must stay declared before it.
DrawingSurface::DrawingSurface(const layout::SurfaceRole& surface, QWidget* parent)
    : QFrame(parent),
      KeptPicture(surface),
      content_(surface.content),
      control_(layout::ControlOf(surface)),
      designedSize_(TwipsToWholePixels(control_.rect.width),
                    TwipsToWholePixels(control_.rect.height)) {
  // A function-local static, so the factory is installed once per process however many surfaces
  // are made.
  static const bool accessibleInstalled = [] {
    QAccessible::installFactory(SurfaceAccessible);
    return true;
  }();
  (void)accessibleInstalled;
  // The frame's width sets the inner area; the border itself is painted with the picture.
  if (control_.border == layout::Border::Sunken) {
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
  } else {
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
  }
  SetTextMeasure(MarkTextTwips);
  // Sets the first visibility and tooltip. Called from a constructor, this runs DrawingSurface's
  // own Changed even if a subclass overrides it.
  Changed();
  // Takes the focus by the tab key and by a click, so that the keys of its menu reach it.
  setFocusPolicy(Qt::StrongFocus);
  // Qt builds the context menu from the widget's actions, so the order in which they are added is
  // the order of the menu.
  setContextMenuPolicy(Qt::ActionsContextMenu);
  AddMenu(surface);
}

void DrawingSurface::AddMenu(const layout::SurfaceRole& surface) {
  for (const SurfaceMenuItem& item : SurfaceMenu(surface)) {
    if (item.separatorBefore) {
      QAction* separator = MenuSeparator(this);
      addAction(separator);
      if (item.action == SurfaceAction::SaveHandout) handoutSeparator_ = separator;
    }
    auto* action = MenuAction(this, item.caption, item.key);
    // The action is copied into the lambda, because item is only a reference into the list being
    // looped over.
    connect(action, &QAction::triggered, this, [this, run = item.action] { Run(run); });
    addAction(action);
  }
}

// Both insertions go before the same separator, giving separator, view item, handout separator. If
// the menu had no handout separator, the null pointer would make Qt append them at the end.
void DrawingSurface::AddViewItem(const std::function<void()>& open) {
  insertAction(handoutSeparator_, MenuSeparator(this));
  auto* action = MenuAction(this, kOpenViewItem.caption, kOpenViewItem.key);
  connect(action, &QAction::triggered, this, open);
  insertAction(handoutSeparator_, action);
}

// An empty failure means there is nothing to report. The handout items do nothing, and say
// nothing, until SetHandout has been called.
void DrawingSurface::Run(SurfaceAction action) {
  QString failure;
  switch (action) {
    case SurfaceAction::Copy:
      CopyToClipboard();
      break;
    case SurfaceAction::CopyPicture:
      CopyPictureToClipboard();
      break;
    case SurfaceAction::SavePicture:
      failure = AskAndSavePicture(this, Taken(), QtText(DialogTitle(layout::kSavePictureItem)));
      break;
    case SurfaceAction::Print:
      failure = AskAndPrintPicture(this, Taken());
      break;
    case SurfaceAction::SaveHandout:
      if (handout_) {
        failure =
            AskAndSavePicture(this, handout_(), QtText(DialogTitle(layout::kSaveHandoutItem)));
      }
      break;
    case SurfaceAction::PrintHandout:
      if (handout_) failure = AskAndPrintPicture(this, handout_());
      break;
  }
  if (!failure.isEmpty()) emit failed(failure);
}

void DrawingSurface::Changed() {
  setVisible(shown());
  QString tip = QStringLiteral("右クリックのメニューで、コピー、保存、印刷ができます。");
  const std::string shortened = ShortenedTextsTip(shortenedTexts());
  if (!shortened.empty()) tip += QStringLiteral("\n\n") + QtText(shortened);
  // Compared first so that an unchanged tip sends no tooltip change event.
  if (tip != toolTip()) setToolTip(tip);
  update();
}

// Only repaints; the widget's geometry is left to the caller.
void DrawingSurface::SetViewScale(double factor) {
  if (factor == viewScale_) return;
  viewScale_ = factor;
  update();
}

// The lambda holds this, so the result must not outlive the surface, and it draws what the surface
// keeps when it is called, not when it was taken. viewScale_ plays no part.
TakenPicture DrawingSurface::Taken() const {
  return {accessibleName(), designedSize_, false,
          [this](double factor) { return SurfaceMarks(*this, control_, factor); }};
}

QImage DrawingSurface::Picture(qreal scale) const { return PictureImage(Taken(), scale); }

void DrawingSurface::CopyToClipboard() const {
  const TableCells cells = copiedCells_ ? copiedCells_() : TableCells();
  if (cells.empty()) {
    CopyPictureToClipboard();
    return;
  }
  auto* data = new QMimeData;
  data->setText(QtText(TabSeparatedText(cells)));
  data->setHtml(QtText(TableHtml(cells)));
  // The clipboard takes ownership of data.
  QApplication::clipboard()->setMimeData(data);
}

void DrawingSurface::CopyPictureToClipboard() const { CopyPicture(Taken()); }

QString DrawingSurface::SaveAs(const QString& path) const { return SavePicture(Taken(), path); }

QString DrawingSurface::Print(QPrinter& printer) const { return PrintPicture(Taken(), printer); }

// QFrame's own painting is not called, since the marks already include the border and it would be
// drawn twice.
void DrawingSurface::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The widget's size is the window's place for it, each edge on a whole pixel.
  PaintMarks(painter, SurfaceMarks(*this, control_, viewScale_,
                                   MarkPlacement{PixelRect{0, 0, width(), height()}, false}));
}

}  // namespace hakohige
