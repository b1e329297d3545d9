// Time of one load of a sheet through the spreadsheet interface and the embedded engine, on
// the shipped workbook and on the three generated large workbooks; beside them the time of
// merely inflating the large part of each with zlib and computing its checksum, the floor
// for a reader that checks every part it reads to its end.
#include <benchmark/benchmark.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "workbook/sheet_loader.h"
#include "workbook/xlsx/embedded_application.h"
#include "workbook/xlsx/zip_layout.h"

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
void BM_LoadMillionStrings(benchmark::State& state) {
  Load(state, kGenerated / "million_strings.xlsx", "データ１");
}

// Opens the workbook, finds one of its parts in the central directory and inflates it with
// zlib alone, computing its checksum and reading nothing of it.
void Inflate(benchmark::State& state, const std::string& workbook, const char* part) {
  const std::filesystem::path path = kGenerated / workbook;
  if (!std::filesystem::exists(path)) {
    state.SkipWithError(("missing " + workbook + ": build the target bench_workbooks").c_str());
    return;
  }
  std::vector<char> data(64 * 1024);
  std::vector<char> inflated(64 * 1024);
  for (auto _ : state) {
    std::ifstream file(path, std::ios::binary);
    const std::vector<xlsx::ZipEntryRecord> records =
        xlsx::ReadZipLayout(file, std::filesystem::file_size(path));
    const auto record = std::find_if(records.begin(), records.end(),
                                     [&](const xlsx::ZipEntryRecord& r) { return r.name == part; });
    if (record == records.end() || record->method != 8) {
      state.SkipWithError((workbook + " holds no deflated " + part).c_str());
      return;
    }
    z_stream stream{};
    inflateInit2(&stream, -15);
    file.seekg(static_cast<std::streamoff>(record->data));
    std::uint64_t left = record->compressedSize;
    std::uint64_t total = 0;
    uLong crc = crc32(0, nullptr, 0);
    int status = Z_OK;
    while (status == Z_OK && left > 0) {
      const auto piece = static_cast<std::streamsize>(std::min<std::uint64_t>(left, data.size()));
      file.read(data.data(), piece);
      left -= static_cast<std::uint64_t>(piece);
      stream.next_in = reinterpret_cast<Bytef*>(data.data());
      stream.avail_in = static_cast<uInt>(piece);
      do {
        stream.next_out = reinterpret_cast<Bytef*>(inflated.data());
        stream.avail_out = static_cast<uInt>(inflated.size());
        status = inflate(&stream, Z_NO_FLUSH);
        const uInt produced = static_cast<uInt>(inflated.size()) - stream.avail_out;
        crc = crc32(crc, reinterpret_cast<const Bytef*>(inflated.data()), produced);
        total += produced;
      } while (status == Z_OK && stream.avail_out == 0);
    }
    inflateEnd(&stream);
    if (status != Z_STREAM_END || crc != record->crc) {
      state.SkipWithError((part + std::string(" does not inflate to its checksum")).c_str());
      return;
    }
    benchmark::DoNotOptimize(total);
  }
}

void BM_InflateLargeSharedStrings(benchmark::State& state) {
  Inflate(state, "large_strings.xlsx", "xl/sharedStrings.xml");
}
void BM_InflateMillionStrings(benchmark::State& state) {
  Inflate(state, "million_strings.xlsx", "xl/sharedStrings.xml");
}
void BM_InflateLongSheet(benchmark::State& state) {
  Inflate(state, "long_sheet.xlsx", "xl/worksheets/sheet1.xml");
}

BENCHMARK(BM_LoadShipped)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadLongSheet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadLargeStrings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InflateLargeSharedStrings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadMillionStrings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InflateMillionStrings)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InflateLongSheet)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace hakohige

BENCHMARK_MAIN();
