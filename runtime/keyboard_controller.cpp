#include "runtime/keyboard_controller.h"

#include "runtime/devices.h"

uint8_t keyboard_port_read(uint32_t port) {
  if (port == 0x60) return key_latch;  // reading does not consume the byte
  // Status: system flag, command/data and keyboard-unlocked bits always set;
  // bit 0 (output buffer full) while a code waits in the ring.
  return static_cast<uint8_t>(0x1C | (key_ring_empty(g_key_ring) ? 0 : 1));
}
