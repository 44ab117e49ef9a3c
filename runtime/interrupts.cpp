#include "runtime/interrupts.h"

#include "runtime/cpu.h"
#include "runtime/log.h"

namespace {

bool unhandled_int_logged[256];

}  // namespace

void guest_interrupt(uint32_t vector, uint32_t address) {
  vector &= 0xFF;
  if (unhandled_int_logged[vector]) return;
  unhandled_int_logged[vector] = true;
  log_message("unhandled int %02X AX=%04X at %08X\n", vector, g_cpu.regs[EAX] & 0xFFFF, address);
}
