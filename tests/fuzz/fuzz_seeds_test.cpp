// The seed maker on a workbook that no seed can be made of whole: an entry that claims a
// terabyte is passed over with a line saying so, and the seeds go on.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/xlsx_fixture.h"
#include "tools/zip_writer.h"

namespace hakohige {
namespace {

struct SeedRun {
  int exitCode;
  std::string standardError;
};

SeedRun MakeSeeds(const testing::TempDir& dir, const std::string& mode,
                  const std::filesystem::path& input, const std::filesystem::path& output) {
  const std::filesystem::path errors = dir.path() / "stderr.txt";
  const std::string command = "'" + std::string(HAKOHIGE_FUZZ_SEEDS) + "' " + mode + " '" +
                              input.string() + "' '" + output.string() + "' 2>'" + errors.string() +
                              "'";
  const int status = std::system(command.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, testing::ReadBytes(errors)};
}

// The workbook of one sheet with shared strings, the part named claiming a terabyte.
std::string ClaimingATerabyte(const std::string& part) {
  WorkbookParts parts;
  parts.sheets = {{"データ１", testing::SheetXml("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c>"
                                                 "</row>")}};
  parts.sharedStrings = testing::SharedStringsXml("<si><t>身長</t></si>");
  std::vector<ZipEntry> entries;
  for (const PackageEntry& entry : BuildPackage(parts)) {
    entries.push_back(DeflatedEntry(entry.name, entry.content));
    if (entry.name == part) entries.back().claimedSize = std::uint64_t{1} << 40;
  }
  return ZipBytes(entries);
}

TEST(FuzzSeedsTest, AnEntryClaimingATerabyteIsPassedOver) {
  struct Row {
    const char* mode;
    std::string part;
    bool seedWritten;  // what the other parts make of a seed
  };
  const std::vector<Row> rows = {
      {"parts", "xl/sharedStrings.xml", true},
      {"parts", "xl/worksheets/sheet1.xml", false},
      {"sheet", "xl/worksheets/sheet1.xml", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.mode) + " " + row.part);
    testing::TempDir dir;
    const std::filesystem::path workbook =
        testing::WriteBytes(dir.path() / "bomb.xlsx", ClaimingATerabyte(row.part));
    const std::filesystem::path seed = dir.path() / "seed";
    const SeedRun run = MakeSeeds(dir, row.mode, workbook, seed);
    EXPECT_EQ(run.exitCode, 0) << run.standardError;
    EXPECT_NE(run.standardError.find(row.part + " is declared larger"), std::string::npos)
        << run.standardError;
    EXPECT_NE(run.standardError.find("passed over"), std::string::npos) << run.standardError;
    const bool written =
        std::filesystem::exists(seed.string() + ".parts") || std::filesystem::exists(seed);
    EXPECT_EQ(written, row.seedWritten);
  }
}

TEST(FuzzSeedsTest, SeedsOfLargePartsHoldNoMoreThanTheTargetsRead) {
  // A sheet of 2 MiB, shared strings of 1 MiB and styles of 300 KB, each far more than an
  // input of the targets (64 KiB) holds.
  std::string rows, items, formats;
  for (int r = 1; rows.size() < (2u << 20); ++r) {
    rows += "<row r=\"" + std::to_string(r) + "\"><c r=\"A" + std::to_string(r) + "\" t=\"s\"><v>" +
            std::to_string(r % 1000) + "</v></c></row>";
  }
  for (int i = 0; items.size() < (1u << 20); ++i) {
    items += "<si><t>記録 " + std::to_string(i) + "</t></si>";
  }
  for (int i = 0; formats.size() < 300000; ++i) formats += "<xf numFmtId=\"0\"/>";
  WorkbookParts parts;
  parts.sheets = {{"データ１", testing::SheetXml(rows)}};
  parts.sharedStrings = testing::SharedStringsXml(items);
  parts.styles = testing::StylesXml("", formats);
  testing::TempDir dir;
  const std::filesystem::path workbook = dir.path() / "large.xlsx";
  testing::WriteWorkbook(workbook, parts);
  struct Row {
    const char* mode;
    std::vector<std::string> seeds;  // the files written, after OUT
  };
  const std::vector<Row> modes = {
      {"parts", {".parts", "-sample.parts"}},
      {"sheet", {""}},
      {"strings", {""}},
  };
  for (const Row& row : modes) {
    SCOPED_TRACE(row.mode);
    const std::filesystem::path out = dir.path() / row.mode;
    const SeedRun run = MakeSeeds(dir, row.mode, workbook, out);
    EXPECT_EQ(run.exitCode, 0) << run.standardError;
    for (const std::string& seed : row.seeds) {
      SCOPED_TRACE(seed);
      const std::string bytes = testing::ReadBytes(out.string() + seed);
      EXPECT_LE(bytes.size(), 65536u);
      // Most of what the targets read, ended after whole markup.
      EXPECT_GE(bytes.size(), 60000u);
      EXPECT_EQ(bytes.back(), '>');
    }
  }
}

}  // namespace
}  // namespace hakohige
