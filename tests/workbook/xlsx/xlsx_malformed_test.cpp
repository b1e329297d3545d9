// Bad workbooks, each answered by its own kind of WorkbookError, with the file unchanged.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tests/workbook/xlsx/engine_test_util.h"
#include "tools/zip_writer.h"
#include "workbook/xlsx/limits.h"
#include "workbook/xlsx/sheet_reader.h"
#include "workbook/xlsx/workbook_package.h"

namespace hakohige {
namespace {

using testing::KindLabel;
using testing::ReadingFailure;
using testing::SharedStringsXml;
using testing::SheetXml;
using testing::TempDir;

// Builds workbook files in memory, breaks them at a chosen place and checks what the reader makes
// of them. A list of package entries comes from Entries() or a sibling, may be edited as XML, and
// becomes zip bytes either in Zip, through a scratch file, or in Layout and Ending, which control
// the header fields; patches then overwrite bytes at offsets that FindEntry looks up. ExpectRows
// writes a table row's bytes to a temporary file and compares the outcome with the expected error.
// Later tests read single cells to see how far damage spreads, compare work counters at two input
// sizes, and check the messages.
const std::string kSheet = "データ１";
// The path at which BuildPackage puts the first sheet of a workbook. Patches look the sheet up by
// it, and FindEntry throws if no entry has this name, so a change of path there shows up as a
// failing test.
const std::string kSheetPart = "xl/worksheets/sheet1.xml";

// The workbook of the sheet データ１ alone, and the shared strings if given.
WorkbookParts BookOf(const std::string& sheetXml, const std::string& sharedStrings = "") {
  WorkbookParts parts;
  parts.sheets = {{kSheet, sheetXml}};
  parts.sharedStrings = sharedStrings;
  return parts;
}

// The package of BookOf as a list of entries, which the helpers below can still edit, add to or
// take from before Zip or Layout turns it into bytes.
std::vector<PackageEntry> Entries(const std::string& sheetXml, const std::string& sst = "") {
  return BuildPackage(BookOf(sheetXml, sst));
}

// The sound workbook that most damage starts from: A1 is the shared string 0, 身長, and B1 is the
// number 2. ExpectRows checks these two values where a row is expected to read, and
// SecondZipInTheComment looks for the text <v>2</v>, so a change here has to be made there too.
std::vector<PackageEntry> Entries() {
  return Entries(SheetXml("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\"><v>2</v></c>"
                          "</row>"),
                 SharedStringsXml("<si><t>身長</t></si>"));
}

// A workbook with the sheet データ１ and two more of these names.
std::vector<PackageEntry> TwoSheets(const std::string& first, const std::string& second) {
  WorkbookParts parts;
  // The sheet that is asked for comes first under its own name, so that in the rows whose other
  // two names differ from it, the clash lies between sheets that are not being read.
  parts.sheets = {{kSheet, SheetXml("")}, {first, SheetXml("")}, {second, SheetXml("")}};
  return BuildPackage(parts);
}

// The cell A1 names no style, so a failure comes from the styles part itself and not from a cell
// that refers into it.
std::vector<PackageEntry> EntriesWithStyles(const std::string& styles) {
  WorkbookParts parts = BookOf(SheetXml("<row r=\"1\"><c r=\"A1\"><v>2</v></c></row>"));
  parts.styles = styles;
  return BuildPackage(parts);
}

// The text the given number of times in a row. The space is reserved at once because some cases
// are large: "<!---->" repeated 6 Mi times is 42 MiB. The count must not be negative, as it is
// cast to an unsigned size.
std::string Repeated(const std::string& text, int times) {
  std::string repeated;
  repeated.reserve(text.size() * static_cast<size_t>(times));
  for (int i = 0; i < times; ++i) repeated += text;
  return repeated;
}

// About size bytes of shared-string entries that no cell refers to, then an entry for each
// of the rows 1 to 51, that of row 1 last; in each row, width cells refer to the entry of
// the row, which lies before that of the row above it.
std::vector<PackageEntry> RowsWantingEntriesBackwards(int width, size_t size) {
  // One padding entry is 116 bytes long: 100 letters and 16 bytes of tags. For a size of 4 MiB the
  // loop below therefore adds 36,158 of them, and that count is the index of the first entry that
  // a row wants.
  const std::string padding = "<si><t>" + std::string(100, 'x') + "</t></si>";
  std::string items;
  int entries = 0;
  for (; items.size() < size; ++entries) items += padding;
  for (int r = 51; r >= 1; --r) items += "<si><t>" + std::to_string(r) + "</t></si>";
  std::string rows;
  for (int r = 1; r <= 51; ++r) {
    // The index falls by one from row to row. With 36,158 padding entries, row 1 wants entry
    // 36,208, the last, and row 51 wants entry 36,158. The cells carry no reference of their own,
    // so they take their columns from their order, and width must stay within the columns of a
    // sheet.
    const std::string cell = "<c t=\"s\"><v>" + std::to_string(entries + 51 - r) + "</v></c>";
    rows += "<row r=\"" + std::to_string(r) + "\">" + Repeated(cell, width) + "</row>";
  }
  return Entries(SheetXml(rows), SharedStringsXml(items));
}

// A shared-strings part of ASCII items with no declaration, to be written in UTF-16.
std::string SstInUtf16(const std::string& items) {
  return "<sst xmlns=\"" + std::string(testing::kMainNamespace) + "\">" + items + "</sst>";
}

// Writes the entries to a scratch file in the test's own directory, reads it back and removes it,
// so that callers can cut or patch the bytes in memory before the workbook itself is written. The
// method matters to the callers that search the bytes for a piece of XML: it appears literally
// only where the entry is stored.
std::string Zip(const TempDir& dir, const std::vector<PackageEntry>& entries,
                ZipMethod method = ZipMethod::Deflate) {
  const std::filesystem::path scratch = dir.path() / "scratch.zip";
  WriteZip(scratch, entries, method);
  std::string bytes = testing::ReadBytes(scratch);
  std::filesystem::remove(scratch);
  return bytes;
}

// A worksheet whose A1 holds rows of cells (a snippet inside <sheetData>).
std::string Sheet(const std::string& rows) { return SheetXml(rows); }

// An inline-string cell A1 with this content of its <t>.
std::string InlineA1(const std::string& text) {
  // The text is spliced in as it is, without escaping, so a caller can pass an entity reference,
  // an element such as <x/> or bytes that are no UTF-8.
  return SheetXml("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>" + text +
                  "</t></is></c></row>");
}

// A shared-string cell A1 referring to entry `index`, with the given entries.
std::vector<PackageEntry> SharedA1(const std::string& index, const std::string& sstPart) {
  // The index is text rather than a number, which lets the cases hold "-1", "1.5" or "0<x/>".
  return Entries(SheetXml("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>" + index + "</v></c></row>"),
                 sstPart);
}

// Nine entities, each from b on made of ten references to the one before. Expanding i gives 10^8
// times the three letters of a, which is 300,000,000 bytes from a few hundred. The %s stands for
// the name of the root element and is filled in by WithDoctype.
const std::string kLaughs =
    "<!DOCTYPE %s [<!ENTITY a \"lol\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
    "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">"
    "<!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\"><!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\">"
    "<!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\"><!ENTITY h \"&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;\">"
    "<!ENTITY i \"&h;&h;&h;&h;&h;&h;&h;&h;&h;&h;\">]>";
// Declares an entity whose text would come from a file outside the workbook. A parser that
// resolved it would put that file's content into a cell.
const std::string kExternal = "<!DOCTYPE %s [<!ENTITY i SYSTEM \"file:///etc/passwd\">]>";

// The part with a document type inserted after its XML declaration.
std::string WithDoctype(const std::string& part, const std::string& doctype,
                        const std::string& root) {
  // The %s is replaced by hand with the name of the part's root element, which a document type has
  // to give. Both doctype constants hold exactly one %s.
  std::string declaration = doctype;
  declaration.replace(declaration.find("%s"), 2, root);
  // The document type has to follow the XML declaration and come before the root element. The part
  // must therefore begin with a declaration, since the end of it, "?>", is what marks the place.
  const size_t afterDeclaration = part.find("?>") + 2;
  return part.substr(0, afterDeclaration) + declaration + part.substr(afterDeclaration);
}

// All the opening tags, then all the closing ones: "<r>", "</r>" and 2 give <r><r></r></r>. The
// result is well formed for any depth, so a failure at 100,000 comes from the depth and not from
// the tags.
std::string Nested(const std::string& open, const std::string& close, int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += open;
  for (int i = 0; i < depth; ++i) text += close;
  return text;
}

// Zip fields are little-endian: the bytes 78 56 34 12 read as 0x12345678. Each byte passes through
// unsigned char first, because a plain char may be signed and a byte of 0x80 or more would then
// set all the bits above it.
std::uint32_t Read32(const std::string& bytes, size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + 3])) << 24;
}

// Reads two bytes as Read32 reads four. The shift and the OR are done in int, so the result is
// cast back to 16 bits.
std::uint16_t Read16(const std::string& bytes, size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                    static_cast<unsigned char>(bytes[at + 1]) << 8);
}

// The low half comes first. The high half is widened to 64 bits before the shift, since shifting a
// 32-bit value by 32 is undefined.
std::uint64_t Read64(const std::string& bytes, size_t at) {
  return Read32(bytes, at) | static_cast<std::uint64_t>(Read32(bytes, at + 4)) << 32;
}

// Overwrites width bytes in place, the lowest first, so the length of the zip and the offsets of
// everything after it stay as they were. The value 300 at width 2 becomes the bytes 2C 01. The
// field must lie wholly within the string.
void WriteLittle(std::string& bytes, size_t at, std::uint64_t value, int width) {
  for (int i = 0; i < width; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

void Write16(std::string& bytes, size_t at, std::uint16_t value) {
  WriteLittle(bytes, at, value, 2);
}
void Write32(std::string& bytes, size_t at, std::uint32_t value) {
  WriteLittle(bytes, at, value, 4);
}
void Write64(std::string& bytes, size_t at, std::uint64_t value) {
  WriteLittle(bytes, at, value, 8);
}

// The end records stand at the back of a zip, so both signatures are searched for with rfind.
// Bytes in the data of an entry that happen to look like a signature come earlier and are passed
// over.
const std::string kEndSignature("PK\x05\x06", 4);
const std::string kZip64EndSignature("PK\x06\x06", 4);

// The size of the central record at `at`.
size_t CentralRecordSize(const std::string& bytes, size_t at) {
  // A central record has 46 fixed bytes, then the name, the extra field and the comment, whose
  // lengths are given at 28, 30 and 32. A record for xl/worksheets/sheet1.xml, a name of 24 bytes,
  // with neither extra field nor comment takes 70 bytes.
  return 46 + Read16(bytes, at + 28) + Read16(bytes, at + 30) + Read16(bytes, at + 32);
}

// Where an entry's local header and central-directory record lie in a zip's bytes.
struct EntryOffsets {
  size_t localHeader;
  size_t centralRecord;
};

// Follows the path a zip reader takes: the end record gives the number of entries at 10 and the
// directory's offset at 16, and each central record gives the offset of its local header at 42. It
// reads the plain end record alone, so the bytes must hold a complete zip whose plain fields carry
// the real values. A missing name throws, which fails the test instead of patching a wrong place.
EntryOffsets FindEntry(const std::string& bytes, const std::string& name) {
  const size_t end = bytes.rfind(std::string("PK\x05\x06", 4));
  size_t record = Read32(bytes, end + 16);
  for (int n = Read16(bytes, end + 10); n > 0; --n) {
    const size_t nameLength = Read16(bytes, record + 28);
    // The comparison covers the whole name in the record, so an entry whose name merely begins
    // with the wanted one does not match.
    if (bytes.compare(record + 46, nameLength, name) == 0) {
      return {Read32(bytes, record + 42), record};
    }
    record += 46 + nameLength + Read16(bytes, record + 30) + Read16(bytes, record + 32);
  }
  throw std::runtime_error("no entry " + name);
}

// The bytes of a zip whose entry claims to inflate to `size` bytes.
std::string WithDeclaredSize(std::string bytes, const std::string& name, std::uint32_t size) {
  // The size is written in both headers so that they still agree; a difference between them is a
  // fault of its own, covered by another case. The data stay untouched, so only the claim about
  // them changes, and a huge size costs the test nothing.
  const EntryOffsets entry = FindEntry(bytes, name);
  Write32(bytes, entry.centralRecord + 24, size);
  Write32(bytes, entry.localHeader + 22, size);
  return bytes;
}

// The bytes of a zip with one byte of an entry's deflated data changed.
std::string WithDataByteFlipped(std::string bytes, const std::string& name) {
  const EntryOffsets entry = FindEntry(bytes, name);
  // The data begin after the 30 fixed bytes of the local header, its name and its extra field. The
  // lengths are taken from the local header because its extra field may differ in length from the
  // central one.
  const size_t data = entry.localHeader + 30 + Read16(bytes, entry.localHeader + 26) +
                      Read16(bytes, entry.localHeader + 28);
  const size_t compressed = Read32(bytes, entry.centralRecord + 20);
  // The middle byte is changed, so for 200 bytes of data it is byte 100. XOR with a value other
  // than 0 is sure to change it, and the sizes in the headers remain right.
  bytes[data + compressed / 2] = static_cast<char>(bytes[data + compressed / 2] ^ 0x5A);
  return bytes;
}

// Where an entry's name is written: in its local header, in its central-directory record.
enum NameCopies { kLocalName = 1, kCentralName = 2 };

// The bytes of a zip with an entry's name changed in the copies given, to one as long.
std::string WithEntryRenamed(std::string bytes, const std::string& name, const std::string& to,
                             int copies) {
  // The name lengths in the headers are not rewritten, so the new name must be as long as the old
  // one; otherwise the replacement would run into the extra field or the data. The offsets are
  // found before either copy changes, while the old name can still be looked up.
  const EntryOffsets entry = FindEntry(bytes, name);
  if (copies & kLocalName) bytes.replace(entry.localHeader + 30, to.size(), to);
  if (copies & kCentralName) bytes.replace(entry.centralRecord + 46, to.size(), to);
  return bytes;
}

// Takes the list by value, as the helpers below do, so the caller's list is left alone and calls
// can be nested.
std::vector<PackageEntry> With(std::vector<PackageEntry> entries, const PackageEntry& added) {
  entries.push_back(added);
  return entries;
}

// The bytes of a zip of entries stored as they are, with the first `from` in them changed
// to `to`, of the same length: damage that only the checksum shows.
std::function<std::string(const TempDir&)> StoredAndChanged(std::vector<PackageEntry> entries,
                                                            std::string from, std::string to) {
  // The lambda holds copies of everything, because it runs later, when ExpectRows reaches its row.
  // The search covers the whole file, so the text must first occur in the part that is meant to be
  // damaged.
  return [entries, from, to](const TempDir& dir) {
    std::string bytes = Zip(dir, entries, ZipMethod::Store);
    bytes.replace(bytes.find(from), to.size(), to);
    return bytes;
  };
}

// Drops the entry from the zip while the other parts keep referring to it, which is how the cases
// with a missing workbook part or missing relationships are made.
std::vector<PackageEntry> Without(std::vector<PackageEntry> entries, const std::string& name) {
  std::erase_if(entries, [&](const PackageEntry& entry) { return entry.name == name; });
  return entries;
}

// Replaces the first occurrence of a text in one part. It throws if the part does not hold the
// text, since the workbook would otherwise stay whole and the case would test nothing. The length
// may change, as this happens before the entries are zipped.
std::vector<PackageEntry> Edited(std::vector<PackageEntry> entries, const std::string& name,
                                 const std::string& from, const std::string& to) {
  for (PackageEntry& entry : entries) {
    if (entry.name != name) continue;
    const size_t at = entry.content.find(from);
    if (at == std::string::npos) throw std::runtime_error("no " + from + " in " + name);
    entry.content.replace(at, from.size(), to);
  }
  return entries;
}

// Nothing in the part refers to the entity that kExternal declares, so it is the mere presence of
// a document type that has to be refused.
std::vector<PackageEntry> WithPartDoctype(std::vector<PackageEntry> entries,
                                          const std::string& name, const std::string& root) {
  for (PackageEntry& entry : entries) {
    if (entry.name == name) entry.content = WithDoctype(entry.content, kExternal, root);
  }
  return entries;
}

// Puts new content in place of a whole part while its name and the relationships leading to it
// stay, so the reader still arrives at it as the worksheet.
std::vector<PackageEntry> Replaced(std::vector<PackageEntry> entries, const std::string& name,
                                   const std::string& content) {
  for (PackageEntry& entry : entries) {
    if (entry.name == name) entry.content = content;
  }
  return entries;
}

// A compound file (the container of a legacy .xls and of an encrypted workbook) of `size`
// bytes: its signature, zeros, and where `stream` is given, that stream's name in UTF-16LE
// as a directory entry holds it, at `at`.
std::string CompoundFile(size_t size, const std::string& stream = "", size_t at = 512) {
  std::string bytes(size, '\0');
  bytes.replace(0, 8, "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1");
  // The string is already filled with zeros, which serve as the high bytes of the UTF-16LE
  // letters: "Workbook" at 512 puts W at 512, a zero at 513 and o at 514. The name needs two bytes
  // for each letter after its start, so size must leave room for them.
  for (size_t i = 0; i < stream.size(); ++i) bytes[at + 2 * i] = stream[i];
  return bytes;
}

// A compound file is searched for its encrypted package up to 64 MiB and no further.
using xlsx::kCompoundSearchLimit;

// A workbook whose worksheet (or, with sharedStrings, whose shared strings) is larger than
// the small-part limit, by blanks after all that is read of it, and deflated to a few KB: B2
// holds 150, written in a stored block of the deflated data, so that changing it to 750
// changes a byte that only the checksum at the end of the part shows.
std::string LargePartBytes(bool sharedStrings, bool changed) {
  // 17 MiB of blanks, which XML allows between elements and which deflate to very little.
  const std::string padding(17u << 20, ' ');
  WorkbookParts parts;
  std::string large;
  std::string value;
  if (sharedStrings) {
    parts = BookOf(SheetXml("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"
                            "<row r=\"2\"><c r=\"B2\" t=\"s\"><v>0</v></c></row>"),
                   SharedStringsXml("<si><t>150</t></si>" + padding + "<si><t>x</t></si>"));
    large = "xl/sharedStrings.xml";
    value = "<t>150</t>";
  } else {
    // Rows beyond those the reader reads ahead, so that the blanks are only inflated.
    std::string rows;
    for (int r = 1; r <= 70; ++r) {
      rows += "<row r=\"" + std::to_string(r) + "\"><c r=\"B" + std::to_string(r) + "\"><v>" +
              std::to_string(r == 2 ? 150 : r) + "</v></c></row>";
    }
    parts = BookOf(SheetXml(rows + padding));
    large = kSheetPart;
    value = "<v>150</v>";
  }
  std::vector<ZipEntry> entries;
  for (const PackageEntry& entry : BuildPackage(parts)) {
    // For the large part, the range of the value is handed over as the stretch to be written in a
    // stored block. The other entries get an empty range and are deflated throughout.
    const size_t at = entry.name == large ? entry.content.find(value) : 0;
    entries.push_back(
        DeflatedEntry(entry.name, entry.content, at, entry.name == large ? value.size() : 0));
  }
  std::string bytes = ZipBytes(entries);
  if (changed) {
    const std::string to = sharedStrings ? "<t>750</t>" : "<v>750</v>";
    // The value can be found literally in the compressed file because its block is stored. Old and
    // new text have the same length, so neither the block's length nor any offset has to change.
    bytes.replace(bytes.find(value), to.size(), to);
  }
  return bytes;
}

// The workbook of Entries() written byte by byte, each entry deflated, its local header as
// layout writes it, then changed by patch (given the bytes and each entry's offsets).
using Patch = std::function<void(std::string& bytes)>;
std::function<std::string(const TempDir&)> Layout(std::function<void(ZipEntry&)> layout,
                                                  Patch patch = nullptr, const ZipEnd& end = {}) {
  // Entries, layout and patch are applied when the row runs. Capturing end by value copies the
  // ZipEnd, which matters because Ending passes one that is gone by then. An empty patch is
  // skipped.
  return [layout, patch, end](const TempDir&) {
    std::vector<ZipEntry> entries;
    for (const PackageEntry& entry : Entries()) {
      entries.push_back(DeflatedEntry(entry.name, entry.content));
      // The layout sees one entry at a time, after it is deflated and before the zip is put
      // together, so it can tell the entries apart by name and leave the others alone.
      layout(entries.back());
    }
    std::string bytes = ZipBytes(entries, end);
    if (patch) patch(bytes);
    return bytes;
  };
}

void AsWritten(ZipEntry&) {}

// The workbook of Entries() as written, with the end of its directory written as `end` sets
// it, then changed by patch.
std::function<std::string(const TempDir&)> Ending(std::function<void(ZipEnd&)> end,
                                                  Patch patch = nullptr) {
  // The end is set up at once, on a local value, and Layout keeps a copy of it. The entries
  // themselves are left as DeflatedEntry makes them.
  ZipEnd written;
  end(written);
  return Layout(AsWritten, patch, written);
}

// The workbook of Entries() whose end record's comment holds a second zip at the offsets it
// has there: the same entries with B1 holding 750 in place of 2, their directory and their
// end record, which is then the last in the file.
std::string SecondZipInTheComment(const TempDir&) {
  const auto raw = [](const std::vector<PackageEntry>& package) {
    std::vector<ZipEntry> entries;
    for (const PackageEntry& entry : package) {
      entries.push_back(DeflatedEntry(entry.name, entry.content));
    }
    return ZipBytes(entries);
  };
  std::string bytes = raw(Entries());
  std::string forged = raw(Edited(Entries(), kSheetPart, "<v>2</v>", "<v>750</v>"));
  // The offsets in the second zip count from its own start. It will stand behind the first, so the
  // length of the first is added to the offset of each local header and, below, to that of the
  // directory. If the first zip is 3,000 bytes long, a header at 0 is then given as 3,000.
  const size_t end = forged.rfind(kEndSignature);
  size_t record = Read32(forged, end + 16);
  for (int n = Read16(forged, end + 10); n > 0; --n) {
    Write32(forged, record + 42,
            static_cast<std::uint32_t>(Read32(forged, record + 42) + bytes.size()));
    record += CentralRecordSize(forged, record);
  }
  Write32(forged, end + 16, static_cast<std::uint32_t>(Read32(forged, end + 16) + bytes.size()));
  // An end record without a comment finishes with the two bytes of its comment length. Setting
  // them to the size of the second zip makes that zip the comment of the first, so both end
  // records fit the end of the file exactly, and neither can be ruled out by its length. The size
  // has to fit in 16 bits.
  Write16(bytes, bytes.size() - 2, static_cast<std::uint16_t>(forged.size()));
  return bytes + forged;
}

// The zip64 end record's directory made to begin at the second record, leaving out the first
// entry that the plain end record's directory holds.
void Zip64WithoutTheFirstEntry(std::string& bytes) {
  const size_t zip64 = bytes.rfind(kZip64EndSignature);
  // The zip64 end record holds its counts at 24 and 32, the directory's size at 40 and its offset
  // at 48. All four move together, so the shorter directory is consistent in itself. With 5
  // entries, a size of 400, an offset of 2,000 and a first record of 80 bytes, they become 4, 320
  // and 2,080, and the directory still ends at 2,400. Only the comparison with the plain end
  // record shows the difference.
  const size_t first = CentralRecordSize(bytes, Read64(bytes, zip64 + 48));
  Write64(bytes, zip64 + 24, Read64(bytes, zip64 + 24) - 1);
  Write64(bytes, zip64 + 32, Read64(bytes, zip64 + 32) - 1);
  Write64(bytes, zip64 + 40, Read64(bytes, zip64 + 40) - first);
  Write64(bytes, zip64 + 48, Read64(bytes, zip64 + 48) + first);
}

// The sheet's local header holding value in its 16-bit field at localField, and its central
// record in the same field, at centralField: the method (8, 10), the flags (6, 8).
Patch SheetHeadersHolding(size_t localField, size_t centralField, std::uint16_t value) {
  // Both headers get the same value, so the case is judged by the value and not by a disagreement
  // between the two. The field is overwritten whole, which for the flags clears the other bits.
  return [=](std::string& bytes) {
    const EntryOffsets entry = FindEntry(bytes, kSheetPart);
    Write16(bytes, entry.localHeader + localField, value);
    Write16(bytes, entry.centralRecord + centralField, value);
  };
}

// As writers to a pipe leave a local header: sizes and checksum known only after the data.
void ToAPipe(ZipEntry& entry) {
  entry.dataDescriptor = true;
  // The uncompressed size is left in the local header, as localSize is not touched; the caller
  // that wants all three fields to be 0 clears it as well.
  entry.localCrc = entry.localCompressedSize = false;
}

// The workbook with two more entries, the second of which lies inside the data of the first:
// what the central directory says of the second is a local header and data quoted there.
std::string SharingBytes(const TempDir&) {
  const std::string inner = ZipBytes({StoredEntry("xl/media/b.bin", "hidden")});
  // Everything before the central directory of a zip with one entry is that entry's local header
  // and data: 30 bytes, a name of 14 and the 6 of "hidden".
  const std::string quoted = inner.substr(0, inner.find(std::string("PK\x01\x02", 4)));
  std::vector<ZipEntry> entries;
  for (const PackageEntry& entry : Entries()) {
    entries.push_back(DeflatedEntry(entry.name, entry.content));
  }
  entries.push_back(StoredEntry("xl/media/a.bin", quoted));
  entries.push_back(StoredEntry("xl/media/b.bin", "hidden"));
  std::string bytes = ZipBytes(entries);
  const size_t outer = FindEntry(bytes, "xl/media/a.bin").localHeader;
  // The real entry b.bin was added so that its central record is right in name, sizes and
  // checksum. Its offset is now moved to the start of the data of a.bin, 44 bytes after that
  // entry's header, where the quoted header stands. The header found there matches the record, so
  // nothing but the overlap of the two entries is wrong.
  Write32(bytes, FindEntry(bytes, "xl/media/b.bin").centralRecord + 42,
          static_cast<std::uint32_t>(outer + 30 + std::string("xl/media/a.bin").size()));
  return bytes;
}

// A case of a table. The bytes come from a function that is called when the row runs and is given
// that row's own directory for scratch files.
struct MalformedRow {
  const char* name;
  std::function<std::string(const TempDir&)> bytes;
  std::optional<WorkbookErrorKind> expected;  // nullopt: reads as Entries() holds it
};

// Keeps the entries and zips them deflated when the row runs. This is for damage in the content of
// the parts; damage to the zip itself needs the bytes, from Zip or Layout.
std::function<std::string(const TempDir&)> Package(std::vector<PackageEntry> entries) {
  return [entries](const TempDir& dir) { return Zip(dir, entries); };
}

void ExpectRows(const std::vector<MalformedRow>& rows) {
  for (const MalformedRow& row : rows) {
    SCOPED_TRACE(row.name);
    // A new directory for each row keeps the files of one case away from the next. It is removed
    // at the end of the loop body, after the file has been compared.
    TempDir dir;
    const std::string bytes = row.bytes(dir);
    const std::filesystem::path file = testing::WriteBytes(dir.path() / u8"データＢ.xlsx", bytes);
    const auto failure = ReadingFailure(file, kSheet);
    // Both sides are optional, so reading without an error equals an expectation of nullopt. A
    // wrong kind is reported and the remaining rows still run.
    EXPECT_EQ(failure, row.expected) << "got " << KindLabel(failure);
    // The cells are looked at only where reading was expected to succeed and did. This shows that
    // the right directory and the right parts were used, not merely that no error came.
    if (!failure && !row.expected) {
      testing::OpenSheet sheet(file, kSheet);
      EXPECT_EQ(sheet.Cell(1, 1), CellValue::Text("身長"));
      EXPECT_EQ(sheet.Cell(1, 2), CellValue::Number(2));
    }
    // Reads the file back after all reading is over and compares it byte for byte, so a reader
    // that wrote to the workbook would be noticed in the failing cases as well.
    EXPECT_EQ(testing::ReadBytes(file), bytes) << "the file changed";
  }
}

TEST(XlsxMalformed, EachBadWorkbookGivesItsKindOfError) {
  const auto unreadable = WorkbookErrorKind::WorkbookUnreadable;
  const auto tooLarge = WorkbookErrorKind::TooLarge;
  // One entry, so 0 is the only index in range and 1 misses by one. The index 4294967296 is 2^32,
  // which would become the valid index 0 if it were cut down to 32 bits.
  const std::string sst = SharedStringsXml("<si><t>身長</t></si>");
  // Many rows stand one step beyond a limit: row 1048577 where the last is 1048576, column XFE
  // where the last is XFD, a text of 32,768 characters where a cell holds 32,767. In the row with
  // two runs, neither run of 20,000 is too long; their sum of 40,000 is. Keep such values tight
  // when changing them, because a grossly wrong value would not show where the limit lies.
  const std::vector<MalformedRow> rows = {
      // Not a package at all.
      {"not a zip", [](const TempDir&) { return std::string("身長,体重\n150,40\n"); }, unreadable},
      {"empty file", [](const TempDir&) { return std::string(); }, unreadable},
      {"truncated to its first bytes",
       [](const TempDir& dir) { return Zip(dir, Entries()).substr(0, 30); }, unreadable},
      {"truncated to half",
       [](const TempDir& dir) {
         const std::string bytes = Zip(dir, Entries());
         return bytes.substr(0, bytes.size() / 2);
       },
       unreadable},
      {"truncated by the last byte",
       [](const TempDir& dir) {
         const std::string bytes = Zip(dir, Entries());
         // With no comment in the zip, the missing byte belongs to the end record, which is left
         // with 21 of its 22 bytes.
         return bytes.substr(0, bytes.size() - 1);
       },
       unreadable},
      {"truncated inside the central directory",
       [](const TempDir& dir) {
         const std::string bytes = Zip(dir, Entries());
         // Keeps 10 bytes of the last central record, so the end record is lost too, and nothing
         // is left to say where the directory begins.
         return bytes.substr(0, bytes.rfind(std::string("PK\x01\x02", 4)) + 10);
       },
       unreadable},
      {"damaged deflate data",
       [](const TempDir& dir) { return WithDataByteFlipped(Zip(dir, Entries()), kSheetPart); },
       unreadable},
      // Compound files.
      {"an encrypted workbook",
       [](const TempDir&) { return CompoundFile(4096, "EncryptedPackage"); },
       WorkbookErrorKind::PasswordProtected},
      {"an encrypted workbook whose stream name straddles two read chunks",
       [](const TempDir&) { return CompoundFile(3u << 16, "EncryptedPackage", (1u << 16) - 7); },
       WorkbookErrorKind::PasswordProtected},
      {"a legacy workbook under an .xlsx name",
       [](const TempDir&) { return CompoundFile(4096, "Workbook"); },
       WorkbookErrorKind::LegacyFormat},
      {"a compound file larger than the search, holding no encrypted package",
       [](const TempDir&) { return CompoundFile(kCompoundSearchLimit + (1u << 16) + 1); },
       WorkbookErrorKind::LegacyFormat},
      {"only the signature of a compound file", [](const TempDir&) { return CompoundFile(8); },
       WorkbookErrorKind::LegacyFormat},
      // Zip bombs.
      {"an entry declared beyond the cap",
       [](const TempDir& dir) {
         // This is 15 below 0xFFFFFFFF, the value that would refer the reader to a zip64 field, so
         // it counts as a plain size of nearly 4 GiB.
         return WithDeclaredSize(Zip(dir, Entries()), kSheetPart, 0xFFFFFFF0u);
       },
       tooLarge},
      {"an entry claiming a terabyte in its zip64 fields",
       Layout([](ZipEntry& entry) {
         // A terabyte does not fit in the 32-bit size. The 1 is widened before the shift, as
         // shifting an int by 40 is undefined.
         if (entry.name == kSheetPart) entry.claimedSize = std::uint64_t{1} << 40;
       }),
       tooLarge},
      {"shared strings declared beyond the cap",
       [](const TempDir& dir) {
         // The part really holds a single short string. The claim of 300 MiB has to be enough for
         // the refusal, and being expected as TooLarge it must be judged before the size is found
         // to be untrue.
         return WithDeclaredSize(Zip(dir, Entries()), "xl/sharedStrings.xml", 300u << 20);
       },
       tooLarge},
      {"an entry inflating beyond its declared size",
       [](const TempDir& dir) {
         // The opposite claim: over 4 MiB of content declared as 100 bytes. The small number
         // passes a check of the cap, so the lie comes out only when more than 100 bytes are
         // inflated, and the result is damage rather than TooLarge.
         const std::string sheet = SheetXml(std::string(4u << 20, ' '));
         return WithDeclaredSize(Zip(dir, Entries(sheet)), kSheetPart, 100);
       },
       unreadable},
      // Damage that inflates: only the checksum or the size shows it.
      {"a stored sheet with a changed byte",
       StoredAndChanged(Entries(Sheet("<row r=\"1\"><c r=\"A1\"><v>150</v></c></row>")),
                        "<v>150</v>", "<v>750</v>"),
       unreadable},
      {"a stored sheet with a changed byte after the rows read",
       StoredAndChanged(Entries(Sheet("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"
                                      "<row r=\"60\"><c r=\"A60\"><v>150</v></c></row>")),
                        "<v>150</v>", "<v>750</v>"),
       unreadable},
      {"a stored shared string with a changed byte",
       StoredAndChanged(SharedA1("0", SharedStringsXml("<si><t>150</t></si><si><t>x</t></si>")),
                        "<t>150</t>", "<t>750</t>"),
       unreadable},
      {"a stored shared string with a changed byte after the entries read",
       StoredAndChanged(SharedA1("0", SharedStringsXml("<si><t>1</t></si><si><t>150</t></si>")),
                        "<t>150</t>", "<t>750</t>"),
       unreadable},
      {"a stored style with a changed byte",
       StoredAndChanged(EntriesWithStyles(testing::StylesXml("", "<xf numFmtId=\"0\"/>")),
                        "numFmtId=\"0\"", "numFmtId=\"9\""),
       unreadable},
      {"a deflated sheet beyond the small-part limit with a changed byte",
       [](const TempDir&) { return LargePartBytes(false, true); }, unreadable},
      {"deflated shared strings beyond the small-part limit with a changed byte",
       [](const TempDir&) { return LargePartBytes(true, true); }, unreadable},
      // Parts beyond their budgets.
      {"a styles part beyond its limit of 32 MiB",
       Package(EntriesWithStyles(
           testing::StylesXml("", "<xf numFmtId=\"0\"/>" + std::string(33u << 20, ' ')))),
       tooLarge},
      {"a workbook part beyond the cap",
       [](const TempDir& dir) {
         return WithDeclaredSize(Zip(dir, Entries()), "xl/workbook.xml", 300u << 20);
       },
       tooLarge},
      {"a sheet that does not reach its rows within its budget",
       Package(Entries(
           "<worksheet xmlns=\"" + std::string(testing::kMainNamespace) + "\">" +
           std::string(40u << 20, ' ') +
           "<sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row></sheetData></worksheet>")),
       tooLarge},
      {"a sheet for the parser that does not reach its rows within its budget",
       Package(Entries("<worksheet xmlns=\"" + std::string(testing::kMainNamespace) + "\">" +
                       Repeated("<!---->", 6u << 20) +
                       "<sheetData><row r=\"1\"><c r=\"A1\"><v>1</v></c></row></sheetData>"
                       "</worksheet>")),
       tooLarge},
      {"shared strings that rows too wide to be read ahead want behind the reading each time",
       Package(RowsWantingEntriesBackwards(9000, 4u << 20)),
       tooLarge},
      // Tokens beyond what a workbook of this tool can need, for the parser.
      {"a comment of 8 MiB in a sheet",
       Package(Entries(SheetXml("<!--" + std::string(8u << 20, ' ') + "-->"))), tooLarge},
      {"an attribute of 8 MiB in a sheet",
       Package(Entries(SheetXml("<row r=\"1\" x=\"" + std::string(8u << 20, ' ') + "\"/>"))),
       tooLarge},
      {"a format code of 8 MiB in the styles",
       Package(EntriesWithStyles(testing::StylesXml(
           "<numFmt numFmtId=\"164\" formatCode=\"" + std::string(8u << 20, '0') + "\"/>",
           "<xf numFmtId=\"0\"/>"))),
       tooLarge},
      // Entities and nesting.
      {"billion laughs in the sheet",
       Package(Entries(WithDoctype(InlineA1("&i;"), kLaughs, "worksheet"))), unreadable},
      {"external entity in the sheet",
       Package(Entries(WithDoctype(InlineA1("&i;"), kExternal, "worksheet"))), unreadable},
      {"billion laughs in the shared strings",
       Package(SharedA1("0", WithDoctype(SharedStringsXml("<si><t>&i;</t></si>"), kLaughs, "sst"))),
       unreadable},
      {"external entity in the shared strings",
       Package(
           SharedA1("0", WithDoctype(SharedStringsXml("<si><t>&i;</t></si>"), kExternal, "sst"))),
       unreadable},
      {"undeclared entity", Package(Entries(InlineA1("&i;"))), unreadable},
      {"document type in the workbook part",
       Package(WithPartDoctype(Entries(), "xl/workbook.xml", "workbook")), unreadable},
      {"100,000-deep nesting in the sheet",
       Package(Entries(SheetXml("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is>" +
                                Nested("<r>", "</r>", 100000) + "</is></c></row>"))),
       unreadable},
      {"a quote never closed in a shared string of 8 MiB",
       Package(SharedA1("0",
                        SharedStringsXml("<si><t a='" + std::string(8u << 20, ' ') + "</t></si>"))),
       unreadable},
      {"a comment never closed in the shared strings",
       Package(SharedA1("0", SharedStringsXml("<!--" + std::string(8u << 20, ' ')))), unreadable},
      {"100,000-deep nesting in a shared string",
       Package(SharedA1("0", SharedStringsXml("<si>" + Nested("<r>", "</r>", 100000) + "</si>"))),
       unreadable},
      {"invalid UTF-8 in the sheet", Package(Entries(InlineA1("\xC3\x28"))), unreadable},
      {"invalid UTF-8 in a shared string",
       Package(SharedA1("0", SharedStringsXml("<si><t>\xFF\xFE</t></si>"))), unreadable},
      {"a shared string in Shift_JIS, which the parser does not know",
       Package(SharedA1("0", "<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><sst xmlns=\"" +
                                 std::string(testing::kMainNamespace) +
                                 "\"><si><t>\x90\x67\x92\xB7</t></si></sst>")),
       unreadable},
      {"shared strings in UTF-16 cut in the middle of a character",
       [](const TempDir& dir) {
         // FF FE is the byte order mark of little-endian UTF-16, which tells the parser the
         // encoding in the absence of a declaration.
         std::string part = "\xFF\xFE";
         // An ASCII character becomes itself followed by a zero byte. The braces make a string of
         // exactly these two characters, where a literal would stop at the zero.
         for (char c : SstInUtf16("<si><t>x</t></si>")) part += std::string{c, '\0'};
         // Without its last byte, the closing > is half a character and the part has an odd
         // length.
         return Zip(dir, SharedA1("0", part.substr(0, part.size() - 1)));
       },
       unreadable},
      {"shared strings in UTF-16 beyond the small-part limit",
       [](const TempDir& dir) {
         std::string part = "\xFF\xFE";
         // 9 Mi blanks become 18 MiB, as each takes two bytes. They stand after the one entry that
         // A1 needs, so the entry itself is short and easy to reach; the size of the part decides.
         for (char c : SstInUtf16("<si><t>x</t></si>" + std::string(9u << 20, ' '))) {
           part += std::string{c, '\0'};
         }
         return Zip(dir, SharedA1("0", part));
       },
       tooLarge},
      // Texts longer than a cell can hold.
      {"a shared string longer than a cell",
       Package(SharedA1("0", SharedStringsXml("<si><t>" + std::string(32768, 'a') + "</t></si>"))),
       tooLarge},
      {"a shared string longer than a cell in its runs",
       Package(SharedA1("0", SharedStringsXml("<si><r><t>" + std::string(20000, 'a') +
                                              "</t></r><r><t>" + std::string(20000, 'a') +
                                              "</t></r></si>"))),
       tooLarge},
      {"a shared string far longer than a cell, in UTF-16",
       [](const TempDir& dir) {
         std::string part = "\xFF\xFE";
         // 300,000 letters make 600,000 bytes here, about nine times what a cell can hold.
         for (char c : SstInUtf16("<si><t>" + std::string(300000, 'a') + "</t></si>")) {
           part += std::string{c, '\0'};
         }
         return Zip(dir, SharedA1("0", part));
       },
       tooLarge},
      {"an inline text longer than a cell", Package(Entries(InlineA1(std::string(32768, 'a')))),
       tooLarge},
      {"an inline text far longer than a cell",
       Package(Entries(InlineA1(std::string(4u << 20, 'a')))), tooLarge},
      {"a formula text longer than a cell",
       Package(Entries(Sheet("<row r=\"1\"><c r=\"A1\" t=\"str\"><v>" + std::string(32768, 'a') +
                             "</v></c></row>"))),
       tooLarge},
      // Shared-string indices.
      {"shared-string index out of range", Package(SharedA1("1", sst)), unreadable},
      {"negative shared-string index", Package(SharedA1("-1", sst)), unreadable},
      {"shared-string index not a number", Package(SharedA1("1.5", sst)), unreadable},
      {"shared-string index beyond 32 bits", Package(SharedA1("4294967296", sst)), unreadable},
      {"shared string without a shared-strings part",
       Package(Entries(Sheet("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>"))), unreadable},
      // Positions.
      {"row 0", Package(Entries(Sheet("<row r=\"0\"><c><v>1</v></c></row>"))), unreadable},
      {"row beyond the last", Package(Entries(Sheet("<row r=\"1048577\"/>"))), unreadable},
      {"row number not a number", Package(Entries(Sheet("<row r=\"x\"/>"))), unreadable},
      {"rows out of order",
       Package(Entries(Sheet("<row r=\"2\"/><row r=\"1\"><c><v>1</v></c></row>"))), unreadable},
      {"cell row 0", Package(Entries(Sheet("<row r=\"1\"><c r=\"A0\"><v>1</v></c></row>"))),
       unreadable},
      {"cell column beyond the last",
       Package(Entries(Sheet("<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>"))), unreadable},
      {"cell reference backwards",
       Package(Entries(Sheet("<row r=\"1\"><c r=\"1A\"><v>1</v></c></row>"))), unreadable},
      {"cell reference with trailing letters",
       Package(Entries(Sheet("<row r=\"1\"><c r=\"A1B\"><v>1</v></c></row>"))), unreadable},
      {"empty cell reference", Package(Entries(Sheet("<row r=\"1\"><c r=\"\"><v>1</v></c></row>"))),
       unreadable},
      {"cell outside its row",
       Package(Entries(Sheet("<row r=\"1\"><c r=\"A2\"><v>1</v></c></row>"))), unreadable},
      {"cells beyond the last column",
       Package(Entries(Sheet("<row r=\"1\"><c r=\"XFD1\"><v>1</v></c><c><v>2</v></c></row>"))),
       unreadable},
      // Values.
      {"number not a number",
       Package(Entries(Sheet("<row r=\"1\"><c r=\"A1\"><v>12cm</v></c></row>"))), unreadable},
      {"infinite number",
       Package(Entries(Sheet("<row r=\"1\"><c r=\"A1\"><v>1e999</v></c></row>"))), unreadable},
      {"truth value 2",
       Package(Entries(Sheet("<row r=\"1\"><c r=\"A1\" t=\"b\"><v>2</v></c></row>"))), unreadable},
      {"two values in a cell",
       Package(Entries(Sheet("<row r=\"1\"><c r=\"A1\"><v>1</v><v>2</v></c></row>"))),
       unreadable},
      {"an element inside a value",
       Package(Entries(Sheet("<row r=\"1\"><c r=\"A1\"><v>1<x/>50</v></c></row>"))),
       unreadable},
      {"an element of another namespace inside a value",
       Package(Entries(Sheet("<row r=\"1\"><c r=\"A1\"><v>1<y:x xmlns:y=\"urn:y\"/>50</v></c>"
                             "</row>"))),
       unreadable},
      {"an element inside a shared-string index",
       Package(SharedA1("0<x/>", SharedStringsXml("<si><t>a</t></si>"))), unreadable},
      {"an element inside an inline text", Package(Entries(InlineA1("1<x/>50"))), unreadable},
      {"an element inside a shared string's text",
       Package(SharedA1("0", SharedStringsXml("<si><t>1<b/>50</t></si>"))), unreadable},
      {"two inline texts in a cell",
       Package(Entries(Sheet("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>1</t></is>"
                             "<is><t>2</t></is></c></row>"))),
       unreadable},
      {"ISO time 24:30",
       Package(
           Entries(Sheet("<row r=\"1\"><c r=\"A1\" t=\"d\"><v>2024-01-01T24:30:00</v></c></row>"))),
       unreadable},
      {"ISO time with a leap second",
       Package(
           Entries(Sheet("<row r=\"1\"><c r=\"A1\" t=\"d\"><v>2024-01-01T23:59:60</v></c></row>"))),
       unreadable},
      {"ISO date month 13",
       Package(Entries(Sheet("<row r=\"1\"><c r=\"A1\" t=\"d\"><v>2024-13-01</v></c></row>"))),
       unreadable},
      {"unknown cell type",
       Package(Entries(Sheet("<row r=\"1\"><c r=\"A1\" t=\"x\"><v>1</v></c></row>"))), unreadable},
      // Ambiguous packages.
      {"two entries of one name",
       [](const TempDir& dir) {
         // The second entry is zipped under a name of its own, as long as that of the sheet, and
         // renamed afterwards in both headers. Each entry then agrees with itself, and the
         // duplicate name is all that is wrong.
         return WithEntryRenamed(Zip(dir, With(Entries(), {"xl/worksheets/sheet9.xml", "x"})),
                                 "xl/worksheets/sheet9.xml", kSheetPart, kLocalName | kCentralName);
       },
       unreadable},
      {"two part names equal but for case",
       Package(With(Entries(), {"xl/worksheets/Sheet1.xml", SheetXml("")})), unreadable},
      {"a local header naming another part than the central directory",
       [](const TempDir& dir) {
         // Only the local copy changes, so a reader that trusted one header would read the sheet
         // without noticing.
         return WithEntryRenamed(Zip(dir, Entries()), kSheetPart, "xl/worksheets/sheet2.xml",
                                 kLocalName);
       },
       unreadable},
      {"an entry inflating short of its declared size",
       [](const TempDir& dir) {
         // The stream ends properly but long before the 100,000 bytes declared, far below any cap,
         // so the shortfall shows once everything is inflated.
         return WithDeclaredSize(Zip(dir, Entries()), kSheetPart, 100000);
       },
       unreadable},
      // Zip layouts that are no writer's.
      {"a local checksum other than the central one beside a data descriptor",
       Layout(
           [](ZipEntry& entry) {
             // With a data descriptor, the local header may leave its fields at 0, and the sizes
             // do so here. The checksum is written, though, and a value that is given has to agree
             // with the central one.
             entry.dataDescriptor = true;
             entry.localCompressedSize = entry.localSize = false;
           },
           [](std::string& bytes) {
             const size_t local = FindEntry(bytes, kSheetPart).localHeader;
             // XOR with 1 turns the lowest bit, so the result is certain to differ from the
             // checksum in the central record.
             Write32(bytes, local + 14, Read32(bytes, local + 14) ^ 1);
           }),
       unreadable},
      {"a local size other than the central one beside a data descriptor",
       Layout([](ZipEntry& entry) { entry.dataDescriptor = true; },
              [](std::string& bytes) {
                const size_t local = FindEntry(bytes, kSheetPart).localHeader;
                Write32(bytes, local + 22, Read32(bytes, local + 22) + 1);
              }),
       unreadable},
      {"local sizes and checksum of 0 without a data descriptor",
       Layout([](ZipEntry& entry) {
         // The same zeros are accepted where a data descriptor follows, as the next test shows.
         // Here the flag is not set, so the header claims an empty entry and contradicts the
         // central record.
         entry.localCrc = entry.localCompressedSize = entry.localSize = false;
       }),
       unreadable},
      {"a local method other than the central one",
       Layout([](ZipEntry&) {},
              [](std::string& bytes) {
                // Sets the low byte of the local method to 0, which means stored, while the
                // central record keeps saying deflated.
                bytes[FindEntry(bytes, kSheetPart).localHeader + 8] = 0;
              }),
       unreadable},
      {"a central record pointing at no local header",
       Layout([](ZipEntry&) {},
              [](std::string& bytes) {
                const EntryOffsets entry = FindEntry(bytes, kSheetPart);
                // One byte past the real header, so the signature that has to stand there does
                // not.
                Write32(bytes, entry.centralRecord + 42,
                        static_cast<std::uint32_t>(entry.localHeader + 1));
              }),
       unreadable},
      {"an entry whose data reach into the central directory",
       Layout(ToAPipe,
              [](std::string& bytes) {
                const EntryOffsets entry = FindEntry(bytes, "xl/sharedStrings.xml");
                // The central record claims 400 bytes more than there are. ToAPipe left the
                // compressed size out of the local header, so no second copy contradicts the
                // claim, and it has to be caught by where the data would end.
                Write32(bytes, entry.centralRecord + 20, Read32(bytes, entry.centralRecord + 20) + 400);
              }),
       unreadable},
      {"two entries sharing their bytes", SharingBytes, unreadable},
      {"an entry compressed by a method that no spreadsheet program writes (bzip2)",
       Layout(AsWritten, SheetHeadersHolding(8, 10, 12)), unreadable},
      {"an entry encrypted by the zip", Layout(AsWritten, SheetHeadersHolding(6, 8, 1)),
       WorkbookErrorKind::PasswordProtected},
      {"an entry encrypted in its local header alone",
       Layout(AsWritten,
              [](std::string& bytes) { Write16(bytes, FindEntry(bytes, kSheetPart).localHeader + 6, 1); }),
       unreadable},
      {"a stored entry whose data are shorter than its content",
       [](const TempDir& dir) {
         std::string bytes = Zip(dir, Entries(), ZipMethod::Store);
         const EntryOffsets entry = FindEntry(bytes, kSheetPart);
         // A stored entry takes as many bytes as its content. Both headers give one byte less as
         // the compressed size and keep the full uncompressed size, so for 500 bytes of content
         // they say 499 and 500. The headers agree with each other; the two sizes do not.
         Write32(bytes, entry.localHeader + 18, Read32(bytes, entry.localHeader + 18) - 1);
         Write32(bytes, entry.centralRecord + 20, Read32(bytes, entry.centralRecord + 20) - 1);
         return bytes;
       },
       unreadable},
      {"deflated data that end before their stream does",
       Layout(AsWritten,
              [](std::string& bytes) {
                const EntryOffsets entry = FindEntry(bytes, kSheetPart);
                // Both headers give half of the compressed size, so 300 bytes become 150.
                // Inflating runs out of input before the stream has marked its end.
                Write32(bytes, entry.localHeader + 18, Read32(bytes, entry.localHeader + 18) / 2);
                Write32(bytes, entry.centralRecord + 20, Read32(bytes, entry.centralRecord + 20) / 2);
              }),
       unreadable},
      // Package structure.
      {"no package relationships", Package(Without(Entries(), "_rels/.rels")), unreadable},
      {"no workbook part", Package(Without(Entries(), "xl/workbook.xml")), unreadable},
      {"no workbook relationships", Package(Without(Entries(), "xl/_rels/workbook.xml.rels")),
       unreadable},
      {"worksheet relationship climbing above the root to no part",
       Package(Edited(Entries(), "xl/_rels/workbook.xml.rels", "Target=\"worksheets/sheet1.xml\"",
                      "Target=\"../../x\"")),
       unreadable},
      {"worksheet relationship to a folder",
       Package(Edited(Entries(), "xl/_rels/workbook.xml.rels", "Target=\"worksheets/sheet1.xml\"",
                      "Target=\"worksheets/..\"")),
       unreadable},
      {"worksheet relationship to no part",
       Package(Edited(Entries(), "xl/_rels/workbook.xml.rels", "Target=\"worksheets/sheet1.xml\"",
                      "Target=\"worksheets/sheet9.xml\"")),
       unreadable},
      {"sheet without its relationship",
       Package(Edited(Entries(), "xl/workbook.xml", "r:id=\"rId1\"", "r:id=\"rId9\"")), unreadable},
      {"two sheets of one name", Package(TwoSheets("データ１", "データ１")), unreadable},
      {"two sheets of one name but for ASCII case", Package(TwoSheets("Data", "DATA")),
       unreadable},
      {"two sheets of one name but for full-width case", Package(TwoSheets("データＢ", "データｂ")),
       unreadable},
      {"two sheets of one name but for Latin-1 case", Package(TwoSheets("Été", "ÉTÉ")),
       unreadable},
      {"two sheets of one name but for Latin Extended case", Package(TwoSheets("Ā組", "ā組")),
       unreadable},
      {"two sheets of one name but for Cyrillic case", Package(TwoSheets("Дата", "дата")),
       unreadable},
      {"two sheets of one name but for Greek final sigma", Package(TwoSheets("Σ", "ς")),
       unreadable},
      {"two sheets of one name but for the case of Roman numerals",
       Package(TwoSheets("Ⅰ組", "ⅰ組")), unreadable},
      {"worksheet part that is no worksheet",
       Package(Replaced(Entries(), kSheetPart, "<?xml version=\"1.0\"?><chartsheet/>")),
       unreadable},
  };
  ExpectRows(rows);
}

// The counterpart of the malformed layouts above: variations in the local header that have to be
// accepted. A stricter check of headers must keep these rows reading.
TEST(XlsxMalformed, TheZipLayoutsOfRealWritersRead) {
  struct Row {
    const char* name;
    std::function<void(ZipEntry&)> layout;
  };
  const std::vector<Row> rows = {
      {"every field in the local header", [](ZipEntry&) {}},
      {"a data descriptor after local fields of 0",
       [](ZipEntry& entry) {
         ToAPipe(entry);
         // Together with what ToAPipe clears, the checksum and both sizes are now 0 in the local
         // header, and the values come from the descriptor and the central record.
         entry.localSize = false;
       }},
      {"the uncompressed size alone before a data descriptor (Info-ZIP, bsdtar to a pipe)",
       ToAPipe},
      {"the compressed size alone before a data descriptor (macOS Archive Utility)",
       [](ZipEntry& entry) {
         entry.dataDescriptor = true;
         entry.localCrc = entry.localSize = false;
       }},
      {"every field as well as a data descriptor (Info-ZIP)",
       [](ZipEntry& entry) { entry.dataDescriptor = true; }},
      {"a zip64 field and version 4.5 locally, 2.0 centrally (minizip, libxlsxwriter)",
       [](ZipEntry& entry) {
         entry.localZip64 = true;
         // Versions in a zip are written as ten times the number, so 45 is 4.5. The central record
         // keeps its own value, and the difference must not count as a contradiction.
         entry.localVersion = 45;
       }},
      {"a lower version needed locally than centrally",
       [](ZipEntry& entry) { entry.centralVersion = 45; }},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    const std::filesystem::path file =
        testing::WriteBytes(dir.path() / u8"データＢ.xlsx", Layout(row.layout)(dir));
    // Asked first, so that a refusal is reported by its kind; the cells read afterwards show that
    // the content came through as well.
    EXPECT_EQ(ReadingFailure(file, kSheet), std::nullopt);
    testing::OpenSheet sheet(file, kSheet);
    EXPECT_EQ(sheet.Cell(1, 1), CellValue::Text("身長"));
    EXPECT_EQ(sheet.Cell(1, 2), CellValue::Number(2));
  }
}

// A zip can hold several records that claim to be its end. These rows pin down that the plain and
// the zip64 record have to lead to the same directory, that a saturated field takes its value from
// the zip64 record, and that a file open to two readings is refused instead of one being picked.
TEST(XlsxMalformed, OneEndOfTheCentralDirectoryDecidesWhereEveryEntryIsRead) {
  const auto unreadable = WorkbookErrorKind::WorkbookUnreadable;
  const auto zip64 = [](ZipEnd& end) { end.zip64 = true; };
  ExpectRows({
      {"zip64 end records beside a plain one that gives every value", Ending(zip64), std::nullopt},
      {"zip64 end records, the plain one giving 0xFFFF as its disk numbers",
       Ending([](ZipEnd& end) { end.zip64 = end.saturatedDisks = true; }), std::nullopt},
      {"zip64 end records, the plain one giving 0xFFFF as its counts",
       Ending([](ZipEnd& end) { end.zip64 = end.saturatedCounts = true; }), std::nullopt},
      {"zip64 end records, the plain one giving 0xFFFFFFFF as the directory's size and offset",
       Ending([](ZipEnd& end) { end.zip64 = end.saturatedSize = end.saturatedOffset = true; }),
       std::nullopt},
      {"zip64 end records, the plain one saturated in every field", Ending([](ZipEnd& end) {
         end.zip64 = end.saturatedDisks = end.saturatedCounts = true;
         end.saturatedSize = end.saturatedOffset = true;
       }),
       std::nullopt},
      {"a comment", Ending([](ZipEnd& end) { end.comment = "保存: 2024-04-01"; }), std::nullopt},
      {"a comment holding an end record that leads to no directory", Ending([](ZipEnd& end) {
         // One entry, its directory of 46 bytes at offset 0, where a local header stands.
         end.comment =
             kEndSignature + std::string("\0\0\0\0\1\0\1\0\x2E\0\0\0", 12) + std::string(6, '\0');
       }),
       std::nullopt},
      {"a comment holding a second zip, whose end record leads to its own directory",
       SecondZipInTheComment, unreadable},
      {"a zip64 end record whose directory is another than the plain one's",
       Ending(zip64, Zip64WithoutTheFirstEntry), unreadable},
      {"a zip64 end record whose directory is another, the plain one saturated in its counts",
       Ending([](ZipEnd& end) { end.zip64 = end.saturatedCounts = true; },
              Zip64WithoutTheFirstEntry),
       unreadable},
      {"0xFFFF as the disk numbers without zip64 end records",
       Ending([](ZipEnd& end) { end.saturatedDisks = true; }), unreadable},
      {"a zip64 end record on a second disk",
       Ending([](ZipEnd& end) { end.zip64 = end.saturatedDisks = true; },
              [](std::string& bytes) { Write32(bytes, bytes.rfind(kZip64EndSignature) + 16, 1); }),
       unreadable},
      {"a central directory holding more than the records it counts",
       Ending([](ZipEnd&) {},
              [](std::string& bytes) {
                const size_t end = bytes.rfind(kEndSignature);
                // The size is changed before the insertion, while end still points at the end
                // record; the four zeros push it back afterwards. They fall between the last
                // record and the end record, so the directory's offset stays right and its size
                // covers them, but the count of entries does not account for them.
                Write32(bytes, end + 12, Read32(bytes, end + 12) + 4);
                bytes.insert(end, 4, '\0');
              }),
       unreadable},
  });
}

// The whole twin of the two large parts with a changed byte. It shows that those are refused for
// the damage and not for their size.
TEST(XlsxMalformed, LargePartsCheckedToTheirEndStillReadWhenWhole) {
  for (const bool sharedStrings : {false, true}) {
    SCOPED_TRACE(sharedStrings ? "shared strings" : "sheet");
    TempDir dir;
    const std::string bytes = LargePartBytes(sharedStrings, false);
    // The file is under 64 KiB although a part inflates to over 17 MiB, so the size of the file
    // says nothing about the work of reading it.
    EXPECT_LT(bytes.size(), 64u << 10);
    const std::filesystem::path file = testing::WriteBytes(dir.path() / u8"データＢ.xlsx", bytes);
    EXPECT_EQ(ReadingFailure(file, kSheet), std::nullopt);
    testing::OpenSheet sheet(file, kSheet);
    EXPECT_EQ(sheet.Cell(2, 2), sharedStrings ? CellValue::Text("150") : CellValue::Number(150));
  }
}

// Reading the cell fails as damaged, the second time as the first.
void ExpectDamagedEachTime(testing::OpenSheet& sheet, int row, int column) {
  // The second attempt guards against a reader that moves past the damage when it first fails and
  // then answers with an empty cell.
  for (int attempt = 1; attempt <= 2; ++attempt) {
    SCOPED_TRACE(attempt);
    try {
      sheet.Cell(row, column);
      // Reached only if no exception came. It records a failure without ending the function, and
      // an exception that is no WorkbookError passes through to the test.
      ADD_FAILURE() << "a damaged cell read";
    } catch (const WorkbookError& error) {
      EXPECT_EQ(error.kind(), WorkbookErrorKind::WorkbookUnreadable);
    }
  }
}

// The damage is B9, a cell that claims row 9 inside row 2. A2 stands before it and is sound by
// itself, yet its read fails, because a row with a misplaced cell is refused as a whole. Row 1,
// read before, is unaffected.
TEST(XlsxMalformed, RowsBeforeTheDamageReadAndTheDamageStays) {
  TempDir dir;
  const std::filesystem::path file = testing::WriteBytes(
      dir.path() / u8"データＢ.xlsx",
      Zip(dir, Entries(SheetXml("<row r=\"1\"><c r=\"A1\"><v>1</v></c></row><row r=\"2\">"
                                "<c r=\"A2\"><v>2</v></c><c r=\"B9\"/></row>"))));
  testing::OpenSheet sheet(file, kSheet);
  EXPECT_EQ(sheet.Cell(1, 1), CellValue::Number(1));
  ExpectDamagedEachTime(sheet, 2, 1);
}

TEST(XlsxMalformed, DamageInTheRowsReadAheadWaitsForItsRow) {
  // The shared string of A1 makes the rows below be read ahead, past the rows the loader
  // reads and into the damaged row 60.
  std::string rows = "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>";
  // Rows 2 to 51 each hold their own number in column B. The damaged row 60, with two values in
  // one cell, comes after them.
  for (int r = 2; r <= 51; ++r) {
    rows += "<row r=\"" + std::to_string(r) + "\"><c r=\"B" + std::to_string(r) + "\"><v>" +
            std::to_string(r) + "</v></c></row>";
  }
  rows += "<row r=\"60\"><c r=\"B60\"><v>1</v><v>2</v></c></row>";
  TempDir dir;
  const std::filesystem::path file = testing::WriteBytes(
      dir.path() / u8"データＢ.xlsx",
      Zip(dir, Entries(SheetXml(rows), SharedStringsXml("<si><t>身長</t></si>"))));
  // The damage must not surface here: the rows that are asked for are sound, and the error is kept
  // back although the reader has already met it.
  EXPECT_EQ(ReadingFailure(file, kSheet), std::nullopt);
  testing::OpenSheet sheet(file, kSheet);
  EXPECT_EQ(sheet.Cell(1, 1), CellValue::Text("身長"));
  EXPECT_EQ(sheet.Cell(2, 2), CellValue::Number(2));
  // Asking for the damaged row itself brings the error out, and it stays on the second attempt.
  ExpectDamagedEachTime(sheet, 60, 2);
}

// Unlike a cell in the wrong place, a number that cannot be parsed leaves the structure of the
// sheet intact. A1 in the same row and A2 in the next one still read, and the error comes when B1
// itself is asked for.
TEST(XlsxMalformed, ADamagedNumberFailsOnlyTheReadOfItsCell) {
  TempDir dir;
  const std::filesystem::path file = testing::WriteBytes(
      dir.path() / u8"データＢ.xlsx",
      Zip(dir, Entries(SheetXml("<row r=\"1\"><c r=\"A1\"><v>1</v></c><c r=\"B1\"><v>12cm</v></c>"
                                "</row><row r=\"2\"><c r=\"A2\"><v>2</v></c></row>"))));
  testing::OpenSheet sheet(file, kSheet);
  EXPECT_EQ(sheet.Cell(1, 1), CellValue::Number(1));
  EXPECT_EQ(sheet.Cell(2, 1), CellValue::Number(2));
  ExpectDamagedEachTime(sheet, 1, 2);
}

TEST(XlsxMalformed, ATextLongerThanACellFailsTheReadOfItsCellByName) {
  // One character more than the 32,767 a cell can hold.
  const std::string longText = std::string(32768, 'a');
  struct Row {
    const char* name;
    std::string cell;  // B2
  };
  const std::vector<Row> rows = {
      {"shared string", "<c r=\"B2\" t=\"s\"><v>1</v></c>"},
      {"inline text", "<c r=\"B2\" t=\"inlineStr\"><is><t>" + longText + "</t></is></c>"},
      {"formula text", "<c r=\"B2\" t=\"str\"><v>" + longText + "</v></c>"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    // The shared strings hold the long text as entry 1 in all three cases, but just the first case
    // refers to it. In the others it lies there unused and must not cause a failure of its own.
    const std::filesystem::path file = testing::WriteBytes(
        dir.path() / u8"データＢ.xlsx",
        Zip(dir,
            Entries(SheetXml("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row><row r=\"2\">" +
                             row.cell + "<c r=\"C2\"><v>3</v></c></row>"),
                    SharedStringsXml("<si><t>身長</t></si><si><t>" + longText + "</t></si>"))));
    testing::OpenSheet sheet(file, kSheet);
    EXPECT_EQ(sheet.Cell(1, 1), CellValue::Text("身長"));
    // C2 is read before B2 and stands behind it in the same row, so the long text must not stop
    // the reader from getting past it.
    EXPECT_EQ(sheet.Cell(2, 3), CellValue::Number(3));
    try {
      sheet.Cell(2, 2);
      ADD_FAILURE() << "a text longer than a cell read";
    } catch (const WorkbookError& error) {
      const std::string message = error.what();
      EXPECT_EQ(error.kind(), WorkbookErrorKind::TooLarge);
      // Searching backwards from position 0 can match at 0 alone, so this asks whether the message
      // starts with the file, the sheet and the cell. The trailing space keeps B2 from matching
      // B20.
      EXPECT_EQ(message.rfind("「データＢ.xlsx」のシート「データ１」のセル B2 ", 0), 0u) << message;
      EXPECT_NE(message.find("32,767"), std::string::npos) << message;
      EXPECT_EQ(message.find("Excel"), std::string::npos) << message;
    }
  }
}

// How a case of work that could grow with the square of its input grows, read through the
// engine's own layers so that what the work costs can be seen.
struct WorkRow {
  const char* name;
  std::function<WorkbookParts(size_t size)> book;  // the case at a size in bytes
  // Picks the one counter that would grow too fast in this case, so that an increase is not hidden
  // in a total.
  std::function<std::uint64_t(const xlsx::ReadingWork&)> measure;
};

// What reading A1 to C51 in the loader's order, and then B52 to B130, costs.
std::uint64_t WorkOfReading(const WorkRow& row, size_t size) {
  TempDir dir;
  const std::filesystem::path file = testing::WriteWorkbook(dir.path() / "b.xlsx", row.book(size));
  // The sheet reader and this function share the package, because the counters are read from its
  // zip once the cells have been read.
  const auto package = std::make_shared<xlsx::WorkbookPackage>(file);
  xlsx::SheetReader sheet(package, kSheetPart);
  // The order is part of what is measured: A1, A2, B1 and C1 first, then column B down to row 51,
  // then column C. Column C makes the reader return to rows it has already passed, which is cheap
  // only if it kept them.
  for (const auto& [r, c] : std::vector<std::pair<int, int>>{{1, 1}, {2, 1}, {1, 2}, {1, 3}}) {
    sheet.Cell(r, c);
  }
  for (int column = 2; column <= 3; ++column) {
    for (int r = 2; r <= 51; ++r) sheet.Cell(r, column);
  }
  // Goes on below the rows of the loader, so that work repeated for each further row adds up to
  // something visible.
  for (int r = 52; r <= 130; ++r) sheet.Cell(r, 2);
  return row.measure(package->zip().work());
}

// About size bytes of entries that no cell refers to.
const std::string kPaddingEntry = "<si><t>" + std::string(100, 'x') + "</t></si>";
// Rounds up to one more than the whole number of entries, so the padding exceeds the size. An
// entry has 116 bytes: 1 MiB gives 9,039 + 1 = 9,040 entries, or 1,048,640 bytes.
int PaddingEntries(size_t size) { return static_cast<int>(size / kPaddingEntry.size()) + 1; }

// Counts work instead of time, so the result does not depend on the machine. Each case is built so
// that a simple approach, such as starting over for every chunk, row or reference, would cost many
// times the input.
TEST(XlsxMalformed, WorkGrowsWithTheInputAndNoFaster) {
  const auto inflated = [](const xlsx::ReadingWork& work) { return work.inflatedBytes; };
  const auto parsed = [](const xlsx::ReadingWork& work) { return work.parsedBytes; };
  const auto classified = [](const xlsx::ReadingWork& work) { return work.classifiedFormatBytes; };
  const auto compared = [](const xlsx::ReadingWork& work) { return work.comparedAttributeNames; };
  const std::string ns = std::string(testing::kMainNamespace);
  const std::vector<WorkRow> rows = {
      {"a long comment in a sheet for the parser",
       [](size_t size) {
         return BookOf(SheetXml("<!--" + std::string(size, ' ') +
                                "--><row r=\"1\"><c r=\"A1\"><v>1</v></c></row>"));
       },
       parsed},
      {"a long attribute in a sheet for the parser",
       [](size_t size) {
         return BookOf(SheetXml("<row r=\"1\" x=\"" + std::string(size, ' ') +
                                "\"><c r=\"A1\"><v>1</v></c></row>"));
       },
       parsed},
      {"shared strings wanted each behind the one before",
       [](size_t size) {
         // The padding, then an entry for each of the rows 1 to 130, that of row 1 last.
         std::string rows, items;
         for (int i = PaddingEntries(size); i > 0; --i) items += kPaddingEntry;
         for (int r = 130; r >= 1; --r) items += "<si><t>" + std::to_string(r) + "</t></si>";
         for (int r = 1; r <= 130; ++r) {
           const std::string n = std::to_string(r);
           // Row r wants entry 130 - r after the padding. With 9,040 padding entries, row 1 wants
           // 9,169, the last, and row 130 wants 9,040. Starting again from the top for each row
           // would inflate the padding up to 130 times.
           rows += "<row r=\"" + n + "\"><c r=\"B" + n + "\" t=\"s\"><v>" +
                   std::to_string(PaddingEntries(size) + 130 - r) + "</v></c></row>";
         }
         return BookOf(SheetXml(rows), SharedStringsXml(items));
       },
       inflated},
      {"a long root start tag of the shared strings and many entries kept",
       [ns](size_t size) {
         std::string rows, items;
         for (int r = 1; r <= 130; ++r) {
           const std::string n = std::to_string(r);
           // Column B uses the entries 0 to 129 and column C the entries 130 to 259, so all 260
           // are wanted. If the long root tag were parsed again for each of them, the work would
           // be 260 times its size.
           rows += "<row r=\"" + n + "\"><c r=\"B" + n + "\" t=\"s\"><v>" + std::to_string(r - 1) +
                   "</v></c><c r=\"C" + n + "\" t=\"s\"><v>" + std::to_string(r + 129) +
                   "</v></c></row>";
         }
         for (int i = 0; i < 260; ++i) items += "<si><t>" + std::to_string(i) + "</t></si>";
         return BookOf(SheetXml(rows), "<sst xmlns=\"" + ns + "\" x=\"" + std::string(size, ' ') +
                                           "\">" + items + "</sst>");
       },
       parsed},
      {"one long number format code used by many cell formats",
       [](size_t size) {
         WorkbookParts parts =
             BookOf(SheetXml("<row r=\"1\"><c r=\"A1\" s=\"1\"><v>2</v></c></row>"));
         const std::string xf = "<xf numFmtId=\"164\"/>";
         // Half of the size goes to one format code and half to cell formats that all use it. At 1
         // MiB that is a code of 524,288 characters and 26,214 formats of 20 bytes; classifying
         // the code anew for each would look at over 13 billion characters, where the limit below
         // is 4 Mi.
         parts.styles = testing::StylesXml(
             "<numFmt numFmtId=\"164\" formatCode=\"" + std::string(size / 2, '0') + "\"/>",
             Repeated(xf, static_cast<int>(size / 2 / xf.size())));
         return parts;
       },
       classified},
      {"many attributes in each tag of a sheet for the scanner",
       [](size_t size) {
         // Tags of some 60 KB, below what the scanner reads itself, in the first row.
         std::string attributes;
         // The names are numbered because a tag may not repeat an attribute. 60,000 bytes hold
         // 6,790 of them, and comparing each with each would take some 23 million comparisons in a
         // single tag, well beyond the limit below. At 1 MiB the row has 17 such tags.
         for (int i = 0; attributes.size() < 60000; ++i) {
           attributes += " a" + std::to_string(i) + "=\"\"";
         }
         const std::string cell = "<c" + attributes + "/>";
         return BookOf(SheetXml("<row r=\"1\">" +
                                Repeated(cell, static_cast<int>(size / cell.size())) + "</row>"));
       },
       compared},
  };
  constexpr size_t kSize = 1u << 20;
  for (const WorkRow& row : rows) {
    SCOPED_TRACE(row.name);
    const std::uint64_t small = WorkOfReading(row, kSize);
    const std::uint64_t large = WorkOfReading(row, 3 * kSize);
    // Two kinds of bounds. The first two limit the work to four times the size in bytes, which
    // catches a cost that is high from the start. The third compares the sizes: three times the
    // input should mean about three times the work, and four leaves some room, while quadratic
    // growth would give nine.
    EXPECT_LE(small, 4 * kSize);
    EXPECT_LE(large, 4 * 3 * kSize);
    EXPECT_LE(large, 4 * small) << "three times the input, " << large / double(small)
                                << " times the work";
  }
}

std::filesystem::path CorpusFile(const std::string& relative) {
  return std::filesystem::path(HAKOHIGE_CORPUS_DIR) / relative;
}

TEST(XlsxMalformed, CompoundFilesAreEncryptedOrLegacyWorkbooks) {
  // The sample files may be absent on a machine. The test is then reported as skipped, since
  // GTEST_SKIP returns from it, and not as passed or failed.
  if (!std::filesystem::exists(HAKOHIGE_CORPUS_DIR)) {
    GTEST_SKIP() << "no corpus at " << HAKOHIGE_CORPUS_DIR;
  }
  const auto fromCorpus = [](const std::string& relative) {
    // The name is captured by value and the file is read when its row runs. ExpectRows then works
    // on a copy in its own directory, so the samples are not touched.
    return [relative](const TempDir&) { return testing::ReadBytes(CorpusFile(relative)); };
  };
  ExpectRows({
      {"Excel agile encryption", fromCorpus("calamine/pass_protected.xlsx"),
       WorkbookErrorKind::PasswordProtected},
      {"LibreOffice standard encryption", fromCorpus("xlnt/6_encrypted_libre.xlsx"),
       WorkbookErrorKind::PasswordProtected},
      {"an .xls under an .xlsx name", fromCorpus("calamine/any_sheets.xls"),
       WorkbookErrorKind::LegacyFormat},
  });
}

TEST(XlsxMalformed, MessagesNameTheFileInJapaneseAndNoProgram) {
  // The user may fill the workbook with any spreadsheet program, so no message names one.
  const std::vector<MalformedRow> rows = {
      {"not a zip", [](const TempDir&) { return std::string("not a zip"); },
       WorkbookErrorKind::WorkbookUnreadable},
      {"an encrypted workbook",
       [](const TempDir&) { return CompoundFile(4096, "EncryptedPackage"); },
       WorkbookErrorKind::PasswordProtected},
      {"a legacy workbook", [](const TempDir&) { return CompoundFile(4096, "Workbook"); },
       WorkbookErrorKind::LegacyFormat},
      {"an entry declared beyond the cap",
       [](const TempDir& dir) {
         return WithDeclaredSize(Zip(dir, Entries()), kSheetPart, 0xFFFFFFF0u);
       },
       WorkbookErrorKind::TooLarge},
  };
  for (const MalformedRow& row : rows) {
    SCOPED_TRACE(row.name);
    TempDir dir;
    const std::filesystem::path file =
        testing::WriteBytes(dir.path() / u8"データＢ.xlsx", row.bytes(dir));
    try {
      // Opening is inside the try as well, because an error may come either on opening the
      // workbook or on reading the first cell, and both must carry the same kind of message.
      testing::OpenSheet sheet(file, kSheet);
      sheet.Cell(1, 1);
      ADD_FAILURE() << "the workbook read";
    } catch (const WorkbookError& error) {
      const std::string message = error.what();
      EXPECT_EQ(error.kind(), row.expected) << message;
      // The message has to begin with the name of the file, which also shows that the full-width
      // letter in it survives the way from path to text.
      EXPECT_EQ(message.rfind("「データＢ.xlsx」", 0), 0u) << message;
      EXPECT_NE(message.find("保存し直してください。"), std::string::npos) << message;
      EXPECT_EQ(message.find("Excel"), std::string::npos) << message;
    }
  }
}

}  // namespace
}  // namespace hakohige
