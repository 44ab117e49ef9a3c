// Unit 43: guest 00436D3Ch-00437898h (run-time library, sound library tables).
//
// The second half of rtl_is_daylight_time (the record against the second
// rule, the result) and rtl_compare_rule_time; the stream routines
// rtl_getpid, rtl_flush_stream, rtl_ftell and rtl_remove; the two routine
// tables of the sound library's mixing and conversion (data that the entry
// set treats as code: only their first addresses and the three trap sites of
// their decoded bytes are held, and each stops the program). Leaders that no
// caller outside this unit reaches carry made-up addresses inside their
// routine (marked at the label).
//
// From 004373BCh on: the sound library's build-buffer conversion routines,
// the 30 plain ones and the first 7 saturating ones (translated/rtl/
// mixer_routines.h runs them by mode). snd_convert_u8_split_lr_clip runs on
// into unit 44 at 00437898h; its limit stubs there come back to 00437888h.
#include "translated/contract.h"
#include "translated/guest_data.h"
#include "translated/rtl/daylight_rules.h"
#include "translated/rtl/mixer_routines.h"
#include "translated/units.h"

namespace {


using namespace time_rules;

// StreamFile fields and flags.
constexpr uint32_t STREAM_NEXT = 0x00, STREAM_COUNT = 0x04, STREAM_BUFFER = 0x08, STREAM_FLAGS = 0x0C,
                   STREAM_HANDLE = 0x10;
constexpr uint32_t STREAM_WRITE = 0x0002u, STREAM_END = 0x0010u, STREAM_ERROR = 0x0020u,
                   STREAM_APPEND = 0x0080u, STREAM_PENDING = 0x1000u, STREAM_TERMINAL = 0x2000u;

// The program segment prefix's selector, stored by the start-up.

// Routines of other units.
constexpr uint32_t RTL_LSEEK = 0x0042D076u;
constexpr uint32_t RTL_SET_ERRNO = 0x004354FBu;
constexpr uint32_t RTL_TELL = 0x0043A269u;
constexpr uint32_t RTL_WRITE_RAW = 0x0043A27Au;
constexpr uint32_t RTL_FFLUSH = 0x0043A2EEu;
constexpr uint32_t RTL_DELETE_FILE = 0x0043A2FEu;

}  // namespace

TRANSLATED_UNIT(chunk_436d3c, 0x00436D3Cu, 0x00437898u)
  // ---- rtl_is_daylight_time, continued from unit 42 ------------------------------
  // ECX = the record, the frame of daylight_rules.h at [ESP]: the first rule is
  // passed; where the record stands against the second one decides.
  case 0x00436d3c: {
    reg[EBX] = stack_read32(FRAME_SECOND_RULE);
    // The second division's site follows the first one's in this stretch.
    const RulePosition position = record_against_rule(reg[ECX], reg[EBX], stack_read32(FRAME_MONTH_DAYS),
                                                      stack_read32(FRAME_LEAP), 0x00436DB1u, 0x00436DD3u);
    if (position != RULE_ON_DAY) {
      stack_write32(FRAME_INSIDE, position == RULE_BEFORE ? 1u : 0u);
      GOTO_ENTRY(0x00436E42u);
    }
    reg[EAX] = reg[ECX];
    reg[EDX] = reg[EBX];
    CALL_ENTRY(0x00436E66u, 0x00436E3Du);
  }
  case 0x00436e3d:  // made-up resume point: on the second rule's day
    stack_write32(FRAME_INSIDE, reg[EAX]);
    [[fallthrough]];
  case 0x00436e42:  // made-up resume point: reversed rules turn the answer over
    reg[EAX] = stack_read32(FRAME_INSIDE);
    if (guest_logic(stack_read32(FRAME_REVERSED), 4) != 0) reg[EAX] = guest_sub(1, reg[EAX], 4);
    ds_write32(reg[ECX] + TM_ISDST, reg[EAX]);
    reg[ESP] += FRAME_SIZE;
    reg[EBP] = guest_pop32();
    reg[EDI] = guest_pop32();
    reg[ESI] = guest_pop32();
    reg[EDX] = guest_pop32();
    reg[ECX] = guest_pop32();
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_compare_rule_time: EAX = TimeRecord, EDX = DstRule ------------------------
  // 1 when the record's time of day is earlier than the rule's.
  case 0x00436e66: {
    const uint32_t fields[] = {TM_HOUR, TM_MIN, TM_SEC};
    uint32_t result = 0;
    for (uint32_t field : fields) {
      reg[EDI] = ds_read32(reg[EAX] + field);
      const uint32_t theirs = ds_read32(reg[EDX] + field);
      guest_sub(reg[EDI], theirs, 4);
      if (reg[EDI] != theirs) {
        result = static_cast<int32_t>(reg[EDI]) < static_cast<int32_t>(theirs) ? 1u : 0u;
        break;
      }
    }
    reg[EAX] = result;
    GUEST_RET(0);
  }

  // ---- rtl_getpid -------------------------------------------------------------------
  case 0x00436e96:
    reg[EAX] = ds_read32(PSP_SELECTOR_WORD);
    GUEST_RET(0);

  // ---- rtl_flush_stream: EAX = stream -------------------------------------------------
  // ESI = stream, EDI = result, ECX = next byte to write, EBX = bytes left
  // (kept on the stack across the write, which loads BX with the handle).
  case 0x00436e9c:
    guest_push32(reg[EBX]);
    guest_push32(reg[ECX]);
    guest_push32(reg[EDX]);
    guest_push32(reg[ESI]);
    guest_push32(reg[EDI]);
    reg[ESI] = reg[EAX];
    reg[EDI] = guest_logic(0, 4);
    if (guest_logic(ds_read32(reg[ESI] + STREAM_FLAGS) & STREAM_PENDING, 4) == 0) GOTO_ENTRY(0x00436F2Au);
    ds_write32(reg[ESI] + STREAM_FLAGS, guest_logic(ds_read32(reg[ESI] + STREAM_FLAGS) & ~STREAM_PENDING, 4));
    // Pending output of a stream that cannot write, or has no buffer, is dropped.
    if (guest_logic(ds_read32(reg[ESI] + STREAM_FLAGS) & STREAM_WRITE, 4) == 0) GOTO_ENTRY(0x00436F5Cu);
    if (guest_logic(ds_read32(reg[ESI] + STREAM_BUFFER), 4) == 0) GOTO_ENTRY(0x00436F5Cu);
    reg[ECX] = ds_read32(reg[ESI] + STREAM_BUFFER);
    reg[EBX] = ds_read32(reg[ESI] + STREAM_COUNT);
    [[fallthrough]];
  case 0x00436ed3:  // made-up resume point: the write loop's test
    if (guest_logic(reg[EBX], 4) == 0) GOTO_ENTRY(0x00436F5Cu);
    reg[EAX] = ds_read32(reg[ESI] + STREAM_HANDLE);
    reg[EDX] = reg[ECX];
    guest_push32(reg[EBX]);
    CALL_OUT(RTL_WRITE_RAW, 0x00436EE4u);
  case 0x00436ee4:  // made-up resume point: what the write answered
    reg[EBX] = guest_pop32();
    if (guest_sub(reg[EAX], 0xFFFFFFFFu, 4) == 0) GOTO_ENTRY(0x00436F0Du);
    if (guest_logic(reg[EAX], 4) != 0) {
      reg[ECX] = guest_add(reg[ECX], reg[EAX], 4);  // a short write: the rest again
      reg[EBX] = guest_sub(reg[EBX], reg[EAX], 4);
      GOTO_ENTRY(0x00436ED3u);
    }
    reg[EAX] = 12;  // nothing was written
    CALL_OUT(RTL_SET_ERRNO, 0x00436F0Du);
  case 0x00436f0d:  // made-up resume point: the write failed
    ds_write32(reg[ESI] + STREAM_FLAGS, guest_logic(ds_read32(reg[ESI] + STREAM_FLAGS) | STREAM_ERROR, 4));
    reg[EDI] = 0xFFFFFFFFu;
    GOTO_ENTRY(0x00436F5Cu);
  case 0x00436f2a:  // made-up resume point: no output pending, read-ahead is dropped
    if (guest_logic(ds_read32(reg[ESI] + STREAM_BUFFER), 4) == 0) GOTO_ENTRY(0x00436F5Cu);
    ds_write32(reg[ESI] + STREAM_FLAGS, guest_logic(ds_read32(reg[ESI] + STREAM_FLAGS) & ~STREAM_END, 4));
    if (guest_logic(ds_read32(reg[ESI] + STREAM_FLAGS) & STREAM_TERMINAL, 4) != 0) GOTO_ENTRY(0x00436F5Cu);
    if (guest_logic(ds_read32(reg[ESI] + STREAM_COUNT), 4) == 0) GOTO_ENTRY(0x00436F5Cu);
    // The handle seeks back over the bytes read ahead but not consumed.
    reg[EDX] = guest_neg(ds_read32(reg[ESI] + STREAM_COUNT), 4);
    reg[EAX] = ds_read32(reg[ESI] + STREAM_HANDLE);
    reg[EBX] = 1;
    guest_push32(reg[ESI]);  // the seek keeps only ECX, EDI and EBP
    CALL_OUT(RTL_LSEEK, 0x00436F4Fu);
  case 0x00436f4f:  // made-up resume point: the seek's answer
    reg[ESI] = guest_pop32();
    if (guest_sub(reg[EAX], 0xFFFFFFFFu, 4) != 0) GOTO_ENTRY(0x00436F5Cu);
    ds_write32(reg[ESI] + STREAM_FLAGS, guest_logic(ds_read32(reg[ESI] + STREAM_FLAGS) | STREAM_ERROR, 4));
    reg[EDI] = 0xFFFFFFFFu;
    [[fallthrough]];
  case 0x00436f5c:  // made-up resume point: the buffer is empty in every case
    ds_write32(reg[ESI] + STREAM_COUNT, 0);
    ds_write32(reg[ESI] + STREAM_NEXT, ds_read32(reg[ESI] + STREAM_BUFFER));
    reg[EAX] = reg[EDI];
    reg[EDI] = guest_pop32();
    reg[ESI] = guest_pop32();
    reg[EDX] = guest_pop32();
    reg[ECX] = guest_pop32();
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_ftell: EAX = stream; ECX = stream, the handle's position at [ESP] -----------
  // The stream waits on the stack across the position call, which keeps only
  // EBX and EDX.
  case 0x00436f75:
    guest_push32(reg[ECX]);
    reg[ECX] = reg[EAX];
    reg[EAX] = ds_read32(reg[ECX] + STREAM_HANDLE);
    guest_push32(reg[ECX]);
    CALL_OUT(RTL_TELL, 0x00436F81u);
  case 0x00436f81:  // made-up resume point: the handle's position
    reg[ECX] = guest_pop32();
    if (guest_sub(reg[EAX], 0xFFFFFFFFu, 4) == 0) GOTO_ENTRY(0x00436FB4u);
    guest_push32(reg[EAX]);
    if (guest_logic(ds_read32(reg[ECX] + STREAM_FLAGS) & STREAM_APPEND, 4) == 0) GOTO_ENTRY(0x00436F99u);
    if (guest_logic(ds_read32(reg[ECX] + STREAM_FLAGS) & STREAM_PENDING, 4) == 0) GOTO_ENTRY(0x00436F99u);
    // The pending output is written; the answer stays the position read before.
    guest_push32(reg[ECX]);
    reg[EAX] = reg[ECX];
    CALL_OUT(RTL_FFLUSH, 0x00436F97u);
  case 0x00436f97:  // made-up resume point
    reg[ECX] = guest_pop32();
    [[fallthrough]];
  case 0x00436f99:  // made-up resume point: the buffered bytes
    reg[EAX] = guest_pop32();
    if (guest_logic(ds_read32(reg[ECX] + STREAM_COUNT), 4) == 0) GOTO_ENTRY(0x00436FB4u);
    if (guest_logic(ds_read32(reg[ECX] + STREAM_FLAGS) & STREAM_PENDING, 4) != 0)
      reg[EAX] = guest_add(reg[EAX], ds_read32(reg[ECX] + STREAM_COUNT), 4);  // output not yet written
    else
      reg[EAX] = guest_sub(reg[EAX], ds_read32(reg[ECX] + STREAM_COUNT), 4);  // input read ahead
    [[fallthrough]];
  case 0x00436fb4:  // made-up resume point: return
    reg[ECX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_remove: EAX = file name ---------------------------------------------------
  case 0x00436fb7:
    return RTL_DELETE_FILE;

  // ---- The routine tables of the sound library's conversion and mixing --------------
  // Data in the code object, decoded as instructions; nothing reaches these
  // entries, and arriving at one stops the program.
  case 0x00436fbc:  // snd_convert_loop_table
  case 0x004371bc:  // snd_mix_loop_table
    guest_trap(eip, "undecodable");
  case 0x004371f8:
    guest_trap(eip, "salc ");
  case 0x00437260:
    guest_trap(eip, "das ");
  case 0x004372b8:
    guest_trap(eip, "outsd dx, dword ptr [esi]");

  // ---- Build-buffer conversion routines: ESI = build buffer, EDI (and EBX for
  // the split ones) = output, ECX = frames ----------------------------------------------
  // snd_convert_u8_mono, mode 00h
  case 0x004373bc:
  case 0x004373cc:  // made-up resume point: return
    MIXER_CONVERT(0x00, 0x004373BCu, 0x004373CDu);
  // snd_convert_s8_mono, mode 01h
  case 0x004373cd:
  case 0x004373d8:  // made-up resume point: return
    MIXER_CONVERT(0x01, 0x004373CDu, 0x004373D9u);
  // snd_convert_u8_lr, mode 10h
  case 0x004373d9:
  case 0x004373f7:  // made-up resume point: return
    MIXER_CONVERT(0x10, 0x004373D9u, 0x004373F8u);
  // snd_convert_s8_lr, mode 11h
  case 0x004373f8:
  case 0x0043740b:  // made-up resume point: return
    MIXER_CONVERT(0x11, 0x004373F8u, 0x0043740Cu);
  // snd_convert_u8_rl, mode 12h
  case 0x0043740c:
  case 0x0043742a:  // made-up resume point: return
    MIXER_CONVERT(0x12, 0x0043740Cu, 0x0043742Bu);
  // snd_convert_s8_rl, mode 13h
  case 0x0043742b:
  case 0x0043743e:  // made-up resume point: return
    MIXER_CONVERT(0x13, 0x0043742Bu, 0x0043743Fu);
  // snd_convert_u8_split_lr, mode 18h
  case 0x0043743f:
  case 0x0043745b:  // made-up resume point: return
    MIXER_CONVERT(0x18, 0x0043743Fu, 0x0043745Cu);
  // snd_convert_s8_split_lr, mode 19h
  case 0x0043745c:
  case 0x0043746d:  // made-up resume point: return
    MIXER_CONVERT(0x19, 0x0043745Cu, 0x0043746Eu);
  // snd_convert_u8_split_rl, mode 1Ah
  case 0x0043746e:
  case 0x0043748a:  // made-up resume point: return
    MIXER_CONVERT(0x1A, 0x0043746Eu, 0x0043748Bu);
  // snd_convert_s8_split_rl, mode 1Bh
  case 0x0043748b:
  case 0x0043749c:  // made-up resume point: return
    MIXER_CONVERT(0x1B, 0x0043748Bu, 0x0043749Du);
  // snd_convert_u16_mono, mode 20h
  case 0x0043749d:
  case 0x004374b0:  // made-up resume point: return
    MIXER_CONVERT(0x20, 0x0043749Du, 0x004374B1u);
  // snd_convert_s16_mono, mode 21h
  case 0x004374b1:
  case 0x004374bf:  // made-up resume point: return
    MIXER_CONVERT(0x21, 0x004374B1u, 0x004374C0u);
  // snd_convert_u16_mono_msb_first, mode 24h
  case 0x004374c0:
  case 0x004374d5:  // made-up resume point: return
    MIXER_CONVERT(0x24, 0x004374C0u, 0x004374D6u);
  // snd_convert_s16_mono_msb_first, mode 25h
  case 0x004374d6:
  case 0x004374e6:  // made-up resume point: return
    MIXER_CONVERT(0x25, 0x004374D6u, 0x004374E7u);
  // snd_convert_u16_lr, mode 30h
  case 0x004374e7:
  case 0x00437507:  // made-up resume point: return
    MIXER_CONVERT(0x30, 0x004374E7u, 0x00437508u);
  // snd_convert_s16_lr, mode 31h
  case 0x00437508:
  case 0x0043751d:  // made-up resume point: return
    MIXER_CONVERT(0x31, 0x00437508u, 0x0043751Eu);
  // snd_convert_u16_rl, mode 32h
  case 0x0043751e:
  case 0x0043753e:  // made-up resume point: return
    MIXER_CONVERT(0x32, 0x0043751Eu, 0x0043753Fu);
  // snd_convert_s16_rl, mode 33h
  case 0x0043753f:
  case 0x00437554:  // made-up resume point: return
    MIXER_CONVERT(0x33, 0x0043753Fu, 0x00437555u);
  // snd_convert_u16_lr_msb_first, mode 34h
  case 0x00437555:
  case 0x00437579:  // made-up resume point: return
    MIXER_CONVERT(0x34, 0x00437555u, 0x0043757Au);
  // snd_convert_s16_lr_msb_first, mode 35h
  case 0x0043757a:
  case 0x00437593:  // made-up resume point: return
    MIXER_CONVERT(0x35, 0x0043757Au, 0x00437594u);
  // snd_convert_u16_rl_msb_first, mode 36h
  case 0x00437594:
  case 0x004375b8:  // made-up resume point: return
    MIXER_CONVERT(0x36, 0x00437594u, 0x004375B9u);
  // snd_convert_s16_rl_msb_first, mode 37h
  case 0x004375b9:
  case 0x004375d2:  // made-up resume point: return
    MIXER_CONVERT(0x37, 0x004375B9u, 0x004375D3u);
  // snd_convert_u16_split_lr, mode 38h
  case 0x004375d3:
  case 0x004375f5:  // made-up resume point: return
    MIXER_CONVERT(0x38, 0x004375D3u, 0x004375F6u);
  // snd_convert_s16_split_lr, mode 39h
  case 0x004375f6:
  case 0x0043760d:  // made-up resume point: return
    MIXER_CONVERT(0x39, 0x004375F6u, 0x0043760Eu);
  // snd_convert_u16_split_rl, mode 3Ah
  case 0x0043760e:
  case 0x00437630:  // made-up resume point: return
    MIXER_CONVERT(0x3A, 0x0043760Eu, 0x00437631u);
  // snd_convert_s16_split_rl, mode 3Bh
  case 0x00437631:
  case 0x00437648:  // made-up resume point: return
    MIXER_CONVERT(0x3B, 0x00437631u, 0x00437649u);
  // snd_convert_u16_split_lr_msb_first, mode 3Ch
  case 0x00437649:
  case 0x0043766f:  // made-up resume point: return
    MIXER_CONVERT(0x3C, 0x00437649u, 0x00437670u);
  // snd_convert_s16_split_lr_msb_first, mode 3Dh
  case 0x00437670:
  case 0x0043768b:  // made-up resume point: return
    MIXER_CONVERT(0x3D, 0x00437670u, 0x0043768Cu);
  // snd_convert_u16_split_rl_msb_first, mode 3Eh
  case 0x0043768c:
  case 0x004376b2:  // made-up resume point: return
    MIXER_CONVERT(0x3E, 0x0043768Cu, 0x004376B3u);
  // snd_convert_s16_split_rl_msb_first, mode 3Fh
  case 0x004376b3:
  case 0x004376ce:  // made-up resume point: return
    MIXER_CONVERT(0x3F, 0x004376B3u, 0x004376CFu);
  // snd_convert_u8_mono_clip, mode 40h
  case 0x004376cf:
  case 0x004376db:  // made-up resume point: past the upper limit test
  case 0x004376e2:  // made-up resume point: the value within the limits
  case 0x004376ed:  // made-up resume point: return
  case 0x004376ee:  // made-up resume point: limit stub: 7FFFh
  case 0x004376f5:  // made-up resume point: limit stub: -8000h
    MIXER_CONVERT(0x40, 0x004376CFu, 0x004376FCu);
  // snd_convert_s8_mono_clip, mode 41h
  case 0x004376fc:
  case 0x00437708:  // made-up resume point: past the upper limit test
  case 0x0043770f:  // made-up resume point: the value within the limits
  case 0x00437715:  // made-up resume point: return
  case 0x00437716:  // made-up resume point: limit stub: 7FFFh
  case 0x0043771d:  // made-up resume point: limit stub: -8000h
    MIXER_CONVERT(0x41, 0x004376FCu, 0x00437724u);
  // snd_convert_u8_lr_clip, mode 50h
  case 0x00437724:
  case 0x00437733:  // made-up resume point: past the first upper limit test
  case 0x0043773a:  // made-up resume point: the first value within the limits
  case 0x00437742:  // made-up resume point: past the second upper limit test
  case 0x0043774a:  // made-up resume point: the second value within the limits
  case 0x00437760:  // made-up resume point: return
  case 0x00437761:  // made-up resume point: first limit stub: 7FFFh
  case 0x00437768:  // made-up resume point: first limit stub: -8000h
  case 0x0043776f:  // made-up resume point: second limit stub: 7FFFh
  case 0x00437776:  // made-up resume point: second limit stub: -8000h
    MIXER_CONVERT(0x50, 0x00437724u, 0x0043777Du);
  // snd_convert_s8_lr_clip, mode 51h
  case 0x0043777d:
  case 0x0043778c:  // made-up resume point: past the first upper limit test
  case 0x00437793:  // made-up resume point: the first value within the limits
  case 0x0043779b:  // made-up resume point: past the second upper limit test
  case 0x004377a3:  // made-up resume point: the second value within the limits
  case 0x004377ae:  // made-up resume point: return
  case 0x004377af:  // made-up resume point: first limit stub: 7FFFh
  case 0x004377b6:  // made-up resume point: first limit stub: -8000h
  case 0x004377bd:  // made-up resume point: second limit stub: 7FFFh
  case 0x004377c4:  // made-up resume point: second limit stub: -8000h
    MIXER_CONVERT(0x51, 0x0043777Du, 0x004377CBu);
  // snd_convert_u8_rl_clip, mode 52h
  case 0x004377cb:
  case 0x004377da:  // made-up resume point: past the first upper limit test
  case 0x004377e1:  // made-up resume point: the first value within the limits
  case 0x004377e9:  // made-up resume point: past the second upper limit test
  case 0x004377f1:  // made-up resume point: the second value within the limits
  case 0x00437807:  // made-up resume point: return
  case 0x00437808:  // made-up resume point: first limit stub: 7FFFh
  case 0x0043780f:  // made-up resume point: first limit stub: -8000h
  case 0x00437816:  // made-up resume point: second limit stub: 7FFFh
  case 0x0043781d:  // made-up resume point: second limit stub: -8000h
    MIXER_CONVERT(0x52, 0x004377CBu, 0x00437824u);
  // snd_convert_s8_rl_clip, mode 53h
  case 0x00437824:
  case 0x00437833:  // made-up resume point: past the first upper limit test
  case 0x0043783a:  // made-up resume point: the first value within the limits
  case 0x00437842:  // made-up resume point: past the second upper limit test
  case 0x0043784a:  // made-up resume point: the second value within the limits
  case 0x00437855:  // made-up resume point: return
  case 0x00437856:  // made-up resume point: first limit stub: 7FFFh
  case 0x0043785d:  // made-up resume point: first limit stub: -8000h
  case 0x00437864:  // made-up resume point: second limit stub: 7FFFh
  case 0x0043786b:  // made-up resume point: second limit stub: -8000h
    MIXER_CONVERT(0x53, 0x00437824u, 0x00437872u);
  // snd_convert_u8_split_lr_clip, mode 58h
  case 0x00437872:
  case 0x00437881:  // made-up resume point: past the first upper limit test
  case 0x00437888:  // the first value within the limits
  case 0x00437890:  // made-up resume point: past the second upper limit test
    MIXER_CONVERT(0x58, 0x00437872u, 0x004378C9u);
TRANSLATED_UNIT_END
