// libFuzzer target for the zip reader: any bytes as an archive, listed, then
// every listed entry read. Nothing may read outside its buffers, allocate
// beyond the archive's bounds or hang.
#include "setup/source_scan.h"
#include "setup/zip_reader.h"

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;  // fmemopen refuses an empty buffer
  FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "rb");
  if (!file) return 0;
  SourceSet set{};
  if (zip_list(set, file) == 1) {
    set.zip_file = file;
    set.zip_mode = true;
    for (const SourceEntry& entry : set.entries) {
      const auto bytes = zip_read_entry(set, entry);
      if (bytes && bytes->size() != entry.size) __builtin_trap();
    }
    source_set_clear(set);  // closes the file
  } else {
    std::fclose(file);
  }
  return 0;
}
