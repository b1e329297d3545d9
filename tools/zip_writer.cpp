#include "tools/zip_writer.h"

#include <zlib.h>

#include <algorithm>
#include <stdexcept>

namespace hakohige {

namespace {

void Put16(std::string& out, std::uint32_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

void Put32(std::string& out, std::uint32_t value) {
  Put16(out, value & 0xFFFF);
  Put16(out, value >> 16);
}

void Put64(std::string& out, std::uint64_t value) {
  Put32(out, static_cast<std::uint32_t>(value));
  Put32(out, static_cast<std::uint32_t>(value >> 32));
}

std::uint32_t Crc(std::string_view bytes) {
  return static_cast<std::uint32_t>(
      crc32_z(0, reinterpret_cast<const Bytef*>(bytes.data()), bytes.size()));
}

// Deflates the next piece of input at the stream's level, appending what comes out.
void Deflate(z_stream& stream, std::string_view input, int flush, std::string& out) {
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
  stream.avail_in = static_cast<uInt>(input.size());
  char buffer[1 << 16];
  do {
    stream.next_out = reinterpret_cast<Bytef*>(buffer);
    stream.avail_out = sizeof buffer;
    if (deflate(&stream, flush) == Z_STREAM_ERROR) throw std::runtime_error("deflate failed");
    out.append(buffer, sizeof buffer - stream.avail_out);
  } while (stream.avail_out == 0 || stream.avail_in > 0);
}

// Changes the level of the stream from here on, appending what the change flushes.
void SetLevel(z_stream& stream, int level, std::string& out) {
  char buffer[1 << 10];
  stream.next_in = nullptr;
  stream.avail_in = 0;
  stream.next_out = reinterpret_cast<Bytef*>(buffer);
  stream.avail_out = sizeof buffer;
  if (deflateParams(&stream, level, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("deflateParams failed");
  }
  out.append(buffer, sizeof buffer - stream.avail_out);
}

// A raw deflate stream (no zlib header: zip holds the bare deflate data), ended however the
// deflating ends.
struct DeflateStream {
  DeflateStream() {
    if (deflateInit2(&stream, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY) != Z_OK) {
      throw std::runtime_error("deflateInit2 failed");
    }
  }
  ~DeflateStream() { deflateEnd(&stream); }
  DeflateStream(const DeflateStream&) = delete;
  DeflateStream& operator=(const DeflateStream&) = delete;

  z_stream stream{};
};

// The DOS time and date of every entry: 2024-04-01 00:00.
constexpr std::uint16_t kDosTime = 0;
constexpr std::uint16_t kDosDate = ((2024 - 1980) << 9) | (4 << 5) | 1;

// The name is UTF-8. A name of ASCII alone reads the same in every encoding a reader may
// assume, so it goes without the flag, as most writers leave it.
constexpr std::uint16_t kUtf8Name = 0x0800;
constexpr std::uint16_t kDataDescriptor = 0x0008;
// A regular file readable by all and written by its owner, as the system "made by" (Unix)
// reads the upper half of the external attributes: an unzipped part is an ordinary file.
constexpr std::uint32_t kUnixRegularFile = 0100644u << 16;

bool IsAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// A field of the plain (not zip64) records: what does not fit would be written cut short.
std::uint32_t Fitting(std::uint64_t value, std::uint64_t most) {
  if (value > most) throw std::length_error("a zip this large needs zip64 records");
  return static_cast<std::uint32_t>(value);
}

// A stored block of deflated data holding bytes (at most 65,535), the last when final is set.
std::string StoredBlock(std::string_view bytes, bool final) {
  const auto length = static_cast<std::uint32_t>(bytes.size());
  std::string block(1, final ? '\1' : '\0');
  Put16(block, length);
  Put16(block, ~length & 0xFFFF);
  return block.append(bytes);
}

// An entry of the content and its deflated data.
ZipEntry Deflated(std::string name, std::string content, std::string data) {
  ZipEntry entry;
  entry.name = std::move(name);
  entry.content = std::move(content);
  entry.data = std::move(data);
  entry.method = 8;
  return entry;
}

}  // namespace

ZipEntry StoredEntry(std::string name, std::string content) {
  ZipEntry entry;
  entry.name = std::move(name);
  entry.data = content;
  entry.content = std::move(content);
  return entry;
}

ZipEntry DeflatedEntry(std::string name, std::string content, std::size_t plainFrom,
                       std::size_t plainLength) {
  DeflateStream deflating;
  z_stream& stream = deflating.stream;
  std::string data;
  const std::string_view whole(content);
  Deflate(stream, whole.substr(0, plainFrom), Z_BLOCK, data);
  if (plainLength > 0) {
    // Level 0 writes stored blocks: the content as it is.
    SetLevel(stream, 0, data);
    Deflate(stream, whole.substr(plainFrom, plainLength), Z_BLOCK, data);
    SetLevel(stream, 9, data);
  }
  Deflate(stream, whole.substr(plainFrom + plainLength), Z_FINISH, data);
  return Deflated(std::move(name), std::move(content), std::move(data));
}

ZipEntry PackedEntry(std::string name, std::string content, Packing packing, std::size_t first) {
  if (packing == Packing::Deflated) return DeflatedEntry(std::move(name), std::move(content));
  std::string data;
  const std::string_view whole(content);
  if (packing == Packing::FirstBytesAlone) {
    first = std::min(first, whole.size());
    data = StoredBlock(whole.substr(0, first), false);
    // More empty blocks than the first piece of the data that the reader inflates holds.
    for (int i = 0; i < 14000; ++i) data += StoredBlock("", false);
    std::string_view rest = whole.substr(first);
    do {
      const std::size_t n = std::min<std::size_t>(rest.size(), 0xFFFF);
      data += StoredBlock(rest.substr(0, n), n == rest.size());
      rest.remove_prefix(n);
    } while (!rest.empty());
  } else {
    DeflateStream deflating;
    z_stream& stream = deflating.stream;
    if (packing == Packing::Stored) {
      SetLevel(stream, 0, data);
      Deflate(stream, whole, Z_FINISH, data);
    } else {
      for (std::size_t i = 0; i < whole.size(); ++i) {
        Deflate(stream, whole.substr(i, 1), Z_SYNC_FLUSH, data);
      }
      Deflate(stream, {}, Z_FINISH, data);
    }
  }
  return Deflated(std::move(name), std::move(content), std::move(data));
}

std::string ZipBytes(const std::vector<ZipEntry>& entries, const ZipEnd& end) {
  std::string zip;
  std::string central;
  for (const ZipEntry& entry : entries) {
    const std::uint32_t crc = Crc(entry.content);
    const std::uint32_t offset = Fitting(zip.size(), 0xFFFFFFFF);
    const std::uint16_t flags =
        (entry.dataDescriptor ? kDataDescriptor : 0) | (IsAscii(entry.name) ? 0 : kUtf8Name);
    const bool zip64 = entry.localZip64 || entry.claimedSize != 0;
    const std::uint64_t size = entry.claimedSize != 0 ? entry.claimedSize : entry.content.size();
    std::string extra;
    if (zip64) {
      Put16(extra, 0x0001);
      Put16(extra, 16);
      Put64(extra, size);
      Put64(extra, entry.data.size());
    }
    Put32(zip, 0x04034B50);
    Put16(zip, entry.localVersion);
    Put16(zip, flags);
    Put16(zip, entry.method);
    Put16(zip, kDosTime);
    Put16(zip, kDosDate);
    Put32(zip, entry.localCrc ? crc : 0);
    const auto sized = [&](bool given, std::size_t value) -> std::uint32_t {
      if (!given) return 0;
      return zip64 ? 0xFFFFFFFF : Fitting(value, 0xFFFFFFFF);
    };
    Put32(zip, sized(entry.localCompressedSize, entry.data.size()));
    Put32(zip, sized(entry.localSize, size));
    Put16(zip, Fitting(entry.name.size(), 0xFFFF));
    Put16(zip, static_cast<std::uint32_t>(extra.size()));
    zip += entry.name;
    zip += extra;
    zip += entry.data;
    if (entry.dataDescriptor) {
      Put32(zip, 0x08074B50);
      Put32(zip, crc);
      Put32(zip, static_cast<std::uint32_t>(entry.data.size()));
      Put32(zip, static_cast<std::uint32_t>(entry.content.size()));
    }

    Put32(central, 0x02014B50);
    Put16(central, 0x0314);  // made on Unix by version 2.0
    Put16(central, entry.centralVersion);
    Put16(central, flags);
    Put16(central, entry.method);
    Put16(central, kDosTime);
    Put16(central, kDosDate);
    // Only a claimed size goes into a zip64 field centrally, as minizip writes the others.
    const bool centralZip64 = entry.claimedSize != 0;
    Put32(central, crc);
    Put32(central, centralZip64 ? 0xFFFFFFFF : Fitting(entry.data.size(), 0xFFFFFFFF));
    Put32(central, centralZip64 ? 0xFFFFFFFF : Fitting(size, 0xFFFFFFFF));
    Put16(central, Fitting(entry.name.size(), 0xFFFF));
    Put16(central, centralZip64 ? static_cast<std::uint32_t>(extra.size()) : 0);  // extra field
    Put16(central, 0);                                                            // comment
    Put16(central, 0);                                                            // disk
    Put16(central, 0);  // internal attributes
    Put32(central, kUnixRegularFile);
    Put32(central, offset);
    central += entry.name;
    if (centralZip64) central += extra;
  }
  const std::uint64_t centralOffset = zip.size();
  zip += central;
  if (end.zip64) {
    const std::uint64_t zip64End = zip.size();
    Put32(zip, 0x06064B50);
    Put64(zip, 44);      // the size of the rest of the record
    Put16(zip, 0x032D);  // made on Unix by version 4.5
    Put16(zip, 45);      // version needed
    Put32(zip, 0);       // this disk
    Put32(zip, 0);       // the disk where the directory starts
    Put64(zip, entries.size());
    Put64(zip, entries.size());
    Put64(zip, central.size());
    Put64(zip, centralOffset);
    Put32(zip, 0x07064B50);
    Put32(zip, 0);  // the disk of the zip64 end record
    Put64(zip, zip64End);
    Put32(zip, 1);  // disks in all
  }
  const auto saturated = [&](bool saturate, std::uint64_t value, std::uint32_t all) {
    return saturate ? all : Fitting(value, all);
  };
  Put32(zip, 0x06054B50);
  Put16(zip, saturated(end.saturatedDisks, 0, 0xFFFF));
  Put16(zip, saturated(end.saturatedDisks, 0, 0xFFFF));
  Put16(zip, saturated(end.saturatedCounts, entries.size(), 0xFFFF));
  Put16(zip, saturated(end.saturatedCounts, entries.size(), 0xFFFF));
  Put32(zip, saturated(end.saturatedSize, central.size(), 0xFFFFFFFF));
  Put32(zip, saturated(end.saturatedOffset, centralOffset, 0xFFFFFFFF));
  Put16(zip, static_cast<std::uint32_t>(end.comment.size()));
  zip += end.comment;
  return zip;
}

}  // namespace hakohige
