#pragma once

// The designed window: every control of Form1 and every object inside its two drawing
// surfaces, as data. Coordinates are twips (15 to a pixel at 96 dots per inch), measured from
// the top left of the container's inner area. Nothing here depends on the window toolkit, so
// the drawings and their tests read the same table as the window.

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

#include "form/surface.h"
#include "form/units.h"
#include "workbook/sample_sheet_viewer.h"

namespace hakohige::layout {

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;

  friend bool operator==(const Rgb&, const Rgb&) = default;
};

// A colour as SVG, HTML and CSS write it: "#rrggbb".
inline std::string RgbHex(const Rgb& rgb) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text = "#";
  for (const std::uint8_t part : {rgb.red, rgb.green, rgb.blue}) {
    text += kHex[part >> 4];
    text += kHex[part & 15];
  }
  return text;
}

// A colour as the layout gives it: a fixed triple, or one of the platform's system colours.
struct Colour {
  enum class Source { Fixed, ButtonFace, ButtonText, WindowBackground, WindowText };
  Source source = Source::Fixed;
  Rgb rgb{};

  friend bool operator==(const Colour&, const Colour&) = default;
};
inline constexpr Colour Fixed(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
  return {Colour::Source::Fixed, {red, green, blue}};
}
inline constexpr Colour kButtonFace{Colour::Source::ButtonFace};
inline constexpr Colour kButtonText{Colour::Source::ButtonText};
inline constexpr Colour kWindowBackground{Colour::Source::WindowBackground};
inline constexpr Colour kWindowText{Colour::Source::WindowText};

// A colour as the designed window shows it, for a face whose platform would draw a system
// colour misleadingly (WebKit writes every button's caption in grey, as if disabled, and
// iPadOS in blue): the fixed triple as it is, and the system colours of the designed
// platform, the button face (240, 240, 240) with black text and the window white with black.
inline constexpr Rgb DesignedRgb(const Colour& colour) {
  switch (colour.source) {
    case Colour::Source::ButtonFace:
      return {240, 240, 240};
    case Colour::Source::WindowBackground:
      return {255, 255, 255};
    case Colour::Source::ButtonText:
    case Colour::Source::WindowText:
      return {0, 0, 0};
    case Colour::Source::Fixed:
      break;
  }
  return colour.rgb;
}
// The caption of a disabled button on its face, for the page, whose browsers grey it each their
// own way: the grey of the designed platform's disabled text.
inline constexpr Rgb kDisabledButtonText{160, 160, 160};

struct TwipRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
};

enum class ControlKind { Label, PushButton, OptionButton, DrawingSurface };
enum class Border { None, Flat, Sunken };

// The designed face of every set font; the window finds a Japanese face where it is missing.
inline constexpr std::string_view kFontFace = "ＭＳ Ｐゴシック";
// The faces that stand in for the designed one where it is missing, the most like it first:
// Windows' own, the iPad's, IPA P Gothic on Linux, ChromeOS's and Android's, then any. The
// page sets its texts in them, and every SVG names them, so that it opens anywhere.
inline constexpr std::array<std::string_view, 9> kFallbackFaces = {
    "MS PGothic", "Yu Gothic",        "Meiryo",       "Hiragino Sans", "Hiragino Kaku Gothic ProN",
    "IPAPGothic", "Noto Sans CJK JP", "Noto Sans JP", "sans-serif"};
// The size of the window's default font, used where a control sets none.
inline constexpr double kDefaultFontPoints = 9;

struct Control {
  ControlKind kind;
  std::string_view name;  // with its index for a member of an array: "Option1(3)"
  std::string_view caption;
  TwipRect rect;
  double fontPoints;  // 0: the window's default font
  Colour background;
  Colour foreground;
  bool centred;
  Border border;
  int tabIndex;  // labels take no focus; the position in the tab order all the same
  std::string_view accessibleName;  // empty: the caption, as it changes
};

// The name a screen reader gives a control: its own where the layout gives one, else its
// caption.
inline constexpr std::string_view AccessibleName(const Control& control) {
  return control.accessibleName.empty() ? control.caption : control.accessibleName;
}

inline constexpr std::string_view kCaption = "１７．データの分析　　　by Quellor";
inline constexpr Colour kFormBackground = Fixed(0, 128, 0);
inline constexpr int kInnerWidth = 20265;
inline constexpr int kInnerHeight = 10410;

// The option buttons Option1(0) to Option1(5), the sheets they choose, by index; the first is
// the sample sheet, which the hint shows.
inline constexpr std::array<std::string_view, 6> kSheetNames = {
    kSampleSheetName, "データ１", "データ２", "データ３", "データ４", "データ５"};

using enum ControlKind;
inline constexpr Colour kLabel2Background = Fixed(255, 255, 192);
inline constexpr Colour kLabel2Text = Fixed(128, 128, 0);
inline constexpr Colour kWhite = Fixed(255, 255, 255);
inline constexpr Colour kBlack = Fixed(0, 0, 0);

// One control to a line: kind, name, caption, {left, top, width, height}, font points, background,
// text, centred, border, tab index, and the accessible name where it is not the caption.
// clang-format off
inline constexpr std::array<Control, 15> kControls = {{
    {Label,          "Label2",     "四分位数と箱ひげ図Ｂ", {120, 120, 5535, 615},     27.75, kLabel2Background, kLabel2Text, true,  Border::None,    6,  ""},
    {PushButton,     "Command1",   "終了",                 {18720, 240, 1335, 495},   0,     kButtonFace,       kButtonText, true,  Border::None,    2,  ""},
    {Label,          "Label1",     "",                     {6840, 1080, 10575, 405},  20.25, kWhite,            kButtonText, true,  Border::None,    1,  ""},
    {PushButton,     "Command2",   "① データの読み込み",   {360, 1200, 3255, 615},    14.25, kButtonFace,       kButtonText, true,  Border::None,    0,  ""},
    {OptionButton,   "Option1(0)", "サンプル",             {720, 1920, 975, 255},     0,     kButtonFace,       kButtonText, false, Border::None,    9,  ""},
    {OptionButton,   "Option1(1)", "データ１",             {1800, 1920, 975, 255},    0,     kButtonFace,       kButtonText, false, Border::None,    10, ""},
    {OptionButton,   "Option1(2)", "データ２",             {2880, 1920, 975, 255},    0,     kButtonFace,       kButtonText, false, Border::None,    11, ""},
    {OptionButton,   "Option1(3)", "データ３",             {720, 2280, 975, 255},     0,     kButtonFace,       kButtonText, false, Border::None,    12, ""},
    {OptionButton,   "Option1(4)", "データ４",             {1800, 2280, 975, 255},    0,     kButtonFace,       kButtonText, false, Border::None,    13, ""},
    {OptionButton,   "Option1(5)", "データ５",             {2880, 2280, 975, 255},    0,     kButtonFace,       kButtonText, false, Border::None,    14, ""},
    {PushButton,     "Command6",   "データ作成のヒント",   {1560, 2640, 1935, 375},   0,     kButtonFace,       kButtonText, true,  Border::None,    8,  ""},
    {PushButton,     "Command3",   "② 四分位数等を表示",   {360, 3600, 3255, 615},    14.25, kButtonFace,       kButtonText, true,  Border::None,    3,  ""},
    {PushButton,     "Command4",   "③ 箱ひげ図を表示",     {360, 5280, 3255, 615},    14.25, kButtonFace,       kButtonText, true,  Border::None,    5,  ""},
    {DrawingSurface, "Picture2",   "",                     {4200, 1920, 15615, 2550}, 20.25, kWindowBackground, kWindowText, false, Border::Flat,    4,  "四分位数の表"},
    {DrawingSurface, "Picture3",   "",                     {4200, 4920, 15615, 5295}, 20.25, kWhite,            kButtonText, false, Border::Sunken,  7,  "箱ひげ図"},
}};
// clang-format on

// Beyond the designed window: the control that opens the view 「くわしく見る」 (form/lesson.h),
// in the green below ③, as wide as ③ and as high as the page's own 「ブックを開く…」, which
// stands below it at the same left; it covers no designed control. Last in the tab order,
// after the designed controls and the page's own.
inline constexpr std::string_view kLessonViewCaption = "くわしく見る";
// clang-format off
inline constexpr Control kLessonViewButton =
    {PushButton, "LessonView", kLessonViewCaption, {360, 6000, 3255, 495}, 0, kButtonFace, kButtonText, true, Border::None, 18, kLessonViewCaption};
// clang-format on

// Label1, which shows the chosen sheet's title: the row a face keeps a handle to, as it keeps
// the surfaces'.
inline constexpr const Control& kTitleLabel = kControls[2];
static_assert(kTitleLabel.name == "Label1");

// A border's width on each side, in pixels: Picture2's flat line, Picture3's sunken frame.
inline constexpr int BorderPixels(Border border) {
  switch (border) {
    case Border::None:
      return 0;
    case Border::Flat:
      return 1;
    case Border::Sunken:
      return 2;
  }
  return 0;
}

// A drawing surface's inner area, the rectangle less its border, in twips: 15585 by 2520 for
// Picture2 and 15555 by 5235 for Picture3.
inline constexpr int InnerWidth(const Control& control) {
  return control.rect.width - static_cast<int>(2 * kTwipsPerPixel) * BorderPixels(control.border);
}
inline constexpr int InnerHeight(const Control& control) {
  return control.rect.height - static_cast<int>(2 * kTwipsPerPixel) * BorderPixels(control.border);
}

// The control of that name ("Picture3", "Option1(2)").
inline const Control& ControlNamed(std::string_view name) {
  for (const Control& control : kControls) {
    if (control.name == name) return control;
  }
  throw std::invalid_argument("no control of that name in the layout");
}

// One line or rectangle object inside a surface. Lines and outlines are drawn in the window
// text colour; rectangles are opaque, filled with the window background colour.
struct SurfaceObject {
  ObjectId id;
  std::variant<LineEnds, RectangleBox> geometry;
  int penWidth;  // pixels
};

using enum ObjectArray;

// Picture2's rules. All have one colour, so their order does not show.
inline constexpr std::array<SurfaceObject, 8> kPicture2Objects = {{
    {{Line1, 0}, LineEnds{2280, 0, 2280, 2520}, 1},
    {{Line1, 1}, LineEnds{2520, 0, 2520, 2520}, 1},
    {{Line1, 2}, LineEnds{2760, 0, 2760, 2520}, 1},
    {{Line1, 3}, LineEnds{3000, 0, 3000, 2520}, 1},
    {{Line1, 4}, LineEnds{3240, 0, 3240, 2520}, 1},
    {{Line1, 5}, LineEnds{3840, 0, 3840, 2520}, 1},
    {{Line2, 0}, LineEnds{0, 720, 14100, 720}, 1},
    {{Line2, 1}, LineEnds{0, 1560, 14100, 1560}, 1},
}};

// Picture3's number line and plots, from bottom to top: each opaque box hides the stretch of
// its whisker inside it, and each median mark lies on its box.
inline constexpr std::array<SurfaceObject, 12> kPicture3Objects = {{
    {{Line3, 0}, LineEnds{1500, 4440, 14500, 4440}, 1},
    {{Line5, 0}, LineEnds{2880, 1320, 11880, 1320}, 1},
    {{Line6, 0}, LineEnds{2880, 1080, 2880, 1560}, 1},
    {{Line6, 1}, LineEnds{2880, 2400, 2880, 2880}, 1},
    {{Shape1, 0}, RectangleBox{5400, 960, 3975, 735}, 1},
    {{Line7, 0}, LineEnds{6960, 960, 6960, 1680}, 2},
    {{Line5, 1}, LineEnds{2880, 2640, 11880, 2640}, 1},
    {{Shape1, 1}, RectangleBox{5400, 2280, 3975, 735}, 1},
    {{Line7, 1}, LineEnds{6960, 2280, 6960, 3000}, 2},
    {{Line8, 0}, LineEnds{11880, 1080, 11880, 1560}, 1},
    {{Line8, 1}, LineEnds{11880, 2400, 11880, 2880}, 1},
    {{Line4, 0}, LineEnds{1500, 4440, 1500, 4080}, 1},
}};

// The items that a surface's menu has in every face (a right click, a long press): copying,
// printing, and the handout of the title, the table and the plot together.
inline constexpr std::string_view kCopyTableItem = "表をコピー";
inline constexpr std::string_view kCopyTablePictureItem = "表を画像としてコピー";
inline constexpr std::string_view kCopyPlotItem = "図をコピー";
inline constexpr std::string_view kPrintItem = "印刷…";
inline constexpr std::string_view kSaveHandoutItem = "表と図をまとめて保存…";
inline constexpr std::string_view kPrintHandoutItem = "表と図をまとめて印刷…";
inline constexpr std::string_view kSavePictureItem = "画像として保存…";
// The handout's name: its document's title and the file name offered for it.
inline constexpr std::string_view kHandoutName = "四分位数の表と箱ひげ図";

// The ring that shows which control has the keyboard's focus: a yellow line of two pixels,
// one pixel outside the control's edge, over the window's green.
inline constexpr Colour kFocusRingColour = Fixed(255, 255, 0);
inline constexpr int kFocusRingGap = 1;    // pixels between the control and the ring
inline constexpr int kFocusRingWidth = 2;  // the ring's line

// What each drawing surface shows, its objects, and the copy items of its menu.
enum class SurfaceContent { Table, Plot };
struct SurfaceRole {
  std::string_view control;  // its name in kControls
  SurfaceContent content;
  std::span<const SurfaceObject> objects;
  // Copies what it shows: the table as cells (text and HTML), the plot as a picture.
  std::string_view copyItem;
  // Copies the table's picture; empty for the plot, whose copy is its picture.
  std::string_view copyPictureItem;
};
inline constexpr SurfaceRole kTableSurface = {"Picture2", SurfaceContent::Table, kPicture2Objects,
                                              kCopyTableItem, kCopyTablePictureItem};
inline constexpr SurfaceRole kPlotSurface = {"Picture3", SurfaceContent::Plot, kPicture3Objects,
                                             kCopyPlotItem, ""};
inline constexpr std::array<const SurfaceRole*, 2> kSurfaces = {&kTableSurface, &kPlotSurface};

// The role of a drawing surface of the layout; throws std::invalid_argument for any other
// control.
inline const SurfaceRole& SurfaceOf(const Control& control) {
  for (const SurfaceRole* surface : kSurfaces) {
    if (surface->control == control.name) return *surface;
  }
  throw std::invalid_argument("not a drawing surface of the layout");
}
inline const Control& ControlOf(const SurfaceRole& surface) {
  return ControlNamed(surface.control);
}

// The handout of the title, the table and the plot together: the part of the window that
// holds Label1 and both surfaces, as designed.
inline TwipRect HandoutArea() {
  const TwipRect title = kTitleLabel.rect;
  const TwipRect table = ControlOf(kTableSurface).rect;
  const TwipRect plot = ControlOf(kPlotSurface).rect;
  const int left = std::min({title.left, table.left, plot.left});
  const int top = std::min({title.top, table.top, plot.top});
  const int right =
      std::max({title.left + title.width, table.left + table.width, plot.left + plot.width});
  const int bottom =
      std::max({title.top + title.height, table.top + table.height, plot.top + plot.height});
  return {left, top, right - left, bottom - top};
}

// Line4(1) to Line4(20) are made at start-up as hidden copies of Line4(0).
inline constexpr int kTickMarkCount = 21;

}  // namespace hakohige::layout
