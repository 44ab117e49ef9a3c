// Keyboard BIOS (int 16h): the blocking key wait, the peek and the shift
// flags, over the BIOS key queue that the keyboard path fills.
#include "runtime/bios.h"
#include "runtime/clock.h"
#include "runtime/devices.h"
#include "runtime/dispatch.h"

#include <SDL.h>

namespace {

uint16_t oldest_key() { return g_bios_keys.words[g_bios_keys.read_index & 0x3F]; }

}  // namespace

// Nothing else runs while the guest waits here: no timer ticks, no guest
// interrupts, no audio top-up; only the event pump (which may add keys or
// end the program) and the frame presentation that keeps the window alive.
uint16_t bios_key_wait() {
  while (bios_keys_empty(g_bios_keys)) {
    // Without an event pump no key can ever arrive; answer "no key" rather
    // than wait forever.
    if (!g_runtime_hooks.pump_events) return 0;
    g_runtime_hooks.pump_events();
    SDL_Delay(KEY_WAIT_SLEEP_MS);
    if (runtime_ms() >= next_frame_ms) {
      if (g_runtime_hooks.present_frame) g_runtime_hooks.present_frame();
      next_frame_ms = runtime_ms() + KEY_WAIT_FRAME_MS;
    }
  }
  const uint16_t word = oldest_key();
  g_bios_keys.read_index = (g_bios_keys.read_index + 1) & 0x3F;
  return word;
}

void bios_keyboard_interrupt() {
  switch (reg8_high(EAX) & 0xEF) {  // 10h-12h are the extended forms of 00h-02h
    case 0x00:
      set_reg16(EAX, bios_key_wait());
      break;
    case 0x01:
      if (bios_keys_empty(g_bios_keys)) {
        set_zero(true);
      } else {
        set_reg16(EAX, oldest_key());
        set_zero(false);
      }
      break;
    case 0x02:
      set_reg8_low(EAX, mem_read8(BIOS_SHIFT_FLAGS_ADDRESS));
      break;
    default: break;
  }
}
