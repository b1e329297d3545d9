// Makes seeds for the fuzz targets from workbooks and parts kept as text.
//   fuzz_seeds parts WORKBOOK OUT   the parts of a workbook as OUT.parts, and as
//                                   OUT-sample.parts with the workbook part generated
//   fuzz_seeds package PARTS OUT    the package that the parts input PARTS makes
//   fuzz_seeds layouts PARTS OUT    that package in the zip layouts of real writers, as
//                                   OUT-pipe.xlsx, OUT-archive-utility.xlsx, OUT-zip64.xlsx,
//                                   OUT-descriptor.xlsx and OUT-zip64-end.xlsx
//   fuzz_seeds sheet WORKBOOK OUT   the first worksheet of a workbook as OUT, after a byte
//                                   that asks for whole reads
//   fuzz_seeds strings WORKBOOK OUT the shared strings of a workbook as OUT, after a byte
//                                   that keeps some entries and passes over the others and
//                                   one that packs the part as deflated
// The workbooks are read as zips by the engine's own zip layer. A workbook that it does not
// read gives no seed and no failure: the real corpus holds broken ones on purpose, and the
// bytes themselves are seeds of the workbook target. Nor does an entry larger than the
// engine's cap: it is passed over, with a line saying so. A seed holds no more than the fuzz
// targets read of an input (kSeedLimit): the parts are read as a stream and only their
// first bytes are kept, so that a workbook of the largest parts the engine reads makes its
// seeds in a fraction of a second and a few hundred KiB.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tests/fuzz/parts_input.h"
#include "tests/support/xlsx_fixture.h"
#include "tools/tool_main.h"
#include "tools/zip_writer.h"
#include "workbook/xlsx/limits.h"
#include "workbook/xlsx/package_source.h"
#include "workbook/xlsx/xlsx_fault.h"
#include "workbook/xlsx/zip_layout.h"
#include "workbook/xlsx/zip_package.h"

namespace {

using hakohige::xlsx::ZipPackage;

// Bytes of an input that the fuzz targets of the workbook's parts read: scripts/fuzz.sh runs
// them with -max_len=65536.
constexpr std::size_t kSeedLimit = 1 << 16;

// The package of a workbook, or none when the engine does not read it as a zip.
std::unique_ptr<ZipPackage> OpenPackage(const std::string& workbookPath) {
  try {
    return std::make_unique<ZipPackage>(hakohige::PathFromUtf8(workbookPath));
  } catch (const hakohige::xlsx::XlsxFault&) {
    return nullptr;
  }
}

// text, or where it is longer than limit its first bytes up to limit, ended after the last
// '>' among them where there is one.
std::string EndedAtMarkup(std::string text, std::size_t limit) {
  if (text.size() <= limit) return text;
  const std::size_t end = limit == 0 ? std::string::npos : text.rfind('>', limit - 1);
  text.resize(end == std::string::npos ? limit : end + 1);
  return text;
}

// The first bytes of one entry, up to limit, read as a stream and ended after the last '>'
// they hold where the entry goes on beyond them, so that no more of it is inflated or held;
// nothing when it is absent or does not inflate, or when it is declared larger than the
// engine reads any part (a line on standard error says so), so that a workbook claiming an
// entry of a terabyte gives no seed of it and stops nothing.
std::string EntryText(const ZipPackage& package, const std::string& partName,
                      std::size_t limit = kSeedLimit) {
  try {
    const std::unique_ptr<hakohige::xlsx::EntryReader> entry = package.Open(partName);
    if (!entry) return "";
    // One byte beyond the limit tells whether the entry goes on.
    std::string text(limit + 1, '\0');
    std::size_t held = 0;
    while (held < text.size()) {
      const std::size_t n = entry->Read(text.data() + held, text.size() - held);
      if (n == 0) break;
      held += n;
    }
    text.resize(held);
    return EndedAtMarkup(std::move(text), limit);
  } catch (const hakohige::xlsx::XlsxFault& fault) {
    if (fault.kind == hakohige::WorkbookErrorKind::TooLarge) {
      std::fprintf(stderr,
                   "fuzz_seeds: %s is declared larger, beyond the engine's cap of %llu bytes; "
                   "passed over\n",
                   partName.c_str(),
                   static_cast<unsigned long long>(hakohige::xlsx::kInflatedEntryCap));
    }
    return "";
  }
}

// The worksheet that comes first by name, sheet1.xml in what most programs write.
std::string FirstWorksheet(const std::string& workbookPath, const ZipPackage& package,
                           std::size_t limit = kSeedLimit) {
  constexpr std::string_view kFolder = "xl/worksheets/";
  const hakohige::xlsx::PackageSource source(hakohige::PathFromUtf8(workbookPath));
  std::vector<std::string> sheets;
  for (const hakohige::xlsx::ZipEntryRecord& record :
       hakohige::xlsx::ReadZipLayout(*source.Open(), source.Size())) {
    const std::string_view entry(record.name);
    if (entry.starts_with(kFolder) && entry.ends_with(".xml") &&
        entry.find('/', kFolder.size()) == std::string_view::npos) {
      sheets.push_back(record.name);
    }
  }
  if (sheets.empty()) return "";
  return EntryText(package, *std::min_element(sheets.begin(), sheets.end()), limit);
}

// The parts cut to share the seed's bytes: each gets as much as it needs up to an equal
// share of what the smaller ones leave, and is ended after the last '>' of what it keeps.
std::vector<std::string> Fitted(std::vector<std::string> parts, std::size_t limit) {
  std::vector<std::size_t> order(parts.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return parts[a].size() < parts[b].size(); });
  std::size_t left = limit;
  for (std::size_t k = 0; k < order.size(); ++k) {
    std::string& part = parts[order[k]];
    part = EndedAtMarkup(std::move(part), left / (order.size() - k));
    left -= part.size();
  }
  return parts;
}

int WriteParts(const std::string& workbookPath, const std::string& out) {
  const std::unique_ptr<ZipPackage> package = OpenPackage(workbookPath);
  if (!package) return 0;
  const std::string workbook = EntryText(*package, "xl/workbook.xml");
  const std::string sheet = FirstWorksheet(workbookPath, *package);
  const std::string sharedStrings = EntryText(*package, "xl/sharedStrings.xml");
  const std::string styles = EntryText(*package, "xl/styles.xml");
  if (sheet.empty()) return 0;
  using hakohige::fuzz::kPartSeparator;
  using hakohige::fuzz::PartsInput;
  for (const bool sample : {false, true}) {
    std::vector<std::string> parts = {sample ? "" : workbook, sheet, sharedStrings, styles};
    parts = Fitted(std::move(parts), kSeedLimit - (parts.size() - 1) * kPartSeparator.size());
    hakohige::testing::WriteBytes(out + (sample ? "-sample.parts" : ".parts"), PartsInput(parts));
  }
  return 0;
}

int WriteSheet(const std::string& workbookPath, const std::string& out) {
  const std::unique_ptr<ZipPackage> package = OpenPackage(workbookPath);
  if (!package) return 0;
  const std::string sheet = FirstWorksheet(workbookPath, *package, kSeedLimit - 1);
  if (!sheet.empty()) hakohige::testing::WriteBytes(out, std::string(1, '\0') + sheet);
  return 0;
}

int WriteSharedStrings(const std::string& workbookPath, const std::string& out) {
  const std::unique_ptr<ZipPackage> package = OpenPackage(workbookPath);
  if (!package) return 0;
  const std::string strings = EntryText(*package, "xl/sharedStrings.xml", kSeedLimit - 2);
  // Entries 0, 2, 5 and 7 of every eight kept; the part deflated as writers deflate it.
  if (!strings.empty()) hakohige::testing::WriteBytes(out, std::string("\xA5\0", 2) + strings);
  return 0;
}

// The local headers as writers to a pipe (Info-ZIP, bsdtar), macOS Archive Utility, zlib's
// minizip with zip64 (libxlsxwriter) and any writer with a data descriptor fill them, and the
// zip64 end records with 0xFFFF as the disk numbers of the plain one, as some writers of
// zip64 files leave them.
int WriteLayouts(const std::string& partsPath, const std::string& out) {
  using hakohige::ZipEnd;
  using hakohige::ZipEntry;
  struct Layout {
    const char* name;
    void (*entry)(ZipEntry&);
    void (*end)(ZipEnd&);
  };
  const auto asWritten = [](ZipEnd&) {};
  const std::vector<Layout> layouts = {
      {"pipe",
       [](ZipEntry& entry) {
         entry.dataDescriptor = true;
         entry.localCrc = entry.localCompressedSize = false;
       },
       asWritten},
      {"archive-utility",
       [](ZipEntry& entry) {
         entry.dataDescriptor = true;
         entry.localCrc = entry.localSize = false;
       },
       asWritten},
      {"zip64",
       [](ZipEntry& entry) {
         entry.localZip64 = true;
         entry.localVersion = 45;
       },
       asWritten},
      {"descriptor",
       [](ZipEntry& entry) {
         entry.dataDescriptor = true;
         entry.localCrc = entry.localCompressedSize = entry.localSize = false;
       },
       asWritten},
      {"zip64-end", [](ZipEntry&) {}, [](ZipEnd& end) { end.zip64 = end.saturatedDisks = true; }},
  };
  const std::vector<hakohige::PackageEntry> package =
      hakohige::fuzz::PartsPackage(hakohige::testing::ReadBytes(partsPath));
  for (const Layout& layout : layouts) {
    std::vector<ZipEntry> entries;
    for (const hakohige::PackageEntry& entry : package) {
      entries.push_back(hakohige::DeflatedEntry(entry.name, entry.content));
      layout.entry(entries.back());
    }
    ZipEnd end;
    layout.end(end);
    hakohige::testing::WriteBytes(out + "-" + layout.name + ".xlsx",
                                  hakohige::ZipBytes(entries, end));
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(
        stderr,
        "usage: fuzz_seeds parts WORKBOOK OUT | package PARTS OUT | layouts PARTS OUT | sheet "
        "WORKBOOK OUT | strings WORKBOOK OUT\n");
    return 2;
  }
  const std::string mode = argv[1];
  try {
    if (mode == "parts") return WriteParts(argv[2], argv[3]);
    if (mode == "sheet") return WriteSheet(argv[2], argv[3]);
    if (mode == "strings") return WriteSharedStrings(argv[2], argv[3]);
    if (mode == "layouts") return WriteLayouts(argv[2], argv[3]);
    if (mode == "package") {
      hakohige::WriteZip(argv[3],
                         hakohige::fuzz::PartsPackage(hakohige::testing::ReadBytes(argv[2])));
      return 0;
    }
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "fuzz_seeds: %s\n", failure.what());
    return 1;
  }
  std::fprintf(stderr, "fuzz_seeds: unknown mode %s\n", mode.c_str());
  return 2;
}
