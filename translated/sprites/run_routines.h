// The left-to-right run routines of the sprite drivers, one guest routine per
// run length n, shared by the units that hold members of the two families:
//
//   copy_run_<n>  (units 28 and 29): a literal run of an RLE sprite image. The
//     n pixel bytes follow the token at ESI + 4; every group of four is loaded
//     as one dword and gets the colour offset EBX added with one 32-bit
//     addition (a carry out of one pixel byte runs into the next pixel of the
//     same group, never into the next group). ESI steps past the token and the
//     dword-padded pixel bytes, EDI by n. EDX is scratch.
//   fill_run_<n>  (units 29 and 30): n bytes of the colour dword EDX from EDI
//     upwards, EDI += n, nothing else changes. Members of 17 pixels and more
//     first store single bytes until EDI is dword-aligned, handing the rest to
//     the member one shorter each time (a backward jump in the guest code).
//
// No flag result of these routines is read by any caller, so they leave the
// lazy record alone. Stores go through DS (ESI/EDI-based operands).
#pragma once

#include "translated/contract.h"

#include <cstdint>

// Where the last group of a copy ends: the long members (43-64) form a pair
// with a 16-bit and a single pixel with an 8-bit addition, the short members
// (2-42) every group with the 32-bit addition. The stored bytes are the same;
// only the scratch value left in EDX differs.
enum CopyTail : int { COPY_TAIL_NARROW = 0, COPY_TAIL_WIDE = 1 };

inline void copy_run(uint32_t n, CopyTail tail) {
  const uint32_t source = reg[ESI] + 4;
  const uint32_t destination = reg[EDI];
  const uint32_t offset = reg[EBX];
  uint32_t edx = reg[EDX];
  const uint32_t groups = n / 4;
  for (uint32_t q = 0; q < groups; ++q) {
    edx = ds_read32(source + 4 * q) + offset;
    ds_write32(destination + 4 * q, edx);
  }
  const uint32_t from = source + 4 * groups;
  const uint32_t to = destination + 4 * groups;
  switch (n & 3) {
    case 1:
      if (tail == COPY_TAIL_WIDE) {
        edx = ds_read32(from) + offset;
      } else {
        edx = (edx & 0xFFFFFF00u) | ((ds_read8(from) + offset) & 0xFFu);
      }
      ds_write8(to, static_cast<uint8_t>(edx));
      break;
    case 2:
      if (tail == COPY_TAIL_WIDE) {
        edx = ds_read32(from) + offset;
      } else {
        edx = (edx & 0xFFFF0000u) | ((ds_read16(from) + offset) & 0xFFFFu);
      }
      ds_write16(to, static_cast<uint16_t>(edx));
      break;
    case 3:
      edx = ds_read32(from) + offset;
      ds_write16(to, static_cast<uint16_t>(edx));
      edx >>= 16;
      ds_write8(to + 2, static_cast<uint8_t>(edx));
      break;
    default:
      break;
  }
  reg[EDX] = edx;
  reg[ESI] += 4 + 4 * ((n + 3) / 4);
  reg[EDI] += n;
}

// The stores of a fill member without its alignment step: dwords, then a word
// when n mod 4 is 2 or 3, then DL at the last byte when n is odd.
inline void fill_run_stores(uint32_t n) {
  const uint32_t destination = reg[EDI];
  const uint32_t colour = reg[EDX];
  const uint32_t groups = n / 4;
  for (uint32_t q = 0; q < groups; ++q) ds_write32(destination + 4 * q, colour);
  if ((n & 3) >= 2) ds_write16(destination + 4 * groups, static_cast<uint16_t>(colour));
  if (n & 1) ds_write8(destination + n - 1, static_cast<uint8_t>(colour));
  reg[EDI] = destination + n;
}

// The unaligned step of a long fill member: one byte, EDI one higher.
inline void fill_run_byte_step() {
  ds_write8(reg[EDI], static_cast<uint8_t>(reg[EDX]));
  reg[EDI] += 1;
}

// Case bodies of the members; each follows the one case label of its entry.
// A copy or short fill member: the stores, then RET.
#define COPY_RUN_MEMBER(n, tail) do { copy_run((n), (tail)); GUEST_RET(0); } while (0)
#define FILL_RUN_MEMBER(n) do { fill_run_stores(n); GUEST_RET(0); } while (0)
// A long fill member, entries S, S + 8 and S + 16:
//   S:       an aligned EDI goes straight on to the body at S + 16;
//   S + 8:   one byte, then the backward jump to the member one shorter;
//   S + 16:  the aligned stores, then RET.
#define FILL_RUN_ALIGN_TEST(n) \
  if ((reg[EDI] & 3) == 0) goto fill_run_aligned_##n; \
  [[fallthrough]]
#define FILL_RUN_BYTE_STEP(shorter) do { fill_run_byte_step(); GOTO_ENTRY(shorter); } while (0)
#define FILL_RUN_ALIGNED(n) fill_run_aligned_##n : FILL_RUN_MEMBER(n)

// The right-to-left run routines of the mirrored sprite drivers, one guest
// routine per run length n (units 24 to 27):
//
//   mirrored_copy_run_<n>: a literal run stored mirrored. EDI is the rightmost
//     destination pixel; the pixel at position k of the run lands at EDI - k.
//     Every group of four pixel bytes is loaded as one dword and gets the
//     colour offset EBX added with one 32-bit addition (a carry runs into the
//     next pixel of the group, the next lower address, never into the next
//     group). The last group stores only the pixels left; EDX keeps the last
//     sum, shifted right by 16 once a third byte of it was stored. The
//     one-pixel member adds BL to its byte in 8 bits and keeps the upper bytes
//     of EDX. ESI steps past the token and the dword-padded pixel bytes, EDI
//     down by n.
//   mirrored_fill_run_<n>: n bytes of the colour dword EDX ending at EDI:
//     dwords at EDI - 3, EDI - 7, ..., then a word (DX) below them when n mod 4
//     is 2 or 3, then DL at EDI - n + 1 when n is odd; EDI -= n, nothing else
//     changes.
inline void mirrored_copy_run(uint32_t n) {
  const uint32_t source = reg[ESI] + 4;
  const uint32_t right = reg[EDI];
  const uint32_t offset = reg[EBX];
  uint32_t edx = reg[EDX];
  if (n == 1) {
    edx = (edx & 0xFFFFFF00u) | ((ds_read8(source) + offset) & 0xFFu);
    ds_write8(right, edx);
    reg[EDX] = edx;
    reg[ESI] += 8;
    reg[EDI] = right - 1;
    return;
  }
  const uint32_t groups = n / 4;
  for (uint32_t q = 0; q < groups; ++q) {
    const uint32_t sum = ds_read32(source + 4 * q) + offset;
    // DL, DH, then the upper half's DL, DH at falling addresses: the group's
    // bytes in reverse order as one dword.
    ds_write32(right - 4 * q - 3, __builtin_bswap32(sum));
    edx = sum >> 16;
  }
  const uint32_t rest = n & 3;
  if (rest != 0) {
    const uint32_t sum = ds_read32(source + 4 * groups) + offset;
    const uint32_t at = right - 4 * groups;
    ds_write8(at, sum);
    if (rest >= 2) ds_write8(at - 1, sum >> 8);
    edx = sum;
    if (rest == 3) {
      edx = sum >> 16;
      ds_write8(at - 2, edx);
    }
  }
  reg[EDX] = edx;
  reg[ESI] += 4 + 4 * ((n + 3) / 4);
  reg[EDI] = right - n;
}

inline void mirrored_fill_run(uint32_t n) {
  const uint32_t right = reg[EDI];
  const uint32_t colour = reg[EDX];
  const uint32_t groups = n / 4;
  for (uint32_t q = 0; q < groups; ++q) ds_write32(right - 4 * q - 3, colour);
  if ((n & 3) >= 2) ds_write16(right - 4 * groups - 1, colour);
  if (n & 1) ds_write8(right - n + 1, colour);
  reg[EDI] = right - n;
}

// Case bodies of the mirrored members: the stores, then RET.
#define MIRRORED_COPY_RUN_MEMBER(n) do { mirrored_copy_run(n); GUEST_RET(0); } while (0)
#define MIRRORED_FILL_RUN_MEMBER(n) do { mirrored_fill_run(n); GUEST_RET(0); } while (0)
