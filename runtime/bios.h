// The BIOS services behind guest_interrupt (video, keyboard, timer tick,
// mouse query) and the register helpers every interrupt service shares.
#pragma once

#include "runtime/cpu.h"

#include <cstdint>

constexpr uint32_t BIOS_VIDEO_MODE_ADDRESS = 0x00000449u;
constexpr uint32_t BIOS_SHIFT_FLAGS_ADDRESS = 0x00000417u;
constexpr uint32_t VGA_MODE13_ADDRESS = 0x000A0000u;
constexpr uint32_t VGA_MODE13_BYTES = 0x10000u;
constexpr double KEY_WAIT_FRAME_MS = 14.0;  // frame period while the guest waits for a key
constexpr uint32_t KEY_WAIT_SLEEP_MS = 5;

// Current video mode (initial 3), mirrored in the BIOS byte at 00000449h.
extern uint32_t video_mode;

// ---- Register helpers: partial writes keep the rest of the register -----------

inline uint32_t reg16(GuestReg r) { return g_cpu.regs[r] & 0xFFFFu; }
inline uint32_t reg8_low(GuestReg r) { return g_cpu.regs[r] & 0xFFu; }
inline uint32_t reg8_high(GuestReg r) { return (g_cpu.regs[r] >> 8) & 0xFFu; }
inline void set_reg16(GuestReg r, uint32_t v) { g_cpu.regs[r] = (g_cpu.regs[r] & 0xFFFF0000u) | (v & 0xFFFFu); }
inline void set_reg8_low(GuestReg r, uint32_t v) { g_cpu.regs[r] = (g_cpu.regs[r] & 0xFFFFFF00u) | (v & 0xFFu); }
inline void set_reg8_high(GuestReg r, uint32_t v) {
  g_cpu.regs[r] = (g_cpu.regs[r] & 0xFFFF00FFu) | ((v & 0xFFu) << 8);
}

// Sets or clears one EFLAGS bit through the stored-flags path.
inline void set_flag_bit(uint32_t bit, bool on) {
  const uint32_t flags = materialize_eflags();
  set_eflags(on ? (flags | bit) : (flags & ~bit));
}
inline void set_carry(bool on) { set_flag_bit(0x0001u, on); }
inline void set_zero(bool on) { set_flag_bit(0x0040u, on); }

// Linear address of segment register + 32-bit offset register.
inline uint32_t seg_linear(GuestSeg seg, GuestReg reg) { return g_cpu.seg_base[seg] + g_cpu.regs[reg]; }

// ---- Services ------------------------------------------------------------------

void bios_video_interrupt(uint32_t address);  // int 10h
void bios_keyboard_interrupt();               // int 16h
void bios_timer_interrupt();                  // int 1Ah
void mouse_interrupt();                       // int 33h

// Blocks until the BIOS key queue holds a word (pumping host events and
// presenting frames meanwhile), then takes it.
uint16_t bios_key_wait();

// Back to the start values (video mode 3).
void bios_reset();
