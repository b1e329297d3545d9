#include "workbook/xlsx/zip_layout.h"

#include <algorithm>
#include <string_view>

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
// A package of this tool holds a few dozen entries, of some hundred bytes each in the
// central directory; far more is no workbook a class makes.
constexpr std::uint64_t kCentralDirectoryLimit = 16u << 20;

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

CentralDirectory FindCentralDirectory(std::istream& file, std::uint64_t fileSize) {
  const std::uint64_t tailSize = std::min<std::uint64_t>(fileSize, kEndSize + kLongestComment);
  const std::string tail = ReadAt(file, fileSize, fileSize - tailSize, tailSize);
  // The last end record whose comment fits in the file.
  std::size_t end = std::string::npos;
  for (std::size_t at = tail.size() >= kEndSize ? tail.size() - kEndSize + 1 : 0; at-- > 0;) {
    if (U32(tail, at) == kEndSignature && at + kEndSize + U16(tail, at + 20) <= tail.size()) {
      end = at;
      break;
    }
  }
  if (end == std::string::npos) Damaged("no end of the central directory");
  const std::uint64_t endOffset = fileSize - tailSize + end;
  if (U16(tail, end + 4) != 0 || U16(tail, end + 6) != 0) Damaged("a zip spread over disks");
  CentralDirectory directory{U32(tail, end + 16), U32(tail, end + 12), U16(tail, end + 10)};
  std::uint64_t directoryEnd = endOffset;
  if (directory.entries == 0xFFFF || directory.size == kNoSize || directory.offset == kNoSize) {
    if (endOffset < kZip64LocatorSize) Damaged("no zip64 end of the central directory");
    const std::string locator =
        ReadAt(file, fileSize, endOffset - kZip64LocatorSize, kZip64LocatorSize);
    if (U32(locator, 0) != kZip64LocatorSignature) Damaged("no zip64 locator");
    const std::uint64_t zip64End = U64(locator, 8);
    const std::string record = ReadAt(file, fileSize, zip64End, kZip64EndSize);
    if (U32(record, 0) != kZip64EndSignature) Damaged("no zip64 end of the central directory");
    directory = {U64(record, 48), U64(record, 40), U64(record, 32)};
    directoryEnd = zip64End;
  }
  if (directory.offset > directoryEnd || directory.size > directoryEnd - directory.offset) {
    Damaged("the central directory lies outside the zip");
  }
  if (directory.size > kCentralDirectoryLimit) {
    Fail(WorkbookErrorKind::TooLarge, "a central directory beyond its limit");
  }
  return directory;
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
  return records;
}

// Where the data of an entry end, after its local header has been held to its record.
std::uint64_t CheckLocalHeader(std::istream& file, std::uint64_t fileSize,
                               const ZipEntryRecord& record) {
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
  return record.localHeader + kLocalHeaderSize + nameSize + extraSize + record.compressedSize;
}

}  // namespace

std::vector<ZipEntryRecord> ReadZipLayout(std::istream& file, std::uint64_t fileSize) {
  const CentralDirectory directory = FindCentralDirectory(file, fileSize);
  const std::vector<ZipEntryRecord> records =
      ReadRecords(ReadAt(file, fileSize, directory.offset, directory.size), directory.entries);
  // In the order of the file, so that each entry's bytes can be held apart from the next's.
  std::vector<const ZipEntryRecord*> inFileOrder;
  for (const ZipEntryRecord& record : records) inFileOrder.push_back(&record);
  std::sort(inFileOrder.begin(), inFileOrder.end(),
            [](const ZipEntryRecord* a, const ZipEntryRecord* b) {
              return a->localHeader < b->localHeader;
            });
  for (std::size_t i = 0; i < inFileOrder.size(); ++i) {
    const ZipEntryRecord& record = *inFileOrder[i];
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
