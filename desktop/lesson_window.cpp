/*
 * Keeps a second window in step with the lesson view that Form1 holds. The constructor builds the
 * bar and an empty scrolling column; Follow then reads the state and figures from form_, makes or
 * drops views to match and ends in Refit, which sets their scale. Nothing here changes form_
 * directly: the check box, the class width list and closing hand a handler to actions_.run, and
 * failures go to actions_.report. Until Follow has made views, FocusFirstFigure and Refit do
 * nothing.
 */
#include "desktop/lesson_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>

#include "desktop/figure_view.h"
#include "desktop/focus_frame.h"
#include "desktop/japanese_font.h"
#include "desktop/marks_painter.h"
#include "desktop/qt_text.h"
#include "desktop/system_colour.h"
#include "form/layout.h"
#include "form/lesson.h"
#include "form/surface_outputs.h"
#include "form/worksheet.h"

namespace hakohige {

namespace {

// Around each figure, room for the focus ring on the green.
constexpr int kSpacing = 12;
// Each control at least as high as a finger needs on a touch screen.
constexpr int kControlHeight = 32;

void Green(QWidget* widget) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, SystemColour(layout::kFormBackground, widget->palette()));
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

// A caption on the green stands on the button face, as the designed option buttons do.
void OnButtonFace(QWidget* widget) {
  // Child widgets inherit the window's green through the palette, so a caption needs its own
  // Window and WindowText colours.
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, SystemColour(layout::kButtonFace, palette));
  palette.setColor(QPalette::WindowText, SystemColour(layout::kButtonText, palette));
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

}  // namespace

LessonWindow::LessonWindow(const Form1& form, Actions actions, QWidget* parent)
    : QWidget(parent, Qt::Window), form_(form), actions_(std::move(actions)) {
  setObjectName(QStringLiteral("LessonWindow"));
  setWindowTitle(QtText(layout::kLessonViewCaption));
  setFont(LayoutFont(layout::kDefaultFontPoints * 4 / 3));
  Green(this);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  BuildBar();
  layout->addWidget(bar_);
  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The figures take the focus; the area itself only scrolls.
  scroll_->setFocusPolicy(Qt::NoFocus);
  content_ = new QWidget;
  content_->setObjectName(QStringLiteral("Figures"));
  Green(content_);
  column_ = new QVBoxLayout(content_);
  column_->setContentsMargins(kSpacing, kSpacing, kSpacing, kSpacing);
  column_->setSpacing(kSpacing);
  // Takes the spare height, so that few figures stay at the top; Follow inserts views before it
  // and relies on its being last.
  column_->addStretch();
  scroll_->setWidget(content_);
  Green(scroll_->viewport());
  // The figures fit the area's width as it has it, once its layout has given it.
  scroll_->viewport()->installEventFilter(this);
  layout->addWidget(scroll_, 1);
  new FocusFrame(bar_);
  new FocusFrame(content_);
  // Escape closes the window wherever its focus is, as its close control does.
  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  escape->setContext(Qt::WindowShortcut);
  connect(escape, &QShortcut::activated, this, &QWidget::close);
  resize(1100, 760);
}

LessonWindow::~LessonWindow() = default;

void LessonWindow::BuildBar() {
  bar_ = new QWidget(this);
  bar_->setObjectName(QStringLiteral("LessonBar"));
  auto* row = new QHBoxLayout(bar_);
  row->setContentsMargins(kSpacing, kSpacing / 2, kSpacing, kSpacing / 2);
  row->setSpacing(kSpacing);
  measures_ = new QCheckBox(QtText(kLessonMeasuresCaption), bar_);
  measures_->setObjectName(QStringLiteral("Measures"));
  OnButtonFace(measures_);
  widthLabel_ = new QLabel(QtText(kLessonClassWidthCaption), bar_);
  OnButtonFace(widthLabel_);
  widths_ = new QComboBox(bar_);
  widths_->setObjectName(QStringLiteral("ClassWidth"));
  widths_->setAccessibleName(widthLabel_->text());
  widthLabel_->setBuddy(widths_);
  close_ = new QPushButton(QtText(kLessonCloseCaption), bar_);
  close_->setObjectName(QStringLiteral("Close"));
  close_->setAutoDefault(false);
  close_->installEventFilter(this);
  for (QWidget* control :
       std::initializer_list<QWidget*>{measures_, widthLabel_, widths_, close_}) {
    control->setMinimumHeight(kControlHeight);
  }
  close_->setMinimumWidth(96);
  row->addWidget(measures_);
  row->addSpacing(kSpacing);
  row->addWidget(widthLabel_);
  row->addWidget(widths_);
  row->addStretch();
  row->addWidget(close_);
  connect(measures_, &QCheckBox::toggled, this, [this](bool shown) {
    actions_.run([shown](Form1& form) {
      form.ShowLessonMeasures(shown);
      return std::optional<Message>();
    });
  });
  // activated comes from the user's choice alone, so Follow can clear and refill the list without
  // calling back here.
  connect(widths_, &QComboBox::activated, this, [this](int index) {
    const double width = widths_->itemData(index).toDouble();
    actions_.run([width](Form1& form) { return form.ChooseLessonClassWidth(width); });
  });
  connect(close_, &QPushButton::clicked, this, &QWidget::close);
}

void LessonWindow::Follow() {
  const LessonViewState& view = form_.lessonView();
  // shown_ starts empty, so the first call builds the window whatever the state; later calls with
  // an equal state leave the figures and the focus alone.
  if (shown_ == view) return;
  shown_ = view;
  // Taken before any view is deleted, as a deleted view's place is lost. -1 means the focus is
  // elsewhere, such as on the class width list, and it is then not moved.
  const int focused = [&] {
    for (size_t i = 0; i < views_.size(); ++i) {
      if (views_[i]->hasFocus()) return static_cast<int>(i);
    }
    return -1;
  }();
  const std::vector<Figure> figures = form_.lessonFigures(MarkTextTwips);
  // As many views as figures, each showing its own; the focus stays at its place.
  while (views_.size() > figures.size()) {
    delete views_.back();
    views_.pop_back();
  }
  while (views_.size() < figures.size()) {
    auto* view = new FigureView(content_);
    connect(view, &FigureView::failed, this, [this](const QString& m) { actions_.report(m); });
    connect(view, &FigureView::worksheetAsked, this, &LessonWindow::TakeOutWorksheet);
    column_->insertWidget(column_->count() - 1, view, 0, Qt::AlignHCenter);
    if (!views_.empty()) setTabOrder(views_.back(), view);
    views_.push_back(view);
  }
  for (size_t i = 0; i < figures.size(); ++i) views_[i]->SetFigure(figures[i]);
  if (focused >= 0 && !views_.empty()) {
    // With the focus on the third of three figures and one figure left, min(2, 0) puts it on the
    // first.
    views_[std::min(static_cast<size_t>(focused), views_.size() - 1)]->setFocus();
  }

  // setChecked emits toggled when the value changes, which would send the state back to Form1
  // through run in the middle of this update.
  measures_->blockSignals(true);
  measures_->setChecked(view.measuresShown);
  measures_->blockSignals(false);
  widths_->clear();
  const bool histogram = view.lesson && view.lesson->scale;
  widthLabel_->setVisible(histogram);
  widths_->setVisible(histogram);
  if (histogram) {
    for (const double width : view.lesson->classWidths) {
      widths_->addItem(QtText(LessonNumber(width)), width);
    }
    widths_->setCurrentIndex(widths_->findData(view.lesson->classes.width));
  }
  setWindowTitle(QtText(std::string(layout::kLessonViewCaption) +
                        (view.lesson && !view.lesson->title.empty() ? "　－　" + view.lesson->title
                                                                    : std::string())));
  Refit();
}

void LessonWindow::FocusFirstFigure() {
  if (!views_.empty()) views_.front()->setFocus(Qt::OtherFocusReason);
}

void LessonWindow::Refit() {
  if (views_.empty()) return;
  // Every figure is as wide as the others: all at the factor that fits the area's width.
  int room = scroll_->viewport()->width() - 2 * kSpacing;
  // The vertical bar's width is kept free even while it is hidden, so that its coming and going
  // does not change the factor and set off another change. With a 16 pixel bar, a viewport of 1100
  // gives 1100 - 24 - 16 = 1060, and one of 1084 beside the bar gives 1084 - 24 = 1060.
  if (scroll_->verticalScrollBar()->isHidden())
    room -= scroll_->verticalScrollBar()->sizeHint().width();
  // A first figure designed 530 wide in a room of 1060 gives factor 2. The floor of 0.25 keeps the
  // factor positive where the area is so narrow that room is zero or negative.
  const double factor =
      std::max(0.25, room / static_cast<double>(views_.front()->DesignedSize().width()));
  for (FigureView* view : views_) view->SetFactor(factor);
}

std::vector<TakenPicture> LessonWindow::Worksheet() const {
  std::vector<TakenPicture> pages;
  for (const Figure& page : form_.worksheetPages(MarkTextTwips)) {
    // The closure keeps its own copy of the page, because the list from worksheetPages ends with
    // the loop while the marks are made later, at the factor of the file or printer.
    pages.push_back({QtText(kWorksheetName),
                     QSize(TwipsToWholePixels(page.width), TwipsToWholePixels(page.height)), true,
                     [page](double factor) { return FigureMarks(page, factor); }});
  }
  return pages;
}

void LessonWindow::TakeOutWorksheet(ViewAction action) {
  const std::vector<TakenPicture> pages = Worksheet();
  // Both dialogs take the document's name from the first page, so an empty list must stop here.
  if (pages.empty()) return;
  const QString failure =
      action == ViewAction::PrintWorksheet
          ? AskAndPrintPages(this, pages)
          : AskAndSavePages(this, pages, QStringLiteral("ワークシートと解答を PDF に保存"));
  if (!failure.isEmpty()) actions_.report(failure);
}

void LessonWindow::closeEvent(QCloseEvent* event) {
  QWidget::closeEvent(event);
  // The close button and Escape both arrive here through QWidget::close, as does the title bar's
  // control, so Form1 is told in one place that the view is closed.
  actions_.run([](Form1& form) {
    form.CloseLessonView();
    return std::optional<Message>();
  });
}

bool LessonWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == scroll_->viewport() && event->type() == QEvent::Resize) Refit();
  // Enter and the keypad's Enter press the focused button, as in the designed window.
  if (watched == close_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // A held key repeats, and the repeats are passed on without a click; returning true keeps the
    // first press from the button itself.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && !key->isAutoRepeat()) {
      close_->click();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace hakohige
