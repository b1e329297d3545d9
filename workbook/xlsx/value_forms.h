#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace hakohige::xlsx {

// XML white space: a blank, a tab, a line feed or a carriage return.
inline bool IsXmlBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// text without the XML white space at either end.
inline std::string_view TrimXmlBlanks(std::string_view text) {
  while (!text.empty() && IsXmlBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsXmlBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Decodes the _xHHHH_ escapes with which SpreadsheetML writes characters that XML cannot
// hold (_x000D_ for a carriage return; _x005F_ for an underscore that would otherwise
// start an escape). A pair of escaped UTF-16 surrogates gives one character; a lone one
// gives U+FFFD.
std::string DecodeEscapes(std::string_view text);

// A number in XML Schema's decimal or double form ("72.0", "1E-10", "-1", " +3 "), with no
// infinities or NaN; nullopt for anything else.
std::optional<double> ParseXmlNumber(std::string_view text);

// An ISO 8601 date, date and time, or time of day ("1990-01-01", "2009-06-15T10:30:00Z",
// "10:30:00.5") as a serial of the 1900 date system; a time zone suffix is ignored, as the
// spreadsheet ignores it. nullopt when the text is not of that form; a date before
// 1900-01-01 is not a serial either, and gives -1.
std::optional<double> IsoDateSerial(std::string_view text);

}  // namespace hakohige::xlsx
