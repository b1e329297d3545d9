#pragma once

// Cell names as the spreadsheet writes them ("B7"), and the size of a worksheet.

#include <string>
#include <string_view>

namespace hakohige {

// The size of a worksheet in the spreadsheet: rows 1 to 1,048,576, columns A to XFD.
inline constexpr int kLastRow = 1048576;
inline constexpr int kLastColumn = 16384;

// A cell's name as the spreadsheet writes it: column letters, then the row number ("B7").
std::string CellName(int row, int column);

// "B7" (or "b7") → row 7, column 2. False for anything else, or a cell beyond the sheet.
bool ParseCellName(std::string_view text, int& row, int& column);

}  // namespace hakohige
