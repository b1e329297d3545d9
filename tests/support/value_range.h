#pragma once

// Series of whole numbers for the tests of the statistics and of the view.

#include <vector>

namespace hakohige::testing {

// first, first + 1, ..., last.
inline std::vector<double> ValuesFromTo(int first, int last) {
  std::vector<double> values;
  for (int v = first; v <= last; ++v) values.push_back(v);
  return values;
}

}  // namespace hakohige::testing
