#pragma once

#include <array>
#include <string>

#include "stats/five_number_summary.h"
#include "ui/surface.h"
#include "workbook/series_table.h"

namespace hakohige {

// Step ②: shows and clears Picture2, places its rules, draws the header row and the unit,
// then sorts and summarises series 0 into summaries[0] and draws its row, and only then does
// the same for series 1. Every position is worked out from Picture2's inner width and height
// as read for it. A series with no values gets its name and no numbers. Enabling Command4
// afterwards is the caller's part.
void DrawSummaryTable(Surface& picture2, SeriesTable& table,
                      std::array<SeriesSummary, 2>& summaries);

// The drawn table as tab-separated lines ending in "\n", for pasting into a spreadsheet: a
// header row with an empty first cell and the five column titles, a row per series with its
// name and its five numbers as drawn but without the blank in the sign's place, and a last
// row with the unit text as drawn, "(" unit ")".
std::string SummaryTableText(const SeriesTable& table,
                             const std::array<SeriesSummary, 2>& summaries);

}  // namespace hakohige
