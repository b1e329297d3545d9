#pragma once

// The engine's first layer: the zip container, read-only, and the reading of its entries
// as streams within budgets. Knows nothing of SpreadsheetML.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

struct zip;
struct zip_file;
struct zip_source;
struct zip_error;

namespace hakohige::xlsx {

// No part of a workbook this tool reads comes near this once inflated; a larger one is a
// zip bomb or a workbook far beyond what a pupil fills in.
inline constexpr std::uint64_t kInflatedEntryCap = 256u << 20;
// The relationships of any workbook stay far below this, and so do the worksheets and the
// shared strings of every workbook a class makes. A part that is parsed throughout is held
// to a limit of this order, so that reading it takes a fraction of a second.
inline constexpr std::uint64_t kSmallPartLimit = 16u << 20;

// What reading a package's parts has cost so far, for the tests that check that the work
// grows with the input and no faster.
struct ReadingWork {
  std::uint64_t inflatedBytes = 0;  // inflated from entries, counting every entry read again
  std::uint64_t parsedBytes = 0;    // given to the XML parser, counting what it looks at again
  std::uint64_t comparedAttributeNames = 0;  // by the worksheet scanner, for duplicates
  std::uint64_t classifiedFormatBytes = 0;   // of number format codes, counting each again
};

// Opens the file at path as a read-only libzip source. Lives in its own file because it is
// the one place where the platforms differ (wide-character paths on Windows).
zip_source* OpenPathSource(const std::filesystem::path& path, zip_error* error);

// One entry of the package, inflated as a stream in chunks. Fails as damaged when the data
// does not inflate, its CRC does not match, or it inflates to other than its declared size;
// once it has failed, every later read fails too.
class EntryReader {
 public:
  EntryReader(zip_file* file, std::string name, std::uint64_t declaredSize, ReadingWork& work);
  ~EntryReader();
  EntryReader(const EntryReader&) = delete;
  EntryReader& operator=(const EntryReader&) = delete;

  // Fills up to capacity bytes; 0 means the entry has ended.
  std::size_t Read(char* buffer, std::size_t capacity);
  // From now on, reading more than budget bytes of the entry in all fails as TooLarge.
  void LimitReading(std::uint64_t budget) { budget_ = budget; }
  // Inflates what is left of the entry and keeps none of it, so that its checksum and size
  // are checked once what a reader wanted of it has been read. The reading budget does not
  // hold here: Open has held the declared size to the part's limit, and inflating is the
  // least that checking the part costs.
  void ReadToEnd();
  bool ended() const { return ended_; }
  const std::string& name() const { return name_; }
  std::uint64_t declaredSize() const { return declaredSize_; }
  std::uint64_t inflated() const { return inflated_; }
  ReadingWork& work() { return work_; }

 private:
  zip_file* file_;
  std::string name_;
  std::uint64_t declaredSize_;
  ReadingWork& work_;
  std::uint64_t budget_;
  std::uint64_t inflated_ = 0;
  bool ended_ = false;
  bool failed_ = false;
};

// A zip package opened read-only: the archive is never written, whatever is asked of it.
class ZipPackage {
 public:
  // Throws XlsxFault: WorkbookUnreadable when the file is not a zip, is damaged, or is
  // ambiguous: local headers that disagree with the central directory, entries that overlap
  // (zip_layout.h), or two entries whose names are equal but for the case of ASCII letters
  // (which the package format forbids).
  explicit ZipPackage(const std::filesystem::path& path);
  ~ZipPackage();
  ZipPackage(const ZipPackage&) = delete;
  ZipPackage& operator=(const ZipPackage&) = delete;

  // The stored name of a part; package part names are compared without regard to ASCII case.
  std::optional<std::string> Locate(std::string_view partName) const;
  // Opens a part found by Locate. Refuses (TooLarge) a part declared larger than limit.
  std::unique_ptr<EntryReader> Open(const std::string& storedName,
                                    std::uint64_t limit = kInflatedEntryCap) const;
  const ReadingWork& work() const { return work_; }

 private:
  struct Discard {
    void operator()(zip* archive) const;
  };
  std::unique_ptr<zip, Discard> archive_;
  // The stored names by their ASCII lowercase form.
  std::unordered_map<std::string, std::string> storedNames_;
  mutable ReadingWork work_;
};

}  // namespace hakohige::xlsx
