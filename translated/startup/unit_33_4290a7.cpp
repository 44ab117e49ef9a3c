// Unit 33: guest 004290A7h-0042CB84h (sound library public entries, then the
// run-time library's interrupt-call routines, DOS wrappers, the formatted
// output front end rtl_fprintf and the exit routines).
// Does not hold yet: the sound library's traced public entries (their common
// shape is translated/startup/traced_entry.h, as unit 32 uses it) and
// trace_clock_uninstall.
#include "translated/contract.h"
#include "translated/units.h"

namespace {

// Run-time library routines of other units.
constexpr uint32_t RTL_READ_SEGMENTS = 0x00434FA3u;
constexpr uint32_t RTL_FILL_BYTES = 0x00434FD0u;
constexpr uint32_t RTL_INTERRUPT_DISPATCH = 0x00435074u;
constexpr uint32_t RTL_DOS_RESULT = 0x00435452u;
constexpr uint32_t RTL_FAIL_INVALID_ARGUMENT = 0x0043550Eu;
constexpr uint32_t RTL_TERMINATE = 0x0042CF87u;
constexpr uint32_t RTL_VFPRINTF = 0x00435477u;

// The three exit hook slots.
constexpr uint32_t EXIT_HOOK_0 = 0x005446B0u;
constexpr uint32_t EXIT_HOOK_1 = 0x005446B4u;
constexpr uint32_t EXIT_HOOK_2 = 0x005446B8u;

}  // namespace

TRANSLATED_UNIT(chunk_4290a7, 0x004290A7u, 0x0042CB84u)
    // ---- rtl_interrupt_call: EAX vector, EDX input, EBX output record -----------
    case 0x0042c9ef: {
      uint32_t* r = g_cpu.regs;
      guest_push32(r[ECX]);
      guest_push32(r[ESI]);
      r[ESP] -= 12;  // SegmentRegs on the stack
      r[ESI] = r[EAX];
      r[EAX] = r[ESP];
      r[ECX] = r[EAX];
      CALL_OUT(RTL_READ_SEGMENTS, 0x0042c9ffu);
    }
    case 0x0042c9ff:  // made-up resume point: after rtl_read_segments
      g_cpu.regs[EAX] = g_cpu.regs[ESI];
      CALL_ENTRY(0x0042ca28u, 0x0042ca06u);
    case 0x0042ca06:  // made-up resume point: after rtl_interrupt_call_segs
      g_cpu.regs[ESP] += 12;
      g_cpu.regs[ESI] = guest_pop32();
      g_cpu.regs[ECX] = guest_pop32();
      GUEST_RET(0);

    // ---- rtl_memset: EAX destination, DL fill byte, EBX count -------------------
    case 0x0042ca10: {
      uint32_t* r = g_cpu.regs;
      guest_push32(r[EAX]);
      guest_push32(r[ECX]);
      for (int k = 0; k < 2; ++k) {  // MOV DH,DL; SHL EDX,8; MOV DL,DH
        set_high8(EDX, r[EDX]);
        r[EDX] = guest_shl(r[EDX], 8, 4);
        set_low8(EDX, r[EDX] >> 8);
      }
      r[ECX] = r[EBX];
      CALL_OUT(RTL_FILL_BYTES, 0x0042ca22u);
    }
    case 0x0042ca22:  // made-up resume point: after rtl_fill_bytes
      g_cpu.regs[ECX] = guest_pop32();
      g_cpu.regs[EAX] = guest_pop32();
      GUEST_RET(0);

    // ---- rtl_interrupt_call_segs: as above, ECX SegmentRegs ---------------------
    case 0x0042ca28: {
      uint32_t* r = g_cpu.regs;
      guest_push32(r[ESI]);
      guest_push32(r[EDI]);
      guest_push32(r[EBP]);
      const uint32_t output = r[EBX];
      r[ESI] = r[EAX];
      r[EDI] = r[EDX];
      r[EBX] = r[ECX];
      r[EDX] = output;
      r[EBP] = output;
      CALL_OUT(RTL_INTERRUPT_DISPATCH, 0x0042ca3au);
    }
    case 0x0042ca3a:  // made-up resume point: after rtl_interrupt_dispatch
      g_cpu.regs[EAX] = ds_read32(g_cpu.regs[EBP]);
      g_cpu.regs[EBP] = guest_pop32();
      g_cpu.regs[EDI] = guest_pop32();
      g_cpu.regs[ESI] = guest_pop32();
      GUEST_RET(0);

    // ---- rtl_dos_close: EAX handle ------------------------------------------------
    case 0x0042ca42:
      guest_push32(g_cpu.regs[EBX]);
      set_low16(EBX, g_cpu.regs[EAX]);
      set_high8(EAX, 0x3E);
      guest_interrupt(0x21, 0x0042ca4au);
      CALL_OUT(RTL_DOS_RESULT, 0x0042ca51u);
    case 0x0042ca51:  // made-up resume point: after rtl_dos_result
      g_cpu.regs[EBX] = guest_pop32();
      GUEST_RET(0);

    // ---- rtl_dos_open: EAX path, DL access, EBX handle dword ----------------------
    case 0x0042ca61: {
      uint32_t* r = g_cpu.regs;
      const uint32_t path = r[EAX];
      r[EAX] = r[EDX];
      r[EDX] = path;
      set_high8(EAX, 0x3D);
      guest_interrupt(0x21, 0x0042ca64u);
      if (!unit_lazy_cf()) ds_write32(r[EBX], r[EAX]);
      CALL_OUT(RTL_DOS_RESULT, 0x0042ca6fu);
    }
    case 0x0042ca6f:  // made-up resume point: after rtl_dos_result
      GUEST_RET(0);

    // ---- rtl_dos_read / rtl_dos_write: EAX handle, ECX:EBX buffer, EDX count,
    //      stack argument: address of the count-done dword ------------------------
    case 0x0042ca70:
      guest_push32(0x3F00);
      [[fallthrough]];
    case 0x0042ca75: {  // shared body
      uint32_t* r = g_cpu.regs;
      guest_push32(g_cpu.seg_sel[SEG_DS]);
      load_segment(SEG_DS, static_cast<uint16_t>(r[ECX]));
      const uint32_t handle = r[EAX];
      r[ECX] = r[EDX];
      r[EDX] = r[EBX];
      r[EBX] = handle;
      r[EAX] = stack_read32(4);
      guest_interrupt(0x21, 0x0042ca84u);
      load_segment(SEG_DS, static_cast<uint16_t>(guest_pop32()));
      guest_push32(g_cpu.seg_sel[SEG_DS]);
      if (!unit_lazy_cf()) {
        const uint32_t done = stack_read32(12);
        ds_write32(done, r[EAX]);
      }
      CALL_OUT(RTL_DOS_RESULT, 0x0042ca93u);
    }
    case 0x0042ca93:  // made-up resume point: after rtl_dos_result
      load_segment(SEG_DS, static_cast<uint16_t>(guest_pop32()));
      g_cpu.regs[ESP] += 4;  // the function word
      GUEST_RET(4);
    case 0x0042ca9a:
      guest_push32(0x4000);
      GOTO_ENTRY(0x0042ca75u);

    // ---- rtl_fprintf: stack stream, format, values --------------------------------
    case 0x0042caa1: {
      uint32_t* r = g_cpu.regs;
      guest_push32(r[EBX]);
      guest_push32(r[EDX]);
      r[ESP] -= 4;
      stack_write32(0, r[ESP] + 24);  // the argument pointer: the first value
      r[EBX] = r[ESP];
      r[EAX] = stack_read32(16);
      r[EDX] = stack_read32(20);
      CALL_OUT(RTL_VFPRINTF, 0x0042cab8u);
    }
    case 0x0042cab8:  // made-up resume point: after rtl_vfprintf
      g_cpu.regs[ESP] += 4;
      g_cpu.regs[EDX] = guest_pop32();
      g_cpu.regs[EBX] = guest_pop32();
      GUEST_RET(0);

    // ---- exit routines -----------------------------------------------------------
    case 0x0042cac2:  // the empty exit hook
      GUEST_RET(0);
    // rtl_exit: EAX status; hooks 0 and 1, then rtl_exit_quick.
    case 0x0042cac3:
      guest_push32(g_cpu.regs[EDX]);
      g_cpu.regs[EDX] = g_cpu.regs[EAX];
      guest_push32(0x0042cacbu);
      GOTO_ENTRY(ds_read32(EXIT_HOOK_0));
    case 0x0042cacb:  // made-up resume point: after exit hook 0
      g_cpu.regs[EAX] = g_cpu.regs[EDX];
      guest_push32(0x0042cad3u);
      GOTO_ENTRY(ds_read32(EXIT_HOOK_1));
    case 0x0042cad3:  // made-up resume point: after exit hook 1
      g_cpu.regs[EAX] = g_cpu.regs[EDX];
      CALL_ENTRY(0x0042cadbu, 0x0042cad9u);
    case 0x0042cad9:  // made-up resume point: rtl_exit_quick does not return
      GUEST_RET(0);
    // rtl_exit_quick: EAX status; hooks 1 and 2, then rtl_terminate.
    case 0x0042cadb:
      guest_push32(g_cpu.regs[EDX]);
      g_cpu.regs[EDX] = g_cpu.regs[EAX];
      guest_push32(0x0042cae3u);
      GOTO_ENTRY(ds_read32(EXIT_HOOK_1));
    case 0x0042cae3:  // made-up resume point: after exit hook 1
      g_cpu.regs[EAX] = g_cpu.regs[EDX];
      guest_push32(0x0042caebu);
      GOTO_ENTRY(ds_read32(EXIT_HOOK_2));
    case 0x0042caeb:  // made-up resume point: after exit hook 2
      g_cpu.regs[EAX] = g_cpu.regs[EDX];
      return RTL_TERMINATE;

    // ---- rtl_dos_creat: EAX path, EDX attributes, EBX handle dword ---------------
    case 0x0042caf2: {
      uint32_t* r = g_cpu.regs;
      guest_push32(r[ECX]);
      r[ECX] = r[EDX];
      r[EDX] = r[EAX];
      set_high8(EAX, 0x3C);
      guest_interrupt(0x21, 0x0042cafbu);
      if (!unit_lazy_cf()) ds_write32(r[EBX], r[EAX]);
      CALL_OUT(RTL_DOS_RESULT, 0x0042cb08u);
    }
    case 0x0042cb08:  // made-up resume point: after rtl_dos_result
      g_cpu.regs[ECX] = guest_pop32();
      GUEST_RET(0);

    // ---- rtl_dos_getdrive: EAX address of the drive dword ------------------------
    case 0x0042cb1a: {
      uint32_t* r = g_cpu.regs;
      guest_push32(r[EBX]);
      r[EBX] = r[EAX];
      r[EAX] = 0x1900;
      guest_interrupt(0x21, 0x0042cb24u);
      set_low16(EAX, guest_inc(r[EAX], 2));
      r[EAX] &= 0xFFFF00FFu;
      ds_write32(r[EBX], r[EAX]);
      r[EAX] = guest_logic(0, 4);  // XOR EAX,EAX
      r[EBX] = guest_pop32();
      GUEST_RET(0);
    }

    // ---- rtl_dos_setdrive: EAX drive (1 = A:), EDX address of the count dword ----
    case 0x0042cb2e: {
      uint32_t* r = g_cpu.regs;
      guest_push32(r[EBX]);
      r[EBX] = r[EDX];
      r[EDX] = guest_dec(r[EAX], 4);
      r[EAX] = 0x0E00;
      guest_interrupt(0x21, 0x0042cb3au);
      r[EAX] &= 0xFFFF00FFu;
      ds_write32(r[EBX], r[EAX]);
      r[EAX] = guest_logic(0, 4);
      r[EBX] = guest_pop32();
      GUEST_RET(0);
    }

    // ---- rtl_dos_getdiskfree: EAX drive, EDX address of the 8-byte record --------
    case 0x0042cb42: {
      uint32_t* r = g_cpu.regs;
      guest_push32(r[EDI]);
      guest_push32(r[ECX]);
      guest_push32(r[EBX]);
      r[EDI] = r[EDX];
      r[EDX] = r[EAX];
      set_high8(EAX, 0x36);
      guest_interrupt(0x21, 0x0042cb4bu);
      if (guest_sub(r[EAX], 0xFFFF, 2) == 0) CALL_OUT(RTL_FAIL_INVALID_ARGUMENT, 0x0042cb69u);
      ds_write16(r[EDI] + 0, static_cast<uint16_t>(r[EDX]));
      ds_write16(r[EDI] + 2, static_cast<uint16_t>(r[EBX]));
      ds_write16(r[EDI] + 4, static_cast<uint16_t>(r[EAX]));
      ds_write16(r[EDI] + 6, static_cast<uint16_t>(r[ECX]));
      r[EAX] = guest_logic(0, 4);
      [[fallthrough]];
    }
    case 0x0042cb69:  // made-up resume point: common end (also after the failure call)
      g_cpu.regs[EBX] = guest_pop32();
      g_cpu.regs[ECX] = guest_pop32();
      g_cpu.regs[EDI] = guest_pop32();
      GUEST_RET(0);

    // ---- rtl_dos_findfirst: EAX pattern, EDX attributes, EBX find record ---------
    case 0x0042cb70: {
      uint32_t* r = g_cpu.regs;
      guest_push32(r[ECX]);
      guest_push32(r[EAX]);
      guest_push32(r[EDX]);
      r[EDX] = r[EBX];
      set_high8(EAX, 0x1A);
      guest_interrupt(0x21, 0x0042cb77u);
      r[ECX] = guest_pop32();
      r[EDX] = guest_pop32();
      set_high8(EAX, 0x4E);
      guest_interrupt(0x21, 0x0042cb7du);
      CALL_OUT(RTL_DOS_RESULT, 0x0042cb84u);  // continues at the start of unit 34
    }
TRANSLATED_UNIT_END
