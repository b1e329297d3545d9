#pragma once

// What a screen reader hears of the two drawing surfaces, beside their names: the table's ten
// numbers with their headings and unit, and the plot's number line and five numbers of each
// series. Every face gives these same sentences to its platform's accessibility interface.

#include <string>

#include "form/table_copies.h"
#include "stats/axis_scale.h"

namespace hakohige {

// The table as ② drew it, from its cells (SummaryTableCells): "単位は点。１組は、最小値
// 34、第１四分位数 64、…。"; empty for no cells.
std::string TableDescription(const TableCells& cells);

// The plot as ③ drew it on scale: the number line's first and last tick values and its step,
// then each series as in the table.
std::string PlotDescription(const AxisScale& scale, const TableCells& cells);

}  // namespace hakohige
