/*
 * Turns a package, held in memory or as a file, into a seekable input stream and a byte count.
 * Open and Size both ask Bytes first and turn to the path when it returns null. A memory stream
 * shares ownership of the bytes and reads them in place, with a read position of its own.
 */
#include "workbook/xlsx/package_source.h"

#include <fstream>
#include <streambuf>
#include <system_error>
#include <utility>

#include "workbook/xlsx/xlsx_fault.h"

namespace hakohige::xlsx {

namespace {

// A read-only stream buffer over bytes in memory that it keeps alive, seekable as a file is.
class BytesBuffer : public std::streambuf {
 public:
  explicit BytesBuffer(PackageBytes bytes) : bytes_(std::move(bytes)) {
    // The buffer is only ever read: std::streambuf's get area is typed for writing too.
    char* begin = const_cast<char*>(reinterpret_cast<const char*>(bytes_->data()));
    // With all the bytes in the get area from the start, the inherited underflow reports the end
    // of the data.
    setg(begin, begin, begin + bytes_->size());
  }

 protected:
  pos_type seekoff(off_type offset, std::ios_base::seekdir direction,
                   std::ios_base::openmode which) override {
    if (!(which & std::ios_base::in)) return pos_type(off_type(-1));
    const off_type base = direction == std::ios_base::beg   ? 0
                          : direction == std::ios_base::cur ? gptr() - eback()
                                                            : egptr() - eback();
    const off_type target = base + offset;
    // One past the last byte is a valid position: in 10 bytes, -4 from the end gives 6, and 10 is
    // accepted but 11 refused.
    if (target < 0 || target > egptr() - eback()) return pos_type(off_type(-1));
    setg(eback(), eback() + target, egptr());
    return pos_type(target);
  }
  pos_type seekpos(pos_type position, std::ios_base::openmode which) override {
    return seekoff(off_type(position), std::ios_base::beg, which);
  }

 private:
  PackageBytes bytes_;
};

class BytesStream : public std::istream {
 public:
  // The base is built before buffer_ exists, so it starts with no buffer, which sets badbit; the
  // rdbuf call attaches the buffer and clears that state.
  explicit BytesStream(PackageBytes bytes) : std::istream(nullptr), buffer_(std::move(bytes)) {
    rdbuf(&buffer_);
  }

 private:
  BytesBuffer buffer_;
};

}  // namespace

const PackageBytes* PackageSource::Bytes() const {
  const PackageBytes* bytes = std::get_if<PackageBytes>(&from_);
  // No bytes at all read as a file that cannot be read.
  if (bytes && !*bytes) Damaged("cannot read the file");
  return bytes;
}

std::unique_ptr<std::istream> PackageSource::Open() const {
  if (const PackageBytes* bytes = Bytes()) return std::make_unique<BytesStream>(*bytes);
  auto file =
      std::make_unique<std::ifstream>(std::get<std::filesystem::path>(from_), std::ios::binary);
  if (!*file) Damaged("cannot read the file");
  return file;
}

std::uint64_t PackageSource::Size() const {
  if (const PackageBytes* bytes = Bytes()) return (*bytes)->size();
  // With an error code, file_size reports failure here instead of throwing a filesystem_error.
  std::error_code error;
  const std::uintmax_t size =
      std::filesystem::file_size(std::get<std::filesystem::path>(from_), error);
  if (error) Damaged("cannot read the file");
  return size;
}

}  // namespace hakohige::xlsx
