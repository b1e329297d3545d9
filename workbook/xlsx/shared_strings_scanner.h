#pragma once

// The byte scanner of the shared-strings part: it finds the entries one after another by
// their tags alone and hands only the entries that are kept to the parser, which makes
// skipping the bulk of a large part cost little more than inflating it.

#include <memory>
#include <string>

#include "workbook/xlsx/shared_string_entries.h"

namespace hakohige::xlsx {

// A reading of the part by the scanner, which knows comments, CDATA sections, processing
// instructions and quoted attribute values, all it needs to find where each element starts
// and ends; each entry that is kept is parsed, one that is skipped never is. nullptr when the
// part is not in the plain form the scan reads exactly: UTF-8, with at most a byte-order mark
// and white space before its first markup, a declaration, if any, that keeps it in UTF-8, and
// no document type, which the parser answers.
std::unique_ptr<EntryReading> ScanEntries(const ZipPackage& package, const std::string& storedName);

}  // namespace hakohige::xlsx
