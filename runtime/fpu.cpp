#include "runtime/fpu.h"

#include "runtime/log.h"

void fpu_op(int32_t code, uint32_t address, uint32_t index) {
  fatal_error("fpu op %d", code);
}

uint16_t fpu_status_word() {
  return 0;
}
