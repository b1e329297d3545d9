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
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QUrl>
#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "desktop/drawing_surface.h"
#include "desktop/focus_frame.h"
#include "desktop/japanese_font.h"
#include "desktop/qt_text.h"
#include "desktop/scaled_style.h"
#include "desktop/system_colour.h"
#include "form/layout.h"
#include "form/units.h"

namespace hakohige {

namespace {

constexpr const char8_t* kWorkbookFileName = u8"データＢ.xlsx";

// The desktop's own program for .xlsx files. It cannot be told which sheet to show; the
// shipped workbook opens at its sample sheet.
void ShowInDesktopProgram(const std::filesystem::path& workbookPath, const std::string&) {
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(PathText(workbookPath)))) {
    throw WorkbookError(WorkbookErrorKind::ApplicationUnavailable,
                        "「" + WorkbookFileName(workbookPath) +
                            "」を開くプログラムが見つかりませんでした。.xlsx "
                            "のファイルを開ける表計算ソフトを入れてから、もう一度押してください。");
  }
}

void ShowMessageBox(QWidget* window, const Message& message) {
  QMessageBox box(
      message.kind == Message::Kind::Failure ? QMessageBox::Warning : QMessageBox::Information,
      window->windowTitle(), Utf8(message.text), QMessageBox::Ok, window);
  box.exec();
}

void SetColours(QWidget* widget, const QColor& background, const QColor& foreground) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, background);
  palette.setColor(QPalette::WindowText, foreground);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

// The window's green, which Label1 takes while it is empty, and Label1's white under a title.
QColor Green() { return SystemColour(layout::kFormBackground, QApplication::palette()); }
QColor White() { return SystemColour(layout::kWhite, QApplication::palette()); }
// The text on Label1's white, whatever the palette.
const QColor kBlack(0, 0, 0);

// The one local file of a drag, if that is what it holds: only a file is ever read, and only
// as a workbook.
std::optional<std::filesystem::path> DroppedFile(const QMimeData* data) {
  if (data == nullptr || !data->hasUrls() || data->urls().size() != 1) return std::nullopt;
  const QUrl url = data->urls().front();
  if (!url.isLocalFile()) return std::nullopt;
  return PathFrom(url.toLocalFile());
}

}  // namespace

WindowServices DesktopServices() {
  // The workbook lies beside the program, wherever the program was started from.
  return {
      {PathFrom(QCoreApplication::applicationDirPath()) / kWorkbookFileName, ShowInDesktopProgram},
      ShowMessageBox};
}

Form1Window::Form1Window(WindowServices services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(Utf8(layout::kCaption));
  setFont(LayoutFont(layout::kDefaultFontPoints));
  SetColours(this, Green(), palette().color(QPalette::WindowText));
  resize(DesignedSize());

  std::map<std::string_view, QWidget*> byName;
  std::vector<std::pair<int, QWidget*>> tabOrder;
  auto* option1Group = new QButtonGroup(this);
  optionStyle_ = new ScaledStyle;
  optionStyle_->setParent(this);
  const QPalette system = palette();
  for (const layout::Control& control : layout::kControls) {
    const QColor background = SystemColour(control.background, system);
    const QColor foreground = SystemColour(control.foreground, system);
    QWidget* widget = nullptr;
    switch (control.kind) {
      case layout::ControlKind::Label: {
        auto* label = new QLabel(Utf8(control.caption), this);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        SetColours(label, background, foreground);
        widget = label;
        break;
      }
      case layout::ControlKind::PushButton: {
        auto* button = new QPushButton(Utf8(control.caption), this);
        button->setAutoDefault(false);
        button->setDefault(false);
        widget = button;
        break;
      }
      case layout::ControlKind::OptionButton: {
        auto* option = new QRadioButton(Utf8(control.caption), this);
        option->setStyle(optionStyle_);
        // The whole rectangle in the button face, so that it shows on the green.
        SetColours(option, background, foreground);
        option1Group->addButton(option, option1Group->buttons().size());
        widget = option;
        break;
      }
      case layout::ControlKind::DrawingSurface: {
        const bool table = control.name == "Picture2";
        widget = new DrawingSurface(
            control,
            table ? std::span<const layout::SurfaceObject>(layout::kPicture2Objects)
                  : std::span<const layout::SurfaceObject>(layout::kPicture3Objects),
            Utf8(table ? layout::kCopyTableItem : layout::kCopyPlotItem), this);
        break;
      }
    }
    widget->setObjectName(Utf8(control.name));
    placed_.emplace_back(&control, widget);
    const std::string_view accessible =
        control.accessibleName.empty() ? control.caption : control.accessibleName;
    if (!accessible.empty()) widget->setAccessibleName(Utf8(accessible));
    if (control.kind != layout::ControlKind::Label) tabOrder.emplace_back(control.tabIndex, widget);
    byName[control.name] = widget;
  }
  std::sort(tabOrder.begin(), tabOrder.end());
  for (size_t i = 1; i < tabOrder.size(); ++i) {
    setTabOrder(tabOrder[i - 1].second, tabOrder[i].second);
  }

  Label1_ = static_cast<QLabel*>(byName.at("Label1"));
  Command1_ = static_cast<QPushButton*>(byName.at("Command1"));
  Command2_ = static_cast<QPushButton*>(byName.at("Command2"));
  Command3_ = static_cast<QPushButton*>(byName.at("Command3"));
  Command4_ = static_cast<QPushButton*>(byName.at("Command4"));
  Command6_ = static_cast<QPushButton*>(byName.at("Command6"));
  for (int i = 0; i < static_cast<int>(Option1_.size()); ++i) {
    Option1_[i] = static_cast<QRadioButton*>(option1Group->button(i));
  }
  Picture2_ = static_cast<DrawingSurface*>(byName.at("Picture2"));
  Picture3_ = static_cast<DrawingSurface*>(byName.at("Picture3"));
  for (DrawingSurface* picture : {Picture2_, Picture3_}) {
    connect(picture, &DrawingSurface::failed, this, &Form1Window::ReportFailure);
    // Both menus end in the handout of the title, the table and the plot together.
    auto* separator = new QAction(picture);
    separator->setSeparator(true);
    picture->addAction(separator);
    auto* save = new QAction(QStringLiteral("表と図をまとめて保存…"), picture);
    connect(save, &QAction::triggered, this, [this] {
      ReportFailure(AskAndSavePicture(this, Handout(), QStringLiteral("表と図をまとめて保存")));
    });
    picture->addAction(save);
    auto* print = new QAction(Utf8(layout::kPrintHandoutItem), picture);
    connect(print, &QAction::triggered, this,
            [this] { ReportFailure(AskAndPrintPicture(this, Handout())); });
    picture->addAction(print);
  }
  // Enter and the keypad's Enter press the focused button, as on the designed platform.
  for (QPushButton* button : {Command1_, Command2_, Command3_, Command4_, Command6_}) {
    button->installEventFilter(this);
  }
  Option1_[0]->setChecked(true);
  // Of the option group only the selected button takes the focus by the tab key; the arrow
  // keys move the selection within the group.
  for (QRadioButton* option : Option1_) {
    option->setFocusPolicy(option->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    connect(option, &QRadioButton::toggled, option, [option](bool checked) {
      option->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
    });
  }

  focusFrame_ = new FocusFrame(this);
  Rescale(FitToWindow(size()));
  setAcceptDrops(true);

  form_ = std::make_unique<Form1>(services_.form, *Picture2_, *Picture3_);
  Show(std::nullopt);

  // Every click on an option button, the selected one too, and a selection moved with the
  // arrow keys, is a sheet choice.
  connect(option1Group, &QButtonGroup::idClicked, this, [this](int index) {
    form_->Option1Click(index);
    Show(std::nullopt);
  });
  connect(Command2_, &QPushButton::clicked, this, [this] { Show(form_->Command2Click()); });
  connect(Command3_, &QPushButton::clicked, this, [this] { Show(form_->Command3Click()); });
  connect(Command4_, &QPushButton::clicked, this, [this] { Show(form_->Command4Click()); });
  connect(Command6_, &QPushButton::clicked, this, [this] { Show(form_->Command6Click()); });
  // 終了 ends the program, as closing the window does.
  connect(Command1_, &QPushButton::clicked, this, &QWidget::close);

  Command2_->setFocus(Qt::OtherFocusReason);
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
  Picture2_->SetViewScale(scale.factor);
  Picture3_->SetViewScale(scale.factor);
  focusFrame_->Follow();
}

void Form1Window::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  Rescale(FitToWindow(event->size()));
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

void Form1Window::OpenWorkbook(const std::filesystem::path& path) {
  Show(form_->OpenWorkbook(path));
}

void Form1Window::dragEnterEvent(QDragEnterEvent* event) {
  if (DroppedFile(event->mimeData())) event->acceptProposedAction();
}

void Form1Window::dragMoveEvent(QDragMoveEvent* event) {
  if (DroppedFile(event->mimeData())) event->acceptProposedAction();
}

void Form1Window::dropEvent(QDropEvent* event) {
  const std::optional<std::filesystem::path> file = DroppedFile(event->mimeData());
  if (!file) return;
  event->acceptProposedAction();
  OpenWorkbook(*file);
}

void Form1Window::ReportFailure(const QString& message) {
  if (!message.isEmpty())
    services_.showMessage(this, {Message::Kind::Failure, message.toStdString()});
}

TakenPicture Form1Window::Handout() const {
  // The part of the window that holds Label1 and both surfaces, as designed.
  const layout::Control& label1 = layout::ControlNamed("Label1");
  const layout::Control& picture2 = layout::ControlNamed("Picture2");
  const layout::Control& picture3 = layout::ControlNamed("Picture3");
  const auto designed = [](const layout::Control& control) {
    return ScaledRect(control.rect, ViewScale{});
  };
  const QRect area = designed(label1) | designed(picture2) | designed(picture3);
  return {QStringLiteral("四分位数の表と箱ひげ図"), area.size(), true,
          [this, area, designed, &label1, &picture2, &picture3](QPainter& painter) {
            painter.save();
            painter.translate(-area.topLeft());
            const ControlStates& controls = form_->controls();
            if (controls.label1OnWhite) {
              const QRect title = designed(label1);
              painter.save();
              painter.setClipRect(title);
              painter.setFont(ControlFont(label1));
              painter.setPen(kBlack);
              painter.drawText(title, Qt::AlignHCenter | Qt::AlignTop,
                               Utf8(controls.label1Caption));
              painter.restore();
            }
            for (const auto& [control, surface] :
                 {std::pair{&picture2, Picture2_}, std::pair{&picture3, Picture3_}}) {
              if (!surface->shown()) continue;
              painter.save();
              painter.translate(designed(*control).topLeft());
              surface->RenderAsDesigned(painter);
              painter.restore();
            }
            painter.restore();
          }};
}

void Form1Window::Show(const std::optional<Message>& message) {
  const ControlStates& controls = form_->controls();
  setWindowTitle(Utf8(controls.caption));
  QPalette palette = Label1_->palette();
  palette.setColor(QPalette::Window, controls.label1OnWhite ? White() : Green());
  if (controls.label1OnWhite) palette.setColor(QPalette::WindowText, kBlack);
  Label1_->setPalette(palette);
  Label1_->setText(Utf8(controls.label1Caption));
  Command3_->setEnabled(controls.command3Enabled);
  Command4_->setEnabled(controls.command4Enabled);
  Picture2_->SetCopyText(Utf8(form_->tableText()), Utf8(form_->tableHtml()));
  if (message) services_.showMessage(this, *message);
}

}  // namespace hakohige
