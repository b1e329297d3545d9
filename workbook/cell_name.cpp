#include "workbook/cell_name.h"

namespace hakohige {

std::string CellName(int row, int column) {
  std::string name;
  for (; column > 0; column = (column - 1) / 26) {
    name.insert(name.begin(), static_cast<char>('A' + (column - 1) % 26));
  }
  return name + std::to_string(row);
}

bool ParseCellName(std::string_view text, int& row, int& column) {
  std::size_t i = 0;
  column = 0;
  // XFD, the last column, has three letters.
  while (i < text.size() && i < 3 &&
         ((text[i] >= 'A' && text[i] <= 'Z') || (text[i] >= 'a' && text[i] <= 'z'))) {
    column = column * 26 + ((text[i] | 0x20) - 'a' + 1);
    ++i;
  }
  if (i == 0 || column > kLastColumn) return false;
  const std::string_view digits = text.substr(i);
  // Leading zeros are allowed, as the spreadsheet reads them.
  if (digits.empty() || digits.size() > 10) return false;
  long long value = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  if (value < 1 || value > kLastRow) return false;
  row = static_cast<int>(value);
  return true;
}

}  // namespace hakohige
