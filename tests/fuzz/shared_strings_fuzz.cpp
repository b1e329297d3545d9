// The byte scanner of the shared-strings part against the XML parser, on any bytes as that
// part. The first byte says which entries are kept (bit i for the entries i, i + 8, ...); the
// others are passed over. Where both read an entry kept, they give it the same text, and
// where both read to the end, they count the same entries. The scanner may read on where the
// parser finds a fault in what the scanner passes over unparsed (an element that is no
// entry, an entry not kept); a fault the scanner finds the parser must find too.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "tests/fuzz/read_workbook.h"
#include "tools/package_writer.h"
#include "workbook/xlsx/shared_string_entries.h"
#include "workbook/xlsx/shared_strings_scanner.h"
#include "workbook/xlsx/xlsx_fault.h"

namespace {

using hakohige::xlsx::EntryReading;
using hakohige::xlsx::XlsxFault;

// Entries beyond these are not compared: an input of 64 KiB holds no more of any length.
constexpr int kMostEntries = 1 << 14;

struct Step {
  bool read = false;  // an entry was read
  bool failed = false;
  std::optional<std::string> text;
};

Step Next(EntryReading& reading, bool keep) {
  Step step;
  try {
    step.read = reading.Advance(keep, step.text);
  } catch (const XlsxFault&) {
    step.failed = true;
  }
  return step;
}

void Disagree(const char* what, int index) {
  std::fprintf(stderr, "scanner and parser disagree at entry %d: %s\n", index, what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const unsigned kept = data[0];
  const std::string part(reinterpret_cast<const char*>(data + 1), size - 1);
  const std::filesystem::path& path = hakohige::fuzz::WorkbookPath();
  const std::string name = "xl/sharedStrings.xml";
  hakohige::WriteZip(path, {{name, part}});
  try {
    const hakohige::xlsx::ZipPackage package(path);
    std::unique_ptr<EntryReading> scanned = hakohige::xlsx::ScanEntries(package, name);
    if (!scanned) return 0;  // not in the plain form: the parser alone reads it
    hakohige::xlsx::ParsedEntries parsed(package, name);
    for (int index = 0; index < kMostEntries; ++index) {
      const bool keep = (kept >> (index % 8) & 1) != 0;
      const Step scan = Next(*scanned, keep);
      const Step parse = Next(parsed, keep);
      if (parse.failed) return 0;
      if (scan.failed) Disagree("a fault the parser does not find", index);
      if (scan.read != parse.read) Disagree("one ends where the other reads an entry", index);
      if (!scan.read) return 0;
      if (keep && scan.text != parse.text) Disagree("another text", index);
    }
  } catch (const XlsxFault&) {
  }
  return 0;
}
