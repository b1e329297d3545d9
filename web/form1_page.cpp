/*
 * Runs the form behind a web page and hands the page its results as JSON text, SVG or lists of
 * marks to paint. Calls that act on the form go through form_, which draws into picture2_ and
 * picture3_; StateJson then writes the whole state afresh from the form and those two pictures.
 * Workbooks are byte vectors in one shared map, so a workbook must be in the map before the form
 * is asked to open it. LayoutJson depends on constants alone and needs no page object. Marked
 * finds a picture by name, and the lesson's figures come from a cache that is rebuilt when the
 * lesson view's state changes.
 */
#include "web/form1_page.h"

#include <algorithm>
#include <array>
#include <utility>
#include <variant>
#include <vector>

#include "form/font_notice.h"
#include "form/layout.h"
#include "form/lesson.h"
#include "form/surface_marks.h"
#include "form/surface_outputs.h"
#include "form/touch_targets.h"
#include "form/units.h"
#include "form/window_fit.h"
#include "form/worksheet.h"
#include "web/json_text.h"
#include "workbook/utf8.h"
#include "workbook/xlsx/embedded_application.h"

namespace hakohige {

namespace {

using layout::Border;
using layout::Colour;
using layout::Control;
using layout::ControlKind;

// The page's controls beyond the designed window, in the room the window leaves below ③ and
// between the hint and ②, with the view 「くわしく見る」's, which every face has; none moves a
// designed control. The hint's note shows once the
// workbook has been offered as a download, under the name of the one offered ({} in its text),
// the shipped one's until the pupil opens another.
inline constexpr std::string_view kHintNoteText =
    "「{}」をダウンロードしました。端末の表計算アプリで開いてください。";
// Stands above kPageControls, which is initialised from it: dynamic initialisation within one
// source file runs in the order of definition, so further down the control would be built from a
// string not yet constructed.
const std::string kHintNoteCaption = [] {
  std::string caption(kHintNoteText);
  // The 2 is the length of "{}". Were the mark missing from the text, find would give npos and
  // replace would throw while the program is still starting.
  caption.replace(caption.find("{}"), 2,
                  std::string(kShippedWorkbookName.begin(), kShippedWorkbookName.end()));
  return caption;
}();
inline constexpr std::string_view kDeviceNoteCaption =
    "開いたブックは、この端末の中だけで読みます。どこへも送りません。"
    ".xlsx のファイルをページの上に落としても開けます。";
inline constexpr std::string_view kOpenWorkbookCaption = "ブックを開く…";
// One control to a line, as form/layout.h writes the designed ones.
// clang-format off
const std::array<Control, 4> kPageControls = {{
    layout::kLessonViewButton,
    {ControlKind::PushButton, "OpenWorkbook", kOpenWorkbookCaption, {360, 6600, 3255, 495},  0, layout::kButtonFace,     layout::kButtonText, true,  Border::None, 15, kOpenWorkbookCaption},
    {ControlKind::Label,      "DeviceNote",   kDeviceNoteCaption,   {360, 7200, 3255, 1080}, 0, layout::kFormBackground, layout::kWhite,      false, Border::None, 16, ""},
    {ControlKind::Label,      "HintNote",     kHintNoteCaption,     {360, 3045, 3255, 525},  0, layout::kFormBackground, layout::kWhite,      false, Border::None, 17, ""},
}};
// clang-format on

// The page's own words: its box's buttons and what can fail in the browser alone. The
// clipboard's refusal is the browser's, not a passing one (form/output_messages.h): the page
// says where the picture can be had instead.
const std::string kCopyFailed =
    "クリップボードにコピーできませんでした。このブラウザーでは、"
    "メニューの「" +
    std::string(layout::kSavePictureItem) + "」で画像にしてから使ってください。";
// Holds views, not copies, so each text has to live as long as the table. That is why kCopyFailed,
// joined from pieces, is a named string defined above kPageTexts: a temporary joined inside the
// table would be gone at the end of the initialisation.
struct PageText {
  std::string_view key;
  std::string_view text;
};
// A browser that cannot run the page's module (no WebAssembly exceptions) is told, in
// Japanese and in English, which browsers run it (README.md lists them), in place of a page that
// never shows; a device with no face that writes Japanese, in the window's own sentences.
inline constexpr std::string_view kUnsupportedBrowser =
    "このブラウザーでは、このページを開けません。"
    "Chrome 95 以降（Chromebook は ChromeOS 95 以降、Windows は Edge 95 以降も可）、"
    "Safari 15.2 以降（iPad は iPadOS 15.2 以降）、Firefox 100 以降のどれかで開いてください。";
inline constexpr std::string_view kUnsupportedBrowserEnglish =
    "This browser cannot run the page. Open it in Chrome 95 or later (ChromeOS 95 on a "
    "Chromebook, or Edge 95 on Windows), Safari 15.2 or later (iPadOS 15.2 on an iPad) or "
    "Firefox 100 or later.";
// The size is written out: with an entry fewer than 13 the last one would be an empty key with an
// empty text, and LayoutJson would write it. The keys become the names of one JSON object, so they
// have to differ from each other.
const std::array<PageText, 13> kPageTexts = {{
    {"hintNote", kHintNoteText},
    {"ok", "OK"},
    {"cancel", "キャンセル"},
    {"copyFailed", kCopyFailed},
    {"readFailed",
     "ファイルを読み込めませんでした。ファイルがほかのアプリで使われていないかを確かめて、"
     "もう一度選んでください。"},
    {"menu", "表や図の取り出し"},
    {"lessonMeasures", kLessonMeasuresCaption},
    {"lessonClassWidth", kLessonClassWidthCaption},
    {"lessonClose", kLessonCloseCaption},
    {"unsupportedBrowser", kUnsupportedBrowser},
    {"unsupportedBrowserEnglish", kUnsupportedBrowserEnglish},
    {"noJapaneseFont", kNoJapaneseFontLine},
    {"noJapaneseFontEnglish", kNoJapaneseFontLineEnglish},
}};

// The view's menu on the page: its items but the worksheet saved as a PDF, which the page
// writes through the print dialog alone, as it does the handout's.
std::vector<ViewMenuItem> PageViewMenu() {
  std::vector<ViewMenuItem> menu = ViewMenu();
  // Takes the item out of this function's own list; the items left keep their order and their
  // separators.
  std::erase_if(menu,
                [](const ViewMenuItem& item) { return item.action == ViewAction::SaveWorksheet; });
  return menu;
}

// The formats the page writes: a download is a PNG or an SVG; a PDF is the print dialog's.
inline constexpr std::array<PictureFormat, 2> kPageFormats = {PictureFormat::Png,
                                                              PictureFormat::Svg};

// The paths the page's workbooks are opened by; no file stands there. Each of the pupil's has a
// number of its own, so that one that fails never replaces the one being read, even under the
// same name.
const std::filesystem::path kShippedPath =
    std::filesystem::path(u8"/shipped") / kShippedWorkbookName;
const std::filesystem::path kOpenedFolder = u8"/opened";

// The answer of Open to a name of which SafeFileName leaves nothing, such as "..".
inline constexpr std::string_view kUnusableName =
    "このファイルの名前では開けません。名前を付け直してから、もう一度開いてください。";

// The switch has no default case, so a compiler that checks switches over enumerations can point
// out a kind added later. The empty text after it serves a value outside the listed ones. The
// functions below that turn an enumerator into a word are built the same way.
std::string_view KindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::Label:
      return "Label";
    case ControlKind::PushButton:
      return "PushButton";
    case ControlKind::OptionButton:
      return "OptionButton";
    case ControlKind::DrawingSurface:
      return "DrawingSurface";
  }
  return "";
}

// Tells a colour fixed by the design from one that stands for a system colour; WriteColour sends
// this word beside the designed value, so the reader of the JSON has both.
std::string_view SourceName(Colour::Source source) {
  switch (source) {
    case Colour::Source::Fixed:
      return "Fixed";
    case Colour::Source::ButtonFace:
      return "ButtonFace";
    case Colour::Source::ButtonText:
      return "ButtonText";
    case Colour::Source::WindowBackground:
      return "WindowBackground";
    case Colour::Source::WindowText:
      return "WindowText";
  }
  return "";
}

// Writes a complete object as one value, so the caller writes the key first. The source and the
// designed RGB go together, even for a colour that is not Fixed.
void WriteColour(JsonText& json, const Colour& colour) {
  json.BeginObject().Key("source").Text(SourceName(colour.source));
  json.Key("rgb").Text(layout::RgbHex(layout::DesignedRgb(colour))).EndObject();
}

std::string_view ActionName(SurfaceAction action) {
  switch (action) {
    case SurfaceAction::Copy:
      return "copy";
    case SurfaceAction::CopyPicture:
      return "copyPicture";
    case SurfaceAction::SavePicture:
      return "savePicture";
    case SurfaceAction::Print:
      return "print";
    case SurfaceAction::SaveHandout:
      return "saveHandout";
    case SurfaceAction::PrintHandout:
      return "printHandout";
  }
  return "";
}

// The overload for the view's items, so that WriteMenuItem can take either kind of item. Actions
// alike in both menus share a word; note that Copy is "copyPicture" here but "copy" for a surface,
// where "copyPicture" belongs to CopyPicture.
std::string_view ActionName(ViewAction action) {
  switch (action) {
    case ViewAction::Open:
      return "openView";
    case ViewAction::Copy:
      return "copyPicture";
    case ViewAction::SavePicture:
      return "savePicture";
    case ViewAction::Print:
      return "print";
    case ViewAction::SaveWorksheet:
      return "saveWorksheet";
    case ViewAction::PrintWorksheet:
      return "printWorksheet";
  }
  return "";
}

// Works for an item type that has action, caption, key and separatorBefore; the type of action
// picks the ActionName overload.
template <typename Item>
void WriteMenuItem(JsonText& json, const Item& item) {
  json.BeginObject().Key("action").Text(ActionName(item.action));
  json.Key("caption").Text(item.caption);
  json.Key("dialogTitle").Text(DialogTitle(item.caption));
  // A key of 0 means the item has none and is written as an empty text. Otherwise the view covers
  // the single character inside the item, since there is no terminating zero to rely on.
  json.Key("key").Text(item.key == 0 ? std::string_view() : std::string_view(&item.key, 1));
  json.Key("separatorBefore").Truth(item.separatorBefore).EndObject();
}

// A surface's menu, and the item that opens the view, which it ends in.
void WriteMenu(JsonText& json, const layout::SurfaceRole& surface) {
  json.BeginArray();
  for (const SurfaceMenuItem& item : SurfaceMenu(surface)) WriteMenuItem(json, item);
  WriteMenuItem(json, kOpenViewItem);
  json.EndArray();
}

// Parses "Figure(2)" of a prefix "Figure": 2; none for another name.
std::optional<size_t> PlaceIn(std::string_view name, std::string_view prefix) {
  // Traced for "Figure(2)": the prefix goes and "(2)" is left, the brackets are checked, and the
  // characters between them are read as decimal digits. "FigureX(2)" leaves "X(2)" and fails at
  // the opening bracket.
  if (!name.starts_with(prefix) || !name.ends_with(")")) return std::nullopt;
  name.remove_prefix(prefix.size());
  // Three characters are the least that can hold a digit between brackets, so "Figure()" ends here
  // instead of being read as place 0.
  if (name.size() < 3 || name.front() != '(') return std::nullopt;
  size_t place = 0;
  for (const char c : name.substr(1, name.size() - 2)) {
    if (c < '0' || c > '9') return std::nullopt;
    // For "(12)" the place goes from 0 to 1 and then to 1 * 10 + 2 = 12.
    place = place * 10 + static_cast<size_t>(c - '0');
  }
  return place;
}

// Four edges in the order left, top, right, bottom, unlike the "pixels" of a rectangle in
// WritePicture, which end in a width and a height.
void WriteRect(JsonText& json, const PixelRect& rect) {
  json.BeginArray().Number(rect.left).Number(rect.top).Number(rect.right).Number(rect.bottom);
  json.EndArray();
}

void WriteControl(JsonText& json, const Control& control) {
  // A control whose point size is not above 0 has none of its own and takes the default, so the
  // JSON carries a usable size for each control.
  const double points = control.fontPoints > 0 ? control.fontPoints : layout::kDefaultFontPoints;
  json.BeginObject();
  json.Key("kind").Text(KindName(control.kind));
  json.Key("name").Text(control.name);
  json.Key("caption").Text(control.caption);
  // The layout is in twips, 1/1440 inch, and a CSS pixel is 1/96 inch, so 15 twips make a pixel:
  // the OpenWorkbook button's left of 360 becomes 24 and its width of 3255 becomes 217.
  json.Key("left").Number(TwipsToWholePixels(control.rect.left));
  json.Key("top").Number(TwipsToWholePixels(control.rect.top));
  json.Key("width").Number(TwipsToWholePixels(control.rect.width));
  json.Key("height").Number(TwipsToWholePixels(control.rect.height));
  json.Key("fontPoints").Number(points);
  json.Key("fontPixels").Number(PointsToPixels(points));
  json.Key("background");
  WriteColour(json, control.background);
  json.Key("foreground");
  WriteColour(json, control.foreground);
  json.Key("centred").Truth(control.centred);
  json.Key("borderPixels").Number(layout::BorderPixels(control.border));
  // These keys are written for drawing surfaces alone, as the other kinds have no content and no
  // menu; SurfaceOf is therefore asked inside this branch.
  if (control.kind == ControlKind::DrawingSurface) {
    json.Key("innerWidth").Number(TwipsToWholePixels(layout::InnerWidth(control)));
    json.Key("innerHeight").Number(TwipsToWholePixels(layout::InnerHeight(control)));
    const layout::SurfaceRole& surface = layout::SurfaceOf(control);
    json.Key("content").Text(surface.content == layout::SurfaceContent::Table ? "table" : "plot");
    json.Key("menu");
    WriteMenu(json, surface);
  }
  json.Key("tabIndex").Number(control.tabIndex);
  json.Key("accessibleName").Text(layout::AccessibleName(control));
  // Asks the form itself whether it handles this name, so the page needs no list of its own that
  // could drift from the form's.
  json.Key("handler").Truth(Form1::HasHandler(control.name));
  json.EndObject();
}

// Writes places twice, as the form drew them and as whole pixels, so that the reader of the JSON
// does not have to repeat the rounding. The texts and objects keep the order in which the picture
// holds them.
void WritePicture(JsonText& json, const KeptPicture& picture) {
  json.BeginObject();
  json.Key("shown").Truth(picture.shown());
  json.Key("texts").BeginArray();
  for (const KeptPicture::Text& text : picture.texts()) {
    // The top left of the line box on whole pixels, and the font's pixel size, as the
    // desktop places and sizes them.
    json.BeginObject().Key("text").Text(text.text);
    json.Key("x").Number(text.x).Key("y").Number(text.y).Key("points").Number(text.points);
    json.Key("left").Number(TwipsToWholePixels(text.x));
    json.Key("top").Number(TwipsToWholePixels(text.y));
    json.Key("size").Number(PointsToPixels(text.points));
    json.EndObject();
  }
  json.EndArray();
  json.Key("objects").BeginArray();
  for (const KeptPicture::Object& object : picture.objects()) {
    json.BeginObject();
    json.Key("name").Text(ObjectName(object.id));
    json.Key("visible").Truth(object.visible).Key("pen").Number(object.penWidth);
    // The geometry is a variant of a line or a rectangle. Anything that is not a line is taken as
    // a RectangleBox below, where std::get would throw for a third alternative, so a new shape
    // needs a branch here.
    if (const auto* line = std::get_if<LineEnds>(&object.geometry)) {
      json.Key("line").BeginArray();
      for (const float v : {line->x1, line->y1, line->x2, line->y2}) json.Number(v);
      json.EndArray().Key("pixels").BeginArray();
      for (const float v : {line->x1, line->y1, line->x2, line->y2}) {
        json.Number(TwipsToWholePixels(v));
      }
      json.EndArray();
    } else {
      const auto& box = std::get<RectangleBox>(object.geometry);
      json.Key("rectangle").BeginArray();
      for (const float v : {box.left, box.top, box.width, box.height}) json.Number(v);
      // The box is turned into pixels as a whole by BoxPixels, while the ends of a line are
      // rounded number by number.
      const PixelBox pixels = BoxPixels(box);
      json.EndArray().Key("pixels").BeginArray();
      json.Number(pixels.left).Number(pixels.top).Number(pixels.width).Number(pixels.height);
      json.EndArray();
    }
    json.EndObject();
  }
  json.EndArray();
  json.EndObject();
}

}  // namespace

// Makes a name from outside fit to be one step of a path: separators and control characters are
// replaced, the length is limited, and a name without anything but dots gives "", which callers
// must treat as unusable.
std::string SafeFileName(std::string_view name) {
  std::string safe;
  for (const char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    // Working byte by byte does not break UTF-8, because the bytes of a character beyond ASCII are
    // all 0x80 or above and pass unchanged.
    safe += (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7f) ? '_' : c;
  }
  // At most 255 bytes, the longest name a folder holds, cut where a character begins.
  size_t end = 0;
  // Moves end on by whole characters while they fit. With 86 characters of 3 bytes, 258 in all,
  // the 85th ends at 255 and is kept; the next would end at 258, so the name is cut at 255. The
  // loop ends only if DecodeUtf8 gives a length of at least 1.
  while (end < safe.size()) {
    const size_t next = end + DecodeUtf8(std::string_view(safe).substr(end)).length;
    if (next > 255) break;
    end = next;
  }
  safe.resize(end);
  // Catches "." and "..", which a path would read as folders, and also an empty name, in which
  // nothing is found either.
  if (safe.find_first_not_of('.') == std::string::npos) return "";
  return safe;
}

// Puts the shipped workbook into the map and gives both pictures their text measure before the
// form is built, so that whatever the form does from its construction on finds them ready.
Form1Page::Form1Page(std::vector<unsigned char> shippedWorkbook, WorkbookOffer offer,
                     TextMeasure measure)
    : workbooks_(std::make_shared<WorkbooksInMemory>()),
      picture2_(layout::kTableSurface),
      picture3_(layout::kPlotSurface),
      measure_(std::move(measure)) {
  (*workbooks_)[kShippedPath] =
      std::make_shared<const std::vector<unsigned char>>(std::move(shippedWorkbook));
  // An empty function would throw when called, so the estimate takes its place before the measure
  // is handed to the pictures.
  if (!measure_) measure_ = EstimatedTextWidth;
  picture2_.SetTextMeasure(measure_);
  picture3_.SetTextMeasure(measure_);
  // The services below hold this pointer and not the page. It leads to the same map that
  // workbooks_ fills, so a workbook added later by Open is found through it, while the const keeps
  // the services from changing the map.
  const std::shared_ptr<const WorkbooksInMemory> workbooks = workbooks_;
  form_ = std::make_unique<Form1>(
      Form1Services{kShippedPath, [workbooks] { return CreateApplicationOver(workbooks); },
                    [workbooks, offer](const std::filesystem::path& path, const std::string&) {
                      const auto found = workbooks->find(path);
                      // Does nothing for a path that is not in the map or when the page gave no
                      // offer function.
                      if (found != workbooks->end() && offer) {
                        offer(WorkbookFileName(path), *found->second);
                      }
                    }},
      picture2_, picture3_);
}

Form1Page::~Form1Page() = default;

// Can be called without a page object, which lets write_page_layout run it during the page's
// build. What goes in here must therefore be the same for every run; whatever changes with the
// form belongs in StateJson.
std::string Form1Page::LayoutJson() {
  JsonText json;
  json.BeginObject();
  json.Key("caption").Text(layout::kCaption);
  json.Key("width").Number(TwipsToWholePixels(layout::kInnerWidth));
  json.Key("height").Number(TwipsToWholePixels(layout::kInnerHeight));
  json.Key("background");
  WriteColour(json, layout::kFormBackground);
  // The designed face comes first and the fallbacks follow in their own order, which the JSON
  // array keeps.
  json.Key("fontFaces").BeginArray().Text(layout::kFontFace);
  for (const std::string_view face : layout::kFallbackFaces) json.Text(face);
  json.EndArray();
  json.Key("disabledText");
  // The layout holds this as a bare RGB value; wrapping it as a Fixed colour gives it the same
  // JSON shape as the other colours.
  WriteColour(json, {layout::Colour::Source::Fixed, layout::kDisabledButtonText});
  json.Key("focusRing").BeginObject().Key("colour");
  WriteColour(json, layout::kFocusRingColour);
  json.Key("gap").Number(layout::kFocusRingGap);
  json.Key("width").Number(layout::kFocusRingWidth).EndObject();
  json.Key("controls").BeginArray();
  for (const Control& control : layout::kControls) WriteControl(json, control);
  json.EndArray();
  json.Key("pageControls").BeginArray();
  for (const Control& control : kPageControls) WriteControl(json, control);
  json.EndArray();
  json.Key("texts").BeginObject();
  for (const PageText& text : kPageTexts) json.Key(text.key).Text(text.text);
  json.EndObject();
  json.Key("pictureFormats").BeginArray();
  for (const PictureFormat format : kPageFormats) {
    json.BeginObject().Key("ending").Text(FormatRow(format).ending);
    json.Key("kind").Text(FormatRow(format).kind).EndObject();
  }
  json.EndArray();
  json.Key("pngScale").Number(kPngScale);
  json.Key("handoutName").Text(layout::kHandoutName);
  json.Key("handoutPage").BeginObject().Key("width").Number(kHandoutPage.width);
  json.Key("height").Number(kHandoutPage.height).Key("margin").Number(kHandoutPage.margin);
  json.EndObject();
  json.Key("lessonView").BeginObject().Key("caption").Text(layout::kLessonViewCaption);
  json.Key("worksheetName").Text(kWorksheetName);
  json.Key("menu").BeginArray();
  for (const ViewMenuItem& item : PageViewMenu()) WriteMenuItem(json, item);
  json.EndArray().EndObject();
  json.EndObject();
  return json.str();
}

// Fits the designed window into the given room and works out the touch targets at that factor.
std::string Form1Page::FitJson(double width, double height) {
  const WindowFit fit = FitDesignedWindow(width, height);
  std::vector<Control> controls(layout::kControls.begin(), layout::kControls.end());
  // The designed controls and the page's own go into one list, so that the touch targets are
  // worked out with all of them in view.
  controls.insert(controls.end(), kPageControls.begin(), kPageControls.end());
  const std::vector<TouchTarget> targets = TouchTargets(controls, fit.factor);
  JsonText json;
  json.BeginObject().Key("factor").Number(fit.factor);
  json.Key("left").Number(fit.left).Key("top").Number(fit.top);
  json.Key("touchTargets").BeginArray();
  for (const TouchTarget& target : targets) {
    json.BeginObject().Key("name").Text(target.name);
    json.Key("left").Number(target.left).Key("top").Number(target.top);
    json.Key("width").Number(target.width).Key("height").Number(target.height).EndObject();
  }
  json.EndArray();
  json.Key("touchTargetsFit").Truth(TouchTargetsReachTheLeast(targets, fit.factor));
  json.Key("captionsReadable").Truth(DesignedCaptionsReadable(fit.factor));
  json.EndObject();
  return json.str();
}

// The click runs first, as the argument of StateJson, so the state written is the one after it,
// together with the message it gave, if any.
std::string Form1Page::Click(std::string_view name) { return StateJson(form_->Click(name)); }

// Keeps the workbook in use readable until the new one has opened: both stand in the map during
// the attempt, and afterwards one of them is taken out. The bytes are copied, so the caller's
// buffer is needed for this call alone.
std::string Form1Page::Open(std::string_view fileName, std::span<const std::byte> bytes) {
  const std::string name = SafeFileName(fileName);
  if (name.empty()) return StateJson(Message{Message::Kind::Failure, std::string(kUnusableName)});
  // Raising the count before use gives paths such as /opened/1/a.xlsx and, for the same name
  // again, /opened/2/a.xlsx. A failed opening uses up its number too. The name is passed as a
  // u8string so that the path reads it as UTF-8 on every system.
  const std::filesystem::path path =
      kOpenedFolder / std::to_string(++openings_) / std::u8string(name.begin(), name.end());
  const auto* first = reinterpret_cast<const unsigned char*>(bytes.data());
  (*workbooks_)[path] =
      std::make_shared<const std::vector<unsigned char>>(first, first + bytes.size());
  // The bytes have to be in the map by now, since the form reads the workbook through it.
  std::optional<Message> message = form_->OpenWorkbook(path);
  // A message alone does not mean failure: one of the information kind comes with a workbook that
  // did open, and the other branch then keeps it.
  if (message && message->kind == Message::Kind::Failure) {
    workbooks_->erase(path);
  } else {
    // openedNow_ is empty until a first workbook has opened. It never names the shipped one, which
    // therefore stays in the map.
    if (!openedNow_.empty()) workbooks_->erase(openedNow_);
    openedNow_ = path;
  }
  return StateJson(message);
}

std::optional<std::string> Form1Page::RefusedDrop(size_t fileCount,
                                                  std::string_view firstFileName) const {
  // The qualification is needed: inside the class the plain name would find this member function
  // instead of the free one. No value means that the drop is not refused; nothing is opened here.
  std::optional<Message> refused = hakohige::RefusedDrop(fileCount, firstFileName);
  if (!refused) return std::nullopt;
  return StateJson(std::move(refused));
}

std::string Form1Page::State() const { return StateJson(std::nullopt); }

std::string Form1Page::CloseLessonView() {
  form_->CloseLessonView();
  return StateJson(std::nullopt);
}

std::string Form1Page::ShowLessonMeasures(bool shown) {
  form_->ShowLessonMeasures(shown);
  return StateJson(std::nullopt);
}

std::string Form1Page::ChooseLessonClassWidth(double width) {
  return StateJson(form_->ChooseLessonClassWidth(width));
}

// Looks a name up among the handout, the lesson's figures and worksheet pages, and the two
// surfaces, in that order. An unknown name gives nothing, and so does a lesson name while the view
// is closed. A figure takes just the text widths from placement, and the handout takes nothing
// from it.
std::optional<MarkedPicture> Form1Page::Marked(std::string_view name, double factor,
                                               const MarkPlacement& placement) const {
  if (name == kHandoutMarks) {
    return HandoutMarks(form_->handoutTitle(), picture2_, picture3_, factor, measure_);
  }
  if (const Figure* figure = FigureNamed(name)) {
    return FigureMarks(*figure, factor, placement.textWidths);
  }
  // The pairs hold addresses, so that neither picture is copied in order to compare a name.
  for (const auto& [role, picture] : {std::pair{&layout::kTableSurface, &picture2_},
                                      std::pair{&layout::kPlotSurface, &picture3_}}) {
    if (role->control == name) {
      return SurfaceMarks(*picture, layout::ControlOf(*role), factor, placement);
    }
  }
  return std::nullopt;
}

// Writes each mark either as a filled rectangle or as a text, told apart by which key is present,
// in the order of the list. "clip" is left out when the text has none, so a reader must allow for
// its absence.
std::string Form1Page::MarksJson(const MarkedPicture& marked) {
  JsonText json;
  json.BeginObject().Key("width").Number(marked.width).Key("height").Number(marked.height);
  json.Key("marks").BeginArray();
  for (const Mark& mark : marked.marks) {
    json.BeginObject();
    if (mark.kind == Mark::Kind::Fill) {
      json.Key("fill");
      WriteRect(json, mark.box);
    } else {
      json.Key("text").Text(mark.text);
      json.Key("left").Number(mark.box.left).Key("top").Number(mark.box.top);
      json.Key("size").Number(mark.fontPixels).Key("width").Number(mark.width);
      if (!mark.clip.empty()) {
        json.Key("clip");
        WriteRect(json, mark.clip);
      }
    }
    json.Key("colour").Text(layout::RgbHex(mark.colour)).EndObject();
  }
  json.EndArray().EndObject();
  return json.str();
}

std::string Form1Page::Svg(std::string_view name, std::string_view fontFamily,
                           double baselineEms) const {
  // A factor of 1 draws at the designed size. An unknown name ends here with an empty text.
  const std::optional<MarkedPicture> marked = Marked(name, 1);
  if (!marked) return "";
  const Figure* figure = FigureNamed(name);
  // Chooses the title: the handout's name, the worksheet's name for any of its pages, a figure's
  // own name, or the control's accessible name. The last case is reached by the two surfaces
  // alone, since Marked has already turned other names away, so ControlNamed is given a control
  // that exists.
  const std::string_view title = name == kHandoutMarks ? layout::kHandoutName
                                 : figure ? std::string_view(name.starts_with(kWorksheetMarks)
                                                                 ? kWorksheetName
                                                                 : std::string_view(figure->name))
                                          : layout::AccessibleName(layout::ControlNamed(name));
  // Scales the baseline with the font: 20 pixels at 0.9 em give 18.
  return SvgOfMarks(*marked, title, fontFamily,
                    [baselineEms](int fontPixels) { return fontPixels * baselineEms; });
}

// Writes the full state each time, not what has changed, so the page can replace what it shows
// from any one answer. The message belongs to the call that was just made and is null when there
// was none.
std::string Form1Page::StateJson(const std::optional<Message>& message) const {
  JsonText json;
  json.BeginObject();
  json.Key("message");
  if (message) {
    json.BeginObject();
    json.Key("kind").Text(message->kind == Message::Kind::Failure ? "failure" : "information");
    json.Key("text").Text(message->text);
    json.EndObject();
  } else {
    json.Null();
  }
  const ControlStates& controls = form_->controls();
  json.Key("controls").BeginObject();
  json.Key("caption").Text(controls.caption);
  json.Key("label1Caption").Text(controls.label1Caption);
  json.Key("label1Background");
  WriteColour(json, controls.label1Background);
  json.Key("label1Text");
  WriteColour(json, controls.label1Text);
  json.EndObject();
  json.Key("disabled").BeginArray();
  // The two tables differ in length and so in type; as spans they can be walked by one loop.
  for (const std::span<const Control> table :
       {std::span<const Control>(layout::kControls), std::span<const Control>(kPageControls)}) {
    for (const Control& control : table) {
      // Names the controls that are off; a control missing from the list is on.
      if (!controls.Enabled(control.name)) json.Text(control.name);
    }
  }
  json.EndArray();
  json.Key("sheetName").Text(form_->sheetName());
  json.Key("tableText").Text(form_->tableText());
  json.Key("tableHtml").Text(form_->tableHtml());
  json.Key("tableCells").BeginArray();
  for (const std::vector<std::string>& row : form_->state().tableCells) {
    json.BeginArray();
    for (const std::string& cell : row) json.Text(cell);
    json.EndArray();
  }
  json.EndArray();
  json.Key("tableDescription").Text(form_->tableDescription());
  json.Key("plotDescription").Text(form_->plotDescription());
  json.Key("drawnNotice").Text(form_->drawnNotice());
  json.Key("pictures").BeginObject();
  json.Key("Picture2");
  WritePicture(json, picture2_);
  json.Key("Picture3");
  WritePicture(json, picture3_);
  json.EndObject();
  WriteLessonView(json);
  json.EndObject();
  return json.str();
}

void Form1Page::WriteLessonView(JsonText& json) const {
  const LessonViewState& view = form_->lessonView();
  json.Key("lessonView").BeginObject();
  json.Key("open").Truth(view.open).Key("measuresShown").Truth(view.measuresShown);
  json.Key("title").Text(view.lesson ? view.lesson->title : std::string());
  // 0 stands for no class width, when there is no lesson or the lesson has no scale; the list of
  // widths below is then empty. The keys are written all the same.
  json.Key("classWidth").Number(view.lesson && view.lesson->scale ? view.lesson->classes.width : 0);
  json.Key("classWidths").BeginArray();
  if (view.lesson && view.lesson->scale) {
    for (const double width : view.lesson->classWidths) {
      json.BeginObject().Key("width").Number(width).Key("text").Text(LessonNumber(width));
      json.EndObject();
    }
  }
  json.EndArray();
  // What the view shows, only while it is open: each figure's designed size, and what a
  // screen reader hears of it.
  json.Key("figures").BeginArray();
  // Asking for the figures can make them be drawn, so a closed view skips that work and leaves the
  // list empty.
  if (view.open) {
    for (const Figure& figure : lessonPictures().figures) {
      json.BeginObject().Key("name").Text(figure.name);
      json.Key("description").Text(figure.description);
      json.Key("width").Number(TwipsToWholePixels(figure.width));
      json.Key("height").Number(TwipsToWholePixels(figure.height)).EndObject();
    }
  }
  json.EndArray();
  json.EndObject();
}

// Keeps the lesson's figures between calls, with a copy of the view state they were made from, and
// makes them again when that state differs. Whatever changes the figures must therefore show in
// LessonViewState, or old ones would be handed out. The empty third member drops the worksheet
// pages at the same time.
Form1Page::LessonPictures& Form1Page::lessonPictures() const {
  const LessonViewState& view = form_->lessonView();
  if (!lessonPictures_ || lessonPictures_->view != view) {
    lessonPictures_ = LessonPictures{view, form_->lessonFigures(measure_), std::nullopt};
  }
  return *lessonPictures_;
}

// The pointer leads into the cache: it holds until lessonPictures rebuilds after a change of the
// view, so use it at once and do not store it. A place past the end gives null.
const Figure* Form1Page::FigureNamed(std::string_view name) const {
  if (!form_->lessonView().open) return nullptr;
  LessonPictures& pictures = lessonPictures();
  if (const std::optional<size_t> place = PlaceIn(name, kFigureMarks)) {
    return *place < pictures.figures.size() ? &pictures.figures[*place] : nullptr;
  }
  if (const std::optional<size_t> place = PlaceIn(name, kWorksheetMarks)) {
    // The worksheet's pages are made when one is first asked for, and then kept with the figures
    // of the same view state.
    if (!pictures.worksheet) pictures.worksheet = form_->worksheetPages(measure_);
    return *place < pictures.worksheet->size() ? &(*pictures.worksheet)[*place] : nullptr;
  }
  return nullptr;
}

}  // namespace hakohige
