// dump_sheet WORKBOOK SHEET [--summary | --cells RANGE]
// dump_sheet WORKBOOK --sheets
//
// Prints as one JSON object what a load of the sheet reads, for checking data and the
// engine: the header cells, both series as numbers and as cell texts, and with --summary the
// five-number summaries and the axis scale. With --cells it prints every non-empty cell of
// a range of the worksheet instead. With --sheets it prints the names of the workbook's
// worksheets, in the workbook's order. On failure the message goes to standard error and the
// exit code is 1.
#include <array>
#include <cstdio>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "form/box_plot.h"
#include "form/kept_picture.h"
#include "form/layout.h"
#include "stats/axis_scale.h"
#include "stats/five_number_summary.h"
#include "stats/number_form.h"
#include "tools/tool_main.h"
#include "workbook/cell_name.h"
#include "workbook/json_string.h"
#include "workbook/sheet_loader.h"
#include "workbook/sheet_session.h"
#include "workbook/xlsx/embedded_application.h"

namespace hakohige {
namespace {

// The kind is printed beside the text so that cells of different kinds whose text reads alike can
// still be told apart in the output.
std::string JsonCell(const CellValue& cell) {
  return "{\"type\": " + JsonString(KindName(cell.kind())) +
         ", \"text\": " + JsonString(CellText(cell)) + "}";
}

// A series without data becomes null, and its number fields are not read. Otherwise the figures
// are written as bare JSON numbers, without quotes.
std::string JsonSummary(const SeriesSummary& summary) {
  if (!summary.hasData) return "null";
  return "{\"minimum\": " + ShortestNumber(summary.minimum) +
         ", \"firstQuartile\": " + ShortestNumber(summary.firstQuartile) +
         ", \"median\": " + ShortestNumber(summary.median) +
         ", \"thirdQuartile\": " + ShortestNumber(summary.thirdQuartile) +
         ", \"maximum\": " + ShortestNumber(summary.maximum) +
         ", \"halfCount\": " + std::to_string(summary.halfCount) + "}";
}

// The load fills the whole table before any text is built, and the summaries and the scale are
// then computed from that table alone, without going back to the workbook.
std::string DumpLoad(const std::filesystem::path& workbook, const std::string& sheetName,
                     bool withSummary) {
  SeriesTable table;
  LoadSheet(workbook, sheetName, table, CreateApplication);
  std::ostringstream out;
  out << "{\n  \"title\": " << JsonCell(table.title) << ",\n  \"unit\": " << JsonCell(table.unit)
      << ",\n  \"seriesName\": [" << JsonCell(table.seriesName[0]) << ", "
      << JsonCell(table.seriesName[1]) << "],\n  \"series\": [";
  for (int k = 0; k < kSeriesCount; ++k) {
    out << (k ? ",\n" : "\n") << "    {\"count\": " << table.count[k] << ", \"values\": [";
    // Points are numbered from 1 to count[k], so slot 0 is never read. With a count of 0 the loop
    // does not run and the list prints as [].
    for (int p = 1; p <= table.count[k]; ++p) {
      out << (p > 1 ? ", " : "") << ShortestNumber(table.value[k][p]);
    }
    out << "], \"texts\": [";
    // The same indices are used as for the values, so the nth text is the cell behind the nth
    // number.
    for (int p = 1; p <= table.count[k]; ++p) {
      out << (p > 1 ? ", " : "") << JsonString(CellText(table.rawValue[k][p]));
    }
    out << "]}";
  }
  out << "\n  ]";
  if (withSummary) {
    SeriesSummaries summaries;
    for (int k = 0; k < kSeriesCount; ++k)
      summaries[k] = SummarizeSeries(table.value[k], table.count[k]);
    // The table starts zeroed and must be filled before ComputeAxisScale reads it below.
    StepTable steps{};
    FillStepTable(steps);
    // The scale ③ draws at the start of a run, by the estimate of the designed font.
    const KeptPicture picture3(layout::kPlotSurface);
    // The callback tests a candidate scale against picture3, which it holds by reference, so
    // picture3 has to outlive this call. Only the scale member of the result is kept, and it may
    // be empty.
    const std::optional<AxisScale> scale =
        ComputeAxisScale(steps, summaries[0], summaries[1], [&](const AxisScale& candidate) {
          return TickValuesFit(candidate, picture3);
        }).scale;
    out << ",\n  \"summaries\": [" << JsonSummary(summaries[0]) << ", " << JsonSummary(summaries[1])
        << "],\n  \"axisScale\": ";
    if (scale) {
      out << "{\"lowerBound\": " << ShortestNumber(scale->lowerBound)
          << ", \"step\": " << scale->step << ", \"intervalCount\": " << scale->intervalCount
          << "}";
    } else {
      out << "null";
    }
  }
  out << "\n}\n";
  return out.str();
}

// Both corners belong to the range. ParseRange returns one only when the first row and column do
// not exceed the last.
struct CellRange {
  int firstRow, firstColumn, lastRow, lastColumn;
};

// "B2:D5" splits at the colon into "B2" and "D5". A lone "B2" is refused, so a single cell is
// written "B2:B2", and "D5:B2" is refused because its corners are reversed.
std::optional<CellRange> ParseRange(std::string_view text) {
  const size_t colon = text.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  CellRange range{};
  // The comparisons run only after both names have parsed, so they see the corners that were read
  // and not the initial zeros.
  if (!ParseCellName(text.substr(0, colon), range.firstRow, range.firstColumn) ||
      !ParseCellName(text.substr(colon + 1), range.lastRow, range.lastColumn) ||
      range.firstRow > range.lastRow || range.firstColumn > range.lastColumn) {
    return std::nullopt;
  }
  return range;
}

// Cells come out row by row, and left to right within a row. Each carries its own reference
// because skipped empty cells leave gaps that position alone would not show.
std::string DumpCells(const std::filesystem::path& workbook, const std::string& sheetName,
                      const CellRange& range) {
  SheetSession session(CreateApplication, workbook, sheetName);
  std::ostringstream out;
  out << "{\n  \"cells\": [";
  // The separator depends on whether a cell has been printed yet, not on the loop counters, since
  // the leading cells of the range may be empty.
  bool first = true;
  for (int row = range.firstRow; row <= range.lastRow; ++row) {
    for (int column = range.firstColumn; column <= range.lastColumn; ++column) {
      const CellValue cell = session.worksheet().Cell(row, column);
      if (cell.IsEmpty()) continue;
      out << (first ? "\n" : ",\n") << "    {\"ref\": " << JsonString(CellName(row, column))
          << ", \"type\": " << JsonString(KindName(cell.kind()))
          << ", \"text\": " << JsonString(CellText(cell)) << "}";
      first = false;
    }
  }
  // The session is finished only once the last cell has been read.
  session.Finish(false);
  out << "\n  ]\n}\n";
  return out.str();
}

std::string DumpSheetNames(const std::filesystem::path& workbookPath) {
  std::unique_ptr<Application> application = CreateApplication();
  application->OpenWorkbook(workbookPath);
  std::unique_ptr<Workbook> workbook = application->WorkbookByName(WorkbookFileName(workbookPath));
  // The names are copied into a vector while the workbook is open, so the text can be built after
  // everything is closed.
  const std::vector<std::string> names = workbook->WorksheetNames();
  workbook->Close(false);
  // The workbook object is destroyed before its application is told to quit.
  workbook.reset();
  application->Quit();
  std::string out = "{\n  \"sheets\": [";
  for (size_t i = 0; i < names.size(); ++i) out += (i ? ", " : "") + JsonString(names[i]);
  return out + "]\n}\n";
}

}  // namespace

int RunTool(const std::vector<std::string>& argv) {
  const int argc = static_cast<int>(argv.size());
  const char* usage =
      "usage: dump_sheet WORKBOOK SHEET [--summary | --cells RANGE]\n"
      "       dump_sheet WORKBOOK --sheets\n";
  if (argc < 3) {
    std::cerr << usage;
    return 1;
  }
  const std::filesystem::path workbook = PathFromUtf8(argv[1]);
  // The flag counts only in the sheet's place. After a sheet name it is an unknown option and
  // gives the usage message.
  const bool listSheets = std::string_view(argv[2]) == "--sheets";
  if (listSheets && argc > 3) {
    std::cerr << usage;
    return 1;
  }
  const std::string sheetName = argv[2];
  bool withSummary = false;
  std::optional<CellRange> range;
  // Options may come in either order. If both are given, the range decides what is printed.
  for (int i = 3; i < argc; ++i) {
    const std::string_view option = argv[i];
    if (option == "--summary") {
      withSummary = true;
    } else if (option == "--cells" && i + 1 < argc) {
      // Advancing i consumes the range, so the loop does not take it for an option, and the
      // message below quotes the range text. A final --cells with nothing after it gets the usage
      // message instead.
      range = ParseRange(argv[++i]);
      if (!range) {
        std::cerr << "dump_sheet: not a cell range: " << argv[i] << "\n";
        return 1;
      }
    } else {
      std::cerr << usage;
      return 1;
    }
  }
  try {
    // The chosen function returns its complete text before anything is written, so a failure
    // inside it leaves standard output empty instead of holding half a JSON object.
    std::cout << (listSheets ? DumpSheetNames(workbook)
                  : range    ? DumpCells(workbook, sheetName, *range)
                             : DumpLoad(workbook, sheetName, withSummary));
  } catch (const std::exception& error) {
    std::cerr << error.what() << "\n";
    return 1;
  }
  return 0;
}

}  // namespace hakohige
