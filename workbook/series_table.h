#pragma once

// What one load of a data sheet brings in: the title, the unit and the two named series, as
// the sheet loader fills them and Form1 keeps them for the run.

#include <array>

#include "stats/five_number_summary.h"
#include "workbook/cell_value.h"

namespace hakohige {

// The lesson compares two series: column B and column C of a data sheet.
inline constexpr int kSeriesCount = 2;

// What a load brings in, kept by Form1 for the whole run. Series k (0 is column B, 1 is
// column C) stands at positions 1 to count[k] of rawValue[k] and value[k]; position 0 is never
// filled, and positions above count[k] keep what an earlier, longer load left there.
struct SeriesTable {
  CellValue title;
  CellValue unit;
  std::array<CellValue, kSeriesCount> seriesName;
  std::array<std::array<CellValue, kSeriesPositions>, kSeriesCount> rawValue;
  std::array<SeriesValues, kSeriesCount> value{};
  std::array<int, kSeriesCount> count{};

  friend bool operator==(const SeriesTable&, const SeriesTable&) = default;
};

// The five-number summaries of the series of a SeriesTable, by the same index.
using SeriesSummaries = std::array<SeriesSummary, kSeriesCount>;

}  // namespace hakohige
