// The notice after a load, line by line, for what the load read in a way the pupil may not
// have meant.
#include "form/load_notice.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace hakohige {
namespace {

// Ends in a newline, and each expected line begins with one, so a blank line separates the opening
// from what follows.
constexpr const char* kOpening =
    "読み込みました。ただし、次のセルは思いどおりに読めていないかもしれません。"
    "シートを確かめてください。\n";

TEST(LoadNoticeTest, SaysEachThingSetAside) {
  SeriesTable table;
  table.seriesName = {CellValue::Text("１組"), CellValue()};
  // The expected cells follow from these counts: values start in row 2, so three in column B make
  // B5 the first empty cell, and none in column C make it C2.
  table.count = {3, 0};
  struct Row {
    const char* what;
    LoadNotes notes;
    std::string lines;
  };
  const auto notes = [](auto field, std::vector<NotedCell> cells,
                        std::vector<NotedCell> below = {}) {
    LoadNotes made;
    // Set before the chosen field: the last row passes valuesBelowTheEnd itself as that field, and
    // the empty default of below would otherwise wipe out its cells.
    made.valuesBelowTheEnd = std::move(below);
    made.*field = std::move(cells);
    return made;
  };
  const Row rows[] = {
      {"a number cut at a grouping comma",
       notes(&LoadNotes::textsCutAtComma, {{3, 2, CellValue::Text("1,200")}}),
       "\n・カンマ（,）の前までを数値として読みました：B3「1,200」→1"},
      {"a series of no values, named by its column where it has no name",
       notes(&LoadNotes::emptySeries, {{2, 3, CellValue()}}),
       "\n・C2 が空なので、C列のデータは１つもありません。"},
      {"a series of no values with values below its empty first cell: one line",
       notes(&LoadNotes::emptySeries, {{2, 3, CellValue()}}, {{5, 3, CellValue::Number(4)}}),
       "\n・C2 が空なので、C列のデータは１つもありません。C5 などの下の数値は読み込んでいません。"},
      {"values below the end of a series that has some",
       notes(&LoadNotes::valuesBelowTheEnd, {{7, 2, CellValue::Number(4)}}),
       "\n・B5 が空なので、「１組」のデータはその上までとしました。B7 "
       "などの下の数値は読み込んでいません。"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(LoadNotice(row.notes, table), kOpening + row.lines);
  }
  // Without notes there is no notice at all, not even the opening, although the second series in
  // the table has no values.
  EXPECT_EQ(LoadNotice({}, table), std::nullopt);
}

}  // namespace
}  // namespace hakohige
