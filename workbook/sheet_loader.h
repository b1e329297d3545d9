#pragma once

// The sheet loader: one load of a sheet's title, unit and two series into the table.

#include <filesystem>
#include <string>

#include "workbook/series_table.h"
#include "workbook/sheet_session.h"

namespace hakohige {

// Reads the worksheet sheetName of the workbook at workbookPath into table: A1 the title, A2
// the unit, B1 and C1 the series names, then column B from row 2 as series 0 and column C as
// series 1, each up to its first cell whose text is empty and at most 50 values. Each value
// is the leading number of the cell's text. Positions above a series' new count keep what
// they held.
//
// A failed load changes nothing in table: it throws a WorkbookError (a series cell holding
// an error value or a number the program cannot keep is one, naming the sheet and the cell)
// and leaves the workbook closed and the application quit. createApplication starts the
// spreadsheet (CreateApplication of workbook/xlsx/embedded_application.h for the embedded
// engine).
void LoadSheet(const std::filesystem::path& workbookPath, const std::string& sheetName,
               SeriesTable& table, const ApplicationFactory& createApplication);

}  // namespace hakohige
