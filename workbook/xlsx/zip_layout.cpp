#include "workbook/xlsx/zip_layout.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "workbook/xlsx/limits.h"
#include "workbook/xlsx/xlsx_fault.h"

namespace hakohige::xlsx {

namespace {

constexpr std::uint32_t kLocalHeaderSignature = 0x04034B50;
constexpr std::uint32_t kCentralRecordSignature = 0x02014B50;
constexpr std::uint32_t kEndSignature = 0x06054B50;
constexpr std::uint32_t kZip64EndSignature = 0x06064B50;
constexpr std::uint32_t kZip64LocatorSignature = 0x07064B50;
constexpr std::uint16_t kZip64ExtraField = 0x0001;
constexpr std::uint16_t kDataDescriptorFlag = 0x0008;
constexpr std::size_t kLocalHeaderSize = 30;
constexpr std::size_t kCentralRecordSize = 46;
constexpr std::size_t kEndSize = 22;
constexpr std::size_t kZip64EndSize = 56;
constexpr std::size_t kZip64LocatorSize = 20;
constexpr std::size_t kLongestComment = 0xFFFF;
constexpr std::uint32_t kNoSize = 0xFFFFFFFF;

std::uint64_t Little(std::string_view bytes, std::size_t at, std::size_t width) {
  std::uint64_t value = 0;
  for (std::size_t i = width; i-- > 0;) {
    value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
  }
  return value;
}

std::uint16_t U16(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint16_t>(Little(bytes, at, 2));
}
std::uint32_t U32(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint32_t>(Little(bytes, at, 4));
}
std::uint64_t U64(std::string_view bytes, std::size_t at) { return Little(bytes, at, 8); }

// length bytes of the file from offset; damaged when the file holds fewer.
std::string ReadAt(std::istream& file, std::uint64_t fileSize, std::uint64_t offset,
                   std::uint64_t length) {
  if (offset > fileSize || length > fileSize - offset) Damaged("the zip is cut short");
  std::string bytes(static_cast<std::size_t>(length), '\0');
  file.clear();
  file.seekg(static_cast<std::streamoff>(offset));
  file.read(bytes.data(), static_cast<std::streamsize>(length));
  if (file.gcount() != static_cast<std::streamsize>(length)) Damaged("the zip cannot be read");
  return bytes;
}

// The values of a zip64 extra field among extra fields, in the order the field holds them,
// for those of wanted that are set (a 32-bit field holding 0xFFFFFFFF); the others stay.
void ApplyZip64(std::string_view extra, std::initializer_list<std::uint64_t*> wanted) {
  for (std::size_t at = 0; at + 4 <= extra.size();) {
    const std::uint16_t id = U16(extra, at);
    const std::size_t size = U16(extra, at + 2);
    if (at + 4 + size > extra.size()) Damaged("an extra field cut short");
    if (id == kZip64ExtraField) {
      std::size_t field = at + 4;
      for (std::uint64_t* value : wanted) {
        if (*value != kNoSize) continue;
        if (field + 8 > at + 4 + size) Damaged("a zip64 field cut short");
        *value = U64(extra, field);
        field += 8;
      }
      return;
    }
    at += 4 + size;
  }
}

struct CentralDirectory {
  std::uint64_t offset;
  std::uint64_t size;
  std::uint64_t entries;
};

constexpr std::uint16_t kNoCount = 0xFFFF;

// The central directory that the end record at endOffset (its 22 bytes in record) gives,
// through the zip64 end record where the locator stands before it. Throws Damaged when it
// gives none: a zip spread over disks, a zip64 end record that is missing or says other than
// the plain one, or a directory that does not lie before its end records.
CentralDirectory DirectoryOf(std::istream& file, std::uint64_t fileSize, std::string_view record,
                             std::uint64_t endOffset) {
  const std::uint16_t disk = U16(record, 4);
  const std::uint16_t directoryDisk = U16(record, 6);
  const std::uint16_t diskEntries = U16(record, 8);
  const std::uint16_t entries = U16(record, 10);
  const std::uint32_t size = U32(record, 12);
  const std::uint32_t offset = U32(record, 16);
  const bool saturated = disk == kNoCount || directoryDisk == kNoCount || diskEntries == kNoCount ||
                         entries == kNoCount || size == kNoSize || offset == kNoSize;
  const bool located =
      endOffset >= kZip64LocatorSize &&
      U32(ReadAt(file, fileSize, endOffset - kZip64LocatorSize, 4), 0) == kZip64LocatorSignature;
  CentralDirectory directory{offset, size, entries};
  std::uint64_t directoryEnd = endOffset;
  if (located) {
    const std::string locator =
        ReadAt(file, fileSize, endOffset - kZip64LocatorSize, kZip64LocatorSize);
    // The disk that holds the zip64 end record, and how many disks there are (some writers
    // say 0 for one).
    if (U32(locator, 4) != 0 || U32(locator, 16) > 1) Damaged("a zip spread over disks");
    const std::uint64_t zip64End = U64(locator, 8);
    if (zip64End > endOffset - kZip64LocatorSize ||
        endOffset - kZip64LocatorSize - zip64End < kZip64EndSize) {
      Damaged("the zip64 end of the central directory lies outside the zip");
    }
    const std::string zip64 = ReadAt(file, fileSize, zip64End, kZip64EndSize);
    if (U32(zip64, 0) != kZip64EndSignature) Damaged("no zip64 end of the central directory");
    if (U32(zip64, 16) != 0 || U32(zip64, 20) != 0 || U64(zip64, 24) != U64(zip64, 32)) {
      Damaged("a zip spread over disks");
    }
    const auto agrees = [](std::uint64_t plain, std::uint64_t full, std::uint64_t saturation) {
      return plain == saturation || plain == full;
    };
    if (!agrees(disk, U32(zip64, 16), kNoCount) ||
        !agrees(directoryDisk, U32(zip64, 20), kNoCount) ||
        !agrees(diskEntries, U64(zip64, 24), kNoCount) ||
        !agrees(entries, U64(zip64, 32), kNoCount) || !agrees(size, U64(zip64, 40), kNoSize) ||
        !agrees(offset, U64(zip64, 48), kNoSize)) {
      Damaged("the zip64 end of the central directory disagrees with the plain one");
    }
    directory = {U64(zip64, 48), U64(zip64, 40), U64(zip64, 32)};
    directoryEnd = zip64End;
  } else {
    if (saturated) Damaged("no zip64 end of the central directory");
    if (disk != 0 || directoryDisk != 0 || diskEntries != entries) {
      Damaged("a zip spread over disks");
    }
  }
  if (directory.offset > directoryEnd || directory.size > directoryEnd - directory.offset) {
    Damaged("the central directory lies outside the zip");
  }
  // A directory begins with a record, unless it holds none.
  if (directory.entries > 0 &&
      (directory.size < kCentralRecordSize ||
       U32(ReadAt(file, fileSize, directory.offset, 4), 0) != kCentralRecordSignature)) {
    Damaged("the end of the central directory leads to no directory");
  }
  return directory;
}

CentralDirectory FindCentralDirectory(std::istream& file, std::uint64_t fileSize) {
  const std::uint64_t tailSize = std::min<std::uint64_t>(fileSize, kEndSize + kLongestComment);
  const std::uint64_t tailOffset = fileSize - tailSize;
  const std::string tail = ReadAt(file, fileSize, tailOffset, tailSize);
  // Every end record whose comment fits in the file is looked at, the last first: one that
  // leads to a directory is the zip's end, and a second such record is a second way to read
  // the zip.
  std::vector<CentralDirectory> found;
  std::optional<XlsxFault> lastFault;
  for (std::size_t at = tail.size() >= kEndSize ? tail.size() - kEndSize + 1 : 0; at-- > 0;) {
    if (U32(tail, at) != kEndSignature || at + kEndSize + U16(tail, at + 20) > tail.size()) {
      continue;
    }
    try {
      found.push_back(DirectoryOf(file, fileSize, std::string_view(tail).substr(at, kEndSize),
                                  tailOffset + at));
    } catch (const XlsxFault& fault) {
      if (!lastFault) lastFault = fault;
    }
    if (found.size() > 1) Damaged("two ends of the central directory, each leading to one");
  }
  if (found.empty()) {
    if (lastFault) throw *lastFault;
    Damaged("no end of the central directory");
  }
  if (found.front().size > kCentralDirectoryLimit) {
    Fail(WorkbookErrorKind::TooLarge, "a central directory beyond its limit");
  }
  return found.front();
}

std::vector<ZipEntryRecord> ReadRecords(std::string_view bytes, std::uint64_t count) {
  std::vector<ZipEntryRecord> records;
  std::size_t at = 0;
  for (std::uint64_t i = 0; i < count; ++i) {
    if (at + kCentralRecordSize > bytes.size() || U32(bytes, at) != kCentralRecordSignature) {
      Damaged("the central directory holds fewer records than it counts");
    }
    const std::size_t nameSize = U16(bytes, at + 28);
    const std::size_t extraSize = U16(bytes, at + 30);
    const std::size_t commentSize = U16(bytes, at + 32);
    const std::size_t next = at + kCentralRecordSize + nameSize + extraSize + commentSize;
    if (next > bytes.size()) Damaged("a central record cut short");
    ZipEntryRecord record;
    record.name = std::string(bytes.substr(at + kCentralRecordSize, nameSize));
    record.flags = U16(bytes, at + 8);
    record.method = U16(bytes, at + 10);
    record.crc = U32(bytes, at + 16);
    record.compressedSize = U32(bytes, at + 20);
    record.size = U32(bytes, at + 24);
    record.localHeader = U32(bytes, at + 42);
    ApplyZip64(bytes.substr(at + kCentralRecordSize + nameSize, extraSize),
               {&record.size, &record.compressedSize, &record.localHeader});
    records.push_back(std::move(record));
    at = next;
  }
  // Another reader might go by the directory's size rather than its count.
  if (at != bytes.size()) Damaged("the central directory holds more than the records it counts");
  return records;
}

// Holds an entry's local header to its record and notes where its data begin; gives where
// they end.
std::uint64_t CheckLocalHeader(std::istream& file, std::uint64_t fileSize, ZipEntryRecord& record) {
  const std::string header = ReadAt(file, fileSize, record.localHeader, kLocalHeaderSize);
  if (U32(header, 0) != kLocalHeaderSignature) Damaged(record.name + ": no local header");
  const std::size_t nameSize = U16(header, 26);
  const std::size_t extraSize = U16(header, 28);
  const std::string variable =
      ReadAt(file, fileSize, record.localHeader + kLocalHeaderSize, nameSize + extraSize);
  if (std::string_view(variable).substr(0, nameSize) != record.name) {
    Damaged(record.name + ": its local header names another entry");
  }
  if (U16(header, 8) != record.method) Damaged(record.name + ": another method in its header");
  if (((U16(header, 6) ^ record.flags) & 0x0001) != 0) {
    Damaged(record.name + ": encrypted in one header and not in the other");
  }
  if (record.compressedSize > fileSize) Damaged(record.name + ": larger than the zip");
  const bool descriptor = (U16(header, 6) & kDataDescriptorFlag) != 0;
  std::uint64_t crc = U32(header, 14);
  std::uint64_t compressedSize = U32(header, 18);
  std::uint64_t size = U32(header, 22);
  ApplyZip64(std::string_view(variable).substr(nameSize), {&size, &compressedSize});
  const auto agrees = [&](std::uint64_t local, std::uint64_t central) {
    return local == central || (descriptor && local == 0);
  };
  if (!agrees(crc, record.crc) || !agrees(compressedSize, record.compressedSize) ||
      !agrees(size, record.size)) {
    Damaged(record.name + ": its local header disagrees with the central directory");
  }
  record.data = record.localHeader + kLocalHeaderSize + nameSize + extraSize;
  return record.data + record.compressedSize;
}

}  // namespace

std::vector<ZipEntryRecord> ReadZipLayout(std::istream& file, std::uint64_t fileSize) {
  const CentralDirectory directory = FindCentralDirectory(file, fileSize);
  std::vector<ZipEntryRecord> records =
      ReadRecords(ReadAt(file, fileSize, directory.offset, directory.size), directory.entries);
  // In the order of the file, so that each entry's bytes can be held apart from the next's.
  std::vector<ZipEntryRecord*> inFileOrder;
  for (ZipEntryRecord& record : records) inFileOrder.push_back(&record);
  std::sort(inFileOrder.begin(), inFileOrder.end(),
            [](const ZipEntryRecord* a, const ZipEntryRecord* b) {
              return a->localHeader < b->localHeader;
            });
  for (std::size_t i = 0; i < inFileOrder.size(); ++i) {
    ZipEntryRecord& record = *inFileOrder[i];
    if (record.localHeader >= directory.offset) {
      Damaged(record.name + ": its local header lies in the central directory");
    }
    const std::uint64_t dataEnd = CheckLocalHeader(file, fileSize, record);
    const std::uint64_t next =
        i + 1 < inFileOrder.size() ? inFileOrder[i + 1]->localHeader : directory.offset;
    if (dataEnd > next) Damaged(record.name + ": its data overlap what follows");
  }
  return records;
}

}  // namespace hakohige::xlsx
