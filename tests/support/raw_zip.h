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
};

// An entry stored as it is.
RawZipEntry StoredEntry(std::string name, std::string content);

// An entry deflated, whose content from plainFrom for plainLength bytes is kept in stored
// blocks of the deflated data, so that it stands in the zip as it is.
RawZipEntry DeflatedEntry(std::string name, std::string content, std::size_t plainFrom = 0,
                          std::size_t plainLength = 0);

// The bytes of a zip of the entries, in order, with one central directory.
std::string RawZip(const std::vector<RawZipEntry>& entries);

}  // namespace hakohige::testing
