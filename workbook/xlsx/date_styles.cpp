#include "workbook/xlsx/date_styles.h"

#include <charconv>
#include <initializer_list>
#include <map>
#include <string>

#include "workbook/xlsx/ascii_case.h"
#include "workbook/xlsx/xml_reader.h"

namespace hakohige::xlsx {

namespace {

// Whether text begins with one of the words, in either case.
bool IsOneOf(std::string_view text, std::initializer_list<std::string_view> words) {
  for (std::string_view word : words) {
    if (text.size() < word.size()) continue;
    bool same = true;
    for (std::size_t k = 0; k < word.size() && same; ++k) same = AsciiLower(text[k]) == word[k];
    if (same) return true;
  }
  return false;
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
  int value = 0;
  const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
  return result.ec == std::errc() && result.ptr == text.data() + text.size() ? value : fallback;
}

class StylesHandler : public XmlHandler {
 public:
  std::map<int, std::string> customCodes;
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
      if (id && code) customCodes[ParseIndex(*id, -1)] = std::string(*code);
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
        switch (AsciiLower(c)) {
          case 'y':
          case 'm':
          case 'd':
          case 'h':
          case 's':
            return true;
          case 'a':
            // A/P and AM/PM mark the half of the day, so they show a time as well.
            if (IsOneOf(code.substr(i), {"a/p", "am/pm"})) return true;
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
  StylesHandler handler;
  XmlReader reader(handler);
  const std::unique_ptr<EntryReader> entry = package.Open(storedName, kSmallPartLimit);
  reader.Run(*entry);
  dateStyle_.reserve(handler.cellFormats.size());
  for (int id : handler.cellFormats) {
    const auto custom = handler.customCodes.find(id);
    dateStyle_.push_back(custom != handler.customCodes.end() ? IsDateFormatCode(custom->second)
                                                             : IsBuiltInDateFormat(id));
  }
}

}  // namespace hakohige::xlsx
