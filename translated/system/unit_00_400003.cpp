// Unit 0: guest 00400003h-00401401h: the DPMI processor query and the copy
// of the input settings into the input driver, then the file records and
// banks: the level flush, whole-record load and save, and the two pool
// loaders (the main-pool loader runs on into unit 1).
//
// Not held yet: the game's sound layer at 00400003h-004001FFh and the
// compressed image decoder from 004002A8h.
#include "translated/contract.h"
#include "translated/system/system_layer.h"
#include "translated/units.h"

namespace {

using namespace system_layer;

// The settings block's options read by apply_input_settings.
constexpr uint32_t OPTION_2 = 0x005248D4u;
constexpr uint32_t OPTION_3 = 0x005248D8u;
constexpr uint32_t OPTION_9 = 0x005248F0u;  // options 9-26, one dword each
constexpr uint32_t KEY_BINDING_COUNT = 18;

// Guest texts for a pool address that is not a multiple of 4.
constexpr uint32_t LOW_POOL_ALIGNMENT_TEXT = 0x00500004u;
constexpr uint32_t LOAD_POOL_ALIGNMENT_TEXT = 0x0050001Eu;

// Locals of the file routines above the fatal-exit frame.
constexpr uint32_t LOCAL_HANDLE = FATAL_FRAME_SIZE;
constexpr uint32_t LOCAL_COUNT = FATAL_FRAME_SIZE + 4;
constexpr uint32_t LOCAL_FATAL_FLAG = FATAL_FRAME_SIZE + 8;

// Opens the name of the record ESI for reading (access mode 0); the handle
// goes to the local dword.
inline void open_record_file() {
  uint32_t* r = g_cpu.regs;
  r[EAX] = ds_read32(r[ESI] + RECORD_NAME);
  r[EDX] = 0;
  r[EBX] = r[ESP] + LOCAL_HANDLE;
}

// rtl_dos_read or rtl_dos_write of the whole record ESI at its data address,
// the count transferred to the local dword (its address pushed as the stack
// argument, which the routine removes).
inline void transfer_record(uint32_t handle_local, uint32_t count_local) {
  uint32_t* r = g_cpu.regs;
  guest_push32(r[ESP] + count_local);
  r[EAX] = stack_read32(4 + handle_local);
  r[EBX] = ds_read32(r[ESI] + RECORD_DATA);
  r[ECX] = g_cpu.seg_sel[SEG_DS];
  r[EDX] = ds_read32(r[ESI] + RECORD_SIZE);
}

// The routine's register pops after its locals: EBP, EDI, ESI, ECX, EBX.
inline void pop_five() {
  uint32_t* r = g_cpu.regs;
  r[EBP] = guest_pop32();
  r[EDI] = guest_pop32();
  r[ESI] = guest_pop32();
  r[ECX] = guest_pop32();
  r[EBX] = guest_pop32();
}

}  // namespace

TRANSLATED_UNIT(chunk_400003, 0x00400003u, 0x00401401u)
    // ---- dpmi_cpu_is_486: AL = 1 when DPMI 0400h reports processor type 4 ------
    case 0x0040065c: {
      uint32_t* r = g_cpu.regs;
      guest_push32(r[EBX]);
      guest_push32(r[EDX]);
      r[ESP] -= REGS_SIZE;
      stack_write32(REGS_EAX, 0x0400);
      prepare_dpmi_call(0);
      CALL_OUT(RTL_INTERRUPT_CALL, 0x00400670u);
    }
    case 0x00400670: {  // made-up resume point: after rtl_interrupt_call
      uint32_t* r = g_cpu.regs;
      set_low8(EAX, (stack_read32(REGS_ECX) & 0xFF) == 4 ? 1 : 0);
      r[ESP] += REGS_SIZE;
      r[EDX] = guest_pop32();
      r[EBX] = guest_pop32();
      GUEST_RET(0);
    }

    // ---- apply_input_settings: player modes and key bindings into the driver ---
    case 0x0040068c: {
      uint32_t* r = g_cpu.regs;
      r[EAX] = ds_read32(INPUT_DRIVER_IMAGE);
      ds_write16(r[EAX] + 0x1C, ds_read16(OPTION_2));
      ds_write16(r[EAX] + 0x1E, ds_read16(OPTION_3));
      for (uint32_t k = 0; k < KEY_BINDING_COUNT; ++k) ds_write8(r[EAX] + 0x24 + k, ds_read8(OPTION_9 + 4 * k));
      GUEST_RET(0);
    }

    // ---- flush_level_banks: both pools rewound, level banks forgotten ----------
    case 0x00400818:
      rewind_pools_and_forget_level_banks();
      GUEST_RET(0);

    // ---- load_file_record: EAX record, DL fatal flag; data field set by caller --
    case 0x00400870: {
      uint32_t* r = g_cpu.regs;
      guest_push32(r[EBX]);
      guest_push32(r[ECX]);
      guest_push32(r[ESI]);
      guest_push32(r[EDI]);
      guest_push32(r[EBP]);
      r[ESP] -= 468;
      r[ESI] = r[EAX];
      ss_write32(r[ESP] + LOCAL_FATAL_FLAG, r[EDX] & 0xFF);
      open_record_file();
      CALL_OUT(RTL_DOS_OPEN, 0x00400890u);
    }
    case 0x00400890:  // made-up resume point: after rtl_dos_open
      if (g_cpu.regs[EAX] != 0) {
        if (stack_read32(LOCAL_FATAL_FLAG) != 0)
          FATAL_SITE(FATAL_OPEN, ds_read32(g_cpu.regs[ESI] + RECORD_NAME), 0x00400900u);
        GOTO_ENTRY(0x004008d0u);
      }
      transfer_record(LOCAL_HANDLE, LOCAL_COUNT);
      CALL_OUT(RTL_DOS_READ, 0x004008b0u);
    case 0x004008b0:  // made-up resume point: after rtl_dos_read
      g_cpu.regs[EAX] = stack_read32(LOCAL_HANDLE);
      CALL_OUT(RTL_DOS_CLOSE, 0x004008c0u);
    case 0x004008c0:  // made-up resume point: after rtl_dos_close
      if (stack_read32(LOCAL_COUNT) != ds_read32(g_cpu.regs[ESI] + RECORD_SIZE) &&
          stack_read32(LOCAL_FATAL_FLAG) != 0)
        FATAL_SITE(FATAL_SHORT, ds_read32(g_cpu.regs[ESI] + RECORD_NAME), 0x00400900u);
      [[fallthrough]];
    case 0x004008d0:  // made-up resume point: the common return
      g_cpu.regs[ESP] += 468;
      pop_five();
      GUEST_RET(0);

    // ---- game_fatal_exit, inline (load_file_record) ----
    case 0x00400900:  // made-up resume point: fatal exit
      FATAL_START(0x00400903u);
      [[fallthrough]];
    case 0x00400901:  // made-up resume point: fatal exit, vector restores
      RESTORE_VECTORS(0x00400902u, 0x00400903u);
    case 0x00400902:  // made-up resume point: after a vector's request
      GOTO_ENTRY(0x00400901u);
    case 0x00400903:  // made-up resume point: after the sound shut-down
      FATAL_VIDEO(0x00400904u);
    case 0x00400904:  // made-up resume point: after the video mode
      FATAL_CLEAR_SEGS(0x00400905u);
    case 0x00400905:  // made-up resume point: after the memory fill
      FATAL_QUERY_MEMORY(0x00400906u);
    case 0x00400906:  // made-up resume point: after the free-memory query
      FATAL_PRINT(0x00400907u);
    case 0x00400907:  // made-up resume point: after the message
      FATAL_END(0x00400908u);

    // ---- save_file_record: EAX record; EAX = 0 saved, 1 not created, 2 short ----
    case 0x00400d84: {
      uint32_t* r = g_cpu.regs;
      guest_push32(r[EBX]);
      guest_push32(r[ECX]);
      guest_push32(r[EDX]);
      guest_push32(r[ESI]);
      r[ESP] -= 8;  // handle, count written
      r[ESI] = r[EAX];
      r[EAX] = ds_read32(r[ESI] + RECORD_NAME);
      r[EDX] = 6;  // hidden and system
      r[EBX] = r[ESP];
      CALL_OUT(RTL_DOS_CREAT, 0x00400d98u);
    }
    case 0x00400d98:  // made-up resume point: after rtl_dos_creat
      if (g_cpu.regs[EAX] != 0) {
        g_cpu.regs[EAX] = 1;
        GOTO_ENTRY(0x00400dd0u);
      }
      transfer_record(0, 4);
      CALL_OUT(RTL_DOS_WRITE, 0x00400db0u);
    case 0x00400db0:  // made-up resume point: after rtl_dos_write
      g_cpu.regs[EAX] = stack_read32(0);
      CALL_OUT(RTL_DOS_CLOSE, 0x00400dc0u);
    case 0x00400dc0:  // made-up resume point: after rtl_dos_close
      g_cpu.regs[EAX] = stack_read32(4) == ds_read32(g_cpu.regs[ESI] + RECORD_SIZE) ? 0 : 2;
      [[fallthrough]];
    case 0x00400dd0: {  // made-up resume point: the common return
      uint32_t* r = g_cpu.regs;
      r[ESP] += 8;
      r[ESI] = guest_pop32();
      r[EDX] = guest_pop32();
      r[ECX] = guest_pop32();
      r[EBX] = guest_pop32();
      GUEST_RET(0);
    }

    // ---- load_to_low_pool: EAX record, EDX packed address; EAX = address or 0 ---
    case 0x00400de0: {
      uint32_t* r = g_cpu.regs;
      guest_push32(r[EBX]);
      guest_push32(r[ECX]);
      guest_push32(r[ESI]);
      guest_push32(r[EDI]);
      guest_push32(r[EBP]);
      r[ESP] -= 200;
      r[EBP] = r[EDX];
      r[ESI] = r[EAX];
      r[ECX] = (ds_read32(r[ESI] + RECORD_SIZE) + 15) & 0xFFFFFFF0u;
      guest_sub(r[ECX], ds_read32(LOW_POOL_LEFT), 4);
      if (static_cast<int32_t>(r[ECX]) > static_cast<int32_t>(ds_read32(LOW_POOL_LEFT))) {
        r[EAX] = 0;
        GOTO_ENTRY(0x00400e80u);
      }
      r[EAX] = ds_read32(LOW_POOL_NEXT);
      ds_write32(r[ESI] + RECORD_DATA, r[EAX]);
      ds_write32(r[ESI] + RECORD_RESERVED, r[ECX]);
      if ((r[EAX] & 3) != 0) {
        guest_push32(LOW_POOL_ALIGNMENT_TEXT);
        guest_push32(MESSAGE_STREAM);
        CALL_OUT(RTL_FPRINTF, 0x00400e10u);
      }
      GOTO_ENTRY(0x00400e20u);
    }
    case 0x00400e10:  // made-up resume point: after the alignment message
      g_cpu.regs[ESP] += 8;
      g_cpu.regs[EAX] = 1;
      CALL_OUT(RTL_EXIT, 0x00400e18u);
    case 0x00400e20: {  // made-up resume point: the pool advanced, the file opened
      uint32_t* r = g_cpu.regs;
      ds_write32(LOW_POOL_LEFT, ds_read32(LOW_POOL_LEFT) - r[ECX]);
      ds_write32(LOW_POOL_NEXT, ds_read32(LOW_POOL_NEXT) + r[ECX]);
      open_record_file();
      CALL_OUT(RTL_DOS_OPEN, 0x00400e40u);
    }
    case 0x00400e40:  // made-up resume point: after rtl_dos_open
      if (g_cpu.regs[EAX] != 0) FATAL_SITE(FATAL_OPEN, ds_read32(g_cpu.regs[ESI] + RECORD_NAME), 0x00400f00u);
      transfer_record(LOCAL_HANDLE, LOCAL_COUNT);
      CALL_OUT(RTL_DOS_READ, 0x00400e60u);
    case 0x00400e60:  // made-up resume point: after rtl_dos_read
      g_cpu.regs[EAX] = stack_read32(LOCAL_HANDLE);
      CALL_OUT(RTL_DOS_CLOSE, 0x00400e70u);
    case 0x00400e70: {  // made-up resume point: after rtl_dos_close
      uint32_t* r = g_cpu.regs;
      if (stack_read32(LOCAL_COUNT) != ds_read32(r[ESI] + RECORD_SIZE))
        FATAL_SITE(FATAL_SHORT, ds_read32(r[ESI] + RECORD_NAME), 0x00400f00u);
      ds_write32(r[ESI] + RECORD_STAMP, ds_read32(FRAME_COUNTER));
      r[EAX] = ds_read32(r[ESI] + RECORD_DATA) + (r[EBP] & 0x00FFFFFFu);
      [[fallthrough]];
    }
    case 0x00400e80:  // made-up resume point: the common return
      g_cpu.regs[ESP] += 200;
      pop_five();
      GUEST_RET(0);

    // ---- game_fatal_exit, inline (load_to_low_pool) ----
    case 0x00400f00:  // made-up resume point: fatal exit
      FATAL_START(0x00400f03u);
      [[fallthrough]];
    case 0x00400f01:  // made-up resume point: fatal exit, vector restores
      RESTORE_VECTORS(0x00400f02u, 0x00400f03u);
    case 0x00400f02:  // made-up resume point: after a vector's request
      GOTO_ENTRY(0x00400f01u);
    case 0x00400f03:  // made-up resume point: after the sound shut-down
      FATAL_VIDEO(0x00400f04u);
    case 0x00400f04:  // made-up resume point: after the video mode
      FATAL_CLEAR_SEGS(0x00400f05u);
    case 0x00400f05:  // made-up resume point: after the memory fill
      FATAL_QUERY_MEMORY(0x00400f06u);
    case 0x00400f06:  // made-up resume point: after the free-memory query
      FATAL_PRINT(0x00400f07u);
    case 0x00400f07:  // made-up resume point: after the message
      FATAL_END(0x00400f08u);

    // ---- load_bank_file: EAX record, EDX packed address; EAX = address or 0 -----
    //      (continues in unit 1 at 00401401h after the file is closed)
    case 0x00401190: {
      uint32_t* r = g_cpu.regs;
      guest_push32(r[EBX]);
      guest_push32(r[ECX]);
      guest_push32(r[ESI]);
      guest_push32(r[EDI]);
      guest_push32(r[EBP]);
      r[ESP] -= 200;
      r[EBP] = r[EDX];
      r[ESI] = r[EAX];
      r[ECX] = (ds_read32(r[ESI] + RECORD_SIZE) + 3) & 0xFFFFFFFCu;
      guest_sub(r[ECX], ds_read32(LOAD_POOL_LEFT), 4);
      if (static_cast<int32_t>(r[ECX]) > static_cast<int32_t>(ds_read32(LOAD_POOL_LEFT))) {
        r[EAX] = 0;
        GOTO_ENTRY(0x00401260u);
      }
      r[EAX] = ds_read32(LOAD_POOL_NEXT);
      ds_write32(r[ESI] + RECORD_DATA, r[EAX]);
      ds_write32(r[ESI] + RECORD_RESERVED, r[ECX]);
      if ((r[EAX] & 3) != 0) {
        guest_push32(LOAD_POOL_ALIGNMENT_TEXT);
        guest_push32(MESSAGE_STREAM);
        CALL_OUT(RTL_FPRINTF, 0x004011c0u);
      }
      GOTO_ENTRY(0x004011d0u);
    }
    case 0x004011c0:  // made-up resume point: after the alignment message
      g_cpu.regs[ESP] += 8;
      g_cpu.regs[EAX] = 1;
      CALL_OUT(RTL_EXIT, 0x004011c8u);
    case 0x004011d0: {  // made-up resume point: the pool advanced, the file opened
      uint32_t* r = g_cpu.regs;
      ds_write32(LOAD_POOL_LEFT, ds_read32(LOAD_POOL_LEFT) - r[ECX]);
      ds_write32(LOAD_POOL_NEXT, ds_read32(LOAD_POOL_NEXT) + r[ECX]);
      open_record_file();
      CALL_OUT(RTL_DOS_OPEN, 0x004011e0u);
    }
    case 0x004011e0:  // made-up resume point: after rtl_dos_open
      if (g_cpu.regs[EAX] != 0) FATAL_SITE(FATAL_OPEN, ds_read32(g_cpu.regs[ESI] + RECORD_NAME), 0x00401300u);
      transfer_record(LOCAL_HANDLE, LOCAL_COUNT);
      CALL_OUT(RTL_DOS_READ, 0x00401200u);
    case 0x00401200:  // made-up resume point: after rtl_dos_read
      g_cpu.regs[EAX] = stack_read32(LOCAL_HANDLE);
      CALL_OUT(RTL_DOS_CLOSE, 0x00401401u);
    case 0x00401260:  // made-up resume point: no room in the pool
      g_cpu.regs[ESP] += 200;
      pop_five();
      GUEST_RET(0);

    // ---- game_fatal_exit, inline (load_bank_file) ----
    case 0x00401300:  // made-up resume point: fatal exit
      FATAL_START(0x00401303u);
      [[fallthrough]];
    case 0x00401301:  // made-up resume point: fatal exit, vector restores
      RESTORE_VECTORS(0x00401302u, 0x00401303u);
    case 0x00401302:  // made-up resume point: after a vector's request
      GOTO_ENTRY(0x00401301u);
    case 0x00401303:  // made-up resume point: after the sound shut-down
      FATAL_VIDEO(0x00401304u);
    case 0x00401304:  // made-up resume point: after the video mode
      FATAL_CLEAR_SEGS(0x00401305u);
    case 0x00401305:  // made-up resume point: after the memory fill
      FATAL_QUERY_MEMORY(0x00401306u);
    case 0x00401306:  // made-up resume point: after the free-memory query
      FATAL_PRINT(0x00401307u);
    case 0x00401307:  // made-up resume point: after the message
      FATAL_END(0x00401308u);
TRANSLATED_UNIT_END
