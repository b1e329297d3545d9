// load_peak_memory WORKBOOK SHEET
//
// Prints how far one load of the sheet raises the process's peak resident memory above
// what the process held before it. Linux only: a measuring tool, not part of the program.
#include <sys/resource.h>

#include <iostream>

#include "workbook/sheet_loader.h"
#include "workbook/xlsx/embedded_application.h"

namespace {

long PeakKibibytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: load_peak_memory WORKBOOK SHEET\n";
    return 1;
  }
  hakohige::SeriesTable table;
  const long baseline = PeakKibibytes();
  try {
    hakohige::LoadSheet(argv[1], argv[2], table, hakohige::CreateApplication);
  } catch (const std::exception& error) {
    std::cerr << error.what() << "\n";
    return 1;
  }
  const long peak = PeakKibibytes();
  std::cout << "baseline " << baseline << " KiB, peak " << peak << " KiB, above baseline "
            << (peak - baseline) << " KiB\n";
  return 0;
}
