// The mirrored copy run routines (the rows of mirrored_copy_runs), one guest
// routine per run length n, shared by the units that hold members of the
// family (lengths 1-35 in unit 24, 36-51 in unit 25, 52-63 in unit 26, 64 in
// unit 27):
//
//   mirrored_copy_run_<n>: a literal run of an RLE sprite image drawn right to
//     left. The n pixel bytes follow the token at ESI + 4; every group of four
//     is loaded as one dword and gets the colour offset EBX added with one
//     32-bit addition (a carry out of one pixel byte runs into the next pixel
//     of the same group, the carry out of the group is lost). Source byte i
//     lands at EDI - i. ESI steps past the token and the dword-padded pixel
//     bytes, EDI moves down by n. EDX keeps the last group's sum, shifted
//     right by 16 when that group stored a third byte. The one-pixel member
//     adds BL to its byte in 8 bits and keeps the upper bytes of EDX.
//
// No flag result of these routines is read by any caller, so they leave the
// lazy record alone. Loads and stores go through DS (ESI/EDI-based operands).
#pragma once

#include "translated/contract.h"

#include <cstdint>

inline void mirrored_copy_run(uint32_t n) {
  uint32_t* r = g_cpu.regs;
  const uint32_t source = r[ESI] + 4;
  const uint32_t destination = r[EDI];
  const uint32_t offset = r[EBX];
  uint32_t edx = r[EDX];
  if (n == 1) {
    edx = (edx & 0xFFFFFF00u) | ((ds_read8(source) + offset) & 0xFFu);
    ds_write8(destination, edx);
  } else {
    for (uint32_t g = 0; 4 * g < n; ++g) {
      const uint32_t at = destination - 4 * g;
      const uint32_t stored = n - 4 * g < 4 ? n - 4 * g : 4;
      edx = ds_read32(source + 4 * g) + offset;
      ds_write8(at, edx);
      if (stored >= 2) ds_write8(at - 1, edx >> 8);
      if (stored >= 3) {
        edx >>= 16;
        ds_write8(at - 2, edx);
        if (stored == 4) ds_write8(at - 3, edx >> 8);
      }
    }
  }
  r[EDX] = edx;
  r[ESI] += 4 + 4 * ((n + 3) / 4);
  r[EDI] = destination - n;
}

// Case body of a member; it follows the one case label of its entry.
#define MIRRORED_COPY_RUN_MEMBER(n) do { mirrored_copy_run(n); GUEST_RET(0); } while (0)
