// The browser face's entry points: plain C functions that the page's script calls, each
// giving back a JSON text (Form1Page), or an SVG document, that stays valid until the next
// call. Form1's handlers catch their failures and give back the message, so no C++ exception
// reaches the script (it would arrive there as a bare number).
//
// Plain functions rather than embind: what crosses is a name in, one text out, and a file's
// bytes in, which needs no bound classes; Debian's emscripten 3.1.6 links them with nothing
// beyond its C runtime, the page keeps clear of embind's runtime and type registry (some 30 KB
// of script and WebAssembly in a file that must stay under 1 MiB, and work at every start),
// and the same JSON texts come from the native build, so the tests compare the two as text.

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstddef>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "form/drawing_steps.h"
#include "form/layout.h"
#include "form/units.h"
#include "form/window_fit.h"
#include "web/form1_page.h"
#include "web/shipped_workbook.h"

namespace {

using hakohige::Form1Page;
using hakohige::WorkbookOffer;

std::unique_ptr<Form1Page> page;
std::string answer;
// A page of its own on the built-in workbook, on which the lesson runs while the page is idle
// (hakohige_warm): each sheet chosen in turn, and ①, ② and ③ on it.
std::unique_ptr<Form1Page> warming;
size_t warmingStep = 0;
constexpr std::string_view kLoadButton = "Command2";
// Made at the first step, not at the module's start.
const std::vector<std::string_view>& WarmingSteps() {
  static const std::vector<std::string_view> steps = [] {
    std::vector<std::string_view> all;
    for (const hakohige::layout::Control& control : hakohige::layout::kControls) {
      if (control.kind != hakohige::layout::ControlKind::OptionButton) continue;
      all.insert(all.end(), {control.name, kLoadButton, "Command3", "Command4"});
    }
    return all;
  }();
  return steps;
}

// The hint's viewer: the page offers the workbook's bytes as a download, to open in the
// device's own spreadsheet app.
EM_JS(void, OfferDownload, (const char* fileName, const unsigned char* bytes, size_t size),
      { Module["offerDownload"](UTF8ToString(fileName), HEAPU8.slice(bytes, bytes + size)); });

// The width of a text in CSS pixels as the page's canvas measures it, in the page's font at a
// pixel size.
EM_JS(double, MeasureTextPixels, (const char* text, int pixels),
      { return Module["measureText"](UTF8ToString(text), pixels); });

float MeasuredTwips(const std::string& text, float points) {
  return static_cast<float>(
      hakohige::PixelsToTwips(MeasureTextPixels(text.c_str(), hakohige::PointsToPixels(points))));
}

void ShowByDownload(const std::string& fileName, const std::vector<unsigned char>& bytes) {
  OfferDownload(fileName.c_str(), bytes.data(), bytes.size());
}

const char* Answer(std::string text) {
  answer = std::move(text);
  return answer.c_str();
}

// The marks of a surface or the handout of a page as JSON, to be painted; null for another
// name. A surface with a width and a height is placed in that many pixels, else at its
// designed size at the factor. Its texts' widths, which only an SVG holds them to, are not
// measured.
const char* MarksOf(const Form1Page* of, const char* name, double factor, int width, int height) {
  if (!of) return nullptr;
  hakohige::MarkPlacement placement{std::nullopt, false};
  if (width > 0 && height > 0) placement.outer = hakohige::PixelRect{0, 0, width, height};
  const std::optional<hakohige::MarkedPicture> marked = of->Marked(name, factor, placement);
  return marked ? Answer(Form1Page::MarksJson(*marked)) : nullptr;
}

std::unique_ptr<Form1Page> PageOnShippedWorkbook(WorkbookOffer offer) {
  const std::span<const unsigned char> bytes = hakohige::ShippedWorkbookBytes();
  return std::make_unique<Form1Page>(std::vector<unsigned char>(bytes.begin(), bytes.end()),
                                     std::move(offer), MeasuredTwips);
}

}  // namespace

extern "C" {

// Starts a run on the built-in workbook; called again by 終了 where the page cannot close, it
// starts the run afresh. Gives the state at the start. The layout, the same at every start, is
// in the page from its build (tools/write_page_layout).
EMSCRIPTEN_KEEPALIVE const char* hakohige_start() {
  page.reset();
  page = PageOnShippedWorkbook(ShowByDownload);
  return Answer(page->State());
}

// One step of the lesson on a page of its own, which the page's script runs while it is idle
// once it is ready: the browser compiles (Chromium) or interprets (WebKit) the engine's, the
// loader's and the drawings' code at its first runs and makes it faster over the next few,
// which would otherwise fall on the pupil's first clicks. The pupil's page is not touched.
// Gives the state of that page after the step, for the script to paint aside (its message is
// never shown), and null once every step has run.
EMSCRIPTEN_KEEPALIVE const char* hakohige_warm() {
  const std::vector<std::string_view>& steps = WarmingSteps();
  if (warmingStep == steps.size()) {
    warming.reset();
    return nullptr;
  }
  if (!warming) {
    warming = PageOnShippedWorkbook([](const std::string&, const std::vector<unsigned char>&) {});
  }
  return Answer(warming->Click(steps[warmingStep++]));
}

// The lesson on the page of its own up to and with its first ①, which the page runs before it
// is ready: a load's code (the engine's, the loader's, the state's) is then compiled (Chromium
// compiles each function at its first call) or has run once (WebKit interprets it at first)
// before the pupil's first click, which would otherwise pay for it. hakohige_warm goes on
// from there.
EMSCRIPTEN_KEEPALIVE void hakohige_warm_first_load() {
  const std::vector<std::string_view>& steps = WarmingSteps();
  while (warmingStep < steps.size()) {
    const bool load = steps[warmingStep] == kLoadButton;
    hakohige_warm();
    if (load) return;
  }
}

// What the page paints on a surface's canvas and takes out ("Picture2", "Picture3", the
// handout, "Handout", the view's figures, "Figure(0)", and the worksheet's pages,
// "Worksheet(0)"), as marks on whole pixels at a factor of the designed size.
EMSCRIPTEN_KEEPALIVE const char* hakohige_marks(const char* name, double factor, int width,
                                                int height) {
  return MarksOf(page.get(), name, factor, width, height);
}

// The same on the page on which the lesson runs while the page is idle, for its pictures
// painted aside.
EMSCRIPTEN_KEEPALIVE const char* hakohige_warm_marks(const char* name, double factor, int width,
                                                     int height) {
  return MarksOf(warming.get(), name, factor, width, height);
}

// A surface or the handout as an SVG document at its designed size, its texts in the page's
// font family, each baselineEms of its em below its top, as the page's font stands.
EMSCRIPTEN_KEEPALIVE const char* hakohige_svg(const char* name, const char* fontFamily,
                                              double baselineEms) {
  return Answer(page->Svg(name, fontFamily, baselineEms));
}

// The designed window fitted to the browser's window of that size in CSS pixels.
EMSCRIPTEN_KEEPALIVE const char* hakohige_fit(double width, double height) {
  return Answer(Form1Page::FitJson(width, height));
}

EMSCRIPTEN_KEEPALIVE const char* hakohige_click(const char* name) {
  return Answer(page->Click(name));
}

// The view 「くわしく見る」's own controls (its control in the window is clicked by name): its
// close control and Escape, the check box of the measures of 数学Ⅰ, the class width chosen.
// Its figures and the worksheet's pages are painted and taken out by name, as the surfaces
// are (hakohige_marks, hakohige_svg).
EMSCRIPTEN_KEEPALIVE const char* hakohige_close_lesson_view() {
  return Answer(page->CloseLessonView());
}
EMSCRIPTEN_KEEPALIVE const char* hakohige_show_lesson_measures(int shown) {
  return Answer(page->ShowLessonMeasures(shown != 0));
}
EMSCRIPTEN_KEEPALIVE const char* hakohige_choose_lesson_class_width(double width) {
  return Answer(page->ChooseLessonClassWidth(width));
}

// The pixel sizes of count captions in the page's font, in one call: each its own where it is
// at most its room CSS pixels wide, else the size the drawings would draw such a text at
// (form/drawing_steps.h), measured at each smaller size. texts: size bytes of UTF-8, the
// captions one after another with a NUL between each two; sizes: each caption's pixel size,
// room and width at that size as the page laid it out, in turn, its fitted size written in
// place of its pixel size.
EMSCRIPTEN_KEEPALIVE void hakohige_caption_pixels(const char* texts, int size, double* sizes,
                                                  int count) {
  std::string_view rest(texts, static_cast<size_t>(size));
  for (int i = 0; i < count; ++i) {
    const size_t end = std::min(rest.find('\0'), rest.size());
    const std::string text(rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
    double* caption = sizes + 3 * i;
    const int pixels = static_cast<int>(caption[0]);
    const double room = caption[1];
    if (caption[2] > room) {
      caption[0] = hakohige::SmallerFittingPixels(
          pixels, room, [&text](int smaller) { return MeasureTextPixels(text.c_str(), smaller); });
    }
  }
}

// fileName: size bytes of UTF-8, which may hold a NUL; bytes: the file's content.
EMSCRIPTEN_KEEPALIVE const char* hakohige_open(const char* fileName, int fileNameSize,
                                               const unsigned char* bytes, int size) {
  return Answer(page->Open(std::string_view(fileName, static_cast<size_t>(fileNameSize)),
                           std::as_bytes(std::span(bytes, static_cast<size_t>(size)))));
}

// A drop of count files, the first named by fileNameSize bytes of UTF-8: the state with the
// sentence that refuses it, or null for one workbook, which the page then reads.
EMSCRIPTEN_KEEPALIVE const char* hakohige_refused_drop(int count, const char* fileName,
                                                       int fileNameSize) {
  std::optional<std::string> refused = page->RefusedDrop(
      static_cast<size_t>(count), std::string_view(fileName, static_cast<size_t>(fileNameSize)));
  return refused ? Answer(std::move(*refused)) : nullptr;
}

}  // extern "C"
