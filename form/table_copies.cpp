/*
 * Writes table cells as one string for the clipboard, quoting fields for tab-separated text and
 * escaping them for HTML.
 */
#include "form/table_copies.h"

#include "workbook/xml_escape.h"

namespace hakohige {

namespace {

// Text without a special character, empty text included, passes unchanged; a"b becomes "a""b".
std::string SpreadsheetField(const std::string& text) {
  if (text.find_first_of("\t\r\n\"") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace

std::string TabSeparatedText(const TableCells& cells, std::string_view rowEnd) {
  std::string text;
  for (const std::vector<std::string>& row : cells) {
    for (size_t c = 0; c < row.size(); ++c) {
      if (c > 0) text += '\t';
      text += SpreadsheetField(row[c]);
    }
    // The last row gets its end too, and a row without cells still gives a line.
    text += rowEnd;
  }
  return text;
}

std::string TableHtml(const TableCells& cells) {
  std::string html =
      "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"/>"
      "</head><body><table border=\"1\">";
  for (const std::vector<std::string>& row : cells) {
    html += "<tr>";
    for (const std::string& cell : row) html += "<td>" + XmlEscape(cell) + "</td>";
    html += "</tr>";
  }
  return html + "</table></body></html>";
}

}  // namespace hakohige
