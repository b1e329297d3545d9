#pragma once

// Form1 without a toolkit: the state of a run as plain fields and the handlers of the window's
// clicks. A face makes the controls and the two drawing surfaces, calls a handler for each
// click, then shows controls() and, when the handler gives one back, the message in its box.

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "form/figure.h"
#include "form/file_trouble.h"
#include "form/kept_picture.h"
#include "form/layout.h"
#include "form/lesson.h"
#include "form/table_copies.h"
#include "stats/axis_scale.h"
#include "stats/five_number_summary.h"
#include "workbook/series_table.h"
#include "workbook/sheet_session.h"
#include "workbook/spreadsheet.h"

namespace hakohige {

// The file name of the workbook shipped beside the program, which ① reads and the hint shows
// until another is opened.
inline constexpr std::u8string_view kShippedWorkbookName = u8"データＢ.xlsx";

// What the handlers change on Form1's controls besides the two drawing surfaces.
struct ControlStates {
  std::string caption;        // the window's: the designed one, with another workbook's name
  std::string label1Caption;  // the title of the last load; empty when nothing is loaded
  // Label1's colours: in the window's green while nothing is loaded, so that the label does
  // not show; under a title, the layout's white with black text, whatever the system's colours.
  layout::Colour label1Background = layout::kFormBackground;
  layout::Colour label1Text = layout::kBlack;
  bool command3Enabled = false;  // ②
  bool command4Enabled = false;  // ③

  // Whether the control of that layout name is enabled: ② and ③ as above, and 「くわしく見る」
  // as ③, since both show what ② summarised; every other always.
  bool Enabled(std::string_view controlName) const {
    if (controlName == "Command3") return command3Enabled;
    if (controlName == "Command4" || controlName == layout::kLessonViewButton.name) {
      return command4Enabled;
    }
    return true;
  }

  friend bool operator==(const ControlStates&, const ControlStates&) = default;
};

// A message for the face's box: a failure (the action changed nothing), or information
// about an action that was done.
struct Message {
  enum class Kind { Failure, Information };
  Kind kind = Kind::Failure;
  std::string text;  // the Japanese sentence: what happened and what to do

  friend bool operator==(const Message&, const Message&) = default;
};

// What Form1 works with beyond itself, so that a face or a test can stand in for each.
struct Form1Services {
  std::filesystem::path workbookPath;    // the shipped workbook: ① reads it, and the hint
                                         // shows it, until another is opened
  ApplicationFactory createApplication;  // starts the spreadsheet every workbook is read in
  WorkbookViewer viewer;                 // shows the workbook to the user (the hint)
  // Asks the system why a workbook the engine found missing or could not read is so
  // (form/file_trouble.h); none where there are no files (the page).
  FileCheck checkFile{};
};

// Beyond the designed window: the view 「くわしく見る」 of what ② last summarised, which each
// new ② makes afresh and a sheet choice or another workbook empties.
struct LessonViewState {
  bool open = false;
  bool measuresShown = false;  // the measures of 数学Ⅰ: off until asked for
  std::optional<Lesson> lesson;

  friend bool operator==(const LessonViewState&, const LessonViewState&) = default;
};

// What a run holds besides the two pictures. Form1 keeps it as one value, so that a failed
// action puts all of it back, whatever is added here later.
struct Form1State {
  std::filesystem::path workbookPath;  // the workbook ① reads
  ControlStates controls;
  std::string sheetName;  // the sheet chosen by the option buttons
  TableCells tableCells;  // the table as ② last drew it, for its copies
  // What ③ last drew: its number line and the table it was drawn from, which a later ② may
  // have replaced while the plot still shows.
  std::optional<AxisScale> plotScale;
  TableCells plotCells;
  SeriesTable seriesTable;
  SeriesSummaries seriesSummary{};
  // What a screen reader is told of the last handler's drawing (Form1::drawnNotice).
  std::string drawnNotice;
  LessonViewState lessonView;

  friend bool operator==(const Form1State&, const Form1State&) = default;
};

// Beyond the designed window: what a drop onto the window is refused with before anything is
// read, by the number of files it holds (none: a link or a text from another program) and the
// name of its first; none for one file whose name ends in .xlsx (in any case), which the face
// then opens (Form1::OpenWorkbook).
std::optional<Message> RefusedDrop(size_t fileCount, std::string_view firstFileName);

class Form1 {
 public:
  // Runs the start-up: nothing loaded, the sample sheet chosen, the step table filled, the
  // twenty further tick marks made as hidden copies of Line4(0). The surfaces are the face's
  // Picture2 and Picture3 and outlive the form.
  Form1(Form1Services services, KeptPicture& picture2, KeptPicture& picture3);

  // A handler gives back nothing, or the message for the face to show. A handler that fails
  // leaves everything (state, controls, both surfaces) as it was.
  void Option1Click(int index);            // Option1(0) to Option1(5): the sheet choice
  std::optional<Message> Command2Click();  // ① データの読み込み
  std::optional<Message> Command3Click();  // ② 四分位数等を表示
  std::optional<Message> Command4Click();  // ③ 箱ひげ図を表示
  std::optional<Message> Command6Click();  // データ作成のヒント
  // Beyond the designed window: ① reads the workbook at path from now on, in place of the
  // shipped one; the window goes back to nothing loaded and its caption names the file. A
  // workbook that cannot be read is refused with its message.
  std::optional<Message> OpenWorkbook(const std::filesystem::path& path);

  // Beyond the designed window, the view 「くわしく見る」: opened by its control (and the
  // surfaces' menus) once ② has summarised, refused with a sentence before; closed; the
  // measures of 数学Ⅰ shown or not; the histogram's classes of another offered width.
  std::optional<Message> LessonViewClick();
  void CloseLessonView();
  void ShowLessonMeasures(bool shown);
  std::optional<Message> ChooseLessonClassWidth(double width);
  const LessonViewState& lessonView() const { return state_.lessonView; }
  // What the view shows, measured in the face's font (none before ②), and the worksheet's
  // two pages.
  std::vector<Figure> lessonFigures(const TextMeasure& measure) const;
  std::vector<Figure> worksheetPages(const TextMeasure& measure) const;

  // A click on a control by its layout name ("Command2", "Option1(3)"), as a face passes its
  // clicks on: an option button or a push button with a handler. Any other control (a label,
  // 終了, which each face ends in its own way) does nothing.
  std::optional<Message> Click(std::string_view controlName);
  // Whether Click runs a handler for the control: the option buttons and ① ② ③ and the hint.
  static bool HasHandler(std::string_view controlName);
  // What a click on a control of the layout runs, for a face that keeps it beside the
  // control's window: the handler Click runs, or none (an empty function) for any other.
  using Handler = std::function<std::optional<Message>(Form1&)>;
  static Handler HandlerOf(const layout::Control& control);

  const ControlStates& controls() const { return state_.controls; }
  // The table as ② last drew it, for the table's copy: as tab-separated lines, and as an
  // HTML table; empty before ② has drawn one.
  std::string tableText() const { return TabSeparatedText(state_.tableCells); }
  std::string tableHtml() const;
  // What a screen reader hears of the table and of the plot as they show now (descriptions.h);
  // empty while a surface is hidden.
  std::string tableDescription() const;
  std::string plotDescription() const;
  // What a screen reader is told of the last handler's drawing, where the focus stays on its
  // button: after ② and ③ that the table or the plot is shown (DrawnNotice); empty after any
  // other handler. A failure leaves it as it was, as it leaves everything; a face tells the
  // failure's message instead.
  const std::string& drawnNotice() const { return state_.drawnNotice; }
  // The heading of the handout of the title, the table and the plot together: the title of
  // the last load, or, where the sheet gives none, the program's own title (Label2's).
  std::string handoutTitle() const;

  // The state of a run.
  const Form1State& state() const { return state_; }
  const std::filesystem::path& workbookPath() const { return state_.workbookPath; }
  const std::string& sheetName() const { return state_.sheetName; }
  const SeriesTable& seriesTable() const { return state_.seriesTable; }
  const SeriesSummaries& seriesSummary() const { return state_.seriesSummary; }
  // For tests: the step table the start-up filled.
  const StepTable& stepTable() const { return stepTable_; }

 private:
  void Load();
  // What the start and every sheet choice show: Label1 on the green, ② and ③ off, both
  // surfaces hidden.
  void ShowNothingLoaded();
  // The number line ③ draws the summaries on, or why there is none.
  AxisScaleResult PlotScale() const;
  // Runs one action. When it fails, puts the state and both pictures back as they were
  // before it and gives the sentence saying what failed.
  std::optional<Message> UndoneOnFailure(const std::function<void()>& action);

  Form1Services services_;
  KeptPicture& picture2_;
  KeptPicture& picture3_;
  Form1State state_;
  StepTable stepTable_{};  // filled at start-up and never changed
};

}  // namespace hakohige
