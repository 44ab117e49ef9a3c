/*
 * Holds the shared device records and feeds the keyboard: inject_scancode fills the two key
 * queues, and key_ring_take empties the ring in order. One slot of each queue stays unused, so
 * that equal indices can only mean empty.
 */
#include "runtime/devices.h"

#include "runtime/cpu.h"
#include "runtime/vga.h"

PicState g_pic;
PitState g_pit;
KeyRing g_key_ring;
uint8_t key_latch = 0;
BiosKeyQueue g_bios_keys;
VgaDac g_dac;
uint8_t retrace_seen = 0;

void raise_irq(int line) {
  if (line >= 0 && line < 8) g_pic.irr = static_cast<uint8_t>(g_pic.irr | (1u << line));
  g_cpu.stop_flag.store(1, std::memory_order_relaxed);
}

void inject_scancode(uint32_t code, int pressed, bool queue_bios) {
  // A release is the key's code with bit 7 set: 1Ch becomes 9Ch.
  const uint8_t byte = static_cast<uint8_t>(pressed ? code : (code | 0x80));
  // A full ring drops the code, yet the BIOS queue below is still tried.
  if (!key_ring_full(g_key_ring)) {
    g_key_ring.codes[g_key_ring.write_index] = byte;
    g_key_ring.write_index = (g_key_ring.write_index + 1) & 0xFF;
  }
  if (!pressed || !queue_bios || bios_keys_full(g_bios_keys)) return;
  const uint8_t character = (code & 0xFF) == 0x1C ? 0x0D : 0x00;
  g_bios_keys.words[g_bios_keys.write_index] = static_cast<uint16_t>(((code & 0xFF) << 8) | character);
  g_bios_keys.write_index = (g_bios_keys.write_index + 1) & 0x3F;
}

bool key_ring_take(uint8_t* code) {
  if (key_ring_empty(g_key_ring)) return false;
  *code = g_key_ring.codes[g_key_ring.read_index];
  g_key_ring.read_index = (g_key_ring.read_index + 1) & 0xFF;
  return true;
}

void devices_reset() {
  g_pic = PicState{};
  g_pit = PitState{};
  g_key_ring = KeyRing{};
  key_latch = 0;
  g_bios_keys = BiosKeyQueue{};
  g_dac = VgaDac{};
  retrace_seen = 0;
  status_polled = 0;
}
