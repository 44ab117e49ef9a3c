// Device state of the emulated PC that several runtime parts share: the
// interrupt controllers, timer channel 0, the keyboard controller's ring and
// latch, the BIOS key queue and the VGA palette.
#pragma once

#include <cstdint>

// The two 8259 interrupt controllers, as far as the game programs them.
struct PicState {
  uint8_t irr = 0;           // master request register; raise_irq sets bits
  uint8_t isr = 0;           // in-service bits, cleared by end-of-interrupt
  uint8_t master_imr = 0xB8; // IRQ 3, 4, 5 and 7 masked
  uint8_t slave_imr = 0xFF;  // stored and read back only
  uint8_t read_select = 0x0A;  // last OCW3: 0Ah irr, 0Bh isr
};

// Channel 0 of the 8253/8254 interval timer.
struct PitState {
  uint32_t divisor = 0x10000;  // 0 programmed means 65,536
  uint8_t low_latch = 0;
  uint8_t expect_low = 0;
  uint8_t lohi_mode = 0;
  double next_tick_ms = 0.0;   // runtime_ms of the next tick
  int32_t pending_ticks = 0;   // ticks waiting for delivery, at most 4
};

// Set-1 scancodes on their way to IRQ 1: at most 255 wait.
struct KeyRing {
  uint8_t codes[256] = {};
  int32_t write_index = 0;
  int32_t read_index = 0;
};

// BIOS keyboard buffer: (scancode << 8) | character, at most 63 wait.
struct BiosKeyQueue {
  uint16_t words[64] = {};
  int32_t write_index = 0;
  int32_t read_index = 0;
};

// The VGA DAC: 256 entries of three 6-bit components.
struct VgaDac {
  uint8_t rgb[256][3] = {};
  uint32_t write_index = 0;
  uint32_t write_component = 0;
  uint32_t read_index = 0;
  uint32_t read_component = 0;
};

extern PicState g_pic;
extern PitState g_pit;
extern KeyRing g_key_ring;
extern uint8_t key_latch;
extern BiosKeyQueue g_bios_keys;
extern VgaDac g_dac;
// 1 while VGA status reads fall inside one vertical retrace.
extern uint8_t retrace_seen;

inline bool key_ring_empty(const KeyRing& ring) { return ring.write_index == ring.read_index; }
inline bool key_ring_full(const KeyRing& ring) { return ((ring.write_index + 1) & 0xFF) == ring.read_index; }
inline bool bios_keys_empty(const BiosKeyQueue& q) { return q.write_index == q.read_index; }
inline bool bios_keys_full(const BiosKeyQueue& q) { return ((q.write_index + 1) & 0x3F) == q.read_index; }

// Sets the request bit of line 0-7 and the stop flag (line 8 and up: stop flag only).
void raise_irq(int line);

// Queues a set-1 scancode: pressed keys also go to the BIOS key queue unless
// queue_bios is false.
void inject_scancode(uint32_t code, int pressed, bool queue_bios = true);

// Takes the oldest code of the ring; false when it is empty.
bool key_ring_take(uint8_t* code);

// Puts every device record back to its power-on state.
void devices_reset();
