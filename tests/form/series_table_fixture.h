#pragma once

#include <array>
#include <string>
#include <vector>

#include "workbook/series_table.h"

namespace hakohige::testing {

// A loaded table with the given unit, series names and values, as the loader leaves it.
inline SeriesTable MakeSeriesTable(const CellValue& unit, const std::array<CellValue, 2>& names,
                                   const std::array<std::vector<double>, 2>& values) {
  SeriesTable table;
  table.title = CellValue::Text("テスト");
  table.unit = unit;
  table.seriesName = names;
  for (int k = 0; k < 2; ++k) {
    const std::vector<double>& series = values[k];
    for (size_t p = 0; p < series.size(); ++p) {
      table.value[k][p + 1] = series[p];
      table.rawValue[k][p + 1] = CellValue::Number(series[p]);
    }
    table.count[k] = static_cast<int>(series.size());
  }
  return table;
}

}  // namespace hakohige::testing
