// Steps shared by the mirrored row drivers of units 23 and 24 (the one-colour
// and image-colour drivers, whole, quarter-height and clipped).
//
// Registers while drawing: CL = pixels of the row not yet decoded, CH = the
// width, EBP = rows left, ESI = next token, EDI = next pixel (moving left),
// EAX = the token shifted, then the run length. [ESP] holds the row step
// 320 + width until the driver returns. The one-colour drivers keep their
// fill pattern in EDX, the image-colour drivers their colour offset in EBX.
#pragma once

#include "translated/contract.h"
#include "translated/guest_data.h"

#include <cstdint>

namespace mirrored_rows {

constexpr uint32_t MIRRORED_COPY_RUNS = 0x005116ACu;   // mirrored_copy_runs
constexpr uint32_t MIRRORED_FILL_RUNS = 0x005117B0u;   // mirrored_fill_runs
constexpr uint32_t QUARTER_SKIP_COUNT = 0x00544490u;   // quarter_skip_count
constexpr uint32_t ROW_BYTES = 0x140u;


// CL -= value (8-bit subtraction of the low byte); returns the new CL.
inline uint32_t cl_sub(uint32_t value) {
  const uint32_t cl = (reg[ECX] - value) & 0xFFu;
  set_low8(ECX, cl);
  return cl;
}
inline void cl_from_ch() { set_low8(ECX, reg[ECX] >> 8); }
inline void ch_from_cl() { set_high8(ECX, reg[ECX]); }

// Shifts EAX right by one; returns the bit that left.
inline uint32_t shift_out() {
  const uint32_t bit = reg[EAX] & 1;
  reg[EAX] >>= 1;
  return bit;
}

// Loads the token at ESI into EAX and shifts out its skip bit (returned).
inline uint32_t load_token() {
  reg[EAX] = ds_read32(reg[ESI]);
  return shift_out();
}

// Bytes of a literal run of n pixels after its token: padded to dwords.
inline uint32_t padded(uint32_t n) { return (n + 3) & ~3u; }

inline uint32_t colour_offset(uint32_t index) { return ds_read32(COLOUR_OFFSET_TABLE + 4 * index); }

// The fill pattern of the repeat token just passed (ESI already 4 past it),
// with the sprite's colour offset EBX.
inline uint32_t repeat_pattern_behind() {
  return reg[EBX] + colour_offset((ds_read32(reg[ESI] - 4) >> 2) & 0xFFu);
}

// Set-up of every driver: EDI to the rightmost pixel of the first row, the
// row step pushed (computed in `step_reg`), CH = CL. The colour is loaded by
// the caller.
inline void setup_rows(GuestReg step_reg) {
  reg[step_reg] = ROW_BYTES + reg[ECX];
  reg[EDI] = reg[EDI] + reg[ECX] - 1;
  guest_push32(reg[step_reg]);
}

// Row end of a drawn row: EDI += the row step, CL = CH, EBP -= 1; returns EBP.
inline uint32_t row_end() {
  reg[EDI] += stack_read32(0);
  cl_from_ch();
  return --reg[EBP];
}

// End of a row walked without drawing: CL = CH, the counter dword and EBP
// down by one; returns EBP.
inline uint32_t walked_row_end(uint32_t counter) {
  cl_from_ch();
  ds_write32(counter, ds_read32(counter) - 1);
  return --reg[EBP];
}

}  // namespace mirrored_rows

// A guest call through a run table, returning to an entry of the unit.
#define MIRRORED_CALL_RUN(table, n, return_eip) CALL_ENTRY(ds_read32((table) + 4 * (n)), return_eip)
// Drop the row step and return to the driver's caller.
#define MIRRORED_DRIVER_EXIT() do { reg[ESP] += 4; GUEST_RET(0); } while (0)
