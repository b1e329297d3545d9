// The one escaper of text set into XML and HTML: markup stays text, and what XML 1.0 cannot
// hold (what Excel stores as _x000B_ and the like, and broken UTF-8) becomes the stand-in.
#include "workbook/xml_escape.h"

#include <gtest/gtest.h>

#include <string>

namespace hakohige {
namespace {

TEST(XmlEscapeTest, WritesOnlyWhatXmlHolds) {
  const std::string standIn(kXmlStandIn);
  struct Row {
    const char* what;
    std::string text;
    std::string escaped;
  };
  const Row rows[] = {
      {"plain Japanese", "数学の小テスト", "数学の小テスト"},
      {"markup and quotes", "<b>\"A\" & 'B'</b>", "&lt;b&gt;&quot;A&quot; &amp; 'B'&lt;/b&gt;"},
      {"tab and line feed kept", "１組\t男子\n２組", "１組\t男子\n２組"},
      {"carriage return as a reference, which a reader keeps", "a\r\nb", "a&#13;\nb"},
      {"a vertical tab (_x000B_)", "a\vb", "a" + standIn + "b"},
      {"NUL, a bell, a form feed, an escape (_x0000_, _x0007_, _x000C_, _x001B_)",
       std::string("\0\a\f\x1B", 4), standIn + standIn + standIn + standIn},
      {"DEL and C1 controls, which XML holds", "\x7F\xC2\x85", "\x7F\xC2\x85"},
      {"U+FFFE and U+FFFF", "\xEF\xBF\xBE\xEF\xBF\xBF", standIn + standIn},
      {"a surrogate written as UTF-8", "x\xED\xA0\x80y", "x" + standIn + standIn + standIn + "y"},
      {"a sequence cut short", "x\xE3\x81", "x" + standIn + standIn},
      {"the stand-in itself and a character beyond U+FFFF", "\xEF\xBF\xBD\xF0\xA0\xAE\x9F",
       "\xEF\xBF\xBD\xF0\xA0\xAE\x9F"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(XmlEscape(row.text), row.escaped);
  }
}

}  // namespace
}  // namespace hakohige
