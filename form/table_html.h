#pragma once

// The table as HTML for the clipboard, beside its tab-separated text: a spreadsheet pastes an
// HTML table as cells, a word processor as a table. Every face copies this one.

#include <string>
#include <string_view>

namespace hakohige {

// One row to a line of the text, one cell to each of its fields between tabs; every text
// escaped, so that a name holding < or & stays that text.
std::string TableHtml(std::string_view tabSeparated);

}  // namespace hakohige
