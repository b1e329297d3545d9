#include "form/summary_table.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "form/layout.h"
#include "form/units.h"
#include "tests/form/recording_surface.h"
#include "tests/form/series_table_fixture.h"
#include "workbook/sheet_loader.h"
#include "workbook/xlsx/embedded_application.h"

namespace hakohige {
namespace {

using testing::MakeSeriesTable;
using testing::RecordingSurface;
using Kind = RecordingSurface::Call::Kind;

// Picture2's inner area in the designed window at 15 twips to a pixel.
constexpr float kWidth = 15585;
// 2520 twips are 168 pixels. The horizontal rules at 840 and 1680 cut this height into three equal
// bands: the titles and the two series.
constexpr float kHeight = 2520;

// Starts hidden, without texts and at 20.25 points, so whatever a test finds on it comes from the
// drawing under test.
RecordingSurface Picture2(float width = kWidth, float height = kHeight) {
  return RecordingSurface(layout::kPicture2Objects, width, height);
}

// The table as ② draws it: the frame, then each series summarised and its row drawn.
void DrawSummaryTable(Surface& picture2, SeriesTable& table, SeriesSummaries& summaries) {
  // The frame goes first because drawing it clears the surface; a row drawn earlier would be lost.
  DrawTableFrame(picture2, table);
  for (int k = 0; k < 2; ++k) {
    // Sorts the series inside the table as well as returning its summary, which is why the table
    // is taken by non-const reference. A test that needs the values in their first order must keep
    // a copy.
    summaries[k] = SummarizeSeries(table.value[k], table.count[k]);
    DrawTableRow(picture2, table, summaries[k], k);
  }
}

// An odd count leaves the median out of both halves: the median is 4, the quartiles are the
// middles of 1 2 3 and 5 6 7, so the row reads 1, 2, 4, 6, 7.
const std::vector<double> kOneToSeven = {1, 2, 3, 4, 5, 6, 7};
// Unsorted on purpose of the summary: in order they are 54 58 62 66 70 75 79 83 88 91. The median
// is (70 + 75) / 2 = 72.5 and the quartiles are the middles of the two halves of five, 62 and 83.
const std::vector<double> kTenScores = {62, 75, 88, 54, 91, 70, 66, 79, 83, 58};

SeriesTable ScoresTable() {
  return MakeSeriesTable(CellValue::Text("点"), {CellValue::Text("１組"), CellValue::Text("２組")},
                         {kOneToSeven, kTenScores});
}

// The texts drawn on the line at one height, left to right as drawn: a text made smaller to
// fit its cell lies a little lower, its middle on the line's.
std::vector<std::string> TextsAt(const RecordingSurface& surface, float y) {
  std::vector<std::string> texts;
  for (const RecordingSurface::DrawnText& text : surface.texts()) {
    // Half a text's height in twips is its pixel size times 15 / 2. At 20.25 points, which is 27
    // pixels, a text at 1130 has its middle at 1130 + 202.5 = 1332.5; one of 20 pixels must start
    // at 1182.5 to share it.
    const auto middle = [](float top, float points) { return top + PointsToPixels(points) * 7.5; };
    // The match is exact, so y must be the very height at which a text of 20.25 points stands on
    // that line. A height that is slightly off finds nothing and gives an empty list.
    if (middle(text.y, text.points) == middle(y, 20.25f)) texts.push_back(text.text);
  }
  return texts;
}

// The designed size, where the worked example gives the positions to a tenth of a twip, and
// 13000 by 3600, where the column unit is 2000 and every position is a whole number.
struct SurfaceSize {
  const char* name;
  float width;
  float height;
  // The designed-size positions are written to a tenth, so they may be off by half of one: the
  // first title stands at 1.25 * 15585 / 6.5 = 2997.115 and is listed as 2997.1.
  float tolerance;
};
// The order matters: the same index picks the expected position from the "at" array of a
// PlacedText or PlacedRule.
constexpr std::array<SurfaceSize, 2> kSizes = {{
    {"at 15585 by 2520", kWidth, kHeight, 0.05f},
    {"at 13000 by 3600", 13000, 3600, 0.001f},
}};

RecordingSurface DrawnScoresTable(const SurfaceSize& size) {
  RecordingSurface picture2 = Picture2(size.width, size.height);
  // A face narrow enough that every text fits its cell at both sizes, so that each stands
  // where the formulas put it.
  picture2.SetTextMeasure([](const std::string& text, float points) {
    // The measure must be set before the drawing, since texts are fitted to their cells while they
    // are drawn.
    return EstimatedTextWidth(text, points) * 0.8f;
  });
  SeriesTable table = ScoresTable();
  SeriesSummaries summaries;
  DrawSummaryTable(picture2, table, summaries);
  return picture2;
}

struct Place {
  float x;
  float y;
};
struct PlacedText {
  std::string text;
  std::array<Place, 2> at;  // for each of kSizes
};

// Horizontal positions grow with the column unit, width / 6.5: a minimum stands 1.4 units in, at
// 3356.8 or 2800. Heights follow the surface's height: from 2520 to 3600 the titles and rows move
// down by 270, the unit by 540.
TEST(SummaryTable, TextsStandWhereTheSurfaceSizePutsThem) {
  // Listed in drawing order, because the check below pairs the texts by index: five titles, the
  // unit, then a name and five numbers for each series, 18 in all.
  const std::vector<PlacedText> cases = {
      {"最小値", {{{2997.1f, 280}, {2500, 550}}}},
      {"第１四分位数", {{{4867.3f, 280}, {4060, 550}}}},
      {"第２四分位数", {{{7265.0f, 280}, {6060, 550}}}},
      {"第３四分位数", {{{9662.7f, 280}, {8060, 550}}}},
      {"最大値", {{{12539.9f, 280}, {10460, 550}}}},
      {"(点)", {{{14458.1f, 1810}, {12060, 2350}}}},
      {"１組", {{{239.8f, 1130}, {200, 1400}}}},
      {" 1", {{{3356.8f, 1130}, {2800, 1400}}}},
      {" 2", {{{5754.5f, 1130}, {4800, 1400}}}},
      {" 4", {{{8152.2f, 1130}, {6800, 1400}}}},
      {" 6", {{{10549.8f, 1130}, {8800, 1400}}}},
      {" 7", {{{12947.5f, 1130}, {10800, 1400}}}},
      {"２組", {{{239.8f, 1880}, {200, 2150}}}},
      {" 54", {{{3356.8f, 1880}, {2800, 2150}}}},
      {" 62", {{{5754.5f, 1880}, {4800, 2150}}}},
      {" 72.5", {{{8152.2f, 1880}, {6800, 2150}}}},
      {" 83", {{{10549.8f, 1880}, {8800, 2150}}}},
      {" 91", {{{12947.5f, 1880}, {10800, 2150}}}},
  };
  for (size_t s = 0; s < kSizes.size(); ++s) {
    SCOPED_TRACE(kSizes[s].name);
    const RecordingSurface picture2 = DrawnScoresTable(kSizes[s]);
    // Stops the test on a wrong count, so that the loop below cannot index past the drawn texts.
    ASSERT_EQ(picture2.texts().size(), cases.size());
    for (size_t i = 0; i < cases.size(); ++i) {
      SCOPED_TRACE(cases[i].text);
      const RecordingSurface::DrawnText& drawn = picture2.texts()[i];
      EXPECT_EQ(drawn.text, cases[i].text);
      EXPECT_NEAR(drawn.x, cases[i].at[s].x, kSizes[s].tolerance);
      EXPECT_NEAR(drawn.y, cases[i].at[s].y, kSizes[s].tolerance);
      EXPECT_EQ(drawn.points, 20.25f) << "Picture2 keeps its own font";
    }
  }
}

struct PlacedRule {
  ObjectId id;
  std::array<LineEnds, 2> at;  // for each of kSizes
};

TEST(SummaryTable, RulesStandWhereTheSurfaceSizePutsThem) {
  using enum ObjectArray;
  // The vertical rules keep the layout's extent and the horizontal ones its left ends, also
  // when the surface is taller.
  const std::vector<PlacedRule> cases = {
      {{Line1, 0}, {{{2397.7f, 0, 2397.7f, 2520}, {2000, 0, 2000, 2520}}}},
      {{Line1, 1}, {{{4795.4f, 0, 4795.4f, 2520}, {4000, 0, 4000, 2520}}}},
      {{Line1, 2}, {{{7193.1f, 0, 7193.1f, 2520}, {6000, 0, 6000, 2520}}}},
      {{Line1, 3}, {{{9590.8f, 0, 9590.8f, 2520}, {8000, 0, 8000, 2520}}}},
      {{Line1, 4}, {{{11988.5f, 0, 11988.5f, 2520}, {10000, 0, 10000, 2520}}}},
      {{Line1, 5}, {{{14386.2f, 0, 14386.2f, 2520}, {12000, 0, 12000, 2520}}}},
      {{Line2, 0}, {{{0, 840, 14386.2f, 840}, {0, 1200, 12000, 1200}}}},
      {{Line2, 1}, {{{0, 1680, 14386.2f, 1680}, {0, 2400, 12000, 2400}}}},
  };
  // The vertical rules stand at whole multiples of the column unit, 2000 to 12000 on the second
  // surface. The last 1000 twips, half a column, are left for the unit text.
  for (size_t s = 0; s < kSizes.size(); ++s) {
    SCOPED_TRACE(kSizes[s].name);
    const RecordingSurface picture2 = DrawnScoresTable(kSizes[s]);
    for (const PlacedRule& rule : cases) {
      SCOPED_TRACE(ObjectName(rule.id));
      const LineEnds drawn = picture2.Line(rule.id);
      const LineEnds& expected = rule.at[s];
      const float tolerance = kSizes[s].tolerance;
      EXPECT_NEAR(drawn.x1, expected.x1, tolerance);
      EXPECT_NEAR(drawn.y1, expected.y1, tolerance);
      EXPECT_NEAR(drawn.x2, expected.x2, tolerance);
      EXPECT_NEAR(drawn.y2, expected.y2, tolerance);
    }
    // The right ends of the horizontal rules are the last vertical rule's x itself.
    EXPECT_EQ(picture2.Line({Line2, 0}).x2, picture2.Line({Line1, 5}).x1);
    EXPECT_EQ(picture2.Line({Line2, 1}).x2, picture2.Line({Line1, 5}).x1);
  }
}

// The step list leaves out the position calls, which are checked on their own below. A font change
// would show up as a step, so the list also demands that these texts are drawn without one.
TEST(SummaryTable, ShowsClearsRulesThenHeaderUnitAndRowsInOrder) {
  RecordingSurface picture2 = Picture2();
  SeriesTable table = ScoresTable();
  SeriesSummaries summaries;
  DrawSummaryTable(picture2, table, summaries);

  std::vector<std::string> steps;
  for (const RecordingSurface::Call& call : picture2.calls()) {
    // Every text is placed just before it is drawn.
    if (call.kind == Kind::SetTextPosition) continue;
    steps.push_back(call.Step());
  }
  const std::vector<std::string> expected = {"show",
                                             "clear",
                                             "move Line1(0)",
                                             "move Line1(1)",
                                             "move Line1(2)",
                                             "move Line1(3)",
                                             "move Line1(4)",
                                             "move Line1(5)",
                                             "move Line2(0)",
                                             "move Line2(1)",
                                             "text 最小値",
                                             "text 第１四分位数",
                                             "text 第２四分位数",
                                             "text 第３四分位数",
                                             "text 最大値",
                                             "text (点)",
                                             "text １組",
                                             "text  1",
                                             "text  2",
                                             "text  4",
                                             "text  6",
                                             "text  7",
                                             "text ２組",
                                             "text  54",
                                             "text  62",
                                             "text  72.5",
                                             "text  83",
                                             "text  91"};
  EXPECT_EQ(steps, expected);
  // Starts at 1 because each text is compared with the call before it; call 0 is the "show" that
  // the list above requires.
  for (size_t i = 1; i < picture2.calls().size(); ++i) {
    if (picture2.calls()[i].kind == Kind::DrawText) {
      EXPECT_EQ(picture2.calls()[i - 1].kind, Kind::SetTextPosition) << "call " << i;
    }
  }
  EXPECT_TRUE(picture2.shown());
}

TEST(SummaryTable, SortsAndSummarisesBothSeries) {
  RecordingSurface picture2 = Picture2();
  SeriesTable table =
      MakeSeriesTable(CellValue::Text("点"), {CellValue::Text("１組"), CellValue::Text("２組")},
                      {std::vector<double>{12, 5, 9, 5, 20, 1, 14}, kTenScores});
  SeriesSummaries summaries;
  DrawSummaryTable(picture2, table, summaries);

  // In order the first series is 1 5 5 9 12 14 20, with the repeated 5 counted twice: median 9,
  // quartiles 5 and 14. The last member is half the count rounded down, 7 / 2 = 3 here and 10 / 2
  // = 5 for the other series.
  EXPECT_EQ(summaries[0], (SeriesSummary{true, 1, 5, 9, 14, 20, 3}));
  EXPECT_EQ(summaries[1], (SeriesSummary{true, 54, 62, 72.5, 83, 91, 5}));
  // Values are stored from index 1, so the seven of them run from begin() + 1 up to, but not
  // including, begin() + 8.
  const std::vector<double> sorted(table.value[0].begin() + 1, table.value[0].begin() + 8);
  EXPECT_EQ(sorted, (std::vector<double>{1, 5, 5, 9, 12, 14, 20}));
}

struct RowCase {
  std::string what;
  CellValue name;
  std::vector<double> values;
  std::vector<std::string> row;  // the name, then the five numbers
};

// Drawn numbers that are not negative carry a blank where the minus sign would stand, also when a
// number serves as a name. In the first case, -4 -2 0 1 3.5 7 7 10 give the quartiles (-2 + 0) / 2
// = -1 and (7 + 7) / 2 = 7, and the median (1 + 3.5) / 2 = 2.25.
TEST(SummaryTable, RowsInTheNumberForm) {
  const std::vector<RowCase> cases = {
      {"negative values and zero",
       CellValue::Text("記録"),
       {3.5, -2, 7, 0, 7, 10, -4, 1},
       {"記録", "-4", "-1", " 2.25", " 7", " 10"}},
      {"the maximum in single precision against the same value as third quartile",
       CellValue::Text("記録"),
       {123.456789, 100.25, 99},
       {"記録", " 99", " 99", " 100.25", " 123.456789", " 123.4568"}},
      {"values below one",
       CellValue::Text("記録"),
       {0.5, 0.25},
       {"記録", " 0.25", " 0.25", " 0.375", " 0.5", " 0.5"}},
      {"a name that is a number",
       CellValue::Number(2024),
       {1, 2},
       {" 2024", " 1", " 1", " 1.5", " 2", " 2"}},
      {"a name that is a negative number",
       CellValue::Number(-3),
       {1, 2},
       {"-3", " 1", " 1", " 1.5", " 2", " 2"}},
      {"a name that is a truth value",
       CellValue::Boolean(true),
       {1, 2},
       {"True", " 1", " 1", " 1.5", " 2", " 2"}},
      {"no values: the name alone", CellValue::Text("３組"), {}, {"３組"}},
      {"an empty name", CellValue(), {1, 2}, {"", " 1", " 1", " 1.5", " 2", " 2"}},
  };
  // The other row stays whole whatever this series holds.
  const std::vector<std::string> otherRow = {"１組", " 1", " 2", " 4", " 6", " 7"};
  // The heights of the two rows at the designed size and the surface's own font, as TextsAt needs
  // them.
  constexpr std::array<float, 2> kRowY = {1130, 1880};
  for (const RowCase& c : cases) {
    // Puts the case in the first row and then in the second, with the plain series 1 to 7 in the
    // other, so that a mix-up between the rows shows.
    for (int k = 0; k < 2; ++k) {
      SCOPED_TRACE(c.what + (k == 0 ? ", series 0" : ", series 1"));
      std::array<CellValue, 2> names = {CellValue::Text("１組"), CellValue::Text("１組")};
      std::array<std::vector<double>, 2> values = {kOneToSeven, kOneToSeven};
      names[k] = c.name;
      values[k] = c.values;
      SeriesTable table = MakeSeriesTable(CellValue::Text("点"), names, values);
      RecordingSurface picture2 = Picture2();
      SeriesSummaries summaries;
      DrawSummaryTable(picture2, table, summaries);

      EXPECT_EQ(TextsAt(picture2, kRowY[k]), c.row);
      EXPECT_EQ(TextsAt(picture2, kRowY[1 - k]), otherRow);
      // An empty series is marked by hasData being false, and its row then holds the name without
      // any numbers.
      EXPECT_EQ(summaries[k].hasData, !c.values.empty());
    }
  }
}

// Blanks inside a text unit are kept, an empty cell still gives the parentheses, and a number is
// written as its text.
TEST(SummaryTable, UnitIsTheCellTextInParentheses) {
  const std::vector<std::pair<CellValue, std::string>> cases = {
      {CellValue(), "()"},
      {CellValue::Text("点"), "(点)"},
      {CellValue::Text(" kg "), "( kg )"},
      {CellValue::Number(-1.5), "(-1.5)"},
  };
  for (const auto& [unit, expected] : cases) {
    SCOPED_TRACE(expected);
    SeriesTable table = MakeSeriesTable(unit, {CellValue::Text("１組"), CellValue::Text("２組")},
                                        {kOneToSeven, kTenScores});
    RecordingSurface picture2 = Picture2();
    SeriesSummaries summaries;
    DrawSummaryTable(picture2, table, summaries);
    EXPECT_EQ(TextsAt(picture2, 1810), std::vector<std::string>{expected});
  }
}

// A name, a number or a unit wider than its cell is fitted into it: broken into lines where
// the cell holds them, else drawn smaller, never below the readable floor, and ended with
// 「…」 only past that; every line stays inside its cell (its rule or the surface's edge, two
// pixels clear, and the rules above and below, four pixels clear). What fits keeps the surface's
// size, and the copied text keeps every text whole.
TEST(SummaryTable, TextsTooWideForTheirCellAreFittedIntoIt) {
  const std::string longName = "３年２組の男子の記録";
  const std::string longUnit = "キログラム毎平方メートル（体格指数）";
  const SeriesTable table = MakeSeriesTable(
      CellValue::Text(longUnit), {CellValue::Text(longName), CellValue::Text("２組\n男子")},
      {std::vector<double>{123456789012345, 2}, std::vector<double>{1, 2, 3}});
  RecordingSurface picture2 = Picture2();
  SeriesTable drawn = table;
  SeriesSummaries summaries;
  DrawSummaryTable(picture2, drawn, summaries);

  const double u = kWidth / 6.5;
  // Each text's cell: up to its right rule, or the surface's edge for the unit right of the
  // table, and within its band.
  const auto rightOf = [&](float x) {
    for (int rule = 1; rule <= 6; ++rule) {
      if (x < u * rule) return u * rule - 30;
    }
    return double(kWidth) - 30;
  };
  const auto bandOf = [&](const RecordingSurface::DrawnText& text) {
    if (text.x > u * 6) return std::pair<double, double>{60, kHeight - 60};
    const double third = kHeight / 3;
    const int band = static_cast<int>(text.y / third);
    return std::pair<double, double>{third * band + 60, third * (band + 1) - 60};
  };
  std::vector<std::string> fitted;
  for (const RecordingSurface::DrawnText& text : picture2.texts()) {
    SCOPED_TRACE(text.text);
    EXPECT_LE(text.x + picture2.TextWidth(text.text, text.points), rightOf(text.x));
    const auto [top, bottom] = bandOf(text);
    EXPECT_GE(text.y, top);
    EXPECT_LE(text.y + PointsToPixels(text.points) * 15, bottom);
    EXPECT_GE(PointsToPixels(text.points), 11);
    if (text.points != 20.25f) fitted.push_back(text.text);
  }
  // The unit in five lines, smaller (no line starts with ー nor ends with （); the name
  // in two lines, a little smaller; the numbers, which never break, ended at the floor but for
  // the maximum's seven digits.
  EXPECT_EQ(fitted, (std::vector<std::string>{"(キログ", "ラム毎平", "方メート", "ル（体格",
                                              "指数）)", "３年２組の男子", "の記録",
                                              " 61728394506…", " 12345678901…", " 1.234568E+14"}));
  // Where the row holds a line break, it is a blank.
  EXPECT_EQ(TextsAt(picture2, 1880).front(), "２組 男子");
  // The surface is left at its own size.
  EXPECT_EQ(picture2.fontPoints(), 20.25f);
  const std::string text = TabSeparatedText(SummaryTableCells(drawn, summaries));
  for (const std::string& whole :
       {longName, std::string("123456789012345"), "(" + longUnit + ")"}) {
    EXPECT_NE(text.find(whole), std::string::npos) << whole;
  }
}

// In a face whose full-width digits are an em wide, as the faces of ChromeOS and Android
// draw them, the quartiles' titles are wider than their places leave before the next rule:
// they are made smaller to end before it, as the names and numbers are; the others stay.
TEST(SummaryTable, TitlesTooWideForTheirColumnsAreMadeSmallerToFit) {
  RecordingSurface picture2 = Picture2();
  picture2.SetTextMeasure([](const std::string& text, float points) {
    // An em is points * 20 twips, and the bytes divided by 3 count the characters. Six characters
    // at 20.25 points take 2430 twips: the first quartile's title, from 4867.3, would end at
    // 7297.3, past the rule at 7193.1. The three-character titles take 1215 and fit.
    return static_cast<float>(std::string_view(text).size() / 3 * points * 20);  // all 3-byte
  });
  DrawTableFrame(picture2, ScoresTable());
  const double u = kWidth / 6.5;
  std::vector<std::string> smaller;
  for (const RecordingSurface::DrawnText& text : picture2.texts()) {
    // The unit has one-byte parentheses, so the measure above miscounts it, and no rule stands to
    // its right.
    if (text.text.starts_with("(")) continue;
    SCOPED_TRACE(text.text);
    // The next rule after the text's start: 4867.3 / 2397.7 is about 2.03, which rounds up to the
    // third rule, at 7193.1.
    const double rule = std::ceil(text.x / u) * u;
    EXPECT_LE(text.x + picture2.TextWidth(text.text, text.points), rule - 30);
    if (text.points != 20.25f) smaller.push_back(text.text);
  }
  EXPECT_EQ(smaller, (std::vector<std::string>{"第１四分位数", "第２四分位数", "第３四分位数"}));
}

// The second drawing starts from values that are already sorted and from a surface that already
// holds the table. Texts left over from the first drawing would make the pictures differ.
TEST(SummaryTable, DrawingTwiceGivesTheSamePicture) {
  RecordingSurface picture2 = Picture2();
  SeriesTable table =
      MakeSeriesTable(CellValue::Text("点"), {CellValue::Text("１組"), CellValue::Text("２組")},
                      {std::vector<double>{12, 5, 9, 5, 20, 1, 14}, {3.5, -2, 7, 0, 7, 10, -4, 1}});
  SeriesSummaries summaries;
  DrawSummaryTable(picture2, table, summaries);
  // Copies of the picture, the summaries and the sorted table are taken between the drawings,
  // since the second one works on the same objects.
  const RecordingSurface::Picture first = picture2.picture();
  const SeriesSummaries firstSummaries = summaries;
  const SeriesTable sorted = table;

  DrawSummaryTable(picture2, table, summaries);
  EXPECT_EQ(picture2.picture(), first);
  EXPECT_EQ(summaries, firstSummaries);
  EXPECT_EQ(table, sorted);
}

TEST(SummaryTableText, ShippedSampleSheet) {
  SeriesTable table;
  // Fills the table from the named sheet, and must come before the drawing that summarises it.
  LoadSheet(std::filesystem::path(std::u8string(HAKOHIGE_SHIPPED_WORKBOOK_PATH)), "サンプル", table,
            CreateApplication);
  RecordingSurface picture2 = Picture2();
  SeriesSummaries summaries;
  DrawSummaryTable(picture2, table, summaries);

  // The header opens with an empty cell above the names, hence the leading tab. Numbers lose the
  // blank that they carry when drawn, and the unit ends the text in a row of its own.
  EXPECT_EQ(TabSeparatedText(SummaryTableCells(table, summaries)),
            "\t最小値\t第１四分位数\t第２四分位数\t第３四分位数\t最大値\n"
            "１組\t34\t64\t70\t83\t100\n"
            "２組\t14\t52\t64\t73.5\t89\n"
            "(点)\n");
}

struct TextCase {
  std::string what;
  std::array<CellValue, 2> names;
  std::array<std::vector<double>, 2> values;
  CellValue unit;
  std::string expected;
};

// A cell that holds a tab, a line break or a quote is put in quotes, with its own quotes doubled,
// so that it stays one cell when pasted. A series without values ends right after its name, with
// no tabs for the missing numbers.
TEST(SummaryTableText, RowsAsDrawnWithoutTheSignBlank) {
  const std::string header = "\t最小値\t第１四分位数\t第２四分位数\t第３四分位数\t最大値\n";
  const std::vector<TextCase> cases = {
      {"negative values and the single-precision maximum",
       {CellValue::Text("Ａ"), CellValue::Text("Ｂ")},
       {std::vector<double>{3.5, -2, 7, 0, 7, 10, -4, 1}, {123.456789, 100.25, 99}},
       CellValue::Text("cm"),
       header + "Ａ\t-4\t-1\t2.25\t7\t10\nＢ\t99\t99\t100.25\t123.456789\t123.4568\n(cm)\n"},
      {"names that are numbers, an empty unit",
       {CellValue::Number(2023), CellValue::Number(-0.5)},
       {std::vector<double>{1, 2}, {1, 2}},
       CellValue(),
       header + "2023\t1\t1\t1.5\t2\t2\n-0.5\t1\t1\t1.5\t2\t2\n()\n"},
      {"a series with no values: its name alone",
       {CellValue::Text("Ａ"), CellValue::Text("Ｂ")},
       {std::vector<double>{}, {1, 2}},
       CellValue::Text("点"),
       header + "Ａ\nＢ\t1\t1\t1.5\t2\t2\n(点)\n"},
      {"a name holding a tab, a line break or quotes is quoted for the spreadsheet",
       {CellValue::Text("Ａ\t組"), CellValue::Text("\"Ｂ\"\n組")},
       {std::vector<double>{1, 2}, {1, 2}},
       CellValue::Text("点"),
       header + "\"Ａ\t組\"\t1\t1\t1.5\t2\t2\n\"\"\"Ｂ\"\"\n組\"\t1\t1\t1.5\t2\t2\n(点)\n"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.what);
    SeriesTable table = MakeSeriesTable(c.unit, c.names, c.values);
    RecordingSurface picture2 = Picture2();
    SeriesSummaries summaries;
    // Needed although the picture is not examined: it fills the summaries from which the cells are
    // made.
    DrawSummaryTable(picture2, table, summaries);
    EXPECT_EQ(TabSeparatedText(SummaryTableCells(table, summaries)), c.expected);
  }
}

}  // namespace
}  // namespace hakohige
