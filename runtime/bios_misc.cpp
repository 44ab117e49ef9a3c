// The small fixed answers: BIOS tick count (int 1Ah) and the mouse driver
// query (int 33h: no mouse). The multiplex interrupt (int 2Fh) does nothing.
#include "runtime/bios.h"
#include "runtime/machine.h"

void bios_timer_interrupt() {
  const uint32_t ticks = mem_read32(BIOS_TICK_COUNT_ADDRESS);
  set_reg8_low(EAX, 0x00);  // no midnight passed
  set_reg16(EDX, ticks & 0xFFFF);
  set_reg16(ECX, ticks >> 16);
}

void mouse_interrupt() { set_reg16(EAX, 0x0000); }
