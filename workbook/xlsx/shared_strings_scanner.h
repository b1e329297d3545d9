#pragma once

// The byte scanner of the shared-strings part: it finds the entries one after another by
// their tags alone and hands only the entries that are kept to the parser, which makes
// skipping the bulk of a large part cost little more than inflating it. It reads only the
// plain shape that spreadsheet programs write, checking what it passes over as the parser
// would, and leaves any other part to the parser.

#include <memory>
#include <string>

#include "workbook/xlsx/shared_string_entries.h"

namespace hakohige::xlsx {

// A reading of the part by the scanner: each entry that is kept is parsed, one that is
// skipped never is. nullptr when the part does not start in the plain shape the scan reads
// (UTF-8, at most a byte-order mark and a declaration that keeps it so, white space, and the
// start tag of a root <sst> of SpreadsheetML's namespace, which the parser reads); a part that
// leaves that shape further on stops the reading there (EntryReading::leftToParser), and the
// parser reads it from the start.
std::unique_ptr<EntryReading> ScanEntries(const ZipPackage& package, const std::string& storedName);

}  // namespace hakohige::xlsx
