// Time of one load of a sheet through the spreadsheet interface and the embedded engine, on
// the shipped workbook and on the two generated large workbooks; beside them the time of
// merely inflating the large part of each, the floor for a reader that checks every part
// it reads to its end.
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

// Opens the workbook and inflates one of its parts, reading nothing of it.
void Inflate(benchmark::State& state, const std::string& workbook, const char* part) {
  const std::filesystem::path path = kGenerated / workbook;
  std::vector<char> buffer(64 * 1024);
  for (auto _ : state) {
    int error = 0;
    std::unique_ptr<zip_t, decltype(&zip_discard)> archive(
        zip_open(path.string().c_str(), ZIP_RDONLY, &error), &zip_discard);
    if (!archive) {
      state.SkipWithError(
          ("cannot open " + workbook + ": build the target bench_workbooks").c_str());
      return;
    }
    zip_file_t* entry = zip_fopen(archive.get(), part, 0);
    zip_int64_t total = 0;
    for (zip_int64_t n; (n = zip_fread(entry, buffer.data(), buffer.size())) > 0;) total += n;
    zip_fclose(entry);
    benchmark::DoNotOptimize(total);
  }
}

void BM_InflateLargeSharedStrings(benchmark::State& state) {
  Inflate(state, "large_strings.xlsx", "xl/sharedStrings.xml");
}
void BM_InflateLongSheet(benchmark::State& state) {
  Inflate(state, "long_sheet.xlsx", "xl/worksheets/sheet1.xml");
}

BENCHMARK(BM_LoadShipped)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadLongSheet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadLargeStrings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InflateLargeSharedStrings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InflateLongSheet)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hakohige

BENCHMARK_MAIN();
