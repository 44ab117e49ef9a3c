// libFuzzer target for the zip reader: any bytes as an archive, listed, then
// every listed entry read. Nothing may read outside its buffers, allocate
// beyond the archive's bounds or hang, and an entry that reads has exactly
// its recorded size and CRC-32.
#include "setup/zip_reader.h"

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;  // fmemopen refuses an empty buffer
  FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "rb");
  if (!file) return 0;
  std::vector<SourceEntry> entries;
  uint64_t length = 0;
  if (zip_list(file, entries, length) == 1) {
    for (const SourceEntry& entry : entries) {
      const auto bytes = zip_read_entry(file, length, entry);
      if (!bytes) continue;
      if (bytes->size() != entry.size) __builtin_trap();
      if (crc32(0, bytes->data(), static_cast<uInt>(bytes->size())) != entry.crc) __builtin_trap();
    }
  }
  std::fclose(file);
  return 0;
}
