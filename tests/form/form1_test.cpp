// Form1's workflow without a toolkit: the states of the window, every action in each, the
// failures that change nothing, and the sentences a face shows.
#include "form/form1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "form/layout.h"
#include "stats/number_form.h"
#include "tests/form/recording_surface.h"
#include "tests/support/fixture_sheet.h"
#include "tests/support/workflow_table.h"
#include "tests/workbook/recording_spreadsheet.h"
#include "workbook/xlsx/embedded_application.h"

namespace hakohige {
namespace {

using testing::FixtureFolder;
using testing::FixtureSheet;
using testing::RecordingSurface;
using testing::SixSheets;
using testing::Stage;

// Form1 on two recording surfaces made as a face makes them, with the hint's viewer recorded.
struct FormUnderTest {
  explicit FormUnderTest(std::filesystem::path workbook)
      : form({std::move(workbook), CreateApplication,
              [this](const std::filesystem::path& path, const std::string& sheet) {
                if (viewerFailure) viewerFailure();
                shown.emplace_back(path, sheet);
              }},
             picture2, picture3) {}

  // A click on a control by its name: "Command2", "Option1(3)".
  std::optional<Message> Click(const std::string& name) {
    EXPECT_TRUE(Form1::HasHandler(name)) << "no handler for " << name;
    return form.Click(name);
  }

  RecordingSurface picture2{layout::kTableSurface};
  RecordingSurface picture3{layout::kPlotSurface};
  std::vector<std::pair<std::filesystem::path, std::string>> shown;
  std::function<void()> viewerFailure;
  Form1 form;
};

// What the workflow shows: the controls the handlers change and the sheet chosen.
struct WindowState {
  ControlStates controls;
  bool picture2Shown;
  bool picture3Shown;
  std::string sheetName;

  friend bool operator==(const WindowState&, const WindowState&) = default;
  friend void PrintTo(const WindowState& s, std::ostream* out) {
    *out << "{Label1 " << (s.controls.label1Background == layout::kWhite ? "white" : "green")
         << " \"" << s.controls.label1Caption << "\", ② " << s.controls.command3Enabled << ", ③ "
         << s.controls.command4Enabled << ", Picture2 " << s.picture2Shown << ", Picture3 "
         << s.picture3Shown << ", sheet " << s.sheetName << "}";
  }
};
WindowState StateOf(const FormUnderTest& window) {
  return {window.form.controls(), window.picture2.shown(), window.picture3.shown(),
          window.form.sheetName()};
}

const std::string kCaption(layout::kCaption);

// The workflow table's state as Form1 shows it.
WindowState Expected(const testing::WorkflowState& state) {
  ControlStates controls;
  controls.caption = kCaption;
  controls.label1Caption = TitleOf(state);
  controls.label1Background = state.titleShown ? layout::kWhite : layout::kFormBackground;
  controls.command3Enabled = state.command3Enabled;
  controls.command4Enabled = state.command4Enabled;
  return {controls, state.picture2Shown, state.picture3Shown, state.sheetName};
}
WindowState NothingLoaded(const std::string& sheet = "サンプル") {
  return Expected(testing::NothingLoaded(sheet));
}
WindowState Loaded(const std::string& sheet = "サンプル") {
  return Expected(testing::Loaded(sheet));
}
WindowState TableShown() { return Expected(testing::TableShown()); }
WindowState PlotShown() { return Expected(testing::PlotShown()); }
WindowState LoadedAgain(WindowState state) {
  state.controls.command4Enabled = false;
  return state;
}

// The clicks that reach a stage; a load may give a notice, never a failure.
void Reach(FormUnderTest& window, Stage stage) {
  for (int i = 0; i < static_cast<int>(stage); ++i) {
    const std::optional<Message> message = window.Click(testing::kReachingClicks[i]);
    ASSERT_TRUE(!message || message->kind == Message::Kind::Information) << message->text;
  }
}

TEST(Form1Test, StartsWithNothingLoaded) {
  FixtureFolder folder(SixSheets());
  FormUnderTest window(folder.workbook());
  EXPECT_EQ(StateOf(window), NothingLoaded());
  const StepTable steps = {0, 1, 2, 3, 4, 5, 10, 20, 30, 40, 50, 100};
  EXPECT_EQ(window.form.stepTable(), steps);
  ASSERT_EQ(window.picture3.ElementCount(ObjectArray::Line4), 21);
  for (int i = 0; i < 21; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(window.picture3.IsVisible({ObjectArray::Line4, i}), i == 0);
    EXPECT_EQ(window.picture3.Line({ObjectArray::Line4, i}), (LineEnds{1500, 4440, 1500, 4080}));
  }
  // The copies are stacked above every object of the layout.
  EXPECT_EQ(window.picture3.objects().back().id, (ObjectId{ObjectArray::Line4, 20}));
  EXPECT_TRUE(window.form.tableText().empty());
  // The surfaces' inner areas as the layout's borders leave them.
  EXPECT_EQ(window.picture2.InnerWidth(), 15585);
  EXPECT_EQ(window.picture2.InnerHeight(), 2520);
  EXPECT_EQ(window.picture3.InnerWidth(), 15555);
  EXPECT_EQ(window.picture3.InnerHeight(), 5235);
}

// A face that keeps each control's handler beside its window runs what Click runs by the
// control's name: for the option buttons, ① ② ③ and the hint; none for the labels and 終了.
TEST(Form1Test, AControlsHandlerByItsLayoutRow) {
  FixtureFolder folder(SixSheets());
  for (const layout::Control& control : layout::kControls) {
    SCOPED_TRACE(std::string(control.name));
    const bool handled =
        control.kind == layout::ControlKind::OptionButton ||
        (control.kind == layout::ControlKind::PushButton && control.name != "Command1");
    const Form1::Handler handler = Form1::HandlerOf(control);
    EXPECT_EQ(static_cast<bool>(handler), handled);
    EXPECT_EQ(Form1::HasHandler(control.name), handled);
    if (!handler) continue;
    // Where every handler can run: ③ is enabled once ② has drawn the table.
    FormUnderTest byName(folder.workbook());
    FormUnderTest byRow(folder.workbook());
    Reach(byName, Stage::TableShown);
    Reach(byRow, Stage::TableShown);
    EXPECT_EQ(handler(byRow.form), byName.form.Click(control.name));
    EXPECT_EQ(StateOf(byRow), StateOf(byName));
    EXPECT_EQ(byRow.shown, byName.shown);
  }
  EXPECT_FALSE(Form1::HasHandler("Label9"));
}

TEST(Form1Test, EveryActionInEveryState) {
  FixtureFolder folder(SixSheets());
  for (const testing::WorkflowRow& row : testing::WorkflowRows()) {
    SCOPED_TRACE(std::string(StageName(row.from)) + ", " + row.click);
    FormUnderTest window(folder.workbook());
    Reach(window, row.from);
    const RecordingSurface::Picture table = window.picture2.picture();
    const RecordingSurface::Picture plot = window.picture3.picture();
    EXPECT_EQ(window.Click(row.click), std::nullopt);
    EXPECT_EQ(StateOf(window), Expected(row.to));
    // A surface that the action does not draw keeps what it showed, hidden or not.
    const std::string event = row.click;
    if (event != "Command3") {
      EXPECT_EQ(window.picture2.texts(), table.texts);
    }
    if (event != "Command4") {
      EXPECT_EQ(window.picture3.texts(), plot.texts);
    }
    EXPECT_EQ(window.shown.size(), event == "Command6" ? 1u : 0u);
  }
}

TEST(Form1Test, EachSheetChoiceIsLoadedByTheNextLoad) {
  FixtureFolder folder(SixSheets());
  for (const Stage stage : testing::kStages) {
    for (int k = 0; k < 6; ++k) {
      const std::string sheet(layout::kSheetNames[k]);
      SCOPED_TRACE(std::string(StageName(stage)) + ", " + sheet);
      FormUnderTest window(folder.workbook());
      Reach(window, stage);
      window.form.Option1Click(k);
      EXPECT_EQ(StateOf(window), NothingLoaded(sheet));
      EXPECT_EQ(window.form.Command2Click(), std::nullopt);
      EXPECT_EQ(StateOf(window), Loaded(sheet));
      EXPECT_EQ(window.form.seriesTable().value[0][5], 5 + k);
    }
  }
}

// ① keeps what the surfaces show and holds ③ back; ② then draws the new numbers and lets ③
// draw them, the plot showing the earlier ones until then.
TEST(Form1Test, ALoadWhileThePlotIsShownChangesOnlyTheTitle) {
  std::vector<FixtureSheet> sheets = SixSheets();
  FixtureFolder folder(sheets);
  FormUnderTest window(folder.workbook());
  Reach(window, Stage::PlotShown);
  const RecordingSurface::Picture table = window.picture2.picture();
  const RecordingSurface::Picture plot = window.picture3.picture();
  sheets[0].title = "新しい表題";
  sheets[0].series0 = {7, 8};
  testing::ReplaceWorkbook(folder.workbook(), sheets);

  EXPECT_EQ(window.form.Command2Click(), std::nullopt);
  WindowState expected = LoadedAgain(PlotShown());
  expected.controls.label1Caption = "新しい表題";
  EXPECT_EQ(StateOf(window), expected);
  EXPECT_EQ(window.form.seriesTable().count[0], 2);
  EXPECT_EQ(window.picture2.picture(), table);
  EXPECT_EQ(window.picture3.picture(), plot);

  EXPECT_EQ(window.form.Command3Click(), std::nullopt);
  EXPECT_NE(window.picture2.picture(), table);
  EXPECT_EQ(window.picture3.picture(), plot);
  EXPECT_EQ(window.form.seriesSummary()[0].maximum, 8);
  EXPECT_TRUE(window.form.controls().command4Enabled);
}

// Another workbook: ① reads it from then on, the caption names it, the hint shows it too (the
// teacher edits the workbook ① reads); a file that is no workbook is refused and changes
// nothing.
TEST(Form1Test, AnotherWorkbookIsReadInPlaceOfTheShippedOne) {
  FixtureFolder shipped(SixSheets());
  testing::TempDir dir;
  const std::filesystem::path own = dir.path() / u8"クラスのデータ.xlsx";
  testing::ReplaceWorkbook(own, {{"サンプル", "自分の表題", {9, 8}, {7}}});
  const std::filesystem::path damaged = dir.path() / u8"こわれた.xlsx";
  std::filesystem::copy_file(own, damaged);
  std::filesystem::resize_file(damaged, std::filesystem::file_size(damaged) / 2);

  FormUnderTest window(shipped.workbook());
  Reach(window, Stage::PlotShown);
  const WindowState before = StateOf(window);
  const std::optional<Message> refused = window.form.OpenWorkbook(damaged);
  ASSERT_TRUE(refused.has_value());
  EXPECT_TRUE(refused->text.starts_with("「こわれた.xlsx」")) << refused->text;
  EXPECT_EQ(StateOf(window), before);
  EXPECT_EQ(window.form.workbookPath(), shipped.workbook());

  EXPECT_EQ(window.form.OpenWorkbook(own), std::nullopt);
  WindowState opened = NothingLoaded();
  opened.controls.caption = kCaption + "　－　クラスのデータ.xlsx";
  EXPECT_EQ(StateOf(window), opened);
  EXPECT_EQ(window.form.Command2Click(), std::nullopt);
  EXPECT_EQ(window.form.controls().label1Caption, "自分の表題");
  EXPECT_EQ(window.form.Command6Click(), std::nullopt);
  ASSERT_EQ(window.shown.size(), 1u);
  EXPECT_EQ(window.shown[0].first, own);
  // Its sample sheet is checked, not the shipped one's: without one the hint says so of it.
  const std::filesystem::path noSample = dir.path() / u8"見本なし.xlsx";
  testing::ReplaceWorkbook(noSample, {{"データ１", "表題", {1}, {2}}});
  EXPECT_EQ(window.form.OpenWorkbook(noSample), std::nullopt);
  const std::optional<Message> refusedHint = window.form.Command6Click();
  ASSERT_TRUE(refusedHint.has_value());
  EXPECT_TRUE(refusedHint->text.starts_with("「見本なし.xlsx」にシート「サンプル」がありません。"))
      << refusedHint->text;
  EXPECT_EQ(window.shown.size(), 1u);

  // The shipped workbook again: the designed caption, and the hint shows it again.
  EXPECT_EQ(window.form.OpenWorkbook(shipped.workbook()), std::nullopt);
  EXPECT_EQ(StateOf(window), NothingLoaded());
  EXPECT_EQ(window.form.Command6Click(), std::nullopt);
  ASSERT_EQ(window.shown.size(), 2u);
  EXPECT_EQ(window.shown[1].first, shipped.workbook());
}

// What a screen reader is told where the focus stays on the button: that ② or ③ has drawn,
// after that handler only; nothing after ①, a sheet choice or the hint; a failure leaves it as
// it was, as it leaves everything.
TEST(Form1Test, TheDrawnNoticeSaysWhatTheLastHandlerDrew) {
  FixtureFolder folder(SixSheets());
  FormUnderTest window(folder.workbook());
  const std::pair<const char*, std::string> steps[] = {
      {"Command2", ""},
      {"Command3", "四分位数の表を表示しました。"},
      {"Command4", "箱ひげ図を表示しました。"},
      {"Command6", ""},
      {"Command4", "箱ひげ図を表示しました。"},
      {"Option1(1)", ""},
  };
  for (const auto& [click, notice] : steps) {
    SCOPED_TRACE(click);
    window.Click(click);
    EXPECT_EQ(window.form.drawnNotice(), notice);
  }
  window.Click("Option1(0)");
  window.Click("Command2");
  window.Click("Command3");
  std::filesystem::remove(folder.workbook());
  ASSERT_TRUE(window.Click("Command2").has_value());
  EXPECT_EQ(window.form.drawnNotice(), "四分位数の表を表示しました。");
}

// A drop is refused before anything is read unless it is one workbook; each refusal says what
// to drop instead.
TEST(Form1Test, ADropOfAnythingButOneWorkbookIsRefusedWithWhatToDrop) {
  const struct {
    const char* name;
    size_t count;
    std::string first;
    std::string refusal;  // the sentence's start; empty: not refused
  } rows[] = {
      {"one workbook", 1, "クラスのデータ.xlsx", ""},
      {"its ending in capitals", 1, "DATA.XLSX", ""},
      {"a text file", 1, "メモ.txt", "「メモ.txt」は .xlsx のブックではないため開けません。"},
      {"an old workbook", 1, "古い.xls", "「古い.xls」は .xlsx のブックではないため"},
      {"a workbook with macros", 1, "マクロ.xlsm", "「マクロ.xlsm」は .xlsx のブックでは"},
      {"the ending alone", 1, "xlsx", "「xlsx」は .xlsx のブックではない"},
      {"the ending inside the name", 1, "a.xlsx.txt", "「a.xlsx.txt」は"},
      {"two workbooks", 2, "a.xlsx", "ファイルは一度に１つしか開けません。"},
      {"no file", 0, "", "落としたものはファイルではないため開けません。"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const std::optional<Message> refused = RefusedDrop(row.count, row.first);
    if (row.refusal.empty()) {
      EXPECT_EQ(refused, std::nullopt);
      continue;
    }
    ASSERT_TRUE(refused.has_value());
    EXPECT_EQ(refused->kind, Message::Kind::Failure);
    EXPECT_TRUE(refused->text.starts_with(row.refusal)) << refused->text;
    EXPECT_TRUE(refused->text.ends_with("ください。")) << refused->text;
  }
}

// ② sorts and summarises in the handler, series 0 before series 1, and keeps the table's text
// for the copy.
TEST(Form1Test, TheTableSummarisesBothSeriesAndKeepsItsText) {
  FixtureFolder folder({{"サンプル", "表題", {12, 5, 9, 5, 20, 1, 14}, {3, 1, 2}}});
  FormUnderTest window(folder.workbook());
  Reach(window, Stage::TableShown);
  EXPECT_EQ(window.form.seriesSummary()[0], (SeriesSummary{true, 1, 5, 9, 14, 20, 3}));
  EXPECT_EQ(window.form.seriesSummary()[1], (SeriesSummary{true, 1, 1, 2, 3, 3, 1}));
  const SeriesValues& sorted = window.form.seriesTable().value[0];
  EXPECT_EQ(std::vector<double>(sorted.begin() + 1, sorted.begin() + 8),
            (std::vector<double>{1, 5, 5, 9, 12, 14, 20}));
  EXPECT_EQ(window.form.tableText(),
            "\t最小値\t第１四分位数\t第２四分位数\t第３四分位数\t最大値\n"
            "１組\t1\t5\t9\t14\t20\n２組\t1\t1\t2\t3\t3\n(点)\n");
  // The row of series 0 is drawn before the name of series 1.
  std::vector<std::string> texts;
  for (const RecordingSurface::DrawnText& text : window.picture2.texts())
    texts.push_back(text.text);
  const std::vector<std::string> rows(texts.end() - 12, texts.end());
  EXPECT_EQ(rows, (std::vector<std::string>{"１組", " 1", " 5", " 9", " 14", " 20", "２組", " 1",
                                            " 1", " 2", " 3", " 3"}));
}

// Every failure gives its sentence and leaves the state, the controls and both surfaces as
// they were; the next action works as ever.
TEST(Form1Test, EveryFailureGivesItsMessageAndChangesNothing) {
  struct Row {
    const char* name;
    std::vector<FixtureSheet> sheets;  // the workbook at the time of the action; none: no file
    std::string rawSheet;              // or one sheet "サンプル" of this XML
    const char* button;
    std::function<void()> viewerFailure;
    std::string message;  // the message begins with this
  };
  const std::vector<Row> rows = {
      {"missing workbook",
       {},
       "",
       "Command2",
       nullptr,
       "「データＢ.xlsx」が見つかりませんでした。"},
      {"missing sheet",
       {{"データ１", "表題", {1}, {2}}},
       "",
       "Command2",
       nullptr,
       "「データＢ."
       "xlsx」にシート「サンプル」がありません。このブックにあるシートは「データ１」です"},
      {"a bad cell",
       {},
       "<row r=\"2\"><c r=\"B2\" t=\"e\"><v>#DIV/0!</v></c></row>",
       "Command2",
       nullptr,
       "シート「サンプル」のセル B2 はエラー値 #DIV/0! です。"},
      {"no sample sheet for the hint",
       {{"データ１", "表題", {1}, {2}}},
       "",
       "Command6",
       nullptr,
       "「データＢ.xlsx」にシート「サンプル」がありません。"},
      {"no program for .xlsx files", SixSheets(), "", "Command6",
       [] {
         throw WorkbookError(WorkbookErrorKind::ApplicationUnavailable, "開くプログラムがない");
       },
       "開くプログラムがない"},
      {"anything else thrown", SixSheets(), "", "Command6",
       [] { throw std::runtime_error("boom"); }, "思いがけないエラーが起きたため"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FixtureFolder folder(SixSheets());
    FormUnderTest window(folder.workbook());
    Reach(window, Stage::PlotShown);
    std::filesystem::remove(folder.workbook());
    if (!row.sheets.empty()) {
      testing::ReplaceWorkbook(folder.workbook(), row.sheets);
    } else if (!row.rawSheet.empty()) {
      WorkbookParts parts;
      parts.sheets = {{"サンプル", testing::SheetXml(row.rawSheet)}};
      testing::WriteWorkbook(folder.workbook(), parts);
    }
    window.viewerFailure = row.viewerFailure;
    const WindowState before = StateOf(window);
    const KeptPicture::State table = window.picture2.state();
    const KeptPicture::State plot = window.picture3.state();
    const Form1State state = window.form.state();

    const std::optional<Message> message = window.Click(row.button);
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ(message->kind, Message::Kind::Failure);
    EXPECT_TRUE(message->text.starts_with(row.message)) << message->text;
    EXPECT_EQ(StateOf(window), before);
    EXPECT_EQ(window.picture2.state(), table);
    EXPECT_EQ(window.picture3.state(), plot);
    EXPECT_EQ(window.form.state(), state);
    EXPECT_TRUE(window.shown.empty());
    window.viewerFailure = nullptr;
    window.form.Option1Click(1);
    EXPECT_EQ(StateOf(window), NothingLoaded("データ１"));
  }
}

// A drawing that fails half-way (out of memory at some call on the surface) is undone: the
// surface shows what it showed before, and the numbers stay as they were.
TEST(Form1Test, ADrawingThatFailsHalfWayIsUndone) {
  FixtureFolder folder({{"サンプル", "表題", {1, 2, 3}, {4, 5, 6}}});
  for (const char* button : {"Command3", "Command4"}) {
    for (const size_t failingCall : {0u, 1u, 5u, 20u}) {
      SCOPED_TRACE(std::string(button) + " failing at call " + std::to_string(failingCall));
      FormUnderTest window(folder.workbook());
      Reach(window, Stage::PlotShown);
      testing::ReplaceWorkbook(folder.workbook(), {{"サンプル", "次", {10, 20, 30, 40}, {5}}});
      ASSERT_EQ(window.form.Command2Click(), std::nullopt);
      RecordingSurface& surface =
          std::string(button) == "Command3" ? window.picture2 : window.picture3;
      const WindowState before = StateOf(window);
      const KeptPicture::State table = window.picture2.state();
      const KeptPicture::State plot = window.picture3.state();
      const auto summaries = window.form.seriesSummary();
      const std::string tableText = window.form.tableText();

      surface.FailAtCall(failingCall, [] { throw std::bad_alloc(); });
      const std::optional<Message> message = window.Click(button);
      ASSERT_TRUE(message.has_value());
      EXPECT_EQ(message->text,
                "メモリが足りなくなったため、操作を続けられませんでした。"
                "ほかのプログラムを閉じてから、もう一度操作してください。");
      EXPECT_EQ(StateOf(window), before);
      EXPECT_EQ(window.picture2.state(), table);
      EXPECT_EQ(window.picture3.state(), plot);
      EXPECT_EQ(window.form.seriesSummary(), summaries);
      EXPECT_EQ(window.form.tableText(), tableText);
    }
  }
}

// The sentences Form1 itself gives, whatever the face.
TEST(Form1Test, TheSentencesOfFailures) {
  struct Row {
    const char* name;
    FixtureSheet sheet;             // drawn as far as ②
    std::function<void()> failure;  // thrown by the surface at ③'s first call; none: no throw
    std::string message;
  };
  const std::vector<Row> rows = {
      {"both series empty",
       {"サンプル", "空", {}, {}},
       nullptr,
       "どちらの組にもデータがないため、箱ひげ図をかけません。"
       "シートのＢ列とＣ列の２行目から数値を入れて、① から操作し直してください。"},
      {"an unexpected failure",
       {"サンプル", "表題", {1}, {2}},
       [] { throw std::logic_error("これは起きないはず"); },
       "思いがけないエラーが起きたため、操作を続けられませんでした（これは起きないはず）。"
       "もう一度操作してください。"},
      {"a failure of no known kind",
       {"サンプル", "表題", {1}, {2}},
       [] { throw 7; },
       "思いがけないエラーが起きたため、操作を続けられませんでした。もう一度操作してください。"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    FixtureFolder folder({row.sheet});
    FormUnderTest window(folder.workbook());
    Reach(window, Stage::TableShown);
    if (row.failure) window.picture3.FailAtCall(0, row.failure);
    const KeptPicture::State plot = window.picture3.state();
    EXPECT_EQ(window.form.Command4Click(), (Message{Message::Kind::Failure, row.message}));
    EXPECT_EQ(window.picture3.state(), plot);
    WindowState tableShown = TableShown();
    tableShown.controls.label1Caption = row.sheet.title;
    EXPECT_EQ(StateOf(window), tableShown);
  }
}

// Spans the step table cannot cover are drawn on the steps of its pattern times ten, on
// fewer intervals where the tick values would touch, each from a multiple of its step.
TEST(Form1Test, WideSpansAreDrawnOnWiderSteps) {
  struct Row {
    std::vector<double> series0, series1;
    AxisScale scale;
  };
  const Row rows[] = {
      {{0, 1010}, {5}, {0, 200, 5}},
      // Step 500 would take ten intervals, whose four-digit values would stand too close.
      {{0, 4999}, {2500}, {0, 1000, 5}},
      {{0, 50000}, {120}, {0, 10000, 5}},
      // A step past the table starts on one of its multiples: 0, not -398500.
      {{1500, 1234567}, {800000}, {0, 400000, 3}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.series0.back());
    FixtureFolder folder({{"サンプル", "表題", row.series0, row.series1}});
    FormUnderTest window(folder.workbook());
    Reach(window, Stage::PlotShown);
    ASSERT_TRUE(window.picture3.shown());
    // The first and the last tick value, as drawn.
    std::vector<std::string> values;
    for (const RecordingSurface::DrawnText& text : window.picture3.texts()) {
      if (text.y == 4500 && text.points != 16) values.push_back(text.text);
    }
    ASSERT_EQ(values.size(), static_cast<size_t>(row.scale.intervalCount + 2));
    EXPECT_EQ(values.front(), DisplayNumber(row.scale.lowerBound));
    EXPECT_EQ(values.back(),
              DisplayNumber(row.scale.lowerBound + row.scale.step * (row.scale.intervalCount + 1)));
  }
}

// A load that read cells in a way the pupil may not have meant says so, as information: the
// load stands.
TEST(Form1Test, ALoadSaysWhatItSetAside) {
  const auto text = [](const std::string& ref, const std::string& value) {
    return "<c r=\"" + ref + "\" t=\"inlineStr\"><is><t xml:space=\"preserve\">" + value +
           "</t></is></c>";
  };
  const auto number = [](const std::string& ref, const std::string& value,
                         const std::string& style = "") {
    return "<c r=\"" + ref + "\"" + (style.empty() ? "" : " s=\"" + style + "\"") + "><v>" + value +
           "</v></c>";
  };
  std::string rows =
      "<row r=\"1\">" + text("A1", "記録") + text("B1", "１組") + text("C1", "２組") + "</row>";
  for (int row = 2; row <= 57; ++row) {
    const std::string r = std::to_string(row);
    rows += "<row r=\"" + r + "\">";
    if (row == 3) rows += text("B3", "欠席");
    if (row == 4) rows += text("B4", " ");
    if (row == 2 || row == 5) rows += number("B" + r, "12");
    if (row == 8) rows += number("B8", "30");  // below the empty B6
    if (row == 4) {
      rows += number("C4", "45306", "1");  // 2024/01/15
    } else {
      rows += number("C" + r, std::to_string(row));  // 56 values
    }
    rows += "</row>";
  }
  testing::TempDir dir;
  WorkbookParts parts;
  parts.sheets = {{"サンプル", testing::SheetXml(rows)}};
  parts.styles =
      testing::StylesXml("", "<xf numFmtId=\"0\"/><xf numFmtId=\"14\" applyNumberFormat=\"1\"/>");
  const std::filesystem::path workbook =
      testing::WriteWorkbook(dir.path() / u8"データＢ.xlsx", parts);

  FormUnderTest window(workbook);
  const std::optional<Message> notice = window.form.Command2Click();
  ASSERT_TRUE(notice.has_value());
  EXPECT_EQ(notice->kind, Message::Kind::Information);
  EXPECT_EQ(notice->text,
            "読み込みました。ただし、次のセルは思いどおりに読めていないかもしれません。"
            "シートを確かめてください。\n"
            "\n・数字で始まらない文字は 0 として読みました：B3「欠席」、B4（空白）\n"
            "\n・日付や TRUE／FALSE は、数値として読みました：C4「2024/01/15」→2024\n"
            "\n・B6 が空なので、「１組」のデータはその上までとしました。B8 "
            "などの下の数値は読み込んでいません。\n"
            "\n・「２組」のデータは 50 個（C51 まで）しか読み込めません。C52 "
            "から下は読み込んでいません。");
  // The load stands, read as ever.
  WindowState loaded = Loaded();
  loaded.controls.label1Caption = "記録";
  EXPECT_EQ(StateOf(window), loaded);
  EXPECT_EQ(window.form.seriesTable().count[0], 4);
  EXPECT_EQ(window.form.seriesTable().count[1], 50);
}

TEST(Form1Test, TheHintHandsTheWorkbookToTheViewerAndChangesNothing) {
  FixtureFolder folder(SixSheets());
  for (const Stage stage : testing::kStages) {
    SCOPED_TRACE(StageName(stage));
    FormUnderTest window(folder.workbook());
    window.form.Option1Click(4);
    Reach(window, stage);
    const WindowState before = StateOf(window);
    EXPECT_EQ(window.form.Command6Click(), std::nullopt);
    ASSERT_EQ(window.shown.size(), 1u);
    EXPECT_EQ(window.shown[0].first, folder.workbook());
    EXPECT_EQ(window.shown[0].second, "サンプル");
    EXPECT_EQ(StateOf(window), before);
  }
}

// The handout's heading is the title of the load; a sheet without one gets the program's own.
TEST(Form1Test, TheHandoutIsHeadedByTheTitleOrElseTheProgramsOwn) {
  const std::pair<std::string, std::string> rows[] = {{"記録", "記録"},
                                                      {"", "四分位数と箱ひげ図Ｂ"}};
  for (const auto& [title, heading] : rows) {
    SCOPED_TRACE(title);
    FixtureFolder folder({{"サンプル", title, {1, 2}, {3}}});
    FormUnderTest window(folder.workbook());
    Reach(window, Stage::PlotShown);
    EXPECT_EQ(window.form.handoutTitle(), heading);
  }
}

// What a screen reader hears of each surface: nothing while hidden, the numbers as drawn; the
// plot's the numbers it was drawn from, until ③ draws again.
TEST(Form1Test, TheSurfacesDescribeTheirNumbers) {
  std::vector<FixtureSheet> sheets = {{"サンプル", "記録", {1, 2, 3, 4, 5}, {}}};
  FixtureFolder folder(sheets);
  FormUnderTest window(folder.workbook());
  EXPECT_EQ(window.form.tableDescription(), "");
  Reach(window, Stage::PlotShown);
  const std::string numbers =
      "１組は、最小値 1、第１四分位数 1.5、第２四分位数 3、第３四分位数 4.5、最大値 5。"
      "２組は、データがありません。";
  const std::string plot = "数直線は 0 から 5 まで、目盛りは 1 ごと。単位は点。" + numbers;
  EXPECT_EQ(window.form.tableDescription(), "単位は点。" + numbers);
  EXPECT_EQ(window.form.plotDescription(), plot);

  // New numbers in the table; the plot shows the earlier ones until ③.
  sheets[0].series0 = {10, 20};
  testing::ReplaceWorkbook(folder.workbook(), sheets);
  Reach(window, Stage::TableShown);
  EXPECT_NE(window.form.tableDescription().find("最大値 20。"), std::string::npos);
  EXPECT_EQ(window.form.plotDescription(), plot);
  window.form.Option1Click(0);
  EXPECT_EQ(window.form.plotDescription(), "");
}

// Form1 reads every workbook in the spreadsheet its face hands it, here a stand-in.
TEST(Form1Test, WorkbooksAreReadInTheSpreadsheetTheFaceHandsIn) {
  const auto text = [](const char* value) { return CellValue::Text(value); };
  testing::RecordingSpreadsheet spreadsheet({"データＢ.xlsx",
                                             {{"サンプル",
                                               {{{1, 1}, text("代わりの表題")},
                                                {{1, 2}, text("１組")},
                                                {{1, 3}, text("２組")},
                                                {{2, 1}, text("点")},
                                                {{2, 2}, CellValue::Number(4)},
                                                {{2, 3}, CellValue::Number(6)}}}}});
  RecordingSurface picture2{layout::kTableSurface};
  RecordingSurface picture3{layout::kPlotSurface};
  Form1 form({std::filesystem::path(u8"どこか") / u8"データＢ.xlsx", spreadsheet.Factory(),
              [](const std::filesystem::path&, const std::string&) {}},
             picture2, picture3);
  EXPECT_EQ(form.Command2Click(), std::nullopt);
  EXPECT_EQ(form.controls().label1Caption, "代わりの表題");
  EXPECT_EQ(form.seriesTable().count[0], 1);
  EXPECT_EQ(form.Command6Click(), std::nullopt);
  const std::vector<std::string>& log = spreadsheet.log();
  EXPECT_EQ(std::count(log.begin(), log.end(), "create"), 2);
  EXPECT_EQ(std::count(log.begin(), log.end(), "quit"), 2);
}

TEST(Form1Test, TheShippedWorkbookLoadsEachSheetsTitle) {
  const std::pair<int, const char*> titles[] = {
      {0, "数学の小テストの得点"}, {1, "中学１年生の身長"}, {2, "８月の最高気温"},
      {3, "１日の読書時間"},       {4, "50m走の記録"},      {5, "１月の最低気温"}};
  FormUnderTest window(std::filesystem::path(std::u8string(HAKOHIGE_SHIPPED_WORKBOOK_PATH)));
  for (const auto& [index, title] : titles) {
    SCOPED_TRACE(title);
    window.form.Option1Click(index);
    EXPECT_EQ(window.form.Command2Click(), std::nullopt);
    EXPECT_EQ(window.form.controls().label1Caption, title);
    EXPECT_EQ(window.form.Command3Click(), std::nullopt);
    EXPECT_EQ(window.form.Command4Click(), std::nullopt);
  }
}

}  // namespace
}  // namespace hakohige
