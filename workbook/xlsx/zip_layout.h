#pragma once

// The zip container's directories as the engine reads them: the end of the central directory
// (in its zip64 form too), the central directory's records, and each entry's local header.
// A package is read only when it can be read as one thing: one end record in its tail leads
// to a directory, its zip64 end record (if any) says what the plain one says, every local
// header agrees with the central directory as spreadsheet programs require, and no two
// entries share their bytes. What this reading finds is where every entry is read from.
// Knows nothing of SpreadsheetML.

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace hakohige::xlsx {

// What the central directory says of one entry, and where its data stand.
struct ZipEntryRecord {
  std::string name;  // as stored
  std::uint16_t flags = 0;
  std::uint16_t method = 0;
  std::uint32_t crc = 0;
  std::uint64_t compressedSize = 0;
  std::uint64_t size = 0;
  std::uint64_t localHeader = 0;  // where its local header stands
  std::uint64_t data = 0;         // where its data begin, just after the local header

  // Encrypted by the zip itself (traditional or strong encryption).
  bool encrypted() const { return (flags & 0x0001) != 0; }
};

// The central directory's records of the zip file of fileSize bytes, in its order. Throws
// XlsxFault, WorkbookUnreadable, unless:
// - exactly one end record in the last 64 KiB of the file, the longest comment's reach,
//   leads to a central directory (a second one, in a comment say, would let another
//   reader read another directory);
// - where the zip64 locator stands before that end record, the zip64 end record says what
//   the plain one says, except where the plain one holds 0xFFFF or 0xFFFFFFFF, as writers
//   of zip64 records leave any of its fields; and neither spreads the zip over disks;
// - the directory holds all the records it counts and nothing after them;
// - each entry's local header stands where its record says, with the same name, method and
//   encryption; its checksum, compressed and uncompressed size (from its zip64 extra field
//   where the header holds 0xFFFFFFFF) are the record's, or, when a data descriptor follows
//   the data, each of them is the record's or 0, as writers to a pipe leave them; the
//   "version needed" may differ, as zlib's minizip writes 4.5 beside a zip64 field locally
//   and 2.0 centrally;
// - the data of every entry end before the central directory, and the local headers and
//   data of no two entries overlap.
// A central directory beyond 16 MiB is TooLarge.
std::vector<ZipEntryRecord> ReadZipLayout(std::istream& file, std::uint64_t fileSize);

}  // namespace hakohige::xlsx
