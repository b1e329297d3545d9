#pragma once

// What a screen reader hears of the two drawing surfaces, beside their names: the table's ten
// numbers with their headings and unit, and the plot's number line and five numbers of each
// series. Every face gives these same sentences to its platform's accessibility interface.

#include <string>
#include <string_view>
#include <vector>

#include "form/table_copies.h"
#include "stats/axis_scale.h"

namespace hakohige {

// The table as ② drew it, from its cells (SummaryTableCells): "単位は点。１組は、最小値
// 34、第１四分位数 64、…。"; empty for no cells.
std::string TableDescription(const TableCells& cells);

// The plot as ③ drew it on scale: the number line's first and last tick values and its step,
// then each series as in the table.
std::string PlotDescription(const AxisScale& scale, const TableCells& cells);

// What a screen reader is told as ② or ③ draws, while the focus stays on the button: that the
// surface named surfaceName (its accessible name) is shown: "四分位数の表を表示しました。". Its
// numbers are the surface's description, heard on it.
std::string DrawnNotice(std::string_view surfaceName);

// What a pointer resting on a surface or on the title is told besides its hint: each text it
// shows shortened to 「…」 for want of room, whole, a line each; empty for none.
std::string ShortenedTextsTip(const std::vector<std::string>& wholeTexts);

}  // namespace hakohige
