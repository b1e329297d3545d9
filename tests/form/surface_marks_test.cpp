// Which pixels every kind of object and border covers at the factors the faces are seen at:
// the one rule that the window, the Windows face and the page paint. A line's far end is left
// out, a pen is centred, a box keeps its outline inside, a border keeps its line's pixels.
#include "form/surface_marks.h"

#include <expat.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "form/units.h"

namespace hakohige {

inline void PrintTo(const PixelRect& r, std::ostream* out) {
  *out << "[" << r.left << ", " << r.top << ") to [" << r.right << ", " << r.bottom << ")";
}

namespace {

using layout::SurfaceObject;

constexpr layout::Rgb kInk{0, 0, 0};
constexpr layout::Rgb kPaper{255, 255, 255};

// Twips from designed pixels.
constexpr float T(int pixels) { return static_cast<float>(pixels * kTwipsPerPixel); }

// The marks of one object alone on Picture2, in its inner area's pixels: what follows the
// border's four lines and the background.
std::vector<Mark> ObjectMarks(const SurfaceObject& object, double factor) {
  const layout::Control& control = layout::ControlOf(layout::kTableSurface);
  const std::array<SurfaceObject, 1> objects = {object};
  const KeptPicture picture(control, objects);
  MarkedPicture marked = SurfaceMarks(picture, control, factor);
  EXPECT_GE(marked.marks.size(), 5u);
  std::vector<Mark> marks(marked.marks.begin() + 5, marked.marks.end());
  const int border = ScaledPixels(1, factor);  // Picture2's flat line at the factor
  for (Mark& mark : marks) {
    mark.box = {mark.box.left - border, mark.box.top - border, mark.box.right - border,
                mark.box.bottom - border};
  }
  return marks;
}

TEST(SurfaceMarksTest, EachObjectCoversItsPixelsAtEveryFactor) {
  struct Row {
    const char* what;
    SurfaceObject object;
    double factor;
    PixelRect covered;
  };
  const LineEnds level{0, T(48), T(940), T(48)};          // Picture2's rule Line2(0)
  const LineEnds upright{T(152), 0, T(152), T(168)};      // Picture2's rule Line1(0)
  const LineEnds median{T(464), T(64), T(464), T(112)};   // Line7, a pen of two
  const LineEnds endMark{T(192), T(104), T(192), T(72)};  // Line6, drawn upwards
  const LineEnds noLength{T(300), T(100), T(300), T(100)};
  const auto line = [](const LineEnds& ends, int pen) {
    return SurfaceObject{{ObjectArray::Line1, 0}, ends, pen};
  };
  const Row rows[] = {
      {"level at 0.76", line(level, 1), 0.76, {0, 36, 714, 37}},
      {"level at 1", line(level, 1), 1, {0, 48, 940, 49}},
      {"level at 1.42", line(level, 1), 1.42, {0, 68, 1335, 69}},
      {"level at 2", line(level, 1), 2, {0, 95, 1880, 97}},
      {"upright at 0.76, cut at the inner area's foot", line(upright, 1), 0.76, {116, 0, 117, 127}},
      {"upright at 1", line(upright, 1), 1, {152, 0, 153, 168}},
      {"upright at 1.42", line(upright, 1), 1.42, {216, 0, 217, 239}},
      {"upright at 2", line(upright, 1), 2, {303, 0, 305, 336}},
      {"pen of two at 0.76", line(median, 2), 0.76, {352, 49, 354, 85}},
      {"pen of two at 1", line(median, 2), 1, {463, 64, 465, 112}},
      {"pen of two at 1.42", line(median, 2), 1.42, {658, 91, 661, 159}},
      {"pen of two at 2", line(median, 2), 2, {926, 128, 930, 224}},
      {"drawn upwards at 0.76", line(endMark, 1), 0.76, {146, 55, 147, 79}},
      {"drawn upwards at 1", line(endMark, 1), 1, {192, 72, 193, 104}},
      {"drawn upwards at 1.42", line(endMark, 1), 1.42, {273, 102, 274, 148}},
      {"drawn upwards at 2", line(endMark, 1), 2, {383, 144, 385, 208}},
      {"no length at 0.76", line(noLength, 1), 0.76, {228, 76, 229, 77}},
      {"no length at 1", line(noLength, 1), 1, {300, 100, 301, 101}},
      {"no length at 1.42", line(noLength, 1), 1.42, {426, 142, 427, 143}},
      {"no length at 2", line(noLength, 1), 2, {600, 199, 602, 201}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const std::vector<Mark> marks = ObjectMarks(row.object, row.factor);
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].kind, Mark::Kind::Fill);
    EXPECT_EQ(marks[0].box, row.covered);
    EXPECT_EQ(marks[0].colour, kInk);
  }
}

TEST(SurfaceMarksTest, ABoxIsFilledWithItsOutlineInside) {
  struct Row {
    double factor;
    PixelRect whole;
    int edge;
  };
  // Shape1(0) as designed: 360, 64, 265 by 49 pixels.
  const SurfaceObject box{{ObjectArray::Shape1, 0}, RectangleBox{5400, 960, 3975, 735}, 1};
  const SurfaceObject thin{{ObjectArray::Shape1, 0}, RectangleBox{5400, 960, 0, 735}, 1};
  const Row rows[] = {
      {0.76, {274, 49, 475, 86}, 1},
      {1, {360, 64, 625, 113}, 1},
      {1.42, {511, 91, 888, 160}, 1},
      {2, {720, 128, 1250, 226}, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.factor);
    const std::vector<Mark> marks = ObjectMarks(box, row.factor);
    ASSERT_EQ(marks.size(), 5u);
    const PixelRect& w = row.whole;
    EXPECT_EQ(marks[0].box, w);
    EXPECT_EQ(marks[0].colour, kPaper);
    EXPECT_EQ(marks[1].box, (PixelRect{w.left, w.top, w.right, w.top + row.edge}));
    EXPECT_EQ(marks[2].box, (PixelRect{w.left, w.bottom - row.edge, w.right, w.bottom}));
    EXPECT_EQ(marks[3].box, (PixelRect{w.left, w.top, w.left + row.edge, w.bottom}));
    EXPECT_EQ(marks[4].box, (PixelRect{w.right - row.edge, w.top, w.right, w.bottom}));
    for (int i = 1; i < 5; ++i) EXPECT_EQ(marks[i].colour, kInk);
  }
  // A box of no width still shows, as a line of one pixel at the designed size.
  const std::vector<Mark> marks = ObjectMarks(thin, 1);
  ASSERT_FALSE(marks.empty());
  EXPECT_EQ(marks[0].box, (PixelRect{360, 64, 361, 113}));
}

TEST(SurfaceMarksTest, TheBordersKeepTheirLinesAndShades) {
  const layout::Control& table = layout::ControlOf(layout::kTableSurface);
  const layout::Control& plot = layout::ControlOf(layout::kPlotSurface);
  const KeptPicture picture2(layout::kTableSurface), picture3(layout::kPlotSurface);
  struct Row {
    const char* what;
    const KeptPicture* picture;
    const layout::Control* control;
    double factor;
    int width;
    int height;
    std::vector<std::pair<PixelRect, layout::Rgb>> fills;  // the border's, then the inner area's
  };
  const layout::Rgb shadow{160, 160, 160}, dark{105, 105, 105}, light{227, 227, 227};
  const std::vector<Row> rows = {
      {"flat at 1",
       &picture2,
       &table,
       1,
       1041,
       170,
       {{{0, 0, 1041, 1}, kInk},
        {{0, 0, 1, 170}, kInk},
        {{0, 169, 1041, 170}, kInk},
        {{1040, 0, 1041, 170}, kInk},
        {{1, 1, 1040, 169}, kPaper}}},
      {"flat at 1.42, its line of one pixel",
       &picture2,
       &table,
       1.42,
       1478,
       241,
       {{{0, 0, 1478, 1}, kInk},
        {{0, 0, 1, 241}, kInk},
        {{0, 240, 1478, 241}, kInk},
        {{1477, 0, 1478, 241}, kInk},
        {{1, 1, 1477, 240}, kPaper}}},
      {"sunken at 1",
       &picture3,
       &plot,
       1,
       1041,
       353,
       {{{0, 0, 1041, 1}, shadow},
        {{0, 0, 1, 353}, shadow},
        {{0, 352, 1041, 353}, kPaper},
        {{1040, 0, 1041, 353}, kPaper},
        {{1, 1, 1040, 2}, dark},
        {{1, 1, 2, 352}, dark},
        {{1, 351, 1040, 352}, light},
        {{1039, 1, 1040, 352}, light},
        {{2, 2, 1039, 351}, kPaper}}},
      {"sunken at 2, lines of two",
       &picture3,
       &plot,
       2,
       2082,
       706,
       {{{0, 0, 2082, 2}, shadow},
        {{0, 0, 2, 706}, shadow},
        {{0, 704, 2082, 706}, kPaper},
        {{2080, 0, 2082, 706}, kPaper},
        {{2, 2, 2080, 4}, dark},
        {{2, 2, 4, 704}, dark},
        {{2, 702, 2080, 704}, light},
        {{2078, 2, 2080, 704}, light},
        {{4, 4, 2078, 702}, kPaper}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    const MarkedPicture marked = SurfaceMarks(*row.picture, *row.control, row.factor);
    EXPECT_EQ(marked.width, row.width);
    EXPECT_EQ(marked.height, row.height);
    ASSERT_GE(marked.marks.size(), row.fills.size());
    for (size_t i = 0; i < row.fills.size(); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(marked.marks[i].box, row.fills[i].first);
      EXPECT_EQ(marked.marks[i].colour, row.fills[i].second);
    }
  }
}

TEST(SurfaceMarksTest, NothingReachesPastTheInnerAreaAndHiddenObjectsAreLeftOut) {
  const layout::Control& control = layout::ControlOf(layout::kTableSurface);
  const std::array<SurfaceObject, 2> objects = {{
      {{ObjectArray::Line1, 0}, LineEnds{-300, T(10), T(5000), T(10)}, 1},
      {{ObjectArray::Line1, 1}, LineEnds{T(20), 0, T(20), T(100)}, 1},
  }};
  KeptPicture picture(control, objects);
  picture.SetObjectVisible({ObjectArray::Line1, 1}, false);
  picture.SetTextPosition(T(5), T(6));
  picture.SetFontSize(20.25f);
  picture.DrawText("１組");
  const MarkedPicture marked = SurfaceMarks(picture, control, 1.42);
  ASSERT_EQ(marked.marks.size(), 7u);  // border, background, the text, the one shown line
  const Mark& text = marked.marks[5];
  EXPECT_EQ(text.kind, Mark::Kind::Text);
  EXPECT_EQ(text.box.left, 1 + 7);  // 5 pixels at 1.42, inside the border
  EXPECT_EQ(text.box.top, 1 + 9);
  EXPECT_EQ(text.fontPixels, 38);  // 27 pixels at 1.42, rounded down
  // Its width at that size, as the surface's measure gives it.
  EXPECT_NEAR(text.width, picture.TextWidth("１組", 38 * 0.75f) / 15, 1e-4);
  EXPECT_EQ(text.clip, (PixelRect{1, 1, 1477, 240}));
  EXPECT_EQ(marked.marks[6].box, (PixelRect{1, 15, 1477, 16}));
}

TEST(SurfaceMarksTest, TheHandoutPlacesEachShownSurfaceWhereTheWindowShowsIt) {
  KeptPicture picture2(layout::kTableSurface), picture3(layout::kPlotSurface);
  picture3.Show();
  const TextMeasure measure = [](const std::string&, float) { return 150.f; };  // 10 pixels
  const MarkedPicture marked = HandoutMarks("１組と２組", picture2, picture3, 1, measure);
  // From the surfaces' left, 4200 twips, to their right, 19815; from Label1's top, 1080, to
  // Picture3's foot, 10215.
  EXPECT_EQ(marked.width, 1041);
  EXPECT_EQ(marked.height, 609);
  ASSERT_FALSE(marked.marks.empty());
  const Mark& heading = marked.marks[0];
  EXPECT_EQ(heading.text, "１組と２組");
  EXPECT_EQ(heading.box.left, 456 - 280 + (705 - 10) / 2);
  EXPECT_EQ(heading.box.top, 0);
  EXPECT_EQ(heading.fontPixels, 27);
  // Only the plot is shown: its frame starts where the window shows it, 256 pixels below
  // Label1's top.
  EXPECT_EQ(marked.marks[1].box, (PixelRect{0, 256, 1041, 257}));
}

// A heading too wide for Label1 takes the handout's whole width, centred on it; a line break
// in one is a blank where the room down to the table holds one line only. Each line keeps
// inside the handout.
TEST(SurfaceMarksTest, AHandoutHeadingTooWideForLabel1TakesTheWholeWidth) {
  KeptPicture picture2(layout::kTableSurface), picture3(layout::kPlotSurface);
  struct Case {
    const char* name;
    std::string heading;
    std::vector<std::string> lines;
    int pixels;
  };
  const std::string wide = "３年２組と３年３組の５０メートル走の記録（体力テストより）";
  const std::vector<Case> cases = {
      {"wider than Label1, narrower than the handout", wide, {wide}, 27},
      {"a line break, as a blank", "１組と２組\n身長", {"１組と２組 身長"}, 27},
      {"wider than the handout: in two lines, smaller",
       wide + wide,
       {"３年２組と３年３組の５０メートル走の記録（体力テストより）３年２組と３年３組の５０メートル"
        "走の記録（体",
        "力テストより）"},
       22},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const MarkedPicture marked = HandoutMarks(c.heading, picture2, picture3, 1, EstimatedTextWidth);
    std::vector<std::string> lines;
    for (const Mark& mark : marked.marks) {
      if (mark.kind != Mark::Kind::Text) continue;
      lines.push_back(mark.text);
      EXPECT_EQ(mark.fontPixels, c.pixels);
      EXPECT_GE(mark.box.left, 0);
      EXPECT_LE(mark.box.left + mark.width, marked.width);
      // Centred on the handout, to a pixel.
      EXPECT_NEAR(mark.box.left + mark.width / 2, marked.width / 2.0, 1.5);
    }
    EXPECT_EQ(lines, c.lines);
  }
}

// The marks of a figure's one item, at a factor.
std::vector<Mark> FigureItemMarks(const Figure::Item& item, double factor) {
  Figure figure;
  figure.width = T(400);
  figure.height = T(200);
  figure.items.push_back(item);
  const MarkedPicture marked = FigureMarks(figure, factor);
  EXPECT_EQ(marked.width, ScaledCoordinate(400, factor));
  EXPECT_EQ(marked.height, ScaledCoordinate(200, factor));
  return marked.marks;
}

// A figure's lines and boxes cover what a surface's do; a pen of 0 leaves a box unframed, and
// a dotted line covers two pixels of every four, each dash as a line of its own.
TEST(SurfaceMarksTest, AFiguresLinesAndBoxesCoverTheSurfacesPixels) {
  struct Row {
    const char* what;
    Figure::Item item;
    double factor;
    std::vector<PixelRect> covered;
  };
  const Row rows[] = {
      {"level at 1.42",
       Figure::Line{{0, T(48), T(940), T(48)}, 1, false},
       1.42,
       {{0, 68, 1335, 69}}},
      {"pen of two at 2",
       Figure::Line{{T(464), T(64), T(464), T(112)}, 2, false},
       2,
       {{926, 128, 930, 224}}},
      {"dotted level at 1",
       Figure::Line{{T(10), T(5), T(20), T(5)}, 1, true},
       1,
       {{10, 5, 12, 6}, {14, 5, 16, 6}, {18, 5, 20, 6}}},
      {"dotted upright at 2, drawn upwards",
       Figure::Line{{T(3), T(9), T(3), T(1)}, 1, true},
       2,
       {{5, 2, 7, 6}, {5, 10, 7, 14}}},
      {"dotted of an odd length at 1",
       Figure::Line{{T(0), T(0), T(0), T(5)}, 1, true},
       1,
       {{0, 0, 1, 2}, {0, 4, 1, 5}}},
      {"unframed box at 1",
       Figure::Box{{T(2), T(3), T(10), T(4)}, 0, kFigureShade},
       1,
       {{2, 3, 12, 7}}},
      {"framed box at 2",
       Figure::Box{{T(2), T(3), T(10), T(4)}, 1, kFigurePaper},
       2,
       {{4, 6, 24, 14}, {4, 6, 24, 8}, {4, 12, 24, 14}, {4, 6, 6, 14}, {22, 6, 24, 14}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    std::vector<PixelRect> covered;
    for (const Mark& mark : FigureItemMarks(row.item, row.factor)) covered.push_back(mark.box);
    EXPECT_EQ(covered, row.covered);
  }
  const std::vector<Mark> shaded =
      FigureItemMarks(Figure::Box{{T(2), T(3), T(10), T(4)}, 0, kFigureShade}, 1);
  ASSERT_EQ(shaded.size(), 1u);
  EXPECT_EQ(shaded[0].colour, kFigureShade);
}

// A dot of nine pixels: one fill a row, as wide as the circle at each row's middle, centred
// where a line of one pixel at its x is; a ring of it, its pixels outside a circle one pixel
// smaller. At every factor it stays round about the line's middle, its diameter scaled.
TEST(SurfaceMarksTest, ADotIsRoundAboutTheMiddleOfItsLine) {
  const auto rowsOf = [](const std::vector<Mark>& marks) {
    std::vector<std::pair<int, int>> rows;  // per row: its first pixel and how many
    int lastTop = -1;
    for (const Mark& mark : marks) {
      EXPECT_EQ(mark.box.height(), 1);
      if (mark.box.top == lastTop) {
        rows.back().second += mark.box.width();
      } else {
        rows.emplace_back(mark.box.left, mark.box.width());
      }
      lastTop = mark.box.top;
    }
    return rows;
  };
  const std::vector<Mark> dot = FigureItemMarks(Figure::Dot{T(100), T(50), 9, false}, 1);
  ASSERT_EQ(dot.size(), 9u);
  EXPECT_EQ(dot.front().box.top, 46);
  EXPECT_EQ(dot.back().box.bottom, 55);
  const std::vector<std::pair<int, int>> disc = {{98, 5}, {97, 7}, {96, 9}, {96, 9}, {96, 9},
                                                 {96, 9}, {96, 9}, {97, 7}, {98, 5}};
  EXPECT_EQ(rowsOf(dot), disc);
  const std::vector<Mark> ring = FigureItemMarks(Figure::Dot{T(100), T(50), 9, true}, 1);
  const std::vector<std::pair<int, int>> circle = {{98, 5}, {97, 4}, {96, 4}, {96, 2}, {96, 2},
                                                   {96, 2}, {96, 4}, {97, 4}, {98, 5}};
  EXPECT_EQ(rowsOf(ring), circle);
  for (const double factor : {0.76, 1.0, 1.42, 1.5, 2.0, 1.25}) {
    SCOPED_TRACE(factor);
    const std::vector<Mark> marks = FigureItemMarks(Figure::Dot{T(100), T(50), 9, false}, factor);
    // A line of one pixel at 100 covers its pen from its coordinate less half the pen.
    const int pen = ScaledPixels(1, factor);
    const double middle = ScaledCoordinate(100, factor) - pen / 2 + pen / 2.0;
    // Nine pixels at the factor, one more where that and the line's pen differ in parity.
    const int size = ScaledPixels(9, factor) + (ScaledPixels(9, factor) - pen) % 2;
    EXPECT_EQ(static_cast<int>(marks.size()), size);
    int widest = 0;
    for (const Mark& mark : marks) {
      EXPECT_DOUBLE_EQ((mark.box.left + mark.box.right) / 2.0, middle);
      widest = std::max(widest, mark.box.width());
    }
    EXPECT_EQ(widest, size);
  }
}

TEST(SurfaceMarksTest, AFiguresTextsStandWhereTheyAreWrittenInTheirMeasuredWidths) {
  Figure figure;
  figure.width = T(300);
  figure.height = T(100);
  figure.measure = [](const std::string& text, float points) {
    return static_cast<float>(text.size() * points * 10);  // half an em a byte
  };
  figure.Write(T(10), T(20), 12, "abcd");
  figure.Write(T(200), T(20), 12, "abcd", Align::Centre);
  figure.Write(T(200), T(40), 12, "abcd", Align::Right);
  // Too wide for its room of 24 pixels: smaller, its middle where its line's would be.
  figure.Write(T(10), T(60), 12, "abcd", Align::Left, T(24));
  const MarkedPicture marked = FigureMarks(figure, 2);
  ASSERT_EQ(marked.marks.size(), 4u);
  const std::vector<std::pair<int, int>> places = {{20, 40}, {368, 40}, {336, 80}, {20, 124}};
  for (size_t i = 0; i < places.size(); ++i) {
    SCOPED_TRACE(i);
    const Mark& mark = marked.marks[i];
    EXPECT_EQ(mark.kind, Mark::Kind::Text);
    EXPECT_EQ(mark.text, "abcd");
    EXPECT_EQ((std::pair{mark.box.left, mark.box.top}), places[i]);
  }
  EXPECT_EQ(marked.marks[0].fontPixels, 32);  // 16 pixels at 2
  EXPECT_NEAR(marked.marks[0].width, 64, 1e-9);
  // At 12 pixels its four characters of 6 fill the room's 24 pixels.
  EXPECT_EQ(marked.marks[3].fontPixels, 24);
}

// The face the marks were measured in comes first, then the designed one and those that stand
// in for it, each once, the generic family last and unquoted.
TEST(SurfaceMarksTest, TheFaceListNamesEveryStandInOnce) {
  const std::string list = FaceList("IPAPGothic");
  EXPECT_TRUE(list.starts_with("\"IPAPGothic\", \"ＭＳ Ｐゴシック\", \"MS PGothic\"")) << list;
  EXPECT_TRUE(list.ends_with("\"Noto Sans JP\", sans-serif")) << list;
  EXPECT_EQ(list.find("IPAPGothic", 2), std::string::npos) << list;
  EXPECT_TRUE(FaceList("").starts_with("\"ＭＳ Ｐゴシック\", ")) << FaceList("");
}

TEST(SurfaceMarksTest, TheSvgHoldsEveryMarkAndEscapesItsTexts) {
  MarkedPicture picture{20, 10, {}};
  picture.marks.push_back({Mark::Kind::Fill, {1, 2, 4, 3}, kInk, 0, {}, {}});
  picture.marks.push_back(
      {Mark::Kind::Text, {5, 1, 0, 0}, kInk, 12, "A & <B>", PixelRect{0, 0, 20, 10}, 14.5});
  const std::string svg = SvgOfMarks(picture, "表 \"1\"", "IPAPGothic, sans-serif",
                                     [](int pixels) { return pixels * 0.88; });
  EXPECT_NE(svg.find("width=\"20\" height=\"10\" viewBox=\"0 0 20 10\""), std::string::npos);
  EXPECT_NE(svg.find("<title>表 &quot;1&quot;</title>"), std::string::npos);
  EXPECT_NE(svg.find("<rect x=\"1\" y=\"2\" width=\"3\" height=\"1\" fill=\"#000000\"/>"),
            std::string::npos);
  EXPECT_NE(svg.find("<text x=\"5\" y=\"11.56\" font-size=\"12\""), std::string::npos);
  EXPECT_NE(svg.find(">A &amp; &lt;B&gt;</text>"), std::string::npos);
  EXPECT_NE(svg.find("clip-path=\"url(#c1)\""), std::string::npos);
  // Held to the width it was fitted to, in whatever face opens it.
  EXPECT_NE(svg.find("textLength=\"14.5\" lengthAdjust=\"spacingAndGlyphs\""), std::string::npos);
}

// An XML parser's reading of a document: whether it is well-formed, and the text of every
// element, one entry an element, in document order.
struct ParsedXml {
  bool wellFormed = false;
  std::string error;
  std::vector<std::string> texts;
  std::vector<size_t> open;  // the elements being read, by their place in texts
};
ParsedXml ParseXml(const std::string& document) {
  ParsedXml parsed;
  const XML_Parser parser = XML_ParserCreate("UTF-8");
  XML_SetUserData(parser, &parsed);
  XML_SetElementHandler(
      parser,
      [](void* data, const XML_Char*, const XML_Char**) {
        auto* parsed = static_cast<ParsedXml*>(data);
        parsed->open.push_back(parsed->texts.size());
        parsed->texts.emplace_back();
      },
      [](void* data, const XML_Char*) { static_cast<ParsedXml*>(data)->open.pop_back(); });
  XML_SetCharacterDataHandler(parser, [](void* data, const XML_Char* text, int length) {
    auto* parsed = static_cast<ParsedXml*>(data);
    parsed->texts[parsed->open.back()].append(text, static_cast<size_t>(length));
  });
  parsed.wellFormed =
      XML_Parse(parser, document.data(), static_cast<int>(document.size()), 1) == XML_STATUS_OK;
  if (!parsed.wellFormed) parsed.error = XML_ErrorString(XML_GetErrorCode(parser));
  XML_ParserFree(parser);
  return parsed;
}

// A workbook's texts may hold characters XML cannot (a title with _x000B_, which Excel stores
// for a vertical tab): the SVG stays a document every reader opens, with a stand-in for each.
TEST(SurfaceMarksTest, TheSvgOfTextsXmlCannotHoldIsWellFormed) {
  struct Row {
    const char* what;
    std::string text;
    std::string read;  // as the parser reads it back
  };
  const Row rows[] = {
      {"a vertical tab (_x000B_)", "数学\vテスト", "数学\uFFFDテスト"},
      {"NUL and an escape (_x0000_, _x001B_)", std::string("A\0B\x1B", 4), "A\uFFFDB\uFFFD"},
      {"U+FFFF", "\xEF\xBF\xBF点", "\uFFFD点"},
      {"a broken sequence", "\xE3\x81組", "\uFFFD\uFFFD組"},
      {"a carriage return, kept", "１組\r２組", "１組\r２組"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    MarkedPicture picture{20, 10, {}};
    picture.marks.push_back({Mark::Kind::Text, {1, 1, 0, 0}, kInk, 12, row.text, {}, 0});
    const std::string svg =
        SvgOfMarks(picture, row.text, row.text, [](int pixels) { return pixels * 0.88; });
    const ParsedXml parsed = ParseXml(svg);
    ASSERT_TRUE(parsed.wellFormed) << parsed.error << "\n" << svg;
    // The svg, its title, the background's rect and the text.
    ASSERT_EQ(parsed.texts.size(), 4u) << svg;
    EXPECT_EQ(parsed.texts[1], row.read);
    EXPECT_EQ(parsed.texts[3], row.read);
  }
}

}  // namespace
}  // namespace hakohige
