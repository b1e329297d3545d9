/*
 * Splits an input at its separators, builds a package around the pieces and then overwrites two
 * generated entries; joining is the inverse for five parts that hold no separator.
 */
#include "tests/fuzz/parts_input.h"

#include <array>

namespace hakohige::fuzz {

namespace {

// The order of the parts in the input, used as indices.
enum Part { kWorkbook, kSheet, kSharedStrings, kStyles, kRelationships, kPartCount };

void ReplaceEntry(std::vector<PackageEntry>& entries, const std::string& name,
                  const std::string& content) {
  if (content.empty()) return;
  for (PackageEntry& entry : entries) {
    // A name the package lacks is not added.
    if (entry.name == name) entry.content = content;
  }
}

}  // namespace

std::vector<PackageEntry> PartsPackage(std::string_view input) {
  std::array<std::string, kPartCount> parts;
  for (std::string& part : parts) {
    const size_t end = input.find(kPartSeparator);
    part = input.substr(0, end);
    // Parts not reached stay empty: one separator fills 0 and 1, leaving 2 to 4. Text after a
    // fifth separator is dropped.
    if (end == std::string_view::npos) break;
    input.remove_prefix(end + kPartSeparator.size());
  }
  WorkbookParts workbook;
  workbook.sheets.push_back({"サンプル", parts[kSheet]});
  workbook.sharedStrings = parts[kSharedStrings];
  workbook.styles = parts[kStyles];
  std::vector<PackageEntry> entries = BuildPackage(workbook);
  ReplaceEntry(entries, "xl/workbook.xml", parts[kWorkbook]);
  ReplaceEntry(entries, "xl/_rels/workbook.xml.rels", parts[kRelationships]);
  return entries;
}

std::string PartsInput(const std::vector<std::string>& parts) {
  std::string input;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) input += kPartSeparator;
    input += parts[i];
  }
  return input;
}

}  // namespace hakohige::fuzz
