#pragma once

// The zip container's directories as the engine reads them itself, beside libzip: the end of
// the central directory (in its zip64 form too), the central directory's records, and each
// entry's local header. A package is read only when it can be read as one thing: every
// local header agrees with the central directory as spreadsheet programs require, and no two
// entries share their bytes. Knows nothing of SpreadsheetML.

#include <cstdint>
#include <istream>
#include <string>
#include <vector>

namespace hakohige::xlsx {

// What the central directory says of one entry.
struct ZipEntryRecord {
  std::string name;  // as stored
  std::uint16_t method = 0;
  std::uint32_t crc = 0;
  std::uint64_t compressedSize = 0;
  std::uint64_t size = 0;
  std::uint64_t localHeader = 0;  // where its local header stands
};

// The central directory's records of the zip file of fileSize bytes, in its order. Throws
// XlsxFault, WorkbookUnreadable, unless:
// - the end of the central directory is found, and with it all the records it counts;
// - each entry's local header stands where its record says, with the same name and
//   method; its checksum, compressed and uncompressed size (from its zip64 extra field
//   where the header holds 0xFFFFFFFF) are the record's, or, when a data descriptor follows
//   the data, each of them is the record's or 0, as writers to a pipe leave them; the
//   "version needed" may differ, as zlib's minizip writes 4.5 beside a zip64 field locally
//   and 2.0 centrally;
// - the data of every entry end before the central directory, and the local headers and
//   data of no two entries overlap.
std::vector<ZipEntryRecord> ReadZipLayout(std::istream& file, std::uint64_t fileSize);

}  // namespace hakohige::xlsx
