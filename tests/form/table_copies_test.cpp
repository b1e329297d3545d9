// The table's two copies, each written from the cells with its own quoting: a name holding a
// quote, a tab or a line break stays one cell in both.
#include "form/table_copies.h"

#include <gtest/gtest.h>

#include <string>

namespace hakohige {
namespace {

constexpr const char* kHtmlHead =
    "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"/>"
    "</head><body><table border=\"1\">";
constexpr const char* kHtmlTail = "</table></body></html>";

TEST(TableCopiesTest, EachCopyQuotesTheCellsItsOwnWay) {
  struct Row {
    const char* what;
    TableCells cells;
    std::string text;
    std::string htmlRows;
  };
  const Row rows[] = {
      {"plain cells, rows of other lengths",
       {{"", "最小値"}, {"１組", "34"}, {"(点)"}},
       "\t最小値\n１組\t34\n(点)\n",
       "<tr><td></td><td>最小値</td></tr><tr><td>１組</td><td>34</td></tr><tr><td>(点)</td></tr>"},
      {"a line break",
       {{"１組\n(男子)", "1"}},
       "\"１組\n(男子)\"\t1\n",
       "<tr><td>１組\n(男子)</td><td>1</td></tr>"},
      {"a tab", {{"Ａ\t組", "2"}}, "\"Ａ\t組\"\t2\n", "<tr><td>Ａ\t組</td><td>2</td></tr>"},
      {"a quote, doubled in the text only",
       {{"\"Ｂ\"組", "3"}},
       "\"\"\"Ｂ\"\"組\"\t3\n",
       "<tr><td>&quot;Ｂ&quot;組</td><td>3</td></tr>"},
      {"markup stays text",
       {{"<b>組</b> & 1", "4"}},
       "<b>組</b> & 1\t4\n",
       "<tr><td>&lt;b&gt;組&lt;/b&gt; &amp; 1</td><td>4</td></tr>"},
      {"empty cells", {{"", "", ""}}, "\t\t\n", "<tr><td></td><td></td><td></td></tr>"},
      {"a character HTML cannot hold (a vertical tab, as Excel stores _x000B_)",
       {{"１組\v男子", "5"}},
       "１組\v男子\t5\n",
       "<tr><td>１組\uFFFD男子</td><td>5</td></tr>"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(TabSeparatedText(row.cells), row.text);
    EXPECT_EQ(TableHtml(row.cells), kHtmlHead + row.htmlRows + kHtmlTail);
  }
}

// Windows' programs read a row's end as "\r\n"; a line break in a cell stays "\n" there, as
// Excel copies it.
TEST(TableCopiesTest, RowsEndAsTheSystemAsks) {
  const TableCells cells = {{"１組\n(男子)", "1"}, {"２組", "2"}};
  EXPECT_EQ(TabSeparatedText(cells), "\"１組\n(男子)\"\t1\n２組\t2\n");
  EXPECT_EQ(TabSeparatedText(cells, "\r\n"), "\"１組\n(男子)\"\t1\r\n２組\t2\r\n");
}

}  // namespace
}  // namespace hakohige
