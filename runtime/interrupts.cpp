/*
 * Sends a guest software interrupt to the code that serves its vector. Vectors from 60h up go
 * through a runtime hook to the real-mode drivers, and a fixed set of lower ones goes to the BIOS,
 * DOS, DPMI and mouse services. Whatever nobody serves is logged once per vector and leaves the
 * guest registers as they were.
 */
#include "runtime/interrupts.h"

#include "runtime/bios.h"
#include "runtime/cpu.h"
#include "runtime/dispatch.h"
#include "runtime/dos.h"
#include "runtime/dpmi.h"
#include "runtime/log.h"

namespace {

constexpr uint32_t FIRST_DRIVER_VECTOR = 0x60;  // 60h-FFh lead into the real-mode drivers

bool unhandled_int_logged[256];

// Nothing serves the vector: say so the first time, change nothing.
void unhandled_interrupt(uint32_t vector, uint32_t address) {
  if (unhandled_int_logged[vector]) return;
  unhandled_int_logged[vector] = true;
  log_message("unhandled int %02X AX=%04X at %08X\n", vector, reg16(EAX), address);
}

}  // namespace

void guest_interrupt(uint32_t vector, uint32_t address) {
  // Keeps the vector inside the 256 entries of unhandled_int_logged.
  vector &= 0xFF;
  if (vector >= FIRST_DRIVER_VECTOR) {
    // An unset hook and a false result both count as unserved.
    if (g_runtime_hooks.call_real_mode_vector && g_runtime_hooks.call_real_mode_vector(static_cast<int>(vector), -1))
      return;
    unhandled_interrupt(vector, address);
    return;
  }
  switch (vector) {
    case 0x10: bios_video_interrupt(address); break;
    case 0x16: bios_keyboard_interrupt(); break;
    case 0x1A: bios_timer_interrupt(); break;
    case 0x21: dos_int21(address); break;
    case 0x2F: break;  // multiplex: nothing installed
    case 0x31: dpmi_interrupt(address); break;
    case 0x33: mouse_interrupt(); break;
    default: unhandled_interrupt(vector, address); break;
  }
}

void interrupts_reset() {
  for (bool& logged : unhandled_int_logged) logged = false;
  bios_reset();
  dpmi_reset();
}
