#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace hakohige::xlsx {

// Collects the text of a rich-text element, a shared string <si> or an inline <is>, from
// the parser's events inside it: the <t> of the element itself and of its runs <r>, and
// not the phonetic runs <rPh> (furigana; LibreOffice writes runs inside them too) nor the
// phonetic properties. The parser keeps every blank of a <t>, so xml:space="preserve" and
// its absence read the same, as in the spreadsheet.
class RichTextCollector {
 public:
  void Start(std::string_view local) {
    if (local == "rPh" || local == "phoneticPr") ++phonetic_;
    if (local == "t") ++text_;
  }
  void End(std::string_view local) {
    if ((local == "rPh" || local == "phoneticPr") && phonetic_ > 0) --phonetic_;
    if (local == "t" && text_ > 0) --text_;
  }
  void Characters(std::string_view characters) {
    if (text_ > 0 && phonetic_ == 0) raw_ += characters;
  }
  std::size_t size() const { return raw_.size(); }
  // The text with its _xHHHH_ escapes decoded; the collector starts afresh.
  std::string Take();
  void Clear() {
    raw_.clear();
    phonetic_ = text_ = 0;
  }

 private:
  std::string raw_;
  int phonetic_ = 0;
  int text_ = 0;
};

}  // namespace hakohige::xlsx
