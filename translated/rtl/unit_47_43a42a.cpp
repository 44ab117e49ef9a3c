// Unit 47: guest 0043A42Ah-FFFFFFFFh (run-time library): the signed number
// conversion rtl_ltoa, the DPMI host test, the debugger notification, the
// flush of all streams, console input with echo and the raw DOS read, and the
// FPU's detection, set-up, state save and restore and error vector, and the
// signal module: the Ctrl-C and Ctrl-Break handlers with their private stack,
// the break-vector restore routines, rtl_abort, rtl_raise_fpe, rtl_raise with
// its case table, rtl_chain_interrupt, rtl_set_pm_vector and
// rtl_abnormal_exit. Nothing in the translated program installs the handlers
// or writes the action table: the signal module runs only when guest data
// leads to it.
#include "translated/contract.h"
#include "translated/guest_data.h"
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
constexpr uint32_t DPMI_HOST_STATE = 0x00545564u;
constexpr uint32_t DEBUGGER_PRESENT = 0x00545568u;
constexpr uint32_t GETCH_PUSHBACK = 0x005453D0u;

// Signal module.
constexpr uint32_t SIGNAL_ACTIONS = 0x0054556Cu;     // dword per signal 1-12 at +4 * signal
constexpr uint32_t SIGNAL_CASE_TABLE = 0x0043AB64u;  // twelve case addresses in the code object
constexpr uint32_t CTRL_C_OFFSET = 0x0054554Cu;      // ctrl_c_saved_vector: A, B, C, D
constexpr uint32_t CTRL_C_SELECTOR = 0x00545550u;
constexpr uint32_t CTRL_C_PM_OFFSET = 0x00545558u;
constexpr uint32_t CTRL_C_PM_SELECTOR = 0x0054555Cu;
constexpr uint32_t CTRL_BREAK_OFFSET = 0x00545552u;  // ctrl_break_saved_vector
constexpr uint32_t CTRL_BREAK_SELECTOR = 0x00545556u;
constexpr uint32_t CTRL_BREAK_PM_OFFSET = 0x0054555Eu;
constexpr uint32_t CTRL_BREAK_PM_SELECTOR = 0x00545562u;
constexpr uint32_t BREAK_CHAIN_FLAG = 0x005453D8u;
constexpr uint32_t BREAK_STACK_TOP = 0x0055BD24u;
constexpr uint32_t BREAK_STACK_LOW = 0x0055AD34u;
constexpr uint32_t FATAL_SIGNAL_MESSAGE = 0x0052403Cu;
// Values of exit_hooks[1]: which break vectors are hooked.
constexpr uint32_t HOOKS_BOTH = 0x0043A797u;        // rtl_restore_break_vectors
constexpr uint32_t HOOKS_CTRL_C = 0x0043A5E6u;      // rtl_restore_ctrl_c_vector
constexpr uint32_t HOOKS_CTRL_BREAK = 0x0043A79Cu;  // rtl_restore_ctrl_break_vector
constexpr uint32_t HOOKS_NONE = 0x0042CAC2u;        // a bare RET

// Routines of other units.
constexpr uint32_t RTL_SET_ERRNO_FROM_DOS = 0x00435D91u;
constexpr uint32_t RTL_FLUSH_STREAM = 0x00436E9Cu;
constexpr uint32_t RTL_ULTOA = 0x0043A3E0u;
constexpr uint32_t RTL_LOAD_DS = 0x0042CFC4u;
constexpr uint32_t RTL_FATAL_ERROR = 0x0043A014u;

// x87 operation codes of fpu_op.
constexpr int32_t FNINIT = 1, FNCLEX = 2, FLD1 = 3, FLDZ = 4, FCHS = 5, FCOMPP = 6, FDIVP = 10;
constexpr int32_t FLDCW = 20, FNSTCW = 21, FNSTENV = 22, FNSAVE = 23, FRSTOR = 24, FLD_ST = 100;

inline uint32_t stack_address() { return g_cpu.seg_base[SEG_SS] + reg[ESP]; }

// Pops a segment register pushed as a dword.
inline void pop_segment(int seg) { load_segment(seg, static_cast<uint16_t>(guest_pop32())); }

// IRETD: EIP, CS and EFLAGS from the stack; returns the EIP.
inline uint32_t signal_iretd() {
  const uint32_t eip = guest_pop32();
  pop_segment(SEG_CS);
  set_eflags(guest_pop32());
  return eip;
}

// Actions 1 and 3 ignore a signal, 2 is its default.
inline bool is_plain_action(uint32_t action) { return action >= 1 && action <= 3; }

// Second half of a break handler's entry, after rtl_load_ds: onto the private
// stack; the old SS:ESP in CX and EBX, the old stack_low in ESI, the chain
// flag in EDI. Returns true when the handler chains to the saved vector.
inline bool enter_break_stack(uint32_t unhooked_a, uint32_t unhooked_b) {
  set_low16(EBX, g_cpu.seg_sel[SEG_SS]);
  reg[EDX] = g_cpu.seg_sel[SEG_DS];
  reg[ECX] = reg[ESP];
  load_segment(SEG_SS, g_cpu.seg_sel[SEG_DS]);
  reg[ESP] = BREAK_STACK_TOP;
  const uint32_t old_ss = reg[EBX] & 0xFFFFu;
  reg[EBX] = reg[ECX];
  set_low16(ECX, old_ss);
  reg[ESI] = ds_read32(STACK_LOW);
  ds_write32(STACK_LOW, BREAK_STACK_LOW);
  reg[EDI] = ds_read32(BREAK_CHAIN_FLAG);
  const uint32_t hooks = ds_read32(EXIT_HOOK_1);
  if (reg[EDI] == 0 && hooks != unhooked_a && hooks != unhooked_b) return false;
  // Chaining leaves the private stack: stack_low and SS as interrupted.
  ds_write32(STACK_LOW, reg[ESI]);
  load_segment(SEG_SS, static_cast<uint16_t>(reg[ECX]));
  return true;
}

// Part of a vector restore by extender kind; `offset`..`pm_selector` are the
// four saved fields, `vector` the interrupt. Returns true when the DPMI host
// test decides (kinds 0, 1 and above 8), after issuing kinds 2-8 itself.
inline bool restore_by_kind(uint32_t vector, uint32_t offset, uint32_t selector, uint32_t pm_offset,
                            uint32_t pm_selector, uint32_t address) {
  const uint8_t kind = ds_read8(EXTENDER_KIND);
  if (kind < 2 || kind > 8) return true;
  set_low16(EAX, 0x2505);
  set_low8(ECX, vector);
  reg[EBX] = (ds_read32(offset) << 16) | ds_read16(selector);
  guest_interrupt(0x21, address);
  guest_push32(g_cpu.seg_sel[SEG_DS]);
  const uint32_t pm_target = ds_read32(pm_offset);
  const uint16_t pm_sel = ds_read16(pm_selector);
  reg[EDX] = pm_target;
  load_segment(SEG_DS, pm_sel);
  set_low16(EAX, 0x2504);
  set_low8(ECX, vector);
  guest_interrupt(0x21, address + 0x20);
  pop_segment(SEG_DS);
  return false;
}

// The DPMI path once the host test answered 1 (EAX).
inline bool restore_through_dpmi(uint32_t vector, uint32_t offset, uint32_t selector, uint32_t pm_offset,
                                 uint32_t pm_selector, uint32_t address) {
  if (reg[EAX] != 1) {
    set_low8(EAX, vector);
    set_low16(ECX, ds_read16(selector));
    reg[EBX] = ds_read32(offset);
    return false;  // rtl_set_pm_vector next
  }
  set_low16(EAX, 0x0201);
  set_low8(EBX, vector);
  set_low16(ECX, ds_read16(selector));
  set_low16(EDX, ds_read32(offset));
  guest_interrupt(0x31, address);
  set_low16(EAX, 0x0205);
  set_low8(EBX, vector);
  set_low16(ECX, ds_read16(pm_selector));
  reg[EDX] = ds_read32(pm_offset);
  guest_interrupt(0x31, address + 0x10);
  return true;
}

}  // namespace

TRANSLATED_UNIT(chunk_43a42a, 0x0043A42Au, 0xFFFFFFFFu)
    // ---- rtl_ltoa: EAX value, EDX buffer, EBX radix ------------------------------------
    case 0x0043a42a: {
      guest_push32(reg[ECX]);
      reg[ECX] = reg[EDX];
      if (reg[EBX] == 10 && static_cast<int32_t>(reg[EAX]) < 0) {
        ds_write8(reg[EDX], '-');
        reg[EDX] += 1;
        reg[EAX] = 0u - reg[EAX];
      }
      CALL_OUT(RTL_ULTOA, 0x0043a43eu);
    }
    case 0x0043a43e:  // made-up resume point: the buffer
      reg[EAX] = reg[ECX];
      reg[ECX] = guest_pop32();
      GUEST_RET(0);

    // ---- rtl_ctrl_c_handler: the Ctrl-C interrupt (vector 23h) ------------------------
    case 0x0043a445: {
      guest_pushad();
      for (int seg : {SEG_DS, SEG_ES, SEG_FS, SEG_GS}) guest_push32(g_cpu.seg_sel[seg]);
      reg[EBP] = reg[ESP];
      g_cpu.df = 0;
      GOTO_ENTRY(0x0043a44fu);
    }
    case 0x0043a44b:  // inside the pushes: TEST AL,89h; IN EAX,0FCh
      guest_logic(reg[EAX] & 0x89u, 1);
      reg[EAX] = port_in(0xFC, 4);
      [[fallthrough]];
    case 0x0043a44f:  // the call of rtl_load_ds
      CALL_OUT(RTL_LOAD_DS, 0x0043a454u);
    case 0x0043a454: {  // made-up resume point: onto the private stack
      if (enter_break_stack(HOOKS_NONE, HOOKS_CTRL_BREAK)) {
        reg[EAX] = ds_read32(CTRL_C_OFFSET);
        set_low16(EDX, ds_read16(CTRL_C_SELECTOR));
        GOTO_ENTRY(0x0043ac56u);
      }
      reg[EAX] = 4;
      g_cpu.if_flag = 1;
      g_cpu.df = 0;
      CALL_ENTRY(0x0043ab94u, 0x0043a4a7u);
    }
    case 0x0043a457:  // inside the handler's instructions; reached only from decoded data
    case 0x0043a461:
      guest_trap(eip, "undecodable");
    case 0x0043a4a7: {  // both handlers' return path
      load_segment(SEG_SS, static_cast<uint16_t>(reg[ECX]));
      reg[ESP] = reg[EBX];
      ds_write32(STACK_LOW, reg[ESI]);
      for (int seg : {SEG_GS, SEG_FS, SEG_ES, SEG_DS}) pop_segment(seg);
      guest_popad();
      GOTO_ENTRY(signal_iretd());
    }

    // ---- rtl_ctrl_break_handler: the Ctrl-Break interrupt (vector 1Bh) ----------------
    case 0x0043a4da: {
      guest_pushad();
      for (int seg : {SEG_DS, SEG_ES, SEG_FS, SEG_GS}) guest_push32(g_cpu.seg_sel[seg]);
      reg[EBP] = reg[ESP];
      g_cpu.df = 0;
      CALL_OUT(RTL_LOAD_DS, 0x0043a4e9u);
    }
    case 0x0043a4e9: {  // made-up resume point: onto the private stack
      if (enter_break_stack(HOOKS_NONE, HOOKS_CTRL_C)) {
        reg[EAX] = ds_read32(CTRL_BREAK_OFFSET);
        set_low16(EDX, ds_read16(CTRL_BREAK_SELECTOR));
        GOTO_ENTRY(0x0043ac56u);
      }
      reg[EAX] = 7;
      g_cpu.if_flag = 1;
      g_cpu.df = 0;
      CALL_ENTRY(0x0043ab94u, 0x0043a530u);
    }
    case 0x0043a530:  // made-up resume point: to the shared return path
      GOTO_ENTRY(0x0043a4a7u);

    // ---- rtl_dpmi_host_test: once; 1 when a DPMI host answers, else -1 ----------------
    case 0x0043a552: {
      guest_push32(reg[EBX]);
      guest_push32(reg[ECX]);
      guest_push32(reg[EDX]);
      guest_push32(reg[ESI]);
      reg[ESP] -= 8;
      uint32_t state = ds_read32(DPMI_HOST_STATE);
      if (state == 0) {
        bool asked = true;
        if (ds_read8(EXTENDER_KIND) != 1) {
          set_low16(EAX, 0x1686);
          guest_interrupt(0x2F, 0x0043a572u);
          if ((reg[EAX] & 0xFFFFu) != 0) asked = false;
        }
        if (asked) {
          const uint32_t buffer = stack_address();
          for (uint32_t i = 0; i < 5; ++i) mem_write8(buffer + i, 0);
          guest_push32(g_cpu.seg_sel[SEG_DS]);
          load_segment(SEG_DS, g_cpu.seg_sel[SEG_DS]);
          set_low16(EAX, 0x0400);
          guest_interrupt(0x31, 0x0043a5a0u);
          mem_write8(buffer + 0, static_cast<uint8_t>(reg[EAX] >> 8));
          mem_write8(buffer + 1, static_cast<uint8_t>(reg[EAX]));
          mem_write16(buffer + 2, static_cast<uint16_t>(reg[EBX]));
          mem_write8(buffer + 4, static_cast<uint8_t>(reg[ECX]));
          mem_write8(buffer + 5, static_cast<uint8_t>(reg[EDX] >> 8));
          mem_write8(buffer + 6, static_cast<uint8_t>(reg[EDX]));
          load_segment(SEG_DS, static_cast<uint16_t>(guest_pop32()));
          state = mem_read8(buffer) + mem_read8(buffer + 1) > 0 ? 1u : 0xFFFFFFFFu;
        } else {
          state = 0xFFFFFFFFu;
        }
        ds_write32(DPMI_HOST_STATE, state);
      }
      reg[EAX] = state;
      reg[ESP] += 8;
      reg[ESI] = guest_pop32();
      reg[EDX] = guest_pop32();
      reg[ECX] = guest_pop32();
      reg[EBX] = guest_pop32();
      GUEST_RET(0);
    }

    // ---- rtl_restore_ctrl_c_vector ---------------------------------------------------
    case 0x0043a5e6: {
      for (GuestReg which : {EBX, ECX, EDX, EBP}) guest_push32(reg[which]);
      if (ds_read32(CTRL_C_OFFSET) == 0 && ds_read16(CTRL_C_SELECTOR) == 0) GOTO_ENTRY(0x0043a6b0u);
      const uint32_t hooks = ds_read32(EXIT_HOOK_1);
      if (hooks == HOOKS_BOTH) ds_write32(EXIT_HOOK_1, HOOKS_CTRL_BREAK);
      else if (hooks == HOOKS_CTRL_C) ds_write32(EXIT_HOOK_1, HOOKS_NONE);
      if (!restore_by_kind(0x23, CTRL_C_OFFSET, CTRL_C_SELECTOR, CTRL_C_PM_OFFSET, CTRL_C_PM_SELECTOR, 0x0043a620u))
        GOTO_ENTRY(0x0043a6a0u);
      CALL_ENTRY(0x0043a552u, 0x0043a660u);
    }
    case 0x0043a660:  // made-up resume point: the host test's answer in EAX
      if (restore_through_dpmi(0x23, CTRL_C_OFFSET, CTRL_C_SELECTOR, CTRL_C_PM_OFFSET, CTRL_C_PM_SELECTOR, 0x0043a670u))
        GOTO_ENTRY(0x0043a6a0u);
      CALL_ENTRY(0x0043ac6fu, 0x0043a6a0u);
    case 0x0043a6a0:  // made-up resume point: the saved fields cleared
      ds_write16(CTRL_C_SELECTOR, 0);
      ds_write32(CTRL_C_OFFSET, 0);
      [[fallthrough]];
    case 0x0043a6b0:  // made-up resume point: return
      for (GuestReg which : {EBP, EDX, ECX, EBX}) reg[which] = guest_pop32();
      GUEST_RET(0);

    // The Ctrl-Break restore body, entered from rtl_restore_ctrl_break_vector.
    case 0x0043a6c0: {  // made-up resume point: the Ctrl-Break fields are set
      const uint32_t hooks = ds_read32(EXIT_HOOK_1);
      if (hooks == HOOKS_BOTH) ds_write32(EXIT_HOOK_1, HOOKS_CTRL_C);
      else if (hooks == HOOKS_CTRL_BREAK) ds_write32(EXIT_HOOK_1, HOOKS_NONE);
      if (!restore_by_kind(0x1B, CTRL_BREAK_OFFSET, CTRL_BREAK_SELECTOR, CTRL_BREAK_PM_OFFSET,
                           CTRL_BREAK_PM_SELECTOR, 0x0043a6d0u))
        GOTO_ENTRY(0x0043a780u);
      CALL_ENTRY(0x0043a552u, 0x0043a720u);
    }
    case 0x0043a720:  // made-up resume point: the host test's answer in EAX
      if (restore_through_dpmi(0x1B, CTRL_BREAK_OFFSET, CTRL_BREAK_SELECTOR, CTRL_BREAK_PM_OFFSET,
                               CTRL_BREAK_PM_SELECTOR, 0x0043a730u))
        GOTO_ENTRY(0x0043a780u);
      CALL_ENTRY(0x0043ac6fu, 0x0043a780u);
    case 0x0043a780:  // made-up resume point: the saved fields cleared
      ds_write16(CTRL_BREAK_SELECTOR, 0);
      ds_write32(CTRL_BREAK_OFFSET, 0);
      GOTO_ENTRY(0x0043a7c5u);

    // ---- rtl_restore_break_vectors: Ctrl-C, then on into the Ctrl-Break restore ------
    case 0x0043a797:
      CALL_ENTRY(0x0043a5e6u, 0x0043a79cu);
    // ---- rtl_restore_ctrl_break_vector -----------------------------------------------
    case 0x0043a79c: {
      for (GuestReg which : {EBX, ECX, EDX, EBP}) guest_push32(reg[which]);
      if (ds_read32(CTRL_BREAK_OFFSET) == 0 && ds_read16(CTRL_BREAK_SELECTOR) == 0) GOTO_ENTRY(0x0043a7c5u);
      GOTO_ENTRY(0x0043a6c0u);
    }
    case 0x0043a7c5:
      for (GuestReg which : {EBP, EDX, ECX, EBX}) reg[which] = guest_pop32();
      GUEST_RET(0);

    // ---- rtl_debugger_hook: EAX message, DX selector -----------------------------------
    case 0x0043aa0a:
      if (ds_read8(DEBUGGER_PRESENT) == 0) {
        reg[EAX] = 0;
        GUEST_RET(0);
      }
      guest_push32(reg[EDX] & 0xFFFFu);
      guest_push32(reg[EAX]);
      guest_trap(0x0043aa1bu, "int3 ");
    case 0x0043aa1c:  // after the INT 3: no path arrives here
      reg[EAX] = 1;
      reg[ESP] += 8;
      GUEST_RET(0);

    // ---- rtl_flushall / rtl_flush_streams: EAX flag mask ----------------------------------
    // ECX = the mask, EDX = the link, EBX = the count.
    case 0x0043aa30:
      reg[EAX] = 0xFFFFFFFFu;
      [[fallthrough]];
    case 0x0043aa35: {
      guest_push32(reg[EBX]);
      guest_push32(reg[ECX]);
      guest_push32(reg[EDX]);
      reg[ECX] = reg[EAX];
      reg[EDX] = ds_read32(OPEN_STREAMS);
      reg[EBX] = 0;
      [[fallthrough]];
    }
    case 0x0043aa40: {  // made-up resume point: the next link
      if (reg[EDX] == 0) GOTO_ENTRY(0x0043aa5cu);
      const uint32_t stream = ds_read32(reg[EDX] + 4);
      const uint32_t flags = ds_read32(stream + 0x0C);
      if ((flags & reg[ECX]) == 0) GOTO_ENTRY(0x0043aa54u);
      reg[EBX] += 1;
      if ((flags & 0x1000u) == 0) GOTO_ENTRY(0x0043aa54u);
      reg[EAX] = stream;
      CALL_OUT(RTL_FLUSH_STREAM, 0x0043aa54u);
    }
    case 0x0043aa54:  // made-up resume point: after the stream
      reg[EDX] = ds_read32(reg[EDX]);
      GOTO_ENTRY(0x0043aa40u);
    case 0x0043aa5c:  // made-up resume point: return the count
      reg[EAX] = reg[EBX];
      reg[EDX] = guest_pop32();
      reg[ECX] = guest_pop32();
      reg[EBX] = guest_pop32();
      GUEST_RET(0);

    // ---- rtl_getche: a pushed-back character, else DOS function 01h ---------------------
    case 0x0043aa64: {
      guest_push32(reg[EDX]);
      reg[EAX] = ds_read32(GETCH_PUSHBACK);
      ds_write32(GETCH_PUSHBACK, 0);
      if (reg[EAX] == 0) {
        set_high8(EAX, 0x01);
        guest_interrupt(0x21, 0x0043aa76u);
        reg[EAX] &= 0xFFu;
      }
      reg[EDX] = guest_pop32();
      GUEST_RET(0);
    }

    // ---- rtl_read_raw: EAX handle, EDX buffer, EBX count ----------------------------------
    case 0x0043aa81: {
      guest_push32(reg[ECX]);
      reg[ECX] = reg[EBX];
      reg[EBX] = reg[EAX];
      set_high8(EAX, 0x3F);
      guest_interrupt(0x21, 0x0043aa8au);
      reg[EAX] = guest_ror(guest_rcl(reg[EAX], 1, 4), 1, 4);
      reg[EDX] = reg[EAX];
      if (reg[EAX] & 0x80000000u) {
        reg[EAX] &= 0xFFFFu;
        CALL_OUT(RTL_SET_ERRNO_FROM_DOS, 0x0043aa9au);
      }
      [[fallthrough]];
    }
    case 0x0043aa9a:  // made-up resume point: return
      reg[ECX] = guest_pop32();
      GUEST_RET(0);

    // ---- rtl_abort: signal 1 ---------------------------------------------------------
    case 0x0043aaa0:
      reg[EAX] = 1;
      GOTO_ENTRY(0x0043ab94u);

    // ---- rtl_raise_fpe: EAX the floating-point error code ------------------------------
    case 0x0043aaaa: {
      guest_push32(reg[EDX]);
      guest_push32(reg[ESI]);
      const uint32_t action = ds_read32(SIGNAL_ACTIONS + 4 * 2);
      guest_push32(action);
      if (is_plain_action(action)) GOTO_ENTRY(0x0043aad8u);
      ds_write32(SIGNAL_ACTIONS + 4 * 2, 2);
      reg[ESI] = 2;
      reg[EDX] = reg[EAX];
      reg[EAX] = 2;
      CALL_ENTRY(action, 0x0043aad8u);
    }
    case 0x0043aad8:  // made-up resume point: drop the action, return
      reg[ESP] += 4;
      reg[ESI] = guest_pop32();
      reg[EDX] = guest_pop32();
      GUEST_RET(0);

    case 0x0043ab64:  // signal_case_table decoded as instructions; nothing jumps here
      guest_trap(0x0043ab64u, "undecodable");

    // ---- rtl_raise: EAX the signal -------------------------------------------------------
    case 0x0043ab94: {
      for (GuestReg which : {EBX, ECX, EDX, EDI, EBP}) guest_push32(reg[which]);
      reg[EDX] = reg[EAX];
      guest_push32(ds_read32(SIGNAL_ACTIONS + 4 * reg[EDX]));
      reg[EBX] = reg[EDX] - 1;
      if (reg[EBX] > 11) {
        reg[EAX] = 0xFFFFFFFFu;
        GOTO_ENTRY(0x0043ac4au);
      }
      GOTO_ENTRY(mem_read32(linear(SEG_CS, SIGNAL_CASE_TABLE + 4 * reg[EBX])));
    }
    case 0x0043abbe:  // signal 2: a floating-point error with code 8Ch
      reg[EAX] = 0x8C;
      CALL_ENTRY(0x0043aaaau, 0x0043abc8u);
    case 0x0043abc8:  // made-up resume point
      reg[EAX] = 0;
      GOTO_ENTRY(0x0043ac4au);
    case 0x0043abd3:  // signal 1: abnormal termination by default, then as signal 4
      if (stack_read32(0) == 2) CALL_ENTRY(0x0043acd4u, 0x0043abdeu);
      [[fallthrough]];
    case 0x0043abde:  // signal 4: the Ctrl-C vector back before a handler runs
      if (is_plain_action(stack_read32(0))) {
        reg[EAX] = 0;
        GOTO_ENTRY(0x0043ac4au);
      }
      ds_write32(SIGNAL_ACTIONS + 4 * reg[EDX], 2);
      CALL_ENTRY(0x0043a5e6u, 0x0043abf8u);
    case 0x0043abf8:  // made-up resume point: call the handler
      reg[EAX] = reg[EDX];
      {
        const uint32_t action = stack_read32(0);
        CALL_ENTRY(action, 0x0043abfeu);
      }
    case 0x0043abfe:  // made-up resume point
      reg[EAX] = 0;
      GOTO_ENTRY(0x0043ac4au);
    case 0x0043ac07:  // signal 7: the Ctrl-Break vector back before a handler runs
      if (is_plain_action(stack_read32(0))) {
        reg[EAX] = 0;
        GOTO_ENTRY(0x0043ac4au);
      }
      ds_write32(SIGNAL_ACTIONS + 4 * reg[EDX], 2);
      CALL_ENTRY(0x0043a79cu, 0x0043ac1bu);
    case 0x0043ac1b:  // made-up resume point: call the handler
      reg[EAX] = reg[EDX];
      {
        const uint32_t action = stack_read32(0);
        CALL_ENTRY(action, 0x0043ac21u);
      }
    case 0x0043ac21:  // made-up resume point
      reg[EAX] = 0;
      GOTO_ENTRY(0x0043ac4au);
    case 0x0043ac2a:  // the other signals: a handler only
      if (is_plain_action(stack_read32(0))) {
        reg[EAX] = 0;
        GOTO_ENTRY(0x0043ac4au);
      }
      ds_write32(SIGNAL_ACTIONS + 4 * reg[EDX], 2);
      reg[EAX] = reg[EDX];
      {
        const uint32_t action = stack_read32(0);
        CALL_ENTRY(action, 0x0043ac44u);
      }
    case 0x0043ac44:  // made-up resume point
      reg[EAX] = 0;
      [[fallthrough]];
    case 0x0043ac4a:  // made-up resume point: drop the action, return
      reg[ESP] += 4;
      for (GuestReg which : {EBP, EDI, EDX, ECX, EBX}) reg[which] = guest_pop32();
      GUEST_RET(0);

    // ---- rtl_chain_interrupt: EAX offset, EDX selector, EBP the handler's frame --------
    case 0x0043ac56: {
      reg[ESP] = reg[EBP];
      // Frame: GS FS ES DS, then EDI ESI EBP ESP EBX EDX ECX EAX, then EIP CS EFLAGS.
      const uint32_t ecx_slot = reg[ESP] + 16 + pushad_slot(ECX);
      const uint32_t eax_slot = reg[ESP] + 16 + pushad_slot(EAX);
      const uint32_t offset = reg[EAX];
      const uint32_t selector = reg[EDX];
      reg[ECX] = ss_read32(ecx_slot);
      reg[EAX] = ss_read32(eax_slot);
      ss_write32(ecx_slot, offset);
      ss_write32(eax_slot, selector);
      for (int seg : {SEG_GS, SEG_FS, SEG_ES, SEG_DS}) pop_segment(seg);
      reg[EDI] = guest_pop32();
      reg[ESI] = guest_pop32();
      reg[EBP] = guest_pop32();
      reg[ESP] += 4;
      reg[EBX] = guest_pop32();
      reg[EDX] = guest_pop32();
      // RETF through the two rewritten slots.
      const uint32_t target = guest_pop32();
      pop_segment(SEG_CS);
      GOTO_ENTRY(target);
    }

    // ---- rtl_set_pm_vector: AL number, CX selector, EBX offset -------------------------
    case 0x0043ac6f: {
      guest_push32(reg[EDX]);
      guest_push32(g_cpu.seg_sel[SEG_DS]);
      const uint8_t kind = ds_read8(EXTENDER_KIND);
      const uint32_t number = reg[EAX] & 0xFFu;
      reg[EDX] = reg[EBX];
      load_segment(SEG_DS, static_cast<uint16_t>(reg[ECX]));
      if (kind >= 2 && kind <= 8) {
        set_low8(ECX, number);
        set_low16(EAX, 0x2504);
        guest_interrupt(0x21, 0x0043ac90u);
      } else {
        set_low16(EAX, 0x2500 | number);
        guest_interrupt(0x21, 0x0043aca0u);
      }
      pop_segment(SEG_DS);
      reg[EDX] = guest_pop32();
      GUEST_RET(0);
    }

    // ---- rtl_abnormal_exit: signal 1's default -----------------------------------------
    case 0x0043acd4:
      guest_push32(reg[EDX]);
      reg[EAX] = FATAL_SIGNAL_MESSAGE;
      reg[EDX] = 255;
      CALL_OUT(RTL_FATAL_ERROR, 0x0043ace4u);
    case 0x0043ace4:  // made-up resume point
      reg[EDX] = guest_pop32();
      GUEST_RET(0);

    // ---- rtl_fpu_restore_vector --------------------------------------------------
    case 0x0043ad79: {
      if (guest_logic(ds_read16(FPU_SAVED_SELECTOR), 2) == 0) GUEST_RET(0);
      guest_push32(reg[EAX]);
      guest_push32(reg[EBX]);
      guest_push32(reg[EDX]);
      guest_push32(g_cpu.seg_sel[SEG_DS]);
      reg[ESP] -= 4;
      fpu_op(FNSTCW, stack_address(), 0);
      mem_write8(stack_address(), 0x7F);  // all six exceptions masked
      fpu_op(FLDCW, stack_address(), 0);
      reg[ESP] += 4;
      const uint8_t kind = ds_read8(EXTENDER_KIND);
      guest_sub(kind, 9, 1);
      const uint32_t setter = kind == 0 ? 0x0043b1aau : kind == 1 ? 0x0043b153u : kind == 9 ? 0x0043b21cu : 0x0043b0f9u;
      CALL_ENTRY(setter, 0x0043add8u);
    }
    case 0x0043add8:  // made-up resume point: after the vector setter
      load_segment(SEG_DS, static_cast<uint16_t>(guest_pop32()));
      reg[EDX] = guest_pop32();
      reg[EBX] = guest_pop32();
      reg[EAX] = guest_pop32();
      GUEST_RET(0);

    // ---- FPU error interrupt handler (no vector leads here) ------------------------
    case 0x0043adeb:  // rtl_fpu_exception_irq
      guest_push32(reg[EAX]);
      port_out(0x20, 0x20, 1);
      port_out(0xA0, 0x20, 1);
      port_out(0xF0, 0, 1);
      reg[EAX] = guest_pop32();
      [[fallthrough]];
    case 0x0043adf8: {  // rtl_fpu_exception
      for (GuestReg which : {EAX, EBX, ECX, EDX, ESI, EDI, EBP}) guest_push32(reg[which]);
      guest_push32(g_cpu.seg_sel[SEG_DS]);
      guest_push32(g_cpu.seg_sel[SEG_ES]);
      reg[ESP] -= 28;
      reg[EBP] = reg[ESP];
      fpu_op(FNSTENV, g_cpu.seg_base[SEG_SS] + reg[EBP], 0);
      fpu_op(FNCLEX, 0, 0);
      guest_trap(0x0043ae0eu, "fdisi8087_nop ");
    }

    // ---- vector setters by extender kind -------------------------------------------
    case 0x0043b0f9: {  // rtl_fpu_vector_irq: kinds 2-8 and above 9
      guest_push32(g_cpu.seg_sel[SEG_DS]);
      set_low16(EAX, 0x250C);
      guest_interrupt(0x21, 0x0043b0feu);
      set_low8(ECX, ((reg[EAX] >> 8) + ds_read8(FPU_IRQ_LINE) - 8) & 0xFF);
      set_low16(EAX, 0x2507);
      reg[EBX] = ds_read32(FPU_SAVED_REAL_MODE);
      reg[EDX] = ds_read32(FPU_SAVED_OFFSET);
      load_segment(SEG_DS, ds_read16(FPU_SAVED_SELECTOR));
      guest_interrupt(0x21, 0x0043b14eu);
      load_segment(SEG_DS, static_cast<uint16_t>(guest_pop32()));
      GUEST_RET(0);
    }
    case 0x0043b153:  // rtl_fpu_vector_kind1
    case 0x0043b1aa: {  // rtl_fpu_vector_kind0
      const uint32_t number = eip == 0x0043b153u ? FPU_VECTOR_KIND1 : FPU_VECTOR_KIND0;
      guest_push32(g_cpu.seg_sel[SEG_DS]);
      set_high8(EAX, 0x25);
      set_low8(EAX, ds_read8(number));
      reg[EDX] = ds_read32(FPU_SAVED_OFFSET);
      load_segment(SEG_DS, ds_read16(FPU_SAVED_SELECTOR));
      guest_interrupt(0x21, eip + 0x1E);
      load_segment(SEG_DS, static_cast<uint16_t>(guest_pop32()));
      GUEST_RET(0);
    }
    case 0x0043b21c:  // the setter of extender kind 9: nothing to do
      GUEST_RET(0);

    // ---- rtl_fpu_save_state / rtl_fpu_restore_state: EAX save area -----------------
    case 0x0043b21e:
      fpu_op(FNSAVE, linear(SEG_DS, reg[EAX]), 0);
      GUEST_RET(0);
    case 0x0043b223:
      fpu_op(FRSTOR, linear(SEG_DS, reg[EAX]), 0);
      GUEST_RET(0);

    // ---- rtl_fpu_setup: hooks when an FPU is present, then the type test -----------
    case 0x0043b227: {
      guest_push32(reg[EBX]);
      guest_push32(reg[EDX]);
      if (guest_logic(ds_read8(FPU_PRESENT), 1) != 0) {
        reg[EDX] = 0x0043b21eu;
        reg[EBX] = 0x0043b223u;
        ds_write32(FPU_SAVE_HOOK, reg[EDX]);
        ds_write32(FPU_RESTORE_HOOK, reg[EBX]);
      }
      reg[EAX] = ds_read16(FPU_CONTROL_WORD);
      CALL_ENTRY(0x0043b2aeu, 0x0043b25au);
    }
    case 0x0043b25a:  // made-up resume point: after the type test
      reg[EDX] = guest_pop32();
      reg[EBX] = guest_pop32();
      GUEST_RET(0);

    // ---- rtl_fpu_init: detection, once ---------------------------------------------
    case 0x0043b262: {
      guest_push32(reg[EDX]);
      if (guest_logic(ds_read8(FPU_TYPE), 1) != 0) {
        reg[EDX] = guest_pop32();
        GUEST_RET(0);
      }
      ds_write8(FPU_PRESENT, 0);
      set_low8(EDX, 0);
      reg[EAX] = 0;
      guest_push32(reg[EAX]);
      fpu_op(FNINIT, 0, 0);
      fpu_op(FNSTCW, stack_address(), 0);
      reg[EAX] = guest_pop32();
      set_high8(EDX, 0);
      if (guest_sub(reg[EAX] >> 8, 3, 4) != 0) GOTO_ENTRY(0x0043b29au);  // no FPU
      CALL_ENTRY(0x0043b227u, 0x0043b290u);
    }
    case 0x0043b290:  // made-up resume point: the type in AL
      set_low8(EDX, reg[EAX]);
      set_high8(EDX, reg[EAX]);
      [[fallthrough]];
    case 0x0043b29a: {  // made-up resume point: store unless no87 is set
      if (guest_logic(ds_read8(NO87_FLAG), 1) == 0) {
        ds_write8(FPU_TYPE, static_cast<uint8_t>(reg[EDX]));
        ds_write8(FPU_PRESENT, static_cast<uint8_t>(reg[EDX] >> 8));
      }
      reg[EDX] = guest_pop32();
      GUEST_RET(0);
    }

    // ---- rtl_fpu_type_test: AX control word; returns 2 (projective) or 3 (affine) --
    case 0x0043b2ae: {
      guest_push16(static_cast<uint16_t>(reg[EAX]));
      fpu_op(FNINIT, 0, 0);
      fpu_op(FLD1, 0, 0);
      fpu_op(FLDZ, 0, 0);
      fpu_op(FDIVP, 0, 1);  // 1 / 0 = +infinity
      fpu_op(FLD_ST, 0, 0);
      fpu_op(FCHS, 0, 0);   // -infinity
      fpu_op(FCOMPP, 0, 0);
      set_low16(EAX, fpu_status_word());
      const uint32_t ah = (reg[EAX] >> 8) & 0xFF;  // SAHF
      set_eflags((materialize_eflags() & ~0xD5u) | (ah & 0xD5u) | 0x2u);
      // The routine's result is the whole of AX: 2, or 3 when the infinities differ.
      set_low16(EAX, (ah & 0x40) != 0 ? 2 : 3);
      [[fallthrough]];
    }
    case 0x0043b2c8: {  // join: initialise with the control word, return the type
      fpu_op(FNINIT, 0, 0);
      fpu_op(FLDCW, stack_address(), 0);
      const uint16_t type = static_cast<uint16_t>(reg[EAX]);
      set_low16(EAX, guest_pop16());
      guest_push16(type);
      set_low16(EAX, guest_pop16());
      GUEST_RET(0);
    }
TRANSLATED_UNIT_END
