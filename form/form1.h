#pragma once

// Form1 without a toolkit: the state of a run as plain fields and the handlers of the window's
// clicks. A face makes the controls and the two drawing surfaces, calls a handler for each
// click, then shows controls() and, when the handler gives one back, the message in its box.

#include <array>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "form/kept_picture.h"
#include "stats/axis_scale.h"
#include "stats/five_number_summary.h"
#include "workbook/series_table.h"
#include "workbook/spreadsheet.h"

namespace hakohige {

// What the handlers change on Form1's controls besides the two drawing surfaces.
struct ControlStates {
  std::string caption;           // the window's: the designed one, with another workbook's name
  std::string label1Caption;     // the title of the last load; empty when nothing is loaded
  bool label1OnWhite = false;    // false: in the window's green, so that the label does not show
  bool command3Enabled = false;  // ②
  bool command4Enabled = false;  // ③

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
  std::filesystem::path workbookPath;  // the shipped workbook: the hint shows it, ① reads it
                                       // until another is opened
  WorkbookViewer viewer;               // shows the workbook to the user (the hint)
};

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

  const ControlStates& controls() const { return controls_; }
  // The table as ② last drew it, for the table's copy: as tab-separated lines, and as an
  // HTML table.
  const std::string& tableText() const { return tableText_; }
  const std::string& tableHtml() const { return tableHtml_; }

  // The state of a run.
  const std::filesystem::path& workbookPath() const { return workbookPath_; }
  const std::string& sheetName() const { return sheetName_; }
  const SeriesTable& seriesTable() const { return seriesTable_; }
  const std::array<SeriesSummary, 2>& seriesSummary() const { return seriesSummary_; }
  const StepTable& stepTable() const { return stepTable_; }

 private:
  void Load();
  // What the start and every sheet choice show: Label1 on the green, ② and ③ off, both
  // surfaces hidden.
  void ShowNothingLoaded();
  // Runs one action. When it fails, puts everything back as it was before it and gives the
  // sentence saying what failed.
  std::optional<Message> Guarded(const std::function<void()>& action);

  Form1Services services_;
  std::filesystem::path workbookPath_;
  KeptPicture& picture2_;
  KeptPicture& picture3_;
  ControlStates controls_;
  std::string tableText_;
  std::string tableHtml_;
  std::string sheetName_;
  SeriesTable seriesTable_;
  std::array<SeriesSummary, 2> seriesSummary_{};
  StepTable stepTable_{};
};

}  // namespace hakohige
