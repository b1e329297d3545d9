#pragma once

// Zip files written byte by byte, for the tests of the zip layouts that real writers make:
// each field of a local header as one writer or another fills it (sizes and checksum left
// 0 before a data descriptor, a zip64 extra field, another "version needed" than the
// central directory's), and deflated data that keeps a stretch of its content as it is, so
// that a test can change a byte there that only the checksum shows.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hakohige::testing {

struct RawZipEntry {
  std::string name;
  std::string content;       // as it inflates
  std::string data;          // as it is stored: the content itself, or deflated
  std::uint16_t method = 0;  // 0 stored, 8 deflated
  // How the local header is written.
  bool dataDescriptor = false;  // flag bit 3, and a descriptor after the data
  bool localCrc = true;         // false: 0 in the local header
  bool localCompressedSize = true;
  bool localSize = true;
  bool localZip64 = false;  // the sizes as 0xFFFFFFFF, and in a zip64 extra field
  std::uint16_t localVersion = 20;
  std::uint16_t centralVersion = 20;
  // Where not 0, the size the entry claims to inflate to, in zip64 fields of both headers
  // (the stored data stay those of its content): a zip bomb's claim.
  std::uint64_t claimedSize = 0;
};

// An entry stored as it is.
RawZipEntry StoredEntry(std::string name, std::string content);

// An entry deflated, whose content from plainFrom for plainLength bytes is kept in stored
// blocks of the deflated data, so that it stands in the zip as it is.
RawZipEntry DeflatedEntry(std::string name, std::string content, std::size_t plainFrom = 0,
                          std::size_t plainLength = 0);

// How the end of the central directory is written.
struct RawZipEnd {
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

// The bytes of a zip of the entries, in order, with one central directory.
std::string RawZip(const std::vector<RawZipEntry>& entries, const RawZipEnd& end = {});

}  // namespace hakohige::testing
