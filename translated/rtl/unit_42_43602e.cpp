// Unit 42: guest 0043602Eh-00436D3Ch (run-time library).
//
// The copy loops of rtl_strncpy (its first bytes end the previous unit),
// rtl_tolower, and the stream records: allocation from the static records,
// the released list or the heap, release, seeking inside the buffer and
// through DOS, the terminal check and the buffering mode. Leaders that no
// caller outside this unit reaches carry made-up addresses inside their
// routine (marked at the label).
#include "translated/contract.h"
#include "translated/units.h"

namespace {

uint32_t* const reg = g_cpu.regs;

// Guest variables of the library's data object.
constexpr uint32_t STATIC_STREAMS_FIRST = 0x0054449Cu;
constexpr uint32_t STATIC_STREAMS_END = 0x005446A4u;
constexpr uint32_t STREAM_RECORD_SIZE = 26;
constexpr uint32_t RELEASED_STREAMS = 0x0055A8A0u;
constexpr uint32_t OPEN_STREAMS = 0x0055ACF4u;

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
TRANSLATED_UNIT_END
