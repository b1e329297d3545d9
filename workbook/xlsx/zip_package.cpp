#include "workbook/xlsx/zip_package.h"

#include <zip.h>

#include <fstream>
#include <vector>

#include "workbook/ascii.h"
#include "workbook/xlsx/xlsx_fault.h"
#include "workbook/xlsx/zip_layout.h"

namespace hakohige::xlsx {

EntryReader::EntryReader(zip_file* file, std::string name, std::uint64_t declaredSize,
                         ReadingWork& work)
    : file_(file),
      name_(std::move(name)),
      declaredSize_(declaredSize),
      work_(work),
      budget_(declaredSize) {}

EntryReader::~EntryReader() { zip_fclose(file_); }

std::size_t EntryReader::Read(char* buffer, std::size_t capacity) {
  // libzip gives no answer of its own after a failed check, so a failure is kept here.
  if (failed_) Damaged(name_ + ": read again after a failure");
  if (ended_ || capacity == 0) return 0;
  // Reading beyond the budget is no damage: the entry goes on, and ReadToEnd may read it.
  const auto fail = [&](WorkbookErrorKind kind, const std::string& what) {
    if (kind == WorkbookErrorKind::WorkbookUnreadable) failed_ = true;
    Fail(kind, name_ + ": " + what);
  };
  const zip_int64_t n = zip_fread(file_, buffer, capacity);
  if (n < 0) fail(WorkbookErrorKind::WorkbookUnreadable, zip_file_strerror(file_));
  inflated_ += static_cast<std::uint64_t>(n);
  work_.inflatedBytes += static_cast<std::uint64_t>(n);
  // libzip stops at the declared size on its own in some versions and not in others; an
  // entry that lies about its size is damaged either way. Open refuses a declared size
  // beyond the cap, so no entry is read past it.
  if (inflated_ > declaredSize_) {
    fail(WorkbookErrorKind::WorkbookUnreadable, "inflates beyond its declared size");
  }
  if (inflated_ > budget_) fail(WorkbookErrorKind::TooLarge, "read beyond its budget");
  if (n == 0) {
    ended_ = true;
    if (inflated_ != declaredSize_) {
      fail(WorkbookErrorKind::WorkbookUnreadable, "inflates short of its declared size");
    }
  }
  return static_cast<std::size_t>(n);
}

void EntryReader::ReadToEnd() {
  budget_ = declaredSize_;
  char chunk[1 << 15];
  while (Read(chunk, sizeof chunk) > 0) {
  }
}

void ZipPackage::Discard::operator()(zip* archive) const {
  // A read-only archive has nothing to write back; zip_discard never touches the file.
  zip_discard(archive);
}

ZipPackage::ZipPackage(const std::filesystem::path& path) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = OpenPathSource(path, &error);
  if (!source) {
    const std::string what = zip_error_strerror(&error);
    zip_error_fini(&error);
    Damaged("cannot open the file: " + what);
  }
  archive_.reset(zip_open_from_source(source, ZIP_RDONLY, &error));
  if (!archive_) {
    zip_source_free(source);
    const std::string what = zip_error_strerror(&error);
    zip_error_fini(&error);
    Damaged("not a zip archive, or an inconsistent one: " + what);
  }
  zip_error_fini(&error);
  // Each local header is held to the central directory, which another reader might trust
  // instead; libzip (1.7.3) would check them all or nothing, by a rule that refuses what
  // real writers make. What libzip reads must be the directory checked.
  std::ifstream file(path, std::ios::binary);
  std::error_code sizeError;
  const std::uintmax_t fileSize = std::filesystem::file_size(path, sizeError);
  if (!file || sizeError) Damaged("cannot read the file");
  const std::vector<ZipEntryRecord> records = ReadZipLayout(file, fileSize);
  const zip_int64_t count = zip_get_num_entries(archive_.get(), 0);
  if (count < 0 || static_cast<std::size_t>(count) != records.size()) {
    Damaged("libzip counts other entries than the central directory");
  }
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    const ZipEntryRecord& record = records[static_cast<std::size_t>(i)];
    if (zip_stat_index(archive_.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_RAW, &stat) != 0 ||
        !stat.name || record.name != stat.name || stat.size != record.size ||
        stat.comp_size != record.compressedSize || stat.crc != record.crc ||
        stat.comp_method != record.method) {
      Damaged("libzip reads another entry than the central directory holds: " + record.name);
    }
  }
  storedNames_.reserve(static_cast<std::size_t>(count));
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* name = zip_get_name(archive_.get(), static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
    if (!name) Damaged("an entry without a name");
    if (!storedNames_.emplace(AsciiLowercase(name), name).second) {
      Damaged(std::string("two entries named ") + name + ", but for case");
    }
  }
}

ZipPackage::~ZipPackage() = default;

std::optional<std::string> ZipPackage::Locate(std::string_view partName) const {
  const auto found = storedNames_.find(AsciiLowercase(partName));
  if (found == storedNames_.end()) return std::nullopt;
  return found->second;
}

std::unique_ptr<EntryReader> ZipPackage::Open(const std::string& storedName,
                                              std::uint64_t limit) const {
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat(archive_.get(), storedName.c_str(), ZIP_FL_ENC_GUESS, &stat) != 0 ||
      !(stat.valid & ZIP_STAT_SIZE)) {
    Damaged(storedName + ": " + zip_strerror(archive_.get()));
  }
  if (stat.size > limit) {
    Fail(WorkbookErrorKind::TooLarge, storedName + ": declared size beyond its limit");
  }
  zip_file_t* file = zip_fopen(archive_.get(), storedName.c_str(), ZIP_FL_ENC_GUESS);
  if (!file) {
    const int code = zip_error_code_zip(zip_get_error(archive_.get()));
    if (code == ZIP_ER_ENCRNOTSUPP || code == ZIP_ER_NOPASSWD || code == ZIP_ER_WRONGPASSWD) {
      Fail(WorkbookErrorKind::PasswordProtected, storedName + ": encrypted zip entry");
    }
    Damaged(storedName + ": " + zip_strerror(archive_.get()));
  }
  return std::make_unique<EntryReader>(file, storedName, stat.size, work_);
}

}  // namespace hakohige::xlsx
