#include "workbook/xlsx/number_styles.h"

#include <climits>
#include <initializer_list>
#include <map>
#include <string>

#include "workbook/ascii.h"
#include "workbook/utf8.h"
#include "workbook/xlsx/limits.h"
#include "workbook/xlsx/package_parts.h"
#include "workbook/xlsx/reading_work.h"
#include "workbook/xlsx/value_forms.h"
#include "workbook/xlsx/xml_reader.h"

namespace hakohige::xlsx {

namespace {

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

// The currency symbols of Unicode (the general category Sc) in its Basic Multilingual Plane,
// where the symbols a number format shows stand.
bool IsCurrencySymbol(char32_t c) {
  return c == U'$' || (c >= 0xA2 && c <= 0xA5) || c == 0x058F || c == 0x060B ||
         (c >= 0x07FE && c <= 0x07FF) || (c >= 0x09F2 && c <= 0x09F3) || c == 0x09FB ||
         c == 0x0AF1 || c == 0x0BF9 || c == 0x0E3F || c == 0x17DB || (c >= 0x20A0 && c <= 0x20C0) ||
         c == 0xA838 || c == 0xFDFC || c == 0xFE69 || c == 0xFF04 || (c >= 0xFFE0 && c <= 0xFFE1) ||
         (c >= 0xFFE5 && c <= 0xFFE6);
}

// Whether a text holds a currency symbol.
bool HoldsCurrencySymbol(std::string_view text) {
  while (!text.empty()) {
    const Utf8Character character = DecodeUtf8(text);
    if (IsCurrencySymbol(character.code)) return true;
    text.remove_prefix(character.length);
  }
  return false;
}

// A bracketed section [$…] names a currency when something stands between its $ and the
// locale that may follow a minus: [$¥-411], [$EUR], [$CHF] do, [$-411] does not.
bool IsCurrencyTag(std::string_view inside) {
  if (!inside.starts_with('$')) return false;
  const std::string_view symbol = inside.substr(1, inside.find('-') - 1);
  return !symbol.empty();
}

int ParseIndex(std::string_view text, int fallback) {
  return static_cast<int>(ParseXmlWholeNumber(text, INT_MAX).value_or(fallback));
}

class StylesHandler : public XmlHandler {
 public:
  explicit StylesHandler(ReadingWork& work) : work_(work) {}

  // How each custom number format shows numbers, by its id; a format is classified once,
  // however many cell formats use it.
  std::map<int, NumberShown> customShown;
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
        customShown[ParseIndex(*id, -1)] = FormatCodeShows(*code);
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

NumberShown FormatCodeShows(std::string_view code) {
  // A code has up to four sections, for positive numbers, negative ones, zero and text; a
  // currency symbol makes a currency amount only in a section that shows numbers, not in
  // the text section (the fourth, or any that holds the text's place, @).
  bool currency = false;
  bool sectionCurrency = false;
  bool textSection = false;
  int section = 0;
  const auto endSection = [&] {
    if (!textSection && section < 3) currency = currency || sectionCurrency;
    sectionCurrency = textSection = false;
    ++section;
  };
  for (std::size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    switch (c) {
      case ';':
        endSection();
        break;
      case '@':
        textSection = true;
        break;
      case '"': {
        const std::size_t close = code.find('"', i + 1);
        if (close == std::string_view::npos) return NumberShown::Plain;
        sectionCurrency = sectionCurrency || HoldsCurrencySymbol(code.substr(i + 1, close - i - 1));
        i = close;
        break;
      }
      case '[': {
        const std::size_t close = code.find(']', i + 1);
        if (close == std::string_view::npos) return NumberShown::Plain;
        const std::string_view inside = code.substr(i + 1, close - i - 1);
        if (IsElapsedSection(inside)) return NumberShown::Date;
        sectionCurrency = sectionCurrency || IsCurrencyTag(inside);
        i = close;
        break;
      }
      case '\\': {  // the next character is shown as it is
        const Utf8Character next = DecodeUtf8(code.substr(std::min(i + 1, code.size())));
        sectionCurrency = sectionCurrency || IsCurrencySymbol(next.code);
        i += next.length;
        break;
      }
      case '_':  // the next character's width is left blank
      case '*':  // the next character fills the cell
        ++i;
        break;
      default:
        // The general number form, as the file writes it and as Japanese programs name it.
        if (const std::size_t word =
                WordAt(code.substr(i), {"general", "g/\xE6\xA8\x99\xE6\xBA\x96"})) {
          i += word - 1;
          break;
        }
        if (static_cast<unsigned char>(c) >= 0x80 || c == '$') {
          const Utf8Character character = DecodeUtf8(code.substr(i));
          sectionCurrency = sectionCurrency || IsCurrencySymbol(character.code);
          i += character.length - 1;
          break;
        }
        switch (AsciiLower(c)) {
          case 'y':
          case 'm':
          case 'd':
          case 'h':
          case 's':
          case 'g':  // the Japanese era: g, gg, ggg
            return NumberShown::Date;
          case 'e':
            // E+ and E- are the scientific exponent; otherwise the year of the era (e, ee).
            if (i + 1 < code.size() && (code[i + 1] == '+' || code[i + 1] == '-')) {
              ++i;
              break;
            }
            return NumberShown::Date;
          case 'a':
            // A/P and AM/PM mark the half of the day, so they show a time as well; aaa and
            // aaaa are the day of the week in Japanese.
            if (WordAt(code.substr(i), {"a/p", "am/pm", "aaa"}) > 0) return NumberShown::Date;
            break;
          default:
            break;
        }
    }
  }
  endSection();
  return currency ? NumberShown::Currency : NumberShown::Plain;
}

NumberShown BuiltInFormatShows(int id) {
  if ((id >= 14 && id <= 22) || (id >= 27 && id <= 36) || (id >= 45 && id <= 47) ||
      (id >= 50 && id <= 58)) {
    return NumberShown::Date;
  }
  // 41 and 43 are the accounting formats without a symbol, which show numbers.
  if ((id >= 5 && id <= 8) || id == 42 || id == 44) return NumberShown::Currency;
  return NumberShown::Plain;
}

NumberStyles::NumberStyles(const ZipPackage& package, const std::string& storedName) {
  const std::unique_ptr<EntryReader> entry = OpenListed(package, storedName, kStylesPartLimit);
  StylesHandler handler(entry->work());
  XmlReader reader(handler, XmlReader::Markup::Compatible);
  reader.Run(*entry);
  entry->ReadToEnd();
  shown_.reserve(handler.cellFormats.size());
  for (int id : handler.cellFormats) {
    const auto custom = handler.customShown.find(id);
    shown_.push_back(custom != handler.customShown.end() ? custom->second : BuiltInFormatShows(id));
  }
}

}  // namespace hakohige::xlsx
