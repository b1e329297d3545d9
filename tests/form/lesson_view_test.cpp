// The view 「くわしく見る」 in Form1's workflow: its control enabled as ③ is, the view opened only
// after ②, following each new ②, emptied by a sheet choice, and put back whole by a failure;
// its items in the surfaces' menus.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form/form1.h"
#include "form/layout.h"
#include "form/surface_outputs.h"
#include "tests/support/fixture_sheet.h"
#include "tests/support/workflow_table.h"
#include "workbook/xlsx/embedded_application.h"

namespace hakohige {
namespace {

using testing::FixtureFolder;
using testing::FixtureSheet;

struct FormUnderTest {
  explicit FormUnderTest(std::filesystem::path workbook)
      : form({std::move(workbook), CreateApplication,
              [](const std::filesystem::path&, const std::string&) {}},
             picture2, picture3) {}

  KeptPicture picture2{layout::kTableSurface};
  KeptPicture picture3{layout::kPlotSurface};
  Form1 form;
};

std::vector<FixtureSheet> Sheets() {
  return {{"サンプル", "表題", {62, 75, 88, 54, 91, 70, 66, 79, 83, 58}, {12, 5, 9, 5, 20, 1, 14}},
          {"データ１", "表題１", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {2, 4}},
          {"データ２", "表題２", {1, 1e300}, {}}};
}

const std::string kControl(layout::kLessonViewButton.name);

TEST(LessonViewTest, TheControlStandsInTheGreenAndIsEnabledAsThePlotsButton) {
  const layout::TwipRect r = layout::kLessonViewButton.rect;
  for (const layout::Control& control : layout::kControls) {
    SCOPED_TRACE(std::string(control.name));
    const layout::TwipRect c = control.rect;
    const bool apart = r.left + r.width <= c.left || c.left + c.width <= r.left ||
                       r.top + r.height <= c.top || c.top + c.height <= r.top;
    EXPECT_TRUE(apart);
    EXPECT_LT(control.tabIndex, layout::kLessonViewButton.tabIndex);
  }
  EXPECT_EQ(layout::AccessibleName(layout::kLessonViewButton), "くわしく見る");
  EXPECT_EQ(layout::kLessonViewButton.caption, "くわしく見る");
  EXPECT_TRUE(Form1::HasHandler(kControl));

  FixtureFolder folder(Sheets());
  FormUnderTest window(folder.workbook());
  for (const char* click : {"", "Command2", "Command3", "Command4", "Command2", "Option1(1)"}) {
    SCOPED_TRACE(click);
    if (*click) window.form.Click(click);
    EXPECT_EQ(window.form.controls().Enabled(kControl), window.form.controls().command4Enabled);
  }
}

TEST(LessonViewTest, ItOpensOnlyOnceTheTableIsDrawn) {
  FixtureFolder folder(Sheets());
  FormUnderTest window(folder.workbook());
  // Before ②: refused with a sentence that says what to do, and nothing changes.
  for (const char* click : {"", "Command2"}) {
    SCOPED_TRACE(click);
    if (*click) window.form.Click(click);
    const Form1State before = window.form.state();
    const std::optional<Message> refused = window.form.Click(kControl);
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->kind, Message::Kind::Failure);
    EXPECT_NE(refused->text.find("②"), std::string::npos);
    EXPECT_EQ(window.form.state(), before);
  }
  EXPECT_EQ(window.form.Click("Command3"), std::nullopt);
  EXPECT_FALSE(window.form.lessonView().open);
  EXPECT_EQ(window.form.Click(kControl), std::nullopt);
  EXPECT_TRUE(window.form.lessonView().open);
  ASSERT_TRUE(window.form.lessonView().lesson);
  EXPECT_EQ(window.form.lessonView().lesson->series[1].sorted,
            (std::vector<double>{1, 5, 5, 9, 12, 14, 20}));
  EXPECT_EQ(window.form.lessonFigures(EstimatedTextWidth).size(), 3u);
  EXPECT_EQ(window.form.worksheetPages(EstimatedTextWidth).size(), 2u);
  window.form.CloseLessonView();
  EXPECT_FALSE(window.form.lessonView().open);
}

// The view shows what the last ② summarised: a load keeps it until ② runs again, a sheet choice
// or another workbook closes and empties it.
TEST(LessonViewTest, ItFollowsEachNewSummary) {
  FixtureFolder folder(Sheets());
  FormUnderTest window(folder.workbook());
  window.form.Click("Command2");
  window.form.Click("Command3");
  window.form.Click(kControl);
  window.form.ShowLessonMeasures(true);
  const Lesson sample = *window.form.lessonView().lesson;
  window.form.Click("Option1(1)");
  EXPECT_FALSE(window.form.lessonView().open);
  EXPECT_FALSE(window.form.lessonView().lesson);
  EXPECT_TRUE(window.form.lessonView().measuresShown);  // as asked, for the next view
  window.form.Click("Command2");
  EXPECT_FALSE(window.form.lessonView().lesson);
  window.form.Click("Command3");
  window.form.Click(kControl);
  const Lesson data1 = *window.form.lessonView().lesson;
  EXPECT_NE(data1, sample);
  EXPECT_EQ(data1.series[0].dispersion.variance, 8.25);
  EXPECT_EQ(window.form.lessonFigures(EstimatedTextWidth).size(), 4u);
  // ① of another sheet: the view still shows data１'s summary until ②.
  window.form.Option1Click(0);
  window.form.Click("Command2");
  window.form.Click("Command3");
  EXPECT_EQ(*window.form.lessonView().lesson, sample);
}

TEST(LessonViewTest, ADataSpanTooWideForTheLineHasTheDerivationAlone) {
  FixtureFolder folder(Sheets());
  FormUnderTest window(folder.workbook());
  window.form.Option1Click(2);
  window.form.Click("Command2");
  window.form.Click("Command3");
  ASSERT_EQ(window.form.Click(kControl), std::nullopt);
  EXPECT_FALSE(window.form.lessonView().lesson->scale);
  EXPECT_EQ(window.form.lessonFigures(EstimatedTextWidth).size(), 1u);
}

TEST(LessonViewTest, AClassWidthNotOfferedChangesNothing) {
  FixtureFolder folder(Sheets());
  FormUnderTest window(folder.workbook());
  EXPECT_TRUE(window.form.ChooseLessonClassWidth(10));  // no view yet
  window.form.Click("Command2");
  window.form.Click("Command3");
  window.form.Click(kControl);
  const Lesson& lesson = *window.form.lessonView().lesson;
  ASSERT_GE(lesson.classWidths.size(), 2u);
  EXPECT_EQ(window.form.ChooseLessonClassWidth(lesson.classWidths[1]), std::nullopt);
  EXPECT_EQ(window.form.lessonView().lesson->classes.width, lesson.classWidths[1]);
  const Form1State before = window.form.state();
  const std::optional<Message> refused = window.form.ChooseLessonClassWidth(7);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->kind, Message::Kind::Failure);
  EXPECT_EQ(window.form.state(), before);
}

// Both surfaces' menus end in the item that opens the view, with a key of its own; the view's
// figures have their own menu of copying, saving and printing, and the worksheet.
TEST(LessonViewTest, TheMenusItems) {
  EXPECT_EQ(kOpenViewItem.caption, "くわしく見る");
  EXPECT_TRUE(kOpenViewItem.separatorBefore);
  for (const layout::SurfaceRole* surface : layout::kSurfaces) {
    for (const SurfaceMenuItem& item : SurfaceMenu(*surface)) {
      EXPECT_NE(item.key, kOpenViewItem.key) << item.caption;
    }
  }
  std::vector<std::string> captions;
  for (const ViewMenuItem& item : ViewMenu()) {
    if (item.separatorBefore) captions.push_back("-");
    captions.push_back(std::string(item.caption) +
                       (item.key ? "\t" + ShortcutText(item.key) : std::string()));
  }
  EXPECT_EQ(captions, (std::vector<std::string>{"図をコピー\tCtrl+C", "画像として保存…\tCtrl+S",
                                                "印刷…\tCtrl+P", "-", "ワークシートと解答を印刷…",
                                                "ワークシートと解答を PDF に保存…"}));
}

}  // namespace
}  // namespace hakohige
