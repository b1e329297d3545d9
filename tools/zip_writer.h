#pragma once

// The one zip writer of the tree, on zlib: the workbooks of the tools and of the tests are
// written through it, and so are the zips of the tests of zip layouts. An entry is written
// as the workbook tools write it unless a test asks otherwise: each field of a local header
// as one writer or another fills it (sizes and checksum left 0 before a data descriptor, a
// zip64 extra field, another "version needed" than the central directory's), and deflated
// data that keep a stretch of the content as it is, so that a test can change a byte there
// that only the checksum shows.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hakohige {

struct ZipEntry {
  std::string name;          // UTF-8; flagged as such (bit 11) when it is not plain ASCII
  std::string content;       // as it inflates
  std::string data;          // as it is stored: the content itself, or deflated
  std::uint16_t method = 0;  // 0 stored, 8 deflated
  // How the local header is written; other than as they stand, for the tests of zip layouts
  // only.
  bool dataDescriptor = false;  // flag bit 3, and a descriptor after the data
  bool localCrc = true;         // false: 0 in the local header
  bool localCompressedSize = true;
  bool localSize = true;
  bool localZip64 = false;  // the sizes as 0xFFFFFFFF, and in a zip64 extra field
  std::uint16_t localVersion = 20;
  std::uint16_t centralVersion = 20;
  // For the tests: where not 0, the size the entry claims to inflate to, in zip64 fields of
  // both headers (the stored data stay those of its content): a zip bomb's claim.
  std::uint64_t claimedSize = 0;
};

// An entry stored as it is.
ZipEntry StoredEntry(std::string name, std::string content);

// An entry deflated at zlib's highest level, whose content from plainFrom for plainLength
// bytes is kept in stored blocks of the deflated data, so that it stands in the zip as it is.
ZipEntry DeflatedEntry(std::string name, std::string content, std::size_t plainFrom = 0,
                       std::size_t plainLength = 0);

// How the deflated data of an entry fall into blocks, for the tests of a reader that is given
// a part in pieces of whatever size its inflating gives: one for each block or flush point it
// reaches within a piece of the data read from the file (64 KiB). Other than as zlib writes
// them at its highest level, for the tests and the fuzz targets only.
enum class Packing {
  Deflated,         // as DeflatedEntry writes them
  Stored,           // in stored blocks, as zlib's level 0 writes them
  FlushedEachByte,  // deflated with a flush after every byte
  // The first bytes alone in a stored block, then empty stored blocks beyond the first piece
  // of the data, so that the first read of the entry gives those bytes and no more; the
  // rest in stored blocks.
  FirstBytesAlone,
};

// An entry of the content packed so; first is how many bytes FirstBytesAlone puts first.
ZipEntry PackedEntry(std::string name, std::string content, Packing packing, std::size_t first = 0);

// How the end of the central directory is written; other than as it stands, for the tests of
// zip layouts only.
struct ZipEnd {
  // A zip64 end record and its locator before the plain end record, as writers of zip64
  // files put them; the plain record's fields that are saturated hold 0xFFFF or 0xFFFFFFFF
  // in place of their values, as some of those writers leave them.
  bool zip64 = false;
  bool saturatedDisks = false;
  bool saturatedCounts = false;
  bool saturatedSize = false;
  bool saturatedOffset = false;
  std::string comment;
};

// The bytes of a zip of the entries, in order, with one central directory. Every entry
// carries one fixed time stamp, so that the same entries always give the same bytes. Throws
// std::length_error where the package needs zip64 and the entries do not ask for it.
std::string ZipBytes(const std::vector<ZipEntry>& entries, const ZipEnd& end = {});

}  // namespace hakohige
