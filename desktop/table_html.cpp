/*
 * Turns tab-separated lines into an HTML page holding one table, a row for each line, with every
 * cell's text escaped.
 */
#include "desktop/table_html.h"

#include <QStringList>

namespace hakohige {

QString TableHtml(const QString& tabSeparated) {
  QString html = QStringLiteral(
      "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"/>"
      "</head><body><table border=\"1\">");
  QStringList lines = tabSeparated.split(QLatin1Char('\n'));
  // A final newline leaves an empty piece after the split, which would become an empty row.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  for (const QString& line : lines) {
    html += QLatin1String("<tr>");
    for (const QString& cell : line.split(QLatin1Char('\t'))) {
      html += QLatin1String("<td>") + cell.toHtmlEscaped() + QLatin1String("</td>");
    }
    html += QLatin1String("</tr>");
  }
  html += QLatin1String("</table></body></html>");
  return html;
}

}  // namespace hakohige
