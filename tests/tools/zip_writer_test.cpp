// The zip writer of the tools and the tests, read back by the engine's own zip layer, which
// checks every checksum and size and that the local headers agree with the central
// directory: the entries stand in the order given, each name is flagged as UTF-8 where it is
// not plain ASCII, and each content reads back as it was given.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/xlsx_fixture.h"
#include "tools/package_writer.h"
#include "tools/zip_writer.h"
#include "workbook/xlsx/package_source.h"
#include "workbook/xlsx/zip_layout.h"
#include "workbook/xlsx/zip_package.h"

namespace hakohige {
namespace {

constexpr std::uint16_t kUtf8Name = 0x0800;

// Lines unlike each other, so that their deflated data are longer than one output buffer
// of the writer's deflating.
std::string ManyLines() {
  std::string text;
  for (int i = 0; i < 20000; ++i) {
    text += "<row r=\"" + std::to_string(i) + "\"><v>" + std::to_string(i * 7919 % 100003) +
            "</v></row>\n";
  }
  return text;
}

// The central directory's records, in its order.
std::vector<xlsx::ZipEntryRecord> RecordsOf(const std::filesystem::path& path) {
  const xlsx::PackageSource source(path);
  return xlsx::ReadZipLayout(*source.Open(), source.Size());
}

TEST(ZipWriterTest, EntriesReadBackInOrderWithTheirNamesAndChecksums) {
  struct Row {
    const char* label;
    ZipEntry entry;
    bool utf8Flagged;
    std::uint32_t crc;  // from another implementation of CRC-32; 0 where not given
  };
  const std::vector<Row> rows = {
      {"stored, ASCII name", StoredEntry("xl/a.xml", "<a/>"), false, 0x01D11CD4},
      {"deflated, Japanese name", DeflatedEntry("xl/記録/表.xml", "表の記録"), true, 0xE25066B6},
      {"stored, empty", StoredEntry("xl/empty.xml", ""), false, 0},
      {"deflated, empty", DeflatedEntry("xl/empty2.xml", ""), false, 0},
      {"deflated, longer than a buffer", DeflatedEntry("xl/worksheets/sheet1.xml", ManyLines()),
       false, 0},
      {"deflated, a stretch kept as it is", DeflatedEntry("xl/plain.xml", ManyLines(), 1000, 50000),
       false, 0},
  };
  std::vector<ZipEntry> entries;
  for (const Row& row : rows) entries.push_back(row.entry);
  const testing::TempDir dir;
  const std::filesystem::path path = testing::WriteBytes(dir.path() / "out.zip", ZipBytes(entries));

  const std::vector<xlsx::ZipEntryRecord> records = RecordsOf(path);
  ASSERT_EQ(records.size(), rows.size());
  const xlsx::ZipPackage package(path);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const Row& row = rows[i];
    SCOPED_TRACE(row.label);
    const xlsx::ZipEntryRecord& record = records[i];
    EXPECT_EQ(record.name, row.entry.name);
    EXPECT_EQ(record.method, row.entry.method);
    EXPECT_EQ((record.flags & kUtf8Name) != 0, row.utf8Flagged);
    EXPECT_EQ(record.size, row.entry.content.size());
    if (row.crc != 0) {
      EXPECT_EQ(record.crc, row.crc);
    }
    EXPECT_TRUE(testing::PartContent(package, row.entry.name) == row.entry.content);
  }
}

// The tools' packages, deflated and stored alike, go through the same writer.
TEST(ZipWriterTest, PackagesReadBackInTheOrderGiven) {
  const std::vector<PackageEntry> entries = {
      {"[Content_Types].xml", "<Types/>"},
      {"_rels/.rels", "<Relationships/>"},
      {"xl/worksheets/sheet2.xml", ManyLines()},
      {"xl/worksheets/sheet1.xml", "<worksheet/>"},
  };
  for (const ZipMethod method : {ZipMethod::Deflate, ZipMethod::Store}) {
    SCOPED_TRACE(method == ZipMethod::Deflate ? "deflated" : "stored");
    const testing::TempDir dir;
    const std::filesystem::path path = dir.path() / "book.xlsx";
    WriteZip(path, entries, method);
    const std::vector<xlsx::ZipEntryRecord> records = RecordsOf(path);
    ASSERT_EQ(records.size(), entries.size());
    const xlsx::ZipPackage package(path);
    for (std::size_t i = 0; i < entries.size(); ++i) {
      SCOPED_TRACE(entries[i].name);
      EXPECT_EQ(records[i].name, entries[i].name);
      EXPECT_EQ(records[i].method, method == ZipMethod::Deflate ? 8 : 0);
      EXPECT_TRUE(testing::PartContent(package, entries[i].name) == entries[i].content);
    }
  }
}

}  // namespace
}  // namespace hakohige
