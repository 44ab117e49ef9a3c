// Unit 42: guest 0043602Eh-00436D3Ch (run-time library).
//
// The copy loops of rtl_strncpy (its first bytes end the previous unit),
// rtl_tolower, and the stream records: allocation from the static records,
// the released list or the heap, release, seeking inside the buffer and
// through DOS, the terminal check and the buffering mode. Then the date and
// time routines: the DOS clock, the conversions between broken-down times
// and seconds, the time-zone setting with its daylight-saving rules, and the
// first half of the daylight test (its second half and the comparison of
// times of day lie in unit 43). Leaders that no caller outside this unit
// reaches carry made-up addresses inside their routine (marked at the label).
#include "translated/contract.h"
#include "translated/guest_data.h"
#include "translated/rtl/daylight_rules.h"
#include "translated/units.h"

namespace {


// Guest variables of the library's data object.
constexpr uint32_t STATIC_STREAMS_END = 0x005446A4u;
constexpr uint32_t STREAM_RECORD_SIZE = 26;

// StreamFile fields.
constexpr uint32_t STREAM_NEXT = 0x00, STREAM_COUNT = 0x04, STREAM_BUFFER = 0x08, STREAM_FLAGS = 0x0C,
                   STREAM_HANDLE = 0x10, STREAM_BUFFER_SIZE = 0x14;
constexpr uint32_t STREAM_READ = 0x0001u, STREAM_WRITE = 0x0002u, STREAM_END = 0x0010u,
                   STREAM_PENDING = 0x1000u, STREAM_TERMINAL = 0x2000u, STREAM_FROM_HEAP = 0x4000u,
                   STREAM_MODES = 0x0700u, STREAM_LINE_BUFFERED = 0x0200u;

// Routines of other units.
constexpr uint32_t RTL_MEMSET = 0x0042CA10u;
constexpr uint32_t RTL_MALLOC = 0x0042CC14u;
constexpr uint32_t RTL_FREE = 0x0042CFCFu;
constexpr uint32_t RTL_LSEEK = 0x0042D076u;
constexpr uint32_t RTL_ISATTY = 0x0042ED36u;
constexpr uint32_t RTL_SET_ERRNO = 0x004354FBu;
constexpr uint32_t RTL_FLUSH_STREAM = 0x00436E9Cu;
constexpr uint32_t RTL_ALLOC_STREAM_BUFFER = 0x004391A2u;
constexpr uint32_t RTL_TELL = 0x0043A269u;
constexpr uint32_t RTL_GETENV = 0x0042E0FBu;
constexpr uint32_t RTL_COMPARE_RULE_TIME = 0x00436E66u;
// rtl_is_daylight_time runs on into unit 43 here.
constexpr uint32_t DAYLIGHT_SECOND_HALF = 0x00436D3Cu;

// Time-zone variables.
constexpr uint32_t TZ_VARIABLE_NAME = 0x00523FE4u;
constexpr uint32_t DST_START = 0x0054547Cu, DST_END = 0x005454A0u;
constexpr uint32_t DAYLIGHT_BIAS = DAYLIGHT_SHIFT, ZONE_HAS_DAYLIGHT = 0x005454CCu;
constexpr uint32_t STANDARD_NAME = 0x005454D0u, DAYLIGHT_NAME = 0x005454EFu;
constexpr uint32_t DAYLIGHT_NAME_POINTER = 0x00545512u;
constexpr uint32_t ZONE_STATE = 0x00545516u;

using namespace time_rules;

}  // namespace

TRANSLATED_UNIT(chunk_43602e, 0x0043602Eu, 0x00436D3Cu)
  // ---- rtl_strncpy, continued: EAX = destination cursor, EDX = source,
  // EBX = count; the destination and ECX wait on the stack.
  case 0x0043602e:  // the copy loop; reached by running on from the previous unit
    if (guest_logic(reg[EBX], 4) == 0) GOTO_ENTRY(0x0043603Au);
    set_low8(ECX, ds_read8(reg[EDX]));
    if (guest_logic(reg[ECX], 1) == 0) GOTO_ENTRY(0x0043603Au);
    ds_write8(reg[EAX], static_cast<uint8_t>(reg[ECX]));
    reg[EAX] += 1;
    reg[EDX] += 1;
    reg[EBX] = guest_dec(reg[EBX], 4);
    GOTO_ENTRY(0x0043602Eu);
  case 0x0043603a:  // made-up resume point: zero padding
    if (guest_logic(reg[EBX], 4) == 0) GOTO_ENTRY(0x00436042u);
    ds_write8(reg[EAX], 0);
    reg[EAX] += 1;
    reg[EBX] = guest_dec(reg[EBX], 4);
    GOTO_ENTRY(0x0043603Au);
  case 0x00436042:  // made-up resume point: return
    reg[EAX] = guest_pop32();
    reg[ECX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_tolower ------------------------------------------------------------------
  case 0x00436047:
    guest_sub(reg[EAX], 0x41, 4);
    if (reg[EAX] < 0x41) GOTO_ENTRY(0x00436054u);
    guest_sub(reg[EAX], 0x5A, 4);
    if (reg[EAX] > 0x5A) GOTO_ENTRY(0x00436054u);
    reg[EAX] = guest_add(reg[EAX], 0x20, 4);
    [[fallthrough]];
  case 0x00436054:  // the RET, target of both range tests
    GUEST_RET(0);

  // ---- rtl_alloc_stream ----------------------------------------------------------
  // ESI = the record, EDI = its link node, EBX = the record's new flags.
  case 0x00436055:
    guest_push32(reg[EBX]);
    guest_push32(reg[ECX]);
    guest_push32(reg[EDX]);
    guest_push32(reg[ESI]);
    guest_push32(reg[EDI]);
    reg[EAX] = ds_read32(RELEASED_STREAMS);
    if (guest_logic(reg[EAX], 4) == 0) GOTO_ENTRY(0x0043606Eu);
    ds_write32(RELEASED_STREAMS, ds_read32(reg[EAX]));
    reg[EDI] = reg[EAX];
    reg[ESI] = ds_read32(reg[EAX] + 4);
    reg[EBX] = guest_logic((ds_read32(reg[ESI] + STREAM_FLAGS) & 0x4003u) | 3u, 4);
    GOTO_ENTRY(0x004360C8u);
  case 0x0043606e:  // made-up resume point: the static records
    reg[ESI] = STATIC_STREAMS_FIRST;
    [[fallthrough]];
  case 0x00436073:  // made-up resume point: scan
    guest_sub(reg[ESI], STATIC_STREAMS_END, 4);
    if (reg[ESI] >= STATIC_STREAMS_END) GOTO_ENTRY(0x0043609Cu);
    if (guest_logic(ds_read8(reg[ESI] + STREAM_FLAGS) & 3u, 1) == 0) GOTO_ENTRY(0x00436084u);
    reg[ESI] = guest_add(reg[ESI], STREAM_RECORD_SIZE, 4);
    GOTO_ENTRY(0x00436073u);
  case 0x00436084:  // made-up resume point: a free static record, a node for it
    reg[EAX] = 8;
    CALL_OUT(RTL_MALLOC, 0x0043608Eu);
  case 0x0043608e:  // made-up resume point
    reg[EDI] = reg[EAX];
    if (guest_logic(reg[EAX], 4) == 0) GOTO_ENTRY(0x004360B8u);
    reg[EBX] = 3;
    GOTO_ENTRY(0x004360C8u);
  case 0x0043609c:  // made-up resume point: node and record from the heap
    reg[EAX] = 8 + STREAM_RECORD_SIZE;
    CALL_OUT(RTL_MALLOC, 0x004360A6u);
  case 0x004360a6:  // made-up resume point
    reg[EDI] = reg[EAX];
    if (guest_logic(reg[EAX], 4) == 0) GOTO_ENTRY(0x004360B8u);
    reg[ESI] = reg[EAX] + 8;
    reg[EBX] = STREAM_FROM_HEAP | STREAM_WRITE | STREAM_READ;
    GOTO_ENTRY(0x004360C8u);
  case 0x004360b8:  // made-up resume point: no memory
    reg[EAX] = 5;
    CALL_OUT(RTL_SET_ERRNO, 0x004360C2u);
  case 0x004360c2:  // made-up resume point
    reg[EAX] = guest_logic(0, 4);
    GOTO_ENTRY(0x004360F0u);
  case 0x004360c8:  // made-up resume point: clear, flag and link the record
    reg[EAX] = reg[ESI];
    reg[EDX] = guest_logic(0, 4);
    guest_push32(reg[EBX]);
    reg[EBX] = STREAM_RECORD_SIZE;
    CALL_OUT(RTL_MEMSET, 0x004360D6u);
  case 0x004360d6:  // made-up resume point
    reg[EBX] = guest_pop32();
    ds_write32(reg[ESI] + STREAM_FLAGS, reg[EBX]);
    ds_write32(reg[EDI] + 4, reg[ESI]);
    ds_write32(reg[EDI], ds_read32(OPEN_STREAMS));
    ds_write32(OPEN_STREAMS, reg[EDI]);
    reg[EAX] = reg[ESI];
    [[fallthrough]];
  case 0x004360f0:  // made-up resume point: return
    reg[EDI] = guest_pop32();
    reg[ESI] = guest_pop32();
    reg[EDX] = guest_pop32();
    reg[ECX] = guest_pop32();
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_free_stream: its link node to the released list -------------------------
  // EBX = the place that points at the node EDX (the list head at first).
  case 0x004360fb:
    guest_push32(reg[EBX]);
    guest_push32(reg[ECX]);
    guest_push32(reg[EDX]);
    reg[EBX] = OPEN_STREAMS;
    [[fallthrough]];
  case 0x00436103:  // made-up resume point: walk of the open list
    reg[EDX] = ds_read32(reg[EBX]);
    if (guest_logic(reg[EDX], 4) == 0) GOTO_ENTRY(0x0043612Eu);
    guest_sub(ds_read32(reg[EDX] + 4), reg[EAX], 4);
    if (ds_read32(reg[EDX] + 4) == reg[EAX]) GOTO_ENTRY(0x00436112u);
    reg[EBX] = reg[EDX];
    GOTO_ENTRY(0x00436103u);
  case 0x00436112:  // made-up resume point: found
    ds_write32(reg[EAX] + STREAM_FLAGS, guest_logic(ds_read32(reg[EAX] + STREAM_FLAGS) | 3u, 4));
    ds_write32(reg[EBX], ds_read32(reg[EDX]));
    ds_write32(reg[EDX], ds_read32(RELEASED_STREAMS));
    ds_write32(RELEASED_STREAMS, reg[EDX]);
    [[fallthrough]];
  case 0x0043612e:  // made-up resume point: return
    reg[EDX] = guest_pop32();
    reg[ECX] = guest_pop32();
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_purge_released_streams ----------------------------------------------------
  case 0x00436134:
    guest_push32(reg[EDX]);
    [[fallthrough]];
  case 0x00436135:  // made-up resume point: loop
    reg[EAX] = ds_read32(RELEASED_STREAMS);
    if (guest_logic(reg[EAX], 4) == 0) GOTO_ENTRY(0x0043614Fu);
    reg[EDX] = ds_read32(reg[EAX]);
    ds_write32(RELEASED_STREAMS, reg[EDX]);
    CALL_OUT(RTL_FREE, 0x00436148u);
  case 0x00436148:  // made-up resume point
    GOTO_ENTRY(0x00436135u);
  case 0x0043614f:  // made-up resume point: return
    reg[EDX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_seek_in_buffer: EAX = displacement, EDX = stream --------------------------
  case 0x00436152:
    guest_push32(reg[EBX]);
    ds_write32(reg[EDX] + STREAM_FLAGS, guest_logic(ds_read32(reg[EDX] + STREAM_FLAGS) & ~STREAM_END, 4));
    guest_sub(reg[EAX], ds_read32(reg[EDX] + STREAM_COUNT), 4);
    if (static_cast<int32_t>(reg[EAX]) > static_cast<int32_t>(ds_read32(reg[EDX] + STREAM_COUNT)))
      GOTO_ENTRY(0x00436180u);
    reg[EBX] = guest_sub(ds_read32(reg[EDX] + STREAM_BUFFER), ds_read32(reg[EDX] + STREAM_NEXT), 4);
    guest_sub(reg[EAX], reg[EBX], 4);
    if (static_cast<int32_t>(reg[EAX]) < static_cast<int32_t>(reg[EBX])) GOTO_ENTRY(0x00436180u);
    ds_write32(reg[EDX] + STREAM_NEXT, ds_read32(reg[EDX] + STREAM_NEXT) + reg[EAX]);
    ds_write32(reg[EDX] + STREAM_COUNT, guest_sub(ds_read32(reg[EDX] + STREAM_COUNT), reg[EAX], 4));
    reg[EAX] = guest_logic(0, 4);
    GOTO_ENTRY(0x00436190u);
  case 0x00436180:  // made-up resume point: outside the buffer, drop it
    reg[EBX] = ds_read32(reg[EDX] + STREAM_BUFFER);
    ds_write32(reg[EDX] + STREAM_NEXT, reg[EBX]);
    ds_write32(reg[EDX] + STREAM_COUNT, 0);
    reg[EAX] = 1;
    [[fallthrough]];
  case 0x00436190:  // made-up resume point: return
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_fseek: EAX = stream, EDX = offset, EBX = origin --------------------------
  // ESI = stream, EDI = offset, ECX = origin.
  case 0x00436194:
    guest_push32(reg[ECX]);
    guest_push32(reg[ESI]);
    guest_push32(reg[EDI]);
    reg[ESI] = reg[EAX];
    reg[EDI] = reg[EDX];
    reg[ECX] = reg[EBX];
    if (guest_logic(ds_read32(reg[ESI] + STREAM_FLAGS) & 6u, 4) == 0) GOTO_ENTRY(0x00436204u);
    if (guest_logic(ds_read32(reg[ESI] + STREAM_FLAGS) & STREAM_PENDING, 4) == 0) GOTO_ENTRY(0x004361CEu);
    reg[EAX] = reg[ESI];
    CALL_OUT(RTL_FLUSH_STREAM, 0x004361B0u);
  case 0x004361b0:  // made-up resume point
    if (guest_logic(reg[EAX], 4) == 0) GOTO_ENTRY(0x004361E0u);
    // The flush failed.
    if (guest_logic(reg[ECX], 4) != 0) GOTO_ENTRY(0x00436285u);
    if (static_cast<int32_t>(guest_logic(reg[EDI], 4)) >= 0) GOTO_ENTRY(0x00436285u);
    reg[EAX] = 9;
    CALL_OUT(RTL_SET_ERRNO, 0x004361C8u);
  case 0x004361c8:  // made-up resume point
    GOTO_ENTRY(0x00436285u);
  case 0x004361ce:  // made-up resume point: nothing pending, drop the buffer
    guest_sub(reg[ECX], 1, 4);
    if (reg[ECX] == 1) reg[EDI] = guest_sub(reg[EDI], ds_read32(reg[ESI] + STREAM_COUNT), 4);
    ds_write32(reg[ESI] + STREAM_NEXT, ds_read32(reg[ESI] + STREAM_BUFFER));
    ds_write32(reg[ESI] + STREAM_COUNT, 0);
    [[fallthrough]];
  case 0x004361e0:  // made-up resume point
    ds_write32(reg[ESI] + STREAM_FLAGS, guest_logic(ds_read32(reg[ESI] + STREAM_FLAGS) & ~0x14u, 4));
    reg[EAX] = ds_read32(reg[ESI] + STREAM_HANDLE);
    reg[EDX] = reg[EDI];
    reg[EBX] = reg[ECX];
    CALL_OUT(RTL_LSEEK, 0x004361F4u);
  case 0x004361f4:  // made-up resume point: the DOS position's answer
    guest_sub(reg[EAX], 0xFFFFFFFFu, 4);
    if (reg[EAX] == 0xFFFFFFFFu) GOTO_ENTRY(0x00436285u);
    GOTO_ENTRY(0x0043628Au);
  case 0x00436204:  // made-up resume point: the reading side
    guest_sub(reg[ECX], 0, 4);
    if (reg[ECX] != 0) GOTO_ENTRY(0x00436232u);
    reg[EAX] = ds_read32(reg[ESI] + STREAM_HANDLE);
    CALL_OUT(RTL_TELL, 0x0043620Cu);
  case 0x0043620c:  // made-up resume point
    reg[EAX] = guest_sub(reg[EDI] + ds_read32(reg[ESI] + STREAM_COUNT), reg[EAX], 4);
    reg[EDX] = reg[ESI];
    CALL_ENTRY(0x00436152u, 0x0043621Cu);
  case 0x0043621c:  // made-up resume point
    if (guest_logic(reg[EAX], 4) == 0) GOTO_ENTRY(0x0043628Au);
    reg[EAX] = ds_read32(reg[ESI] + STREAM_HANDLE);
    reg[EDX] = reg[EDI];
    reg[EBX] = guest_logic(0, 4);
    CALL_OUT(RTL_LSEEK, 0x0043622Cu);
  case 0x0043622c:  // made-up resume point
    GOTO_ENTRY(0x004361F4u);
  case 0x00436232:  // made-up resume point: from the current position
    guest_sub(reg[ECX], 1, 4);
    if (reg[ECX] != 1) GOTO_ENTRY(0x0043625Au);
    guest_push32(ds_read32(reg[ESI] + STREAM_COUNT));
    reg[EAX] = reg[EDI];
    reg[EDX] = reg[ESI];
    CALL_ENTRY(0x00436152u, 0x00436240u);
  case 0x00436240:  // made-up resume point
    reg[EBX] = guest_pop32();
    if (guest_logic(reg[EAX], 4) == 0) GOTO_ENTRY(0x0043628Au);
    reg[EDX] = guest_sub(reg[EDI], reg[EBX], 4);
    reg[EAX] = ds_read32(reg[ESI] + STREAM_HANDLE);
    reg[EBX] = 1;
    CALL_OUT(RTL_LSEEK, 0x00436254u);
  case 0x00436254:  // made-up resume point
    GOTO_ENTRY(0x004361F4u);
  case 0x0043625a:  // made-up resume point: from the end
    guest_sub(reg[ECX], 2, 4);
    if (reg[ECX] != 2) GOTO_ENTRY(0x0043627Au);
    ds_write32(reg[ESI] + STREAM_NEXT, ds_read32(reg[ESI] + STREAM_BUFFER));
    ds_write32(reg[ESI] + STREAM_FLAGS, guest_logic(ds_read32(reg[ESI] + STREAM_FLAGS) & ~STREAM_END, 4));
    ds_write32(reg[ESI] + STREAM_COUNT, 0);
    reg[EAX] = ds_read32(reg[ESI] + STREAM_HANDLE);
    reg[EDX] = reg[EDI];
    reg[EBX] = 2;
    CALL_OUT(RTL_LSEEK, 0x00436274u);
  case 0x00436274:  // made-up resume point
    GOTO_ENTRY(0x004361F4u);
  case 0x0043627a:  // made-up resume point: no such origin
    reg[EAX] = 9;
    CALL_OUT(RTL_SET_ERRNO, 0x00436285u);
  case 0x00436285:  // made-up resume point: failure
    reg[EAX] = 0xFFFFFFFFu;
    GOTO_ENTRY(0x0043628Cu);
  case 0x0043628a:  // made-up resume point: done
    reg[EAX] = guest_logic(0, 4);
    [[fallthrough]];
  case 0x0043628c:  // made-up resume point: return
    reg[EDI] = guest_pop32();
    reg[ESI] = guest_pop32();
    reg[ECX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_stream_check_tty: a terminal is line-buffered by default -------------
  case 0x00436290:
    guest_push32(reg[EBX]);
    guest_push32(reg[ECX]);
    guest_push32(reg[EDX]);
    reg[EBX] = reg[EAX];
    if (guest_logic(ds_read32(reg[EBX] + STREAM_FLAGS) & STREAM_TERMINAL, 4) != 0) GOTO_ENTRY(0x004362BCu);
    reg[EAX] = ds_read32(reg[EBX] + STREAM_HANDLE);
    CALL_OUT(RTL_ISATTY, 0x004362A4u);
  case 0x004362a4:  // made-up resume point
    if (guest_logic(reg[EAX], 4) == 0) GOTO_ENTRY(0x004362BCu);
    ds_write32(reg[EBX] + STREAM_FLAGS, ds_read32(reg[EBX] + STREAM_FLAGS) | STREAM_TERMINAL);
    if (guest_logic(ds_read32(reg[EBX] + STREAM_FLAGS) & STREAM_MODES, 4) != 0) GOTO_ENTRY(0x004362BCu);
    ds_write32(reg[EBX] + STREAM_FLAGS, ds_read32(reg[EBX] + STREAM_FLAGS) | STREAM_LINE_BUFFERED);
    [[fallthrough]];
  case 0x004362bc:  // made-up resume point: return
    reg[EDX] = guest_pop32();
    reg[ECX] = guest_pop32();
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_setvbuf: EAX = stream, EDX = buffer, EBX = mode, ECX = size ----------
  case 0x004362c1:
    guest_push32(reg[ESI]);
    reg[ESI] = reg[EAX];
    if (static_cast<int32_t>(guest_logic(reg[ECX], 4)) < 0) GOTO_ENTRY(0x0043631Eu);
    guest_sub(reg[EBX], 0x100, 4);
    if (reg[EBX] == 0x100) GOTO_ENTRY(0x004362DCu);
    guest_sub(reg[EBX], 0x200, 4);
    if (reg[EBX] == 0x200) GOTO_ENTRY(0x004362DCu);
    guest_sub(reg[EBX], 0x400, 4);
    if (reg[EBX] != 0x400) GOTO_ENTRY(0x0043631Eu);
    [[fallthrough]];
  case 0x004362dc:  // made-up resume point: a valid mode
    if (guest_logic(reg[EDX], 4) == 0) GOTO_ENTRY(0x004362E4u);
    if (guest_logic(reg[ECX], 4) == 0) GOTO_ENTRY(0x0043631Eu);
    [[fallthrough]];
  case 0x004362e4:  // made-up resume point
    reg[EAX] = reg[ESI];
    CALL_ENTRY(0x00436290u, 0x004362EBu);
  case 0x004362eb:  // made-up resume point
    if (guest_logic(reg[ECX], 4) != 0) ds_write32(reg[ESI] + STREAM_BUFFER_SIZE, reg[ECX]);
    ds_write32(reg[ESI] + STREAM_BUFFER, reg[EDX]);
    ds_write32(reg[ESI] + STREAM_NEXT, reg[EDX]);
    ds_write32(reg[ESI] + STREAM_FLAGS, (ds_read32(reg[ESI] + STREAM_FLAGS) & ~STREAM_MODES) | reg[EBX]);
    if (guest_logic(reg[EDX], 4) != 0) GOTO_ENTRY(0x00436318u);
    reg[EAX] = reg[ESI];
    CALL_OUT(RTL_ALLOC_STREAM_BUFFER, 0x00436318u);
  case 0x00436318:  // made-up resume point: done
    reg[EAX] = guest_logic(0, 4);
    GOTO_ENTRY(0x00436324u);
  case 0x0043631e:  // made-up resume point: refused
    reg[EAX] = 0xFFFFFFFFu;
    [[fallthrough]];
  case 0x00436324:  // made-up resume point: return
    reg[ESI] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_read_dos_clock: EAX = TimeRecord; EBX = the record ------------------
  // Locals: [ESP+0] the first reading's day, [ESP+4] the milliseconds.
  case 0x00436328:
    guest_push32(reg[EBX]);
    guest_push32(reg[ECX]);
    guest_push32(reg[EDX]);
    guest_push32(reg[ESI]);
    reg[ESP] -= 12;
    reg[EBX] = reg[EAX];
    set_high8(EAX, 0x2A);  // get date
    guest_interrupt(0x21, 0x00436337u);
    stack_write32(0, reg[EDX] & 0xFFu);
    // The years since 1900 are the low byte of the difference.
    ds_write32(reg[EBX] + TM_YEAR, guest_sub(reg[ECX], 0x76C, 4) & 0xFFu);
    ds_write32(reg[EBX] + TM_MON, ((reg[EDX] >> 8) & 0xFFu) - 1);
    ds_write32(reg[EBX] + TM_MDAY, reg[EDX] & 0xFFu);
    set_high8(EAX, 0x2C);  // get time
    guest_interrupt(0x21, 0x00436364u);
    ds_write32(reg[EBX] + TM_HOUR, (reg[ECX] >> 8) & 0xFFu);
    ds_write32(reg[EBX] + TM_MIN, reg[ECX] & 0xFFu);
    ds_write32(reg[EBX] + TM_SEC, (reg[EDX] >> 8) & 0xFFu);
    stack_write32(4, (reg[EDX] & 0xFFu) * 10);
    set_high8(EAX, 0x2A);  // the date again: did midnight pass?
    guest_interrupt(0x21, 0x00436391u);
    guest_sub(reg[EDX] & 0xFFu, stack_read32(0), 1);
    if ((reg[EDX] & 0xFFu) != stack_read32(0) && guest_sub(ds_read32(reg[EBX] + TM_HOUR), 23, 4) != 0) {
      ds_write32(reg[EBX] + TM_YEAR, guest_sub(reg[ECX], 0x76C, 4) & 0xFFu);
      ds_write32(reg[EBX] + TM_MON, ((reg[EDX] >> 8) & 0xFFu) - 1);
      ds_write32(reg[EBX] + TM_MDAY, reg[EDX] & 0xFFu);
    }
    ds_write32(reg[EBX] + TM_ISDST, 0xFFFFFFFFu);
    reg[EAX] = stack_read32(4);
    reg[ESP] += 12;
    reg[ESI] = guest_pop32();
    reg[EDX] = guest_pop32();
    reg[ECX] = guest_pop32();
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_mktime: EAX = TimeRecord (local time) -------------------------------
  // EBP = record, EBX = years, ECX = month, ESI = days since 1900, EDI = seconds.
  case 0x004363eb:
    guest_push32(reg[EBX]);
    guest_push32(reg[ECX]);
    guest_push32(reg[EDX]);
    guest_push32(reg[ESI]);
    guest_push32(reg[EDI]);
    guest_push32(reg[EBP]);
    reg[EBP] = reg[EAX];
    reg[EBX] = ds_read32(reg[EBP] + TM_YEAR);
    guest_sub(reg[EBX], 0xF4FB7EA1u, 4);
    if (static_cast<int32_t>(reg[EBX]) < static_cast<int32_t>(0xF4FB7EA1u)) GOTO_ENTRY(0x0043659Cu);
    reg[EAX] = ds_read32(reg[EBP] + TM_MON);
    reg[EDX] = static_cast<uint32_t>(static_cast<int32_t>(reg[EAX]) % 12);
    reg[EAX] = static_cast<uint32_t>(static_cast<int32_t>(reg[EAX]) / 12);
    reg[EBX] = guest_add(reg[EBX], reg[EAX], 4);
    reg[ECX] = reg[EDX];
    [[fallthrough]];
  case 0x00436412:  // made-up resume point: a negative month borrows a year
    if (static_cast<int32_t>(guest_logic(reg[ECX], 4)) < 0) {
      reg[ECX] = guest_add(reg[ECX], 12, 4);
      reg[EBX] = guest_dec(reg[EBX], 4);
      GOTO_ENTRY(0x00436412u);
    }
    if (static_cast<int32_t>(guest_logic(reg[EBX], 4)) < 0) GOTO_ENTRY(0x0043659Cu);  // before 1900
    reg[EAX] = reg[EBX] + 1900;
    CALL_ENTRY(0x00436A4Fu, 0x0043642Bu);
  case 0x0043642b: {  // made-up resume point: days since 1 January 1900
    const uint32_t table = guest_logic(reg[EAX], 4) != 0 ? DAYS_BEFORE_MONTH_LEAP : DAYS_BEFORE_MONTH;
    reg[ESI] = reg[EBX] * 365 + guest_sar(reg[EBX] + 3, 2, 4) + ds_read16(table + 2 * reg[ECX]) +
               ds_read32(reg[EBP] + TM_MDAY) - 1;
    if (guest_logic(reg[EBX], 4) != 0) reg[ESI] = guest_dec(reg[ESI], 4);  // 1900 had no 29 February
    reg[EDI] = (ds_read32(reg[EBP] + TM_HOUR) * 60 + ds_read32(reg[EBP] + TM_MIN)) * 60 +
               ds_read32(reg[EBP] + TM_SEC);
    guest_logic(reg[EDI], 4);
  }
    [[fallthrough]];
  case 0x00436462:  // made-up resume point: negative seconds borrow days
    if (static_cast<int32_t>(reg[EDI]) < 0) {
      reg[EDI] = guest_add(reg[EDI], 86400, 4);
      reg[ESI] = guest_dec(reg[ESI], 4);
      GOTO_ENTRY(0x00436462u);
    }
    reg[EAX] = reg[ESI];
    reg[EDX] = reg[EDI];
    reg[EBX] = guest_logic(0, 4);
    reg[ECX] = reg[EBP];
    CALL_ENTRY(0x0043690Fu, 0x0043647Eu);
  case 0x0043647e:  // made-up resume point: the record is normalised
    CALL_ENTRY(0x004365ABu, 0x00436483u);
  case 0x00436483:  // made-up resume point: to the stored time
    reg[EDI] = guest_add(reg[EDI], ds_read32(ZONE_OFFSET), 4);
    if (static_cast<int32_t>(guest_logic(ds_read32(reg[EBP] + TM_ISDST), 4)) >= 0) GOTO_ENTRY(0x0043649Bu);
    reg[EAX] = reg[EBP];
    CALL_ENTRY(0x00436BA3u, 0x0043649Bu);
  case 0x0043649b:  // made-up resume point: daylight time takes the bias off
    guest_sub(ds_read32(reg[EBP] + TM_ISDST), 1, 4);
    if (static_cast<int32_t>(ds_read32(reg[EBP] + TM_ISDST)) >= 1)
      reg[EDI] = guest_sub(reg[EDI], ds_read32(DAYLIGHT_BIAS), 4);
    [[fallthrough]];
  case 0x004364ac:  // made-up resume point: negative seconds borrow days
    if (static_cast<int32_t>(reg[EDI]) < 0) {
      reg[EDI] = guest_add(reg[EDI], 86400, 4);
      reg[ESI] = guest_dec(reg[ESI], 4);
      GOTO_ENTRY(0x004364ACu);
    }
    guest_sub(reg[ESI], 25566, 4);
    if (static_cast<int32_t>(reg[ESI]) < 25566) GOTO_ENTRY(0x0043659Cu);
    if (reg[ESI] == 25566) {
      // 31 December 1969, local: only a zone west of Greenwich (a positive offset) reaches 1970.
      if (static_cast<int32_t>(guest_logic(ds_read32(ZONE_OFFSET), 4)) <= 0) GOTO_ENTRY(0x0043659Cu);
      reg[EAX] = guest_sub(reg[EDI], 86400, 4);
      if (static_cast<int32_t>(reg[EAX]) < 0) GOTO_ENTRY(0x0043659Cu);
      GOTO_ENTRY(0x004365A1u);
    }
    reg[EAX] = guest_add(guest_imul(reg[ESI] - 25567, 86400, 4), reg[EDI], 4);
    GOTO_ENTRY(0x004365A1u);
  case 0x0043659c:  // made-up resume point: no time value
    reg[EAX] = 0xFFFFFFFFu;
    [[fallthrough]];
  case 0x004365a1:  // made-up resume point: return
    reg[EBP] = guest_pop32();
    reg[EDI] = guest_pop32();
    reg[ESI] = guest_pop32();
    reg[EDX] = guest_pop32();
    reg[ECX] = guest_pop32();
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_tzset: the time-zone setting into the zone variables -----------------
  // Local [ESP+0]: the daylight offset.
  case 0x004365ab:
    guest_push32(reg[EBX]);
    guest_push32(reg[ECX]);
    guest_push32(reg[EDX]);
    reg[ESP] -= 4;
    reg[EAX] = TZ_VARIABLE_NAME;
    CALL_OUT(RTL_GETENV, 0x004365B7u);
  case 0x004365b7:  // made-up resume point
    if (guest_logic(reg[EAX], 4) == 0) {
      ds_write8(ZONE_STATE, guest_logic(ds_read8(ZONE_STATE) | 0x02u, 1));  // no setting
      GOTO_ENTRY(0x004365EAu);
    }
    ds_write32(ZONE_HAS_DAYLIGHT, 0);
    reg[EDX] = STANDARD_NAME;
    reg[EBX] = ZONE_OFFSET;
    CALL_ENTRY(0x00436614u, 0x004365C6u);
  case 0x004365c6:  // made-up resume point: the standard zone is read
    if (guest_logic(ds_read8(reg[EAX]), 1) == 0) {
      ds_write8(DAYLIGHT_NAME, 0);
      GOTO_ENTRY(0x004365EAu);
    }
    ds_write32(ZONE_HAS_DAYLIGHT, 1);
    stack_write32(0, ds_read32(ZONE_OFFSET) - 3600);
    reg[EDX] = DAYLIGHT_NAME;
    reg[EBX] = reg[ESP];
    CALL_ENTRY(0x00436614u, 0x004365D4u);
  case 0x004365d4:  // made-up resume point: the daylight zone is read
    ds_write32(DAYLIGHT_BIAS, guest_sub(ds_read32(ZONE_OFFSET), stack_read32(0), 4));
    if (guest_sub(ds_read8(reg[EAX]), ',', 1) != 0) GOTO_ENTRY(0x004365EAu);
    reg[EAX] += 1;
    reg[EDX] = DST_START;
    CALL_ENTRY(0x0043673Du, 0x004365DEu);
  case 0x004365de:  // made-up resume point: the start rule is read
    if (guest_sub(ds_read8(reg[EAX]), ',', 1) != 0) GOTO_ENTRY(0x004365EAu);
    reg[EAX] += 1;
    reg[EDX] = DST_END;
    CALL_ENTRY(0x0043673Du, 0x004365E6u);
  case 0x004365e6: {  // made-up resume point: the end rule's time to standard time
    const int32_t bias = static_cast<int32_t>(ds_read32(DAYLIGHT_BIAS));
    const int32_t hours = bias / 3600;
    ds_write32(DST_END + TM_HOUR, ds_read32(DST_END + TM_HOUR) - static_cast<uint32_t>(hours));
    ds_write32(DST_END + TM_MIN, ds_read32(DST_END + TM_MIN) - static_cast<uint32_t>(bias / 60 - hours * 60));
    ds_write32(DST_END + TM_SEC,
               guest_sub(ds_read32(DST_END + TM_SEC), static_cast<uint32_t>(bias % 60), 4));
  }
    [[fallthrough]];
  case 0x004365ea:  // made-up resume point: return
    reg[ESP] += 4;
    reg[EDX] = guest_pop32();
    reg[ECX] = guest_pop32();
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_parse_decimal: EAX = text, EDX = address of the result ---------------
  case 0x004365f0:
    guest_push32(reg[EBX]);
    guest_push32(reg[ECX]);
    reg[ECX] = guest_logic(0, 4);
    [[fallthrough]];
  case 0x004365f5:  // made-up resume point: one digit
    reg[EBX] = ds_read8(reg[EAX]);
    if (guest_sub(reg[EBX], '0', 4) > 9) GOTO_ENTRY(0x0043660Cu);
    reg[ECX] = guest_add(reg[ECX] * 10, reg[EBX] - '0', 4);
    reg[EAX] += 1;
    GOTO_ENTRY(0x004365F5u);
  case 0x0043660c:  // made-up resume point: store and return
    ds_write32(reg[EDX], reg[ECX]);
    reg[ECX] = guest_pop32();
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_parse_zone: EAX = text, EDX = name, EBX = address of the offset --------
  // Locals: [ESP+0] hours, [ESP+4] minutes, [ESP+8] seconds, [ESP+0Ch] minus sign.
  case 0x00436614:
    guest_push32(reg[ECX]);
    guest_push32(reg[ESI]);
    guest_push32(reg[EDI]);
    guest_push32(reg[EBP]);
    reg[ESP] -= 16;
    stack_write32(0x0C, 0);
    if (guest_sub(ds_read8(reg[EAX]), ':', 1) == 0) reg[EAX] += 1;
    reg[ESI] = reg[EAX];
    [[fallthrough]];
  case 0x0043662f: {  // made-up resume point: one character of the name
    const uint32_t c = ds_read8(reg[EAX]);
    if (c == 0 || c == ',' || c == '-' || c == '+' || c - '0' <= 9) GOTO_ENTRY(0x00436648u);
    reg[EAX] += 1;
    GOTO_ENTRY(0x0043662Fu);
  }
  case 0x00436648:  // made-up resume point: at most 30 characters of it
    reg[ECX] = guest_sub(reg[EAX], reg[ESI], 4);
    if (guest_sub(reg[ECX], 30, 4), reg[ECX] > 30) reg[ECX] = 30;
    reg[EBP] = reg[EAX];
    reg[EDI] = reg[EDX];
    guest_push32(g_cpu.seg_sel[SEG_ES]);
    guest_push32(g_cpu.seg_sel[SEG_DS]);
    load_segment(SEG_ES, static_cast<uint16_t>(guest_pop32()));
    reg[EAX] = reg[ECX];
    reg[ECX] = guest_shr(reg[ECX], 2, 4);
    string_movs(4, true);
    reg[ECX] = guest_logic(reg[EAX] & 3u, 4);
    string_movs(1, true);
    mem_write8(linear(SEG_ES, reg[EDI]), 0);
    load_segment(SEG_ES, static_cast<uint16_t>(guest_pop32()));
    reg[EAX] = reg[EBP];
    if (guest_sub(ds_read8(reg[EAX]), '-', 1) == 0) {
      stack_write32(0x0C, 1);
      reg[EAX] += 1;
    } else if (guest_sub(ds_read8(reg[EAX]), '+', 1) == 0) {
      reg[EAX] += 1;
    }
    if (guest_sub(ds_read8(reg[EAX]), '0', 1) > 9) GOTO_ENTRY(0x004366F4u);  // no offset: it stays
    stack_write32(0, 0);
    stack_write32(4, 0);
    stack_write32(8, 0);
    reg[EDX] = reg[ESP];
    CALL_ENTRY(0x004365F0u, 0x004366A9u);
  case 0x004366a9:  // made-up resume point: the hours are read
    if (guest_sub(ds_read8(reg[EAX]), ':', 1) != 0) GOTO_ENTRY(0x004366CAu);
    reg[EAX] += 1;
    reg[EDX] = reg[ESP] + 4;
    CALL_ENTRY(0x004365F0u, 0x004366B9u);
  case 0x004366b9:  // made-up resume point: the minutes are read
    if (guest_sub(ds_read8(reg[EAX]), ':', 1) != 0) GOTO_ENTRY(0x004366CAu);
    reg[EAX] += 1;
    reg[EDX] = reg[ESP] + 8;
    CALL_ENTRY(0x004365F0u, 0x004366CAu);
  case 0x004366ca:  // made-up resume point: the offset in seconds
    reg[EDX] = (stack_read32(0) * 60 + stack_read32(4)) * 60 + stack_read32(8);
    if (guest_logic(stack_read32(0x0C), 4) != 0) reg[EDX] = guest_neg(reg[EDX], 4);
    ds_write32(reg[EBX], reg[EDX]);
    [[fallthrough]];
  case 0x004366f4:  // made-up resume point: return
    reg[ESP] += 16;
    reg[EBP] = guest_pop32();
    reg[EDI] = guest_pop32();
    reg[ESI] = guest_pop32();
    reg[ECX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_parse_dst_rule: EAX = text, EDX = DstRule; ECX = the rule ---------------
  // Locals: [ESP+0] the number, [ESP+4] hours, [ESP+8] minutes, [ESP+0Ch] seconds.
  case 0x0043673d:
    guest_push32(reg[EBX]);
    guest_push32(reg[ECX]);
    guest_push32(reg[ESI]);
    reg[ESP] -= 16;
    reg[ECX] = reg[EDX];
    reg[EDX] = 0xFFFFFFFFu;  // a plain day number
    if (guest_sub(ds_read8(reg[EAX]), 'J', 1) == 0) {
      reg[EDX] = RULE_KIND_JULIAN;
      reg[EAX] += 1;
    }
    if (guest_sub(ds_read8(reg[EAX]), 'M', 1) == 0) {
      reg[EDX] = RULE_KIND_MONTH_WEEK;
      reg[EAX] += 1;
    }
    ds_write32(reg[ECX] + RULE_KIND, reg[EDX]);
    reg[EDX] = reg[ESP];
    CALL_ENTRY(0x004365F0u, 0x00436771u);
  case 0x00436771:  // made-up resume point: the first number is read
    if (guest_logic(ds_read32(reg[ECX] + RULE_KIND), 4) != 0) {
      ds_write32(reg[ECX] + RULE_DAY, stack_read32(0));
      GOTO_ENTRY(0x004367B2u);
    }
    ds_write32(reg[ECX] + RULE_MONTH, stack_read32(0) - 1);
    if (guest_sub(ds_read8(reg[EAX]), '.', 1) != 0) GOTO_ENTRY(0x004367A9u);
    reg[EAX] += 1;
    reg[EDX] = reg[ECX] + RULE_WEEK;
    CALL_ENTRY(0x004365F0u, 0x00436791u);
  case 0x00436791:  // made-up resume point: the week is read
    if (guest_sub(ds_read8(reg[EAX]), '.', 1) != 0) GOTO_ENTRY(0x004367A9u);
    reg[EAX] += 1;
    reg[EDX] = reg[ECX] + RULE_WEEKDAY;
    CALL_ENTRY(0x004365F0u, 0x004367A9u);
  case 0x004367a9:  // made-up resume point: no day number for this kind
    ds_write32(reg[ECX] + RULE_DAY, 0);
    [[fallthrough]];
  case 0x004367b2:  // made-up resume point: the time, 02:00:00 unless given
    stack_write32(4, 2);
    stack_write32(8, 0);
    stack_write32(0x0C, 0);
    if (guest_sub(ds_read8(reg[EAX]), '/', 1) != 0) GOTO_ENTRY(0x004367F2u);
    reg[EAX] += 1;
    reg[EDX] = reg[ESP] + 4;
    CALL_ENTRY(0x004365F0u, 0x004367D2u);
  case 0x004367d2:  // made-up resume point: the hours are read
    if (guest_sub(ds_read8(reg[EAX]), ':', 1) != 0) GOTO_ENTRY(0x004367F2u);
    reg[EAX] += 1;
    reg[EDX] = reg[ESP] + 8;
    CALL_ENTRY(0x004365F0u, 0x004367E2u);
  case 0x004367e2:  // made-up resume point: the minutes are read
    if (guest_sub(ds_read8(reg[EAX]), ':', 1) != 0) GOTO_ENTRY(0x004367F2u);
    reg[EAX] += 1;
    reg[EDX] = reg[ESP] + 0x0C;
    CALL_ENTRY(0x004365F0u, 0x004367F2u);
  case 0x004367f2:  // made-up resume point: store the time and return
    ds_write32(reg[ECX] + TM_HOUR, stack_read32(4));
    ds_write32(reg[ECX] + TM_MIN, stack_read32(8));
    ds_write32(reg[ECX] + TM_SEC, stack_read32(0x0C));
    reg[ESP] += 16;
    reg[ESI] = guest_pop32();
    reg[ECX] = guest_pop32();
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_seconds_to_time: EAX = days since 1900, EDX = seconds, EBX = seconds to
  // subtract, ECX = TimeRecord. ESI = days, EBP = record, EDI = years, ECX = day of
  // the year.
  case 0x0043690f:
    guest_push32(reg[ESI]);
    guest_push32(reg[EDI]);
    guest_push32(reg[EBP]);
    reg[ESI] = reg[EAX];
    reg[EBP] = reg[ECX];
    guest_sub(reg[EDX], 43199, 4);
    if (reg[EDX] > 43199 || static_cast<int32_t>(reg[EBX]) <= 0) {
      reg[EAX] = reg[EDX] - reg[EBX];
      reg[ESI] += reg[EAX] / 86400;
    } else {
      reg[EAX] = reg[EDX] - reg[EBX] + 86400;
      reg[ESI] += reg[EAX] / 86400 - 1;
    }
    reg[EAX] %= 86400;
    reg[EDX] = 0;
    guest_div(3600, 4, 0x0043696Au);
    ds_write32(reg[EBP] + TM_HOUR, reg[EAX]);
    reg[EAX] = reg[EDX];
    reg[EDX] = 0;
    guest_div(60, 4, 0x00436980u);
    ds_write32(reg[EBP] + TM_MIN, reg[EAX]);
    ds_write32(reg[EBP] + TM_SEC, reg[EDX]);
    reg[EAX] = reg[ESI];
    reg[EDX] = 0;
    guest_div(366, 4, 0x0043698Du);
    reg[EDI] = reg[EAX];
    reg[ECX] = reg[ESI] - 365 * reg[EDI];
    if (guest_logic(reg[EDI], 4) != 0) reg[ECX] -= guest_sar(reg[EDI] - 1, 2, 4);  // leap days since 1900
    reg[EAX] = reg[EDI] + 1900;
    CALL_ENTRY(0x00436A4Fu, 0x004369B3u);
  case 0x004369b3:  // made-up resume point: the days of that year
    reg[EBX] = reg[EAX] + 365;
    [[fallthrough]];
  case 0x004369b9:  // made-up resume point: whole years forward
    guest_sub(reg[ECX], reg[EBX], 4);
    if (static_cast<int32_t>(reg[ECX]) >= static_cast<int32_t>(reg[EBX])) {
      reg[ECX] -= reg[EBX];
      reg[EDI] = guest_inc(reg[EDI], 4);
      GOTO_ENTRY(0x004369B9u);
    }
    ds_write32(reg[EBP] + TM_YEAR, reg[EDI]);
    ds_write32(reg[EBP] + TM_YDAY, reg[ECX]);
    reg[EAX] = reg[EDI] + 1900;
    CALL_ENTRY(0x00436A4Fu, 0x004369D9u);
  case 0x004369d9: {  // made-up resume point: month and day, day of the week
    reg[EBX] = guest_logic(reg[EAX], 4) != 0 ? DAYS_BEFORE_MONTH_LEAP : DAYS_BEFORE_MONTH;
    reg[EAX] = reg[ECX] / 31;
    guest_sub(reg[ECX], ds_read16(reg[EBX] + 2 * (reg[EAX] + 1)), 4);
    if (static_cast<int32_t>(reg[ECX]) >= static_cast<int32_t>(ds_read16(reg[EBX] + 2 * (reg[EAX] + 1))))
      reg[EAX] += 1;
    ds_write32(reg[EBP] + TM_MON, reg[EAX]);
    ds_write32(reg[EBP] + TM_MDAY, reg[ECX] - ds_read16(reg[EBX] + 2 * reg[EAX]) + 1);
    ds_write32(reg[EBP] + TM_WDAY, (reg[ESI] + 1) % 7);  // 1 January 1900 was a Monday
    reg[EBP] = guest_pop32();
    reg[EDI] = guest_pop32();
    reg[ESI] = guest_pop32();
    GUEST_RET(0);
  }

  // ---- rtl_is_leap_year: EAX = year -------------------------------------------------
  case 0x00436a4f:
    guest_push32(reg[ECX]);
    guest_push32(reg[EDX]);
    if (guest_logic(reg[EAX] & 3u, 1) != 0) {
      reg[EAX] = 0;
    } else if (static_cast<int32_t>(reg[EAX]) % 100 != 0) {
      reg[EAX] = 1;
    } else if (static_cast<int32_t>(reg[EAX]) % 400 != 0) {
      reg[EAX] = 0;
    } else {
      reg[EAX] = 1;
    }
    reg[EDX] = guest_pop32();
    reg[ECX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_rule_day: EAX = DstRule, EDX = years since 1900 ---------------------------
  // ESI = rule, EDI = years, EBP = days in the rule's month; a TimeRecord at [ESP].
  case 0x00436a8a:
    guest_push32(reg[EBX]);
    guest_push32(reg[ECX]);
    guest_push32(reg[ESI]);
    guest_push32(reg[EDI]);
    guest_push32(reg[EBP]);
    reg[ESP] -= TIME_RECORD_SIZE;
    reg[ESI] = reg[EAX];
    reg[EDI] = reg[EDX];
    reg[EAX] = ds_read32(reg[ESI] + RULE_KIND);
    if (guest_sub(reg[EAX], RULE_KIND_JULIAN, 4) == 0) {
      reg[EAX] = ds_read32(reg[ESI] + RULE_DAY) - 1;
      GOTO_ENTRY(0x00436B64u);
    }
    if (guest_logic(reg[EAX], 4) != 0) {
      reg[EAX] = ds_read32(reg[ESI] + RULE_DAY);
      GOTO_ENTRY(0x00436B64u);
    }
    reg[EAX] = reg[EDI] + 1900;
    CALL_ENTRY(0x00436A4Fu, 0x00436AB2u);
  case 0x00436ab2:  // made-up resume point: the first of the rule's month
    reg[EBX] = guest_logic(reg[EAX], 4) != 0 ? DAYS_BEFORE_MONTH_LEAP : DAYS_BEFORE_MONTH;
    reg[ECX] = ds_read32(reg[ESI] + RULE_MONTH);
    reg[EBP] = guest_sub(ds_read16(reg[EBX] + 2 * (reg[ECX] + 1)), ds_read16(reg[EBX] + 2 * reg[ECX]), 4);
    stack_write32(TM_SEC, 0);
    stack_write32(TM_MIN, 0);
    stack_write32(TM_HOUR, 0);
    stack_write32(TM_MDAY, 1);
    stack_write32(TM_MON, reg[ECX]);
    stack_write32(TM_YEAR, reg[EDI]);
    stack_write32(TM_ISDST, 0);
    reg[EAX] = reg[ESP];
    CALL_ENTRY(0x004363EBu, 0x00436AF1u);
  case 0x00436af1: {  // made-up resume point: the first rule weekday, then the week
    const int32_t first = static_cast<int32_t>(ds_read32(reg[ESI] + RULE_WEEKDAY) - stack_read32(TM_WDAY) + 7) % 7;
    // The weeks and the days they make wrap around in 32 bits, as in the
    // guest's registers (a rule week of 80000000h gives 7FFFFFFFh weeks).
    uint32_t weeks;
    if (guest_sub(ds_read32(reg[ESI] + RULE_WEEK), 5, 4) == 0)
      weeks = first + 29 <= static_cast<int32_t>(reg[EBP]) ? 4 : 3;  // the last one of the month
    else
      weeks = ds_read32(reg[ESI] + RULE_WEEK) - 1;
    reg[EDX] = static_cast<uint32_t>(first);
    reg[EAX] = guest_add(stack_read32(TM_YDAY) + reg[EDX], 7 * weeks, 4);
  }
    [[fallthrough]];
  case 0x00436b64:  // made-up resume point: return
    reg[ESP] += TIME_RECORD_SIZE;
    reg[EBP] = guest_pop32();
    reg[EDI] = guest_pop32();
    reg[ESI] = guest_pop32();
    reg[ECX] = guest_pop32();
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_dst_rules_reversed: EAX = start, EDX = end, EBX = years since 1900 -------
  // ESI = start, ECX = end, EDI = the end's day.
  case 0x00436b6f:
    guest_push32(reg[ECX]);
    guest_push32(reg[ESI]);
    reg[ESI] = reg[EAX];
    reg[ECX] = reg[EDX];
    reg[EAX] = ds_read32(reg[ECX] + RULE_MONTH);
    guest_sub(reg[EAX], ds_read32(reg[ESI] + RULE_MONTH), 4);
    if (static_cast<int32_t>(reg[EAX]) < static_cast<int32_t>(ds_read32(reg[ESI] + RULE_MONTH))) {
      reg[EAX] = 1;
      GOTO_ENTRY(0x00436B9Eu);
    }
    if (reg[EAX] != ds_read32(reg[ESI] + RULE_MONTH)) {
      reg[EAX] = 0;
      GOTO_ENTRY(0x00436B9Eu);
    }
    reg[EAX] = reg[ECX];
    reg[EDX] = reg[EBX];
    CALL_ENTRY(0x00436A8Au, 0x00436B89u);
  case 0x00436b89:  // made-up resume point: the start's day
    reg[EDI] = reg[EAX];
    reg[EAX] = reg[ESI];
    reg[EDX] = reg[EBX];
    CALL_ENTRY(0x00436A8Au, 0x00436B94u);
  case 0x00436b94:  // made-up resume point
    guest_sub(reg[EDI], reg[EAX], 4);
    reg[EAX] = static_cast<int32_t>(reg[EDI]) < static_cast<int32_t>(reg[EAX]) ? 1u : 0u;
    [[fallthrough]];
  case 0x00436b9e:  // made-up resume point: return
    reg[ESI] = guest_pop32();
    reg[ECX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_is_daylight_time: EAX = TimeRecord; ECX = the record ---------------------
  // Frame: see daylight_rules.h. This unit places the record against the first
  // rule; the test against the second runs on in the next unit at 00436D3Ch.
  case 0x00436ba3:
    guest_push32(reg[EBX]);
    guest_push32(reg[ECX]);
    guest_push32(reg[EDX]);
    guest_push32(reg[ESI]);
    guest_push32(reg[EDI]);
    guest_push32(reg[EBP]);
    reg[ESP] -= FRAME_SIZE;
    reg[ECX] = reg[EAX];
    reg[EAX] = ds_read32(DAYLIGHT_NAME_POINTER);
    if (guest_logic(ds_read8(reg[EAX]), 1) == 0) {  // no daylight zone
      reg[EAX] = 0;
      GOTO_ENTRY(0x00436D20u);
    }
    reg[EAX] = DST_START;
    reg[EDX] = DST_END;
    reg[EBX] = ds_read32(reg[ECX] + TM_YEAR);
    CALL_ENTRY(0x00436B6Fu, 0x00436BCEu);
  case 0x00436bce:  // made-up resume point: the rules in the order of the year
    stack_write32(FRAME_REVERSED, reg[EAX]);
    if (guest_logic(reg[EAX], 4) != 0) {
      stack_write32(FRAME_FIRST_RULE, DST_END);
      stack_write32(FRAME_SECOND_RULE, DST_START);
    } else {
      stack_write32(FRAME_FIRST_RULE, DST_START);
      stack_write32(FRAME_SECOND_RULE, DST_END);
    }
    reg[EAX] = ds_read32(reg[ECX] + TM_YEAR) + 1900;
    CALL_ENTRY(0x00436A4Fu, 0x00436BF4u);
  case 0x00436bf4: {  // made-up resume point: the record against the first rule
    stack_write32(FRAME_LEAP, reg[EAX]);
    reg[EBX] = guest_logic(reg[EAX], 4) != 0 ? DAYS_BEFORE_MONTH_LEAP : DAYS_BEFORE_MONTH;
    reg[EDX] = ds_read32(reg[ECX] + TM_MON);
    stack_write32(FRAME_MONTH_DAYS,
                  ds_read16(reg[EBX] + 2 * (reg[EDX] + 1)) - ds_read16(reg[EBX] + 2 * reg[EDX]));
    reg[EBX] = stack_read32(FRAME_FIRST_RULE);
    const RulePosition position = record_against_rule(reg[ECX], reg[EBX], stack_read32(FRAME_MONTH_DAYS),
                                                      stack_read32(FRAME_LEAP), 0x00436C6Fu, 0x00436C91u);
    if (position == RULE_AFTER) return DAYLIGHT_SECOND_HALF;
    if (position == RULE_BEFORE) {
      reg[EAX] = stack_read32(FRAME_REVERSED);
      GOTO_ENTRY(0x00436D20u);
    }
    reg[EAX] = reg[ECX];
    reg[EDX] = reg[EBX];
    CALL_OUT(RTL_COMPARE_RULE_TIME, 0x00436D0Fu);
  }
  case 0x00436d0f:  // made-up resume point: on the first rule's day
    if (guest_sub(reg[EAX], 1, 4) != 0) return DAYLIGHT_SECOND_HALF;
    reg[EAX] = stack_read32(FRAME_REVERSED);  // before the first transition
    [[fallthrough]];
  case 0x00436d20:  // made-up resume point: the result, stored
    ds_write32(reg[ECX] + TM_ISDST, reg[EAX]);
    reg[ESP] += FRAME_SIZE;
    reg[EBP] = guest_pop32();
    reg[EDI] = guest_pop32();
    reg[ESI] = guest_pop32();
    reg[EDX] = guest_pop32();
    reg[ECX] = guest_pop32();
    reg[EBX] = guest_pop32();
    GUEST_RET(0);
TRANSLATED_UNIT_END
