#include "desktop/form1_window.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QUrl>
#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "desktop/announcer.h"
#include "desktop/drawing_surface.h"
#include "desktop/focus_frame.h"
#include "desktop/japanese_font.h"
#include "desktop/lesson_window.h"
#include "desktop/marks_painter.h"
#include "desktop/qt_text.h"
#include "desktop/scaled_style.h"
#include "desktop/system_colour.h"
#include "desktop/workbook_program.h"
#include "form/descriptions.h"
#include "form/file_trouble.h"
#include "form/fitted_text.h"
#include "form/font_notice.h"
#include "form/layout.h"
#include "form/units.h"
#include "workbook/xlsx/embedded_application.h"

namespace hakohige {

namespace {

void ShowMessageBox(QWidget* window, const Message& message) {
  QMessageBox box(
      message.kind == Message::Kind::Failure ? QMessageBox::Warning : QMessageBox::Information,
      window->windowTitle(), QtText(message.text), QMessageBox::Ok, window);
  box.exec();
}

void SetColours(QWidget* widget, const QColor& background, const QColor& foreground) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, background);
  palette.setColor(QPalette::WindowText, foreground);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

QColor Shown(const layout::Colour& colour) { return SystemColour(colour, QApplication::palette()); }

// The local files of a drag, by their paths: none where it holds anything else too, a link
// from a web browser say. Only a file is ever read, and only as a workbook.
std::vector<std::filesystem::path> DroppedFiles(const QMimeData* data) {
  std::vector<std::filesystem::path> files;
  if (data == nullptr) return files;
  for (const QUrl& url : data->urls()) {
    if (!url.isLocalFile()) return {};
    files.push_back(PathFrom(url.toLocalFile()));
  }
  return files;
}

}  // namespace

WindowServices DesktopServices() {
  // The workbook lies beside the program, wherever the program was started from.
  return {
      {PathFrom(QCoreApplication::applicationDirPath()) / kShippedWorkbookName, CreateApplication,
       DesktopWorkbookViewer([](const QUrl& url) { return QDesktopServices::openUrl(url); }),
       LibraryFileTrouble},
      ShowMessageBox};
}

Form1Window::Form1Window(WindowServices services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(QtText(layout::kCaption));
  setFont(LayoutFont(layout::kDefaultFontPoints));
  SetColours(this, Shown(layout::kFormBackground), palette().color(QPalette::WindowText));
  resize(DesignedSize());

  BuildControls();
  ConnectSurfaces();
  focusFrame_ = new FocusFrame(this);
  announcer_ = new Announcer(this);
  Rescale(FitToWindow(size()));
  setAcceptDrops(true);

  form_ = std::make_unique<Form1>(services_.form, *Picture2_, *Picture3_);
  Picture2_->SetCopiedCells([this] { return form_->state().tableCells; });
  Show(std::nullopt);
  WireClicks();
  // The focus starts on the first control of the tab order, ①.
  firstInTabOrder_->setFocus(Qt::OtherFocusReason);
}

void Form1Window::BuildControls() {
  std::vector<std::pair<int, QWidget*>> tabOrder;
  option1Group_ = new QButtonGroup(this);
  optionStyle_ = new ScaledStyle;
  optionStyle_->setParent(this);
  const QPalette system = palette();
  // The designed controls, then the one beyond them that opens the view 「くわしく見る」.
  std::vector<const layout::Control*> controls;
  for (const layout::Control& control : layout::kControls) controls.push_back(&control);
  controls.push_back(&layout::kLessonViewButton);
  for (const layout::Control* placed : controls) {
    const layout::Control& control = *placed;
    const QColor background = SystemColour(control.background, system);
    const QColor foreground = SystemColour(control.foreground, system);
    QWidget* widget = nullptr;
    switch (control.kind) {
      case layout::ControlKind::Label: {
        auto* label = new QLabel(QtText(control.caption), this);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        SetColours(label, background, foreground);
        if (&control == &layout::kTitleLabel) Label1_ = label;
        widget = label;
        break;
      }
      case layout::ControlKind::PushButton: {
        auto* button = new QPushButton(QtText(control.caption), this);
        button->setAutoDefault(false);
        button->setDefault(false);
        // Enter and the keypad's Enter press the focused button, as on the designed platform.
        button->installEventFilter(this);
        buttons_.emplace_back(&control, button);
        widget = button;
        break;
      }
      case layout::ControlKind::OptionButton: {
        auto* option = new QRadioButton(QtText(control.caption), this);
        option->setStyle(optionStyle_);
        // The whole rectangle in the button face, so that it shows on the green.
        SetColours(option, background, foreground);
        option1Group_->addButton(option, option1Group_->buttons().size());
        options_.push_back(&control);
        widget = option;
        break;
      }
      case layout::ControlKind::DrawingSurface: {
        const layout::SurfaceRole& role = layout::SurfaceOf(control);
        auto* surface = new DrawingSurface(role, this);
        (role.content == layout::SurfaceContent::Table ? Picture2_ : Picture3_) = surface;
        widget = surface;
        break;
      }
    }
    widget->setObjectName(QtText(control.name));
    placed_.emplace_back(&control, widget);
    const std::string_view accessible = layout::AccessibleName(control);
    if (!accessible.empty()) widget->setAccessibleName(QtText(accessible));
    if (control.kind != layout::ControlKind::Label) tabOrder.emplace_back(control.tabIndex, widget);
  }
  std::sort(tabOrder.begin(), tabOrder.end());
  firstInTabOrder_ = tabOrder.front().second;
  for (size_t i = 1; i < tabOrder.size(); ++i) {
    setTabOrder(tabOrder[i - 1].second, tabOrder[i].second);
  }
  // Of the option group only the selected button takes the focus by the tab key; the arrow
  // keys move the selection within the group.
  option1Group_->button(0)->setChecked(true);
  for (QAbstractButton* option : option1Group_->buttons()) {
    option->setFocusPolicy(option->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    connect(option, &QAbstractButton::toggled, option, [option](bool checked) {
      option->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
    });
  }
}

void Form1Window::ConnectSurfaces() {
  for (DrawingSurface* picture : {Picture2_, Picture3_}) {
    connect(picture, &DrawingSurface::failed, this, &Form1Window::ReportFailure);
    picture->SetHandout([this] { return Handout(); });
    picture->AddViewItem(
        [this] { Show(form_->LessonViewClick(), layout::kLessonViewButton.name); });
  }
}

void Form1Window::WireClicks() {
  // Every click on an option button, the selected one too, and a selection moved with the
  // arrow keys, is a sheet choice.
  connect(option1Group_, &QButtonGroup::idClicked, this,
          [this](int index) { Show(form_->Click(options_.at(static_cast<size_t>(index))->name)); });
  for (const auto& [control, button] : buttons_) {
    const std::string_view name = control->name;
    if (Form1::HasHandler(name)) {
      connect(button, &QPushButton::clicked, this,
              [this, name] { Show(form_->Click(name), name); });
    } else {
      // 終了 ends the program, as closing the window does.
      connect(button, &QPushButton::clicked, this, &QWidget::close);
    }
  }
}

Form1Window::~Form1Window() = default;

void Form1Window::Rescale(const ViewScale& scale) {
  if (scale == scale_) return;
  scale_ = scale;
  optionStyle_->SetFactor(scale.factor);
  for (const auto& [control, widget] : placed_) {
    widget->setGeometry(ScaledRect(control->rect, scale));
    QFont font = ControlFont(*control);
    font.setPixelSize(ScaledFontPixels(font.pixelSize(), scale.factor));
    widget->setFont(font);
  }
  ShowTitle();
  Picture2_->SetViewScale(scale.factor);
  Picture3_->SetViewScale(scale.factor);
  focusFrame_->Follow();
}

void Form1Window::ShowTitle() {
  const FittedText fitted = FittedTitle(title_, MarkTextWidth);
  QString lines;
  for (const std::string& line : fitted.lines) {
    if (!lines.isEmpty()) lines += QLatin1Char('\n');
    lines += QtText(line);
  }
  Label1_->setText(lines);
  QFont font = Label1_->font();
  font.setPixelSize(ScaledFontPixels(fitted.pixels, scale_.factor));
  Label1_->setFont(font);
  // A smaller size or a second line stands in the middle of the label; the designed line at
  // its top, as designed.
  const bool designed = fitted.pixels == PointsToPixels(layout::kTitleLabel.fontPoints);
  Label1_->setAlignment(Qt::AlignHCenter | (designed ? Qt::AlignTop : Qt::AlignVCenter));
  // The whole title for a screen reader, and for the pointer where it is shortened.
  Label1_->setAccessibleName(QtText(title_));
  Label1_->setToolTip(fitted.ended ? QtText(ShortenedTextsTip({title_})) : QString());
}

void Form1Window::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The size the window has, not the event's: when the window system reports two sizes before
  // the first reaches the window (openbox maximising a new window does), Qt hands the window
  // the first size after it has already taken the second, and sends no event for the second.
  Rescale(FitToWindow(size()));
}

bool Form1Window::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    const auto modifiers = key->modifiers() & ~Qt::KeypadModifier;
    if (enter && modifiers == Qt::NoModifier && !key->isAutoRepeat()) {
      auto* button = static_cast<QPushButton*>(watched);
      if (button->isEnabled()) button->click();
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

void Form1Window::WarnWithoutJapaneseFace() {
  if (JapaneseFace().isEmpty()) {
    services_.showMessage(this, {Message::Kind::Failure, NoJapaneseFontMessage()});
  }
}

void Form1Window::OpenWorkbook(const std::filesystem::path& path) {
  Show(form_->OpenWorkbook(path));
}

// Every drag that holds files or links is taken, so that a drop of anything but one workbook
// is told why it is not read (RefusedDrop); a text is left to the control under it.
void Form1Window::dragEnterEvent(QDragEnterEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void Form1Window::dragMoveEvent(QDragMoveEvent* event) {
  if (event->mimeData()->hasUrls()) event->acceptProposedAction();
}

void Form1Window::dropEvent(QDropEvent* event) {
  if (!event->mimeData()->hasUrls()) return;
  event->acceptProposedAction();
  const std::vector<std::filesystem::path> files = DroppedFiles(event->mimeData());
  const std::string first = files.empty() ? std::string() : WorkbookFileName(files.front());
  if (const std::optional<Message> refused = RefusedDrop(files.size(), first)) {
    services_.showMessage(this, *refused);
    return;
  }
  OpenWorkbook(files.front());
}

void Form1Window::ReportFailure(const QString& message) {
  if (!message.isEmpty())
    services_.showMessage(this, {Message::Kind::Failure, message.toStdString()});
}

TakenPicture Form1Window::Handout() const {
  const QRect area = ScaledRect(layout::HandoutArea(), ViewScale{});
  return {QtText(layout::kHandoutName), area.size(), true, [this](double factor) {
            return HandoutMarks(form_->handoutTitle(), *Picture2_, *Picture3_, factor,
                                [this](const std::string& text, float points) {
                                  return Picture2_->TextWidth(text, points);
                                });
          }};
}

void Form1Window::Show(const std::optional<Message>& message, std::string_view clicked) {
  const ControlStates& controls = form_->controls();
  setWindowTitle(QtText(controls.caption));
  QPalette palette = Label1_->palette();
  palette.setColor(QPalette::Window, Shown(controls.label1Background));
  palette.setColor(QPalette::WindowText, Shown(controls.label1Text));
  Label1_->setPalette(palette);
  if (controls.label1Caption != title_) {
    title_ = controls.label1Caption;
    ShowTitle();
  }
  // Empty on the window's green it shows nothing, and a screen reader would find a nameless
  // item there: hidden, which draws the same green.
  Label1_->setVisible(!controls.label1Caption.empty() ||
                      controls.label1Background != layout::kFormBackground);
  for (const auto& [control, button] : buttons_)
    button->setEnabled(controls.Enabled(control->name));
  // What a screen reader says of each surface beside its name: the numbers it shows. Set only
  // as it changes, since Qt tells the reader of every setting.
  for (const auto& [picture, description] :
       {std::pair{Picture2_, QtText(form_->tableDescription())},
        std::pair{Picture3_, QtText(form_->plotDescription())}}) {
    if (picture->accessibleDescription() != description) {
      picture->setAccessibleDescription(description);
    }
  }
  // The focus stays on the button, so a reader would say nothing of what it did: the title ①
  // read, or that ② or ③ drew. Before the box of a notice, which is read after it.
  if (!message || message->kind != Message::Kind::Failure) {
    const std::string& heard =
        clicked == "Command2" ? controls.label1Caption : form_->drawnNotice();
    if (!heard.empty()) announcer_->Say(QtText(heard));
  }
  ShowLessonView();
  if (message) services_.showMessage(this, *message);
}

void Form1Window::ShowLessonView() {
  if (!form_->lessonView().open) {
    if (lessonWindow_) lessonWindow_->hide();
    return;
  }
  if (!lessonWindow_) {
    lessonWindow_ =
        new LessonWindow(*form_,
                         {[this](const LessonWindow::Handler& handler) { Show(handler(*form_)); },
                          [this](const QString& message) { ReportFailure(message); }},
                         this);
  }
  lessonWindow_->Follow();
  if (lessonWindow_->isVisible()) return;
  lessonWindow_->show();
  lessonWindow_->raise();
  lessonWindow_->activateWindow();
  lessonWindow_->FocusFirstFigure();
}

}  // namespace hakohige
