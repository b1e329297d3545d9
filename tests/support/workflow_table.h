#pragma once

// The workflow of the window as one table of rows, read by the tests of Form1, of the window
// and of the Windows program, so that a change of the workflow cannot reach one and miss the
// other (the page's tests, in the browsers' script, hold the page's lesson to the desktop
// build's lesson dump instead): the four states, the clicks that reach each, every action in
// each state and what it leads to.

#include <ostream>
#include <string>
#include <vector>

#include "form/layout.h"
#include "tests/support/fixture_sheet.h"

namespace hakohige::testing {

// The six sheets of the option buttons, each titled after its name ("データ３の表題").
inline std::vector<FixtureSheet> SixSheets() {
  std::vector<FixtureSheet> sheets;
  for (size_t i = 0; i < layout::kSheetNames.size(); ++i) {
    const std::string name(layout::kSheetNames[i]);
    sheets.push_back({name, name + "の表題", {1, 2, 3, 4, 5 + double(i)}, {2, 4, 6, 8}});
  }
  return sheets;
}

// The four states of the workflow, each reached from the start by its clicks.
enum class Stage { NothingLoaded, Loaded, TableShown, PlotShown };
inline constexpr Stage kStages[] = {Stage::NothingLoaded, Stage::Loaded, Stage::TableShown,
                                    Stage::PlotShown};
inline const char* StageName(Stage stage) {
  static constexpr const char* kNames[] = {"nothing loaded", "loaded", "table shown", "plot shown"};
  return kNames[static_cast<int>(stage)];
}
// The buttons that reach a stage from the start, in order: the first n for stage n.
inline constexpr const char* kReachingClicks[] = {"Command2", "Command3", "Command4"};

// What the workflow shows, whatever the face: Label1 with the title of the sheet chosen on its
// white or empty on the green, ② and ③, the two surfaces, the sheet chosen.
struct WorkflowState {
  bool titleShown = false;
  bool command3Enabled = false;
  bool command4Enabled = false;
  bool picture2Shown = false;
  bool picture3Shown = false;
  std::string sheetName = "サンプル";

  friend bool operator==(const WorkflowState&, const WorkflowState&) = default;
  friend void PrintTo(const WorkflowState& s, std::ostream* out) {
    *out << "{title " << (s.titleShown ? "shown" : "hidden") << ", ② " << s.command3Enabled
         << ", ③ " << s.command4Enabled << ", Picture2 " << s.picture2Shown << ", Picture3 "
         << s.picture3Shown << ", sheet " << s.sheetName << "}";
  }
};

// The title Label1 shows in a state, on SixSheets.
inline std::string TitleOf(const WorkflowState& state) {
  return state.titleShown ? state.sheetName + "の表題" : "";
}

inline WorkflowState NothingLoaded(const std::string& sheet = "サンプル") {
  return {false, false, false, false, false, sheet};
}
inline WorkflowState Loaded(const std::string& sheet = "サンプル") {
  return {true, true, false, false, false, sheet};
}
inline WorkflowState TableShown(const std::string& sheet = "サンプル") {
  return {true, true, true, true, false, sheet};
}
inline WorkflowState PlotShown(const std::string& sheet = "サンプル") {
  return {true, true, true, true, true, sheet};
}
// A load keeps what the surfaces show, and ③ waits for ② to summarise the new data.
inline WorkflowState LoadedAgain(WorkflowState state) {
  state.command4Enabled = false;
  return state;
}

struct WorkflowRow {
  Stage from;
  const char* click;  // a control's layout name: "Command2", "Option1(3)"
  WorkflowState to;
};

// Every action in every state of the workflow.
inline const std::vector<WorkflowRow>& WorkflowRows() {
  static const std::vector<WorkflowRow> rows = {
      {Stage::NothingLoaded, "Option1(3)", NothingLoaded("データ３")},
      {Stage::Loaded, "Option1(3)", NothingLoaded("データ３")},
      {Stage::TableShown, "Option1(3)", NothingLoaded("データ３")},
      {Stage::PlotShown, "Option1(3)", NothingLoaded("データ３")},
      {Stage::PlotShown, "Option1(0)", NothingLoaded()},
      {Stage::NothingLoaded, "Command2", Loaded()},
      {Stage::Loaded, "Command2", Loaded()},
      {Stage::TableShown, "Command2", LoadedAgain(TableShown())},
      {Stage::PlotShown, "Command2", LoadedAgain(PlotShown())},
      {Stage::Loaded, "Command3", TableShown()},
      {Stage::TableShown, "Command3", TableShown()},
      {Stage::PlotShown, "Command3", PlotShown()},
      {Stage::TableShown, "Command4", PlotShown()},
      {Stage::PlotShown, "Command4", PlotShown()},
      {Stage::NothingLoaded, "Command6", NothingLoaded()},
      {Stage::Loaded, "Command6", Loaded()},
      {Stage::TableShown, "Command6", TableShown()},
      {Stage::PlotShown, "Command6", PlotShown()},
  };
  return rows;
}

}  // namespace hakohige::testing
