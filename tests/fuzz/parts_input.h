#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tools/package_writer.h"

namespace hakohige::fuzz {

// A fuzz input for the parts of a workbook: the workbook part, the worksheet, the shared
// strings, the styles and the workbook's relationships, in that order, each ending at a line
// that holds only the separator. Mutating these texts reaches the XML layers, which the
// deflated bytes of a zip hide behind their CRCs.
inline constexpr std::string_view kPartSeparator = "\n====\n";

// The package the parts make: generated around them as for any test workbook, with one
// worksheet named サンプル. An empty workbook part or relationships part keeps the generated
// one; an empty shared strings or styles part is left out.
std::vector<PackageEntry> PartsPackage(std::string_view input);

// Joins parts, in the order above, into an input of this form; seeds are made with it.
std::string PartsInput(const std::vector<std::string>& parts);

}  // namespace hakohige::fuzz
