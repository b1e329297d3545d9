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
//                                   that keeps some entries and passes over the others
// A workbook that cannot be read as a zip gives no seed and no failure: the real corpus holds
// broken ones on purpose, and the bytes themselves are seeds of the workbook target. Nor does
// an entry larger than the engine's cap: it is passed over, with a line saying so.
#include <zip.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tests/fuzz/parts_input.h"
#include "tests/support/raw_zip.h"
#include "tests/support/xlsx_fixture.h"
#include "workbook/xlsx/limits.h"

namespace {

using Archive = std::unique_ptr<zip_t, decltype(&zip_discard)>;

// The whole of one entry, read in pieces; nothing when it is absent, does not inflate, or is
// larger than the engine reads any part (a line on standard error says so), so that a
// workbook claiming an entry of a terabyte gives no seed of it and stops nothing.
std::string EntryText(zip_t* archive, zip_int64_t index) {
  constexpr std::uint64_t kCap = hakohige::xlsx::kInflatedEntryCap;
  zip_stat_t stat;
  if (index < 0 || zip_stat_index(archive, static_cast<zip_uint64_t>(index), 0, &stat) != 0) {
    return "";
  }
  const char* name = (stat.valid & ZIP_STAT_NAME) ? stat.name : "an entry";
  const auto passOver = [&](const char* why) {
    std::fprintf(stderr, "fuzz_seeds: %s %s, beyond the engine's cap of %llu bytes; passed over\n",
                 name, why, static_cast<unsigned long long>(kCap));
    return std::string();
  };
  if ((stat.valid & ZIP_STAT_SIZE) != 0 && stat.size > kCap) return passOver("is declared larger");
  std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(
      zip_fopen_index(archive, static_cast<zip_uint64_t>(index), 0), &zip_fclose);
  if (!file) return "";
  std::string text;
  char piece[1 << 16];
  for (;;) {
    const zip_int64_t n = zip_fread(file.get(), piece, sizeof piece);
    if (n < 0) return "";
    if (n == 0) return text;
    text.append(piece, static_cast<std::size_t>(n));
    if (text.size() > kCap) return passOver("inflates larger");
  }
}

std::string NamedEntry(zip_t* archive, const char* name) {
  return EntryText(archive, zip_name_locate(archive, name, ZIP_FL_NOCASE));
}

// The worksheet that comes first by name, sheet1.xml in what most programs write.
std::string FirstWorksheet(zip_t* archive) {
  constexpr std::string_view kFolder = "xl/worksheets/";
  std::vector<std::pair<std::string, zip_int64_t>> sheets;
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0);
    if (name == nullptr) continue;
    const std::string_view entry(name);
    if (entry.starts_with(kFolder) && entry.ends_with(".xml") &&
        entry.find('/', kFolder.size()) == std::string_view::npos) {
      sheets.emplace_back(std::string(entry), i);
    }
  }
  if (sheets.empty()) return "";
  std::sort(sheets.begin(), sheets.end());
  return EntryText(archive, sheets.front().second);
}

int WriteParts(const std::string& workbookPath, const std::string& out) {
  int error = 0;
  Archive archive(zip_open(workbookPath.c_str(), ZIP_RDONLY, &error), &zip_discard);
  if (!archive) return 0;
  const std::string workbook = NamedEntry(archive.get(), "xl/workbook.xml");
  const std::string sheet = FirstWorksheet(archive.get());
  const std::string sharedStrings = NamedEntry(archive.get(), "xl/sharedStrings.xml");
  const std::string styles = NamedEntry(archive.get(), "xl/styles.xml");
  if (sheet.empty()) return 0;
  using hakohige::fuzz::PartsInput;
  hakohige::testing::WriteBytes(out + ".parts",
                                PartsInput({workbook, sheet, sharedStrings, styles}));
  hakohige::testing::WriteBytes(out + "-sample.parts",
                                PartsInput({"", sheet, sharedStrings, styles}));
  return 0;
}

int WriteSheet(const std::string& workbookPath, const std::string& out) {
  int error = 0;
  Archive archive(zip_open(workbookPath.c_str(), ZIP_RDONLY, &error), &zip_discard);
  if (!archive) return 0;
  const std::string sheet = FirstWorksheet(archive.get());
  if (!sheet.empty()) hakohige::testing::WriteBytes(out, std::string(1, '\0') + sheet);
  return 0;
}

int WriteSharedStrings(const std::string& workbookPath, const std::string& out) {
  int error = 0;
  Archive archive(zip_open(workbookPath.c_str(), ZIP_RDONLY, &error), &zip_discard);
  if (!archive) return 0;
  const std::string strings = NamedEntry(archive.get(), "xl/sharedStrings.xml");
  // Entries 0, 2, 5 and 7 of every eight kept.
  if (!strings.empty()) hakohige::testing::WriteBytes(out, std::string(1, '\xA5') + strings);
  return 0;
}

// The local headers as writers to a pipe (Info-ZIP, bsdtar), macOS Archive Utility, zlib's
// minizip with zip64 (libxlsxwriter) and any writer with a data descriptor fill them, and the
// zip64 end records with 0xFFFF as the disk numbers of the plain one, as some writers of
// zip64 files leave them.
int WriteLayouts(const std::string& partsPath, const std::string& out) {
  using hakohige::testing::RawZipEnd;
  using hakohige::testing::RawZipEntry;
  struct Layout {
    const char* name;
    void (*entry)(RawZipEntry&);
    void (*end)(RawZipEnd&);
  };
  const auto asWritten = [](RawZipEnd&) {};
  const std::vector<Layout> layouts = {
      {"pipe",
       [](RawZipEntry& entry) {
         entry.dataDescriptor = true;
         entry.localCrc = entry.localCompressedSize = false;
       },
       asWritten},
      {"archive-utility",
       [](RawZipEntry& entry) {
         entry.dataDescriptor = true;
         entry.localCrc = entry.localSize = false;
       },
       asWritten},
      {"zip64",
       [](RawZipEntry& entry) {
         entry.localZip64 = true;
         entry.localVersion = 45;
       },
       asWritten},
      {"descriptor",
       [](RawZipEntry& entry) {
         entry.dataDescriptor = true;
         entry.localCrc = entry.localCompressedSize = entry.localSize = false;
       },
       asWritten},
      {"zip64-end", [](RawZipEntry&) {},
       [](RawZipEnd& end) { end.zip64 = end.saturatedDisks = true; }},
  };
  const std::vector<hakohige::PackageEntry> package =
      hakohige::fuzz::PartsPackage(hakohige::testing::ReadBytes(partsPath));
  for (const Layout& layout : layouts) {
    std::vector<RawZipEntry> entries;
    for (const hakohige::PackageEntry& entry : package) {
      entries.push_back(hakohige::testing::DeflatedEntry(entry.name, entry.content));
      layout.entry(entries.back());
    }
    RawZipEnd end;
    layout.end(end);
    hakohige::testing::WriteBytes(out + "-" + layout.name + ".xlsx",
                                  hakohige::testing::RawZip(entries, end));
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
