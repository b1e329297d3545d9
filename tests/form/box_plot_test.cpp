/*
 * Draws the box plot on a surface that records instead of painting, then compares the kept
 * objects, texts and calls with worked numbers. A scale, a table with unit and names, and one
 * summary per series go into DrawBoxPlot; the helpers read positions, visible ticks and tick
 * values back out of the surface. Coordinates are twips, 15 to a pixel, and the ticks spread
 * evenly from x 2000 to x 14000. A surface carries its font size and its objects from one drawing
 * to the next, so several tests draw more than once on the same one.
 */
#include "form/box_plot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "form/layout.h"
#include "form/units.h"
#include "tests/form/recording_surface.h"
#include "tests/form/series_table_fixture.h"

namespace hakohige {
namespace {

using testing::MakeSeriesTable;
using testing::RecordingSurface;
using enum ObjectArray;

// Picture3's inner area: the designed 15615 by 5295 less its sunken border. Only the unit
// text depends on it.
constexpr float kWidth = 15555;
constexpr float kHeight = 5235;

RecordingSurface Picture3(float width = kWidth) {
  RecordingSurface picture3(layout::kPicture3Objects, width, kHeight);
  // Line4(1) to Line4(20), as the start-up makes them.
  for (int i = 1; i < layout::kTickMarkCount; ++i) picture3.AddCopy(Line4, i);
  // Making the copies may itself be recorded. Forgetting those calls lets StepsInOrder compare the
  // whole list with what a single drawing does.
  picture3.ForgetCalls();
  return picture3;
}

// The values are left empty because the drawing takes its numbers from the summaries passed beside
// the table; only the unit and the two names matter here. The default unit is one character, short
// enough to stand beside the last tick value at its designed size.
SeriesTable NamedTable(const CellValue& unit = CellValue::Text("点")) {
  return MakeSeriesTable(unit, {CellValue::Text("１組"), CellValue::Text("２組")}, {});
}

// The leading true marks a series that has values. A default-made SeriesSummary{} stands for one
// without, as in SeriesWithoutValuesHasItsPlotHiddenUntilItHasValuesAgain.
SeriesSummary Summary(double minimum, double firstQuartile, double median, double thirdQuartile,
                      float maximum) {
  return {true, minimum, firstQuartile, median, thirdQuartile, maximum, 1};
}

// The first example of the number line: ticks 24, 34, ..., 94, 1714.2857 twips apart.
constexpr AxisScale kExampleScale{24, 10, 6};
// Both example series lie between the scale's first tick 24 and its last tick 94, so on that scale
// their plots stay between x 2000 and x 14000.
const SeriesSummary kExampleSeries = Summary(35, 50, 62, 75, 92);
const SeriesSummary kOtherSeries = Summary(41, 55, 60, 70, 88);

// The five objects of series k: the line from minimum to maximum, the marks at the minimum and at
// the maximum, the box between the quartiles, and the median. The order matters, since
// StepsInOrder expects the moves and then the shows in exactly this sequence.
std::vector<ObjectId> PlotObjects(int k) {
  return {{Line5, k}, {Line6, k}, {Line8, k}, {Shape1, k}, {Line7, k}};
}

// The x coordinates of a line, or the left and the right edge of a box.
struct Span {
  float left;
  float right;
};
// A box is kept as left and width and a line as two end points, so the box's right edge is worked
// out here. That lets lines and boxes be compared through the same Span.
Span Horizontal(const RecordingSurface& surface, ObjectId id) {
  if (id.array == Shape1) {
    const RectangleBox box = surface.Rectangle(id);
    return {box.left, box.left + box.width};
  }
  const LineEnds ends = surface.Line(id);
  return {ends.x1, ends.x2};
}

// Returns indexes in rising order, over hidden marks too. Comparing the result with Range(n)
// therefore proves both that the first n ticks show and that no later one is left over.
std::vector<int> ShownTicks(const RecordingSurface& surface) {
  std::vector<int> shown;
  for (int i = 0; i < layout::kTickMarkCount; ++i) {
    if (surface.IsVisible({Line4, i})) shown.push_back(i);
  }
  return shown;
}

std::vector<int> Range(int count) {
  std::vector<int> range;
  for (int i = 0; i < count; ++i) range.push_back(i);
  return range;
}

// The unit is normally written at the same height as the tick values, so its size of 16 points is
// what keeps it out; the names stand at other heights. The texts stay in drawing order, which
// makes entry i the value of tick i. This relies on a unit short enough to keep its 16 points.
std::vector<RecordingSurface::DrawnText> TextsAtTickValueHeight(const RecordingSurface& surface) {
  std::vector<RecordingSurface::DrawnText> texts;
  for (const RecordingSurface::DrawnText& text : surface.texts()) {
    if (text.y == 4500 && text.points != 16) texts.push_back(text);
  }
  return texts;
}

struct PlacedObject {
  ObjectId id;
  Span expected;
};

TEST(BoxPlot, WorkedExamplePlacesTheSeriesOnTheScale) {
  RecordingSurface picture3 = Picture3();
  DrawBoxPlot(picture3, kExampleScale, NamedTable(), {kExampleSeries, kOtherSeries});

  // On this scale x is 2000 + (value - 24) / 70 * 12000, where 70 is seven intervals of 10. The
  // minimum 35 gives 2000 + 11 / 70 * 12000 = 3885.71, and the box from 50 to 75 is 25 / 70 *
  // 12000 = 4285.71 wide. Marks at a single value have equal left and right ends.
  const std::vector<PlacedObject> cases = {
      {{Line5, 0}, {3885.71f, 13657.14f}},  {{Line6, 0}, {3885.71f, 3885.71f}},
      {{Line8, 0}, {13657.14f, 13657.14f}}, {{Shape1, 0}, {6457.14f, 6457.14f + 4285.71f}},
      {{Line7, 0}, {8514.29f, 8514.29f}},
  };
  for (const PlacedObject& object : cases) {
    SCOPED_TRACE(ObjectName(object.id));
    const Span drawn = Horizontal(picture3, object.id);
    EXPECT_NEAR(drawn.left, object.expected.left, 0.01);
    EXPECT_NEAR(drawn.right, object.expected.right, 0.01);
    EXPECT_TRUE(picture3.IsVisible(object.id));
  }
  EXPECT_NEAR(picture3.Rectangle({Shape1, 0}).width, 4285.71, 0.01);

  // Only x moves: the heights are the layout's.
  for (const layout::SurfaceObject& designed : layout::kPicture3Objects) {
    SCOPED_TRACE(ObjectName(designed.id));
    if (const auto* ends = std::get_if<LineEnds>(&designed.geometry)) {
      EXPECT_EQ(picture3.Line(designed.id).y1, ends->y1);
      EXPECT_EQ(picture3.Line(designed.id).y2, ends->y2);
    } else {
      const auto& box = std::get<RectangleBox>(designed.geometry);
      EXPECT_EQ(picture3.Rectangle(designed.id).top, box.top);
      EXPECT_EQ(picture3.Rectangle(designed.id).height, box.height);
    }
  }
  // The number line itself reaches 500 twips past the first and the last tick on either side and
  // is not moved by the scale.
  EXPECT_EQ(picture3.Line({Line3, 0}), (LineEnds{1500, 4440, 14500, 4440}));
}

TEST(BoxPlot, WorkedExampleTicksAndTheirValues) {
  RecordingSurface picture3 = Picture3();
  DrawBoxPlot(picture3, kExampleScale, NamedTable(), {kExampleSeries, kOtherSeries});

  // An interval count of 6 gives eight ticks: the line is divided into 6 + 1 intervals, which have
  // 6 + 2 ends.
  EXPECT_EQ(ShownTicks(picture3), Range(8));
  const std::vector<RecordingSurface::DrawnText> labels = TextsAtTickValueHeight(picture3);
  ASSERT_EQ(labels.size(), 8u);
  for (int i = 0; i < 8; ++i) {
    SCOPED_TRACE("tick " + std::to_string(i));
    const double x = 2000 + i * 12000.0 / 7;
    EXPECT_NEAR(picture3.Line({Line4, i}).x1, x, 0.01);
    EXPECT_EQ(picture3.Line({Line4, i}).x2, picture3.Line({Line4, i}).x1);
    // A value that is not negative carries a blank in the sign's place. The blank does not count
    // for the offset: " 24" starts two digits of 180 twips, 360 in all, left of its tick.
    EXPECT_EQ(labels[i].text, " " + std::to_string(24 + 10 * i));
    EXPECT_NEAR(labels[i].x, x - 360, 0.01);
  }
  EXPECT_EQ(labels[0].x, 1640);
}

TEST(BoxPlot, StepsInOrder) {
  RecordingSurface picture3 = Picture3();
  DrawBoxPlot(picture3, AxisScale{4, 1, 0}, NamedTable(),
              {Summary(5, 5, 5, 5, 5), Summary(5, 5, 5, 5, 5)});

  // All tick marks are hidden before the needed ones are moved and shown, so marks of an earlier,
  // finer scale cannot stay behind.
  std::vector<std::string> expected = {"show", "clear"};
  for (int i = 0; i < layout::kTickMarkCount; ++i)
    expected.push_back("hide Line4(" + std::to_string(i) + ")");
  // No font is set before the tick values; they take the size the surface has at that moment. The
  // unit switches to 16 and the names back to 20, and that 20 is what the next drawing starts
  // with.
  expected.insert(expected.end(),
                  {"move Line4(0)", "show Line4(0)", "position 1820 4500", "text  4",
                   "move Line4(1)", "show Line4(1)", "position 13820 4500", "text  5", "font 16",
                   "position 14555 4500", "text  (点)", "font 20", "position 100 1070", "text １組",
                   "position 100 2390", "text ２組"});
  // Each series has all its objects moved before the first of them is shown, and the first series
  // is finished before the second begins.
  for (int k = 0; k < kSeriesCount; ++k) {
    for (const ObjectId& id : PlotObjects(k)) expected.push_back("move " + ObjectName(id));
    for (const ObjectId& id : PlotObjects(k)) expected.push_back("show " + ObjectName(id));
  }
  std::vector<std::string> steps;
  for (const RecordingSurface::Call& call : picture3.calls()) steps.push_back(call.Step());
  EXPECT_EQ(steps, expected);
}

TEST(BoxPlot, AllValuesEqualPutEveryObjectOnTheLastTick) {
  RecordingSurface picture3 = Picture3();
  DrawBoxPlot(picture3, AxisScale{4, 1, 0}, NamedTable(),
              {Summary(5, 5, 5, 5, 5), Summary(5, 5, 5, 5, 5)});

  // An interval count of 0 still leaves one interval, from 4 to 5. The value 5 is therefore at
  // 2000 + 1 / 1 * 12000 = 14000, the last tick, and the box between equal quartiles shrinks to
  // width 0 but is still placed.
  EXPECT_EQ(ShownTicks(picture3), Range(2));
  EXPECT_EQ(picture3.Line({Line4, 0}).x1, 2000);
  EXPECT_EQ(picture3.Line({Line4, 1}).x1, 14000);
  for (int k = 0; k < kSeriesCount; ++k) {
    for (const ObjectId& id : PlotObjects(k)) {
      SCOPED_TRACE(ObjectName(id));
      EXPECT_EQ(Horizontal(picture3, id).left, 14000);
      EXPECT_EQ(Horizontal(picture3, id).right, 14000);
    }
    EXPECT_EQ(picture3.Rectangle({Shape1, k}).width, 0);
  }
}

TEST(BoxPlot, TenIntervalsShowTwelveTicks) {
  RecordingSurface picture3 = Picture3();
  DrawBoxPlot(picture3, AxisScale{0, 1, 10}, NamedTable(),
              {Summary(0, 2, 5, 7, 10), Summary(2, 3, 4, 5, 7)});

  EXPECT_EQ(ShownTicks(picture3), Range(12));
  const std::vector<RecordingSurface::DrawnText> labels = TextsAtTickValueHeight(picture3);
  ASSERT_EQ(labels.size(), 12u);
  for (int i = 0; i < 12; ++i) {
    SCOPED_TRACE("tick " + std::to_string(i));
    // Compared exactly, not nearly: the position is worked out in double and rounded to float once
    // at the end. Eleven times 12000 / 11 then comes to exactly 14000 for the last tick, as
    // checked below.
    const float x = static_cast<float>(2000 + i * (12000.0 / 11));
    EXPECT_EQ(picture3.Line({Line4, i}).x1, x);
    EXPECT_EQ(labels[i].text, " " + std::to_string(i));
  }
  EXPECT_EQ(picture3.Line({Line4, 11}).x1, 14000);
}

TEST(BoxPlot, FewerIntervalsLeaveNoTickOrValueOfTheDrawingBefore) {
  RecordingSurface picture3 = Picture3();
  const SeriesSummaries summaries = {Summary(5, 5, 5, 5, 5), Summary(5, 5, 5, 5, 5)};
  DrawBoxPlot(picture3, AxisScale{0, 1, 10}, NamedTable(), summaries);
  DrawBoxPlot(picture3, AxisScale{4, 1, 0}, NamedTable(), summaries);

  // The first drawing shows twelve ticks and the second needs two, so ten marks and their values
  // have to go. The texts must be the second drawing's alone, which depends on the surface being
  // cleared first.
  EXPECT_EQ(ShownTicks(picture3), Range(2));
  std::vector<std::string> texts;
  for (const RecordingSurface::DrawnText& text : picture3.texts()) texts.push_back(text.text);
  EXPECT_EQ(texts, (std::vector<std::string>{" 4", " 5", " (点)", "１組", "２組"}));
}

struct LabelCase {
  AxisScale scale;
  int tick;
  std::string text;
  float offset;  // how far left of its tick the value starts
};

TEST(BoxPlot, TickValueStartsLeftOfItsTickByItsCharacters) {
  // The offset is 180 twips per character, counting a minus sign but not the blank in its place:
  // "-40" takes 3 * 180 = 540, while " 1020" takes 4 * 180 = 720. Within one scale the offset
  // changes with the value, as -7 and 3 show.
  const std::vector<LabelCase> cases = {
      {{100, 10, 3}, 0, " 100", 540},     {{5, 1, 3}, 0, " 5", 180},
      {{-7, 10, 10}, 0, "-7", 360},       {{-7, 10, 10}, 1, " 3", 180},
      {{-40, 10, 5}, 0, "-40", 540},      {{-40, 10, 5}, 4, " 0", 180},
      {{-1300, 100, 8}, 0, "-1300", 900}, {{20, 100, 9}, 10, " 1020", 720},
  };
  for (const LabelCase& c : cases) {
    SCOPED_TRACE(c.text);
    RecordingSurface picture3 = Picture3();
    // Some of these scales do not contain the example series; 35, for one, is below a lower bound
    // of 100. That does not matter here, since only ticks and their values are looked at.
    DrawBoxPlot(picture3, c.scale, NamedTable(), {kExampleSeries, kOtherSeries});
    const std::vector<RecordingSurface::DrawnText> labels = TextsAtTickValueHeight(picture3);
    ASSERT_EQ(labels.size(), static_cast<size_t>(c.scale.intervalCount + 2));
    EXPECT_EQ(labels[c.tick].text, c.text);
    EXPECT_FLOAT_EQ(picture3.Line({Line4, c.tick}).x1 - labels[c.tick].x, c.offset);
  }
}

TEST(BoxPlot, UnitFromTheRightEdgeInItsOwnSizeThenNamesAtTwenty) {
  struct UnitCase {
    CellValue unit;
    float width;
    std::string text;
    float x;
  };
  const std::vector<UnitCase> cases = {
      {CellValue::Text("点"), kWidth, " (点)", 14555},
      {CellValue(), kWidth, " ()", 14555},
      {CellValue::Text("cm"), 16000, " (cm)", 15000},
  };
  for (const UnitCase& c : cases) {
    SCOPED_TRACE(c.text);
    RecordingSurface picture3 = Picture3(c.width);
    DrawBoxPlot(picture3, kExampleScale, NamedTable(c.unit), {kExampleSeries, kOtherSeries});
    const std::vector<RecordingSurface::DrawnText>& texts = picture3.texts();
    // Texts come as eight tick values, then the unit, then the two names, so the unit is at index
    // 8 and the names follow. The unit starts 1000 twips left of the right edge: 15555 gives 14555
    // and 16000 gives 15000. An empty unit cell still leaves its brackets.
    ASSERT_EQ(texts.size(), 8u + 3u);
    EXPECT_EQ(texts[8], (RecordingSurface::DrawnText{c.x, 4500, 16, c.text}));
    EXPECT_EQ(texts[9], (RecordingSurface::DrawnText{100, 1070, 20, "１組"}));
    EXPECT_EQ(texts[10], (RecordingSurface::DrawnText{100, 2390, 20, "２組"}));
    EXPECT_EQ(picture3.fontPoints(), 20);
  }
}

// The unit keeps its designed place while the last tick value ends half an em of the unit
// before it;
// a value that would reach it (ten digits, or five in the estimate's wide digits) sends it above
// the number line's end, clear of the lower plot's box, at its designed x.
TEST(BoxPlot, UnitStandsAboveTheLineWhereTheLastTickValueWouldReachIt) {
  struct Row {
    const char* name;
    AxisScale scale;
    CellValue unit;
    bool beside;
  };
  // The last tick is lower bound + step * (interval count + 1). With step 100 and count 9 it is
  // 1000, four digits; with step 400000000 and count 3 it is 1600000000, ten digits.
  const Row rows[] = {
      {"two digits", kExampleScale, CellValue::Text("点"), true},
      {"four digits", {0, 100, 9}, CellValue::Text("円"), true},
      {"ten digits", {0, 400000000, 3}, CellValue::Text("円"), false},
      {"long unit, ten digits",
       {0, 400000000, 3},
       CellValue::Text("キログラム毎平方メートル（体格指数）"),
       false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    RecordingSurface picture3 = Picture3();
    // Asked before drawing, on the same surface, so that the question and the place DrawBoxPlot
    // then chooses are held to the same answer.
    EXPECT_EQ(UnitClearOfTickValues(row.scale, picture3), row.beside);
    DrawBoxPlot(picture3, row.scale, NamedTable(row.unit), {kExampleSeries, kOtherSeries});
    std::vector<RecordingSurface::DrawnText> unitLines;
    for (const RecordingSurface::DrawnText& text : picture3.texts()) {
      // Position and size together single out the unit: the names start at x 100, and the tick
      // values start left of the last tick at 14000. A long unit may be several lines at less than
      // 16 points, hence the upper limit on the size.
      if (text.x >= 14555 && text.points <= 16) unitLines.push_back(text);
    }
    ASSERT_FALSE(unitLines.empty());
    const RecordingSurface::DrawnText& last = unitLines.back();
    if (row.beside) {
      EXPECT_EQ(unitLines.front().y, 4500);
      continue;
    }
    EXPECT_EQ(unitLines.front().x, 14555);
    EXPECT_GE(unitLines.front().y, 3015 + 60);                        // below the lower plot's box
    // Points become pixels and then twips, 15 to a pixel, to find the lower edge of the last line.
    // The margin of 60 twips is four pixels, here above the number line at 4440.
    EXPECT_LE(last.y + PointsToPixels(last.points) * 15, 4440 - 60);  // above the line
    for (const RecordingSurface::DrawnText& line : unitLines) {
      EXPECT_LE(line.x + picture3.TextWidth(line.text, line.points), kWidth - 30) << line.text;
    }
  }
}

// A text fitted into a room of Picture3: each of its lines inside it (four pixels clear of
// whatever is above or below), at the readable floor or
// larger, and the lines, less a closing 「…」, the text from its start.
void ExpectFittedInto(const RecordingSurface& picture3, const std::vector<KeptPicture::Text>& lines,
                      const std::string& text, double right, double top, double bottom) {
  // Joining the lines again shows that breaking the text lost or reordered nothing up to the point
  // where it ends. The closing mark is not part of the text and is taken off first; it is three
  // bytes long in UTF-8, hence the 3. Since a mere beginning of the text also passes, the callers
  // compare the exact lines as well.
  std::string joined;
  for (const KeptPicture::Text& line : lines) {
    SCOPED_TRACE(line.text);
    EXPECT_LE(line.x + picture3.TextWidth(line.text, line.points), right);
    EXPECT_GE(line.y, top);
    EXPECT_LE(line.y + PointsToPixels(line.points) * 15, bottom);
    EXPECT_GE(PointsToPixels(line.points), 11);
    joined += line.text;
  }
  if (joined.ends_with("…")) joined.erase(joined.size() - 3);
  EXPECT_TRUE(text.starts_with(joined)) << joined;
}

// A unit too wide for the room left of the surface's edge is broken into lines in the strip
// right of the number line's end, below the lower plot's box, and made smaller as far as
// needed; a short one too wide at its size is broken at its size. The names after it are at
// twenty points.
TEST(BoxPlot, AUnitTooWideForTheRoomBeforeTheEdgeIsFittedIntoTheStripBelowThePlots) {
  struct Case {
    const char* name;
    std::string unit;
    std::vector<std::string> lines;
  };
  // The room is 1000 twips less 30 at the edge, so 970. At 16 pixels, or 240 twips, four
  // characters of one em take 960 and just fit, which is why the long unit has four to a line. The
  // leading blank and the brackets belong to the text being broken.
  const std::vector<Case> cases = {
      {"a short unit, in three lines at its size", "ミリメートル", {" (ミリ", "メート", "ル)"}},
      {"a long unit, in five lines at 16 pixels",
       "キログラム毎平方メートル（体格指数）",
       {" (キログ", "ラム毎平", "方メート", "ル（体格", "指数）)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingSurface picture3 = Picture3();
    DrawBoxPlot(picture3, kExampleScale, NamedTable(CellValue::Text(c.unit)),
                {kExampleSeries, kOtherSeries});
    const std::vector<RecordingSurface::DrawnText>& texts = picture3.texts();
    ASSERT_EQ(texts.size(), 8u + c.lines.size() + 2u);
    // Cuts the unit's lines out from between the eight tick values and the two names, whose counts
    // are fixed here because both names are short.
    const std::vector<KeptPicture::Text> lines(texts.begin() + 8, texts.end() - 2);
    std::vector<std::string> drawn;
    for (const KeptPicture::Text& line : lines) {
      EXPECT_EQ(line.x, kWidth - 1000);
      drawn.push_back(line.text);
    }
    EXPECT_EQ(drawn, c.lines);
    ExpectFittedInto(picture3, lines, " (" + c.unit + ")", kWidth - 30, 3015 + 60, kHeight - 60);
    EXPECT_EQ(texts[texts.size() - 2], (RecordingSurface::DrawnText{100, 1070, 20, "１組"}));
    EXPECT_EQ(picture3.fontPoints(), 20);
  }
}

// A text that must end in 「…」 is kept whole beside the picture, for a tooltip, until the
// next drawing.
TEST(BoxPlot, AShortenedTextIsKeptWholeUntilTheNextDrawing) {
  std::string unit;
  for (int i = 0; i < 60; ++i) unit += "長";
  RecordingSurface picture3 = Picture3();
  DrawBoxPlot(picture3, kExampleScale, NamedTable(CellValue::Text(unit)),
              {kExampleSeries, kOtherSeries});
  // The kept text is the one meant for the picture, with its leading blank and brackets, not the
  // bare unit of the table. The second drawing, with a short unit, must empty the list rather than
  // add to it.
  EXPECT_EQ(picture3.shortenedTexts(), std::vector<std::string>{" (" + unit + ")"});
  EXPECT_TRUE(std::any_of(picture3.texts().begin(), picture3.texts().end(),
                          [](const KeptPicture::Text& line) { return line.text.ends_with("…"); }));
  DrawBoxPlot(picture3, kExampleScale, NamedTable(), {kExampleSeries, kOtherSeries});
  EXPECT_TRUE(picture3.shortenedTexts().empty());
}

// A name wider than the room left of the number line is broken into lines there, made
// smaller as far as needed, in its half of the strip; a line break in it is kept.
TEST(BoxPlot, ANameTooWideForTheRoomLeftOfTheLineIsFittedIntoIt) {
  struct Case {
    const char* name;
    std::string name0;
    std::string name1;
    std::vector<std::string> lines0;
    std::vector<std::string> lines1;
  };
  const std::vector<Case> cases = {
      {"a name of seven ideographs and a short one",
       "３年２組の男子",
       "２組",
       {"３年２組", "の男子"},
       {"２組"}},
      {"a name with a line break", "１組", "1組\n男子", {"１組"}, {"1組", "男子"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingSurface picture3 = Picture3();
    DrawBoxPlot(picture3, kExampleScale,
                MakeSeriesTable(CellValue::Text("点"),
                                {CellValue::Text(c.name0), CellValue::Text(c.name1)}, {}),
                {kExampleSeries, kOtherSeries});
    const std::vector<RecordingSurface::DrawnText>& texts = picture3.texts();
    // Nine texts come before the names: eight tick values and the unit on its one line. The lines
    // of the first name follow, then those of the second.
    ASSERT_EQ(texts.size(), 9u + c.lines0.size() + c.lines1.size());
    const std::vector<KeptPicture::Text> lines0(texts.begin() + 9,
                                                texts.begin() + 9 + c.lines0.size());
    const std::vector<KeptPicture::Text> lines1(texts.begin() + 9 + c.lines0.size(), texts.end());
    const auto textsOf = [](const std::vector<KeptPicture::Text>& lines) {
      std::vector<std::string> drawn;
      for (const KeptPicture::Text& line : lines) drawn.push_back(line.text);
      return drawn;
    };
    EXPECT_EQ(textsOf(lines0), c.lines0);
    EXPECT_EQ(textsOf(lines1), c.lines1);
    // The room for names ends 30 twips before the number line's start at 1500. The strip is
    // divided at 1930: the first name must stay above that height and the second between it and
    // the number line at 4440, each with 60 twips to spare.
    ExpectFittedInto(picture3, lines0, c.name0, 1500 - 30, 60, 1930 - 60);
    std::string name1 = c.name1;
    // The line break separates lines and is not drawn, so the joined lines do not contain it. It
    // is removed here too, otherwise the comparison from the text's start would fail at that
    // place.
    if (const size_t at = name1.find('\n'); at != std::string::npos) name1.erase(at, 1);
    ExpectFittedInto(picture3, lines1, name1, 1500 - 30, 1930 + 60, 4440 - 60);
    EXPECT_EQ(picture3.fontPoints(), 20);
  }
}

// Tick values fit when each ends half an em before the next one's first digit (its blank in
// the sign's place is no ink), so that neighbours never read as one number.
TEST(BoxPlot, TickValuesFitBetweenTheirTicks) {
  struct Row {
    AxisScale scale;
    bool fits;
  };
  // The distance between ticks is 12000 / (interval count + 1): count 10 gives 1091 twips and
  // count 5 gives 2000. The widest value decides, so step 5000 with count 10 is judged by five
  // digits, its last tick being 55000. The two rows of 1e14 differ only in distance, 4000 twips
  // against 6000.
  const Row rows[] = {
      {kExampleScale, true},
      {{0, 500, 10}, false},       // four digits, 1091 twips apart: a few pixels between
      {{0, 1000, 5}, true},        // four digits, 2000 twips apart
      {{0, 5000, 10}, false},      // five digits at 1091 twips
      {{0, 10000, 5}, true},       // five digits, 2000 twips apart
      {{-5000, 1000, 10}, false},  // minus signs take the blank's place
      {{0, 1e14, 2}, false},
      {{0, 1e14, 1}, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.scale.lowerBound << " by " << row.scale.step << " × "
                                      << row.scale.intervalCount + 1);
    EXPECT_EQ(TickValuesFit(row.scale, Picture3()), row.fits);
  }
}

TEST(BoxPlot, TickValuesAtTheLayoutSizeFirstAndAtTwentyAfter) {
  RecordingSurface picture3 = Picture3();
  // A new surface has the layout's 20.25 points when the first tick values are written. The names
  // leave it at 20, which the second drawing's values then use.
  for (const float points : {20.25f, 20.0f}) {
    SCOPED_TRACE(points);
    DrawBoxPlot(picture3, kExampleScale, NamedTable(), {kExampleSeries, kOtherSeries});
    for (const RecordingSurface::DrawnText& label : TextsAtTickValueHeight(picture3)) {
      EXPECT_EQ(label.points, points) << label.text;
    }
  }
}

TEST(BoxPlot, DrawingAgainGivesTheSamePicture) {
  RecordingSurface picture3 = Picture3();
  const SeriesSummaries summaries = {kExampleSeries, kOtherSeries};
  DrawBoxPlot(picture3, kExampleScale, NamedTable(), summaries);
  DrawBoxPlot(picture3, kExampleScale, NamedTable(), summaries);
  // The second and third pictures are compared, not the first and second, because the first has
  // its tick values at 20.25 points and later ones have 20.
  const RecordingSurface::Picture second = picture3.picture();
  DrawBoxPlot(picture3, kExampleScale, NamedTable(), summaries);
  EXPECT_EQ(picture3.picture(), second);
}

TEST(BoxPlot, NamesInTheNumberForm) {
  RecordingSurface picture3 = Picture3();
  const SeriesTable table =
      MakeSeriesTable(CellValue::Text("点"), {CellValue::Number(2024), CellValue::Number(-1)}, {});
  DrawBoxPlot(picture3, kExampleScale, table, {kExampleSeries, kOtherSeries});
  ASSERT_EQ(picture3.texts().size(), 11u);
  // A number used as a name is written as tick values are, with a blank or a minus sign in front,
  // whereas a text name is drawn without any blank added.
  EXPECT_EQ(picture3.texts()[9].text, " 2024");
  EXPECT_EQ(picture3.texts()[10].text, "-1");
}

TEST(BoxPlot, SeriesWithoutValuesHasItsPlotHiddenUntilItHasValuesAgain) {
  for (int empty = 0; empty < 2; ++empty) {
    SCOPED_TRACE("series " + std::to_string(empty) + " without values");
    const int other = 1 - empty;
    RecordingSurface picture3 = Picture3();
    SeriesSummaries summaries = {kExampleSeries, kOtherSeries};
    // Drawn twice so that the tick values are at the size that every later drawing uses.
    DrawBoxPlot(picture3, kExampleScale, NamedTable(), summaries);
    DrawBoxPlot(picture3, kExampleScale, NamedTable(), summaries);
    const RecordingSurface::Picture before = picture3.picture();

    // The scale changes along with the summary, so the remaining series has to be moved as well as
    // stay visible. For the second series the median 60 goes to 2000 + 30 / 45 * 12000 = 10000.
    summaries[empty] = SeriesSummary{};
    const AxisScale otherScale{30, 5, 8};
    DrawBoxPlot(picture3, otherScale, NamedTable(), summaries);
    for (const ObjectId& id : PlotObjects(empty)) {
      SCOPED_TRACE(ObjectName(id));
      EXPECT_FALSE(picture3.IsVisible(id));
    }
    for (const ObjectId& id : PlotObjects(other)) {
      SCOPED_TRACE(ObjectName(id));
      EXPECT_TRUE(picture3.IsVisible(id));
    }
    EXPECT_EQ(Horizontal(picture3, {Line7, other}).left,
              AxisX(summaries[other].median, otherScale));
    std::vector<std::string> names;
    for (const RecordingSurface::DrawnText& text : picture3.texts()) {
      // Names on one line start at x 100, well left of the tick values. Both are expected, since a
      // series without values loses its plot but keeps its name.
      if (text.x == 100) names.push_back(text.text);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"１組", "２組"}));

    summaries[empty] = empty == 0 ? kExampleSeries : kOtherSeries;
    DrawBoxPlot(picture3, kExampleScale, NamedTable(), summaries);
    // Giving the series its values back must show its hidden objects again and restore the whole
    // picture, with nothing left of the other scale.
    EXPECT_EQ(picture3.picture(), before);
  }
}

TEST(BoxPlot, AxisXWorkedExample) {
  // The value 95 lies past the last tick 94 and gives 2000 + 71 / 70 * 12000 = 14171.43: the
  // conversion continues in a straight line and does not stop at the end of the scale.
  const std::vector<std::pair<double, float>> cases = {
      {24, 2000}, {94, 14000}, {35, 3885.714f}, {62, 8514.286f}, {92, 13657.143f}, {95, 14171.429f},
  };
  for (const auto& [value, x] : cases) {
    SCOPED_TRACE(value);
    EXPECT_NEAR(AxisX(value, kExampleScale), x, 0.001);
  }
}

}  // namespace
}  // namespace hakohige
