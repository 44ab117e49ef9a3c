// Unit 34: guest 0042CB84h-0042DD38h: the end of the find-first wrapper, the
// formatted output front end rtl_printf, the heap front end, the guest
// program's entry with the run-time start-up and termination, and low-level
// file I/O; the sound library's timer service (lock count, the vector 8
// handler that multiplexes the interval timer among 16 timer slots, the PIT
// divisor and rate, set-up and shut-down), its real-mode vector cores, the
// interrupt-request stub (never entered: its entries trap) and the IRQ vector
// restore core.
// Leaders that no caller outside this unit reaches carry made-up addresses
// inside their routine (marked at the label).
#include "translated/contract.h"
#include "translated/guest_data.h"
#include "translated/startup/sound_library.h"
#include "translated/units.h"

namespace {

// IRETD: EIP, CS and EFLAGS from the stack; returns the EIP.
uint32_t sound_iretd() {
  const uint32_t eip = guest_pop32();
  load_segment(SEG_CS, static_cast<uint16_t>(guest_pop32()));
  set_eflags(guest_pop32());
  return eip;
}

// Pops a segment register pushed as a dword.
void sound_pop_segment(int seg) { load_segment(seg, static_cast<uint16_t>(guest_pop32())); }

// Run-time library routines of other units.
constexpr uint32_t RTL_RUN_INITIALIZERS = 0x00435CECu;
constexpr uint32_t RTL_RUN_FINALIZERS = 0x00435D37u;
constexpr uint32_t RTL_CALL_MAIN = 0x00435C9Cu;
constexpr uint32_t RTL_HEAP_ALLOC_IN_SEGMENT = 0x0043552Cu;
constexpr uint32_t RTL_HEAP_FREE_IN_SEGMENT = 0x004355D4u;
constexpr uint32_t RTL_HEAP_GROW = 0x00435AD0u;
constexpr uint32_t RTL_MEMORY_NEED_HOOK = 0x00435C99u;
constexpr uint32_t RTL_VFPRINTF = 0x00435477u;
constexpr uint32_t STANDARD_OUTPUT_STREAM = 0x005444B6u;

// Start-up variables.
constexpr uint32_t DOS_VERSION_MINOR = 0x005453E8u;
constexpr uint32_t STARTUP_ESP = 0x005453ACu;
constexpr uint32_t COMMAND_LINE_PTR = 0x005453B4u;
constexpr uint32_t PROGRAM_PATH_PTR = 0x005453B8u;
constexpr uint32_t EXTENDER_INFO_PTR = 0x005446C8u;
constexpr uint32_t EXTENDER_GS_SELECTOR = 0x005446CCu;
constexpr uint32_t SAVED_DS_SELECTOR = 0x0042CFCDu;  // inside the code object
constexpr uint32_t COMMAND_LINE_BUFFER = 0x0055B140u;
constexpr uint32_t BSS_END = 0x0055B134u;
constexpr uint32_t CON_TEXT = 0x0042CD6Cu;

// Heap front end variables.
constexpr uint32_t HEAP_LARGEST_BEFORE_ROVER = 0x005446C4u;
constexpr uint32_t HEAP_BUSY_BYTE = 0x0055ACF8u;

// rtl_malloc's frame below the saved registers: growth flag, size, rounded size.
constexpr uint32_t MALLOC_GROWN = 0;
constexpr uint32_t MALLOC_SIZE = 4;
constexpr uint32_t MALLOC_ROUNDED = 8;

// Low-level file I/O: routines of other units and variables.
constexpr uint32_t RTL_SET_ERRNO = 0x004354FBu;
constexpr uint32_t RTL_SET_ERRNO_FROM_DOS = 0x00435D91u;
constexpr uint32_t RTL_GET_HANDLE_MODE = 0x00435E02u;
constexpr uint32_t RTL_SET_HANDLE_MODE = 0x00435E57u;
constexpr uint32_t RTL_CLOSE_HANDLE = 0x00435E6Cu;
constexpr uint32_t RTL_ISATTY = 0x0042ED36u;
constexpr uint32_t FILE_PERMISSION_MASK = 0x0054545Cu;

// EBP frames: rtl_read's locals below EBP, rtl_open_worker's locals below EBP
// and its stack arguments above the six saved registers and the return address.
constexpr int32_t READ_HANDLE = -4;
constexpr int32_t READ_DESTINATION = -8;
constexpr int32_t READ_COUNT = -12;
constexpr int32_t READ_MODE = -16;
constexpr int32_t READ_REMAINING = -20;
constexpr int32_t READ_TOTAL = -24;
constexpr int32_t OPEN_RESULT = -4;
constexpr int32_t OPEN_ACCESS = -8;
constexpr int32_t OPEN_SCRATCH = -12;
constexpr int32_t OPEN_PATH = 28;
constexpr int32_t OPEN_FLAGS = 32;
constexpr int32_t OPEN_SHARE = 36;
constexpr int32_t OPEN_PERMISSION = 40;

inline uint32_t frame_read(int32_t offset) { return mem_read32(g_cpu.seg_base[SEG_SS] + reg[EBP] + offset); }
inline void frame_write(int32_t offset, uint32_t value) { mem_write32(g_cpu.seg_base[SEG_SS] + reg[EBP] + offset, value); }

// RCL EAX,1; ROR EAX,1: the carry of a DOS call into bit 31 of EAX. Returns
// true when the call failed (EAX negative).
inline bool carry_into_sign() {
  reg[EAX] = guest_ror(guest_rcl(reg[EAX], 1, 4), 1, 4);
  return (reg[EAX] & 0x80000000u) != 0;
}

}  // namespace

TRANSLATED_UNIT(chunk_42cb84, 0x0042CB84u, 0x0042DD38u)
    // ---- end of rtl_dos_findfirst (after rtl_dos_result) --------------------------
    case 0x0042cb84:
      reg[EDX] = reg[EBX];
      CALL_ENTRY(0x0042cbacu, 0x0042cb8bu);
    case 0x0042cb8b:  // made-up resume point: after rtl_copy_dta
      reg[ECX] = guest_pop32();
      GUEST_RET(0);

    // ---- rtl_copy_dta: EDX find record; only extender kind 9 copies -------------
    case 0x0042cbac: {
      if (ds_read8(EXTENDER_KIND) != 9) GUEST_RET(0);
      guest_push32(reg[EAX]);
      guest_push32(reg[EBX]);
      guest_push32(reg[ECX]);
      guest_push32(reg[ESI]);
      guest_push32(reg[EDI]);
      set_high8(EAX, 0x2F);
      guest_interrupt(0x21, 0x0042cbbdu);
      reg[ESI] = reg[EBX];
      reg[EDI] = reg[EDX];
      reg[ECX] = 43;
      string_movs(1, true);
      reg[EDI] = guest_pop32();
      reg[ESI] = guest_pop32();
      reg[ECX] = guest_pop32();
      reg[EBX] = guest_pop32();
      reg[EAX] = guest_pop32();
      GUEST_RET(0);
    }

    // ---- rtl_printf: stack format, values; on the standard output stream --------
    case 0x0042cbf2: {
      guest_push32(reg[EBX]);
      guest_push32(reg[EDX]);
      reg[ESP] -= 4;
      stack_write32(0, reg[ESP] + 20);  // the argument pointer: the first value
      reg[EBX] = reg[ESP];
      reg[EAX] = STANDARD_OUTPUT_STREAM;
      reg[EDX] = stack_read32(16);
      CALL_OUT(RTL_VFPRINTF, 0x0042cc08u);
    }
    case 0x0042cc08:  // made-up resume point: after rtl_vfprintf
      reg[ESP] += 4;
      reg[EDX] = guest_pop32();
      reg[EBX] = guest_pop32();
      GUEST_RET(0);

    // ---- rtl_malloc: EAX size; returns the block or 0 ----------------------------
    case 0x0042cc14: {
      if (reg[EAX] == 0 || reg[EAX] > 0xFFFFFFD4u) {
        reg[EAX] = 0;
        GUEST_RET(0);
      }
      guest_push32(reg[EBX]);
      guest_push32(reg[ECX]);
      guest_push32(reg[EDX]);
      guest_push32(reg[ESI]);
      guest_push32(reg[EDI]);
      guest_push32(reg[EBP]);
      reg[ESP] -= 12;
      reg[ESI] = reg[EAX];
      reg[EDX] = 0;
      reg[EDI] = (reg[ESI] + 3) & ~3u;
      stack_write32(MALLOC_GROWN, 0);
      stack_write32(MALLOC_SIZE, reg[ESI]);
      stack_write32(MALLOC_ROUNDED, reg[EDI]);
      [[fallthrough]];
    }
    case 0x0042cc40: {  // made-up resume point: a search from the start
      uint32_t compare = stack_read32(MALLOC_ROUNDED);
      if (compare < 12) compare = 12;
      uint32_t segment;
      if (ds_read32(HEAP_LARGEST_BEFORE_ROVER) < compare) {
        segment = ds_read32(HEAP_ROVER);
        if (segment == 0) {
          ds_write32(HEAP_LARGEST_BEFORE_ROVER, 0);
          segment = ds_read32(HEAP_FIRST_SEGMENT);
        }
      } else {
        ds_write32(HEAP_LARGEST_BEFORE_ROVER, 0);
        segment = ds_read32(HEAP_FIRST_SEGMENT);
      }
      reg[ECX] = segment;
      [[fallthrough]];
    }
    case 0x0042cc70: {  // made-up resume point: the segment loop
      if (reg[ECX] != 0) {
        ds_write32(HEAP_ROVER, reg[ECX]);
        reg[EAX] = stack_read32(MALLOC_SIZE);
        reg[EDX] = g_cpu.seg_sel[SEG_DS];
        reg[EBX] = reg[ECX];
        CALL_OUT(RTL_HEAP_ALLOC_IN_SEGMENT, 0x0042cc90u);
      }
      if (stack_read32(MALLOC_GROWN) == 0) {
        reg[EAX] = stack_read32(MALLOC_SIZE);
        CALL_OUT(RTL_HEAP_GROW, 0x0042ccb0u);
      }
      GOTO_ENTRY(0x0042ccbcu);
    }
    case 0x0042cc90: {  // made-up resume point: after rtl_heap_alloc_in_segment
      reg[EDX] = reg[EAX];
      if (reg[EDX] != 0) GOTO_ENTRY(0x0042ccd8u);
      const uint32_t largest = ds_read32(reg[ECX] + 20);
      if (largest > ds_read32(HEAP_LARGEST_BEFORE_ROVER)) ds_write32(HEAP_LARGEST_BEFORE_ROVER, largest);
      reg[ECX] = ds_read32(reg[ECX] + 8);
      GOTO_ENTRY(0x0042cc70u);
    }
    case 0x0042ccb0:  // made-up resume point: after rtl_heap_grow
      if (reg[EAX] != 0) {
        stack_write32(MALLOC_GROWN, 1);
        GOTO_ENTRY(0x0042cc40u);
      }
      [[fallthrough]];
    case 0x0042ccbc:  // made-up resume point: ask the memory-need hook
      reg[EAX] = stack_read32(MALLOC_SIZE);
      CALL_OUT(RTL_MEMORY_NEED_HOOK, 0x0042ccc8u);
    case 0x0042ccc8:  // made-up resume point: after rtl_memory_need_hook
      if (reg[EAX] != 0) {
        stack_write32(MALLOC_GROWN, 0);
        GOTO_ENTRY(0x0042cc40u);
      }
      reg[EDX] = 0;
      [[fallthrough]];
    case 0x0042ccd8: {  // made-up resume point: exit with EDX
      reg[EAX] = reg[EDX];
      ds_write8(HEAP_BUSY_BYTE, 0);
      reg[ESP] += 12;
      reg[EBP] = guest_pop32();
      reg[EDI] = guest_pop32();
      reg[ESI] = guest_pop32();
      reg[EDX] = guest_pop32();
      reg[ECX] = guest_pop32();
      reg[EBX] = guest_pop32();
      GUEST_RET(0);
    }

    // ---- rtl_start: the guest program's entry ------------------------------------
    case 0x0042ccf8:
      GOTO_ENTRY(0x0042cd70u);

    case 0x0042cd6c:  // the text "con" decoded as an instruction
      guest_trap(0x0042cd6cu, "arpl word ptr [edi + 0x6e], bp");

    case 0x0042cd70: {  // start-up body
      g_cpu.if_flag = 1;
      reg[ESP] = guest_logic(reg[ESP] & 0xFFFFFFFCu, 4);
      reg[EBX] = reg[ESP];
      ds_write32(STACK_TOP, reg[ESP]);
      ds_write32(MEMORY_BREAK, reg[EBX]);
      ds_write16(PSP_SELECTOR_WORD, 0x0024);
      reg[EBX] = 0x50484152u;  // "PHAR"
      reg[EAX] = 0x3000;
      guest_interrupt(0x21, 0x0042cd95u);
      ds_write8(DOS_MAJOR_VERSION, static_cast<uint8_t>(reg[EAX]));
      ds_write8(DOS_VERSION_MINOR, static_cast<uint8_t>(reg[EAX] >> 8));
      reg[ECX] = reg[EAX];
      reg[ESI] = 0;
      reg[EDI] = 0x81;
      reg[EAX] = guest_shr(reg[EAX], 16, 4);
      if (guest_sub(reg[EAX], 0x4458, 2) == 0) GOTO_ENTRY(0x0042cdb4u);
      if (guest_sub(reg[EAX], 0x4243, 2) == 0) GOTO_ENTRY(0x0042cdf8u);
      GOTO_ENTRY(0x0042ce2cu);
    }
    case 0x0042cdb4: {  // 'DX' extender: kind = version digit
      const uint32_t digit = ((reg[EBX] & 0xFF) - 0x30) & 0xFF;
      set_low16(EAX, digit);
      set_low8(EBX, guest_sub(reg[EBX], 0x30, 1));
      guest_push32(reg[EAX]);
      load_segment(SEG_ES, ds_read16(PSP_SELECTOR_WORD));
      reg[EBX] = mem_read32(linear(SEG_ES, 0x5C));
      reg[EBX] = guest_logic((reg[EBX] + 0xFFF) & 0xFFFFF000u, 4);
      ds_write32(MEMORY_BREAK, reg[EBX]);
      reg[EBX] = guest_shr(reg[EBX], 12, 4);
      load_segment(SEG_ES, g_cpu.seg_sel[SEG_DS]);
      set_high8(EAX, 0x4A);
      guest_interrupt(0x21, 0x0042cde6u);
      reg[EAX] = guest_pop32();
      set_low16(EBX, g_cpu.seg_sel[SEG_DS]);
      set_low16(ECX, 0x002C);
      GOTO_ENTRY(0x0042ce85u);
    }
    case 0x0042cdf8: {  // 'BC' extender: kind 9
      ds_write32(EXTENDER_INFO_PTR, reg[EDX]);
      reg[ESI] = reg[EDX];
      reg[EDX] = ds_read32(reg[ESI] + 0x1C);
      reg[EBX] = guest_sub(reg[ESP], reg[EDX], 4);
      set_high8(EAX, 0x4A);
      guest_interrupt(0x21, 0x0042ce09u);
      set_low16(EBX, g_cpu.seg_sel[SEG_DS]);
      ds_write16(PSP_SELECTOR_WORD, g_cpu.seg_sel[SEG_DS]);
      reg[EAX] = ds_read32(reg[ESI] + 0x10);
      reg[EDI] = guest_add(reg[EDI], reg[EAX], 4);
      reg[ESI] = guest_shl(ds_read16(reg[EAX] + 0x2C), 4, 4);
      set_low16(ECX, g_cpu.seg_sel[SEG_DS]);
      set_low16(EAX, 0x0009);
      GOTO_ENTRY(0x0042ce85u);
    }
    case 0x0042ce2c:  // ask for DOS/4GW
      set_low16(EAX, 0xFF00);
      set_low16(EDX, 0x0078);
      guest_interrupt(0x21, 0x0042ce34u);
      if (guest_logic(reg[EAX] & 0xFF, 1) != 0) GOTO_ENTRY(0x0042ce3au);
      GOTO_ENTRY(0x0042ce6eu);
    case 0x0042ce3a: {  // kind 1
      if (g_cpu.seg_sel[SEG_GS] != 0) ds_write16(EXTENDER_GS_SELECTOR, g_cpu.seg_sel[SEG_GS]);
      set_low16(EBX, g_cpu.seg_sel[SEG_DS]);
      set_low16(EAX, 0x0006);
      guest_interrupt(0x31, 0x0042ce50u);
      set_low16(EDX, guest_logic((reg[EDX] | reg[ECX]) & 0xFFFF, 2));
      const bool based = (reg[EDX] & 0xFFFF) != 0;
      set_low16(EAX, 0x0001);
      if (based) set_high8(EAX, 1);
      ds_write16(PSP_SELECTOR_WORD, g_cpu.seg_sel[SEG_ES]);
      set_low16(ECX, mem_read16(linear(SEG_ES, 0x2C)));
      GOTO_ENTRY(0x0042ce85u);
    }
    case 0x0042ce6e: {  // no extender recognised: kind 0
      set_low16(ECX, 0x0024);
      set_low16(EDX, g_cpu.seg_sel[SEG_DS]);
      load_segment(SEG_DS, 0x0024);
      load_segment(SEG_DS, static_cast<uint16_t>(reg[EDX]));
      set_low16(ECX, 0x002C);
      set_low16(EBX, 0x0017);
      set_low16(EAX, 0);
      [[fallthrough]];
    }
    case 0x0042ce85: {  // common part
      ds_write8(EXTENDER_KIND, static_cast<uint8_t>(reg[EAX]));
      ds_write8(EXTENDER_SUBTYPE, static_cast<uint8_t>(reg[EAX] >> 8));
      load_segment(SEG_ES, static_cast<uint16_t>(reg[EBX]));
      mem_write16(linear(SEG_ES, SAVED_DS_SELECTOR), g_cpu.seg_sel[SEG_DS]);
      ds_write32(ENVIRONMENT_OFFSET, reg[ESI]);
      ds_write16(ENVIRONMENT_SELECTOR_WORD, static_cast<uint16_t>(reg[ECX]));
      guest_push32(reg[ESI]);
      // Command tail: skip leading blanks.
      load_segment(SEG_ES, ds_read16(PSP_SELECTOR_WORD));
      reg[EDX] = COMMAND_LINE_BUFFER;
      reg[ECX] = mem_read8(linear(SEG_ES, reg[EDI] - 1));
      g_cpu.df = 0;
      set_low8(EAX, 0x20);
      bool found = false;  // REPE SCASB over the blanks
      while (reg[ECX] != 0) {
        const uint8_t byte = mem_read8(linear(SEG_ES, reg[EDI]));
        reg[EDI] += 1;
        reg[ECX] -= 1;
        if (guest_sub(0x20, byte, 1) != 0) {
          found = true;
          break;
        }
      }
      if (found) {  // back onto the non-blank
        reg[EDI] -= 1;
        reg[ECX] += 1;
      }
      reg[ESI] = reg[EDI];
      set_low16(EDX, g_cpu.seg_sel[SEG_DS]);
      const uint16_t data_selector = g_cpu.seg_sel[SEG_DS];
      load_segment(SEG_DS, g_cpu.seg_sel[SEG_ES]);
      load_segment(SEG_ES, data_selector);
      reg[EDI] = COMMAND_LINE_BUFFER;
      if (found) string_movs(1, true);
      mem_write8(linear(SEG_ES, reg[EDI]), 0);
      mem_write8(linear(SEG_ES, reg[EDI] + 1), 0);
      reg[EDI] += 1;
      reg[ESI] = guest_pop32();
      guest_push32(reg[EDI]);
      guest_push32(reg[EDX]);
      load_segment(SEG_DS, mem_read16(linear(SEG_ES, ENVIRONMENT_SELECTOR_WORD)));
      reg[EBP] = 0;
      [[fallthrough]];
    }
    case 0x0042cf10: {  // made-up resume point: environment scan, one string per pass
      uint32_t head = 0;
      for (int k = 0; k < 4; ++k) head |= static_cast<uint32_t>(ds_read8(reg[ESI] + k) | 0x20) << (8 * k);
      if (head == 0x37386F6Eu && ds_read8(reg[ESI] + 4) == 0x3D) reg[EBP] += 1;
      uint32_t steps = 0;
      while (ds_read8(reg[ESI]) != 0 && ++steps < GUEST_MEMORY_SIZE) reg[ESI] += 1;
      reg[ESI] += 1;
      if (ds_read8(reg[ESI]) != 0) GOTO_ENTRY(0x0042cf10u);
      reg[ESI] += 1;
      // Program path behind the word after the environment.
      reg[ESI] += 2;
      uint8_t byte;
      steps = 0;
      do {
        byte = ds_read8(reg[ESI]);
        mem_write8(linear(SEG_ES, reg[EDI]), byte);
        reg[ESI] += 1;
        reg[EDI] += 1;
      } while (byte != 0 && ++steps < GUEST_MEMORY_SIZE);
      load_segment(SEG_DS, static_cast<uint16_t>(guest_pop32()));
      reg[ESI] = guest_pop32();
      reg[EBX] = reg[ESP];
      ds_write16(NO87_FLAG, static_cast<uint16_t>(reg[EBP]));
      ds_write32(STACK_LOW, reg[EDI]);
      ds_write32(STARTUP_ESP, reg[EBX]);
      // Clear the zero-initialised data.
      reg[EDI] = BSS_START;
      reg[ECX] = BSS_END - BSS_START;
      if (ds_read8(EXTENDER_KIND) == 1 && reg[ECX] > 0x1000) reg[ECX] = 0x1000;
      set_low8(EDX, reg[ECX]);
      reg[ECX] >>= 2;
      reg[EAX] = guest_logic(0, 4);
      string_stos(4, true);
      reg[ECX] = reg[EDX] & 3;
      string_stos(1, true);
      ds_write32(COMMAND_LINE_PTR, COMMAND_LINE_BUFFER);
      ds_write32(PROGRAM_PATH_PTR, reg[ESI]);
      reg[EAX] = 0xFF;
      CALL_OUT(RTL_RUN_INITIALIZERS, 0x0042cf78u);
    }
    case 0x0042cf78:  // made-up resume point: after the initializers
      reg[EBP] = 0;
      CALL_OUT(RTL_CALL_MAIN, 0x0042cf87u);

    // ---- rtl_terminate: EAX status -----------------------------------------------
    case 0x0042cf87:
      GOTO_ENTRY(0x0042cfacu);

    // ---- rtl_fatal_exit: EAX message, EDX status ----------------------------------
    case 0x0042cf89: {
      guest_push32(reg[EDX]);
      guest_push32(reg[EAX]);
      reg[EDX] = CON_TEXT;
      set_low16(EAX, 0x3D01);
      guest_interrupt(0x21, 0x0042cf94u);
      reg[EBX] = reg[EAX];
      reg[EDX] = guest_pop32();
      reg[ESI] = reg[EDX];
      g_cpu.df = 0;
      reg[ECX] = 0;
      uint8_t byte;
      do {
        byte = ds_read8(reg[ESI]);
        reg[ESI] += 1;
        if (byte != 0) reg[ECX] += 1;
      } while (byte != 0 && reg[ECX] < GUEST_MEMORY_SIZE);
      set_low8(EAX, 0);
      set_high8(EAX, 0x40);
      guest_interrupt(0x21, 0x0042cfa9u);
      reg[EAX] = guest_pop32();
      [[fallthrough]];
    }
    case 0x0042cfac:  // termination tail: finalizers, then DOS function 4Ch
      guest_push32(reg[EAX]);
      reg[EAX] = 0;
      reg[EDX] = 0xFF;
      CALL_OUT(RTL_RUN_FINALIZERS, 0x0042cfbcu);
    case 0x0042cfbc:  // made-up resume point: after the finalizers
      reg[EAX] = guest_pop32();
      set_high8(EAX, 0x4C);
      guest_interrupt(0x21, 0x0042cfbfu);
      return 0x0042cfc1u;  // DOS does not come back from function 4Ch

    // ---- rtl_load_ds ------------------------------------------------------------
    case 0x0042cfc4:
      load_segment(SEG_DS, mem_read16(linear(SEG_CS, SAVED_DS_SELECTOR)));
      GUEST_RET(0);
    case 0x0042cfcd:  // saved_ds_selector decoded as an instruction
      guest_trap(0x0042cfcdu, "undecodable");

    // ---- rtl_free: EAX block or 0 ---------------------------------------------------
    case 0x0042cfcf: {
      if (reg[EAX] == 0) GUEST_RET(0);
      guest_push32(reg[EBX]);
      guest_push32(reg[ECX]);
      guest_push32(reg[EDX]);
      guest_push32(reg[ESI]);
      guest_push32(reg[EBP]);
      reg[ESI] = reg[EAX];
      const uint32_t cache = ds_read32(HEAP_FREE_CACHE);
      if (cache != 0 && reg[ESI] >= cache && reg[ESI] < ds_read32(cache + 8)) {
        reg[ECX] = cache;
        GOTO_ENTRY(0x0042d010u);
      }
      reg[ECX] = ds_read32(HEAP_FIRST_SEGMENT);
      [[fallthrough]];
    }
    case 0x0042cff8: {  // made-up resume point: segment walk
      const uint32_t next = ds_read32(reg[ECX] + 8);
      if (next == 0 || (reg[ECX] <= reg[ESI] && reg[ESI] < next)) GOTO_ENTRY(0x0042d010u);
      reg[ECX] = next;
      GOTO_ENTRY(0x0042cff8u);
    }
    case 0x0042d010:  // made-up resume point: segment found in ECX
      reg[EAX] = reg[ESI];
      reg[EDX] = g_cpu.seg_sel[SEG_DS];
      reg[EBX] = reg[ECX];
      CALL_OUT(RTL_HEAP_FREE_IN_SEGMENT, 0x0042d020u);
    case 0x0042d020: {  // made-up resume point: after rtl_heap_free_in_segment
      ds_write32(HEAP_FREE_CACHE, reg[ECX]);
      if (reg[ECX] < ds_read32(HEAP_ROVER)) {
        const uint32_t largest = ds_read32(reg[ECX] + 20);
        if (largest > ds_read32(HEAP_LARGEST_BEFORE_ROVER)) ds_write32(HEAP_LARGEST_BEFORE_ROVER, largest);
      }
      set_high8(EAX, 0);
      ds_write8(HEAP_BUSY_BYTE, static_cast<uint8_t>(reg[EAX] >> 8));
      reg[EBP] = guest_pop32();
      reg[ESI] = guest_pop32();
      reg[EDX] = guest_pop32();
      reg[ECX] = guest_pop32();
      reg[EBX] = guest_pop32();
      GUEST_RET(0);
    }

    // ---- rtl_memcpy: EAX destination, EDX source, EBX count ----------------------
    case 0x0042d051: {
      guest_push32(reg[ECX]);
      guest_push32(reg[ESI]);
      guest_push32(reg[EDI]);
      guest_push32(g_cpu.seg_sel[SEG_ES]);
      reg[ESI] = reg[EDX];
      reg[EDI] = reg[EAX];
      reg[ECX] = reg[EBX];
      load_segment(SEG_ES, g_cpu.seg_sel[SEG_DS]);
      reg[ECX] >>= 2;
      string_movs(4, true);
      reg[ECX] = reg[EBX] & 3;
      string_movs(1, true);
      load_segment(SEG_ES, static_cast<uint16_t>(guest_pop32()));
      reg[EDI] = guest_pop32();
      reg[ESI] = guest_pop32();
      reg[ECX] = guest_pop32();
      GUEST_RET(0);
    }

    // ---- rtl_lseek: EAX handle, EDX offset, EBX origin ---------------------------
    case 0x0042d076: {
      guest_push32(reg[ECX]);
      reg[ESP] -= 4;
      const uint32_t handle = reg[EAX];
      reg[EAX] = 0x4200 | (reg[EBX] & 0xFF);
      reg[EBX] = handle;
      reg[ECX] = reg[EDX] >> 16;
      guest_interrupt(0x21, 0x0042d08au);
      stack_write32(0, (reg[EAX] & 0xFFFF) | (reg[EDX] << 16));
      if (carry_into_sign()) {
        reg[EAX] &= 0xFFFF;
        CALL_OUT(RTL_SET_ERRNO_FROM_DOS, 0x0042d0aau);
      }
      reg[EAX] = stack_read32(0);
      [[fallthrough]];
    }
    case 0x0042d0aa:  // made-up resume point: common end (after the error call EAX is -1)
      reg[ESP] += 4;
      reg[ECX] = guest_pop32();
      GUEST_RET(0);

    // ---- rtl_read: EAX handle, EDX buffer, EBX count ------------------------------
    case 0x0042d0b9: {
      guest_push32(reg[ECX]);
      guest_push32(reg[ESI]);
      guest_push32(reg[EDI]);
      guest_push32(reg[EBP]);
      reg[EBP] = reg[ESP];
      reg[ESP] -= 24;
      frame_write(READ_HANDLE, reg[EAX]);
      frame_write(READ_DESTINATION, reg[EDX]);
      frame_write(READ_COUNT, reg[EBX]);
      CALL_OUT(RTL_GET_HANDLE_MODE, 0x0042d0d0u);
    }
    case 0x0042d0d0: {  // made-up resume point: mode in EAX
      frame_write(READ_MODE, reg[EAX]);
      if (reg[EAX] == 0) {
        reg[EAX] = 4;
        CALL_OUT(RTL_SET_ERRNO, 0x0042d0e8u);
      }
      if ((reg[EAX] & 0x0001) == 0) {
        reg[EAX] = 6;
        CALL_OUT(RTL_SET_ERRNO, 0x0042d0e8u);
      }
      if ((reg[EAX] & 0x0040) == 0) GOTO_ENTRY(0x0042d110u);
      reg[EAX] = 0x3F00;
      reg[EBX] = frame_read(READ_HANDLE);
      reg[ECX] = frame_read(READ_COUNT);
      reg[EDX] = frame_read(READ_DESTINATION);
      guest_interrupt(0x21, 0x0042d0fau);
      if (carry_into_sign()) {
        reg[EAX] &= 0xFFFF;
        CALL_OUT(RTL_SET_ERRNO_FROM_DOS, 0x0042d1a8u);
      }
      GOTO_ENTRY(0x0042d1a8u);
    }
    case 0x0042d0e8:  // made-up resume point: after rtl_set_errno
      reg[EAX] = 0xFFFFFFFFu;
      GOTO_ENTRY(0x0042d1a8u);
    case 0x0042d110:  // made-up resume point: text mode
      frame_write(READ_REMAINING, frame_read(READ_COUNT));
      frame_write(READ_TOTAL, 0);
      [[fallthrough]];
    case 0x0042d120: {  // made-up resume point: one DOS read per pass
      reg[EAX] = 0x3F00;
      reg[EBX] = frame_read(READ_HANDLE);
      reg[ECX] = frame_read(READ_REMAINING);
      reg[EDX] = frame_read(READ_DESTINATION);
      guest_interrupt(0x21, 0x0042d12cu);
      if (carry_into_sign()) {
        reg[EAX] &= 0xFFFF;
        CALL_OUT(RTL_SET_ERRNO_FROM_DOS, 0x0042d1a8u);
      }
      const uint32_t n = reg[EAX];
      if (n == 0) GOTO_ENTRY(0x0042d1a0u);
      const uint32_t destination = frame_read(READ_DESTINATION);
      uint32_t kept = 0;
      for (uint32_t i = 0; i < n; ++i) {
        const uint8_t byte = ds_read8(destination + i);
        if (byte == 0x1A) {  // Ctrl-Z: stand just behind it and stop
          reg[EAX] = frame_read(READ_HANDLE);
          reg[EDX] = i - n + 1;
          reg[EBX] = 1;
          CALL_ENTRY(0x0042d076u, 0x0042d1a0u);
        }
        if (byte == 0x0D) continue;
        ds_write8(destination + kept, byte);
        kept += 1;
        frame_write(READ_TOTAL, frame_read(READ_TOTAL) + 1);
      }
      frame_write(READ_DESTINATION, destination + kept);
      frame_write(READ_REMAINING, frame_read(READ_REMAINING) - kept);
      if ((frame_read(READ_MODE) & 0x2000) != 0 || frame_read(READ_REMAINING) == 0) GOTO_ENTRY(0x0042d1a0u);
      GOTO_ENTRY(0x0042d120u);
    }
    case 0x0042d1a0:  // made-up resume point: result is the total
      reg[EAX] = frame_read(READ_TOTAL);
      [[fallthrough]];
    case 0x0042d1a8: {  // made-up resume point: exit with EAX
      reg[ESP] = reg[EBP];
      reg[EBP] = guest_pop32();
      reg[EDI] = guest_pop32();
      reg[ESI] = guest_pop32();
      reg[ECX] = guest_pop32();
      GUEST_RET(0);
    }

    // ---- rtl_open: stack path, flags, permission -----------------------------------
    case 0x0042d1b4:
      guest_push32(stack_read32(12));  // permission
      guest_push32(0);                 // share mode
      guest_push32(stack_read32(16));  // flags
      guest_push32(stack_read32(16));  // path
      CALL_ENTRY(0x0042d1d8u, 0x0042d1d0u);
    case 0x0042d1d0:  // made-up resume point: after rtl_open_worker
      reg[ESP] += 16;
      GUEST_RET(0);

    // ---- rtl_open_worker: stack path, flags, share mode, permission ----------------
    case 0x0042d1d8: {
      guest_push32(reg[EBX]);
      guest_push32(reg[ECX]);
      guest_push32(reg[EDX]);
      guest_push32(reg[ESI]);
      guest_push32(reg[EDI]);
      guest_push32(reg[EBP]);
      reg[EBP] = reg[ESP];
      reg[ESP] -= 12;
      reg[EDX] = frame_read(OPEN_PATH);
      uint32_t blanks = 0;
      while (ds_read8(reg[EDX]) == 0x20 && ++blanks < GUEST_MEMORY_SIZE) reg[EDX] += 1;
      frame_write(OPEN_PATH, reg[EDX]);
      frame_write(OPEN_ACCESS, frame_read(OPEN_FLAGS) & 0x83);
      reg[EAX] = 0x3D00 | ((frame_read(OPEN_ACCESS) | frame_read(OPEN_SHARE)) & 0xFF);
      guest_interrupt(0x21, 0x0042d20fu);
      carry_into_sign();
      frame_write(OPEN_RESULT, reg[EAX]);
      if ((reg[EAX] & 0x80000000u) != 0) GOTO_ENTRY(0x0042d2c0u);
      if ((frame_read(OPEN_FLAGS) & 3) == 0) GOTO_ENTRY(0x0042d340u);
      CALL_OUT(RTL_ISATTY, 0x0042d240u);
    }
    case 0x0042d240: {  // made-up resume point: existing file opened for writing
      if (reg[EAX] != 0) GOTO_ENTRY(0x0042d340u);  // a device
      const uint32_t flags = frame_read(OPEN_FLAGS);
      if ((flags & 0x0420) == 0x0420) {
        reg[EBX] = frame_read(OPEN_RESULT);
        reg[EAX] = 0x3E00;
        guest_interrupt(0x21, 0x0042d253u);
        reg[EAX] = 7;
        CALL_OUT(RTL_SET_ERRNO, 0x0042d3a0u);
      }
      if ((flags & 0x0040) == 0) GOTO_ENTRY(0x0042d340u);
      reg[EBX] = frame_read(OPEN_RESULT);
      reg[ECX] = 0;
      reg[EAX] = 0x4000;
      guest_interrupt(0x21, 0x0042d27eu);
      if (!carry_into_sign()) GOTO_ENTRY(0x0042d340u);
      frame_write(OPEN_SCRATCH, reg[EAX]);
      reg[EBX] = frame_read(OPEN_RESULT);
      reg[EAX] = 0x3E00;
      guest_interrupt(0x21, 0x0042d28fu);
      reg[EAX] = frame_read(OPEN_SCRATCH) & 0xFFFF;
      CALL_OUT(RTL_SET_ERRNO_FROM_DOS, 0x0042d3a8u);
    }
    case 0x0042d2c0: {  // made-up resume point: the open failed
      const uint32_t error = frame_read(OPEN_RESULT) & 0xFFFF;
      if ((frame_read(OPEN_FLAGS) & 0x0020) == 0 || error != 2) {
        reg[EAX] = error;
        CALL_OUT(RTL_SET_ERRNO_FROM_DOS, 0x0042d3a8u);
      }
      uint32_t permission = frame_read(OPEN_PERMISSION);
      if (permission == 0) permission = 0x0180;
      permission &= ~ds_read32(FILE_PERMISSION_MASK);
      reg[ECX] = (permission & 0x0080) != 0 ? 0 : 1;
      reg[EDX] = frame_read(OPEN_PATH);
      reg[EAX] = 0x3C00;
      guest_interrupt(0x21, 0x0042d2f2u);
      if (carry_into_sign()) {
        reg[EAX] &= 0xFFFF;
        CALL_OUT(RTL_SET_ERRNO_FROM_DOS, 0x0042d3a8u);
      }
      frame_write(OPEN_RESULT, reg[EAX]);
      if ((frame_read(OPEN_SHARE) & 0xFF) == 0) GOTO_ENTRY(0x0042d340u);
      // Open the new file again with the share mode.
      reg[EBX] = reg[EAX];
      reg[EAX] = 0x3E00;
      guest_interrupt(0x21, 0x0042d311u);
      if (carry_into_sign()) {
        reg[EAX] &= 0xFFFF;
        CALL_OUT(RTL_SET_ERRNO_FROM_DOS, 0x0042d3a8u);
      }
      reg[EDX] = frame_read(OPEN_PATH);
      reg[EAX] = 0x3D00 | ((frame_read(OPEN_ACCESS) | frame_read(OPEN_SHARE)) & 0xFF);
      guest_interrupt(0x21, 0x0042d330u);
      if (carry_into_sign()) {
        reg[EAX] &= 0xFFFF;
        CALL_OUT(RTL_SET_ERRNO_FROM_DOS, 0x0042d3a8u);
      }
      frame_write(OPEN_RESULT, reg[EAX]);
      [[fallthrough]];
    }
    case 0x0042d340:  // made-up resume point: record the handle's mode
      reg[EAX] = frame_read(OPEN_RESULT);
      CALL_OUT(RTL_GET_HANDLE_MODE, 0x0042d350u);
    case 0x0042d350:  // made-up resume point: previous mode in EAX
      frame_write(OPEN_SCRATCH, reg[EAX] & 0x003C);
      reg[EAX] = frame_read(OPEN_RESULT);
      CALL_OUT(RTL_ISATTY, 0x0042d360u);
    case 0x0042d360: {  // made-up resume point: device answer in EAX
      uint32_t mode = frame_read(OPEN_SCRATCH);
      if (reg[EAX] != 0) mode |= 0x2000;
      const uint32_t access = frame_read(OPEN_ACCESS) & ~0x80u;
      if (access == 2) mode += 0x0003;
      else if (access == 0) mode += 0x0001;
      else if (access == 1) mode += 0x0002;
      const uint32_t flags = frame_read(OPEN_FLAGS);
      if ((flags & 0x0010) != 0) mode += 0x0080;
      if ((flags & 0x0200) != 0 || ((flags & 0x0300) == 0 && ds_read32(DEFAULT_FILE_MODE) == 0x0200)) mode += 0x0040;
      reg[EAX] = frame_read(OPEN_RESULT);
      reg[EDX] = mode;
      CALL_OUT(RTL_SET_HANDLE_MODE, 0x0042d398u);
    }
    case 0x0042d398:  // made-up resume point: the handle is the result
      reg[EAX] = frame_read(OPEN_RESULT);
      GOTO_ENTRY(0x0042d3a8u);
    case 0x0042d3a0:  // made-up resume point: after rtl_set_errno
      reg[EAX] = 0xFFFFFFFFu;
      [[fallthrough]];
    case 0x0042d3a8: {  // made-up resume point: exit with EAX
      reg[ESP] = reg[EBP];
      reg[EBP] = guest_pop32();
      reg[EDI] = guest_pop32();
      reg[ESI] = guest_pop32();
      reg[EDX] = guest_pop32();
      reg[ECX] = guest_pop32();
      reg[EBX] = guest_pop32();
      GUEST_RET(0);
    }

    // ---- rtl_close: EAX handle -----------------------------------------------------
    case 0x0042d4d1:
      if (static_cast<int32_t>(reg[EAX]) < 0 || reg[EAX] >= ds_read32(HANDLE_COUNT)) {
        reg[EAX] = 4;
        CALL_OUT(RTL_SET_ERRNO, 0x0042d4e8u);
      }
      return RTL_CLOSE_HANDLE;
    case 0x0042d4e8:  // made-up resume point: after rtl_set_errno
      reg[EAX] = 0xFFFFFFFFu;
      GUEST_RET(0);

    // ---- rtl_filelength: EAX handle -------------------------------------------------
    case 0x0042d4f1: {
      guest_push32(reg[EBX]);
      guest_push32(reg[ECX]);
      guest_push32(reg[EDX]);
      guest_push32(reg[ESI]);
      guest_push32(reg[EDI]);
      reg[EDI] = reg[EAX];
      reg[EDX] = 0;
      reg[EBX] = 1;
      CALL_ENTRY(0x0042d076u, 0x0042d508u);
    }
    case 0x0042d508: {  // made-up resume point: current position in EAX
      if (reg[EAX] == 0xFFFFFFFFu) GOTO_ENTRY(0x0042d530u);
      guest_push32(reg[EAX]);
      reg[EAX] = reg[EDI];
      reg[EDX] = 0;
      reg[EBX] = 2;
      CALL_ENTRY(0x0042d076u, 0x0042d518u);
    }
    case 0x0042d518:  // made-up resume point: end position in EAX
      reg[ECX] = reg[EAX];
      reg[EDX] = guest_pop32();
      reg[EAX] = reg[EDI];
      reg[EBX] = 0;
      CALL_ENTRY(0x0042d076u, 0x0042d528u);
    case 0x0042d528:  // made-up resume point: position restored
      reg[EAX] = reg[ECX];
      [[fallthrough]];
    case 0x0042d530: {  // made-up resume point: exit with EAX
      reg[EDI] = guest_pop32();
      reg[ESI] = guest_pop32();
      reg[EDX] = guest_pop32();
      reg[ECX] = guest_pop32();
      reg[EBX] = guest_pop32();
      GUEST_RET(0);
    }
    // ---- snd_timer_lock / snd_timer_unlock: INC / DEC of the lock count --------------
    case 0x0042d704:
      ds_write32(snd::TIMER_LOCK_COUNT, guest_inc(ds_read32(snd::TIMER_LOCK_COUNT), 4));
      GUEST_RET(0);
    case 0x0042d711:
      ds_write32(snd::TIMER_LOCK_COUNT, guest_dec(ds_read32(snd::TIMER_LOCK_COUNT), 4));
      GUEST_RET(0);

    // ---- snd_timer_interrupt: the vector 8 handler ------------------------------------
    case 0x0042d71e: {
      if (mem_read32(linear(SEG_CS, snd::TIMER_INTERRUPT_DEPTH)) != 0) {
        // A tick while the handler runs: acknowledged, not counted.
        guest_push32(reg[EAX]);
        port_out(0x20, 0x20, 1);
        reg[EAX] = guest_pop32();
        GOTO_ENTRY(sound_iretd());
      }
      guest_pushad();
      for (int seg : {SEG_DS, SEG_ES, SEG_FS, SEG_GS}) guest_push32(g_cpu.seg_sel[seg]);
      g_cpu.df = 0;
      reg[EBP] = reg[ESP];
      const uint16_t data = mem_read16(linear(SEG_CS, snd::TIMER_DATA_SELECTOR));
      load_segment(SEG_DS, data);
      load_segment(SEG_ES, data);
      ds_write32(snd::TIMER_INTERRUPT_DEPTH, ds_read32(snd::TIMER_INTERRUPT_DEPTH) + 1);
      ds_write16(snd::TIMER_SAVED_SS, g_cpu.seg_sel[SEG_SS]);
      ds_write32(snd::TIMER_SAVED_ESP, reg[ESP]);
      load_segment(SEG_SS, g_cpu.seg_sel[SEG_DS]);
      reg[ESP] = snd::TIMER_STACK_TOP;
      // Accounting: at most one period per tick for every running slot.
      reg[EDX] = ds_read32(snd::TIMER_TICK_US);
      for (uint32_t h = 0; h < 64; h += 4) {
        if (ds_read32(snd::TIMER_STATUS + h) != 2) continue;
        const uint32_t t = ds_read32(snd::TIMER_ELAPSED + h) + reg[EDX];
        const uint32_t period = ds_read32(snd::TIMER_PERIOD + h);
        if (t < period) {
          ds_write32(snd::TIMER_ELAPSED + h, t);
        } else {
          ds_write32(snd::TIMER_ELAPSED + h, t - period);
          ds_write32(snd::TIMER_PENDING + h, ds_read32(snd::TIMER_PENDING + h) + 1);
        }
      }
      port_out(0x20, 0x20, 1);
      g_cpu.if_flag = 1;
      if (static_cast<int32_t>(ds_read32(snd::TIMER_LOCK_COUNT)) > 0) GOTO_ENTRY(0x0042d7e0u);
      reg[ESI] = 0;
      [[fallthrough]];
    }
    case 0x0042d7a0: {  // made-up resume point: the callbacks of slots 0 to 14
      while (reg[ESI] < snd::TIMER_SERVICE_HANDLE) {
        const uint32_t pending = ds_read32(snd::TIMER_PENDING + reg[ESI]);
        if (pending != 0) {
          ds_write32(snd::TIMER_PENDING + reg[ESI], pending - 1);
          guest_push32(ds_read32(snd::TIMER_USER + reg[ESI]));
          CALL_ENTRY(ds_read32(snd::TIMER_CALLBACK + reg[ESI]), 0x0042d7c0u);
        }
        reg[ESI] += 4;
      }
      GOTO_ENTRY(0x0042d7e0u);
    }
    case 0x0042d7c0:  // made-up resume point: after a callback, its argument dropped
      reg[ESP] = snd::TIMER_STACK_TOP;
      GOTO_ENTRY(0x0042d7a0u);
    case 0x0042d7e0: {  // made-up resume point: the old handler's turn, or the return
      const uint32_t pending = ds_read32(snd::TIMER_PENDING + snd::TIMER_SERVICE_HANDLE);
      ds_write32(snd::TIMER_INTERRUPT_DEPTH, ds_read32(snd::TIMER_INTERRUPT_DEPTH) - 1);
      load_segment(SEG_SS, ds_read16(snd::TIMER_SAVED_SS));
      reg[ESP] = ds_read32(snd::TIMER_SAVED_ESP);
      reg[ESP] = reg[EBP];
      if (pending != 0) {
        ds_write32(snd::TIMER_PENDING + snd::TIMER_SERVICE_HANDLE, pending - 1);
        // Frame: GS FS ES DS, then EDI ESI EBP ESP EBX EDX ECX EAX.
        const uint32_t ecx_slot = reg[ESP] + 16 + pushad_slot(ECX);
        const uint32_t eax_slot = reg[ESP] + 16 + pushad_slot(EAX);
        reg[ECX] = ss_read32(ecx_slot);
        reg[EAX] = ss_read32(eax_slot);
        ss_write32(ecx_slot, ds_read32(snd::TIMER_OLD_HANDLER_OFFSET));
        ss_write32(eax_slot, ds_read16(snd::TIMER_OLD_HANDLER_SELECTOR));
        for (int seg : {SEG_GS, SEG_FS, SEG_ES, SEG_DS}) sound_pop_segment(seg);
        reg[EDI] = guest_pop32();
        reg[ESI] = guest_pop32();
        reg[EBP] = guest_pop32();
        reg[ESP] += 4;
        reg[EBX] = guest_pop32();
        reg[EDX] = guest_pop32();
        // RETF into the old handler with the interrupted code's frame below.
        const uint32_t target = guest_pop32();
        load_segment(SEG_CS, static_cast<uint16_t>(guest_pop32()));
        GOTO_ENTRY(target);
      }
      for (int seg : {SEG_GS, SEG_FS, SEG_ES, SEG_DS}) sound_pop_segment(seg);
      guest_popad();
      GOTO_ENTRY(sound_iretd());
    }

    // ---- snd_set_pit_divisor(divisor) ---------------------------------------------------
    case 0x0042d844: {
      guest_push32(reg[EBP]);
      reg[EBP] = reg[ESP];
      guest_push32(unit_materialize_eflags());
      g_cpu.if_flag = 0;
      port_out(0x43, 0x36, 1);
      reg[EAX] = ss_read32(reg[EBP] + 8);
      ds_write32(snd::PIT_DIVISOR, reg[EAX]);
      port_out(0x40, reg[EAX] & 0xFF, 1);
      port_out(0x40, (reg[EAX] >> 8) & 0xFF, 1);
      set_eflags(guest_pop32());
      reg[EBP] = guest_pop32();
      GUEST_RET(0);
    }

    // ---- snd_set_tick_period(period in microseconds) ----------------------------------
    case 0x0042d874: {
      guest_push32(reg[EBP]);
      reg[EBP] = reg[ESP];
      const uint32_t period = ss_read32(reg[EBP] + 8);
      uint32_t divisor = 0;
      if (period <= 54924) divisor = static_cast<uint32_t>(static_cast<uint64_t>(period) * 10000u / 8380u);
      reg[EAX] = divisor;
      guest_push32(divisor);
      CALL_ENTRY(snd::SND_SET_PIT_DIVISOR, 0x0042d8a0u);
    }
    case 0x0042d8a0:  // made-up resume point: after the divisor is written
      reg[ESP] += 4;
      reg[EBP] = guest_pop32();
      GUEST_RET(0);

    // ---- snd_update_timer_rate: the smallest period of the allocated slots ------------
    case 0x0042d8a7:
      guest_push32(g_cpu.seg_sel[SEG_ES]);
      CALL_ENTRY(snd::SND_TIMER_LOCK, 0x0042d8b0u);
    case 0x0042d8b0: {  // made-up resume point: under the lock
      load_segment(SEG_ES, g_cpu.seg_sel[SEG_DS]);
      uint32_t m = 0xFFFFFFFFu;
      for (uint32_t h = 0; h < 64; h += 4) {
        if (ds_read32(snd::TIMER_STATUS + h) == 0) continue;
        const uint32_t period = ds_read32(snd::TIMER_PERIOD + h);
        if (period < m) m = period;
      }
      reg[EAX] = m;
      if (m == ds_read32(snd::TIMER_TICK_US)) GOTO_ENTRY(0x0042d8f0u);
      ds_write32(snd::TIMER_TICK_US, m);
      guest_push32(m);
      CALL_ENTRY(snd::SND_SET_TICK_PERIOD, 0x0042d8e0u);
    }
    case 0x0042d8e0:  // made-up resume point: the rate is new, all elapsed times restart
      reg[ESP] += 4;
      for (uint32_t h = 0; h < 64; h += 4) ds_write32(snd::TIMER_ELAPSED + h, 0);
      [[fallthrough]];
    case 0x0042d8f0:  // made-up resume point: release the lock
      CALL_ENTRY(snd::SND_TIMER_UNLOCK, 0x0042d900u);
    case 0x0042d900:  // made-up resume point: return
      sound_pop_segment(SEG_ES);
      GUEST_RET(0);

    // ---- snd_timer_service_startup -------------------------------------------------------
    case 0x0042d90c: {
      guest_push32(reg[EBX]);
      guest_push32(reg[ESI]);
      guest_push32(reg[EDI]);
      guest_push32(g_cpu.seg_sel[SEG_ES]);
      guest_push32(unit_materialize_eflags());
      g_cpu.if_flag = 0;
      load_segment(SEG_ES, g_cpu.seg_sel[SEG_DS]);
      g_cpu.df = 0;
      ds_write16(snd::TIMER_DATA_SELECTOR, g_cpu.seg_sel[SEG_DS]);
      CALL_OUT(snd::SND_LOCK_TIMER_SERVICE, 0x0042d940u);
    }
    case 0x0042d940: {  // made-up resume point: the service is locked
      ds_write32(snd::TIMER_INTERRUPT_DEPTH, 0);
      ds_write32(snd::TIMER_LOCK_COUNT, 0);
      ds_write32(snd::TIMER_TICK_US, 0xFFFFFFFFu);
      ds_write32(snd::IRQ_HOOK_NUMBER, 0xFFFFFFFFu);
      for (uint32_t h = 0; h < 64; h += 4) {
        ds_write32(snd::TIMER_STATUS + h, 0);
        ds_write32(snd::TIMER_ELAPSED + h, 0);
        ds_write32(snd::TIMER_PERIOD + h, 0);
        ds_write32(snd::TIMER_PENDING + h, 0);
      }
      // Real-mode vector 8 (DPMI 0200h), then protected-mode vector 8 (DOS 3508h).
      reg[EAX] = 0x0200;
      set_low8(EBX, 8);
      guest_interrupt(0x31, 0x0042d992u);
      ds_write32(snd::TIMER_OLD_REAL_VECTOR, ((reg[ECX] & 0xFFFF) << 16) | (reg[EDX] & 0xFFFF));
      reg[EAX] = 0x3508;
      guest_interrupt(0x21, 0x0042d99fu);
      ds_write32(snd::TIMER_OLD_HANDLER_OFFSET, reg[EBX]);
      ds_write16(snd::TIMER_OLD_HANDLER_SELECTOR, g_cpu.seg_sel[SEG_ES]);
      // Vector 8 = CS:snd_timer_interrupt through DOS 2508h with DS = CS.
      guest_push32(g_cpu.seg_sel[SEG_DS]);
      load_segment(SEG_DS, g_cpu.seg_sel[SEG_CS]);
      reg[EDX] = snd::SND_TIMER_INTERRUPT;
      reg[EAX] = 0x2508;
      guest_interrupt(0x21, 0x0042d9ccu);
      sound_pop_segment(SEG_DS);
      ds_write32(snd::TIMER_STATUS + snd::TIMER_SERVICE_HANDLE, 2);
      guest_push32(snd::TIMER_SERVICE_PERIOD);
      guest_push32(snd::TIMER_SERVICE_HANDLE);
      CALL_OUT(snd::PUBLIC_SET_TIMER_PERIOD, 0x0042d9e0u);
    }
    case 0x0042d9e0: {  // made-up resume point: slot 15 runs; restore and return
      reg[ESP] += 8;
      set_eflags(guest_pop32());
      sound_pop_segment(SEG_ES);
      reg[EDI] = guest_pop32();
      reg[ESI] = guest_pop32();
      reg[EBX] = guest_pop32();
      GUEST_RET(0);
    }

    // ---- snd_timer_service_shutdown --------------------------------------------------------
    case 0x0042d9fa:
      guest_push32(unit_materialize_eflags());
      g_cpu.if_flag = 0;
      guest_push32(0);
      CALL_ENTRY(snd::SND_SET_PIT_DIVISOR, 0x0042da10u);
    case 0x0042da10: {  // made-up resume point: vector 8 back to the old handler
      reg[ESP] += 4;
      // Only a handler that set-up saved goes back: a shut-down before the
      // service was ever installed (a fatal exit early in start-up) finds no
      // selector there and leaves vector 8 as it is, rather than pointing it
      // at 0000h:00000000h for the next tick to enter.
      if (ds_read16(snd::TIMER_OLD_HANDLER_SELECTOR) == 0) {
        set_eflags(guest_pop32());
        GUEST_RET(0);
      }
      guest_push32(g_cpu.seg_sel[SEG_DS]);
      reg[EDX] = ds_read32(snd::TIMER_OLD_HANDLER_OFFSET);
      load_segment(SEG_DS, ds_read16(snd::TIMER_OLD_HANDLER_SELECTOR));
      reg[EAX] = 0x2508;
      guest_interrupt(0x21, 0x0042da21u);
      sound_pop_segment(SEG_DS);
      set_eflags(guest_pop32());
      GUEST_RET(0);
    }

    // ---- core of snd_get_real_mode_vector(number) ------------------------------------------
    case 0x0042da35: {
      guest_push32(reg[EBP]);
      reg[EBP] = reg[ESP];
      guest_push32(reg[EBX]);
      guest_push32(g_cpu.seg_sel[SEG_ES]);
      const uint32_t number = ss_read32(reg[EBP] + 8);
      reg[EAX] = 0x0200;
      set_low8(EBX, number);
      guest_interrupt(0x31, 0x0042da46u);
      reg[ECX] = ((reg[ECX] & 0xFFFF) << 16) | (reg[EDX] & 0xFFFF);
      reg[EAX] = 0x3500 | (number & 0xFF);
      guest_interrupt(0x21, 0x0042da53u);
      set_low16(EDX, g_cpu.seg_sel[SEG_ES]);  // the protected-mode answer is not used
      sound_pop_segment(SEG_ES);
      reg[EBX] = guest_pop32();
      reg[EAX] = reg[ECX];
      reg[EBP] = guest_pop32();
      GUEST_RET(0);
    }

    // ---- core of snd_set_real_mode_vector(number, segment:offset) ------------------------
    case 0x0042da61: {
      guest_push32(reg[EBP]);
      reg[EBP] = reg[ESP];
      guest_push32(reg[EBX]);
      const uint32_t vector = ss_read32(reg[EBP] + 12);
      reg[EAX] = 0x0201;
      set_low8(EBX, ss_read32(reg[EBP] + 8));
      reg[ECX] = vector >> 16;
      reg[EDX] = vector & 0xFFFF;
      guest_interrupt(0x31, 0x0042da81u);
      reg[EBX] = guest_pop32();
      reg[EBP] = guest_pop32();
      GUEST_RET(0);
    }

    // ---- the interrupt-request stub: its operands are placeholders that the hook
    // routine would fill in; nothing installs or enters it ------------------------------
    case 0x0042da88: guest_trap(0x0042da88u, "interrupt-request stub entered");
    case 0x0042da8f: guest_trap(0x0042da8fu, "interrupt-request stub entered");
    case 0x0042da9e: guest_trap(0x0042da9eu, "interrupt-request stub entered");
    case 0x0042daa4: guest_trap(0x0042daa4u, "interrupt-request stub entered");
    case 0x0042daba: guest_trap(0x0042dabau, "interrupt-request stub entered");
    case 0x0042dac4: guest_trap(0x0042dac4u, "interrupt-request stub entered");
    case 0x0042dacb: guest_trap(0x0042dacbu, "interrupt-request stub entered");

    // ---- core of snd_restore_irq_vector(IRQ or -1) ------------------------------------------
    case 0x0042dcf3: {
      guest_push32(reg[EBP]);
      reg[EBP] = reg[ESP];
      const uint32_t irq = ss_read32(reg[EBP] + 8);
      if (irq != 0xFFFFFFFFu && irq == ds_read32(snd::IRQ_HOOK_NUMBER)) {
        guest_push32(reg[EBX]);
        reg[EAX] = 0x0205;
        set_low8(EBX, irq < 8 ? irq + 8 : irq + 0x68);
        reg[ECX] = (reg[ECX] & 0xFFFF0000u) | ds_read16(snd::IRQ_HOOK_OLD_SELECTOR);
        reg[EDX] = ds_read32(snd::IRQ_HOOK_OLD_OFFSET);
        guest_interrupt(0x31, 0x0042dd26u);
        ds_write32(snd::IRQ_HOOK_NUMBER, 0xFFFFFFFFu);
        reg[EBX] = guest_pop32();
      }
      reg[EBP] = guest_pop32();
      GUEST_RET(0);
    }
TRANSLATED_UNIT_END
