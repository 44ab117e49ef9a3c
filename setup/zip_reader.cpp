#include "setup/zip_reader.h"

#include "setup/file_position.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

namespace {

uint16_t read16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t read32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
         static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
}

bool read_at(FILE* file, uint64_t offset, uint8_t* out, size_t length) {
  if (!file_seek(file, offset)) return false;
  return length == 0 || std::fread(out, 1, length, file) == length;
}

}  // namespace

int zip_list(FILE* file, std::vector<SourceEntry>& entries, uint64_t& archive_length) {
  const std::optional<uint64_t> length = file_length(file);
  if (!length) return 0;
  archive_length = *length;

  // The end record: searched backwards in the archive's tail.
  const size_t tail_length = static_cast<size_t>(std::min<uint64_t>(*length, ZIP_TAIL_SEARCH));
  const uint64_t tail_start = *length - tail_length;
  std::vector<uint8_t> tail(tail_length);
  if (!read_at(file, tail_start, tail.data(), tail_length)) return 0;
  if (tail_length < ZIP_END_SIZE) return -1;
  size_t end = tail_length - ZIP_END_SIZE + 1;
  do {
    --end;
    if (read32(&tail[end]) == ZIP_END_SIGNATURE) break;
  } while (end > 0);
  if (read32(&tail[end]) != ZIP_END_SIGNATURE) return -1;

  const uint8_t* record = &tail[end];
  const uint32_t count = read16(record + 10);
  const uint32_t directory_size = read32(record + 12);
  const uint32_t directory_offset = read32(record + 16);
  // The directory must lie before the end record; records need 46 bytes each.
  const uint64_t end_position = tail_start + end;
  if (static_cast<uint64_t>(directory_offset) + directory_size > end_position) return -1;
  if (static_cast<uint64_t>(count) * ZIP_CENTRAL_SIZE > directory_size) return -1;

  std::vector<uint8_t> directory(directory_size);
  if (!read_at(file, directory_offset, directory.data(), directory_size)) return 0;

  if (count == 0 || directory_size < ZIP_CENTRAL_SIZE) return 1;
  size_t offset = 0;
  for (uint32_t walked = 0; walked < count; ++walked) {
    // The directory ends before the count of its end record is reached: an
    // archive cut short, of which no part is to be installed.
    if (offset + ZIP_CENTRAL_SIZE > directory_size) return -1;
    const uint8_t* entry = &directory[offset];
    // A record missing where the directory promises one: not a directory.
    if (read32(entry) != ZIP_CENTRAL_SIGNATURE) return -1;
    const uint32_t method = read16(entry + 10);
    const uint32_t crc = read32(entry + 16);
    const uint32_t compressed_size = read32(entry + 20);
    const uint32_t size = read32(entry + 24);
    const size_t name_length = read16(entry + 28);
    const size_t extra_length = read16(entry + 30);
    const size_t comment_length = read16(entry + 32);
    const uint32_t local_offset = read32(entry + 42);
    const size_t record_length = ZIP_CENTRAL_SIZE + name_length + extra_length + comment_length;
    if (offset + record_length > directory_size) return -1;
    // A record without a name is neither a file nor a folder: the directory is damaged.
    if (name_length == 0) return -1;
    const char* name = reinterpret_cast<const char*>(entry + ZIP_CENTRAL_SIZE);
    if (name_length <= 258 && name[name_length - 1] != '/') {
      // A file's local header and data must lie inside the archive, before its directory.
      if (static_cast<uint64_t>(local_offset) + ZIP_LOCAL_SIZE + compressed_size > directory_offset)
        return -1;
      SourceEntry& listed = append_source_entry(entries);
      std::memcpy(listed.name, name, name_length);
      listed.name[name_length] = 0;
      for (char* c = listed.name; *c; ++c)
        if (*c == '\\') *c = '/';
      listed.size = size;
      listed.local_header_offset = local_offset;
      listed.compressed_size = compressed_size;
      listed.method = method;
      listed.crc = crc;
    }
    offset += record_length;
  }
  return 1;
}

bool zip_method_supported(uint32_t method) { return method == 0 || method == 8; }

std::optional<std::vector<uint8_t>> zip_read_entry(FILE* file, uint64_t archive_length, const SourceEntry& entry) {
  if (!file) return std::nullopt;
  uint8_t local[ZIP_LOCAL_SIZE];
  if (!read_at(file, entry.local_header_offset, local, sizeof local)) return std::nullopt;
  if (read32(local) != ZIP_LOCAL_SIGNATURE) return std::nullopt;
  // The local header must describe the same entry as its central record:
  // the same method, and the same compressed size unless the sizes follow
  // the data in a descriptor (a streamed archive).
  const uint16_t flags = read16(local + 6);
  if (read16(local + 8) != entry.method) return std::nullopt;
  if (!(flags & ZIP_FLAG_DATA_DESCRIPTOR) && read32(local + 18) != entry.compressed_size) return std::nullopt;
  const uint64_t data_offset =
      static_cast<uint64_t>(entry.local_header_offset) + ZIP_LOCAL_SIZE + read16(local + 26) + read16(local + 28);
  if (data_offset + entry.compressed_size > archive_length) return std::nullopt;

  std::vector<uint8_t> bytes;
  if (entry.method == 0) {
    // Stored: the data are the entry; sizes that disagree leave nothing to trust.
    if (entry.compressed_size != entry.size) return std::nullopt;
    bytes.resize(entry.size);
    if (!read_at(file, data_offset, bytes.data(), bytes.size())) return std::nullopt;
  } else if (entry.method == 8) {
    if (static_cast<uint64_t>(entry.size) > static_cast<uint64_t>(entry.compressed_size) * DEFLATE_MAX_RATIO)
      return std::nullopt;
    std::vector<uint8_t> compressed(entry.compressed_size);
    if (!read_at(file, data_offset, compressed.data(), compressed.size())) return std::nullopt;
    bytes.resize(std::max<size_t>(entry.size, 1));
    z_stream stream{};
    if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return std::nullopt;
    stream.next_in = compressed.data();
    stream.avail_in = static_cast<uInt>(compressed.size());
    stream.next_out = bytes.data();
    stream.avail_out = static_cast<uInt>(bytes.size());
    const int status = inflate(&stream, Z_FINISH);
    const uLong produced = stream.total_out;
    inflateEnd(&stream);
    if (status != Z_STREAM_END || produced != entry.size) return std::nullopt;
    bytes.resize(entry.size);
  } else {
    return std::nullopt;
  }
  // Bytes that read and inflate cleanly may still not be the entry's bytes.
  if (crc32(crc32(0L, Z_NULL, 0), bytes.data(), static_cast<uInt>(bytes.size())) != entry.crc) return std::nullopt;
  return bytes;
}
