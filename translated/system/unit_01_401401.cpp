// Unit 1: guest 00401401h-00402E69h: the end of the main-pool loader, the
// record and bank routines (ensure_record_loaded, load_slot_banks,
// slot_bank_base, bank_42_address, resolve_bank_address), the DOS-block and
// real-mode-vector DPMI routines, and the start-up of guest_main up to the
// input settings (it goes on in unit 2 at 00402E69h).
#include "translated/contract.h"
#include "translated/system/system_layer.h"
#include "translated/units.h"

namespace {

using namespace system_layer;

// Arguments printed with the pool-exhaustion messages.
constexpr uint32_t RESOLVE_LOAD_POOL_TEXT = 0x00500038u;
constexpr uint32_t RESOLVE_LOW_POOL_TEXT = 0x00500039u;
constexpr uint32_t ENSURE_LOAD_POOL_TEXT = 0x0050003Au;

constexpr uint32_t INPUT_DRIVER_BLOCK_SIZE = 0x692;
constexpr uint32_t INPUT_DRIVER_SIZE = INPUT_DRIVER_RECORD + RECORD_SIZE;
constexpr uint32_t INPUT_DRIVER_DATA = INPUT_DRIVER_RECORD + RECORD_DATA;
constexpr uint32_t SLOT_LIMIT = 8;

// load_bank_file's locals above the fatal-exit frame (as in unit 0).
constexpr uint32_t LOCAL_COUNT = FATAL_FRAME_SIZE + 4;

// guest_main's locals above the fatal-exit frame.
constexpr uint32_t MAIN_HANDLE = FATAL_FRAME_SIZE;
constexpr uint32_t MAIN_COUNT = FATAL_FRAME_SIZE + 4;
constexpr uint32_t MAIN_INDEX = FATAL_FRAME_SIZE + 16;
constexpr uint32_t MAIN_LOCALS = 1160;

// The sound library preferences set at start-up: (number, value).
constexpr uint32_t PREFERENCES[5][2] = {{16, 1}, {17, 1}, {1, 22050}, {5, 127}, {7, 1}};

inline void pop_five() {
  reg[EBP] = guest_pop32();
  reg[EDI] = guest_pop32();
  reg[ESI] = guest_pop32();
  reg[ECX] = guest_pop32();
  reg[EBX] = guest_pop32();
}
inline void push_six() {
  guest_push32(reg[EBX]);
  guest_push32(reg[ECX]);
  guest_push32(reg[EDX]);
  guest_push32(reg[ESI]);
  guest_push32(reg[EDI]);
  guest_push32(reg[EBP]);
}
inline void pop_six() {
  reg[EBP] = guest_pop32();
  reg[EDI] = guest_pop32();
  reg[ESI] = guest_pop32();
  reg[EDX] = guest_pop32();
  reg[ECX] = guest_pop32();
  reg[EBX] = guest_pop32();
}

// The record of the bank that a packed bank address names (the number read
// as a signed byte, not range-checked here).
inline uint32_t bank_record(uint32_t packed) {
  return BANK_TABLE + BANK_RECORD_SIZE * static_cast<uint32_t>(static_cast<int32_t>(packed) >> 24);
}

}  // namespace

TRANSLATED_UNIT(chunk_401401, 0x00401401u, 0x00402E69u)
    // ---- load_bank_file, after rtl_dos_close ----------------------------------
    case 0x00401401: {
      if (stack_read32(LOCAL_COUNT) != ds_read32(reg[ESI] + RECORD_SIZE))
        FATAL_SITE(FATAL_SHORT, ds_read32(reg[ESI] + RECORD_NAME), 0x00401500u);
      ds_write32(reg[ESI] + RECORD_STAMP, ds_read32(FRAME_COUNTER));
      reg[EAX] = ds_read32(reg[ESI] + RECORD_DATA) + (reg[EBP] & 0x00FFFFFFu);
      reg[ESP] += 200;
      pop_five();
      GUEST_RET(0);
    }

    // ---- game_fatal_exit, inline (load_bank_file) ----
    case 0x00401500:  // made-up resume point: fatal exit
      FATAL_START(0x00401503u);
      [[fallthrough]];
    case 0x00401501:  // made-up resume point: fatal exit, vector restores
      RESTORE_VECTORS(0x00401502u, 0x00401503u);
    case 0x00401502:  // made-up resume point: after a vector's request
      GOTO_ENTRY(0x00401501u);
    case 0x00401503:  // made-up resume point: after the sound shut-down
      FATAL_VIDEO(0x00401504u);
    case 0x00401504:  // made-up resume point: after the video mode
      FATAL_CLEAR_SEGS(0x00401505u);
    case 0x00401505:  // made-up resume point: after the memory fill
      FATAL_QUERY_MEMORY(0x00401506u);
    case 0x00401506:  // made-up resume point: after the free-memory query
      FATAL_PRINT(0x00401507u);
    case 0x00401507:  // made-up resume point: after the message
      FATAL_END(0x00401508u);

    // ---- ensure_record_loaded: EAX record; EAX = data address or 0 --------------
    case 0x00401a30: {
      push_six();
      reg[ESP] -= 228;
      reg[ESI] = reg[EAX];
      reg[EAX] = ds_read32(reg[ESI] + RECORD_DATA);
      if (reg[EAX] != 0) GOTO_ENTRY(0x00401a70u);
      if ((ds_read8(reg[ESI] + RECORD_FLAGS) & BANK_FLAG_MAIN) == 0) GOTO_ENTRY(0x00401a70u);
      reg[EAX] = reg[ESI];
      reg[EDX] = 0;
      CALL_OUT(LOAD_BANK_FILE, 0x00401a60u);
    }
    case 0x00401a60:  // made-up resume point: after load_bank_file
      if (reg[EAX] == 0) FATAL_SITE(FATAL_LOAD_POOL, ENSURE_LOAD_POOL_TEXT, 0x00401b00u);
      [[fallthrough]];
    case 0x00401a70:  // made-up resume point: the common return
      reg[ESP] += 228;
      pop_six();
      GUEST_RET(0);

    // ---- game_fatal_exit, inline (ensure_record_loaded) ----
    case 0x00401b00:  // made-up resume point: fatal exit
      FATAL_START(0x00401b03u);
      [[fallthrough]];
    case 0x00401b01:  // made-up resume point: fatal exit, vector restores
      RESTORE_VECTORS(0x00401b02u, 0x00401b03u);
    case 0x00401b02:  // made-up resume point: after a vector's request
      GOTO_ENTRY(0x00401b01u);
    case 0x00401b03:  // made-up resume point: after the sound shut-down
      FATAL_VIDEO(0x00401b04u);
    case 0x00401b04:  // made-up resume point: after the video mode
      FATAL_CLEAR_SEGS(0x00401b05u);
    case 0x00401b05:  // made-up resume point: after the memory fill
      FATAL_QUERY_MEMORY(0x00401b06u);
    case 0x00401b06:  // made-up resume point: after the free-memory query
      FATAL_PRINT(0x00401b07u);
    case 0x00401b07:  // made-up resume point: after the message
      FATAL_END(0x00401b08u);

    // ---- load_slot_banks: EAX, EDX slot numbers 0-8 -------------------------------
    case 0x00401c90: {
      guest_push32(reg[EBX]);
      guest_push32(reg[ECX]);
      guest_push32(reg[ESI]);
      guest_push32(reg[EDI]);
      guest_push32(reg[EBP]);
      if (reg[EAX] > SLOT_LIMIT) GOTO_ENTRY(0x00401c9eu);  // also negative slots
      if (reg[EDX] > SLOT_LIMIT) GOTO_ENTRY(0x00401ca9u);
      GOTO_ENTRY(0x00401cb0u);
    }
    case 0x00401c9e:  // a slot number outside 0-8: the guest jumps to itself
      guest_idle();  // the guest only waits to be ended: the dispatch loop sleeps
      GOTO_ENTRY(0x00401c9eu);
    case 0x00401ca9:  // the same for the second slot number
      guest_idle();
      GOTO_ENTRY(0x00401ca9u);
    case 0x00401cb0: {  // made-up resume point: both slots valid
      reg[EDI] = ds_read32(BANK_SLOTS + 4 * reg[EAX]);
      reg[EBP] = ds_read32(BANK_SLOTS + 4 * reg[EDX]);
      reg[EAX] = reg[EDI];
      CALL_ENTRY(RESOLVE_BANK_ADDRESS, 0x00401cb8u);
    }
    case 0x00401cb8:  // made-up resume point: after resolving the first bank
      reg[EAX] = reg[EBP];
      CALL_ENTRY(RESOLVE_BANK_ADDRESS, 0x00401cc0u);
    case 0x00401cc0:  // made-up resume point: after resolving the second bank
      reg[EAX] = reg[EDI];
      CALL_ENTRY(RESOLVE_BANK_ADDRESS, 0x00401cc8u);
    case 0x00401cc8: {  // made-up resume point: after the first bank again
      if (ds_read32(bank_record(reg[EDI]) + RECORD_DATA) != 0 && ds_read32(bank_record(reg[EBP]) + RECORD_DATA) != 0)
        GOTO_ENTRY(0x00401d58u);
      if (ds_read32(SOUND_ENABLED) == 0) GOTO_ENTRY(0x00401d00u);
      reg[ESI] = 0;
      [[fallthrough]];
    }
    case 0x00401cd8: {  // made-up resume point: the sample loop (stop_playing_samples inline)
      for (;;) {
        if (static_cast<int32_t>(reg[ESI]) >= static_cast<int32_t>(ds_read32(SLOT_COUNT))) GOTO_ENTRY(0x00401d00u);
        reg[EBX] = ds_read32(SAMPLE_HANDLES + 4 * reg[ESI]);
        if (reg[EBX] != 0) break;
        ++reg[ESI];
      }
      guest_push32(reg[EBX]);
      CALL_OUT(SND_SAMPLE_STATUS, 0x00401ce0u);
    }
    case 0x00401ce0:  // made-up resume point: after snd_sample_status
      reg[ESP] += 4;
      if ((reg[EAX] & 0xFFFF) != 4) {
        ++reg[ESI];
        GOTO_ENTRY(0x00401cd8u);
      }
      guest_push32(ds_read32(SAMPLE_HANDLES + 4 * reg[ESI]));
      CALL_OUT(SND_STOP_SAMPLE, 0x00401ce8u);
    case 0x00401ce8:  // made-up resume point: after snd_stop_sample
      reg[ESP] += 4;
      guest_push32(ds_read32(SAMPLE_HANDLES + 4 * reg[ESI]));
      CALL_OUT(SND_END_SAMPLE, 0x00401cf0u);
    case 0x00401cf0:  // made-up resume point: after snd_end_sample
      reg[ESP] += 4;
      ds_write32(SAMPLE_HANDLES + 4 * reg[ESI], 0);
      ++reg[ESI];
      GOTO_ENTRY(0x00401cd8u);
    case 0x00401d00:  // made-up resume point: flush_level_banks inline, then the sounds
      rewind_pools_and_forget_level_banks();
      CALL_OUT(FORGET_LOADED_SOUNDS, 0x00401d40u);
    case 0x00401d40:  // made-up resume point: after forget_loaded_sounds
      reg[EAX] = reg[EDI];
      CALL_ENTRY(RESOLVE_BANK_ADDRESS, 0x00401d48u);
    case 0x00401d48:  // made-up resume point: after reloading the first bank
      reg[EAX] = reg[EBP];
      CALL_ENTRY(RESOLVE_BANK_ADDRESS, 0x00401d58u);
    case 0x00401d58:  // made-up resume point: the common return
      pop_five();
      GUEST_RET(0);

    // ---- slot_bank_base: EAX slot 0-8; EAX = the data field of its bank ---------
    case 0x00401dd4:
      guest_push32(reg[EDX]);
      if (reg[EAX] > SLOT_LIMIT) GOTO_ENTRY(0x00401ddeu);
      reg[EAX] = ds_read32(bank_record(ds_read32(BANK_SLOTS + 4 * reg[EAX])) + RECORD_DATA);
      reg[EDX] = guest_pop32();
      GUEST_RET(0);
    case 0x00401dde:  // a slot number outside 0-8: the guest jumps to itself
      guest_idle();
      GOTO_ENTRY(0x00401ddeu);

    // ---- bank_42_address: offset 0 of bank 42 --------------------------------------
    case 0x00401dfc:
      reg[EAX] = 0x2A000000u;
      [[fallthrough]];

    // ---- resolve_bank_address: EAX packed address; EAX = guest address or 0 ------
    case 0x00401e04: {
      push_six();
      reg[ESP] -= 692;
      reg[EBX] = reg[EAX];
      const int32_t bank = static_cast<int32_t>(reg[EBX]) >> 24;
      if (bank < 0 || bank > static_cast<int32_t>(BANK_COUNT - 1)) FATAL_SITE(FATAL_BANK_NUMBER, 0, 0x00401f00u);
      reg[ESI] = bank_record(reg[EBX]);
      reg[EAX] = ds_read32(reg[ESI] + RECORD_DATA);
      if (reg[EAX] != 0) {
        reg[EAX] += reg[EBX] & 0x00FFFFFFu;
        GOTO_ENTRY(0x00401e90u);
      }
      const uint32_t flags = ds_read8(reg[ESI] + RECORD_FLAGS);
      reg[EAX] = reg[ESI];
      reg[EDX] = reg[EBX];
      if (flags & BANK_FLAG_MAIN) CALL_OUT(LOAD_BANK_FILE, 0x00401e60u);
      if (flags & BANK_FLAG_LOW) CALL_OUT(LOAD_TO_LOW_POOL, 0x00401e80u);
      reg[EAX] = 0;
      GOTO_ENTRY(0x00401e90u);
    }
    case 0x00401e60:  // made-up resume point: after load_bank_file
      if (reg[EAX] == 0) FATAL_SITE(FATAL_LOAD_POOL, RESOLVE_LOAD_POOL_TEXT, 0x00401f00u);
      GOTO_ENTRY(0x00401e90u);
    case 0x00401e80:  // made-up resume point: after load_to_low_pool
      if (reg[EAX] == 0) FATAL_SITE(FATAL_LOW_POOL, RESOLVE_LOW_POOL_TEXT, 0x00401f00u);
      [[fallthrough]];
    case 0x00401e90:  // made-up resume point: the common return
      reg[ESP] += 692;
      pop_six();
      GUEST_RET(0);

    // ---- game_fatal_exit, inline (resolve_bank_address) ----
    case 0x00401f00:  // made-up resume point: fatal exit
      FATAL_START(0x00401f03u);
      [[fallthrough]];
    case 0x00401f01:  // made-up resume point: fatal exit, vector restores
      RESTORE_VECTORS(0x00401f02u, 0x00401f03u);
    case 0x00401f02:  // made-up resume point: after a vector's request
      GOTO_ENTRY(0x00401f01u);
    case 0x00401f03:  // made-up resume point: after the sound shut-down
      FATAL_VIDEO(0x00401f04u);
    case 0x00401f04:  // made-up resume point: after the video mode
      FATAL_CLEAR_SEGS(0x00401f05u);
    case 0x00401f05:  // made-up resume point: after the memory fill
      FATAL_QUERY_MEMORY(0x00401f06u);
    case 0x00401f06:  // made-up resume point: after the free-memory query
      FATAL_PRINT(0x00401f07u);
    case 0x00401f07:  // made-up resume point: after the message
      FATAL_END(0x00401f08u);

    // ---- alloc_dos_block_locked: EAX size, EDX selector word; EAX = linear or 0 --
    case 0x00402494: {
      guest_push32(reg[EBX]);
      guest_push32(reg[ECX]);
      guest_push32(reg[ESI]);
      guest_push32(reg[EDI]);
      reg[ESI] = reg[EDX];
      reg[ECX] = reg[EAX];
      reg[ESP] -= REGS_SIZE;
      stack_write32(REGS_EAX, 0x0100);
      stack_write32(REGS_EBX, (reg[ECX] + 15) >> 4);
      prepare_dpmi_call(0);
      CALL_OUT(RTL_INTERRUPT_CALL, 0x004024c0u);
    }
    case 0x004024c0: {  // made-up resume point: after DPMI 0100h
      if (stack_read32(REGS_CARRY) != 0) {
        reg[EAX] = 0;
        GOTO_ENTRY(0x00402520u);
      }
      ds_write16(reg[ESI], stack_read32(REGS_EDX));
      reg[EDI] = (stack_read32(REGS_EAX) & 0xFFFF) << 4;
      stack_write32(REGS_EAX, 0x0600);
      stack_write32(REGS_EBX, reg[EDI] >> 16);
      stack_write32(REGS_ECX, reg[EDI] & 0xFFFF);
      stack_write32(REGS_ESI, reg[ECX] >> 16);
      stack_write32(REGS_EDI, reg[ECX] & 0xFFFF);
      prepare_dpmi_call(0);
      CALL_OUT(RTL_INTERRUPT_CALL, 0x00402500u);
    }
    case 0x00402500:  // made-up resume point: after DPMI 0600h
      reg[EAX] = stack_read32(REGS_CARRY) != 0 ? 0 : reg[EDI];
      [[fallthrough]];
    case 0x00402520: {  // made-up resume point: the common return
      reg[ESP] += REGS_SIZE;
      reg[EDI] = guest_pop32();
      reg[ESI] = guest_pop32();
      reg[ECX] = guest_pop32();
      reg[EBX] = guest_pop32();
      GUEST_RET(0);
    }

    // ---- dpmi_set_real_mode_vector: AL vector, DX segment, BX offset -------------
    case 0x004025a0: {
      guest_push32(reg[ECX]);
      reg[ESP] -= REGS_SIZE;
      const uint32_t record = reg[ESP];
      ss_write32(record + REGS_EAX, 0x0201);
      mem_write8(linear(SEG_SS, record + REGS_EBX), static_cast<uint8_t>(reg[EAX]));
      mem_write16(linear(SEG_SS, record + REGS_ECX), static_cast<uint16_t>(reg[EDX]));
      mem_write16(linear(SEG_SS, record + REGS_EDX), static_cast<uint16_t>(reg[EBX]));
      prepare_dpmi_call(0);
      CALL_OUT(RTL_INTERRUPT_CALL, 0x004025d0u);
    }
    case 0x004025d0:  // made-up resume point: after DPMI 0201h
      reg[ESP] += REGS_SIZE;
      reg[ECX] = guest_pop32();
      GUEST_RET(0);

    // ---- guest_main: start-up (continues in unit 2) --------------------------------
    case 0x0040295c:
      push_six();
      reg[ESP] -= MAIN_LOCALS;
      CALL_OUT(BIOS_GET_VIDEO_MODE, 0x00402980u);
    case 0x00402980:  // made-up resume point: after bios_get_video_mode
      ds_write16(SAVED_VIDEO_MODE, reg[EAX]);
      CALL_OUT(LOAD_SETTINGS, 0x00402990u);
    case 0x00402990:  // made-up resume point: after load_settings
      reg[EAX] = INPUT_DRIVER_BLOCK_SIZE;
      reg[EDX] = INPUT_DRIVER_SELECTOR;
      CALL_ENTRY(ALLOC_DOS_BLOCK_LOCKED, 0x004029a0u);
    case 0x004029a0: {  // made-up resume point: after alloc_dos_block_locked
      ds_write32(INPUT_DRIVER_IMAGE, reg[EAX]);
      if (reg[EAX] == 0) FATAL_SITE(FATAL_NO_MEMORY, 0, 0x00402d00u);
      ds_write32(INPUT_DRIVER_DATA, reg[EAX]);
      ds_write16(reg[EAX] + 0x0A, 0);
      ds_write16(reg[EAX] + 0x0E, 0);
      reg[EAX] = ds_read32(INPUT_DRIVER_RECORD + RECORD_NAME);
      reg[EDX] = 0;
      reg[EBX] = reg[ESP] + MAIN_HANDLE;
      CALL_OUT(RTL_DOS_OPEN, 0x004029c0u);
    }
    case 0x004029c0: {  // made-up resume point: after rtl_dos_open
      if (reg[EAX] != 0) FATAL_SITE(FATAL_OPEN, ds_read32(INPUT_DRIVER_RECORD + RECORD_NAME), 0x00402d00u);
      guest_push32(reg[ESP] + MAIN_COUNT);
      reg[EAX] = stack_read32(4 + MAIN_HANDLE);
      reg[EBX] = ds_read32(INPUT_DRIVER_IMAGE);
      reg[ECX] = g_cpu.seg_sel[SEG_DS];
      reg[EDX] = ds_read32(INPUT_DRIVER_SIZE);
      CALL_OUT(RTL_DOS_READ, 0x004029d0u);
    }
    case 0x004029d0:  // made-up resume point: after rtl_dos_read
      reg[EAX] = stack_read32(MAIN_HANDLE);
      CALL_OUT(RTL_DOS_CLOSE, 0x004029e0u);
    case 0x004029e0:  // made-up resume point: after rtl_dos_close
      if (stack_read32(MAIN_COUNT) != ds_read32(INPUT_DRIVER_SIZE))
        FATAL_SITE(FATAL_SHORT, ds_read32(INPUT_DRIVER_RECORD + RECORD_NAME), 0x00402d00u);
      ds_write32(SOUND_ENABLED, 1);
      stack_write32(MAIN_INDEX, 0);
      CALL_OUT(TRACE_OPEN, 0x00402a00u);
    case 0x00402a00: {  // made-up resume point: after trace_open, the preference loop
      const uint32_t k = stack_read32(MAIN_INDEX);
      if (k < 5) {
        stack_write32(MAIN_INDEX, k + 1);
        guest_push32(PREFERENCES[k][1]);
        guest_push32(PREFERENCES[k][0]);
        CALL_OUT(SND_SET_PREFERENCE, 0x00402a10u);
      }
      guest_push32(TIMER_TICK_CALLBACK);
      CALL_OUT(SND_REGISTER_TIMER, 0x00402a20u);
    }
    case 0x00402a10:  // made-up resume point: after snd_set_preference
      reg[ESP] += 8;
      GOTO_ENTRY(0x00402a00u);
    case 0x00402a20:  // made-up resume point: after snd_register_timer
      reg[ESP] += 4;
      ds_write32(TICK_TIMER, reg[EAX]);
      guest_push32(60);
      guest_push32(reg[EAX]);
      CALL_OUT(SND_SET_TIMER_FREQUENCY, 0x00402a30u);
    case 0x00402a30:  // made-up resume point: after snd_set_timer_frequency
      reg[ESP] += 8;
      guest_push32(ds_read32(TICK_TIMER));
      CALL_OUT(SND_START_TIMER, 0x00402a40u);
    case 0x00402a40:  // made-up resume point: after snd_start_timer
      reg[ESP] += 4;
      CALL_OUT(SND_INSTALL_DRIVER_FROM_INI, 0x00402a50u);
    case 0x00402a50:  // made-up resume point: after snd_install_driver_from_ini
      ds_write32(DIGITAL_DRIVER, reg[EAX]);
      if (reg[EAX] == 0) {
        ds_write32(SOUND_ENABLED, 0);
      } else {
        for (uint32_t k = 0; k < 16; ++k) ds_write32(SAMPLE_HANDLES + 4 * k, 0);
        ds_write32(LAST_SLOT, 16);
        ds_write32(SLOT_COUNT, 16);
      }
      CALL_OUT(APPLY_INPUT_SETTINGS, 0x00402e69u);

    // ---- game_fatal_exit, inline (guest_main) ----
    case 0x00402d00:  // made-up resume point: fatal exit
      FATAL_START(0x00402d03u);
      [[fallthrough]];
    case 0x00402d01:  // made-up resume point: fatal exit, vector restores
      RESTORE_VECTORS(0x00402d02u, 0x00402d03u);
    case 0x00402d02:  // made-up resume point: after a vector's request
      GOTO_ENTRY(0x00402d01u);
    case 0x00402d03:  // made-up resume point: after the sound shut-down
      FATAL_VIDEO(0x00402d04u);
    case 0x00402d04:  // made-up resume point: after the video mode
      FATAL_CLEAR_SEGS(0x00402d05u);
    case 0x00402d05:  // made-up resume point: after the memory fill
      FATAL_QUERY_MEMORY(0x00402d06u);
    case 0x00402d06:  // made-up resume point: after the free-memory query
      FATAL_PRINT(0x00402d07u);
    case 0x00402d07:  // made-up resume point: after the message
      FATAL_END(0x00402d08u);
TRANSLATED_UNIT_END
