#pragma once

// The text of a cell written as rich text (a shared string, an inline string), and whether
// it is longer than a cell can hold (the two limits of a cell's text are in limits.h).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "workbook/xlsx/limits.h"

namespace hakohige::xlsx {

// Whether a UTF-8 text is longer than a cell can hold.
bool BeyondCellText(std::string_view text);

// Collects the text of a rich-text element, a shared string <si> or an inline <is>, from
// the parser's events inside it: the <t> children of the element and of its runs <r>, all
// in SpreadsheetML's namespace. Everything else is passed over whole, however it is named:
// the phonetic runs <rPh> (furigana; LibreOffice writes runs inside them too), the phonetic
// properties, run properties, and elements of other namespaces with their content. The
// parser keeps every blank of a <t>, so xml:space="preserve" and its absence read the same,
// as in the spreadsheet. What it holds stays within what a cell can hold as written.
class RichTextCollector {
 public:
  // An element starts inside the rich-text element; spreadsheet: it is in SpreadsheetML's
  // namespace.
  void Start(bool spreadsheet, std::string_view local) {
    ++depth_;
    if (passedOver_ != 0) return;
    if (spreadsheet && local == "t" && (depth_ == 1 || (depth_ == 2 && inRun_))) {
      inText_ = true;
    } else if (spreadsheet && local == "r" && depth_ == 1) {
      inRun_ = true;
    } else {
      passedOver_ = depth_;
    }
  }
  // The innermost element started ends.
  void End() {
    if (passedOver_ == depth_) {
      passedOver_ = 0;
    } else if (passedOver_ == 0 && inText_) {
      inText_ = false;
    } else if (passedOver_ == 0 && depth_ == 1) {
      inRun_ = false;
    }
    --depth_;
  }
  void Characters(std::string_view characters) {
    if (inText_) Append(raw_, characters, beyond_);
  }
  // Whether the events come from inside a <t> whose text is collected, which holds
  // characters only.
  bool InText() const { return inText_; }
  // The text with its _xHHHH_ escapes decoded, or nullopt when it is longer than a cell can
  // hold; the collector starts afresh.
  std::optional<std::string> Take();
  void Clear() {
    raw_.clear();
    depth_ = passedOver_ = 0;
    inRun_ = inText_ = beyond_ = false;
  }

  // Appends characters to text as written, unless that makes it longer than a cell can hold
  // as written; then beyond is set and text is left as it was.
  static void Append(std::string& text, std::string_view characters, bool& beyond) {
    if (beyond || text.size() + characters.size() > kWrittenCellTextLimit) {
      beyond = true;
    } else {
      text += characters;
    }
  }

 private:
  std::string raw_;
  int depth_ = 0;       // below the rich-text element
  int passedOver_ = 0;  // the depth of the element passed over, or 0
  bool inRun_ = false;
  bool inText_ = false;
  bool beyond_ = false;
};

}  // namespace hakohige::xlsx
