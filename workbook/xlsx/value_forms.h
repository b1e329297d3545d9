#pragma once

// The forms in which SpreadsheetML writes values: XML white space, the _xHHHH_ escapes of
// characters XML cannot hold, and numbers in XML Schema's forms.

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

// A whole number in XML Schema's integer forms, its white space collapsed ("14", " 14 ",
// "+014"), up to limit; nullopt for anything else, a sign of minus among them.
std::optional<long long> ParseXmlWholeNumber(std::string_view text, long long limit);

// A truth value in XML Schema's boolean forms ("1", "true", "0", "false"), its white space
// collapsed; nullopt for anything else.
std::optional<bool> ParseXmlBoolean(std::string_view text);

// A number in XML Schema's decimal or double form ("72.0", "1E-10", "-1", " +3 "), with one
// sign at most before it and before its exponent, and no infinities or NaN; nullopt for
// anything else ("+-1", "1E+-5").
std::optional<double> ParseXmlNumber(std::string_view text);

}  // namespace hakohige::xlsx
