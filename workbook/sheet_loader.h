#pragma once

// The sheet loader: one load of a sheet's title, unit and two series into the table.

#include <filesystem>
#include <string>
#include <vector>

#include "workbook/series_table.h"
#include "workbook/sheet_session.h"

namespace hakohige {

// A series cell, by its row and column (from 1), with its value.
struct NotedCell {
  int row = 0;
  int column = 0;
  CellValue value;

  friend bool operator==(const NotedCell&, const NotedCell&) = default;
};

// What a load read in a way the user may not have meant, or left unread, cell by cell, in
// the order series 0 then series 1, each from the top.
struct LoadNotes {
  std::vector<NotedCell> textsReadAsZero;      // a text that begins with no number
  std::vector<NotedCell> textsCutAtComma;      // a number read up to a grouping comma: 1,200
  std::vector<NotedCell> datesAndTruthValues;  // read as the number their text begins with
  std::vector<NotedCell> emptySeries;          // the empty first cell of a series of no values
  std::vector<NotedCell> valuesBelowTheEnd;    // the first below the empty cell ending a series
  std::vector<NotedCell> valuesPastTheLast;    // the cell after a series' 50th value

  bool empty() const {
    return textsReadAsZero.empty() && textsCutAtComma.empty() && datesAndTruthValues.empty() &&
           emptySeries.empty() && valuesBelowTheEnd.empty() && valuesPastTheLast.empty();
  }
  friend bool operator==(const LoadNotes&, const LoadNotes&) = default;
};

// Reads the worksheet sheetName of the workbook at workbookPath into table: A1 the title, A2
// the unit, B1 and C1 the series names, then column B from row 2 as series 0 and column C as
// series 1, each up to its first cell whose text is empty and at most 50 values. Each value
// is the leading number of the cell's text. Positions above a series' new count keep what
// they held. Gives back what it read in a way the user may not have meant, and the values
// it left below a series' end, which it looks at for that and for nothing else.
//
// A failed load changes nothing in table: it throws a WorkbookError (a series cell holding
// an error value or a number the program cannot keep is one, and so is any cell read that
// holds a formula without a value, each naming the sheet and the cell)
// and leaves the workbook closed and the application quit. createApplication starts the
// spreadsheet (CreateApplication of workbook/xlsx/embedded_application.h for the embedded
// engine).
LoadNotes LoadSheet(const std::filesystem::path& workbookPath, const std::string& sheetName,
                    SeriesTable& table, const ApplicationFactory& createApplication);

}  // namespace hakohige
