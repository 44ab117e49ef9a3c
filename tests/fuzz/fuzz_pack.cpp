// libFuzzer target: the data pack check, its entries and name lookups, and
// name normalisation, on arbitrary bytes.
#include "runtime/pack.h"

#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The input as a guest path: any bytes, cut at the first NUL.
  const std::string path(reinterpret_cast<const char*>(data), size);
  char name[PACK_NORMALIZED_NAME_SIZE];
  pack_normalize_name(path.c_str(), name);
  if (std::strlen(name) >= PACK_NORMALIZED_NAME_SIZE) std::abort();

  const PackCheck check = pack_check(data, size);
  if (check.status != PACK_OK) return 0;
  const PackView pack{data, size, check.count};
  pack_find_in(pack, path.c_str());
  volatile uint32_t sum = 0;
  for (uint32_t i = 0; i < check.count && i < 256; ++i) {
    const PackEntry entry = pack_entry_of(pack, i);
    if (entry.length) sum = sum + entry.data[0] + entry.data[entry.length - 1];
    // An entry whose name is already in normal form is found, at its own
    // index or at an earlier entry of the same name.
    pack_normalize_name(entry.name, name);
    if (std::strcmp(name, entry.name) == 0) {
      const int32_t found = pack_find_in(pack, entry.name);
      if (found < 0 || uint32_t(found) > i) std::abort();
    }
  }
  return 0;
}
