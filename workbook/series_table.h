#pragma once

#include <array>

#include "stats/five_number_summary.h"
#include "workbook/cell_value.h"

namespace hakohige {

// What a load brings in, kept by the window for the whole run. Series k (0 is column B, 1 is
// column C) stands at positions 1 to count[k] of rawValue[k] and value[k]; position 0 is never
// filled, and positions above count[k] keep what an earlier, longer load left there.
struct SeriesTable {
  CellValue title;
  CellValue unit;
  std::array<CellValue, 2> seriesName;
  std::array<std::array<CellValue, kSeriesPositions>, 2> rawValue;
  std::array<SeriesValues, 2> value{};
  std::array<int, 2> count{};

  friend bool operator==(const SeriesTable&, const SeriesTable&) = default;
};

}  // namespace hakohige
