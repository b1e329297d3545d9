#pragma once

// What reading a package's parts has cost so far, counted by each layer that does the work:
// the zip layer's inflating, the parser's bytes, the worksheet scanner's comparisons and the
// number styles' classifying. For the tests that check that the work grows with the input
// and no faster.

#include <cstdint>

namespace hakohige::xlsx {

struct ReadingWork {
  std::uint64_t inflatedBytes = 0;  // inflated from entries, counting every entry read again
  std::uint64_t parsedBytes = 0;    // given to the XML parser, counting what it looks at again
  std::uint64_t comparedAttributeNames = 0;  // by the worksheet scanner, for duplicates
  std::uint64_t classifiedFormatBytes = 0;   // of number format codes, counting each again
};

}  // namespace hakohige::xlsx
