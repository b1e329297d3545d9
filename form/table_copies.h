#pragma once

// The table's two copies for the clipboard, both written from the table's cells: the
// tab-separated text, which a spreadsheet pastes as cells, and an HTML table, which a
// spreadsheet also pastes as cells and a word processor as a table. Every face copies these.

#include <string>
#include <string_view>
#include <vector>

namespace hakohige {

// A table as rows of cell texts; rows may differ in length.
using TableCells = std::vector<std::vector<std::string>>;

// One line to a row, ending in rowEnd, its cells between tabs. A cell that holds a tab, a line
// break or a quote is quoted with its quotes doubled, which is how a spreadsheet reads such a
// pasted cell back as one. Windows' programs take "\r\n" for a row's end (a line break in a
// cell stays "\n", as Excel copies one), every other system "\n".
std::string TabSeparatedText(const TableCells& cells, std::string_view rowEnd = "\n");

// One <tr> to a row and one <td> to a cell, every text escaped, so that a name holding <, &,
// a quote or a line break stays that text in its own cell.
std::string TableHtml(const TableCells& cells);

}  // namespace hakohige
