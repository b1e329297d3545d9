// The byte scanner of the shared-strings part against the parser: which parts it reads, which
// it leaves to the parser, and that the entry read is the same either way.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/xlsx_fixture.h"
#include "tools/zip_writer.h"
#include "workbook/xlsx/package_source.h"
#include "workbook/xlsx/shared_string_entries.h"
#include "workbook/xlsx/shared_strings_scanner.h"
#include "workbook/xlsx/xlsx_fault.h"
#include "workbook/xlsx/zip_package.h"

namespace hakohige {
namespace {

const std::string kPart = "xl/sharedStrings.xml";
const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>";
const std::string kRoot = "<sst xmlns=\"" + std::string(testing::kMainNamespace) + "\">";
const std::string kEntry = "<si><t>a</t></si>";

std::string Part(const std::string& before, const std::string& entry = kEntry) {
  return before + kRoot + entry + "</sst>";
}

// One stored block of deflated data, the last when final is set.
std::string StoredBlock(std::string_view bytes, bool final) {
  const auto length = static_cast<unsigned>(bytes.size());
  std::string block{static_cast<char>(final ? 1 : 0), static_cast<char>(length & 0xFF),
                    static_cast<char>(length >> 8), static_cast<char>(~length & 0xFF),
                    static_cast<char>((~length >> 8) & 0xFF)};
  return block + std::string(bytes);
}

// The part deflated so that the first read of it gives its first `first` bytes alone: they
// stand in a block of their own, followed by empty blocks that fill more than the first
// piece of the data the zip layer inflates at a time (64 KiB).
ZipEntry FirstReadGives(const std::string& content, std::size_t first) {
  std::string data = StoredBlock(std::string_view(content).substr(0, first), false);
  for (int i = 0; i < 14000; ++i) data += StoredBlock("", false);
  data += StoredBlock(std::string_view(content).substr(first), true);
  ZipEntry entry;
  entry.name = kPart;
  entry.content = content;
  entry.data = std::move(data);
  entry.method = 8;
  return entry;
}

std::string InUtf16(const std::string& ascii) {
  std::string text = "\xFF\xFE";
  for (const char c : ascii) text += std::string{c, '\0'};
  return text;
}

struct Row {
  const char* name;
  std::string part;
  bool scanned;                      // the scanner reads it, not the parser
  std::optional<std::string> entry;  // the first entry's text; nullopt: the part is damaged
  std::size_t firstRead = 0;         // where not 0, the first read gives this many bytes
};

TEST(SharedStringsScanner, ReadsThePlainFormAndLeavesTheRestToTheParser) {
  const std::string latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>";
  const std::vector<Row> rows = {
      {"as this tool writes", Part(kDeclaration), true, "a"},
      {"a byte-order mark and white space, no declaration", Part("\xEF\xBB\xBF \n"), true, "a"},
      {"a comment and a processing instruction before the root",
       Part(kDeclaration + "<!-- x --><?p q?>\n"), true, "a"},
      // A document type is the parser's, which refuses it in every part, as the worksheet
      // scanner leaves it to the parser too.
      {"a document type", Part(kDeclaration + "<!DOCTYPE sst [<!ENTITY e \"b\">]>"), false,
       std::nullopt},
      {"a document type after a comment",
       Part(kDeclaration + "<!-- x --><!DOCTYPE sst [<!ENTITY e \"b\">]>"), false, std::nullopt},
      {"a markup declaration below the root", Part(kDeclaration, "<!ENTITY e \"b\">" + kEntry),
       true, std::nullopt},
      {"UTF-16", InUtf16(Part("")), false, "a"},
      {"another encoding", Part(latin1, "<si><t>\xE9</t></si>"), false, "\xC3\xA9"},
      // However the first reads of the part fall, the scanner reads on until its start tells.
      {"another encoding, the first read ending inside the declaration",
       Part(latin1, "<si><t>\xE9</t></si>"), false, "\xC3\xA9", 3},
      {"the first read ending inside a plain declaration", Part(kDeclaration), true, "a", 20},
      {"the first read ending inside the byte-order mark", Part("\xEF\xBB\xBF"), true, "a", 2},
      {"the first read ending before the root's name", Part(""), true, "a", 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const ZipEntry entry = row.firstRead > 0 ? FirstReadGives(row.part, row.firstRead)
                                             : DeflatedEntry(kPart, row.part);
    const std::string zip = ZipBytes({entry});
    const xlsx::ZipPackage package(xlsx::PackageSource(
        std::make_shared<const std::vector<unsigned char>>(zip.begin(), zip.end())));
    std::unique_ptr<xlsx::EntryReading> reading = xlsx::ScanEntries(package, kPart);
    EXPECT_EQ(reading != nullptr, row.scanned);
    if (!reading) reading = std::make_unique<xlsx::ParsedEntries>(package, kPart);
    std::optional<std::string> text;
    try {
      EXPECT_TRUE(reading->Advance(true, text));
      EXPECT_EQ(text, row.entry);
    } catch (const xlsx::XlsxFault& fault) {
      EXPECT_FALSE(row.entry) << fault.detail;
      EXPECT_EQ(fault.kind, WorkbookErrorKind::WorkbookUnreadable) << fault.detail;
    }
  }
}

}  // namespace
}  // namespace hakohige
