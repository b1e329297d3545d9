#pragma once

// Where a package's bytes are read from: a file, or bytes held in memory (the page's, which
// has the pupil's workbook as the bytes the browser gave it and no files). Either way the
// engine reads it as a stream it can seek in, opened afresh for each reader.

#include <cstdint>
#include <filesystem>
#include <istream>
#include <memory>
#include <variant>
#include <vector>

namespace hakohige::xlsx {

using PackageBytes = std::shared_ptr<const std::vector<unsigned char>>;

class PackageSource {
 public:
  explicit PackageSource(std::filesystem::path path) : from_(std::move(path)) {}
  explicit PackageSource(PackageBytes bytes) : from_(std::move(bytes)) {}

  // A stream over the whole package and its size in bytes; throws XlsxFault
  // (WorkbookUnreadable) when the file cannot be read.
  std::unique_ptr<std::istream> Open() const;
  std::uint64_t Size() const;

 private:
  // The bytes, when the package is held in memory (where a null pointer is refused as a file
  // that cannot be read); nullptr when it is a file.
  const PackageBytes* Bytes() const;

  std::variant<std::filesystem::path, PackageBytes> from_;
};

}  // namespace hakohige::xlsx
