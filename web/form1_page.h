#pragma once

// The C++ half of the browser face: Form1 on two kept pictures, and everything the page's
// script shows, as JSON texts: the designed layout in pixels with the page's own few controls
// and sentences, and after every action the message, the controls' state, the table's copies
// and both pictures. Their keys and units are written down once, in web/page_contract.md,
// which both halves follow. The script builds its controls from the one and paints the other;
// every step, text and place comes from here, and the script holds only how the browser draws
// and reaches them.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "form/form1.h"
#include "form/kept_picture.h"

namespace hakohige {

// A pupil's file name as the browser gives it, made safe to stand as one name inside the
// page's own folder: each separator and control character becomes "_", and the name is cut to
// 255 bytes. No name, or one of dots alone ("." and ".."), gives the empty text: refused.
std::string SafeFileName(std::string_view name);

class Form1Page {
 public:
  // shippedWorkbook: where the page has written the workbook built into it; openedFolder: the
  // folder of the memory file system that the pupil's workbooks are written into; viewer: the
  // hint's, which offers the shipped workbook as a download; measure: the width of a text in
  // the font the page draws with, where the page measures (else the estimate of the designed
  // font), so that what is fitted to its room fits as drawn.
  Form1Page(std::filesystem::path shippedWorkbook, std::filesystem::path openedFolder,
            WorkbookViewer viewer, TextMeasure measure = nullptr);
  ~Form1Page();

  // The window as designed, in CSS pixels at 96 dots per inch, with the page's additions.
  static std::string LayoutJson();
  // The designed window fitted to a browser's window of that size, in CSS pixels
  // (form/window_fit.h).
  static std::string FitJson(double width, double height);

  // A click on a control by its layout name: "Command2", "Option1(3)". The result is the
  // whole state after it (StateJson) with the handler's message, if any.
  std::string Click(std::string_view name);
  // A workbook the pupil chose or dropped: written into a folder of its own under the opened
  // folder and read from there in place of the shipped one. The folder of the workbook read
  // before goes once the new one opens; a workbook that cannot be read goes at once.
  std::string Open(std::string_view fileName, std::span<const std::byte> bytes);
  // The state as it is, with no message.
  std::string State() const;

 private:
  std::string StateJson(const std::optional<Message>& message) const;

  std::filesystem::path openedFolder_;
  KeptPicture picture2_;
  KeptPicture picture3_;
  std::unique_ptr<Form1> form_;
  std::filesystem::path openedNow_;  // the folder of the pupil's workbook being read, if any
  int openings_ = 0;
};

}  // namespace hakohige
