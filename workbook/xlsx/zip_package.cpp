#include "workbook/xlsx/zip_package.h"

#include <zip.h>

#include "workbook/xlsx/xlsx_fault.h"

namespace hakohige::xlsx {

EntryReader::EntryReader(zip_file* file, std::string name, std::uint64_t declaredSize)
    : file_(file), name_(std::move(name)), declaredSize_(declaredSize) {}

EntryReader::~EntryReader() { zip_fclose(file_); }

std::size_t EntryReader::Read(char* buffer, std::size_t capacity) {
  if (ended_ || capacity == 0) return 0;
  const zip_int64_t n = zip_fread(file_, buffer, capacity);
  if (n < 0) Damaged(name_ + ": " + zip_file_strerror(file_));
  inflated_ += static_cast<std::uint64_t>(n);
  // libzip stops at the declared size on its own in some versions and not in others; an
  // entry that lies about its size is damaged either way. Open refuses a declared size
  // beyond the cap, so no entry is read past it.
  if (inflated_ > declaredSize_) Damaged(name_ + ": inflates beyond its declared size");
  if (n == 0) ended_ = true;
  return static_cast<std::size_t>(n);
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
  archive_ = zip_open_from_source(source, ZIP_RDONLY, &error);
  if (!archive_) {
    zip_source_free(source);
    const std::string what = zip_error_strerror(&error);
    zip_error_fini(&error);
    Damaged("not a zip archive: " + what);
  }
  zip_error_fini(&error);
}

ZipPackage::~ZipPackage() {
  // A read-only archive has nothing to write back; zip_discard never touches the file.
  if (archive_) zip_discard(archive_);
}

std::optional<std::string> ZipPackage::Locate(std::string_view partName) const {
  const std::string name(partName);
  zip_int64_t index = zip_name_locate(archive_, name.c_str(), ZIP_FL_ENC_GUESS);
  if (index < 0) index = zip_name_locate(archive_, name.c_str(), ZIP_FL_NOCASE | ZIP_FL_ENC_GUESS);
  if (index < 0) return std::nullopt;
  const char* stored = zip_get_name(archive_, static_cast<zip_uint64_t>(index), ZIP_FL_ENC_GUESS);
  if (!stored) return std::nullopt;
  return std::string(stored);
}

std::unique_ptr<EntryReader> ZipPackage::Open(const std::string& storedName) const {
  zip_stat_t stat;
  zip_stat_init(&stat);
  if (zip_stat(archive_, storedName.c_str(), ZIP_FL_ENC_GUESS, &stat) != 0 ||
      !(stat.valid & ZIP_STAT_SIZE)) {
    Damaged(storedName + ": " + zip_strerror(archive_));
  }
  if (stat.size > kInflatedEntryCap) {
    Fail(WorkbookErrorKind::TooLarge, storedName + ": declared size beyond the cap");
  }
  zip_file_t* file = zip_fopen(archive_, storedName.c_str(), ZIP_FL_ENC_GUESS);
  if (!file) {
    const int code = zip_error_code_zip(zip_get_error(archive_));
    if (code == ZIP_ER_ENCRNOTSUPP || code == ZIP_ER_NOPASSWD || code == ZIP_ER_WRONGPASSWD) {
      Fail(WorkbookErrorKind::PasswordProtected, storedName + ": encrypted zip entry");
    }
    Damaged(storedName + ": " + zip_strerror(archive_));
  }
  return std::make_unique<EntryReader>(file, storedName, stat.size);
}

}  // namespace hakohige::xlsx
