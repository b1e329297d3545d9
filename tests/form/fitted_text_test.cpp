#include "form/fitted_text.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace hakohige {

void PrintTo(const FittedText& fitted, std::ostream* out) {
  *out << fitted.pixels << " px" << (fitted.ended ? ", ended:" : ":");
  for (const std::string& line : fitted.lines) *out << " [" << line << "]";
}

namespace {

// A face of fixed widths, in pixels: ideographs, kana and the full-width marks one em, every
// other character (「…」 too) half of one.
double FixedWidth(const std::string& line, int pixels) {
  double ems = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    const auto byte = static_cast<unsigned char>(line[i]);
    if ((byte & 0xC0) == 0x80) continue;
    // Three-byte sequences from E3 on are U+3000 and above.
    ems += byte >= 0xE3 ? 1.0 : 0.5;
  }
  return ems * pixels;
}

struct Case {
  const char* name;
  std::string text;
  int pixels;
  double width;  // of the room, in pixels
  double height;
  FittedText fitted;
};

// Texts against rooms: broken first at the text's size, then smaller, and ended with 「…」 only
// at the readable floor.
TEST(FittedText, BreaksThenShrinksThenEnds) {
  const std::vector<Case> cases = {
      {"a text that fits stays as it is", "１組", 27, 100, 30, {27, {"１組"}, false}},
      {"ideographs break between any two",
       "最小値と最大値",
       20,
       80,
       50,
       {20, {"最小値と", "最大値"}, false}},
      {"、 and 。 never start a line",
       "あいうえ、おかき。",
       20,
       80,
       80,
       {20, {"あいう", "え、おか", "き。"}, false}},
      {"an opening bracket never ends a line nor a closing one starts it",
       "体重（キロ）",
       20,
       60,
       80,
       {20, {"体重", "（キ", "ロ）"}, false}},
      {"Latin words break at blanks",
       "per day of rest",
       20,
       80,
       50,
       {20, {"per day", "of rest"}, false}},
      {"a line break where the room holds two lines",
       "1組\n男子",
       20,
       100,
       50,
       {20, {"1組", "男子"}, false}},
      {"a line break as a blank where the room holds one",
       "1組\r\n男子",
       20,
       100,
       25,
       {20, {"1組 男子"}, false}},
      {"made smaller where one line is all the room holds",
       "最小値と最大値",
       20,
       100,
       25,
       {14, {"最小値と最大値"}, false}},
      {"made smaller and broken where neither alone fits",
       "キログラム毎平方メートル",
       20,
       60,
       50,
       {13, {"キログラ", "ム毎平方", "メートル"}, false}},
      {"ended at the readable floor where nothing else fits",
       "キログラム毎平方メートル",
       20,
       60,
       30,
       {11, {"キログラム", "毎平方メ…"}, true}},
      {"a number never breaks: it is ended", " 12345678", 20, 40, 100, {11, {" 12345…"}, true}},
      {"a word too long for its room is ended",
       "Supercalifragilistic",
       20,
       60,
       20,
       {11, {"Supercali…"}, true}},
      {"a text already below the floor is not made smaller", "最小値", 8, 10, 10, {8, {"…"}, true}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FitText(c.text, c.pixels, c.width, c.height, 1, FixedWidth), c.fitted);
  }
}

std::string Repeated(std::string_view text, int times) {
  std::string repeated;
  for (int i = 0; i < times; ++i) repeated += text;
  return repeated;
}

// Label1 holds one line at its designed 27 pixels in 703 by 27: a line break is a blank there,
// a long title is made smaller on one line, then two lines at the floor, then ended.
TEST(FittedText, TitlesInTheTitleLabel) {
  struct Row {
    const char* name;
    std::string caption;
    FittedText fitted;
  };
  const Row rows[] = {
      {"none yet", "", {27, {""}, false}},
      {"a short title", "中学１年生の身長", {27, {"中学１年生の身長"}, false}},
      {"a line break", "1組\n男子", {27, {"1組 男子"}, false}},
      {"thirty ideographs, smaller", Repeated("身", 30), {23, {Repeated("身", 30)}, false}},
      {"seventy, two lines at the floor",
       Repeated("身", 70),
       {11, {Repeated("身", 63), Repeated("身", 7)}, false}},
      {"two hundred, ended",
       Repeated("身", 200),
       {11, {Repeated("身", 63), Repeated("身", 63) + "…"}, true}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(FittedTitle(row.caption, FixedWidth), row.fitted);
  }
}

TEST(FittedText, NoBreakInLeadingBlanksNorInsideWordsAndNumbers) {
  EXPECT_EQ(LineBreaks(" 123.456789"), std::vector<size_t>{});
  EXPECT_EQ(LineBreaks("kg/m2 per day"), (std::vector<size_t>{6, 10}));
  EXPECT_EQ(LineBreaks("1組男子"), (std::vector<size_t>{4, 7}));  // not between 1 and 組
}

}  // namespace
}  // namespace hakohige
