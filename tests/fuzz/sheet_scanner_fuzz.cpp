// The fast worksheet scanner against the XML parser, on any bytes as a worksheet part. The
// first byte says how the scanner is fed: its low seven bits the most bytes it gets at a
// time (0 for whole chunks), its high bit whether it is stopped after every event.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "tests/support/scan_comparison.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::size_t readSize = (data[0] & 0x7F) == 0 ? std::size_t{1} << 16 : data[0] & 0x7F;
  const bool suspendEach = (data[0] & 0x80) != 0;
  const std::string_view part(reinterpret_cast<const char*>(data + 1), size - 1);
  const hakohige::testing::ScanComparison comparison =
      hakohige::testing::CompareScanner(part, readSize, suspendEach);
  const std::string disagreement = comparison.Disagreement();
  if (!disagreement.empty()) {
    std::fprintf(stderr, "%s\nscanner: %s\nparser:  %s\n", disagreement.c_str(),
                 comparison.scannerEvents.c_str(), comparison.parserEvents.c_str());
    std::abort();
  }
  return 0;
}
