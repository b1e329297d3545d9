#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct zip;
struct zip_file;
struct zip_source;
struct zip_error;

namespace hakohige::xlsx {

// No part of a workbook this tool reads comes near this once inflated; a larger one is a
// zip bomb or a workbook far beyond what a pupil fills in.
inline constexpr std::uint64_t kInflatedEntryCap = 256u << 20;

// Opens the file at path as a read-only libzip source. Lives in its own file because it is
// the one place where the platforms differ (wide-character paths on Windows).
zip_source* OpenPathSource(const std::filesystem::path& path, zip_error* error);

// One entry of the package, inflated as a stream in chunks. Fails as damaged when the data
// does not inflate, its CRC does not match, or it inflates beyond its declared size.
class EntryReader {
 public:
  EntryReader(zip_file* file, std::string name, std::uint64_t declaredSize);
  ~EntryReader();
  EntryReader(const EntryReader&) = delete;
  EntryReader& operator=(const EntryReader&) = delete;

  // Fills up to capacity bytes; 0 means the entry has ended.
  std::size_t Read(char* buffer, std::size_t capacity);
  const std::string& name() const { return name_; }

 private:
  zip_file* file_;
  std::string name_;
  std::uint64_t declaredSize_;
  std::uint64_t inflated_ = 0;
  bool ended_ = false;
};

// A zip package opened read-only: the archive is never written, whatever is asked of it.
class ZipPackage {
 public:
  // Throws XlsxFault: WorkbookUnreadable when the file is not a zip or is damaged.
  explicit ZipPackage(const std::filesystem::path& path);
  ~ZipPackage();
  ZipPackage(const ZipPackage&) = delete;
  ZipPackage& operator=(const ZipPackage&) = delete;

  // The stored name of a part, looked up exactly and then, as package part names are
  // compared, without regard to ASCII case.
  std::optional<std::string> Locate(std::string_view partName) const;
  // Opens a part found by Locate. Refuses (TooLarge) a part declared larger than the cap.
  std::unique_ptr<EntryReader> Open(const std::string& storedName) const;

 private:
  zip* archive_ = nullptr;
};

}  // namespace hakohige::xlsx
