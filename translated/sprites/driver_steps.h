// Steps shared by the one-colour sprite drivers (full height in unit 30,
// quarter height in unit 27) and the solid rectangle fill.
//
// Registers while a driver draws: CL = pixels of the row not yet decoded,
// CH = the width, EBP = rows left, ESI = next image token, EDI = next pixel,
// EDX = the colour dword, EAX = the token shifted, then a run length. [ESP]
// holds the row stride 320 - width until the driver returns. Every opaque
// run goes to one fill_run_<n> through the routine table fill_runs: a guest
// call that returns to a resume entry of the driver.
//
// No flag result of these routines is read after them: they keep no lazy
// record.
#pragma once

#include "translated/contract.h"
#include "translated/guest_data.h"

#include <cstdint>

namespace driver_steps {

constexpr uint32_t ROW_BYTES = 320;


// CL -= value (8-bit subtraction of the low byte); returns the new CL.
inline uint32_t cl_sub(uint32_t value) {
  const uint32_t cl = (reg[ECX] - value) & 0xFFu;
  reg[ECX] = (reg[ECX] & 0xFFFFFF00u) | cl;
  return cl;
}
inline void cl_from_ch() { reg[ECX] = (reg[ECX] & 0xFFFFFF00u) | ((reg[ECX] >> 8) & 0xFFu); }
inline void ch_from_cl() { reg[ECX] = (reg[ECX] & 0xFFFF00FFu) | ((reg[ECX] & 0xFFu) << 8); }

// EAX = the token at ESI; then each call shifts EAX right by one and returns
// the bit that left (1 on the first: a skip; 1 on the second: a repeat).
inline void read_token() { reg[EAX] = ds_read32(reg[ESI]); }
inline uint32_t shift_out() {
  const uint32_t bit = reg[EAX] & 1;
  reg[EAX] >>= 1;
  return bit;
}

// Bytes of a literal run of n pixels after its token: n + 3 with the two
// lowest bits cleared.
inline uint32_t padded(uint32_t n) { return (n + 3) & ~3u; }

// The colour dword of the sprite's colour index EAX.
inline uint32_t sprite_colour() { return ds_read32(COLOUR_OFFSET_TABLE + 4 * reg[EAX]); }

// Row end: EDI += the stride, CL = CH, EBP -= 1; returns EBP.
inline uint32_t row_end() {
  reg[EDI] += stack_read32(0);
  cl_from_ch();
  return --reg[EBP];
}

// End of a passed-over image row: CL = CH, the pass-over counter in guest
// memory and EBP down by one; returns EBP.
inline uint32_t pass_over_row_end(uint32_t counter) {
  cl_from_ch();
  ds_write32(counter, ds_read32(counter) - 1);
  return --reg[EBP];
}

inline void swap_eax_ebx() {
  const uint32_t eax = reg[EAX];
  reg[EAX] = reg[EBX];
  reg[EBX] = eax;
}

}  // namespace driver_steps

// A guest call of fill_run_<n> through fill_runs, returning to return_eip.
#define FILL_CALL(n, return_eip) CALL_ENTRY(ds_read32(FILL_RUNS + 4 * (n)), return_eip)
// Drop the row stride and return to the driver's caller.
#define ONE_COLOUR_EXIT() do { reg[ESP] += 4; GUEST_RET(0); } while (0)
