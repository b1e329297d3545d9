#pragma once

// Step ②'s drawing: the ruled table of the two five-number summaries on Picture2, and the
// same table as cells for its copies.

#include <array>
#include <string>

#include "form/surface.h"
#include "form/table_copies.h"
#include "stats/five_number_summary.h"
#include "workbook/series_table.h"

namespace hakohige {

// Step ② before its rows: shows and clears Picture2, places its rules, draws the header row
// and the unit. Every position is worked out from Picture2's inner width and height as read
// for it.
void DrawTableFrame(Surface& picture2, const SeriesTable& table);

// Row k of the table (0 or 1): the series' name and, when it has values, its five numbers.
void DrawTableRow(Surface& picture2, const SeriesTable& table, const SeriesSummary& summary, int k);

// The drawn table as rows of cells, for its copies (table_copies.h): a header row with an
// empty first cell and the five column titles, a row per series with its name and, when it
// has values, its five numbers as drawn but without the blank in the sign's place, and a last
// row with the unit text as drawn, "(" unit ")". Names and the unit are whole, as in the
// workbook, where the drawing may have made them smaller.
TableCells SummaryTableCells(const SeriesTable& table, const SeriesSummaries& summaries);

}  // namespace hakohige
