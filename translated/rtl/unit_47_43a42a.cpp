// Unit 47: guest 0043A42Ah-FFFFFFFFh (run-time library): the signed number
// conversion rtl_ltoa, the DPMI host test, the debugger notification, the
// flush of all streams, console input with echo and the raw DOS read, and the
// FPU's detection, set-up, state save and restore and error vector.
// Does not hold yet: the Ctrl-C and Ctrl-Break handlers, the break-vector
// restore routines and the signal routines (abort, raise, the FPE signal, the
// interrupt chaining and the abnormal exit).
#include "translated/contract.h"
#include "translated/units.h"

namespace {

constexpr uint32_t FPU_TYPE = 0x005457CCu;
constexpr uint32_t FPU_PRESENT = 0x005457CDu;
constexpr uint32_t FPU_SAVE_HOOK = 0x005457D8u;
constexpr uint32_t FPU_RESTORE_HOOK = 0x005457DCu;
constexpr uint32_t FPU_CONTROL_WORD = 0x005457E0u;
constexpr uint32_t FPU_SAVED_SELECTOR = 0x005455A4u;
constexpr uint32_t FPU_SAVED_OFFSET = 0x005455A6u;
constexpr uint32_t FPU_SAVED_REAL_MODE = 0x005455AAu;
constexpr uint32_t FPU_VECTOR_KIND1 = 0x005457D0u;
constexpr uint32_t FPU_IRQ_LINE = 0x005457D1u;
constexpr uint32_t FPU_VECTOR_KIND0 = 0x005457D2u;
constexpr uint32_t NO87_FLAG = 0x005453DCu;
constexpr uint32_t EXTENDER_KIND = 0x005453DEu;
constexpr uint32_t DPMI_HOST_STATE = 0x00545564u;
constexpr uint32_t DEBUGGER_PRESENT = 0x00545568u;
constexpr uint32_t GETCH_PUSHBACK = 0x005453D0u;
constexpr uint32_t OPEN_STREAMS = 0x0055ACF4u;

// Routines of other units.
constexpr uint32_t RTL_SET_ERRNO_FROM_DOS = 0x00435D91u;
constexpr uint32_t RTL_FLUSH_STREAM = 0x00436E9Cu;
constexpr uint32_t RTL_ULTOA = 0x0043A3E0u;

// x87 operation codes of fpu_op.
constexpr int32_t FNINIT = 1, FNCLEX = 2, FLD1 = 3, FLDZ = 4, FCHS = 5, FCOMPP = 6, FDIVP = 10;
constexpr int32_t FLDCW = 20, FNSTCW = 21, FNSTENV = 22, FNSAVE = 23, FRSTOR = 24, FLD_ST = 100;

inline uint32_t stack_address() { return g_cpu.seg_base[SEG_SS] + g_cpu.regs[ESP]; }

}  // namespace

TRANSLATED_UNIT(chunk_43a42a, 0x0043A42Au, 0xFFFFFFFFu)
    // ---- rtl_ltoa: EAX value, EDX buffer, EBX radix ------------------------------------
    case 0x0043a42a: {
      uint32_t* r = g_cpu.regs;
      guest_push32(r[ECX]);
      r[ECX] = r[EDX];
      if (r[EBX] == 10 && static_cast<int32_t>(r[EAX]) < 0) {
        ds_write8(r[EDX], '-');
        r[EDX] += 1;
        r[EAX] = 0u - r[EAX];
      }
      CALL_OUT(RTL_ULTOA, 0x0043a43eu);
    }
    case 0x0043a43e:  // made-up resume point: the buffer
      g_cpu.regs[EAX] = g_cpu.regs[ECX];
      g_cpu.regs[ECX] = guest_pop32();
      GUEST_RET(0);

    // ---- rtl_dpmi_host_test: once; 1 when a DPMI host answers, else -1 ----------------
    case 0x0043a552: {
      uint32_t* r = g_cpu.regs;
      guest_push32(r[EBX]);
      guest_push32(r[ECX]);
      guest_push32(r[EDX]);
      guest_push32(r[ESI]);
      r[ESP] -= 8;
      uint32_t state = ds_read32(DPMI_HOST_STATE);
      if (state == 0) {
        bool asked = true;
        if (ds_read8(EXTENDER_KIND) != 1) {
          set_low16(EAX, 0x1686);
          guest_interrupt(0x2F, 0x0043a572u);
          if ((r[EAX] & 0xFFFFu) != 0) asked = false;
        }
        if (asked) {
          const uint32_t buffer = stack_address();
          for (uint32_t i = 0; i < 5; ++i) mem_write8(buffer + i, 0);
          guest_push32(g_cpu.seg_sel[SEG_DS]);
          load_segment(SEG_DS, g_cpu.seg_sel[SEG_DS]);
          set_low16(EAX, 0x0400);
          guest_interrupt(0x31, 0x0043a5a0u);
          mem_write8(buffer + 0, static_cast<uint8_t>(r[EAX] >> 8));
          mem_write8(buffer + 1, static_cast<uint8_t>(r[EAX]));
          mem_write16(buffer + 2, static_cast<uint16_t>(r[EBX]));
          mem_write8(buffer + 4, static_cast<uint8_t>(r[ECX]));
          mem_write8(buffer + 5, static_cast<uint8_t>(r[EDX] >> 8));
          mem_write8(buffer + 6, static_cast<uint8_t>(r[EDX]));
          load_segment(SEG_DS, static_cast<uint16_t>(guest_pop32()));
          state = mem_read8(buffer) + mem_read8(buffer + 1) > 0 ? 1u : 0xFFFFFFFFu;
        } else {
          state = 0xFFFFFFFFu;
        }
        ds_write32(DPMI_HOST_STATE, state);
      }
      r[EAX] = state;
      r[ESP] += 8;
      r[ESI] = guest_pop32();
      r[EDX] = guest_pop32();
      r[ECX] = guest_pop32();
      r[EBX] = guest_pop32();
      GUEST_RET(0);
    }

    // ---- rtl_debugger_hook: EAX message, DX selector -----------------------------------
    case 0x0043aa0a:
      if (ds_read8(DEBUGGER_PRESENT) == 0) {
        g_cpu.regs[EAX] = 0;
        GUEST_RET(0);
      }
      guest_push32(g_cpu.regs[EDX] & 0xFFFFu);
      guest_push32(g_cpu.regs[EAX]);
      guest_trap(0x0043aa1bu, "int3 ");
    case 0x0043aa1c:  // after the INT 3: no path arrives here
      g_cpu.regs[EAX] = 1;
      g_cpu.regs[ESP] += 8;
      GUEST_RET(0);

    // ---- rtl_flushall / rtl_flush_streams: EAX flag mask ----------------------------------
    // ECX = the mask, EDX = the link, EBX = the count.
    case 0x0043aa30:
      g_cpu.regs[EAX] = 0xFFFFFFFFu;
      [[fallthrough]];
    case 0x0043aa35: {
      uint32_t* r = g_cpu.regs;
      guest_push32(r[EBX]);
      guest_push32(r[ECX]);
      guest_push32(r[EDX]);
      r[ECX] = r[EAX];
      r[EDX] = ds_read32(OPEN_STREAMS);
      r[EBX] = 0;
      [[fallthrough]];
    }
    case 0x0043aa40: {  // made-up resume point: the next link
      uint32_t* r = g_cpu.regs;
      if (r[EDX] == 0) GOTO_ENTRY(0x0043aa5cu);
      const uint32_t stream = ds_read32(r[EDX] + 4);
      const uint32_t flags = ds_read32(stream + 0x0C);
      if ((flags & r[ECX]) == 0) GOTO_ENTRY(0x0043aa54u);
      r[EBX] += 1;
      if ((flags & 0x1000u) == 0) GOTO_ENTRY(0x0043aa54u);
      r[EAX] = stream;
      CALL_OUT(RTL_FLUSH_STREAM, 0x0043aa54u);
    }
    case 0x0043aa54:  // made-up resume point: after the stream
      g_cpu.regs[EDX] = ds_read32(g_cpu.regs[EDX]);
      GOTO_ENTRY(0x0043aa40u);
    case 0x0043aa5c:  // made-up resume point: return the count
      g_cpu.regs[EAX] = g_cpu.regs[EBX];
      g_cpu.regs[EDX] = guest_pop32();
      g_cpu.regs[ECX] = guest_pop32();
      g_cpu.regs[EBX] = guest_pop32();
      GUEST_RET(0);

    // ---- rtl_getche: a pushed-back character, else DOS function 01h ---------------------
    case 0x0043aa64: {
      uint32_t* r = g_cpu.regs;
      guest_push32(r[EDX]);
      r[EAX] = ds_read32(GETCH_PUSHBACK);
      ds_write32(GETCH_PUSHBACK, 0);
      if (r[EAX] == 0) {
        set_high8(EAX, 0x01);
        guest_interrupt(0x21, 0x0043aa76u);
        r[EAX] &= 0xFFu;
      }
      r[EDX] = guest_pop32();
      GUEST_RET(0);
    }

    // ---- rtl_read_raw: EAX handle, EDX buffer, EBX count ----------------------------------
    case 0x0043aa81: {
      uint32_t* r = g_cpu.regs;
      guest_push32(r[ECX]);
      r[ECX] = r[EBX];
      r[EBX] = r[EAX];
      set_high8(EAX, 0x3F);
      guest_interrupt(0x21, 0x0043aa8au);
      r[EAX] = guest_ror(guest_rcl(r[EAX], 1, 4), 1, 4);
      r[EDX] = r[EAX];
      if (r[EAX] & 0x80000000u) {
        r[EAX] &= 0xFFFFu;
        CALL_OUT(RTL_SET_ERRNO_FROM_DOS, 0x0043aa9au);
      }
      [[fallthrough]];
    }
    case 0x0043aa9a:  // made-up resume point: return
      g_cpu.regs[ECX] = guest_pop32();
      GUEST_RET(0);

    // ---- rtl_fpu_restore_vector --------------------------------------------------
    case 0x0043ad79: {
      uint32_t* r = g_cpu.regs;
      if (guest_logic(ds_read16(FPU_SAVED_SELECTOR), 2) == 0) GUEST_RET(0);
      guest_push32(r[EAX]);
      guest_push32(r[EBX]);
      guest_push32(r[EDX]);
      guest_push32(g_cpu.seg_sel[SEG_DS]);
      r[ESP] -= 4;
      fpu_op(FNSTCW, stack_address(), 0);
      mem_write8(stack_address(), 0x7F);  // all six exceptions masked
      fpu_op(FLDCW, stack_address(), 0);
      r[ESP] += 4;
      const uint8_t kind = ds_read8(EXTENDER_KIND);
      guest_sub(kind, 9, 1);
      const uint32_t setter = kind == 0 ? 0x0043b1aau : kind == 1 ? 0x0043b153u : kind == 9 ? 0x0043b21cu : 0x0043b0f9u;
      CALL_ENTRY(setter, 0x0043add8u);
    }
    case 0x0043add8:  // made-up resume point: after the vector setter
      load_segment(SEG_DS, static_cast<uint16_t>(guest_pop32()));
      g_cpu.regs[EDX] = guest_pop32();
      g_cpu.regs[EBX] = guest_pop32();
      g_cpu.regs[EAX] = guest_pop32();
      GUEST_RET(0);

    // ---- FPU error interrupt handler (no vector leads here) ------------------------
    case 0x0043adeb:  // rtl_fpu_exception_irq
      guest_push32(g_cpu.regs[EAX]);
      port_out(0x20, 0x20, 1);
      port_out(0xA0, 0x20, 1);
      port_out(0xF0, 0, 1);
      g_cpu.regs[EAX] = guest_pop32();
      [[fallthrough]];
    case 0x0043adf8: {  // rtl_fpu_exception
      uint32_t* r = g_cpu.regs;
      for (GuestReg reg : {EAX, EBX, ECX, EDX, ESI, EDI, EBP}) guest_push32(r[reg]);
      guest_push32(g_cpu.seg_sel[SEG_DS]);
      guest_push32(g_cpu.seg_sel[SEG_ES]);
      r[ESP] -= 28;
      r[EBP] = r[ESP];
      fpu_op(FNSTENV, g_cpu.seg_base[SEG_SS] + r[EBP], 0);
      fpu_op(FNCLEX, 0, 0);
      guest_trap(0x0043ae0eu, "fdisi8087_nop ");
    }

    // ---- vector setters by extender kind -------------------------------------------
    case 0x0043b0f9: {  // rtl_fpu_vector_irq: kinds 2-8 and above 9
      uint32_t* r = g_cpu.regs;
      guest_push32(g_cpu.seg_sel[SEG_DS]);
      set_low16(EAX, 0x250C);
      guest_interrupt(0x21, 0x0043b0feu);
      set_low8(ECX, ((r[EAX] >> 8) + ds_read8(FPU_IRQ_LINE) - 8) & 0xFF);
      set_low16(EAX, 0x2507);
      r[EBX] = ds_read32(FPU_SAVED_REAL_MODE);
      r[EDX] = ds_read32(FPU_SAVED_OFFSET);
      load_segment(SEG_DS, ds_read16(FPU_SAVED_SELECTOR));
      guest_interrupt(0x21, 0x0043b14eu);
      load_segment(SEG_DS, static_cast<uint16_t>(guest_pop32()));
      GUEST_RET(0);
    }
    case 0x0043b153:  // rtl_fpu_vector_kind1
    case 0x0043b1aa: {  // rtl_fpu_vector_kind0
      uint32_t* r = g_cpu.regs;
      const uint32_t number = eip == 0x0043b153u ? FPU_VECTOR_KIND1 : FPU_VECTOR_KIND0;
      guest_push32(g_cpu.seg_sel[SEG_DS]);
      set_high8(EAX, 0x25);
      set_low8(EAX, ds_read8(number));
      r[EDX] = ds_read32(FPU_SAVED_OFFSET);
      load_segment(SEG_DS, ds_read16(FPU_SAVED_SELECTOR));
      guest_interrupt(0x21, eip + 0x1E);
      load_segment(SEG_DS, static_cast<uint16_t>(guest_pop32()));
      GUEST_RET(0);
    }
    case 0x0043b21c:  // the setter of extender kind 9: nothing to do
      GUEST_RET(0);

    // ---- rtl_fpu_save_state / rtl_fpu_restore_state: EAX save area -----------------
    case 0x0043b21e:
      fpu_op(FNSAVE, linear(SEG_DS, g_cpu.regs[EAX]), 0);
      GUEST_RET(0);
    case 0x0043b223:
      fpu_op(FRSTOR, linear(SEG_DS, g_cpu.regs[EAX]), 0);
      GUEST_RET(0);

    // ---- rtl_fpu_setup: hooks when an FPU is present, then the type test -----------
    case 0x0043b227: {
      uint32_t* r = g_cpu.regs;
      guest_push32(r[EBX]);
      guest_push32(r[EDX]);
      if (guest_logic(ds_read8(FPU_PRESENT), 1) != 0) {
        r[EDX] = 0x0043b21eu;
        r[EBX] = 0x0043b223u;
        ds_write32(FPU_SAVE_HOOK, r[EDX]);
        ds_write32(FPU_RESTORE_HOOK, r[EBX]);
      }
      r[EAX] = ds_read16(FPU_CONTROL_WORD);
      CALL_ENTRY(0x0043b2aeu, 0x0043b25au);
    }
    case 0x0043b25a:  // made-up resume point: after the type test
      g_cpu.regs[EDX] = guest_pop32();
      g_cpu.regs[EBX] = guest_pop32();
      GUEST_RET(0);

    // ---- rtl_fpu_init: detection, once ---------------------------------------------
    case 0x0043b262: {
      uint32_t* r = g_cpu.regs;
      guest_push32(r[EDX]);
      if (guest_logic(ds_read8(FPU_TYPE), 1) != 0) {
        r[EDX] = guest_pop32();
        GUEST_RET(0);
      }
      ds_write8(FPU_PRESENT, 0);
      set_low8(EDX, 0);
      r[EAX] = 0;
      guest_push32(r[EAX]);
      fpu_op(FNINIT, 0, 0);
      fpu_op(FNSTCW, stack_address(), 0);
      r[EAX] = guest_pop32();
      set_high8(EDX, 0);
      if (guest_sub(r[EAX] >> 8, 3, 4) != 0) GOTO_ENTRY(0x0043b29au);  // no FPU
      CALL_ENTRY(0x0043b227u, 0x0043b290u);
    }
    case 0x0043b290:  // made-up resume point: the type in AL
      set_low8(EDX, g_cpu.regs[EAX]);
      set_high8(EDX, g_cpu.regs[EAX]);
      [[fallthrough]];
    case 0x0043b29a: {  // made-up resume point: store unless no87 is set
      uint32_t* r = g_cpu.regs;
      if (guest_logic(ds_read8(NO87_FLAG), 1) == 0) {
        ds_write8(FPU_TYPE, static_cast<uint8_t>(r[EDX]));
        ds_write8(FPU_PRESENT, static_cast<uint8_t>(r[EDX] >> 8));
      }
      r[EDX] = guest_pop32();
      GUEST_RET(0);
    }

    // ---- rtl_fpu_type_test: AX control word; returns 2 (projective) or 3 (affine) --
    case 0x0043b2ae: {
      uint32_t* r = g_cpu.regs;
      guest_push16(static_cast<uint16_t>(r[EAX]));
      fpu_op(FNINIT, 0, 0);
      fpu_op(FLD1, 0, 0);
      fpu_op(FLDZ, 0, 0);
      fpu_op(FDIVP, 0, 1);  // 1 / 0 = +infinity
      fpu_op(FLD_ST, 0, 0);
      fpu_op(FCHS, 0, 0);   // -infinity
      fpu_op(FCOMPP, 0, 0);
      set_low16(EAX, fpu_status_word());
      const uint32_t ah = (r[EAX] >> 8) & 0xFF;  // SAHF
      set_eflags((materialize_eflags() & ~0xD5u) | (ah & 0xD5u) | 0x2u);
      // The routine's result is the whole of AX: 2, or 3 when the infinities differ.
      set_low16(EAX, (ah & 0x40) != 0 ? 2 : 3);
      [[fallthrough]];
    }
    case 0x0043b2c8: {  // join: initialise with the control word, return the type
      uint32_t* r = g_cpu.regs;
      fpu_op(FNINIT, 0, 0);
      fpu_op(FLDCW, stack_address(), 0);
      const uint16_t type = static_cast<uint16_t>(r[EAX]);
      set_low16(EAX, guest_pop16());
      guest_push16(type);
      set_low16(EAX, guest_pop16());
      GUEST_RET(0);
    }
TRANSLATED_UNIT_END
