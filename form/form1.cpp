// Form1's handlers, each as its steps, and the undo that makes a failed action change nothing.
#include "form/form1.h"

#include <array>
#include <exception>
#include <memory>
#include <new>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "form/box_plot.h"
#include "form/descriptions.h"
#include "form/layout.h"
#include "form/lesson_figures.h"
#include "form/load_notice.h"
#include "form/summary_table.h"
#include "form/worksheet.h"
#include "workbook/ascii.h"
#include "workbook/sample_sheet_viewer.h"
#include "workbook/sheet_loader.h"

namespace hakohige {

namespace {

// A step that cannot go on, with the sentence for the user; the action is undone.
class ActionFailure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

std::string NoScaleText(MissingScale missing) {
  switch (missing) {
    case MissingScale::NoData:
      return "どちらの組にもデータがないため、箱ひげ図をかけません。"
             "シートのＢ列とＣ列の２行目から数値を入れて、① から操作し直してください。";
    case MissingScale::SpanTooWide:
      break;
  }
  return "データの範囲が広すぎるため、箱ひげ図をかけません。"
         "最大値と最小値の差がもっと小さくなるようにしてください。";
}

// The push buttons with a handler, by their layout names.
struct ButtonHandler {
  std::string_view control;
  std::optional<Message> (Form1::*click)();
};
constexpr std::array<ButtonHandler, 5> kButtonHandlers = {{
    {"Command2", &Form1::Command2Click},
    {"Command3", &Form1::Command3Click},
    {"Command4", &Form1::Command4Click},
    {"Command6", &Form1::Command6Click},
    {layout::kLessonViewButton.name, &Form1::LessonViewClick},
}};

// Option1(i) by its name: its place among the layout's option buttons.
std::optional<int> OptionIndex(std::string_view controlName) {
  int index = 0;
  for (const layout::Control& control : layout::kControls) {
    if (control.kind != layout::ControlKind::OptionButton) continue;
    if (control.name == controlName) return index;
    ++index;
  }
  return std::nullopt;
}

// The handler of the control of that layout name; none for a name the layout does not have.
Form1::Handler HandlerNamed(std::string_view controlName) {
  for (const layout::Control& control : layout::kControls) {
    if (control.name == controlName) return Form1::HandlerOf(control);
  }
  if (controlName == layout::kLessonViewButton.name) {
    return Form1::HandlerOf(layout::kLessonViewButton);
  }
  return nullptr;
}

}  // namespace

std::optional<Message> RefusedDrop(size_t fileCount, std::string_view firstFileName) {
  std::string text;
  if (fileCount == 0) {
    text =
        "落としたものはファイルではないため開けません。"
        "パソコンに保存したブック（.xlsx のファイル）を落としてください。";
  } else if (fileCount > 1) {
    text =
        "ファイルは一度に１つしか開けません。開くブック（.xlsx のファイル）を１つだけ落として"
        "ください。";
  } else {
    constexpr std::string_view kEnding = ".xlsx";
    const bool workbook = firstFileName.size() >= kEnding.size() &&
                          EqualsIgnoringAsciiCase(
                              firstFileName.substr(firstFileName.size() - kEnding.size()), kEnding);
    if (workbook) return std::nullopt;
    text = "「" + std::string(firstFileName) +
           "」は .xlsx のブックではないため開けません。表計算ソフトで開いて .xlsx "
           "の形式で保存し直し、そのファイルを落としてください。";
  }
  return Message{Message::Kind::Failure, std::move(text)};
}

Form1::Form1(Form1Services services, KeptPicture& picture2, KeptPicture& picture3)
    : services_(std::move(services)), picture2_(picture2), picture3_(picture3) {
  // Every workbook opened is refused with the system's own cause, where it names one.
  services_.createApplication =
      WithFileTroubles(std::move(services_.createApplication), services_.checkFile);
  state_.workbookPath = services_.workbookPath;
  state_.controls.caption = layout::kCaption;
  Load();
}

std::string Form1::tableHtml() const {
  return state_.tableCells.empty() ? std::string() : TableHtml(state_.tableCells);
}

std::string Form1::tableDescription() const {
  return picture2_.shown() ? TableDescription(state_.tableCells) : "";
}

std::string Form1::plotDescription() const {
  if (!picture3_.shown() || !state_.plotScale) return "";
  return PlotDescription(*state_.plotScale, state_.plotCells);
}

std::string Form1::handoutTitle() const {
  if (!state_.controls.label1Caption.empty()) return state_.controls.label1Caption;
  return std::string(layout::ControlNamed("Label2").caption);
}

void Form1::ShowNothingLoaded() {
  state_.controls.label1Background = layout::kFormBackground;
  state_.controls.command3Enabled = false;
  picture2_.Hide();
  state_.controls.command4Enabled = false;
  picture3_.Hide();
  state_.lessonView.open = false;
  state_.lessonView.lesson.reset();
}

// The start-up, before the window is first shown.
void Form1::Load() {
  ShowNothingLoaded();
  state_.sheetName = layout::kSheetNames[0];
  FillStepTable(stepTable_);
  for (int i = 1; i < layout::kTickMarkCount; ++i) picture3_.AddCopy(ObjectArray::Line4, i);
}

// Option1(index): サンプル, データ１ to データ５.
void Form1::Option1Click(int index) {
  state_.sheetName = layout::kSheetNames.at(static_cast<size_t>(index));
  state_.drawnNotice.clear();
  state_.controls.label1Caption.clear();
  ShowNothingLoaded();
}

// ① データの読み込み: ③ waits for ② to summarise the new data, so that no plot is drawn from
// the summaries of an earlier load under this load's names.
// What the load read in a way the pupil may not have meant follows it as information.
std::optional<Message> Form1::Command2Click() {
  std::optional<std::string> notice;
  const std::optional<Message> failure = UndoneOnFailure([&] {
    const LoadNotes notes = LoadSheet(state_.workbookPath, state_.sheetName, state_.seriesTable,
                                      services_.createApplication);
    state_.controls.label1Background = layout::kTitleLabel.background;
    state_.controls.label1Caption = CellText(state_.seriesTable.title);
    state_.controls.command3Enabled = true;
    state_.controls.command4Enabled = false;
    notice = LoadNotice(notes, state_.seriesTable);
  });
  if (failure) return failure;
  if (notice) return Message{Message::Kind::Information, std::move(*notice)};
  return std::nullopt;
}

// ② 四分位数等を表示: series 0 is sorted, summarised and drawn before series 1 is touched.
std::optional<Message> Form1::Command3Click() {
  return UndoneOnFailure([this] {
    DrawTableFrame(picture2_, state_.seriesTable);
    for (int k = 0; k < kSeriesCount; ++k) {
      state_.seriesSummary[k] =
          SummarizeSeries(state_.seriesTable.value[k], state_.seriesTable.count[k]);
      DrawTableRow(picture2_, state_.seriesTable, state_.seriesSummary[k], k);
    }
    state_.tableCells = SummaryTableCells(state_.seriesTable, state_.seriesSummary);
    state_.lessonView.lesson =
        LessonOf(state_.seriesTable, state_.seriesSummary, PlotScale().scale, stepTable_);
    state_.controls.command4Enabled = true;
    state_.drawnNotice =
        DrawnNotice(layout::AccessibleName(layout::ControlOf(layout::kTableSurface)));
  });
}

// ③ 箱ひげ図を表示: without a scale nothing is drawn, and the plot on view stays as it was.
std::optional<Message> Form1::Command4Click() {
  return UndoneOnFailure([this] {
    const SeriesSummaries& summaries = state_.seriesSummary;
    const AxisScaleResult found = PlotScale();
    if (!found.scale) throw ActionFailure(NoScaleText(found.missing));
    DrawBoxPlot(picture3_, *found.scale, state_.seriesTable, summaries);
    state_.plotScale = found.scale;
    state_.plotCells = state_.tableCells;
    state_.drawnNotice =
        DrawnNotice(layout::AccessibleName(layout::ControlOf(layout::kPlotSurface)));
  });
}

// データ作成のヒント: the workbook ① reads, the one the caption names, is checked for its
// sample sheet, then shown, so that what the teacher edits is what ① reads next.
std::optional<Message> Form1::Command6Click() {
  return UndoneOnFailure([this] {
    CheckSampleSheet(state_.workbookPath, services_.createApplication);
    services_.viewer(state_.workbookPath, kSampleSheetName);
  });
}

std::optional<Message> Form1::OpenWorkbook(const std::filesystem::path& path) {
  return UndoneOnFailure([&] {
    // Read as far as its list of sheets, so that a file that is no workbook is refused now.
    ListWorksheets(services_.createApplication, path);
    state_.workbookPath = path;
    state_.controls.caption = std::string(layout::kCaption);
    if (path != services_.workbookPath) {
      state_.controls.caption += "　－　" + WorkbookFileName(path);
    }
    state_.controls.label1Caption.clear();
    ShowNothingLoaded();
  });
}

std::optional<Message> Form1::Click(std::string_view controlName) {
  const Handler handler = HandlerNamed(controlName);
  return handler ? handler(*this) : std::nullopt;
}

bool Form1::HasHandler(std::string_view controlName) {
  return static_cast<bool>(HandlerNamed(controlName));
}

Form1::Handler Form1::HandlerOf(const layout::Control& control) {
  if (const std::optional<int> index = OptionIndex(control.name)) {
    return [index = *index](Form1& form) -> std::optional<Message> {
      form.Option1Click(index);
      return std::nullopt;
    };
  }
  for (const ButtonHandler& handler : kButtonHandlers) {
    if (handler.control == control.name) {
      return [click = handler.click](Form1& form) { return (form.*click)(); };
    }
  }
  return nullptr;
}

// Beyond the designed window: the view 「くわしく見る」.

AxisScaleResult Form1::PlotScale() const {
  return ComputeAxisScale(
      stepTable_, state_.seriesSummary[0], state_.seriesSummary[1],
      [this](const AxisScale& scale) { return TickValuesFit(scale, picture3_); });
}

std::optional<Message> Form1::LessonViewClick() {
  return UndoneOnFailure([this] {
    if (!state_.lessonView.lesson) {
      throw ActionFailure(
          "まだ四分位数を求めていないため、くわしく見ることができません。"
          "① でデータを読み込み、② を押してから、もう一度押してください。");
    }
    state_.lessonView.open = true;
  });
}

void Form1::CloseLessonView() { state_.lessonView.open = false; }

void Form1::ShowLessonMeasures(bool shown) { state_.lessonView.measuresShown = shown; }

std::optional<Message> Form1::ChooseLessonClassWidth(double width) {
  return UndoneOnFailure([&] {
    if (!state_.lessonView.lesson || !ChooseClassWidth(*state_.lessonView.lesson, width)) {
      throw ActionFailure("その階級の幅では、ヒストグラムをかけません。ほかの幅を選んでください。");
    }
  });
}

std::vector<Figure> Form1::lessonFigures(const TextMeasure& measure) const {
  const LessonViewState& view = state_.lessonView;
  return view.lesson ? LessonFigures(*view.lesson, view.measuresShown, measure)
                     : std::vector<Figure>();
}

std::vector<Figure> Form1::worksheetPages(const TextMeasure& measure) const {
  const LessonViewState& view = state_.lessonView;
  return view.lesson ? WorksheetPages(*view.lesson, measure) : std::vector<Figure>();
}

std::optional<Message> Form1::UndoneOnFailure(const std::function<void()>& action) {
  KeptPicture::State picture2 = picture2_.state();
  KeptPicture::State picture3 = picture3_.state();
  Form1State state = state_;
  // Every handler tells only of its own drawing.
  state_.drawnNotice.clear();
  std::string text;
  try {
    action();
    return std::nullopt;
  } catch (const WorkbookError& error) {
    text = error.what();
  } catch (const ActionFailure& failure) {
    text = failure.what();
  } catch (const std::bad_alloc&) {
    text =
        "メモリが足りなくなったため、操作を続けられませんでした。"
        "ほかのプログラムを閉じてから、もう一度操作してください。";
  } catch (const std::exception& error) {
    text = std::string("思いがけないエラーが起きたため、操作を続けられませんでした（") +
           error.what() + "）。もう一度操作してください。";
  } catch (...) {
    text =
        "思いがけないエラーが起きたため、操作を続けられませんでした。"
        "もう一度操作してください。";
  }
  // Moved back, so that putting things back needs no memory after running out of it.
  picture2_.Restore(std::move(picture2));
  picture3_.Restore(std::move(picture3));
  state_ = std::move(state);
  return Message{Message::Kind::Failure, std::move(text)};
}

}  // namespace hakohige
