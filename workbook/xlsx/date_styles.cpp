#include "workbook/xlsx/date_styles.h"

#include <climits>
#include <initializer_list>
#include <map>
#include <string>

#include "workbook/ascii.h"
#include "workbook/xlsx/value_forms.h"
#include "workbook/xlsx/xml_reader.h"

namespace hakohige::xlsx {

namespace {

// The spreadsheet holds at most 64,000 cell formats and cell styles together, 512 fonts, 256
// fills and borders and some 250 number formats of up to 255 characters. Written at their
// longest (a cell format of 434 bytes with every attribute, its alignment and protection),
// they come to 27 MiB.
constexpr std::uint64_t kStylesPartLimit = 32u << 20;

// The length of the word among words that text begins with, in either case; 0 for none.
std::size_t WordAt(std::string_view text, std::initializer_list<std::string_view> words) {
  for (std::string_view word : words) {
    if (text.size() < word.size()) continue;
    bool same = true;
    for (std::size_t k = 0; k < word.size() && same; ++k) same = AsciiLower(text[k]) == word[k];
    if (same) return word.size();
  }
  return 0;
}

// [h], [hh], [mm], [ss]...: one letter repeated, the elapsed-time sections.
bool IsElapsedSection(std::string_view inside) {
  if (inside.empty()) return false;
  const char letter = AsciiLower(inside.front());
  if (letter != 'h' && letter != 'm' && letter != 's') return false;
  for (char c : inside) {
    if (AsciiLower(c) != letter) return false;
  }
  return true;
}

int ParseIndex(std::string_view text, int fallback) {
  return static_cast<int>(ParseXmlWholeNumber(text, INT_MAX).value_or(fallback));
}

class StylesHandler : public XmlHandler {
 public:
  explicit StylesHandler(ReadingWork& work) : work_(work) {}

  // Whether each custom number format shows dates, by its id; a format is classified once,
  // however many cell formats use it.
  std::map<int, bool> customIsDate;
  std::vector<int> cellFormats;  // numFmtId of each cellXfs entry

  void StartElement(const XmlName& name, const XmlAttributes& attributes) override {
    ++depth_;
    if (!IsSpreadsheetNamespace(name.uri)) return;
    if (depth_ == 2) {
      section_ = name.local == "numFmts"   ? Section::NumberFormats
                 : name.local == "cellXfs" ? Section::CellFormats
                                           : Section::Other;
    } else if (depth_ == 3 && section_ == Section::NumberFormats && name.local == "numFmt") {
      const auto id = attributes.Plain("numFmtId");
      const auto code = attributes.Plain("formatCode");
      if (id && code) {
        work_.classifiedFormatBytes += code->size();
        customIsDate[ParseIndex(*id, -1)] = IsDateFormatCode(*code);
      }
    } else if (depth_ == 3 && section_ == Section::CellFormats && name.local == "xf") {
      const auto id = attributes.Plain("numFmtId");
      cellFormats.push_back(id ? ParseIndex(*id, 0) : 0);
    }
  }
  void EndElement(const XmlName&) override {
    if (--depth_ == 1) section_ = Section::Other;
  }

 private:
  enum class Section { Other, NumberFormats, CellFormats };
  ReadingWork& work_;
  int depth_ = 0;
  Section section_ = Section::Other;
};

}  // namespace

bool IsDateFormatCode(std::string_view code) {
  for (std::size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    switch (c) {
      case '"': {
        const std::size_t close = code.find('"', i + 1);
        if (close == std::string_view::npos) return false;
        i = close;
        break;
      }
      case '[': {
        const std::size_t close = code.find(']', i + 1);
        if (close == std::string_view::npos) return false;
        if (IsElapsedSection(code.substr(i + 1, close - i - 1))) return true;
        i = close;
        break;
      }
      case '\\':  // the next character is shown as it is
      case '_':   // the next character's width is left blank
      case '*':   // the next character fills the cell
        ++i;
        break;
      default:
        // The general number form, as the file writes it and as Japanese programs name it.
        if (const std::size_t word =
                WordAt(code.substr(i), {"general", "g/\xE6\xA8\x99\xE6\xBA\x96"})) {
          i += word - 1;
          break;
        }
        switch (AsciiLower(c)) {
          case 'y':
          case 'm':
          case 'd':
          case 'h':
          case 's':
          case 'g':  // the Japanese era: g, gg, ggg
            return true;
          case 'e':
            // E+ and E- are the scientific exponent; otherwise the year of the era (e, ee).
            if (i + 1 < code.size() && (code[i + 1] == '+' || code[i + 1] == '-')) {
              ++i;
              break;
            }
            return true;
          case 'a':
            // A/P and AM/PM mark the half of the day, so they show a time as well; aaa and
            // aaaa are the day of the week in Japanese.
            if (WordAt(code.substr(i), {"a/p", "am/pm", "aaa"}) > 0) return true;
            break;
          default:
            break;
        }
    }
  }
  return false;
}

bool IsBuiltInDateFormat(int id) {
  return (id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
         (id >= 50 && id <= 58);
}

DateStyles::DateStyles(const ZipPackage& package, const std::string& storedName) {
  const std::unique_ptr<EntryReader> entry = package.Open(storedName, kStylesPartLimit);
  StylesHandler handler(entry->work());
  XmlReader reader(handler);
  reader.Run(*entry);
  entry->ReadToEnd();
  dateStyle_.reserve(handler.cellFormats.size());
  for (int id : handler.cellFormats) {
    const auto custom = handler.customIsDate.find(id);
    dateStyle_.push_back(custom != handler.customIsDate.end() ? custom->second
                                                              : IsBuiltInDateFormat(id));
  }
}

}  // namespace hakohige::xlsx
