// Shape of a translated real-mode driver's entry function.
//
// It takes an offset in the driver's segment and returns the next offset,
// NO_TRANSLATION (offset in last_fault) or FAR_TRANSFER (far_cs:far_ip, and
// far_chain for a jump through a stored vector). Unlike a protected-mode
// unit it does not test the stop flag on entry or at its loop top, only
// before backward jumps and calls, and the whole segment is its range, so
// every miss is NO_TRANSLATION. 16-bit registers are the low halves of the
// 32-bit ones; segment loads run with real_mode set (base = selector x 16).
#pragma once

#include "translated/contract.h"

#define REAL_MODE_DRIVER(name)                            \
  uint32_t name(uint32_t ip) {                            \
    for (;;) {                                            \
      switch (ip) {

#define REAL_MODE_DRIVER_END                              \
        default:                                          \
          g_cpu.last_fault = ip;                          \
          return NO_TRANSLATION;                          \
      }                                                   \
    next_offset: __attribute__((unused));                 \
    }                                                     \
  }

// Backward jump or call inside the driver: the one place the stop flag is seen.
#define RM_JUMP_BACK(target)                                          \
  do {                                                                \
    if (stop_requested()) return (target);                            \
    ip = (target);                                                    \
    goto next_offset;                                                 \
  } while (0)
// Forward jump, RET target, indirect target: no test.
#define RM_GOTO(target) do { ip = (target); goto next_offset; } while (0)

// A 16-bit register and the low and high bytes of one.
inline uint32_t r16(int which) { return reg[which] & 0xFFFF; }
inline uint32_t r8l(int which) { return reg[which] & 0xFF; }
inline uint32_t r8h(int which) { return (reg[which] >> 8) & 0xFF; }

// Leaves the driver call with a far transfer to cs:ip.
inline uint32_t rm_far_transfer(uint32_t cs, uint32_t ip, uint32_t chain) {
  g_cpu.far_cs = cs & 0xFFFF;
  g_cpu.far_ip = ip & 0xFFFF;
  g_cpu.far_chain = chain;
  return FAR_TRANSFER;
}

// IRET: pops IP, CS and FLAGS (16 bits each), stores the flags, ends the call.
inline uint32_t rm_iret() {
  const uint32_t ip = guest_pop16();
  const uint32_t cs = guest_pop16();
  set_eflags((materialize_eflags() & 0xFFFF0000u) | guest_pop16());
  return rm_far_transfer(cs, ip, 0);
}
