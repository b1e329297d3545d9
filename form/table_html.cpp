#include "form/table_html.h"

#include <vector>

namespace hakohige {

namespace {

std::string HtmlEscaped(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

// The pieces of a text between the separators; a text without one is one piece.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  for (size_t start = 0;;) {
    const size_t end = text.find(separator, start);
    pieces.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return pieces;
    start = end + 1;
  }
}

}  // namespace

std::string TableHtml(std::string_view tabSeparated) {
  std::string html =
      "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"/>"
      "</head><body><table border=\"1\">";
  std::vector<std::string_view> lines = Split(tabSeparated, '\n');
  // The "\n" that ends the last line opens no further row.
  if (lines.back().empty()) lines.pop_back();
  for (const std::string_view line : lines) {
    html += "<tr>";
    for (const std::string_view cell : Split(line, '\t')) {
      html += "<td>" + HtmlEscaped(cell) + "</td>";
    }
    html += "</tr>";
  }
  return html + "</table></body></html>";
}

}  // namespace hakohige
