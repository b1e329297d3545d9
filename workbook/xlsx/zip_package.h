#pragma once

// The engine's first layer: the zip container, read-only, and the reading of its entries
// as streams within budgets, each from where the engine's own reading of the directories
// (zip_layout.h) found it. Knows nothing of SpreadsheetML.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "workbook/spreadsheet.h"
#include "workbook/xlsx/limits.h"
#include "workbook/xlsx/package_source.h"
#include "workbook/xlsx/reading_work.h"
#include "workbook/xlsx/zip_layout.h"

namespace hakohige::xlsx {

// The package's file, held open from the reading of its directories until its last entry
// is read, so that every entry is read from the file that was checked.
struct ZipFile;

class Inflater;

// One entry of the package, read from its data as its record gives them and inflated as a
// stream in chunks. Fails as damaged when the data do not inflate or end before the deflated
// stream does, the checksum does not match, or it inflates to other than its declared size;
// once it has failed, every later read fails too.
class EntryReader {
 public:
  EntryReader(std::shared_ptr<ZipFile> file, const ZipEntryRecord& record, ReadingWork& work);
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
  // Up to capacity bytes of the content; 0 at its end.
  std::size_t Produce(char* buffer, std::size_t capacity);
  // Reads the next piece of the data, up to length bytes, into buffer.
  std::size_t Fetch(char* buffer, std::size_t length);
  // Fails the reading, for good when the entry is damaged.
  [[noreturn]] void Refuse(WorkbookErrorKind kind, const std::string& what);

  std::shared_ptr<ZipFile> file_;
  std::string name_;
  std::uint64_t data_;         // where the data stand in the file
  std::uint64_t dataSize_;     // as stored
  std::uint64_t fetched_ = 0;  // of the data
  std::uint32_t crc_;          // as the central directory gives it
  std::uint32_t inflatedCrc_ = 0;
  std::unique_ptr<Inflater> inflater_;  // for deflated data; none for stored ones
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
  // ambiguous: two ends of the central directory, local headers that disagree with it,
  // entries that overlap (zip_layout.h), or two entries that name one part (part_names.h:
  // names equal but for the case of ASCII letters or the encoding of their octets, which the
  // package format forbids).
  explicit ZipPackage(const PackageSource& source);
  explicit ZipPackage(const std::filesystem::path& path) : ZipPackage(PackageSource(path)) {}
  ~ZipPackage();
  ZipPackage(const ZipPackage&) = delete;
  ZipPackage& operator=(const ZipPackage&) = delete;

  // Opens a part; part names are compared as the package format compares them
  // (part_names.h). An entry whose name is no part name, such as [Content_Types].xml, is
  // found by its own name without regard to ASCII case; the relationships never lead to one
  // (package_parts.h). nullptr when the package holds no such entry. The reader's name() is the
  // name the part is stored under, for messages. Refuses (TooLarge) a part declared larger than
  // limit, an encrypted entry (PasswordProtected), and one stored by a method other than storing
  // and deflating (WorkbookUnreadable), which no spreadsheet program writes.
  std::unique_ptr<EntryReader> Open(std::string_view partName,
                                    std::uint64_t limit = kInflatedEntryCap) const;
  // The name a part is stored under, for messages and for the layout's list of parts; nullopt
  // when the package holds no such part.
  std::optional<std::string> StoredName(std::string_view partName) const;
  const ReadingWork& work() const { return work_; }

 private:
  // The record of a part; nullptr when there is none.
  const ZipEntryRecord* Find(std::string_view partName) const;
  // What byName_ finds an entry by.
  static std::string EntryKey(std::string_view name);

  std::shared_ptr<ZipFile> file_;
  std::vector<ZipEntryRecord> records_;
  // The records by EntryKey of their names: the keys of their part names (PartNameKey).
  std::unordered_map<std::string, std::size_t> byName_;
  mutable ReadingWork work_;
};

}  // namespace hakohige::xlsx
