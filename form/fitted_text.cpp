#include "form/fitted_text.h"

#include <algorithm>
#include <cmath>

#include "form/layout.h"
#include "form/units.h"
#include "workbook/utf8.h"

namespace hakohige {

namespace {

constexpr std::string_view kEllipsis = "…";

// Ideographs, kana and the full-width forms and marks set among them.
bool IsJapanese(char32_t c) {
  return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) ||
         (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

// What never starts a line: closing brackets, the marks of a pause or an end, the kana
// repetition and length marks and the small kana.
bool NeverStartsALine(char32_t c) {
  static constexpr std::u32string_view kClosing =
      U"、。，．・：；？！ー々ゝゞヽヾ」』）］｝〕〉》】〙〗”’)]}"
      U"ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ";
  return kClosing.find(c) != std::u32string_view::npos;
}
bool NeverEndsALine(char32_t c) {
  static constexpr std::u32string_view kOpening = U"「『（［｛〔〈《【〘〖“‘([{";
  return kOpening.find(c) != std::u32string_view::npos;
}

bool IsBlank(char32_t c) { return c == U' ' || c == U'\u3000' || c == U'\t'; }

std::string_view TrimmedEnd(std::string_view line) {
  while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.remove_suffix(1);
  while (line.ends_with("\u3000")) line.remove_suffix(3);
  return line;
}

// The text's paragraphs, split at its line breaks (\n, \r\n or \r).
std::vector<std::string> Paragraphs(const std::string& text) {
  std::vector<std::string> paragraphs(1);
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      paragraphs.emplace_back();
    } else {
      paragraphs.back() += text[i];
    }
  }
  return paragraphs;
}

// A paragraph in lines that fit where they can, each filled as far as it goes; a piece with
// no break in it that is too wide stands on a line of its own.
void BreakParagraph(std::string_view paragraph, const std::function<bool(std::string_view)>& fits,
                    std::vector<std::string>& lines) {
  std::vector<size_t> ends = LineBreaks(paragraph);
  ends.push_back(paragraph.size());
  size_t start = 0;
  size_t next = 0;  // the first end after start
  while (next < ends.size()) {
    size_t chosen = next;
    for (size_t e = next; e < ends.size(); ++e) {
      if (!fits(TrimmedEnd(paragraph.substr(start, ends[e] - start)))) break;
      chosen = e;
    }
    lines.emplace_back(ends[chosen] == paragraph.size()
                           ? paragraph.substr(start)
                           : TrimmedEnd(paragraph.substr(start, ends[chosen] - start)));
    start = ends[chosen];
    next = chosen + 1;
  }
  if (paragraph.empty()) lines.emplace_back();
}

std::vector<std::string> Lines(const std::vector<std::string>& paragraphs,
                               const std::function<bool(std::string_view)>& fits) {
  std::vector<std::string> lines;
  for (const std::string& paragraph : paragraphs) BreakParagraph(paragraph, fits, lines);
  return lines;
}

std::string Joined(const std::vector<std::string>& paragraphs) {
  std::string joined;
  for (const std::string& paragraph : paragraphs) {
    if (!joined.empty()) joined += ' ';
    joined += paragraph;
  }
  return joined;
}

// line with as much of its end taken off as 「…」 needs to fit after it.
std::string Ended(std::string line, const std::function<bool(std::string_view)>& fits) {
  while (!line.empty() && !fits(std::string(TrimmedEnd(line)) + std::string(kEllipsis))) {
    size_t last = line.size() - 1;
    while (last > 0 && (static_cast<unsigned char>(line[last]) & 0xC0) == 0x80) --last;
    line.erase(last);
  }
  return std::string(TrimmedEnd(line)) + std::string(kEllipsis);
}

}  // namespace

double LineAdvancePixels(int pixels) { return pixels * 1.4; }

double FittedTop(const FittedText& fitted, int designedPixels, double y, double roomTop,
                 double roomBottom, double unitsPerPixel) {
  const double height =
      (static_cast<double>(fitted.lines.size() - 1) * LineAdvancePixels(fitted.pixels) +
       fitted.pixels) *
      unitsPerPixel;
  return std::max(roomTop,
                  std::min(y + (designedPixels * unitsPerPixel - height) / 2, roomBottom - height));
}

std::vector<size_t> LineBreaks(std::string_view text) {
  std::vector<size_t> breaks;
  char32_t before = 0;
  // Blanks before anything else (a number's blank in the sign's place) are no break.
  bool written = false;
  for (size_t at = 0; at < text.size();) {
    // A broken sequence is a character of one byte that is nothing of the above.
    const auto [c, length] = DecodeUtf8(text.substr(at));
    if (at > 0) {
      const bool afterBlanks = written && IsBlank(before) && !IsBlank(c);
      const bool betweenJapanese = IsJapanese(before) && IsJapanese(c) && !IsBlank(before) &&
                                   !IsBlank(c) && !NeverStartsALine(c) && !NeverEndsALine(before);
      if (afterBlanks || betweenJapanese) breaks.push_back(at);
    }
    written = written || !IsBlank(c);
    before = c;
    at += length;
  }
  return breaks;
}

FittedText FitText(const std::string& text, int pixels, double roomWidth, double roomHeight,
                   double unitsPerPixel, const WidthAtPixels& widthAt) {
  // Nothing to fit (the title before a load).
  if (text.empty()) return {pixels, {""}, false};
  const std::vector<std::string> paragraphs = Paragraphs(text);
  const auto fitsAt = [&](int size) {
    return
        [&, size](std::string_view line) { return widthAt(std::string(line), size) <= roomWidth; };
  };
  // How many lines the room's height holds at a size: one at least.
  const auto linesHeld = [&](int size) {
    const double advance = LineAdvancePixels(size) * unitsPerPixel;
    return std::max<size_t>(
        1, static_cast<size_t>(std::floor((roomHeight - size * unitsPerPixel) / advance)) + 1);
  };
  const auto allFit = [&](const std::vector<std::string>& lines, int size) {
    return std::all_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return fitsAt(size)(line); });
  };
  const int smallest = std::min(pixels, kReadablePixels);
  for (int size = pixels; size >= smallest; --size) {
    const size_t held = linesHeld(size);
    for (const std::vector<std::string>& variant :
         {paragraphs, std::vector<std::string>{Joined(paragraphs)}}) {
      std::vector<std::string> lines = Lines(variant, fitsAt(size));
      if (lines.size() <= held && allFit(lines, size)) return {size, std::move(lines), false};
      if (paragraphs.size() == 1) break;
    }
  }
  // At the smallest size: the lines the room holds, the last (or the first too wide) ended.
  const size_t held = linesHeld(smallest);
  const auto fits = fitsAt(smallest);
  std::vector<std::string> lines =
      Lines(held > 1 ? paragraphs : std::vector<std::string>{Joined(paragraphs)}, fits);
  size_t last = 0;
  while (last + 1 < held && last + 1 < lines.size() && fits(lines[last])) ++last;
  std::string rest = lines[last];
  for (size_t i = last + 1; i < lines.size(); ++i) rest += lines[i];
  lines.resize(last + 1);
  lines.back() = Ended(rest, fits);
  return {smallest, std::move(lines), true};
}

FittedText FittedTitle(const std::string& caption, const WidthAtPixels& widthAt) {
  const layout::Control& label = layout::kTitleLabel;
  return FitText(caption, PointsToPixels(label.fontPoints), label.rect.width / kTwipsPerPixel - 2,
                 label.rect.height / kTwipsPerPixel, 1, widthAt);
}

}  // namespace hakohige
