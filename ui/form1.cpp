/*
 * Builds the window from the layout table and carries a run through its steps. A sheet choice
 * resets the view, Command2 loads the sheet into seriesTable_, Command3 summarises it into
 * seriesSummary_ and draws the table, and Command4 scales and draws the plot from both. Each of
 * these steps enables the button of the next, and ShowNothingLoaded disables Command3 and Command4
 * again. The clicks that load, draw or open the workbook run inside Guarded, which turns an
 * exception into one message through services_.reportFailure.
 */
#include "ui/form1.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <algorithm>
#include <map>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#include "ui/box_plot.h"
#include "ui/drawing_surface.h"
#include "ui/japanese_font.h"
#include "ui/qt_text.h"
#include "ui/summary_table.h"
#include "ui/system_colour.h"
#include "ui/units.h"
#include "workbook/sample_sheet_viewer.h"
#include "workbook/sheet_loader.h"
#include "workbook/xlsx/embedded_application.h"

namespace hakohige {

namespace {

// As char8_t the name is read by std::filesystem::path as UTF-8 on every platform; plain char
// would be read in the platform's own encoding, which on Windows is a code page.
constexpr const char8_t* kWorkbookFileName = u8"データＢ.xlsx";

// The desktop's own program for .xlsx files. It cannot be told which sheet to show; the
// shipped workbook opens at its sample sheet.
void ShowInDesktopProgram(const std::filesystem::path& workbookPath, const std::string&) {
  // openUrl tells of a failure only by returning false. Thrown as a WorkbookError, the sentence is
  // shown as it stands when it reaches Guarded.
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(PathText(workbookPath)))) {
    throw WorkbookError(WorkbookErrorKind::ApplicationUnavailable,
                        "「" + WorkbookFileName(workbookPath) +
                            "」を開くプログラムが見つかりませんでした。.xlsx "
                            "のファイルを開ける表計算ソフトを入れてから、もう一度押してください。");
  }
}

// exec returns only once the user has closed the box, so the caller waits here.
void ShowMessageBox(QWidget* window, const QString& message) {
  QMessageBox box(QMessageBox::Warning, window->windowTitle(), message, QMessageBox::Ok, window);
  box.exec();
}

void SetColours(QWidget* widget, const QColor& background, const QColor& foreground) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, background);
  palette.setColor(QPalette::WindowText, foreground);
  widget->setPalette(palette);
  // A plain child widget does not paint its Window colour unless told to fill its background;
  // without this a label's new colour would not show.
  widget->setAutoFillBackground(true);
}

// The window's green, which Label1 takes while it is empty, and Label1's white under a title.
QColor Green() { return SystemColour(layout::kFormBackground, QApplication::palette()); }
QColor White() { return SystemColour(layout::kWhite, QApplication::palette()); }

}  // namespace

// applicationDirPath needs the application object, and this function is the default argument of
// Form1's constructor, so the QApplication must exist before the window is made.
Form1Services DesktopServices() {
  // The workbook lies beside the program, wherever the program was started from.
  return {PathFrom(QCoreApplication::applicationDirPath()) / kWorkbookFileName,
          ShowInDesktopProgram, ShowMessageBox};
}

// The order matters: the controls are made first, then picked out into the members, then
// connected, and Load comes after that because it uses the buttons and surfaces through those
// members.
Form1::Form1(Form1Services services, QWidget* parent)
    : QWidget(parent), services_(std::move(services)) {
  setObjectName(QStringLiteral("Form1"));
  setWindowTitle(Utf8(layout::kCaption));
  setFont(LayoutFont(layout::kDefaultFontPoints));
  SetColours(this, Green(), palette().color(QPalette::WindowText));
  resize(TwipsToWholePixels(layout::kInnerWidth), TwipsToWholePixels(layout::kInnerHeight));

  std::map<std::string_view, QWidget*> byName;
  std::vector<std::pair<int, QWidget*>> tabOrder;
  auto* option1Group = new QButtonGroup(this);
  // Taken after SetColours, so its Window role is already the green; the roles SetColours did not
  // touch are still the system's.
  const QPalette system = palette();
  for (const layout::Control& control : layout::kControls) {
    const QColor background = SystemColour(control.background, system);
    const QColor foreground = SystemColour(control.foreground, system);
    QWidget* widget = nullptr;
    switch (control.kind) {
      case layout::ControlKind::Label: {
        auto* label = new QLabel(Utf8(control.caption), this);
        // Label1 later shows a title read from the workbook; as plain text, a title with angle
        // brackets is not taken for markup.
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
        // The whole rectangle in the button face, so that it shows on the green.
        SetColours(option, background, foreground);
        // The id is the group's size before the option joins it, so the options get 0, 1, 2 and so
        // on in layout order. Option1Click uses the id as an index into kSheetNames, so both must
        // keep the same order.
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
            table ? QStringLiteral("表をコピー") : QStringLiteral("図をコピー"), this);
        break;
      }
    }
    widget->setObjectName(Utf8(control.name));
    widget->setGeometry(TwipsToWholePixels(control.rect.left), TwipsToWholePixels(control.rect.top),
                        TwipsToWholePixels(control.rect.width),
                        TwipsToWholePixels(control.rect.height));
    widget->setFont(ControlFont(control));
    const std::string_view accessible =
        control.accessibleName.empty() ? control.caption : control.accessibleName;
    if (!accessible.empty()) widget->setAccessibleName(Utf8(accessible));
    if (control.kind != layout::ControlKind::Label) tabOrder.emplace_back(control.tabIndex, widget);
    byName[control.name] = widget;
  }
  // Pairs sort by tabIndex first. Two equal indexes would be ordered by pointer, that is
  // arbitrarily, so the layout must give each control other than a label its own index.
  std::sort(tabOrder.begin(), tabOrder.end());
  for (size_t i = 1; i < tabOrder.size(); ++i) {
    setTabOrder(tabOrder[i - 1].second, tabOrder[i].second);
  }

  // at throws if the layout lacks one of these names, and the casts hold only while the layout
  // gives each name the kind expected here.
  Label1_ = static_cast<QLabel*>(byName.at("Label1"));
  Command1_ = static_cast<QPushButton*>(byName.at("Command1"));
  Command2_ = static_cast<QPushButton*>(byName.at("Command2"));
  Command3_ = static_cast<QPushButton*>(byName.at("Command3"));
  Command4_ = static_cast<QPushButton*>(byName.at("Command4"));
  Command6_ = static_cast<QPushButton*>(byName.at("Command6"));
  // button(i) is null for an id no option has, and the code below uses the pointers untested, so
  // the layout must define an option for each place in Option1_.
  for (int i = 0; i < static_cast<int>(Option1_.size()); ++i) {
    Option1_[i] = static_cast<QRadioButton*>(option1Group->button(i));
  }
  Picture2_ = static_cast<DrawingSurface*>(byName.at("Picture2"));
  Picture3_ = static_cast<DrawingSurface*>(byName.at("Picture3"));
  for (DrawingSurface* picture : {Picture2_, Picture3_}) {
    connect(picture, &DrawingSurface::failed, this,
            [this](const QString& message) { services_.reportFailure(this, message); });
  }
  // setChecked does not emit idClicked, so this is no sheet choice; Load sets the matching sheet
  // name itself.
  Option1_[0]->setChecked(true);
  // Of the option group only the selected button takes the focus by the tab key; the arrow
  // keys move the selection within the group.
  for (QRadioButton* option : Option1_) {
    // The first option was checked before toggled was connected, so the starting policy has to be
    // set here by hand.
    option->setFocusPolicy(option->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    connect(option, &QRadioButton::toggled, option, [option](bool checked) {
      option->setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
    });
  }

  // Every click on an option button, the selected one too, and a selection moved with the
  // arrow keys, is a sheet choice.
  connect(option1Group, &QButtonGroup::idClicked, this, &Form1::Option1Click);
  connect(Command2_, &QPushButton::clicked, this, &Form1::Command2Click);
  connect(Command3_, &QPushButton::clicked, this, &Form1::Command3Click);
  connect(Command4_, &QPushButton::clicked, this, &Form1::Command4Click);
  connect(Command6_, &QPushButton::clicked, this, &Form1::Command6Click);
  connect(Command1_, &QPushButton::clicked, this, &Form1::Command1Click);

  Load();
  // The run starts at Command2, as Load has just disabled Command3 and Command4.
  Command2_->setFocus(Qt::OtherFocusReason);
}

Form1::~Form1() = default;

void Form1::SetLabel1Background(const QColor& colour) {
  QPalette palette = Label1_->palette();
  palette.setColor(QPalette::Window, colour);
  Label1_->setPalette(palette);
}

// Hides without clearing: seriesTable_ and seriesSummary_ keep their old values, and the disabled
// buttons keep them from being drawn.
void Form1::ShowNothingLoaded() {
  SetLabel1Background(Green());
  Command3_->setEnabled(false);
  Picture2_->hide();
  Command4_->setEnabled(false);
  Picture3_->hide();
}

void Form1::Load() {
  ShowNothingLoaded();
  sheetName_ = layout::kSheetNames[0];
  FillStepTable(stepTable_);
  // Starts at 1 because element 0 is the one the copies are made from.
  for (int i = 1; i < layout::kTickMarkCount; ++i) Picture3_->AddCopy(ObjectArray::Line4, i);
}

// Nothing is read from the workbook here; only the name is kept, for Command2 to load.
void Form1::Option1Click(int index) {
  sheetName_ = layout::kSheetNames.at(static_cast<size_t>(index));
  ShowNothingLoaded();
  Label1_->setText(QString());
}

void Form1::Command2Click() {
  Guarded([this] {
    // Comes first because it can throw: the title, its colour and Command3 then stay as they were.
    LoadSheet(services_.workbookPath, sheetName_, seriesTable_, CreateApplication);
    SetLabel1Background(White());
    Label1_->setText(Utf8(CellText(seriesTable_.title)));
    Command3_->setEnabled(true);
  });
}

void Form1::Command3Click() {
  Guarded([this] {
    // Fills seriesSummary_ while drawing, so the copy text, which reads the summaries, must be
    // made after it.
    DrawSummaryTable(*Picture2_, seriesTable_, seriesSummary_);
    Picture2_->SetCopyText(Utf8(SummaryTableText(seriesTable_, seriesSummary_)));
    Command4_->setEnabled(true);
  });
}

void Form1::Command4Click() {
  Guarded([this] {
    const std::optional<AxisScale> scale =
        ComputeAxisScale(stepTable_, seriesSummary_[0], seriesSummary_[1]);
    // Without a scale nothing is drawn and the plot on view stays as it was.
    if (!scale) {
      // A missing scale is a result and not an exception, so it is reported here and not by
      // Guarded's handlers.
      services_.reportFailure(
          this, WhyNoScale(seriesSummary_) == MissingScale::NoData
                    ? QStringLiteral("どちらの組にもデータがないため、箱ひげ図をかけません。"
                                     "シートのＢ列とＣ列の２行目から数値を入れて、① "
                                     "から操作し直してください。")
                    : QStringLiteral("データの範囲が広すぎるため、箱ひげ図をかけません。"
                                     "最大値と最小値の差が 1010 "
                                     "より小さくなるようにしてください。"));
      return;
    }
    DrawBoxPlot(*Picture3_, *scale, seriesTable_, seriesSummary_);
  });
}

void Form1::Command6Click() {
  Guarded([this] {
    const WorkbookViewer viewer = services_.viewer;
    OpenSampleSheet(services_.workbookPath,
                    [viewer] { return CreateApplicationWithViewer(viewer); });
  });
}

void Form1::Command1Click() { close(); }

// The handlers go from the particular to the general: std::bad_alloc is a std::exception, so its
// handler would never be reached if it stood after that one.
void Form1::Guarded(const std::function<void()>& action) {
  QString message;
  try {
    action();
    return;
  } catch (const WorkbookError& error) {
    message = QString::fromUtf8(error.what());
  } catch (const std::bad_alloc&) {
    message = QStringLiteral(
        "メモリが足りなくなったため、操作を続けられませんでした。"
        "ほかのプログラムを閉じてから、もう一度操作してください。");
  } catch (const std::exception& error) {
    message = QStringLiteral(
                  "思いがけないエラーが起きたため、操作を続けられませんでした（%1）。"
                  "もう一度操作してください。")
                  .arg(QString::fromUtf8(error.what()));
  } catch (...) {
    message = QStringLiteral(
        "思いがけないエラーが起きたため、操作を続けられませんでした。"
        "もう一度操作してください。");
  }
  // Reached only after a failure, since success returns inside the try; by now the exception has
  // been dealt with and only its text is left.
  services_.reportFailure(this, message);
}

}  // namespace hakohige
