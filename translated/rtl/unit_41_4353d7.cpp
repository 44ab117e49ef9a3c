// Unit 41: guest 004353D7h-0043602Eh (run-time library).
//
// The last 41 interrupt stubs, the library's error numbers and DOS results,
// the heap (first fit with splitting, freeing with joining, growth through
// the break, DPMI or DOS memory), the main call with the initializer and
// finalizer tables, the handle-mode table and the small memory and text
// routines. Leaders that no caller outside this unit reaches carry made-up
// addresses inside their routine (marked at the label).
#include "translated/contract.h"
#include "translated/guest_data.h"
#include "translated/units.h"

namespace {


// Guest variables of the library's data object.
constexpr uint32_t MAIN_RESERVE_SIZE = 0x005453C8u;
constexpr uint32_t MAIN_RESERVE_TOP = 0x005453CCu;
constexpr uint32_t BREAK_IS_FIXED = 0x005453E0u;
constexpr uint32_t DOS_ERROR_TABLE = 0x005453F0u;
constexpr uint32_t HANDLE_MODE_TABLE = 0x00545458u;
constexpr uint32_t STACK_SELECTOR_COPY = 0x00545460u;
constexpr uint32_t HEAP_MAY_GROW = 0x0054553Cu;
constexpr uint32_t INITIALIZERS_FIRST = 0x005457E2u;
constexpr uint32_t INITIALIZERS_END = 0x005457FAu;
constexpr uint32_t FINALIZERS_FIRST = 0x005457FAu;
constexpr uint32_t FINALIZERS_END = BSS_START;
constexpr uint32_t DOS_RESERVE = 0x0055AD28u;
constexpr uint32_t MAIN_ARGUMENT_COUNT = 0x0055AD2Cu;
constexpr uint32_t MAIN_ARGUMENT_ARRAY = 0x0055AD30u;
constexpr uint32_t BREAK_FIXED = 0xFFFFFFFEu;

// Routines of other units.
constexpr uint32_t GUEST_MAIN = 0x0040295Cu;
constexpr uint32_t RTL_EXIT = 0x0042CAC3u;
constexpr uint32_t RTL_FREE = 0x0042CFCFu;
constexpr uint32_t RTL_ISATTY = 0x0042ED36u;
constexpr uint32_t RTL_FLUSH_STREAM = 0x00436E9Cu;
constexpr uint32_t RTL_STREAM_PUT_CHAR = 0x004390FEu;
constexpr uint32_t RTL_ALLOC_STREAM_BUFFER = 0x004391A2u;
constexpr uint32_t RTL_FORMAT_ENGINE = 0x00439219u;
constexpr uint32_t RTL_ERRNO_ADDRESS = 0x00439DF7u;
constexpr uint32_t RTL_DOS_ERROR_ADDRESS = 0x00439DFDu;
constexpr uint32_t RTL_SET_BREAK = 0x00439EDBu;
constexpr uint32_t RTL_LOCK_DS_LOADER = 0x00439FA6u;
constexpr uint32_t RTL_FGETC = 0x0043A105u;

// Heap segment header and block fields.
constexpr uint32_t SEG_LENGTH = 0x00, SEG_PREVIOUS = 0x04, SEG_NEXT = 0x08, SEG_ROVER = 0x0C,
                   SEG_BEFORE_ROVER = 0x10, SEG_LARGEST = 0x14, SEG_USED = 0x18, SEG_FREE = 0x1C,
                   SEG_SENTINEL = 0x20, SEG_LAST_FREE = 0x24, SEG_FIRST_FREE = 0x28, SEG_HEADER = 0x2C;
constexpr uint32_t BLOCK_PREVIOUS = 0x04, BLOCK_NEXT = 0x08;
constexpr uint32_t END_MARKER = 0xFFFFFFFFu;

// PUSH/POP of a segment register (a 32-bit stack slot).
inline void push_segment(int seg) { guest_push32(g_cpu.seg_sel[seg]); }
inline void pop_segment(int seg) { load_segment(seg, static_cast<uint16_t>(guest_pop32())); }

// After an INT 21h: RCL EAX,1 then ROR EAX,1 keep the carry in bit 31 of EAX.
inline void carry_into_eax() {
  reg[EAX] = guest_rcl(reg[EAX], 1, 4);
  reg[EAX] = guest_ror(reg[EAX], 1, 4);
}

// The heap's extenders that take new areas from the host one by one:
// kind 1 with subtype 0, and kind 9.
inline bool extender_takes_areas() {
  const uint8_t kind = ds_read8(EXTENDER_KIND);
  return (kind == 1 && ds_read8(EXTENDER_SUBTYPE) == 0) || kind == 9;
}
// Kinds 2-8 with the break not fixed: the break follows the data segment's limit.
inline void refresh_break_from_limit() {
  const uint8_t kind = ds_read8(EXTENDER_KIND);
  if (kind >= 2 && kind <= 8 && ds_read8(BREAK_IS_FIXED) == 0) {
    const uint32_t limit = segment_limit(g_cpu.seg_sel[SEG_DS]);
    set_eflags(materialize_eflags() | 0x40u);  // LSL sets ZF
    ds_write32(MEMORY_BREAK, limit + 1);
  }
}

}  // namespace

TRANSLATED_UNIT(chunk_4353d7, 0x004353D7u, 0x0043602Eu)
  // ---- Interrupt stubs D7h-FFh: INT n, RET --------------------------------
  case 0x004353d7: guest_interrupt(0xD7u, 0x004353D7u); GUEST_RET(0);
  case 0x004353da: guest_interrupt(0xD8u, 0x004353DAu); GUEST_RET(0);
  case 0x004353dd: guest_interrupt(0xD9u, 0x004353DDu); GUEST_RET(0);
  case 0x004353e0: guest_interrupt(0xDAu, 0x004353E0u); GUEST_RET(0);
  case 0x004353e3: guest_interrupt(0xDBu, 0x004353E3u); GUEST_RET(0);
  case 0x004353e6: guest_interrupt(0xDCu, 0x004353E6u); GUEST_RET(0);
  case 0x004353e9: guest_interrupt(0xDDu, 0x004353E9u); GUEST_RET(0);
  case 0x004353ec: guest_interrupt(0xDEu, 0x004353ECu); GUEST_RET(0);
  case 0x004353ef: guest_interrupt(0xDFu, 0x004353EFu); GUEST_RET(0);
  case 0x004353f2: guest_interrupt(0xE0u, 0x004353F2u); GUEST_RET(0);
  case 0x004353f5: guest_interrupt(0xE1u, 0x004353F5u); GUEST_RET(0);
  case 0x004353f8: guest_interrupt(0xE2u, 0x004353F8u); GUEST_RET(0);
  case 0x004353fb: guest_interrupt(0xE3u, 0x004353FBu); GUEST_RET(0);
  case 0x004353fe: guest_interrupt(0xE4u, 0x004353FEu); GUEST_RET(0);
  case 0x00435401: guest_interrupt(0xE5u, 0x00435401u); GUEST_RET(0);
  case 0x00435404: guest_interrupt(0xE6u, 0x00435404u); GUEST_RET(0);
  case 0x00435407: guest_interrupt(0xE7u, 0x00435407u); GUEST_RET(0);
  case 0x0043540a: guest_interrupt(0xE8u, 0x0043540Au); GUEST_RET(0);
  case 0x0043540d: guest_interrupt(0xE9u, 0x0043540Du); GUEST_RET(0);
  case 0x00435410: guest_interrupt(0xEAu, 0x00435410u); GUEST_RET(0);
  case 0x00435413: guest_interrupt(0xEBu, 0x00435413u); GUEST_RET(0);
  case 0x00435416: guest_interrupt(0xECu, 0x00435416u); GUEST_RET(0);
  case 0x00435419: guest_interrupt(0xEDu, 0x00435419u); GUEST_RET(0);
  case 0x0043541c: guest_interrupt(0xEEu, 0x0043541Cu); GUEST_RET(0);
  case 0x0043541f: guest_interrupt(0xEFu, 0x0043541Fu); GUEST_RET(0);
  case 0x00435422: guest_interrupt(0xF0u, 0x00435422u); GUEST_RET(0);
  case 0x00435425: guest_interrupt(0xF1u, 0x00435425u); GUEST_RET(0);
  case 0x00435428: guest_interrupt(0xF2u, 0x00435428u); GUEST_RET(0);
  case 0x0043542b: guest_interrupt(0xF3u, 0x0043542Bu); GUEST_RET(0);
  case 0x0043542e: guest_interrupt(0xF4u, 0x0043542Eu); GUEST_RET(0);
  case 0x00435431: guest_interrupt(0xF5u, 0x00435431u); GUEST_RET(0);
  case 0x00435434: guest_interrupt(0xF6u, 0x00435434u); GUEST_RET(0);
  case 0x00435437: guest_interrupt(0xF7u, 0x00435437u); GUEST_RET(0);
  case 0x0043543a: guest_interrupt(0xF8u, 0x0043543Au); GUEST_RET(0);
  case 0x0043543d: guest_interrupt(0xF9u, 0x0043543Du); GUEST_RET(0);
  case 0x00435440: guest_interrupt(0xFAu, 0x00435440u); GUEST_RET(0);
  case 0x00435443: guest_interrupt(0xFBu, 0x00435443u); GUEST_RET(0);
  case 0x00435446: guest_interrupt(0xFCu, 0x00435446u); GUEST_RET(0);
  case 0x00435449: guest_interrupt(0xFDu, 0x00435449u); GUEST_RET(0);
  case 0x0043544c: guest_interrupt(0xFEu, 0x0043544Cu); GUEST_RET(0);
  case 0x0043544f: guest_interrupt(0xFFu, 0x0043544Fu); GUEST_RET(0);

  // ---- rtl_dos_result: the carry of a DOS call into a result ----------------
  case 0x00435452:
    if (!unit_lazy_cf()) {
      reg[EAX] = guest_sub(reg[EAX], reg[EAX], 4);
      GUEST_RET(0);
    }
    [[fallthrough]];
  case 0x00435457:  // made-up resume point: the failure path
    reg[EAX] &= 0xFFFFu;
    guest_push32(reg[EAX]);
    CALL_ENTRY(0x00435D91u, 0x0043545Fu);
  case 0x0043545f:  // made-up resume point
    reg[EAX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_vfprintf_output: one character of formatted output ----------------
  case 0x00435466:
    guest_push32(reg[EBX]);
    reg[EBX] = reg[EAX];
    reg[EAX] = reg[EDX];
    reg[EDX] = ds_read32(reg[EBX]);
    CALL_OUT(RTL_STREAM_PUT_CHAR, 0x00435472u);
  case 0x00435472:  // made-up resume point
    ds_write32(reg[EBX] + 0x10, guest_inc(ds_read32(reg[EBX] + 0x10), 4));
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_vfprintf: formatted output to a stream -----------------------------
  // ESI = stream, EDI = the saved flags 0010h/0020h, EBP = 1 while an
  // unbuffered stream is made fully buffered for the call.
  case 0x00435477:
    guest_push32(reg[ECX]);
    guest_push32(reg[ESI]);
    guest_push32(reg[EDI]);
    guest_push32(reg[EBP]);
    reg[ESI] = reg[EAX];
    reg[EDI] = guest_logic(ds_read32(reg[ESI] + 0x0C) & 0x30u, 4);
    ds_write32(reg[ESI] + 0x0C, guest_logic(ds_read32(reg[ESI] + 0x0C) & ~0x30u, 4));
    guest_sub(ds_read32(reg[ESI] + 0x08), 0, 4);
    if (ds_read32(reg[ESI] + 0x08) != 0) GOTO_ENTRY(0x0043549Eu);
    guest_push32(reg[EDX]);
    guest_push32(reg[EBX]);
    reg[EAX] = reg[ESI];
    CALL_OUT(RTL_ALLOC_STREAM_BUFFER, 0x0043549Au);
  case 0x0043549a:  // made-up resume point
    reg[EBX] = guest_pop32();
    reg[EDX] = guest_pop32();
    [[fallthrough]];
  case 0x0043549e:  // made-up resume point
    reg[EBP] = guest_logic(0, 4);
    if (guest_logic(ds_read32(reg[ESI] + 0x0C) & 0x400u, 4) != 0) {
      ds_write32(reg[ESI] + 0x0C, (ds_read32(reg[ESI] + 0x0C) & ~0x400u) | 0x100u);
      reg[EBP] = 1;
    }
    reg[EAX] = reg[ESI];
    reg[ECX] = 0x00435466u;
    CALL_OUT(RTL_FORMAT_ENGINE, 0x004354C0u);
  case 0x004354c0:  // made-up resume point
    reg[ECX] = reg[EAX];
    if (guest_logic(reg[EBP], 4) == 0) GOTO_ENTRY(0x004354DCu);
    ds_write32(reg[ESI] + 0x0C, (ds_read32(reg[ESI] + 0x0C) & ~0x100u) | 0x400u);
    guest_push32(reg[ECX]);
    reg[EAX] = reg[ESI];
    CALL_OUT(RTL_FLUSH_STREAM, 0x004354D8u);
  case 0x004354d8:  // made-up resume point
    reg[ECX] = guest_pop32();
    [[fallthrough]];
  case 0x004354dc:  // made-up resume point
    if (guest_logic(ds_read32(reg[ESI] + 0x0C) & 0x20u, 4) != 0) reg[ECX] = 0xFFFFFFFFu;
    ds_write32(reg[ESI] + 0x0C, guest_logic(ds_read32(reg[ESI] + 0x0C) | reg[EDI], 4));
    reg[EAX] = reg[ECX];
    reg[EBP] = guest_pop32();
    reg[EDI] = guest_pop32();
    reg[ESI] = guest_pop32();
    reg[ECX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_set_errno, rtl_fail_invalid_argument, rtl_set_dos_error ------------
  case 0x004354fb:
    guest_push32(reg[EDX]);
    reg[EDX] = reg[EAX];
    CALL_OUT(RTL_ERRNO_ADDRESS, 0x00435503u);
  case 0x00435503:  // made-up resume point
    ds_write32(reg[EAX], reg[EDX]);
    reg[EDX] = guest_pop32();
    GUEST_RET(0);
  case 0x0043550e:
    reg[EAX] = 9;
    CALL_ENTRY(0x004354FBu, 0x00435518u);
  case 0x00435518:  // made-up resume point
    reg[EAX] = 0xFFFFFFFFu;
    GUEST_RET(0);
  case 0x0043551e:
    guest_push32(reg[EDX]);
    reg[EDX] = reg[EAX];
    CALL_OUT(RTL_DOS_ERROR_ADDRESS, 0x00435526u);
  case 0x00435526:  // made-up resume point
    ds_write32(reg[EAX], reg[EDX]);
    reg[EDX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_heap_alloc_in_segment: first fit in one segment ----------------------
  // EAX = size, EDX = data selector, EBX = segment. ESI walks the free list,
  // EDI keeps the largest size passed.
  case 0x0043552c: {
    guest_push32(reg[ESI]);
    guest_push32(reg[EDI]);
    guest_push32(reg[ECX]);
    push_segment(SEG_DS);
    load_segment(SEG_DS, static_cast<uint16_t>(reg[EDX]));
    if (guest_logic(reg[EAX], 4) == 0) GOTO_ENTRY(0x0043558Au);
    const uint32_t wanted = reg[EAX];
    reg[EAX] = guest_add(reg[EAX], 11, 4);
    if (reg[EAX] < wanted) GOTO_ENTRY(0x0043558Au);  // carry out of 32 bits
    reg[EAX] = guest_logic(reg[EAX] & ~7u, 4);
    guest_sub(reg[EAX], 16, 4);
    if (reg[EAX] < 16) reg[EAX] = 16;
    guest_sub(ds_read32(reg[EBX] + SEG_LARGEST), reg[EAX], 4);
    if (ds_read32(reg[EBX] + SEG_LARGEST) < reg[EAX]) GOTO_ENTRY(0x0043558Au);
    guest_sub(reg[EAX], ds_read32(reg[EBX] + SEG_BEFORE_ROVER), 4);
    if (reg[EAX] > ds_read32(reg[EBX] + SEG_BEFORE_ROVER)) GOTO_ENTRY(0x0043555Au);
    reg[ESI] = ds_read32(reg[EBX] + SEG_FIRST_FREE);
    reg[EDI] = guest_logic(0, 4);
    GOTO_ENTRY(0x00435562u);
  }
  case 0x0043555a:  // made-up resume point: start at the rover
    reg[ESI] = ds_read32(reg[EBX] + SEG_ROVER);
    reg[EDI] = ds_read32(reg[EBX] + SEG_BEFORE_ROVER);
    [[fallthrough]];
  case 0x00435562:  // made-up resume point: search loop
    reg[ECX] = ds_read32(reg[ESI]);
    guest_sub(reg[ECX], reg[EAX], 4);
    if (reg[ECX] >= reg[EAX]) GOTO_ENTRY(0x0043558Eu);
    if (reg[EDI] < reg[ECX]) reg[EDI] = reg[ECX];
    reg[ESI] = ds_read32(reg[ESI] + BLOCK_NEXT);
    reg[ECX] = reg[EBX] + SEG_SENTINEL;
    guest_sub(reg[ESI], reg[ECX], 4);
    if (reg[ESI] != reg[ECX]) GOTO_ENTRY(0x00435562u);
    ds_write32(reg[EBX] + SEG_LARGEST, reg[EDI]);  // the whole list was seen: exact
    [[fallthrough]];
  case 0x0043558a:  // made-up resume point: nothing found
    reg[EAX] = guest_logic(0, 4);
    GOTO_ENTRY(0x004355CEu);
  case 0x0043558e:  // made-up resume point: found
    ds_write32(reg[EBX] + SEG_BEFORE_ROVER, reg[EDI]);
    ds_write32(reg[EBX] + SEG_USED, guest_inc(ds_read32(reg[EBX] + SEG_USED), 4));
    reg[ECX] = guest_sub(ds_read32(reg[ESI]), reg[EAX], 4);
    guest_sub(reg[ECX], 16, 4);
    if (reg[ECX] >= 16) GOTO_ENTRY(0x004355AEu);
    // Taken whole: unlink; the rover moves to the previous free block.
    ds_write32(reg[EBX] + SEG_FREE, guest_dec(ds_read32(reg[EBX] + SEG_FREE), 4));
    reg[EDI] = ds_read32(reg[ESI] + BLOCK_PREVIOUS);
    reg[ECX] = ds_read32(reg[ESI] + BLOCK_NEXT);
    ds_write32(reg[EDI] + BLOCK_NEXT, reg[ECX]);
    ds_write32(reg[ECX] + BLOCK_PREVIOUS, reg[EDI]);
    ds_write32(reg[EBX] + SEG_ROVER, reg[EDI]);
    GOTO_ENTRY(0x004355C8u);
  case 0x004355ae:  // made-up resume point: split
    reg[EDI] = reg[ESI] + reg[EAX];
    ds_write32(reg[EDI], reg[ECX]);
    reg[ECX] = ds_read32(reg[ESI] + BLOCK_PREVIOUS);
    ds_write32(reg[EDI] + BLOCK_PREVIOUS, reg[ECX]);
    ds_write32(reg[ECX] + BLOCK_NEXT, reg[EDI]);
    reg[ECX] = ds_read32(reg[ESI] + BLOCK_NEXT);
    ds_write32(reg[EDI] + BLOCK_NEXT, reg[ECX]);
    ds_write32(reg[ECX] + BLOCK_PREVIOUS, reg[EDI]);
    ds_write32(reg[EBX] + SEG_ROVER, reg[EDI]);
    ds_write32(reg[ESI], reg[EAX]);
    [[fallthrough]];
  case 0x004355c8:  // made-up resume point: mark in use
    ds_write8(reg[ESI], static_cast<uint8_t>(guest_logic(ds_read8(reg[ESI]) | 1u, 1)));
    reg[EAX] = reg[ESI] + 4;
    [[fallthrough]];
  case 0x004355ce:  // made-up resume point: return
    pop_segment(SEG_DS);
    reg[ECX] = guest_pop32();
    reg[EDI] = guest_pop32();
    reg[ESI] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_heap_free_in_segment: free with joining ----------------------------
  // EAX = pointer, EDX = data selector, EBX = segment. ESI = block B,
  // ECX = its size s, EDI = the insertion point P (first free block above B).
  case 0x004355d4:
    guest_push32(reg[ESI]);
    guest_push32(reg[EDI]);
    guest_push32(reg[ECX]);
    push_segment(SEG_DS);
    load_segment(SEG_DS, static_cast<uint16_t>(reg[EDX]));
    if (guest_logic(reg[EAX], 4) == 0) GOTO_ENTRY(0x004356D8u);
    reg[ESI] = reg[EAX] - 4;
    reg[ECX] = ds_read32(reg[ESI]);
    if (guest_logic(reg[ECX] & 1u, 1) == 0) GOTO_ENTRY(0x004356D8u);  // not in use
    reg[ECX] = guest_logic(reg[ECX] & ~1u, 4);
    reg[EDI] = reg[ESI] + reg[ECX];
    reg[EAX] = ds_read32(reg[EDI]);
    if (guest_logic(reg[EAX] & 1u, 1) != 0) GOTO_ENTRY(0x00435600u);
    // The physically next block is free: B takes it over.
    guest_sub(ds_read32(reg[EBX] + SEG_ROVER), reg[EDI], 4);
    if (ds_read32(reg[EBX] + SEG_ROVER) == reg[EDI]) ds_write32(reg[EBX] + SEG_ROVER, reg[ESI]);
    reg[ECX] = guest_add(reg[ECX], ds_read32(reg[EDI]), 4);
    ds_write32(reg[ESI], reg[ECX]);
    reg[EAX] = ds_read32(reg[EDI] + BLOCK_PREVIOUS);
    reg[EDX] = ds_read32(reg[EDI] + BLOCK_NEXT);
    ds_write32(reg[EAX] + BLOCK_NEXT, reg[EDX]);
    ds_write32(reg[EDX] + BLOCK_PREVIOUS, reg[EAX]);
    ds_write32(reg[EBX] + SEG_FREE, guest_dec(ds_read32(reg[EBX] + SEG_FREE), 4));
    reg[EDI] = reg[EDX];
    GOTO_ENTRY(0x00435690u);
  case 0x00435600:  // made-up resume point: next block in use
    ds_write32(reg[ESI], reg[ECX]);
    reg[EAX] = ds_read32(reg[EBX] + SEG_ROVER);
    guest_sub(reg[ESI], reg[EAX], 4);
    if (reg[ESI] < reg[EAX]) GOTO_ENTRY(0x00435620u);
    reg[EDI] = ds_read32(reg[EAX] + BLOCK_NEXT);
    guest_sub(reg[ESI], reg[EDI], 4);
    if (reg[ESI] < reg[EDI]) GOTO_ENTRY(0x00435690u);
    reg[EDI] = ds_read32(reg[EBX] + SEG_LAST_FREE);
    guest_sub(reg[EDI], reg[ESI], 4);
    if (reg[EDI] >= reg[ESI]) GOTO_ENTRY(0x00435638u);
    reg[EDI] = reg[EBX] + SEG_SENTINEL;
    GOTO_ENTRY(0x00435690u);
  case 0x00435620:  // made-up resume point: B below the rover
    reg[EDI] = ds_read32(reg[EAX] + BLOCK_PREVIOUS);
    guest_sub(reg[EDI], reg[ESI], 4);
    if (reg[EDI] >= reg[ESI]) GOTO_ENTRY(0x0043562Cu);
    reg[EDI] = reg[EAX];
    GOTO_ENTRY(0x00435690u);
  case 0x0043562c:  // made-up resume point
    reg[EDI] = ds_read32(reg[EBX] + SEG_FIRST_FREE);
    guest_sub(reg[ESI], reg[EDI], 4);
    if (reg[ESI] < reg[EDI]) GOTO_ENTRY(0x00435690u);
    [[fallthrough]];
  case 0x00435638: {  // made-up resume point: search with a budget
    reg[EAX] = ds_read32(reg[EBX] + SEG_USED);
    reg[EDX] = 0;
    const uint32_t divisor = ds_read32(reg[EBX] + SEG_FREE) + 1;
    guest_div(divisor, 4, 0x00435645u);
    reg[EDX] = ds_read32(reg[EBX] + SEG_FREE);
    guest_sub(reg[EAX], reg[EDX], 4);
    if (reg[EAX] >= reg[EDX]) GOTO_ENTRY(0x00435670u);
    reg[EAX] = guest_add(reg[EAX], reg[EAX], 4);  // k = 2q
    const uint32_t in_use_less_free = ds_read32(reg[EBX] + SEG_USED) - reg[EDX];
    guest_sub(reg[EDX], in_use_less_free, 4);
    if (reg[EDX] >= in_use_less_free) reg[EAX] = 0;
    reg[EDI] = reg[ESI] + reg[ECX];
    [[fallthrough]];
  }
  case 0x00435656:  // made-up resume point: physical scan
    reg[EDX] = ds_read32(reg[EDI]);
    guest_sub(reg[EDX], END_MARKER, 4);
    if (reg[EDX] == END_MARKER) GOTO_ENTRY(0x00435670u);
    if (guest_logic(reg[EDX] & 1u, 1) == 0) GOTO_ENTRY(0x00435690u);
    reg[EDI] += reg[EDX] & ~1u;
    reg[EAX] = guest_dec(reg[EAX], 4);
    if (reg[EAX] != 0) GOTO_ENTRY(0x00435656u);
    [[fallthrough]];
  case 0x00435670:  // made-up resume point: walk of the free list
    reg[EDI] = ds_read32(reg[EBX] + SEG_ROVER);
    guest_sub(reg[ESI], reg[EDI], 4);
    if (reg[ESI] < reg[EDI]) reg[EDI] = ds_read32(reg[EBX] + SEG_FIRST_FREE);
    [[fallthrough]];
  case 0x0043567e:  // made-up resume point
    guest_sub(reg[ESI], reg[EDI], 4);
    if (reg[ESI] <= reg[EDI]) GOTO_ENTRY(0x00435690u);
    reg[EDI] = ds_read32(reg[EDI] + BLOCK_NEXT);
    GOTO_ENTRY(0x0043567Eu);
  case 0x00435690:  // made-up resume point: join with the block in front, or link
    reg[EAX] = ds_read32(reg[EDI] + BLOCK_PREVIOUS);
    reg[EDX] = reg[EAX] + ds_read32(reg[EAX]);
    guest_sub(reg[EDX], reg[ESI], 4);
    if (reg[EDX] != reg[ESI]) GOTO_ENTRY(0x004356A8u);
    reg[ECX] = guest_add(ds_read32(reg[EAX]), reg[ECX], 4);
    ds_write32(reg[EAX], reg[ECX]);
    if (ds_read32(reg[EBX] + SEG_ROVER) == reg[ESI]) ds_write32(reg[EBX] + SEG_ROVER, reg[EAX]);
    reg[ESI] = reg[EAX];
    GOTO_ENTRY(0x004356B8u);
  case 0x004356a8:  // made-up resume point
    ds_write32(reg[EBX] + SEG_FREE, guest_inc(ds_read32(reg[EBX] + SEG_FREE), 4));
    ds_write32(reg[ESI] + BLOCK_PREVIOUS, reg[EAX]);
    ds_write32(reg[ESI] + BLOCK_NEXT, reg[EDI]);
    ds_write32(reg[EAX] + BLOCK_NEXT, reg[ESI]);
    ds_write32(reg[EDI] + BLOCK_PREVIOUS, reg[ESI]);
    [[fallthrough]];
  case 0x004356b8:  // made-up resume point: counts and bounds
    ds_write32(reg[EBX] + SEG_USED, guest_dec(ds_read32(reg[EBX] + SEG_USED), 4));
    guest_sub(reg[ESI], ds_read32(reg[EBX] + SEG_ROVER), 4);
    if (reg[ESI] < ds_read32(reg[EBX] + SEG_ROVER) && ds_read32(reg[EBX] + SEG_BEFORE_ROVER) < reg[ECX])
      ds_write32(reg[EBX] + SEG_BEFORE_ROVER, reg[ECX]);
    guest_sub(ds_read32(reg[EBX] + SEG_LARGEST), reg[ECX], 4);
    if (ds_read32(reg[EBX] + SEG_LARGEST) < reg[ECX]) ds_write32(reg[EBX] + SEG_LARGEST, reg[ECX]);
    [[fallthrough]];
  case 0x004356d8:  // made-up resume point: return
    pop_segment(SEG_DS);
    reg[ECX] = guest_pop32();
    reg[EDI] = guest_pop32();
    reg[ESI] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_heap_unlink_segment ---------------------------------------------------
  case 0x004356df:
    guest_push32(reg[EDX]);
    reg[EDX] = ds_read32(reg[EAX] + SEG_NEXT);
    guest_sub(ds_read32(HEAP_ROVER), reg[EAX], 4);
    if (ds_read32(HEAP_ROVER) == reg[EAX]) ds_write32(HEAP_ROVER, reg[EDX]);
    guest_sub(ds_read32(HEAP_FREE_CACHE), reg[EAX], 4);
    if (ds_read32(HEAP_FREE_CACHE) == reg[EAX]) ds_write32(HEAP_FREE_CACHE, 0);
    guest_sub(ds_read32(HEAP_FIRST_SEGMENT), reg[EAX], 4);
    if (ds_read32(HEAP_FIRST_SEGMENT) == reg[EAX]) ds_write32(HEAP_FIRST_SEGMENT, reg[EDX]);
    reg[EBX] = ds_read32(reg[EAX] + SEG_PREVIOUS);
    if (guest_logic(reg[EBX], 4) != 0) ds_write32(reg[EBX] + SEG_NEXT, reg[EDX]);
    if (guest_logic(reg[EDX], 4) != 0) ds_write32(reg[EDX] + SEG_PREVIOUS, reg[EBX]);
    reg[EDX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_heap_release_free_segments: give entirely free segments back ------
  // ESI = segment, ECX = the segment after it (the unlink keeps ECX).
  case 0x00435730:
    guest_push32(reg[EBX]);
    guest_push32(reg[ECX]);
    guest_push32(reg[EDX]);
    guest_push32(reg[ESI]);
    guest_push32(reg[EDI]);
    reg[ESI] = ds_read32(HEAP_FIRST_SEGMENT);
    [[fallthrough]];
  case 0x0043573c:  // made-up resume point: loop over the segments
    if (guest_logic(reg[ESI], 4) == 0) GOTO_ENTRY(0x004357A0u);
    reg[ECX] = ds_read32(reg[ESI] + SEG_NEXT);
    reg[EAX] = guest_add(ds_read32(ds_read32(reg[ESI] + SEG_LAST_FREE)), SEG_HEADER, 4);
    guest_sub(reg[EAX], ds_read32(reg[ESI] + SEG_LENGTH), 4);
    if (reg[EAX] == ds_read32(reg[ESI] + SEG_LENGTH)) GOTO_ENTRY(0x00435754u);
    reg[ESI] = reg[ECX];
    GOTO_ENTRY(0x0043573Cu);
  case 0x00435754:  // made-up resume point: one free block fills the segment
    reg[EAX] = reg[ESI];
    CALL_ENTRY(0x004356DFu, 0x0043575Bu);
  case 0x0043575b:  // made-up resume point
    reg[EAX] = ds_read32(reg[ESI] - 4);
    if (guest_logic(reg[EAX], 4) == 0) GOTO_ENTRY(0x00435770u);
    push_segment(SEG_ES);
    load_segment(SEG_ES, static_cast<uint16_t>(reg[EAX]));
    set_high8(EAX, 0x49u);
    guest_interrupt(0x21, 0x00435769u);
    pop_segment(SEG_ES);
    GOTO_ENTRY(0x00435790u);
  case 0x00435770: {  // made-up resume point: a DPMI memory block
    const uint32_t handle = ds_read32(reg[ESI] - 8);
    set_low16(EDI, handle);
    set_low16(ESI, handle >> 16);
    set_low16(EAX, 0x0502u);
    guest_interrupt(0x31, 0x0043578Au);
    [[fallthrough]];
  }
  case 0x00435790:  // made-up resume point: on with the taken next
    reg[ESI] = reg[ECX];
    GOTO_ENTRY(0x0043573Cu);
  case 0x004357a0:  // made-up resume point: return
    reg[EDI] = guest_pop32();
    reg[ESI] = guest_pop32();
    reg[EDX] = guest_pop32();
    reg[ECX] = guest_pop32();
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_heap_link_segment: a new segment into the list, initialised --------
  // EBX = the segment before it, EDX = the one after it.
  case 0x0043588b:
    guest_push32(reg[EBX]);
    guest_push32(reg[EDX]);
    reg[EBX] = guest_logic(0, 4);
    reg[EDX] = ds_read32(HEAP_FIRST_SEGMENT);
    [[fallthrough]];
  case 0x00435895:  // made-up resume point: search loop
    if (guest_logic(reg[EDX], 4) == 0) GOTO_ENTRY(0x004358A5u);
    guest_sub(reg[EDX], reg[EAX], 4);
    if (reg[EDX] >= reg[EAX]) GOTO_ENTRY(0x004358A5u);
    reg[EBX] = reg[EDX];
    reg[EDX] = ds_read32(reg[EDX] + SEG_NEXT);
    GOTO_ENTRY(0x00435895u);
  case 0x004358a5:  // made-up resume point: link
    ds_write32(reg[EAX] + SEG_PREVIOUS, reg[EBX]);
    ds_write32(reg[EAX] + SEG_NEXT, reg[EDX]);
    if (guest_logic(reg[EBX], 4) != 0) ds_write32(reg[EBX] + SEG_NEXT, reg[EAX]);
    else ds_write32(HEAP_FIRST_SEGMENT, reg[EAX]);
    if (guest_logic(reg[EDX], 4) != 0) ds_write32(reg[EDX] + SEG_PREVIOUS, reg[EAX]);
    ds_write32(reg[EAX] + SEG_SENTINEL, 0);
    ds_write32(reg[EAX] + SEG_BEFORE_ROVER, 0);
    ds_write32(reg[EAX] + SEG_USED, 0);
    ds_write32(reg[EAX] + SEG_FREE, 0);
    reg[EBX] = reg[EAX] + SEG_SENTINEL;
    ds_write32(reg[EAX] + SEG_LAST_FREE, reg[EBX]);
    ds_write32(reg[EAX] + SEG_FIRST_FREE, reg[EBX]);
    ds_write32(reg[EAX] + SEG_ROVER, reg[EBX]);
    reg[EBX] = guest_sub(ds_read32(reg[EAX] + SEG_LENGTH), SEG_HEADER, 4);
    ds_write32(reg[EAX] + SEG_HEADER, reg[EBX]);
    reg[EDX] = ds_read32(reg[EAX] + SEG_LENGTH);
    ds_write32(reg[EAX] + reg[EDX], END_MARKER);
    reg[EAX] = guest_add(reg[EAX], SEG_HEADER, 4);
    reg[EDX] = guest_pop32();
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_heap_top_free_size: the free block that ends at the break ----------
  case 0x004358ff:
    guest_push32(reg[EBX]);
    guest_push32(reg[EDX]);
    reg[EAX] = ds_read32(HEAP_FIRST_SEGMENT);
    if (guest_logic(reg[EAX], 4) == 0) GOTO_ENTRY(0x00435945u);
    reg[EBX] = ds_read32(reg[EAX] + SEG_LAST_FREE);
    reg[EDX] = ds_read32(reg[EBX]);
    reg[EBX] = reg[EBX] + reg[EDX] + 4;
    refresh_break_from_limit();
    guest_sub(reg[EBX], ds_read32(MEMORY_BREAK), 4);
    if (reg[EBX] != ds_read32(MEMORY_BREAK)) GOTO_ENTRY(0x00435945u);
    reg[EAX] = reg[EDX];
    GOTO_ENTRY(0x00435947u);
  case 0x00435945:  // made-up resume point
    reg[EAX] = guest_logic(0, 4);
    [[fallthrough]];
  case 0x00435947:  // made-up resume point: return
    reg[EDX] = guest_pop32();
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_heap_request_block: a new area from DPMI, else from DOS -------------
  // The size S stays in the stack slot [ESP].
  case 0x0043594f:
    guest_push32(reg[EBX]);
    guest_push32(reg[ECX]);
    guest_push32(reg[EDX]);
    guest_push32(reg[ESI]);
    guest_push32(reg[EDI]);
    guest_push32(reg[EAX]);
    set_low16(EBX, reg[EAX] >> 16);
    set_low16(ECX, reg[EAX]);
    CALL_ENTRY(0x00435730u, 0x00435962u);
  case 0x00435962:  // made-up resume point
    set_low16(EAX, 0x0501u);
    guest_interrupt(0x31, 0x00435966u);
    if (unit_lazy_cf()) GOTO_ENTRY(0x0043598Eu);
    reg[EBX] = guest_logic(((reg[EBX] & 0xFFFFu) << 16) | (reg[ECX] & 0xFFFFu), 4);
    if (reg[EBX] == 0) GOTO_ENTRY(0x0043598Eu);
    ds_write16(reg[EBX], static_cast<uint16_t>(reg[EDI]));
    ds_write16(reg[EBX] + 2, static_cast<uint16_t>(reg[ESI]));
    ds_write32(reg[EBX] + 4, 0);
    ds_write32(reg[EBX] + 8, stack_read32(0) - 8);
    reg[EAX] = reg[EBX] + 8;
    GOTO_ENTRY(0x00435A12u);
  case 0x0043598e:  // made-up resume point: DOS memory
    guest_sub(ds_read32(DOS_RESERVE), 0x100000u, 4);
    if (ds_read32(DOS_RESERVE) >= 0x100000u) ds_write32(DOS_RESERVE, 0xFFFFFu);
    guest_sub(stack_read32(0), 0x10000u, 4);
    if (stack_read32(0) > 0x10000u) GOTO_ENTRY(0x00435A10u);
    reg[EBX] = guest_logic((ds_read32(DOS_RESERVE) >> 4) | 1u, 4);
    set_high8(EAX, 0x48u);
    guest_interrupt(0x21, 0x004359B5u);
    carry_into_eax();
    if (guest_logic(reg[EAX], 4) & 0x80000000u) GOTO_ENTRY(0x00435A10u);
    reg[EDX] = reg[EAX];  // the reserve's selector
    reg[EBX] = guest_shr(stack_read32(0), 4, 4);
    set_high8(EAX, 0x48u);
    guest_interrupt(0x21, 0x004359CBu);
    carry_into_eax();
    reg[ESI] = reg[EAX];  // the area's selector, bit 31 = failed
    push_segment(SEG_ES);
    load_segment(SEG_ES, static_cast<uint16_t>(reg[EDX]));
    set_high8(EAX, 0x49u);
    guest_interrupt(0x21, 0x004359DCu);
    pop_segment(SEG_ES);
    if (guest_logic(reg[ESI], 4) & 0x80000000u) GOTO_ENTRY(0x00435A10u);
    reg[EBX] = reg[ESI] & 0xFFFFu;
    set_low16(EAX, 0x0006u);
    guest_interrupt(0x31, 0x004359F1u);
    reg[ECX] = ((reg[ECX] & 0xFFFFu) << 16) | (reg[EDX] & 0xFFFFu);
    ds_write32(reg[ECX] + 4, reg[EBX]);
    ds_write32(reg[ECX] + 8, stack_read32(0) - 8);
    reg[EAX] = reg[ECX] + 8;
    GOTO_ENTRY(0x00435A12u);
  case 0x00435a10:  // made-up resume point: no area
    reg[EAX] = guest_logic(0, 4);
    [[fallthrough]];
  case 0x00435a12:  // made-up resume point: return
    reg[ESP] += 4;
    reg[EDI] = guest_pop32();
    reg[ESI] = guest_pop32();
    reg[EDX] = guest_pop32();
    reg[ECX] = guest_pop32();
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_heap_add_segment: a new segment from the host ------------------------
  // The working size stays in the stack slot [ESP]; EBX = the new area.
  case 0x00435a20:
    guest_push32(reg[EBX]);
    guest_push32(reg[ECX]);
    guest_push32(reg[EDX]);
    guest_push32(reg[ESI]);
    guest_push32(reg[EDI]);
    guest_push32(reg[EAX]);
    guest_sub(ds_read32(HEAP_MAY_GROW), 0, 4);
    if (ds_read32(HEAP_MAY_GROW) == 0) GOTO_ENTRY(0x00435AC0u);
    guest_sub(ds_read32(MEMORY_BREAK), BREAK_FIXED, 4);
    if (ds_read32(MEMORY_BREAK) == BREAK_FIXED) GOTO_ENTRY(0x00435AC0u);
    reg[EAX] = reg[ESP];
    CALL_ENTRY(0x00435C1Cu, 0x00435A47u);
  case 0x00435a47:  // made-up resume point
    if (guest_logic(reg[EAX], 4) == 0) GOTO_ENTRY(0x00435AC0u);
    guest_sub(ds_read8(EXTENDER_KIND), 1, 1);
    if (ds_read8(EXTENDER_KIND) != 1) GOTO_ENTRY(0x00435A68u);
    reg[EAX] = stack_read32(0);
    CALL_ENTRY(0x0043594Fu, 0x00435A5Au);
  case 0x00435a5a:  // made-up resume point
    reg[EBX] = reg[EAX];
    if (guest_logic(reg[EBX], 4) == 0) GOTO_ENTRY(0x00435AC0u);
    stack_write32(0, ds_read32(reg[EBX]));
    GOTO_ENTRY(0x00435A80u);
  case 0x00435a68:  // made-up resume point: the extender's own allocation call
    reg[EBX] = stack_read32(0);
    reg[EAX] = 0x80004800u;
    guest_interrupt(0x21, 0x00435A72u);
    if (unit_lazy_cf()) reg[EAX] = 0;
    reg[EBX] = reg[EAX];
    stack_write32(0, stack_read32(0) - 4);
    if (guest_logic(reg[EBX], 4) == 0) GOTO_ENTRY(0x00435AC0u);
    [[fallthrough]];
  case 0x00435a80: {  // made-up resume point: the area's length
    const uint32_t slot = stack_read32(0);
    reg[ECX] = guest_sub(slot, 4, 4);
    if (slot < 4) GOTO_ENTRY(0x00435AC0u);
    guest_sub(reg[ECX], 55, 4);
    if (reg[ECX] <= 55) GOTO_ENTRY(0x00435AC0u);
    stack_write32(0, reg[ECX]);
    ds_write32(reg[EBX] + SEG_LENGTH, reg[ECX]);
    reg[EAX] = reg[EBX];
    CALL_ENTRY(0x0043588Bu, 0x00435A9Cu);
  }
  case 0x00435a9c:  // made-up resume point: the whole area as one block, freed
    ds_write32(reg[EAX], guest_logic(ds_read32(reg[EAX]) | 1u, 4));
    ds_write32(reg[EBX] + SEG_USED, guest_inc(ds_read32(reg[EBX] + SEG_USED), 4));
    ds_write32(reg[EBX] + SEG_LARGEST, 0xFFFFFFFFu);
    reg[EAX] += 4;
    CALL_OUT(RTL_FREE, 0x00435AB9u);
  case 0x00435ab9:  // made-up resume point
    reg[EAX] = 1;
    GOTO_ENTRY(0x00435AC2u);
  case 0x00435ac0:  // made-up resume point: no growth
    reg[EAX] = guest_logic(0, 4);
    [[fallthrough]];
  case 0x00435ac2:  // made-up resume point: return
    reg[ESP] += 4;
    reg[EDI] = guest_pop32();
    reg[ESI] = guest_pop32();
    reg[EDX] = guest_pop32();
    reg[ECX] = guest_pop32();
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_heap_grow: more heap through the break or a new segment -------------
  // [ESP] = the working size; ESI = the new break b, EAX = the old break o,
  // EDI = the area's size A, EBX = the segment S.
  case 0x00435ad0:
    guest_push32(reg[EBX]);
    guest_push32(reg[ECX]);
    guest_push32(reg[EDX]);
    guest_push32(reg[ESI]);
    guest_push32(reg[EBP]);
    guest_push32(reg[EAX]);
    if (!extender_takes_areas()) GOTO_ENTRY(0x00435AF0u);
    reg[EAX] = stack_read32(0);
    CALL_ENTRY(0x00435A20u, 0x00435AEBu);
  case 0x00435aeb:  // made-up resume point
    GOTO_ENTRY(0x00435C0Eu);
  case 0x00435af0:  // made-up resume point: growth through the break
    guest_sub(ds_read32(HEAP_MAY_GROW), 0, 4);
    if (ds_read32(HEAP_MAY_GROW) == 0) GOTO_ENTRY(0x00435C0Cu);
    guest_sub(ds_read32(MEMORY_BREAK), BREAK_FIXED, 4);
    if (ds_read32(MEMORY_BREAK) == BREAK_FIXED) GOTO_ENTRY(0x00435C0Cu);
    reg[EAX] = reg[ESP];
    CALL_ENTRY(0x00435C1Cu, 0x00435B0Fu);
  case 0x00435b0f: {  // made-up resume point
    if (guest_logic(reg[EAX], 4) == 0) GOTO_ENTRY(0x00435C0Cu);
    refresh_break_from_limit();
    const uint32_t old_break = ds_read32(MEMORY_BREAK);
    reg[EAX] = guest_add(stack_read32(0), old_break, 4);
    if (reg[EAX] < old_break) reg[EAX] = BREAK_FIXED;  // carry
    reg[ESI] = reg[EAX];
    CALL_OUT(RTL_SET_BREAK, 0x00435B2Eu);
  }
  case 0x00435b2e:  // made-up resume point
    guest_sub(reg[EAX], 0xFFFFFFFFu, 4);
    if (reg[EAX] == 0xFFFFFFFFu) GOTO_ENTRY(0x00435C0Cu);
    guest_sub(reg[EAX], 0xFFFFFFF8u, 4);
    if (reg[EAX] > 0xFFFFFFF8u) GOTO_ENTRY(0x00435C0Cu);
    guest_sub(reg[EAX], reg[ESI], 4);
    if (reg[EAX] >= reg[ESI]) GOTO_ENTRY(0x00435C0Cu);
    reg[EDI] = guest_sub(reg[ESI], reg[EAX], 4);
    guest_sub(reg[EDI], 4, 4);
    if (reg[EDI] < 4) GOTO_ENTRY(0x00435C0Cu);
    stack_write32(0, reg[EDI] - 4);
    reg[EBX] = ds_read32(HEAP_FIRST_SEGMENT);
    [[fallthrough]];
  case 0x00435b5e:  // made-up resume point: find the segment the old break lies in
    if (guest_logic(reg[EBX], 4) == 0) GOTO_ENTRY(0x00435B9Au);
    reg[EDX] = ds_read32(reg[EBX] + SEG_NEXT);
    if (guest_logic(reg[EDX], 4) == 0) GOTO_ENTRY(0x00435B76u);
    guest_sub(reg[EAX], reg[EDX], 4);
    if (reg[EAX] < reg[EDX]) GOTO_ENTRY(0x00435B76u);
    reg[EBX] = reg[EDX];
    GOTO_ENTRY(0x00435B5Eu);
  case 0x00435b76:  // made-up resume point
    reg[EDX] = reg[EBX] + ds_read32(reg[EBX] + SEG_LENGTH);
    reg[ECX] = reg[EAX] - 4;
    guest_sub(reg[EDX], reg[ECX], 4);
    if (reg[EDX] != reg[ECX]) GOTO_ENTRY(0x00435B9Au);
    // The segment's end marker is the last dword before the area: extend it.
    stack_write32(0, reg[EDI]);
    ds_write32(reg[EBX] + SEG_LENGTH, guest_add(ds_read32(reg[EBX] + SEG_LENGTH), reg[EDI], 4));
    ds_write32(reg[EDX] + reg[EDI], END_MARKER);
    reg[EAX] = reg[EDX];
    GOTO_ENTRY(0x00435BDCu);
  case 0x00435b9a:  // made-up resume point: a segment of its own
    reg[ECX] = stack_read32(0);
    guest_sub(reg[ECX], 55, 4);
    if (reg[ECX] <= 55) GOTO_ENTRY(0x00435C0Cu);
    ds_write32(reg[EAX] + SEG_LENGTH, reg[ECX]);
    CALL_ENTRY(0x0043588Bu, 0x00435BB0u);
  case 0x00435bb0:  // made-up resume point
    reg[EBX] = reg[EAX] - SEG_HEADER;
    stack_write32(0, ds_read32(reg[EAX]));
    [[fallthrough]];
  case 0x00435bdc:  // made-up resume point: the new block, freed
    ds_write32(reg[EAX], guest_logic(stack_read32(0) | 1u, 4));
    ds_write32(reg[EBX] + SEG_USED, guest_inc(ds_read32(reg[EBX] + SEG_USED), 4));
    ds_write32(reg[EBX] + SEG_LARGEST, 0xFFFFFFFFu);
    reg[EAX] += 4;
    CALL_OUT(RTL_FREE, 0x00435C02u);
  case 0x00435c02:  // made-up resume point
    reg[EAX] = 1;
    GOTO_ENTRY(0x00435C0Eu);
  case 0x00435c0c:  // made-up resume point: no growth
    reg[EAX] = guest_logic(0, 4);
    [[fallthrough]];
  case 0x00435c0e:  // made-up resume point: return
    reg[ESP] += 4;
    reg[EBP] = guest_pop32();
    reg[ESI] = guest_pop32();
    reg[EDX] = guest_pop32();
    reg[ECX] = guest_pop32();
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_heap_adjust_growth: a growth request in whole pages ----------------
  // EBX = the address of the size dword.
  case 0x00435c1c:
    guest_push32(reg[EBX]);
    guest_push32(reg[EDX]);
    guest_push32(reg[ESI]);
    reg[EBX] = reg[EAX];
    reg[EAX] = guest_add(ds_read32(reg[EBX]), 11, 4);
    reg[EAX] = guest_logic(reg[EAX] & ~7u, 4);
    if (reg[EAX] == 0) GOTO_ENTRY(0x00435C91u);
    if (!extender_takes_areas()) GOTO_ENTRY(0x00435C48u);
    reg[EAX] = guest_add(reg[EAX], 8, 4);  // room for the area's prefix
    GOTO_ENTRY(0x00435C54u);
  case 0x00435c48:  // made-up resume point: the top free block will be extended
    reg[ESI] = reg[EAX];
    CALL_ENTRY(0x004358FFu, 0x00435C4Fu);
  case 0x00435c4f:  // made-up resume point
    reg[EAX] = guest_sub(reg[ESI], reg[EAX], 4);
    [[fallthrough]];
  case 0x00435c54: {  // made-up resume point
    ds_write32(reg[EBX], reg[EAX]);
    const uint32_t t = reg[EAX];
    reg[EAX] = guest_add(reg[EAX], 0x3C, 4);
    if (reg[EAX] < t) GOTO_ENTRY(0x00435C91u);
    guest_sub(reg[EAX], ds_read32(HEAP_MIN_GROWTH), 4);
    if (reg[EAX] < ds_read32(HEAP_MIN_GROWTH)) reg[EAX] = ds_read32(HEAP_MIN_GROWTH) & ~1u;
    ds_write32(reg[EBX], reg[EAX]);
    const uint32_t t2 = reg[EAX];
    reg[EAX] = guest_add(reg[EAX], 0x0FFF, 4);
    if (reg[EAX] < t2) GOTO_ENTRY(0x00435C91u);
    reg[EAX] = guest_logic(reg[EAX] & 0xFFFFF000u, 4);
    ds_write32(reg[EBX], reg[EAX]);
    reg[EAX] = reg[EAX] != 0 ? 1u : 0u;
    GOTO_ENTRY(0x00435C93u);
  }
  case 0x00435c91:  // made-up resume point
    reg[EAX] = guest_logic(0, 4);
    [[fallthrough]];
  case 0x00435c93:  // made-up resume point: return
    reg[ESI] = guest_pop32();
    reg[EDX] = guest_pop32();
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_memory_need_hook: no memory can be made free -------------------------
  case 0x00435c99:
    reg[EAX] = guest_logic(0, 4);
    GUEST_RET(0);

  // ---- rtl_call_main: stack reservation, then the game's main routine ----------
  case 0x00435c9c:
    guest_push32(reg[EDX]);
    guest_push32(reg[EBP]);
    reg[EBP] = reg[ESP];
    reg[EDX] = guest_add(ds_read32(MAIN_RESERVE_SIZE), 3, 4);
    reg[EDX] = guest_logic(reg[EDX] & ~3u, 4);
    CALL_ENTRY(0x00435EA1u, 0x00435CB4u);
  case 0x00435cb4:  // made-up resume point
    guest_sub(reg[EDX], reg[EAX], 4);
    if (reg[EDX] >= reg[EAX]) GOTO_ENTRY(0x00435CC0u);
    reg[ESP] = guest_sub(reg[ESP], reg[EDX], 4);
    reg[EAX] = reg[ESP];
    GOTO_ENTRY(0x00435CC2u);
  case 0x00435cc0:  // made-up resume point: no room to reserve
    reg[EAX] = guest_logic(0, 4);
    [[fallthrough]];
  case 0x00435cc2:  // made-up resume point
    reg[EAX] = guest_add(reg[EAX], ds_read32(MAIN_RESERVE_SIZE), 4);
    ds_write32(MAIN_RESERVE_TOP, reg[EAX]);
    CALL_OUT(RTL_LOCK_DS_LOADER, 0x00435CD2u);
  case 0x00435cd2:  // made-up resume point
    reg[EAX] = ds_read32(MAIN_ARGUMENT_COUNT);
    reg[EDX] = ds_read32(MAIN_ARGUMENT_ARRAY);
    CALL_OUT(GUEST_MAIN, 0x00435CE2u);
  case 0x00435ce2:  // made-up resume point
    CALL_OUT(RTL_EXIT, 0x00435CE7u);
  case 0x00435ce7:  // made-up resume point: should the exit come back
    reg[ESP] = reg[EBP];
    reg[EBP] = guest_pop32();
    reg[EDX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_run_initializers (AL = highest priority) ---------------------------
  // DL = the limit, AH = the best priority so far, EDI = the chosen record.
  case 0x00435cec:
    guest_push32(reg[ESI]);
    guest_push32(reg[EDI]);
    guest_push32(reg[EBX]);
    guest_push32(reg[EDX]);
    push_segment(SEG_ES);
    set_low8(EDX, reg[EAX]);
    [[fallthrough]];
  case 0x00435cf6:  // made-up resume point: search
    set_high8(EAX, reg[EDX]);
    reg[EDI] = guest_logic(0, 4);
    reg[ESI] = INITIALIZERS_FIRST;
    [[fallthrough]];
  case 0x00435d01:  // made-up resume point: walk
    guest_sub(reg[ESI], INITIALIZERS_END, 4);
    if (reg[ESI] >= INITIALIZERS_END) GOTO_ENTRY(0x00435D1Au);
    guest_sub(ds_read8(reg[ESI]), 2, 1);
    if (ds_read8(reg[ESI]) != 2) {
      const uint32_t priority = ds_read8(reg[ESI] + 1);
      guest_sub(priority, (reg[EAX] >> 8) & 0xFFu, 1);
      if (priority <= ((reg[EAX] >> 8) & 0xFFu)) {
        reg[EDI] = reg[ESI];
        set_high8(EAX, priority);
      }
    }
    reg[ESI] = guest_add(reg[ESI], 6, 4);
    GOTO_ENTRY(0x00435D01u);
  case 0x00435d1a:  // made-up resume point
    if (guest_logic(reg[EDI], 4) == 0) GOTO_ENTRY(0x00435D2Du);
    reg[EAX] = ds_read32(reg[EDI] + 2);
    if (guest_logic(reg[EAX], 4) == 0) GOTO_ENTRY(0x00435D28u);
    load_segment(SEG_ES, g_cpu.seg_sel[SEG_DS]);
    guest_push32(reg[EDX]);
    CALL_ENTRY(reg[EAX], 0x00435D27u);
  case 0x00435d27:  // made-up resume point
    reg[EDX] = guest_pop32();
    [[fallthrough]];
  case 0x00435d28:  // made-up resume point: done
    ds_write8(reg[EDI], 2);
    GOTO_ENTRY(0x00435CF6u);
  case 0x00435d2d:  // made-up resume point: return
    pop_segment(SEG_ES);
    reg[EDX] = guest_pop32();
    reg[EBX] = guest_pop32();
    reg[EDI] = guest_pop32();
    reg[ESI] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_run_finalizers (AL = lowest, DL = highest priority) ------------------
  case 0x00435d37:
    guest_push32(reg[ESI]);
    guest_push32(reg[EDI]);
    guest_push32(reg[EBX]);
    push_segment(SEG_ES);
    reg[EDX] = (reg[EDX] & 0xFFFF0000u) | ((reg[EDX] & 0xFFu) << 8) | (reg[EAX] & 0xFFu);
    [[fallthrough]];
  case 0x00435d43:  // made-up resume point: search
    set_high8(EAX, reg[EDX]);
    reg[EDI] = guest_logic(0, 4);
    reg[ESI] = FINALIZERS_FIRST;
    [[fallthrough]];
  case 0x00435d4e:  // made-up resume point: walk
    guest_sub(reg[ESI], FINALIZERS_END, 4);
    if (reg[ESI] >= FINALIZERS_END) GOTO_ENTRY(0x00435D67u);
    guest_sub(ds_read8(reg[ESI]), 2, 1);
    if (ds_read8(reg[ESI]) != 2) {
      const uint32_t priority = ds_read8(reg[ESI] + 1);
      guest_sub(priority, (reg[EAX] >> 8) & 0xFFu, 1);
      if (priority >= ((reg[EAX] >> 8) & 0xFFu)) {
        reg[EDI] = reg[ESI];
        set_high8(EAX, priority);
      }
    }
    reg[ESI] = guest_add(reg[ESI], 6, 4);
    GOTO_ENTRY(0x00435D4Eu);
  case 0x00435d67: {  // made-up resume point
    if (guest_logic(reg[EDI], 4) == 0) GOTO_ENTRY(0x00435D88u);
    const uint32_t highest = (reg[EDX] >> 8) & 0xFFu;
    guest_sub(ds_read8(reg[EDI] + 1), highest, 1);
    if (ds_read8(reg[EDI] + 1) > highest) GOTO_ENTRY(0x00435D83u);  // retired without a call
    reg[EAX] = ds_read32(reg[EDI] + 2);
    if (guest_logic(reg[EAX], 4) == 0) GOTO_ENTRY(0x00435D83u);
    load_segment(SEG_ES, g_cpu.seg_sel[SEG_DS]);
    guest_push32(reg[EDX]);
    CALL_ENTRY(reg[EAX], 0x00435D82u);
  }
  case 0x00435d82:  // made-up resume point
    reg[EDX] = guest_pop32();
    [[fallthrough]];
  case 0x00435d83:  // made-up resume point: done
    ds_write8(reg[EDI], 2);
    GOTO_ENTRY(0x00435D43u);
  case 0x00435d88:  // made-up resume point: return
    pop_segment(SEG_ES);
    reg[EBX] = guest_pop32();
    reg[EDI] = guest_pop32();
    reg[ESI] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_set_errno_from_dos: both error variables from a DOS code -------------
  // EBX = the whole code, DL = its low byte, narrowed to a table index.
  case 0x00435d91:
    guest_push32(reg[EBX]);
    guest_push32(reg[EDX]);
    reg[EBX] = reg[EAX];
    reg[EAX] &= 0xFFu;
    set_low8(EDX, reg[EAX]);
    CALL_ENTRY(0x0043551Eu, 0x00435D9Fu);
  case 0x00435d9f: {  // made-up resume point
    guest_sub(reg[EBX], 0xFF, 4);
    if (reg[EBX] > 0xFFu) {
      reg[EAX] = (reg[EBX] >> 8) & 0xFFu;  // the error number itself
      CALL_ENTRY(0x004354FBu, 0x00435DB3u);
    }
    uint32_t k = reg[EDX] & 0xFFu;
    guest_sub(ds_read8(DOS_MAJOR_VERSION), 3, 1);
    if (ds_read8(DOS_MAJOR_VERSION) >= 3) {
      if (k == 0x50) k = 0x0E;
      else if (k > 0x22) k = 0x13;
      else if (k >= 0x20) k = 0x05;
    }
    guest_sub(k, 0x13, 1);
    if (k > 0x13) k = 0x13;
    reg[EDX] = k;
    reg[EAX] = ds_read8(DOS_ERROR_TABLE + k);
    CALL_ENTRY(0x004354FBu, 0x00435DF9u);
  }
  case 0x00435db3:  // made-up resume point
    GOTO_ENTRY(0x00435DF9u);
  case 0x00435df9:  // made-up resume point: return
    reg[EAX] = 0xFFFFFFFFu;
    reg[EDX] = guest_pop32();
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_get_handle_mode ---------------------------------------------------------
  // EBX = the handle.
  case 0x00435e02:
    guest_push32(reg[EBX]);
    guest_push32(reg[ECX]);
    guest_push32(reg[EDX]);
    guest_sub(reg[EAX], ds_read32(HANDLE_COUNT), 4);
    if (reg[EAX] < ds_read32(HANDLE_COUNT)) GOTO_ENTRY(0x00435E14u);
    reg[EAX] = guest_logic(0, 4);
    GOTO_ENTRY(0x00435E4Fu);
  case 0x00435e14:  // made-up resume point
    reg[EBX] = reg[EAX];
    guest_sub(reg[EAX], 5, 4);
    if (reg[EAX] > 5) GOTO_ENTRY(0x00435E44u);
    reg[EDX] = ds_read32(HANDLE_MODE_TABLE);
    if (guest_logic(ds_read32(reg[EDX] + 4 * reg[EBX]) & 0x4000u, 4) != 0) GOTO_ENTRY(0x00435E44u);
    ds_write32(reg[EDX] + 4 * reg[EBX], ds_read32(reg[EDX] + 4 * reg[EBX]) | 0x4000u);
    reg[EAX] = reg[EBX];
    CALL_OUT(RTL_ISATTY, 0x00435E35u);
  case 0x00435e35:  // made-up resume point
    if (guest_logic(reg[EAX], 4) == 0) GOTO_ENTRY(0x00435E44u);
    reg[EDX] = ds_read32(HANDLE_MODE_TABLE);
    ds_write32(reg[EDX] + 4 * reg[EBX], guest_logic(ds_read32(reg[EDX] + 4 * reg[EBX]) | 0x2000u, 4));
    [[fallthrough]];
  case 0x00435e44:  // made-up resume point
    reg[EDX] = ds_read32(HANDLE_MODE_TABLE);
    reg[EAX] = ds_read32(reg[EDX] + 4 * reg[EBX]);
    [[fallthrough]];
  case 0x00435e4f:  // made-up resume point: return
    reg[EDX] = guest_pop32();
    reg[ECX] = guest_pop32();
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_set_handle_mode ------------------------------------------------------------
  case 0x00435e57:
    guest_push32(reg[EBX]);
    reg[EBX] = ds_read32(HANDLE_MODE_TABLE);
    reg[EDX] = guest_logic(reg[EDX] | 0x4000u, 4);
    ds_write32(reg[EBX] + 4 * reg[EAX], reg[EDX]);
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_close_handle: DOS close, then the mode word of a closed handle --------
  case 0x00435e6c:
    guest_push32(reg[EBX]);
    guest_push32(reg[ECX]);
    guest_push32(reg[EDX]);
    reg[EBX] = reg[EAX];
    set_high8(EAX, 0x3Eu);
    guest_interrupt(0x21, 0x00435E75u);
    carry_into_eax();
    if (guest_logic(reg[EAX], 4) & 0x80000000u) {
      reg[EAX] = 4;
      CALL_ENTRY(0x004354FBu, 0x00435E8Au);
    }
    reg[EAX] = reg[EBX];
    reg[EDX] = guest_logic(0, 4);
    CALL_ENTRY(0x00435E57u, 0x00435E95u);
  case 0x00435e8a:  // made-up resume point: the close failed
    reg[EAX] = 0xFFFFFFFFu;
    GOTO_ENTRY(0x00435E99u);
  case 0x00435e95:  // made-up resume point
    reg[EAX] = guest_logic(0, 4);
    [[fallthrough]];
  case 0x00435e99:  // made-up resume point: return
    reg[EDX] = guest_pop32();
    reg[ECX] = guest_pop32();
    reg[EBX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_stack_room, rtl_record_stack_selector ----------------------------------
  case 0x00435ea1:
    reg[EAX] = guest_sub(reg[ESP], ds_read32(STACK_LOW), 4);
    GUEST_RET(0);
  case 0x00435eaa:
    ds_write16(STACK_SELECTOR_COPY, g_cpu.seg_sel[SEG_SS]);
    GUEST_RET(0);

  // ---- rtl_strnicmp: compare at most EBX bytes, letters folded to lower case ----
  // ECX = text 1, EDX = text 2, ESI = bytes left; AL and BL the folded pair.
  case 0x00435ef2:
    guest_push32(reg[ECX]);
    guest_push32(reg[ESI]);
    reg[ECX] = reg[EAX];
    reg[ESI] = reg[EBX];
    [[fallthrough]];
  case 0x00435ef8: {  // made-up resume point: loop
    if (guest_logic(reg[ESI], 4) == 0) GOTO_ENTRY(0x00435F38u);
    uint32_t a = ds_read8(reg[ECX]);
    if (a >= 0x41 && a <= 0x5A) a += 0x20;
    uint32_t b = ds_read8(reg[EDX]);
    if (b >= 0x41 && b <= 0x5A) b += 0x20;
    set_low8(EAX, a);
    set_low8(EBX, b);
    guest_sub(a, b, 1);
    if (a != b) GOTO_ENTRY(0x00435F2Au);
    if (guest_logic(a, 1) == 0) GOTO_ENTRY(0x00435F38u);
    reg[ECX] += 1;
    reg[EDX] += 1;
    reg[ESI] = guest_dec(reg[ESI], 4);
    GOTO_ENTRY(0x00435EF8u);
  }
  case 0x00435f2a:  // made-up resume point: the first unequal pair
    reg[EAX] = guest_sub(reg[EAX] & 0xFFu, reg[EBX] & 0xFFu, 4);
    reg[EDX] = reg[EAX];
    GOTO_ENTRY(0x00435F3Au);
  case 0x00435f38:  // made-up resume point: equal
    reg[EAX] = guest_logic(0, 4);
    [[fallthrough]];
  case 0x00435f3a:  // made-up resume point: return
    reg[ESI] = guest_pop32();
    reg[ECX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_toupper ---------------------------------------------------------------
  case 0x00435f45:
    guest_sub(reg[EAX], 0x61, 4);
    if (reg[EAX] < 0x61) GOTO_ENTRY(0x00435F52u);
    guest_sub(reg[EAX], 0x7A, 4);
    if (reg[EAX] > 0x7A) GOTO_ENTRY(0x00435F52u);
    reg[EAX] = guest_sub(reg[EAX], 0x20, 4);
    [[fallthrough]];
  case 0x00435f52:  // the RET, target of both range tests
    GUEST_RET(0);

  // ---- rtl_strlen: REPNE SCASB over the text -----------------------------------------
  case 0x00435f53:
    guest_push32(reg[ECX]);
    guest_push32(reg[EDI]);
    push_segment(SEG_ES);
    load_segment(SEG_ES, g_cpu.seg_sel[SEG_DS]);
    reg[EDI] = reg[EAX];
    reg[ECX] = 0xFFFFFFFFu;
    reg[EAX] = guest_logic(0, 4);
    string_scas(1, REPEAT_WHILE_NOT_EQUAL);
    reg[ECX] = ~reg[ECX];
    reg[EAX] = guest_dec(reg[ECX], 4);
    pop_segment(SEG_ES);
    reg[EDI] = guest_pop32();
    reg[ECX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_fgets: one line from a stream -------------------------------------------
  // ESI = the next byte of the buffer, ECX = the size left, EBX = the stream,
  // EDX = the last character read; [ESP] = the saved flags, [ESP+4] = the buffer.
  case 0x00435f6c:
    guest_push32(reg[ECX]);
    guest_push32(reg[ESI]);
    guest_push32(reg[EDI]);
    guest_push32(reg[EBP]);
    guest_push32(reg[EAX]);
    reg[ESI] = reg[EAX];
    reg[ECX] = reg[EDX];
    guest_push32(guest_logic(ds_read32(reg[EBX] + 0x0C) & 0x30u, 4));
    ds_write32(reg[EBX] + 0x0C, ds_read32(reg[EBX] + 0x0C) & ~0x30u);
    reg[EDX] = guest_logic(0, 4);
    [[fallthrough]];
  case 0x00435f86:  // made-up resume point: loop
    reg[ECX] = guest_dec(reg[ECX], 4);
    if (static_cast<int32_t>(reg[ECX]) <= 0) GOTO_ENTRY(0x00435FA6u);
    reg[EAX] = reg[EBX];
    CALL_OUT(RTL_FGETC, 0x00435F92u);
  case 0x00435f92:  // made-up resume point
    reg[EDX] = reg[EAX];
    guest_sub(reg[EAX], 0xFFFFFFFFu, 4);
    if (reg[EAX] == 0xFFFFFFFFu) GOTO_ENTRY(0x00435FA6u);
    ds_write8(reg[ESI], static_cast<uint8_t>(reg[EAX]));
    reg[ESI] += 1;
    guest_sub(reg[EAX], 0x0A, 4);
    if (reg[EAX] == 0x0A) GOTO_ENTRY(0x00435FA6u);
    GOTO_ENTRY(0x00435F86u);
  case 0x00435fa6:  // made-up resume point: stopped
    guest_sub(reg[EDX], 0xFFFFFFFFu, 4);
    if (reg[EDX] != 0xFFFFFFFFu) GOTO_ENTRY(0x00435FBCu);
    guest_sub(reg[ESI], stack_read32(4), 4);
    if (reg[ESI] == stack_read32(4)) GOTO_ENTRY(0x00435FC6u);  // nothing stored
    if (guest_logic(ds_read32(reg[EBX] + 0x0C) & 0x20u, 4) != 0) GOTO_ENTRY(0x00435FC6u);
    [[fallthrough]];
  case 0x00435fbc:  // made-up resume point: terminate the line
    ds_write8(reg[ESI], 0);
    reg[EAX] = stack_read32(4);
    GOTO_ENTRY(0x00435FC8u);
  case 0x00435fc6:  // made-up resume point: no line
    reg[EAX] = guest_logic(0, 4);
    [[fallthrough]];
  case 0x00435fc8:  // made-up resume point: the saved flags back, return
    reg[EDX] = guest_pop32();
    ds_write32(reg[EBX] + 0x0C, guest_logic(ds_read32(reg[EBX] + 0x0C) | reg[EDX], 4));
    reg[ESP] += 4;
    reg[EBP] = guest_pop32();
    reg[EDI] = guest_pop32();
    reg[ESI] = guest_pop32();
    reg[ECX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_memmove: forwards by doublewords, backwards by words -----------------
  case 0x00435fd5:
    guest_push32(reg[ECX]);
    guest_push32(reg[ESI]);
    guest_push32(reg[EDI]);
    push_segment(SEG_ES);
    load_segment(SEG_ES, g_cpu.seg_sel[SEG_DS]);
    reg[ECX] = reg[EBX];
    reg[ESI] = reg[EDX];
    reg[EDI] = reg[EAX];
    guest_sub(reg[ESI], reg[EDI], 4);
    if (reg[ESI] == reg[EDI]) GOTO_ENTRY(0x0043601Au);
    if (reg[ESI] >= reg[EDI]) GOTO_ENTRY(0x00436006u);
    guest_sub(reg[EDI], reg[ESI] + reg[ECX], 4);
    if (reg[EDI] >= reg[ESI] + reg[ECX]) GOTO_ENTRY(0x00436006u);
    // Overlap with the destination above the source: from the end down.
    reg[ESI] = reg[ESI] + reg[ECX] - 2;
    reg[EDI] = reg[EDI] + reg[ECX] - 2;
    g_cpu.df = 1;
    reg[ECX] = guest_shr(reg[ECX], 1, 4);
    string_movs(2, true);
    if (unit_lazy_cf()) {
      set_low8(EDX, ds_read8(reg[ESI] + 1));
      mem_write8(linear(SEG_ES, reg[EDI] + 1), static_cast<uint8_t>(reg[EDX]));
    }
    g_cpu.df = 0;
    GOTO_ENTRY(0x0043601Au);
  case 0x00436006:  // made-up resume point: forwards
    reg[ECX] = guest_shr(reg[ECX], 2, 4);
    string_movs(4, true);
    reg[ECX] = guest_logic(reg[EBX] & 3u, 4);
    string_movs(1, true);
    [[fallthrough]];
  case 0x0043601a:  // made-up resume point: return
    pop_segment(SEG_ES);
    reg[EDI] = guest_pop32();
    reg[ESI] = guest_pop32();
    reg[ECX] = guest_pop32();
    GUEST_RET(0);

  // ---- rtl_strncpy: its first bytes; the copy loops lie in the next unit ---------
  case 0x00436022:
    guest_push32(reg[ECX]);
    guest_push32(reg[EAX]);
    return 0x0043602Eu;
TRANSLATED_UNIT_END
