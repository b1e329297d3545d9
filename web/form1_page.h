#pragma once

// The C++ half of the browser face: Form1 on two kept pictures, and everything the page's
// script shows, as JSON texts: the designed layout in pixels with the page's own few controls,
// sentences and menu, after every action the message, the controls' state, the table's copies
// and both pictures, and what a surface or the handout shows as the painting model's marks at
// the size the page asks for. Their keys and units are written down once, in
// web/page_contract.md, which both halves follow. The script builds its controls from the
// layout and paints the marks; every step, text, place and covered pixel comes from here, and
// the script holds only how the browser draws and reaches them.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "form/figure.h"
#include "form/form1.h"
#include "form/kept_picture.h"
#include "form/surface_marks.h"
#include "workbook/xlsx/embedded_application.h"

namespace hakohige {

class JsonText;

// A pupil's file name as the browser gives it, made safe to stand as one name in a path, as
// the caption and the messages name it: each separator and control character becomes "_", and
// the name is cut to 255 bytes. No name, or one of dots alone ("." and ".."), gives the empty
// text: refused.
std::string SafeFileName(std::string_view name);

// The hint's viewer on the page: offers a workbook's bytes as a download under its file name,
// to open in the device's own spreadsheet app.
using WorkbookOffer =
    std::function<void(const std::string& fileName, const std::vector<unsigned char>& bytes)>;

// The name the page asks for the handout's marks by, beside the surfaces' layout names.
inline constexpr std::string_view kHandoutMarks = "Handout";
// The names of the view 「くわしく見る」's figures and of the worksheet's two pages, each with
// its place in parentheses: "Figure(0)", "Worksheet(1)".
inline constexpr std::string_view kFigureMarks = "Figure";
inline constexpr std::string_view kWorksheetMarks = "Worksheet";

class Form1Page {
 public:
  // shippedWorkbook: the bytes of the workbook built into the page; offer: the hint's viewer;
  // measure: the width of a text in the font the page draws with, where the page measures
  // (else the estimate of the designed font), so that what is fitted to its room fits as
  // drawn. The workbooks reach the engine as bytes: the page has no files.
  Form1Page(std::vector<unsigned char> shippedWorkbook, WorkbookOffer offer,
            TextMeasure measure = nullptr);
  ~Form1Page();

  // The window as designed, in CSS pixels at 96 dots per inch, with the page's additions.
  static std::string LayoutJson();
  // The designed window fitted to a browser's window of that size, in CSS pixels
  // (form/window_fit.h), with the place a finger presses each control at that fit
  // (form/touch_targets.h).
  static std::string FitJson(double width, double height);

  // A click on a control by its layout name: "Command2", "Option1(3)". The result is the
  // whole state after it (StateJson) with the handler's message, if any.
  std::string Click(std::string_view name);
  // A workbook the pupil chose or dropped, read in place of the shipped one from now on. The
  // bytes of the workbook read before go once the new one opens; a workbook that cannot be
  // read goes at once, and the one being read stays, even under the same name.
  std::string Open(std::string_view fileName, std::span<const std::byte> bytes);
  // A drop of fileCount files, the first named firstFileName, refused before anything is read
  // (RefusedDrop): the state with the sentence saying why; none for one workbook, which the
  // page then opens.
  std::optional<std::string> RefusedDrop(size_t fileCount, std::string_view firstFileName) const;
  // The state as it is, with no message.
  std::string State() const;
  // Beyond the designed window, the view 「くわしく見る」 (opened by a click on its control):
  // closed, its measures of 数学Ⅰ shown or not, its histogram's classes of another width. Each
  // gives the state after it.
  std::string CloseLessonView();
  std::string ShowLessonMeasures(bool shown);
  std::string ChooseLessonClassWidth(double width);

  // What the page paints and takes out as marks on whole pixels (form/surface_marks.h), at a
  // factor of the designed size: a surface ("Picture2", "Picture3") placed as the page places
  // it, or the handout (kHandoutMarks), its heading measured in the page's font, or a figure
  // of the open view or a page of its worksheet ("Figure(2)", "Worksheet(0)"). None for
  // another name.
  std::optional<MarkedPicture> Marked(std::string_view name, double factor,
                                      const MarkPlacement& placement = {}) const;
  // The marks as JSON (web/page_contract.md).
  static std::string MarksJson(const MarkedPicture& marked);
  // A surface, the handout, a figure or a worksheet's page at its designed size as an SVG
  // document, its texts in the page's
  // font family standing on their baselines baselineEms of their em below their top; empty
  // for another name.
  std::string Svg(std::string_view name, std::string_view fontFamily, double baselineEms) const;

 private:
  std::string StateJson(const std::optional<Message>& message) const;
  void WriteLessonView(JsonText& json) const;
  // The open view's figures and the worksheet's pages, measured in the page's font, made again
  // only where the view changed: the page asks for each figure's marks at every painting.
  struct LessonPictures {
    LessonViewState view;
    std::vector<Figure> figures;
    std::optional<std::vector<Figure>> worksheet;  // made once it is asked for
  };
  LessonPictures& lessonPictures() const;
  // The figure or page of that name, with the title an SVG of it carries; none for another.
  const Figure* FigureNamed(std::string_view name) const;

  // The shipped workbook and the pupil's, by the paths Form1 opens them by.
  std::shared_ptr<WorkbooksInMemory> workbooks_;
  KeptPicture picture2_;
  KeptPicture picture3_;
  std::unique_ptr<Form1> form_;
  std::filesystem::path openedNow_;  // the path of the pupil's workbook being read, if any
  int openings_ = 0;
  TextMeasure measure_;
  mutable std::optional<LessonPictures> lessonPictures_;
};

}  // namespace hakohige
