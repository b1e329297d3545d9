#pragma once

// The notice after a load that read some cells in a way the pupil may not have meant, or left
// values unread below a series: one information message naming the cells.

#include <optional>
#include <string>

#include "workbook/series_table.h"
#include "workbook/sheet_loader.h"

namespace hakohige {

// Nothing when the notes are empty; else the sentences, one line for each kind of note.
// The table is the one just loaded, for the series' names and lengths.
std::optional<std::string> LoadNotice(const LoadNotes& notes, const SeriesTable& table);

}  // namespace hakohige
