#pragma once

// The text of a cell written as rich text (a shared string, an inline string), and how long
// a cell's text may be.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace hakohige::xlsx {

// A spreadsheet cell holds at most 32,767 characters (UTF-16 code units), in every
// spreadsheet program.
inline constexpr std::size_t kCellTextUnits = 32767;
// The most bytes a cell's text can take as the parser gives it: a character takes at most
// the seven of an escape (_xHHHH_), so a longer text is longer than a cell can hold.
inline constexpr std::size_t kWrittenCellTextLimit = 7 * kCellTextUnits;

// Whether a UTF-8 text is longer than a cell can hold.
bool BeyondCellText(std::string_view text);

// Collects the text of a rich-text element, a shared string <si> or an inline <is>, from
// the parser's events inside it: the <t> of the element itself and of its runs <r>, and
// not the phonetic runs <rPh> (furigana; LibreOffice writes runs inside them too) nor the
// phonetic properties. The parser keeps every blank of a <t>, so xml:space="preserve" and
// its absence read the same, as in the spreadsheet. What it holds stays within what a cell
// can hold as written.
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
    if (text_ > 0 && phonetic_ == 0) Append(raw_, characters, beyond_);
  }
  // Whether the events come from inside a <t>, which holds characters only.
  bool InText() const { return text_ > 0; }
  // The text with its _xHHHH_ escapes decoded, or nullopt when it is longer than a cell can
  // hold; the collector starts afresh.
  std::optional<std::string> Take();
  void Clear() {
    raw_.clear();
    phonetic_ = text_ = 0;
    beyond_ = false;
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
  int phonetic_ = 0;
  int text_ = 0;
  bool beyond_ = false;
};

}  // namespace hakohige::xlsx
