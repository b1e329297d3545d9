// The page's C++ half without a browser: a pupil's file name kept inside the page's folder,
// a workbook opened from bytes (read, refused, replaced), clicks by name, and the JSON texts
// the script reads.
#include "web/form1_page.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "form/worksheet.h"
#include "tests/support/fixture_sheet.h"
#include "web/json_text.h"

namespace hakohige {
namespace {

using testing::FixtureFolder;
using testing::FixtureSheet;

TEST(SafeFileNameTest, KeepsANameInsideItsFolder) {
  const std::string longName(300, 'a');
  std::string longJapanese;
  for (int i = 0; i < 100; ++i) longJapanese += "あ";  // 3 bytes each
  struct Case {
    std::string given;
    std::string safe;
  } cases[] = {
      {"データＢ.xlsx", "データＢ.xlsx"},
      {"my book.xlsx", "my book.xlsx"},
      {"../../etc/passwd", ".._.._etc_passwd"},
      {"..\\up.xlsx", ".._up.xlsx"},
      {"/abs.xlsx", "_abs.xlsx"},
      {std::string("a\0b.xlsx", 8), "a_b.xlsx"},
      {"line\nbreak.xlsx", "line_break.xlsx"},
      {"\x7f.xlsx", "_.xlsx"},
      {"..", ""},
      {".", ""},
      {"...", ""},
      {"", ""},
      {longName, std::string(255, 'a')},
      {longJapanese, longJapanese.substr(0, 255)},  // 85 whole characters
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.given);
    EXPECT_EQ(SafeFileName(c.given), c.safe);
  }
}

std::vector<std::byte> BytesOf(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::vector<char> chars((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::vector<std::byte> bytes(chars.size());
  for (size_t i = 0; i < chars.size(); ++i) bytes[i] = static_cast<std::byte>(chars[i]);
  return bytes;
}

std::vector<unsigned char> UnsignedBytesOf(const std::filesystem::path& path) {
  const std::vector<std::byte> bytes = BytesOf(path);
  std::vector<unsigned char> unsigned_(bytes.size());
  for (size_t i = 0; i < bytes.size(); ++i) unsigned_[i] = static_cast<unsigned char>(bytes[i]);
  return unsigned_;
}

struct PageUnderTest {
  PageUnderTest()
      : shipped({{"サンプル", "見本の表題", {1, 2, 3, 4}, {2, 4, 6, 8}}}),
        other({{"サンプル", "自分の表題", {10, 20, 30}, {15, 25}}}),
        page(UnsignedBytesOf(shipped.workbook()),
             [this](const std::string& fileName, const std::vector<unsigned char>& bytes) {
               offered.emplace_back(fileName, bytes);
             }) {}

  FixtureFolder shipped;
  FixtureFolder other;
  std::vector<std::pair<std::string, std::vector<unsigned char>>> offered;
  Form1Page page;
};

// The pupil's workbook reaches the engine as bytes, under its safe name, and writes no file:
// the page has none.
TEST(Form1PageTest, AWorkbookFromBytesIsReadUnderItsSafeName) {
  PageUnderTest t;
  const std::string opened = t.page.Open("../自分の.xlsx", BytesOf(t.other.workbook()));
  EXPECT_NE(opened.find("\"message\":null"), std::string::npos) << opened;
  EXPECT_NE(opened.find("－　.._自分の.xlsx\""), std::string::npos) << opened;
  const std::string loaded = t.page.Click("Command2");
  EXPECT_NE(loaded.find("\"label1Caption\":\"自分の表題\""), std::string::npos) << loaded;

  // A second workbook under the same name replaces the first.
  t.page.Open("../自分の.xlsx", BytesOf(t.shipped.workbook()));
  EXPECT_NE(t.page.Click("Command2").find("\"label1Caption\":\"見本の表題\""), std::string::npos);
}

// A drop of anything but one workbook is refused before anything is read, with the state as
// it was and the sentence saying why; one workbook is left to Open.
TEST(Form1PageTest, ADropOfAnythingButOneWorkbookIsRefused) {
  PageUnderTest t;
  t.page.Click("Command2");
  const std::string before = t.page.State();
  EXPECT_EQ(t.page.RefusedDrop(1, "自分の.XLSX"), std::nullopt);
  const std::pair<size_t, const char*> refusedDrops[] = {{1, "メモ.txt"}, {2, "a.xlsx"}, {0, ""}};
  for (const auto& [count, name] : refusedDrops) {
    SCOPED_TRACE(name);
    const std::optional<std::string> refused = t.page.RefusedDrop(count, name);
    ASSERT_TRUE(refused.has_value());
    EXPECT_NE(refused->find("\"message\":{\"kind\":\"failure\",\"text\":\""), std::string::npos)
        << *refused;
    EXPECT_EQ(t.page.State(), before);
  }
  EXPECT_NE(t.page.RefusedDrop(1, "メモ.txt")->find("「メモ.txt」は .xlsx のブックではない"),
            std::string::npos);
}

TEST(Form1PageTest, AWorkbookThatCannotBeReadChangesNothing) {
  PageUnderTest t;
  t.page.Open("mine.xlsx", BytesOf(t.other.workbook()));
  t.page.Click("Command2");
  t.page.Click("Command3");
  const std::string before = t.page.State();
  std::vector<std::byte> damaged = BytesOf(t.other.workbook());
  damaged.resize(damaged.size() / 2);
  struct Case {
    std::string name;
    std::vector<std::byte> bytes;
  } cases[] = {
      {"mine.xlsx", damaged},  // the same name as the workbook being read
      {"empty.xlsx", {}},
      {"..", BytesOf(t.shipped.workbook())},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string refused = t.page.Open(c.name, c.bytes);
    EXPECT_NE(refused.find("\"message\":{\"kind\":\"failure\""), std::string::npos) << refused;
    EXPECT_EQ(t.page.State(), before);
  }
  EXPECT_NE(t.page.Click("Command2").find("\"label1Caption\":\"自分の表題\""), std::string::npos);
}

TEST(Form1PageTest, ClicksGoToTheirHandlersByName) {
  PageUnderTest t;
  const std::string start = t.page.State();
  for (const char* nothing : {"Command1", "Label1", "Option1(6)", "Option1(", "Option1(0", ""}) {
    SCOPED_TRACE(nothing);
    EXPECT_EQ(t.page.Click(nothing), start);
  }
  EXPECT_NE(t.page.Click("Option1(3)").find("\"sheetName\":\"データ３\""), std::string::npos);
  t.page.Click("Option1(0)");
  // The view's control as ③: both show what ② summarised.
  EXPECT_NE(start.find("\"disabled\":[\"Command3\",\"Command4\",\"LessonView\"]"),
            std::string::npos)
      << start;
  EXPECT_NE(t.page.Click("Command2").find("\"disabled\":[\"Command4\",\"LessonView\"]"),
            std::string::npos);
  EXPECT_NE(t.page.Click("Command3").find("\"disabled\":[]"), std::string::npos);
  const std::string plotted = t.page.Click("Command4");
  EXPECT_NE(plotted.find("\"Picture3\":{\"shown\":true"), std::string::npos) << plotted;
  // The hint offers the workbook being read, under its own name: the shipped one until the
  // pupil's is opened, then the pupil's.
  EXPECT_NE(t.page.Click("Command6").find("\"message\":null"), std::string::npos);
  t.page.Open("mine.xlsx", BytesOf(t.other.workbook()));
  EXPECT_NE(t.page.Click("Command6").find("\"message\":null"), std::string::npos);
  ASSERT_EQ(t.offered.size(), 2u);
  EXPECT_EQ(t.offered[0].first, "データＢ.xlsx");
  EXPECT_EQ(t.offered[0].second, UnsignedBytesOf(t.shipped.workbook()));
  EXPECT_EQ(t.offered[1].first, "mine.xlsx");
  EXPECT_EQ(t.offered[1].second, UnsignedBytesOf(t.other.workbook()));
}

// What the script places: whole pixels at 15 twips each, a surface's inner area less its
// border, fonts at the desktop's rounding; an object's pixels as the desktop's painter covers
// them, a box of no width one pixel wide.
TEST(Form1PageTest, TheLayoutAndThePicturesComeInPixels) {
  const std::string layout = Form1Page::LayoutJson();
  for (const char* expected : {
           "\"name\":\"Picture3\",\"caption\":\"\",\"left\":280,\"top\":328,\"width\":1041,"
           "\"height\":353,\"fontPoints\":20.25,\"fontPixels\":27",
           "\"innerWidth\":1037,\"innerHeight\":349",
           "\"name\":\"Command2\",\"caption\":\"① データの読み込み\",\"left\":24,\"top\":80,"
           "\"width\":217,\"height\":41,\"fontPoints\":14.25,\"fontPixels\":19",
           "\"name\":\"Option1(5)\",\"caption\":\"データ５\",\"left\":192,\"top\":152,\"width\":65,"
           "\"height\":17,\"fontPoints\":9,\"fontPixels\":12",
           "\"caption\":\"１７．データの分析　　　by Quellor\",\"width\":1351,\"height\":694",
           "\"fontFaces\":[\"ＭＳ Ｐゴシック\",\"MS PGothic\",\"Yu Gothic\",\"Meiryo\",\"Hiragino "
           "Sans\"",
           // A system colour as the designed window shows it, which the page draws in.
           "\"background\":{\"source\":\"ButtonFace\",\"rgb\":\"#f0f0f0\"},"
           "\"foreground\":{\"source\":\"ButtonText\",\"rgb\":\"#000000\"}",
           "\"disabledText\":{\"source\":\"Fixed\",\"rgb\":\"#a0a0a0\"}",
           "\"focusRing\":{\"colour\":{\"source\":\"Fixed\",\"rgb\":\"#ffff00\"},\"gap\":1,"
           "\"width\":2}",
       }) {
    EXPECT_NE(layout.find(expected), std::string::npos) << expected;
  }

  FixtureFolder same({{"サンプル", "同じ値", {5, 5, 5}, {5, 5}}});
  Form1Page page(UnsignedBytesOf(same.workbook()), nullptr);
  page.Click("Command2");
  page.Click("Command3");
  const std::string plotted = page.Click("Command4");
  // All values 5: every object of both series at x 14000 twips, pixel 933; boxes of no width.
  for (const char* expected : {
           "\"name\":\"Shape1(1)\",\"visible\":true,\"pen\":1,\"rectangle\":[14000,2280,0,735],"
           "\"pixels\":[933,152,1,49]",
           "\"name\":\"Line7(0)\",\"visible\":true,\"pen\":2,\"line\":[14000,960,14000,1680],"
           "\"pixels\":[933,64,933,112]",
           "\"name\":\"Line4(2)\",\"visible\":false",
       }) {
    EXPECT_NE(plotted.find(expected), std::string::npos) << expected;
  }
}

// The fit gives every control a finger presses its target, the page's own button too, and
// says where the scaled window leaves some target less than a fingertip (an iPad in portrait)
// and where it draws its captions too small to read (1366 by 768 at 200 %: 683 by 384).
TEST(Form1PageTest, TheFitGivesTheTouchTargets) {
  struct Screen {
    double width;
    double height;
    bool fit;
    bool readable;
  };
  for (const Screen& screen : {Screen{1366, 768, true, true}, Screen{1180, 820, true, true},
                               Screen{820, 1180, false, true}, Screen{683, 384, false, false}}) {
    SCOPED_TRACE(std::to_string(screen.width) + " by " + std::to_string(screen.height));
    const std::string fit = Form1Page::FitJson(screen.width, screen.height);
    EXPECT_NE(fit.find(screen.fit ? "\"touchTargetsFit\":true" : "\"touchTargetsFit\":false"),
              std::string::npos)
        << fit;
    EXPECT_NE(
        fit.find(screen.readable ? "\"captionsReadable\":true" : "\"captionsReadable\":false"),
        std::string::npos)
        << fit;
    for (const char* name : {"\"name\":\"Command2\"", "\"name\":\"Option1(5)\"",
                             "\"name\":\"Picture3\"", "\"name\":\"OpenWorkbook\""}) {
      EXPECT_NE(fit.find(name), std::string::npos) << name;
    }
    EXPECT_EQ(fit.find("\"name\":\"Label1\""), std::string::npos) << "a label takes no touch";
  }
}

// What the page paints is the one painting model's marks, placed where the page places its
// canvas; the handout and the SVGs come from the same marks.
TEST(Form1PageTest, TheMarksAreThoseOfThePaintingModel) {
  PageUnderTest t;
  for (const char* click : {"Command2", "Command3", "Command4"}) t.page.Click(click);
  struct Case {
    const char* what;
    std::string_view name;
    double factor;
    MarkPlacement placement;
    std::vector<std::string> expected;
  } cases[] = {
      {"the table at its designed size",
       "Picture2",
       1,
       {},
       {"{\"width\":1041,\"height\":170,\"marks\":[{\"fill\":[0,0,1041,1],\"colour\":\"#000000\"}",
        // A text inside the border, cut to the inner area, with the width it was fitted to.
        "\"size\":27,\"width\":", "\"clip\":[1,1,1040,169],\"colour\":\"#000000\"}"}},
      {"the plot on a canvas the page placed, its border's lines scaled",
       "Picture3",
       2,
       {PixelRect{0, 0, 2083, 707}},
       {"{\"width\":2083,\"height\":707,\"marks\":[{\"fill\":[0,0,2083,2],\"colour\":\"#a0a0a0\"}",
        "{\"fill\":[2,2,2081,4],\"colour\":\"#696969\"}", "\"clip\":[4,4,2079,703]"}},
      {"the handout",
       kHandoutMarks,
       2,
       {},
       {"{\"width\":2082,\"height\":1218,", "\"text\":\"見本の表題"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<MarkedPicture> marked = t.page.Marked(c.name, c.factor, c.placement);
    ASSERT_TRUE(marked);
    const std::string json = Form1Page::MarksJson(*marked);
    for (const std::string& expected : c.expected) {
      EXPECT_NE(json.find(expected), std::string::npos) << expected << "\n" << json;
    }
  }
  EXPECT_FALSE(t.page.Marked("Label1", 1));

  const std::string plot = t.page.Svg("Picture3", "IPAPGothic, sans-serif", 0.88);
  EXPECT_NE(plot.find("<title>箱ひげ図</title>"), std::string::npos) << plot;
  EXPECT_NE(plot.find("font-family=\"IPAPGothic, sans-serif\""), std::string::npos);
  EXPECT_NE(plot.find("width=\"1041\" height=\"353\""), std::string::npos);
  EXPECT_NE(plot.find("font-size=\"27\""), std::string::npos);
  EXPECT_NE(plot.find("lengthAdjust=\"spacingAndGlyphs\""), std::string::npos);
  const std::string handout = t.page.Svg(kHandoutMarks, "sans-serif", 0.88);
  EXPECT_NE(handout.find("<title>四分位数の表と箱ひげ図</title>"), std::string::npos);
  EXPECT_NE(handout.find(">見本の表題"), std::string::npos) << handout;
  EXPECT_EQ(t.page.Svg("Command2", "sans-serif", 0.88), "");
}

// The view 「くわしく見る」 through the page's C++ half: its control refused before ②, then the
// view's figures listed with what a reader hears, each figure and each worksheet page painted
// and taken out by its name while the view is open (and only then), the measures adding their
// figure, another class width, and the view closed. Its numbers themselves are form/'s tests'.
TEST(Form1PageTest, TheViewsFiguresAndWorksheetGoByName) {
  PageUnderTest t;
  const std::string refused = t.page.Click("LessonView");
  EXPECT_NE(refused.find("\"message\":{\"kind\":\"failure\""), std::string::npos) << refused;
  EXPECT_NE(refused.find("\"lessonView\":{\"open\":false"), std::string::npos) << refused;
  for (const char* click : {"Command2", "Command3", "Command4"}) t.page.Click(click);
  EXPECT_FALSE(t.page.Marked("Figure(0)", 1)) << "a closed view shows nothing";

  const std::string opened = t.page.Click("LessonView");
  for (const char* expected : {
           "\"lessonView\":{\"open\":true,\"measuresShown\":false,\"title\":\"見本の表題\"",
           "\"figures\":[{\"name\":\"四分位数の求め方\",\"description\":\"",
       }) {
    EXPECT_NE(opened.find(expected), std::string::npos) << expected << "\n" << opened;
  }
  const size_t figures = [&] {
    size_t count = 0;
    for (size_t at = opened.find("\"description\":"); at != std::string::npos;
         at = opened.find("\"description\":", at + 1)) {
      ++count;
    }
    return count;
  }();
  EXPECT_GE(figures, 1u);
  struct Case {
    std::string name;
    bool marked;
  } cases[] = {
      {"Figure(0)", true},     {"Figure(" + std::to_string(figures - 1) + ")", true},
      {"Worksheet(0)", true},  {"Worksheet(1)", true},
      {"Worksheet(2)", false}, {"Figure(" + std::to_string(figures) + ")", false},
      {"Figure()", false},     {"Figure(x)", false},
      {"Figure", false},       {"Figures(0)", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::optional<MarkedPicture> marked = t.page.Marked(c.name, 1);
    EXPECT_EQ(marked.has_value(), c.marked);
    if (marked) {
      EXPECT_FALSE(marked->marks.empty());
    }
    EXPECT_EQ(t.page.Svg(c.name, "sans-serif", 0.88).empty(), !c.marked);
  }
  EXPECT_NE(t.page.Svg("Figure(0)", "sans-serif", 0.88).find("<title>四分位数の求め方</title>"),
            std::string::npos);
  EXPECT_NE(t.page.Svg("Worksheet(1)", "sans-serif", 0.88)
                .find("<title>" + std::string(kWorksheetName) + "</title>"),
            std::string::npos);
  // At twice the size, twice as wide.
  EXPECT_EQ(t.page.Marked("Figure(0)", 2)->width, 2 * t.page.Marked("Figure(0)", 1)->width);

  const std::string measures = t.page.ShowLessonMeasures(true);
  EXPECT_NE(measures.find("\"measuresShown\":true"), std::string::npos);
  EXPECT_NE(measures.find("\"name\":\"数学Ⅰの値（"), std::string::npos) << measures;
  EXPECT_EQ(t.page.ShowLessonMeasures(false).find("\"name\":\"数学Ⅰの値（"), std::string::npos);

  const std::string widths = t.page.State();
  EXPECT_NE(widths.find("\"classWidths\":[{\"width\":"), std::string::npos) << widths;
  EXPECT_NE(t.page.ChooseLessonClassWidth(0.3).find("\"message\":{\"kind\":\"failure\""),
            std::string::npos);
  EXPECT_EQ(t.page.State(), widths) << "a width not offered changes nothing";

  const std::string closed = t.page.CloseLessonView();
  EXPECT_NE(closed.find("\"lessonView\":{\"open\":false"), std::string::npos);
  EXPECT_NE(closed.find("\"figures\":[]"), std::string::npos);
  EXPECT_FALSE(t.page.Marked("Worksheet(0)", 1));
}

// The key paths of a JSON text as the page's contract writes them (web/page_contract.md): an
// array of objects adds "[]", a control's members go under "control", a picture's under
// "picture", and a colour ({source, rgb}) is one key. Reads only what JsonText writes.
class ContractKeys {
 public:
  static void Collect(const std::string& json, const std::string& root,
                      std::set<std::string>& keys) {
    ContractKeys reader(json, keys);
    reader.Value(root);
    EXPECT_EQ(reader.at_, json.size()) << "the text goes on after its value";
  }

 private:
  ContractKeys(const std::string& json, std::set<std::string>& keys) : json_(json), keys_(keys) {}

  static std::string Renamed(const std::string& path) {
    if (path == "layout.controls[]" || path == "layout.pageControls[]") return "control";
    if (path.starts_with("state.pictures.")) return "picture";
    return path;
  }

  // Reads the value at the cursor, recording the keys inside it under path. Gives whether the
  // value stands as path itself: not an array of objects, which stands as path[], nor an empty
  // array, which says neither (another text gives its key).
  bool Value(const std::string& path) {
    const char c = json_.at(at_);
    if (c == '{') {
      Object(path);
    } else if (c == '[') {
      ++at_;
      bool objects = false;
      bool empty = true;
      while (json_.at(at_) != ']') {
        if (json_[at_] == ',') ++at_;
        objects = objects || json_[at_] == '{';
        empty = false;
        Value(Renamed(path + "[]"));
      }
      ++at_;
      if (objects) keys_.insert(path + "[]");
      return !objects && !empty;
    } else if (c == '"') {
      String();
    } else {
      while (at_ < json_.size() && std::string_view(",}]").find(json_[at_]) == std::string::npos) {
        ++at_;
      }
    }
    return true;
  }
  void Object(const std::string& path) {
    ++at_;
    std::vector<std::string> members;
    std::set<std::string> inner;
    while (json_.at(at_) != '}') {
      if (json_[at_] == ',') ++at_;
      const std::string key = String();
      EXPECT_EQ(json_.at(at_++), ':');
      members.push_back(key);
      const std::string child = path.empty() ? key : path + "." + key;
      if (Value(Renamed(child))) inner.insert(child);
    }
    ++at_;
    // A colour is one key.
    if (members == std::vector<std::string>{"source", "rgb"}) return;
    keys_.insert(inner.begin(), inner.end());
  }
  std::string String() {
    std::string text;
    for (++at_; json_.at(at_) != '"'; ++at_) {
      if (json_[at_] == '\\') ++at_;
      text += json_[at_];
    }
    ++at_;
    return text;
  }

  const std::string& json_;
  std::set<std::string>& keys_;
  size_t at_ = 0;
};

// The keys of the contract's tables: the first cell of each row, "| `key` |".
std::set<std::string> KeysOfTheContract() {
  std::ifstream file(HAKOHIGE_PAGE_CONTRACT);
  EXPECT_TRUE(file) << HAKOHIGE_PAGE_CONTRACT;
  std::set<std::string> keys;
  for (std::string line; std::getline(file, line);) {
    if (!line.starts_with("| `")) continue;
    keys.insert(line.substr(3, line.find('`', 3) - 3));
  }
  return keys;
}

// Every key the C++ half writes is in the contract, and every key of the contract is written:
// the layout, the state at the start, after a failure and with both pictures drawn, and the
// marks of a surface and of the handout.
TEST(Form1PageTest, TheJsonTextsFollowThePagesContract) {
  PageUnderTest t;
  std::set<std::string> written;
  ContractKeys::Collect(Form1Page::LayoutJson(), "layout", written);
  ContractKeys::Collect(Form1Page::FitJson(1024, 768), "fit", written);
  ContractKeys::Collect(t.page.State(), "state", written);
  for (const char* click : {"Command2", "Command3", "Command4", "LessonView"}) {
    ContractKeys::Collect(t.page.Click(click), "state", written);
  }
  ContractKeys::Collect(t.page.Open("..", {}), "state", written);
  for (const std::string_view name :
       {std::string_view("Picture2"), kHandoutMarks, std::string_view("Figure(0)")}) {
    ContractKeys::Collect(Form1Page::MarksJson(*t.page.Marked(name, 1)), "marks", written);
  }
  std::set<std::string> contract = KeysOfTheContract();
  for (const std::string& key : written) {
    EXPECT_TRUE(contract.count(key)) << key << " is written but not in the contract";
  }
  for (const std::string& key : contract) {
    EXPECT_TRUE(written.count(key)) << key << " is in the contract but not written";
  }
}

TEST(JsonTextTest, WritesTextsAndNumbersThatReadBackTheSame) {
  JsonText json;
  json.BeginObject().Key("t").Text("a\"b\\c\nd\te\x01\r\x7f ①");
  json.Key("n").BeginArray().Number(0.1f).Number(-2.5).Number(1e300).Number(7).EndArray();
  json.Key("b").Truth(false).Key("z").Null().EndObject();
  EXPECT_EQ(
      json.str(),
      "{\"t\":\"a\\\"b\\\\c\\nd\\te\\u0001\\r\\u007f ①\",\"n\":[0.10000000149011612,-2.5,1e+300,7],"
      "\"b\":false,\"z\":null}");
}

}  // namespace
}  // namespace hakohige
