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

}  // namespace
}  // namespace hakohige
