/*
 * Gives access to the entries of a zip file and inflates them piece by piece. ZipPackage reads the
 * directories once, indexes the records by name key, and Open turns a record it accepts into an
 * EntryReader. There, Read asks Produce for content, Produce takes stored bytes straight from
 * Fetch or passes them through zlib, and Read then checks the running size and checksum. The
 * readers of one package share its file stream and its work counter, so their reads may alternate
 * but must not run at the same time on several threads.
 */
#include "workbook/xlsx/zip_package.h"

#include <zlib.h>

#include <algorithm>
#include <limits>
#include <new>

#include "workbook/ascii.h"
#include "workbook/xlsx/part_names.h"
#include "workbook/xlsx/xlsx_fault.h"

namespace hakohige::xlsx {

namespace {

constexpr std::uint16_t kStored = 0;
constexpr std::uint16_t kDeflated = 8;
// The method number that WinZip's AES encryption puts in place of the real one.
constexpr std::uint16_t kAesEncrypted = 99;
// The deflated data are read in pieces of this size.
constexpr std::size_t kDataPiece = 1 << 16;

}  // namespace

// Owned jointly by the package and its readers. The stream has a single position, which no reader
// may rely on between two reads.
struct ZipFile {
  std::unique_ptr<std::istream> stream;
  std::uint64_t size = 0;
};

// zlib's state for one raw deflate stream, as zip entries hold them.
class Inflater {
 public:
  Inflater() {
    // Negative window bits select raw deflate, with no zlib header or checksum around it, so zlib
    // cannot verify the content and Read computes the CRC itself.
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) throw std::bad_alloc();
  }
  ~Inflater() { inflateEnd(&stream); }
  // zlib's internal state points back to its z_stream, so a copied or moved one would not work.
  Inflater(const Inflater&) = delete;
  Inflater& operator=(const Inflater&) = delete;

  z_stream stream{};
  std::vector<char> input = std::vector<char>(kDataPiece);
  bool ended = false;  // the deflated stream has ended
};

// A method other than kDeflated is read as stored, so Open must have turned away the rest. The
// budget starts at the declared size; until LimitReading lowers it, the declared-size check in
// Read fails first. work is kept by reference and must outlive the reader.
EntryReader::EntryReader(std::shared_ptr<ZipFile> file, const ZipEntryRecord& record,
                         ReadingWork& work)
    : file_(std::move(file)),
      name_(record.name),
      data_(record.data),
      dataSize_(record.compressedSize),
      crc_(record.crc),
      inflater_(record.method == kDeflated ? std::make_unique<Inflater>() : nullptr),
      declaredSize_(record.size),
      work_(work),
      budget_(record.size) {}

// Defined here because destroying inflater_ needs the complete Inflater, which the header only
// declares.
EntryReader::~EntryReader() = default;

void EntryReader::Refuse(WorkbookErrorKind kind, const std::string& what) {
  // Reading beyond the budget is no damage: the entry goes on, and ReadToEnd may read it.
  if (kind == WorkbookErrorKind::WorkbookUnreadable) failed_ = true;
  Fail(kind, name_ + ": " + what);
}

std::size_t EntryReader::Fetch(char* buffer, std::size_t length) {
  // For 70000 bytes of data and 65536-byte pieces, the calls give 65536, then 4464, then 0.
  const auto n = static_cast<std::size_t>(std::min<std::uint64_t>(length, dataSize_ - fetched_));
  if (n == 0) return 0;
  // Entries are read side by side (a worksheet and its shared strings), so each piece is
  // read from where its entry stands.
  std::istream& stream = *file_->stream;
  // Error bits left by a failed read, perhaps of another entry, would make this seek and read fail
  // too.
  stream.clear();
  stream.seekg(static_cast<std::streamoff>(data_ + fetched_));
  stream.read(buffer, static_cast<std::streamsize>(n));
  if (stream.gcount() != static_cast<std::streamsize>(n)) {
    Refuse(WorkbookErrorKind::WorkbookUnreadable, "its data cannot be read");
  }
  fetched_ += n;
  return n;
}

std::size_t EntryReader::Produce(char* buffer, std::size_t capacity) {
  if (!inflater_) return Fetch(buffer, capacity);
  Inflater& inflater = *inflater_;
  if (inflater.ended) return 0;
  z_stream& stream = inflater.stream;
  // zlib counts output room in a uInt, so a larger capacity is filled only in part.
  const auto room = static_cast<uInt>(std::min<std::size_t>(capacity, 1u << 30));
  // Goes round again while zlib takes input without giving output, since Read would take a
  // returned 0 for the end of the entry.
  for (;;) {
    if (stream.avail_in == 0) {
      stream.next_in = reinterpret_cast<Bytef*>(inflater.input.data());
      stream.avail_in = static_cast<uInt>(Fetch(inflater.input.data(), inflater.input.size()));
    }
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = room;
    const int status = inflate(&stream, Z_NO_FLUSH);
    const std::size_t produced = room - stream.avail_out;
    if (status == Z_STREAM_END) {
      inflater.ended = true;
      return produced;
    }
    if (status == Z_MEM_ERROR) throw std::bad_alloc();
    // Z_BUF_ERROR only says that this call made no progress; more input may cure it, and the check
    // below catches the case where none is left.
    if (status != Z_OK && status != Z_BUF_ERROR) {
      Refuse(WorkbookErrorKind::WorkbookUnreadable, "does not inflate");
    }
    if (produced > 0) return produced;
    if (stream.avail_in == 0 && fetched_ == dataSize_) {
      Refuse(WorkbookErrorKind::WorkbookUnreadable, "its data end before its deflated stream");
    }
  }
}

std::size_t EntryReader::Read(char* buffer, std::size_t capacity) {
  if (failed_) Refuse(WorkbookErrorKind::WorkbookUnreadable, "read again after a failure");
  if (ended_ || capacity == 0) return 0;
  const std::size_t n = Produce(buffer, capacity);
  inflatedCrc_ = static_cast<std::uint32_t>(
      crc32(inflatedCrc_, reinterpret_cast<const Bytef*>(buffer), static_cast<uInt>(n)));
  inflated_ += n;
  work_.inflatedBytes += n;
  // Open refuses a declared size beyond the cap, so no entry is read past it.
  if (inflated_ > declaredSize_) {
    Refuse(WorkbookErrorKind::WorkbookUnreadable, "inflates beyond its declared size");
  }
  if (inflated_ > budget_) Refuse(WorkbookErrorKind::TooLarge, "read beyond its budget");
  // Size and checksum are compared only by the read that returns 0. An entry of 100 bytes read
  // into a 64-byte buffer gives 64, 36 and then 0, so a caller that stops after 36 has not had the
  // checksum verified.
  if (n == 0) {
    ended_ = true;
    if (inflated_ != declaredSize_) {
      Refuse(WorkbookErrorKind::WorkbookUnreadable, "inflates short of its declared size");
    }
    if (inflatedCrc_ != crc_) Refuse(WorkbookErrorKind::WorkbookUnreadable, "another checksum");
  }
  return n;
}

void EntryReader::ReadToEnd() {
  budget_ = declaredSize_;
  char chunk[1 << 15];
  while (Read(chunk, sizeof chunk) > 0) {
  }
}

ZipPackage::ZipPackage(const PackageSource& source) : file_(std::make_shared<ZipFile>()) {
  file_->stream = source.Open();
  file_->size = source.Size();
  records_ = ReadZipLayout(*file_->stream, file_->size);
  byName_.reserve(records_.size());
  // byName_ holds positions in records_, which must therefore not be reordered or shortened
  // afterwards.
  for (std::size_t i = 0; i < records_.size(); ++i) {
    if (!byName_.emplace(EntryKey(records_[i].name), i).second) {
      Damaged("two entries name one part: " + records_[i].name);
    }
  }
}

std::string ZipPackage::EntryKey(std::string_view name) {
  // An entry whose name is no part name ([Content_Types].xml) is kept under a key that no part
  // name has.
  const std::optional<std::string> key = PartNameKey(name);
  return key ? *key : '\0' + AsciiLowercase(name);
}

ZipPackage::~ZipPackage() = default;

const ZipEntryRecord* ZipPackage::Find(std::string_view partName) const {
  const auto found = byName_.find(EntryKey(partName));
  return found == byName_.end() ? nullptr : &records_[found->second];
}

std::optional<std::string> ZipPackage::StoredName(std::string_view partName) const {
  const ZipEntryRecord* record = Find(partName);
  if (!record) return std::nullopt;
  return record->name;
}

std::unique_ptr<EntryReader> ZipPackage::Open(std::string_view partName,
                                              std::uint64_t limit) const {
  const ZipEntryRecord* found = Find(partName);
  if (!found) return nullptr;
  const ZipEntryRecord& record = *found;
  const std::string& storedName = record.name;
  // Comes before the method check, which would otherwise report method 99 as damage instead of as
  // password protection.
  if (record.encrypted() || record.method == kAesEncrypted) {
    Fail(WorkbookErrorKind::PasswordProtected, storedName + ": encrypted zip entry");
  }
  if (record.method != kStored && record.method != kDeflated) {
    Damaged(storedName + ": compressed by method " + std::to_string(record.method));
  }
  if (record.method == kStored && record.compressedSize != record.size) {
    Damaged(storedName + ": stored in other than its size");
  }
  if (record.size > limit) {
    Fail(WorkbookErrorKind::TooLarge, storedName + ": declared size beyond its limit");
  }
  return std::make_unique<EntryReader>(file_, record, work_);
}

}  // namespace hakohige::xlsx
