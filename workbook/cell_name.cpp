#include "workbook/cell_name.h"

#include "workbook/ascii.h"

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
  while (i < text.size() && i < 3 && IsAsciiLetter(text[i])) {
    column = column * 26 + (AsciiLower(text[i]) - 'a' + 1);
    ++i;
  }
  if (i == 0 || column > kLastColumn) return false;
  // Leading zeros are allowed, as the spreadsheet reads them.
  const std::optional<long long> value = DecimalNumber(text.substr(i), kLastRow);
  if (!value || *value < 1) return false;
  row = static_cast<int>(*value);
  return true;
}

}  // namespace hakohige
