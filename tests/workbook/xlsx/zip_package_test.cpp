// Finding a part of a package: by its part name in any ASCII case and either encoding of its
// octets, with the name it is stored under for messages, and no reader at all for a part the
// package does not hold.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/zip_writer.h"
#include "workbook/xlsx/package_source.h"
#include "workbook/xlsx/zip_package.h"

namespace hakohige {
namespace {

TEST(ZipPackage, OpensAPartByItsNameInAnyCaseAndNoneThatIsMissing) {
  const std::string zip = ZipBytes(
      {StoredEntry("xl/sharedStrings.xml", "<sst/>"), DeflatedEntry("xl/Workbook.xml", "<w/>"),
       StoredEntry("[Content_Types].xml", "<Types/>"), StoredEntry("xl/%E3%82%B7.xml", "<s/>")});
  const xlsx::ZipPackage package(xlsx::PackageSource(
      std::make_shared<const std::vector<unsigned char>>(zip.begin(), zip.end())));
  struct Row {
    const char* name;
    const char* asked;
    std::optional<std::string> stored;  // nullopt: the package holds no such part
    std::string content;
  };
  const std::vector<Row> rows = {
      {"as stored", "xl/sharedStrings.xml", "xl/sharedStrings.xml", "<sst/>"},
      {"in another case", "XL/SHAREDSTRINGS.XML", "xl/sharedStrings.xml", "<sst/>"},
      {"deflated, in another case", "xl/workbook.xml", "xl/Workbook.xml", "<w/>"},
      {"by the encoding of its octets", "xl/シ.xml", "xl/%E3%82%B7.xml", "<s/>"},
      {"by its octets in small letters", "xl/%e3%82%b7.xml", "xl/%E3%82%B7.xml", "<s/>"},
      // No part, but an entry the package format itself names.
      {"the content types", "[content_types].xml", "[Content_Types].xml", "<Types/>"},
      {"missing", "xl/styles.xml", std::nullopt, ""},
      {"a folder of a part", "xl", std::nullopt, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(package.StoredName(row.asked), row.stored);
    const std::unique_ptr<xlsx::EntryReader> entry = package.Open(row.asked);
    ASSERT_EQ(entry != nullptr, row.stored.has_value());
    if (!entry) continue;
    EXPECT_EQ(entry->name(), *row.stored);
    std::string content(64, '\0');
    content.resize(entry->Read(content.data(), content.size()));
    EXPECT_EQ(content, row.content);
  }
}

}  // namespace
}  // namespace hakohige
