// Time of one load of a sheet through the spreadsheet interface and the embedded engine, on
// the shipped workbook and on the two generated large workbooks; beside them the time of
// merely inflating the large shared-strings part, the floor for a reader that must reach its
// last entries.
#include <benchmark/benchmark.h>
#include <zip.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "workbook/sheet_loader.h"
#include "workbook/xlsx/embedded_application.h"

namespace hakohige {
namespace {

const std::filesystem::path kShipped = HAKOHIGE_SHIPPED_WORKBOOK;
const std::filesystem::path kGenerated = HAKOHIGE_BENCH_WORKBOOKS;

void Load(benchmark::State& state, const std::filesystem::path& path, const std::string& sheet) {
  if (!std::filesystem::exists(path)) {
    state.SkipWithError(
        ("missing " + path.string() + ": build the target bench_workbooks").c_str());
    return;
  }
  SeriesTable table;
  for (auto _ : state) {
    LoadSheet(path, sheet, table, CreateApplication);
    benchmark::DoNotOptimize(table.count);
  }
}

void BM_LoadShipped(benchmark::State& state) { Load(state, kShipped, "サンプル"); }
void BM_LoadLongSheet(benchmark::State& state) {
  Load(state, kGenerated / "long_sheet.xlsx", "データ１");
}
void BM_LoadLargeStrings(benchmark::State& state) {
  Load(state, kGenerated / "large_strings.xlsx", "データ１");
}

void BM_InflateLargeSharedStrings(benchmark::State& state) {
  const std::filesystem::path path = kGenerated / "large_strings.xlsx";
  std::vector<char> buffer(64 * 1024);
  for (auto _ : state) {
    int error = 0;
    std::unique_ptr<zip_t, decltype(&zip_discard)> archive(
        zip_open(path.string().c_str(), ZIP_RDONLY, &error), &zip_discard);
    if (!archive) {
      state.SkipWithError("cannot open large_strings.xlsx: build the target bench_workbooks");
      return;
    }
    zip_file_t* entry = zip_fopen(archive.get(), "xl/sharedStrings.xml", 0);
    zip_int64_t total = 0;
    for (zip_int64_t n; (n = zip_fread(entry, buffer.data(), buffer.size())) > 0;) total += n;
    zip_fclose(entry);
    benchmark::DoNotOptimize(total);
  }
}

BENCHMARK(BM_LoadShipped)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadLongSheet)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadLargeStrings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InflateLargeSharedStrings)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hakohige

BENCHMARK_MAIN();
