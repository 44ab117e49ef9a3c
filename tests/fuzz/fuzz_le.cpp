// libFuzzer target: the LE loader on arbitrary bytes, into a guest memory
// of the real size with nothing to spare, so any stray write shows.
#include "runtime/cpu.h"
#include "runtime/le_loader.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static uint8_t* memory = static_cast<uint8_t*>(std::calloc(GUEST_MEMORY_SIZE, 1));
  if (!memory) std::abort();
  const LeLoadResult result = le_load_image(data, size, memory, GUEST_MEMORY_SIZE);
  char text[256];
  le_failure_text(result, text, sizeof text);
  if (result.status == LE_OK && (result.header_offset == 0 || result.header_offset >= size)) std::abort();
  return 0;
}
