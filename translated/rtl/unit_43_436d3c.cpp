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
// Not held yet: the build-buffer conversion routines from 004373BCh on (the
// 30 plain and the first 7 saturating ones).
#include "translated/contract.h"
#include "translated/rtl/daylight_rules.h"
#include "translated/units.h"

namespace {

uint32_t* const reg = g_cpu.regs;

using namespace time_rules;

// StreamFile fields and flags.
constexpr uint32_t STREAM_NEXT = 0x00, STREAM_COUNT = 0x04, STREAM_BUFFER = 0x08, STREAM_FLAGS = 0x0C,
                   STREAM_HANDLE = 0x10;
constexpr uint32_t STREAM_WRITE = 0x0002u, STREAM_END = 0x0010u, STREAM_ERROR = 0x0020u,
                   STREAM_APPEND = 0x0080u, STREAM_PENDING = 0x1000u, STREAM_TERMINAL = 0x2000u;

// The program segment prefix's selector, stored by the start-up.
constexpr uint32_t PSP_SELECTOR = 0x005453BCu;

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
    reg[EAX] = ds_read32(PSP_SELECTOR);
    GUEST_RET(0);

  // ---- rtl_flush_stream: EAX = stream -------------------------------------------------
  // ESI = stream, EDI = result, ECX = next byte to write, EBX = bytes left.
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
    CALL_OUT(RTL_WRITE_RAW, 0x00436EE4u);
  case 0x00436ee4:  // made-up resume point: what the write answered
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
    CALL_OUT(RTL_LSEEK, 0x00436F4Fu);
  case 0x00436f4f:  // made-up resume point: the seek's answer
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
  case 0x00436f75:
    guest_push32(reg[ECX]);
    reg[ECX] = reg[EAX];
    reg[EAX] = ds_read32(reg[ECX] + STREAM_HANDLE);
    CALL_OUT(RTL_TELL, 0x00436F81u);
  case 0x00436f81:  // made-up resume point: the handle's position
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
TRANSLATED_UNIT_END
