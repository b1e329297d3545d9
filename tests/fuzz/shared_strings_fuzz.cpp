// The byte scanner of the shared-strings part against the parser, on any bytes as that part,
// packed into the zip in any of the ways the zip writer packs an entry. The first byte says
// which entries are kept (bit i for the entries i, i + 8, ...); the others are passed over.
// The second says how the part is packed: its low two bits the packing (tools/zip_writer.h),
// the rest one less than the bytes the first read gives where that packing puts them alone.
// The parser, which applies namespaces and markup compatibility in full, is the oracle:
// where the scanner leaves the part to it, the engine's reading is the parser's; elsewhere
// the two read the same entries with the same texts, and each refuses a part only where the
// other does too, wherever on the way each finds the fault.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/zip_writer.h"
#include "workbook/xlsx/package_source.h"
#include "workbook/xlsx/shared_string_entries.h"
#include "workbook/xlsx/shared_strings_scanner.h"
#include "workbook/xlsx/xlsx_fault.h"
#include "workbook/xlsx/zip_package.h"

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

[[noreturn]] void Disagree(const char* what, int index) {
  std::fprintf(stderr, "scanner and parser disagree at entry %d: %s\n", index, what);
  std::abort();
}

// Whether the reading, going on from where it stands, meets a fault before the part ends
// (or, for the scanner, before it leaves the part to the parser, which then answers).
bool FaultAhead(EntryReading& reading, int from) {
  for (int index = from; index < kMostEntries; ++index) {
    const Step step = Next(reading, false);
    if (step.failed) return true;
    if (!step.read) return false;
  }
  return false;
}

const hakohige::Packing kPackings[] = {hakohige::Packing::Deflated, hakohige::Packing::Stored,
                                       hakohige::Packing::FlushedEachByte,
                                       hakohige::Packing::FirstBytesAlone};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const unsigned kept = data[0];
  const hakohige::Packing packing = kPackings[data[1] & 3];
  const std::size_t first = (data[1] >> 2) + 1u;
  const std::string name = "xl/sharedStrings.xml";
  const std::string zip = hakohige::ZipBytes({hakohige::PackedEntry(
      name, std::string(reinterpret_cast<const char*>(data + 2), size - 2), packing, first)});
  std::unique_ptr<hakohige::xlsx::ZipPackage> package;
  try {
    package = std::make_unique<hakohige::xlsx::ZipPackage>(hakohige::xlsx::PackageSource(
        std::make_shared<const std::vector<unsigned char>>(zip.begin(), zip.end())));
  } catch (const XlsxFault&) {
    return 0;  // stored blocks that hold what reads as a second end of the zip's directory
  }
  hakohige::xlsx::ParsedEntries parsed(*package, name);
  std::unique_ptr<EntryReading> scanned;
  try {
    scanned = hakohige::xlsx::ScanEntries(*package, name);
  } catch (const XlsxFault&) {
    if (!FaultAhead(parsed, 0)) Disagree("a fault the parser does not find", 0);
    return 0;
  }
  if (!scanned) return 0;  // not in the plain shape: the parser alone reads it
  for (int index = 0; index < kMostEntries; ++index) {
    const bool keep = (kept >> (index % 8) & 1) != 0;
    const Step scan = Next(*scanned, keep);
    if (scanned->leftToParser()) return 0;  // the parser reads it from here, from the start
    const Step parse = Next(parsed, keep);
    if (scan.failed && parse.failed) return 0;
    if (scan.failed) {
      if (!parse.read || !FaultAhead(parsed, index + 1)) {
        Disagree("a fault the parser does not find", index);
      }
      return 0;
    }
    if (parse.failed) {
      const bool faultAhead = scan.read && FaultAhead(*scanned, index + 1);
      if (!faultAhead && !scanned->leftToParser()) {
        Disagree("the scanner reads a part the parser refuses", index);
      }
      return 0;
    }
    if (scan.read != parse.read) Disagree("one ends where the other reads an entry", index);
    if (!scan.read) return 0;
    if (keep && scan.text != parse.text) Disagree("another text", index);
  }
  return 0;
}
