// The sound library's two routine families, whose members lie in units 43 to
// 45: the mixing members (a sample stretch added into the build buffer of
// signed 32-bit values) and the build-buffer conversion routines (the build
// buffer turned into one output buffer of the card's format). Every member
// of a family has the same shape and differs only by its mode, so each is
// one template instance run from the case labels of its unit:
//
//   case 0x00437ffa:  // snd_mix_u8_mono_to_mono
//   case 0x00438002:  // made-up resume point: past the source-end test
//   case 0x0043801a:  // made-up resume point: return
//     MIXER_MIX(0x00, 0x00437FFAu, 0x0043801Bu);
//
// The guest's routines have fixed shapes, so the leaders inside each lie at
// fixed distances from the routine's entry and from the next routine's
// entry (`next`); mix_points and convert_points give them.
#pragma once

#include "translated/contract.h"

namespace mixer {

// The two routine tables (data in the code object, 128 dwords each).
constexpr uint32_t SND_CONVERT_LOOP_TABLE = 0x00436FBCu;
constexpr uint32_t SND_MIX_LOOP_TABLE = 0x004371BCu;

// MixerState, 32 bytes of guest data: filled by the callers, read by the
// mixing members (the conversion's caller reuses the mode dword).
constexpr uint32_t MIXER_STATE = 0x0054551Cu;
constexpr uint32_t MIXER_MODE = MIXER_STATE + 0x00;
constexpr uint32_t MIXER_SOURCE = MIXER_STATE + 0x04;
constexpr uint32_t MIXER_SOURCE_END = MIXER_STATE + 0x08;
constexpr uint32_t MIXER_BUILD_START = MIXER_STATE + 0x0C;
constexpr uint32_t MIXER_BUILD_END = MIXER_STATE + 0x10;
constexpr uint32_t MIXER_FRACTION_STEP = MIXER_STATE + 0x14;
constexpr uint32_t MIXER_WHOLE_STEP = MIXER_STATE + 0x18;
constexpr uint32_t MIXER_WHOLE_STEP_PLUS_ONE = MIXER_STATE + 0x1C;

// Mixing mode bits.
constexpr uint32_t MIX_STEREO_OUTPUT = 0x01, MIX_STEREO_SAMPLE = 0x02, MIX_RIGHT_FIRST = 0x04,
                   MIX_16BIT = 0x08, MIX_SIGNED = 0x10, MIX_RATE = 0x20, MIX_SCALED = 0x40;

// Conversion mode bits.
constexpr uint32_t CONVERT_SIGNED = 0x01, CONVERT_RIGHT_FIRST = 0x02, CONVERT_MSB_FIRST = 0x04,
                   CONVERT_SPLIT = 0x08, CONVERT_STEREO = 0x10, CONVERT_16BIT = 0x20, CONVERT_CLIP = 0x40;

// Control reaches `target` from the leader at `from`: true when the routine
// goes on there inside [first, end). A target in another unit, or a backward
// target while the stop flag is set, is handed back to the dispatch loop.
inline bool goes_on(uint32_t from, uint32_t target, uint32_t first, uint32_t end) {
  if (target - first >= end - first) return false;
  return target > from || !stop_requested();
}

// ---- Mixing members -----------------------------------------------------------------
//
//   entry:  cmp esi, [source end]; jae done
//   +8:     read the frame, step ESI, add to [EDI], step EDI
//           cmp edi, [build end]; jb entry
//   done:   ret                                  (the last byte before `next`)

enum MixPoint { MIX_ENTRY, MIX_PAST_SOURCE_TEST, MIX_RETURN, MIX_POINTS };

struct MixPoints {
  uint32_t at[MIX_POINTS];
};

constexpr MixPoints mix_points(uint32_t entry, uint32_t next) { return {{entry, entry + 8, next - 1}}; }

// One frame at ESI into the build buffer at EDI (steps 2 to 4 of the loop).
template <uint32_t MODE>
inline void mix_frame() {
  static_assert((MODE & ~0x3Fu) == 0 && (!(MODE & MIX_RIGHT_FIRST) || (MODE & MIX_STEREO_SAMPLE)),
                "a mixing mode without scaling");
  constexpr bool stereo_sample = MODE & MIX_STEREO_SAMPLE;
  constexpr bool wide = MODE & MIX_16BIT;
  constexpr bool is_signed = MODE & MIX_SIGNED;
  const uint32_t source = reg[ESI];
  // Channel values in the order the frame stores them: the first into AX,
  // the second into BX (8-bit data in their high bytes).
  int32_t first, second = 0;
  if constexpr (wide) {
    const uint32_t w0 = ds_read16(source) ^ (is_signed ? 0u : 0x8000u);
    set_low16(EAX, w0);
    first = static_cast<int16_t>(w0);
    if constexpr (stereo_sample) {
      const uint32_t w1 = ds_read16(source + 2) ^ (is_signed ? 0u : 0x8000u);
      set_low16(EBX, w1);
      second = static_cast<int16_t>(w1);
    }
  } else {
    const uint32_t b0 = ds_read8(source) ^ (is_signed ? 0u : 0x80u);
    set_high8(EAX, b0);
    first = static_cast<int16_t>(b0 << 8);
    if constexpr (stereo_sample) {
      const uint32_t b1 = ds_read8(source + 1) ^ (is_signed ? 0u : 0x80u);
      set_high8(EBX, b1);
      second = static_cast<int16_t>(b1 << 8);
    }
  }
  if constexpr ((MODE & MIX_RATE) != 0) {
    const uint32_t phase = reg[ECX];
    reg[ECX] = phase + ds_read32(MIXER_FRACTION_STEP);
    const uint32_t carry = reg[ECX] < phase ? 1u : 0u;
    if constexpr (!wide && !stereo_sample)
      reg[ESI] = source + ds_read32(MIXER_WHOLE_STEP) + carry;  // ADC of the one-byte frames
    else
      reg[ESI] = source + ds_read32(carry ? MIXER_WHOLE_STEP_PLUS_ONE : MIXER_WHOLE_STEP);
  } else {
    reg[ESI] = source + (wide ? 2u : 1u) * (stereo_sample ? 2u : 1u);
  }
  const int32_t left = stereo_sample && (MODE & MIX_RIGHT_FIRST) ? second : first;
  const int32_t right = !stereo_sample ? first : (MODE & MIX_RIGHT_FIRST) ? first : second;
  const uint32_t at = reg[EDI];
  ds_write32(at, ds_read32(at) + static_cast<uint32_t>(left));
  if constexpr ((MODE & MIX_STEREO_OUTPUT) != 0) {
    ds_write32(at + 4, ds_read32(at + 4) + static_cast<uint32_t>(right));
    reg[EDI] = at + 8;
  } else {
    reg[EDI] = at + 4;
  }
}

// One frame of a scaling member (mode bit 40h): the 8-bit form of each value
// (the byte of 8-bit data, the high byte of 16-bit data) indexes the left
// table at EDX and the right table at EDX + 1024; BL holds the form, EAX
// the table value. A mono output takes the left table for the left value.
template <uint32_t MODE>
inline void mix_frame_scaled() {
  static_assert((MODE & MIX_SCALED) != 0 && (MODE & MIX_SIGNED) == 0 &&
                    (!(MODE & MIX_RIGHT_FIRST) || (MODE & MIX_STEREO_SAMPLE)),
                "a scaling mixing mode");
  constexpr bool stereo_sample = MODE & MIX_STEREO_SAMPLE;
  constexpr bool wide = MODE & MIX_16BIT;
  const uint32_t source = reg[ESI];
  constexpr uint32_t size = (wide ? 2u : 1u) * (stereo_sample ? 2u : 1u);
  const uint32_t high = wide ? 1u : 0u;
  const uint32_t first = ds_read8(source + high);
  const uint32_t second = stereo_sample ? ds_read8(source + (wide ? 3u : 1u)) : first;
  const uint32_t left = stereo_sample && (MODE & MIX_RIGHT_FIRST) ? second : first;
  const uint32_t right = stereo_sample && (MODE & MIX_RIGHT_FIRST) ? first : second;
  if constexpr ((MODE & MIX_RATE) != 0) {
    const uint32_t phase = reg[ECX];
    reg[ECX] = phase + ds_read32(MIXER_FRACTION_STEP);
    const uint32_t carry = reg[ECX] < phase ? 1u : 0u;
    reg[ESI] = source + ds_read32(carry ? MIXER_WHOLE_STEP_PLUS_ONE : MIXER_WHOLE_STEP);
  } else {
    reg[ESI] = source + size;
  }
  const uint32_t at = reg[EDI];
  const uint32_t left_value = ds_read32(reg[EDX] + 4 * left);
  ds_write32(at, ds_read32(at) + left_value);
  set_low8(EBX, left);
  reg[EAX] = left_value;
  if constexpr ((MODE & MIX_STEREO_OUTPUT) != 0) {
    const uint32_t right_value = ds_read32(reg[EDX] + 1024 + 4 * right);
    ds_write32(at + 4, ds_read32(at + 4) + right_value);
    set_low8(EBX, right);
    reg[EAX] = right_value;
    reg[EDI] = at + 8;
  } else {
    reg[EDI] = at + 4;
  }
}

// Runs the member for MODE (entry and next as above) from its leader `eip`
// inside the unit [first, end); returns the next guest EIP.
template <uint32_t MODE>
uint32_t mix_member(uint32_t eip, uint32_t entry, uint32_t next, uint32_t first, uint32_t end) {
  const MixPoints p = mix_points(entry, next);
  int point = MIX_POINTS;
  for (int k = 0; k < MIX_POINTS; ++k)
    if (p.at[k] == eip) point = k;
  if (point == MIX_POINTS) {
    g_cpu.last_fault = eip;
    return NO_TRANSLATION;
  }
  for (;;) {
    if (point == MIX_ENTRY) {
      const uint32_t source_end = ds_read32(MIXER_SOURCE_END);
      guest_sub(reg[ESI], source_end, 4);
      const int to = reg[ESI] >= source_end ? MIX_RETURN : MIX_PAST_SOURCE_TEST;
      if (!goes_on(p.at[point], p.at[to], first, end)) return p.at[to];
      point = to;
      continue;
    }
    if (point == MIX_PAST_SOURCE_TEST) {
      if constexpr ((MODE & MIX_SCALED) != 0)
        mix_frame_scaled<MODE>();
      else
        mix_frame<MODE>();
      const uint32_t build_end = ds_read32(MIXER_BUILD_END);
      guest_sub(reg[EDI], build_end, 4);
      const int to = reg[EDI] < build_end ? MIX_ENTRY : MIX_RETURN;
      if (!goes_on(p.at[point], p.at[to], first, end)) return p.at[to];
      point = to;
      continue;
    }
    return guest_pop32();  // MIX_RETURN
  }
}

// ---- Conversion routines --------------------------------------------------------------
//
//   entry:  mov eax, [esi]  (stereo: mov edx, [esi+4])  add esi, 4 or 8
//           saturating: cmp eax, 7FFFh; jg first_upper
//   +12/15:         cmp eax, -8000h; jl first_lower
//   +19/22: stereo: cmp edx, 7FFFh; jg second_upper
//   +30:            cmp edx, -8000h; jl second_lower
//   +38:    reduce and store; dec ecx; jnz entry
//   ret                                          (plain: the last byte before `next`)
//   first_upper:  mov eax, 7FFFh;      jmp +19/22     the four limit stubs close
//   first_lower:  mov eax, FFFF8000h;  jmp +19/22     the routine, 7 bytes each
//   second_upper: mov edx, 7FFFh;      jmp +38
//   second_lower: mov edx, FFFF8000h;  jmp +38
//
// A count of 0 in ECX returns at once: the guest's loop would decrement it
// before its first test and run 2^32 frames over guest memory.

enum ConvertPoint {
  CONVERT_ENTRY,
  CONVERT_PAST_FIRST_UPPER,   // saturating routines only
  CONVERT_FIRST_LIMITED,      // saturating routines only
  CONVERT_PAST_SECOND_UPPER,  // saturating stereo routines only
  CONVERT_SECOND_LIMITED,     // saturating stereo routines only
  CONVERT_RETURN,
  CONVERT_FIRST_UPPER_STUB,
  CONVERT_FIRST_LOWER_STUB,
  CONVERT_SECOND_UPPER_STUB,
  CONVERT_SECOND_LOWER_STUB,
  CONVERT_POINTS
};

struct ConvertPoints {
  uint32_t at[CONVERT_POINTS];  // 0: the routine has no such leader
};

constexpr ConvertPoints convert_points(uint32_t mode, uint32_t entry, uint32_t next) {
  if ((mode & CONVERT_CLIP) == 0) return {{entry, 0, 0, 0, 0, next - 1, 0, 0, 0, 0}};
  if ((mode & CONVERT_STEREO) == 0)
    return {{entry, entry + 12, entry + 19, 0, 0, next - 15, next - 14, next - 7, 0, 0}};
  return {{entry, entry + 15, entry + 22, entry + 30, entry + 38, next - 29, next - 28, next - 21, next - 14,
           next - 7}};
}

// One value reduced to the output format, left in the register that held
// it (AH for 8-bit output, AX for 16-bit), and stored at `at`.
template <uint32_t MODE>
inline void convert_store(int which, uint32_t at) {
  if constexpr ((MODE & CONVERT_16BIT) != 0) {
    uint32_t o = (reg[which] & 0xFFFFu) ^ ((MODE & CONVERT_SIGNED) ? 0u : 0x8000u);
    if constexpr ((MODE & CONVERT_MSB_FIRST) != 0) o = ((o & 0xFFu) << 8) | (o >> 8);
    set_low16(which, o);
    ds_write16(at, o);
  } else {
    const uint32_t o = ((reg[which] >> 8) & 0xFFu) ^ ((MODE & CONVERT_SIGNED) ? 0u : 0x80u);
    set_high8(which, o);
    ds_write8(at, o);
  }
}

// Runs the conversion routine for MODE (entry and next as above) from its
// leader `eip` inside the unit [first, end); returns the next guest EIP.
template <uint32_t MODE>
uint32_t convert_routine(uint32_t eip, uint32_t entry, uint32_t next, uint32_t first, uint32_t end) {
  static_assert((MODE & ~0x7Fu) == 0 && (!(MODE & (CONVERT_RIGHT_FIRST | CONVERT_SPLIT)) || (MODE & CONVERT_STEREO)) &&
                    (!(MODE & CONVERT_MSB_FIRST) || (MODE & CONVERT_16BIT)),
                "a conversion mode that has a routine");
  constexpr bool stereo = MODE & CONVERT_STEREO;
  constexpr bool clip = MODE & CONVERT_CLIP;
  constexpr uint32_t z = (MODE & CONVERT_16BIT) ? 2 : 1;
  const ConvertPoints p = convert_points(MODE, entry, next);
  int point = CONVERT_POINTS;
  for (int k = 0; k < CONVERT_POINTS; ++k)
    if (p.at[k] != 0 && p.at[k] == eip) point = k;
  if (point == CONVERT_POINTS) {
    g_cpu.last_fault = eip;
    return NO_TRANSLATION;
  }
// Control moves on to leader `to` (a jump, or falling into it).
#define MIXER_CONVERT_GO(to)                                                  \
  do {                                                                        \
    const uint32_t target_ = p.at[(to)];                                      \
    if (!goes_on(p.at[point], target_, first, end)) return target_;          \
    point = (to);                                                             \
    goto resume;                                                              \
  } while (0)
  for (;;) {
  resume:
    switch (point) {
      case CONVERT_ENTRY:
        if (reg[ECX] == 0) MIXER_CONVERT_GO(CONVERT_RETURN);
        reg[EAX] = ds_read32(reg[ESI]);
        if constexpr (stereo) reg[EDX] = ds_read32(reg[ESI] + 4);
        reg[ESI] += stereo ? 8 : 4;
        if constexpr (clip) {
          guest_sub(reg[EAX], 0x7FFFu, 4);
          if (static_cast<int32_t>(reg[EAX]) > 0x7FFF) MIXER_CONVERT_GO(CONVERT_FIRST_UPPER_STUB);
          MIXER_CONVERT_GO(CONVERT_PAST_FIRST_UPPER);
        }
        break;
      case CONVERT_PAST_FIRST_UPPER:
        guest_sub(reg[EAX], 0xFFFF8000u, 4);
        if (static_cast<int32_t>(reg[EAX]) < -0x8000) MIXER_CONVERT_GO(CONVERT_FIRST_LOWER_STUB);
        MIXER_CONVERT_GO(CONVERT_FIRST_LIMITED);
      case CONVERT_FIRST_LIMITED:
        if constexpr (stereo) {
          guest_sub(reg[EDX], 0x7FFFu, 4);
          if (static_cast<int32_t>(reg[EDX]) > 0x7FFF) MIXER_CONVERT_GO(CONVERT_SECOND_UPPER_STUB);
          MIXER_CONVERT_GO(CONVERT_PAST_SECOND_UPPER);
        }
        break;
      case CONVERT_PAST_SECOND_UPPER:
        guest_sub(reg[EDX], 0xFFFF8000u, 4);
        if (static_cast<int32_t>(reg[EDX]) < -0x8000) MIXER_CONVERT_GO(CONVERT_SECOND_LOWER_STUB);
        MIXER_CONVERT_GO(CONVERT_SECOND_LIMITED);
      case CONVERT_SECOND_LIMITED:
        break;
      case CONVERT_RETURN:
        return guest_pop32();
      case CONVERT_FIRST_UPPER_STUB:
        reg[EAX] = 0x7FFFu;
        MIXER_CONVERT_GO(CONVERT_FIRST_LIMITED);
      case CONVERT_FIRST_LOWER_STUB:
        reg[EAX] = 0xFFFF8000u;
        MIXER_CONVERT_GO(CONVERT_FIRST_LIMITED);
      case CONVERT_SECOND_UPPER_STUB:
        reg[EDX] = 0x7FFFu;
        MIXER_CONVERT_GO(CONVERT_SECOND_LIMITED);
      case CONVERT_SECOND_LOWER_STUB:
        reg[EDX] = 0xFFFF8000u;
        MIXER_CONVERT_GO(CONVERT_SECOND_LIMITED);
      default:
        break;
    }
    // Reduce and store the frame, then count it.
    if constexpr (stereo) {
      constexpr bool right_first = MODE & CONVERT_RIGHT_FIRST;
      const int first_reg = right_first ? EDX : EAX;
      const int second_reg = right_first ? EAX : EDX;
      if constexpr ((MODE & CONVERT_SPLIT) != 0) {
        convert_store<MODE>(first_reg, reg[EDI]);
        convert_store<MODE>(second_reg, reg[EBX]);
        reg[EDI] += z;
        reg[EBX] += z;
      } else {
        convert_store<MODE>(first_reg, reg[EDI]);
        convert_store<MODE>(second_reg, reg[EDI] + z);
        reg[EDI] += 2 * z;
      }
    } else {
      convert_store<MODE>(EAX, reg[EDI]);
      reg[EDI] += z;
    }
    reg[ECX] = guest_dec(reg[ECX], 4);
    if (reg[ECX] != 0) MIXER_CONVERT_GO(CONVERT_ENTRY);
    MIXER_CONVERT_GO(CONVERT_RETURN);
  }
#undef MIXER_CONVERT_GO
}

}  // namespace mixer

// Case bodies of the unit sources: run the member or routine from the
// entered leader, then continue at the EIP it gives (stop test first).
#define MIXER_MIX(mode, entry, next) \
  GOTO_ENTRY(mixer::mix_member<(mode)>(eip, (entry), (next), unit_first, unit_end))
#define MIXER_CONVERT(mode, entry, next) \
  GOTO_ENTRY(mixer::convert_routine<(mode)>(eip, (entry), (next), unit_first, unit_end))
